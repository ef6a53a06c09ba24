/*
 * Turns the route declarations into a checked list in memory and picks the one that answers a
 * request. loadDir() validates an entry, brings its method and path to one form and appends it to
 * m_routes, throwing DataError at the first mistake. find() scans that list and prefers the route
 * with the most conditions, while hasPath() looks at the path alone. Both compare exact strings,
 * so a caller has to pass the method in capitals and the path without leading slash or "api/", the
 * form in which loadDir() stores them.
 */
#include "route_table.h"

#include <algorithm>
#include <set>

namespace standin {

namespace fs = std::filesystem;

namespace {

// The operation names loadDir() accepts. A new operation has to be added here before a route can
// use it, and to kNeedCollection as well when it works on records.
const std::set<std::string> kOperations = {
    "list", "get", "create", "update", "upsert", "bulk_upsert", "delete", "static", "chunk_upload", "login", "me",
    "forgot_password_request", "forgot_password_verify", "forgot_password_reset",
    "code_send", "code_verify",
    "messaging", "messaging_upload", "append", "toggle", "card_payment", "payment_plan",
    "password_change", "contact_code_send", "contact_verify", "login_details_send",
};

// Operations that work on a collection of records.
const std::set<std::string> kNeedCollection = {
    "list", "get", "create", "update", "upsert", "bulk_upsert", "delete", "login", "me", "toggle", "card_payment", "payment_plan",
    "password_change", "contact_code_send", "contact_verify", "login_details_send",
    "forgot_password_request", "forgot_password_verify", "forgot_password_reset",
};

// Every option a route may carry; anything else is a typo caught at start.
const std::set<std::string> kKnownKeys = {
    "method", "path", "operation", "collection", "public", "roles", "match", "message",
    "where", "scope", "unscoped_roles", "links", "filters", "join", "sort", "paging",
    "data_key", "count_key", "extra", "omit", "only", "once", "audit", "id_param", "id_field", "not_found_message",
    "fields", "required", "defaults", "set", "respond", "data", "login", "reset", "messages",
    "comment", "id_from", "key", "create_set", "ids_param", "not_found_data", "upload",
    "items", "item_field", "nested", "envelope", "item_required", "item_links", "clear", "replace",
    "mode", "index_field", "counts",
    "code", "raw",
    "attach",
    "secret_params",
    "all",
    "computed", "lists",
    "add", "status_by_amount",
    "flip", "set_at", "effects", "as_objects",
};

// What a bulk write can report under "counts".
const std::set<std::string> kCounts = {"stored", "created", "updated", "refused", "removed"};

// Changes ASCII letters only, independent of the locale, and works on its own copy of the text:
// "get" gives "GET", and other characters pass through.
std::string upper(std::string text)
{
    for (char &c : text) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return text;
}

// Reads an optional text option. Absent and null both give an empty string, so a caller that
// requires the option tests for empty; another type throws, with `where` naming the route in the
// message.
std::string textMember(const json::object &object, std::string_view key, const std::string &where)
{
    const json::value &value = member(object, key);
    if (value.is_null())
        return {};
    if (!value.is_string())
        throw DataError(where + ": \"" + std::string(key) + "\" must be text");
    return std::string(value.get_string());
}

} // namespace

// Appends to what is already loaded, so a second directory adds routes and is checked for
// duplicates against the first. An exception leaves the routes accepted before it in m_routes.
// Adding routes can move the vector's elements, so pointers from find() must not be kept across a
// call.
void RouteTable::loadDir(const fs::path &dir)
{
    for (const fs::path &file : jsonFilesIn(dir)) {
        const json::value document = readJsonFile(file);
        // `list` points into `document`, which therefore has to live until the loop over its
        // entries ends.
        const json::value *list = nullptr;
        if (document.is_object())
            list = document.get_object().if_contains("routes");
        if (!list || !list->is_array())
            throw DataError(file.string() + ": a routes file is {\"routes\": [ ... ]}");
        int index = 0;
        for (const json::value &entry : list->get_array()) {
            // Counted from 1 and before any check, so a message such as "users.json route 3" names
            // the third entry of the array, even if that entry is not an object.
            ++index;
            const std::string where = file.filename().string() + " route " + std::to_string(index);
            if (!entry.is_object())
                throw DataError(where + ": not an object");
            const json::object &declaration = entry.get_object();
            for (const auto &option : declaration) {
                const std::string key(option.key());
                // A key starting with "_" is free for notes and skips the check. The check covers
                // the names only: a known option that the route's operation has no use for still
                // passes.
                if (!key.empty() && key.front() == '_')
                    continue;
                if (!kKnownKeys.count(key))
                    throw DataError(where + ": unknown option \"" + key + "\"");
            }
            Route route;
            route.file = file.filename().string();
            // A full copy, since `declaration` refers to the parsed document, which is gone after
            // this file.
            route.declaration = declaration;
            route.method = upper(textMember(declaration, "method", where));
            route.path = textMember(declaration, "path", where);
            // Slashes go first, so that the "api/" test below sees the start of the text:
            // "/api/users", "api/users" and "users" all become "users". A path of just "/api/"
            // ends up empty and is refused below.
            while (!route.path.empty() && route.path.front() == '/')
                route.path.erase(route.path.begin());
            if (route.path.rfind("api/", 0) == 0)
                route.path.erase(0, 4);
            route.operation = textMember(declaration, "operation", where);
            route.collection = textMember(declaration, "collection", where);
            if (route.method.empty() || route.path.empty() || route.operation.empty())
                throw DataError(where + ": needs \"method\", \"path\" and \"operation\"");
            if (!kOperations.count(route.operation))
                throw DataError(where + ": unknown operation \"" + route.operation + "\"");
            // Checks only that a name is given, not that such a collection exists in the store.
            if (kNeedCollection.count(route.operation) && route.collection.empty())
                throw DataError(where + ": operation \"" + route.operation + "\" needs \"collection\"");
            if (route.operation == "bulk_upsert" && textMember(declaration, "items", where).empty())
                throw DataError(where + ": operation \"bulk_upsert\" needs \"items\"");
            // "key" must be an array here; a single field name given as text is refused too.
            if (route.operation == "toggle" && !member(declaration, "key").is_array())
                throw DataError(where + ": operation \"toggle\" needs \"key\"");
            if (route.operation == "append" && !member(declaration, "lists").is_object())
                throw DataError(where + ": operation \"append\" needs \"lists\"");
            // Goes by presence, not value: even "replace": false needs "nested" beside it.
            if (declaration.contains("replace") && !declaration.contains("nested"))
                throw DataError(where + ": \"replace\" needs \"nested\"");
            if (const json::value *counts = declaration.if_contains("counts")) {
                if (!counts->is_object())
                    throw DataError(where + ": \"counts\" must be an object");
                // The key is the name the route chooses and the value says which count it gets:
                // {"saved": "stored"} passes, {"saved": "kept"} throws.
                for (const auto &count : counts->get_object()) {
                    if (!count.value().is_string() || !kCounts.count(std::string(count.value().get_string())))
                        throw DataError(where + ": unknown count for \"" + std::string(count.key()) + "\"");
                }
            }
            if (const json::value *upload = declaration.if_contains("upload"); upload && !upload->is_object())
                throw DataError(where + ": \"upload\" must be an object");
            const json::value &isPublic = member(declaration, "public");
            if (!isPublic.is_null() && !isPublic.is_bool())
                throw DataError(where + ": \"public\" must be true or false");
            // Absent or null means not public, so a route is closed unless it says true. The
            // is_bool() test has to come first, because get_bool() needs a value that holds a
            // bool.
            route.isPublic = isPublic.is_bool() && isPublic.get_bool();
            // Unlike "public", an explicit null is refused here, since if_contains() finds the
            // member and null is not an array.
            if (const json::value *roles = declaration.if_contains("roles")) {
                if (!roles->is_array())
                    throw DataError(where + ": \"roles\" must be a list of role names");
                for (const json::value &role : roles->get_array()) {
                    if (!role.is_string())
                        throw DataError(where + ": \"roles\" must be a list of role names");
                    route.roles.emplace_back(role.get_string());
                }
            }
            // A backend names who may call each of its routes; no route is open to every session.
            if (!route.isPublic && route.roles.empty())
                throw DataError(where + ": " + route.method + " " + route.path + " needs \"roles\" (or \"public\": true)");
            if (const json::value *match = declaration.if_contains("match")) {
                if (!match->is_object())
                    throw DataError(where + ": \"match\" must be an object");
                route.match = match->get_object();
            }
            // The same method and path may be declared repeatedly as long as "match" differs; that
            // is how one address serves several actions. m_routes holds the earlier files too, so
            // a clash between files is found and the message names the first one.
            for (const Route &other : m_routes) {
                if (other.method == route.method && other.path == route.path && other.match == route.match)
                    throw DataError(where + ": " + route.method + " " + route.path + " is already declared in " + other.file);
            }
            m_routes.push_back(std::move(route));
        }
    }
}

// Returns a pointer into m_routes, or nullptr when no route fits. It stays valid until routes are
// added or the table goes away.
const Route *RouteTable::find(const std::string &method, const std::string &path, const json::object &params) const
{
    const Route *best = nullptr;
    for (const Route &route : m_routes) {
        if (route.method != method || route.path != path)
            continue;
        bool matches = true;
        // The conditions are joined by "and", and the first that fails ends the loop. A route
        // without "match" skips it and stays a candidate, which makes it the fallback for its
        // method and path.
        for (const auto &pair : route.match) {
            const json::value *given = params.if_contains(pair.key());
            // {"$present": true}: the parameter is there with a value, whatever it is.
            const json::object *rule = pair.value().if_object();
            // Only the key "$present" counts; its value is not read. Null and empty text are
            // treated as missing, while 0 and false are values and pass.
            if (rule && rule->contains("$present")) {
                if (!given || given->is_null() || (given->is_string() && given->get_string().empty())) {
                    matches = false;
                    break;
                }
                continue;
            }
            // {"$prefix": "text"}: the parameter is a text that starts with it.
            if (rule && rule->contains("$prefix")) {
                // substr() shortens its length to what is there, so a parameter shorter than the
                // prefix compares unequal instead of failing: "ab" against "abc" is no match.
                const std::string prefix = textOf(rule->at("$prefix"));
                if (!given || !given->is_string() || std::string_view(given->get_string()).substr(0, prefix.size()) != prefix) {
                    matches = false;
                    break;
                }
                continue;
            }
            // Plain values are compared here, and so is an object that has neither of the two
            // special keys.
            if (!given || !sameValue(*given, pair.value())) {
                matches = false;
                break;
            }
        }
        // With one route without "match" and one with {"action": "close"}, a request with
        // action=close fits both and gets the second, as 1 > 0. The comparison is strict, so
        // between equal counts the route loaded first wins; file names and the order inside a file
        // therefore matter.
        if (matches && (!best || route.match.size() > best->match.size()))
            best = &route;
    }
    return best;
}

// Ignores method and parameters, so it is also true when the method fits but no "match" did.
bool RouteTable::hasPath(const std::string &path) const
{
    return std::any_of(m_routes.begin(), m_routes.end(), [&](const Route &route) { return route.path == path; });
}

} // namespace standin
