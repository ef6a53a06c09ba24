/*
 * Keeps uploaded files in memory and counts them against a fixed capacity. A small file goes
 * straight to put(); a chunked one goes through begin(), which reserves its announced size, then
 * addPiece() and finish(), whose result the caller hands to put(). m_used covers stored bytes and
 * reservations together, so each path that adds or drops an entry has to adjust it.
 */
#include "upload_store.h"

#include <algorithm>

namespace standin {

namespace {

constexpr auto kFull = "Dosya deposu dolu";
constexpr auto kBadUpload = "Geçersiz yükleme";
constexpr auto kUnknownUpload = "Yükleme bulunamadı";
constexpr auto kBadPiece = "Geçersiz parça";
constexpr auto kMissingPiece = "Eksik parça";

constexpr std::int64_t kMaxPieces = 10000;
// An upload left unfinished this long gives its reserved room back.
constexpr auto kStaleAfter = std::chrono::hours(1);

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

} // namespace

// "C:\docs\..My photo.JPG" becomes "My_photo.JPG". The test goes byte by byte, so a UTF-8 letter
// of two bytes turns into two underscores.
std::string UploadStore::safeName(std::string_view name)
{
    const auto cut = name.find_last_of("/\\");
    if (cut != std::string_view::npos)
        name.remove_prefix(cut + 1);
    std::string out;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'
            || c == '-' || c == '_';
        out += plain ? c : '_';
    }
    // If the name is all dots, find_first_not_of() gives npos and erase() empties the text, which
    // leads to the fallback name.
    out.erase(0, out.find_first_not_of('.'));
    if (out.size() > 80)
        out.erase(0, out.size() - 80);   // the end holds the extension
    // Cutting from the front can leave a dot first again, hence the second pass.
    out.erase(0, out.find_first_not_of('.'));
    return out.empty() ? std::string("dosya") : out;
}

std::string UploadStore::contentTypeFor(std::string_view name)
{
    static const std::map<std::string, std::string> kTypes = {
        {"jpg", "image/jpeg"},  {"jpeg", "image/jpeg"},     {"png", "image/png"},          {"gif", "image/gif"},
        {"webp", "image/webp"}, {"heic", "image/heic"},     {"pdf", "application/pdf"},    {"mp4", "video/mp4"},
        {"mov", "video/quicktime"}, {"m4a", "audio/mp4"},   {"mp3", "audio/mpeg"},         {"txt", "text/plain; charset=utf-8"},
    };
    // Only the part after the last dot counts, in any case: "a.JPG" is image/jpeg, while
    // "a.tar.gz" and "a." get the general binary type.
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return "application/octet-stream";
    std::string extension;
    for (char c : name.substr(dot + 1))
        extension += lowerAscii(c);
    const auto it = kTypes.find(extension);
    return it == kTypes.end() ? std::string("application/octet-stream") : it->second;
}

std::optional<std::string> UploadStore::put(const std::string &token, std::string_view name, std::string bytes)
{
    // Runs before the capacity test, so that room held by abandoned uploads is available to this
    // file.
    dropStale();
    // Written as a subtraction so that a huge size cannot overflow a sum. It relies on m_used not
    // exceeding m_capacity, as the unsigned difference would wrap otherwise.
    if (bytes.size() > m_capacity - m_used)
        return std::nullopt;
    StoredFile file;
    file.name = safeName(name);
    file.contentType = contentTypeFor(file.name);
    file.bytes = std::move(bytes);
    const std::string address = kPrefix + token + "/" + file.name;
    // `bytes` has been moved from by now, so the size comes from file.bytes, and it has to be read
    // before `file` is moved into the map.
    m_used += file.bytes.size();
    m_files[address] = std::move(file);
    return address;
}

// Needs the full address as put() returned it. The pointer stays valid while other files come and
// go, until this one is removed.
const StoredFile *UploadStore::find(const std::string &address) const
{
    const auto it = m_files.find(address);
    return it == m_files.end() ? nullptr : &it->second;
}

