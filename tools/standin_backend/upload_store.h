#pragma once
// Uploaded files, kept in memory only (nothing is written to disk) and served back under
// "/uploads/standin/<random>/<name>". The total held, finished files and the sizes that
// chunked uploads announced together, never exceeds the capacity; past it a store is refused.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace standin {

struct StoredFile {
    std::string name;          // the safe base name
    std::string contentType;
    std::string bytes;
};

class UploadStore {
public:
    static constexpr std::size_t kDefaultCapacity = 200u * 1024u * 1024u;
    static constexpr const char *kPrefix = "/uploads/standin/";

    explicit UploadStore(std::size_t capacity = kDefaultCapacity) : m_capacity(capacity) {}

    // The last part of a client's file name, reduced to letters, digits, ".", "-" and "_",
    // without leading dots and at most 80 characters; "dosya" when nothing is left.
    static std::string safeName(std::string_view name);
    // The content type served for a name, from its extension.
    static std::string contentTypeFor(std::string_view name);

    // Keeps the bytes under `token` (random, unguessable) and gives the address, or nothing
    // when the capacity would be exceeded.
    std::optional<std::string> put(const std::string &token, std::string_view name, std::string bytes);
    const StoredFile *find(const std::string &address) const;
    void remove(const std::string &address);

    // Chunked uploads. Every step answers with an empty text on success, else the reason.
    struct Started {
        std::string error;
        int status = 200;
    };
    Started begin(const std::string &id, const std::string &owner, std::string_view name, std::string kategori,
                  std::int64_t size, std::int64_t pieces);
    Started addPiece(const std::string &id, const std::string &owner, std::int64_t index, std::string bytes);
    struct Finished {
        std::string error;
        int status = 200;
        std::string name;
        std::string kategori;
        std::string bytes;
    };
    // Joins the pieces and forgets the upload; the caller stores the result with put().
    Finished finish(const std::string &id, const std::string &owner);

    std::size_t used() const { return m_used; }

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        std::string owner;
        std::string name;
        std::string kategori;
        std::size_t size = 0;
        std::int64_t pieces = 0;
        std::map<std::int64_t, std::string> received;
        std::size_t receivedBytes = 0;
        Clock::time_point touched;
    };
    void dropStale();

    std::size_t m_capacity;
    std::size_t m_used = 0;   // stored bytes plus the sizes reserved by pending uploads
    std::map<std::string, StoredFile> m_files;   // address -> file
    std::map<std::string, Pending> m_pending;    // upload id -> pieces so far
};

} // namespace standin
