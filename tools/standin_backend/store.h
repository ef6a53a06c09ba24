#pragma once
// The stand-in backend's records: named collections of JSON objects, filled from the seed
// files and changed only in memory (a restart returns to the seed).
#include "json_util.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace standin {

class Store {
public:
    // Loads every seed/*.json in name order. Each file is an object whose members are
    // collections (arrays of records); a collection met in several files is joined.
    void loadSeedDir(const std::filesystem::path &dir);

    // The collection, created empty when it does not exist yet.
    std::vector<json::object> &collection(const std::string &name);
    // The records of a collection for reading; none when it does not exist.
    const std::vector<json::object> &records(const std::string &name) const;
    bool has(const std::string &name) const { return m_collections.count(name) > 0; }

    // The record whose "id" reads as `id`, or nullptr.
    json::object *find(const std::string &name, const json::value &id);
    // A new id: above every id the collection has held, so a deleted id is never reused.
    std::int64_t nextId(const std::string &name);

private:
    std::map<std::string, std::vector<json::object>> m_collections;
    std::map<std::string, std::int64_t> m_lastIds;
};

} // namespace standin