void UploadStore::remove(const std::string &address)
{
    const auto it = m_files.find(address);
    if (it == m_files.end())
        return;
    m_used -= it->second.bytes.size();
    m_files.erase(it);
}

UploadStore::Started UploadStore::begin(const std::string &id, const std::string &owner, std::string_view name,
                                        std::string kategori, std::int64_t size, std::int64_t pieces)
{
    dropStale();
    // A piece is expected to carry at least one byte, so 3 bytes in 4 pieces are refused; an empty
    // file may still come as one piece. Ruling out a negative size here makes the unsigned cast
    // below valid.
    if (size < 0 || pieces < 1 || pieces > kMaxPieces || pieces > std::max<std::int64_t>(size, 1))
        return {kBadUpload, 400};
    if (std::uint64_t(size) > m_capacity - m_used)
        return {kFull, 413};
    Pending pending;
    pending.owner = owner;
    pending.name = safeName(name);
    pending.kategori = std::move(kategori);
    pending.size = std::size_t(size);
    pending.pieces = pieces;
    pending.touched = Clock::now();
    // The whole announced size is reserved now, so later pieces need no capacity check of their
    // own.
    m_used += pending.size;
    m_pending[id] = std::move(pending);
    return {};
}

UploadStore::Started UploadStore::addPiece(const std::string &id, const std::string &owner, std::int64_t index,
                                           std::string bytes)
{
    const auto it = m_pending.find(id);
    // An upload of another owner is answered exactly like an unknown id.
    if (it == m_pending.end() || it->second.owner != owner)
        return {kUnknownUpload, 404};
    Pending &pending = it->second;
    if (index < 0 || index >= pending.pieces)
        return {kBadPiece, 400};
    // A piece sent again replaces the first copy; together they may not pass the size announced.
    const auto previous = pending.received.find(index);
    // The bytes held without the old copy of this piece. With size 10 and two pieces of 4,
    // resending one with 6 bytes gives before = 4 and 6 <= 10 - 4, so it is accepted; 7 bytes are
    // refused and the old copy stays.
    const std::size_t before = pending.receivedBytes - (previous == pending.received.end() ? 0 : previous->second.size());
    if (bytes.size() > pending.size - before)
        return {kBadPiece, 400};
    pending.receivedBytes = before + bytes.size();
    pending.received[index] = std::move(bytes);
    pending.touched = Clock::now();
    return {};
}

UploadStore::Finished UploadStore::finish(const std::string &id, const std::string &owner)
{
    const auto it = m_pending.find(id);
    if (it == m_pending.end() || it->second.owner != owner)
        return {kUnknownUpload, 404, {}, {}, {}};
    Pending &pending = it->second;
    // addPiece() lets in only indexes from 0 to pieces - 1 and the map holds each once, so an
    // equal count means no gap. A refusal keeps the upload, and the missing pieces can still be
    // sent.
    if (std::int64_t(pending.received.size()) != pending.pieces || pending.receivedBytes != pending.size)
        return {kMissingPiece, 400, {}, {}, {}};
    Finished done;
    done.name = pending.name;
    done.kategori = pending.kategori;
    done.bytes.reserve(pending.size);
    // The map runs in ascending index, so the order in which the pieces arrived does not matter.
    for (auto &[index, bytes] : pending.received)
        done.bytes += bytes;
    // Gives the reservation back, since put() counts the bytes anew; until then the room is not
    // held. `pending` is a reference into the map and must not be used after the erase.
    m_used -= pending.size;
    m_pending.erase(it);
    return done;
}

// Called from put() and begin() only, so an expired upload stays usable until one of them runs.
// Each accepted piece restarts the hour through `touched`.
void UploadStore::dropStale()
{
    const auto now = Clock::now();
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (now - it->second.touched > kStaleAfter) {
            m_used -= it->second.size;
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace standin
