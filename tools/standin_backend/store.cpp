/*
 * Holds the records in a map from collection name to a vector of JSON objects. loadSeedDir() fills
 * it and checks that ids are integers and unique within a collection, which find() and nextId()
 * build on. References to a collection stay valid while others are added, but pointers to single
 * records do not survive growth or removal in their vector.
 */
#include "store.h"

#include <algorithm>

namespace standin {

namespace fs = std::filesystem;

void Store::loadSeedDir(const fs::path &dir)
{
    for (const fs::path &file : jsonFilesIn(dir)) {
        const json::value document = readJsonFile(file);
        if (!document.is_object())
            throw DataError(file.string() + ": a seed file is an object of collections");
        for (const auto &entry : document.get_object()) {
            const std::string name(entry.key());
            if (name.empty() || name.front() == '_')
                continue;   // "_comment" and the like
            if (!entry.value().is_array())
                throw DataError(file.string() + ": collection \"" + name + "\" is not an array");
            auto &records = collection(name);
            for (const auto &record : entry.value().get_array()) {
                if (!record.is_object())
                    throw DataError(file.string() + ": a record of \"" + name + "\" is not an object");
                json::object copy = record.get_object();
                const json::value &id = member(copy, "id");
                if (!id.is_int64() && !id.is_uint64())
                    throw DataError(file.string() + ": a record of \"" + name + "\" has no integer id");
                // Looks through the records of earlier files as well, and runs before push_back(),
                // so the record cannot find itself.
                if (find(name, id))
                    throw DataError(file.string() + ": \"" + name + "\" has id " + textOf(id) + " twice");
                // "$now" and "$today" are the moment the stand-in starts: a bus position just
                // sent, an absence notice for today.
                for (auto &field : copy) {
                    // Only a top-level field whose whole text is the marker is replaced; "$now"
                    // inside a nested object or a longer text stays as it is.
                    const json::string *text = field.value().if_string();
                    if (text && *text == "$now")
                        field.value() = nowText();
                    else if (text && *text == "$today")
                        field.value() = todayText();
                }
                records.push_back(std::move(copy));
            }
        }
    }
}

std::vector<json::object> &Store::collection(const std::string &name)
{
    return m_collections[name];
}

const std::vector<json::object> &Store::records(const std::string &name) const
{
    // One shared empty vector, so the returned reference stays valid for a missing name and
    // reading does not create the collection.
    static const std::vector<json::object> none;
    const auto it = m_collections.find(name);
    return it == m_collections.end() ? none : it->second;
}

// A linear search that gives the first match. The pointer allows changes in place; do not keep it
// across adding or removing records of that collection.
json::object *Store::find(const std::string &name, const json::value &id)
{
    auto it = m_collections.find(name);
    if (it == m_collections.end())
        return nullptr;
    for (json::object &record : it->second) {
        if (sameValue(member(record, "id"), id))
            return &record;
    }
    return nullptr;
}

std::int64_t Store::nextId(const std::string &name)
{
    // Starts at 0 for a new name, so an empty collection gets id 1. With ids 3 and 7 the result is
    // 8; if 8 is then deleted, the remembered 8 still makes the next one 9. Each call uses up a
    // number, whether or not a record follows.
    std::int64_t largest = m_lastIds[name];
    for (const json::object &record : collection(name)) {
        const json::value &id = member(record, "id");
        if (id.is_int64())
            largest = std::max(largest, id.get_int64());
        else if (id.is_uint64())
            largest = std::max(largest, std::int64_t(id.get_uint64()));
    }
    m_lastIds[name] = largest + 1;
    return largest + 1;
}

} // namespace standin
