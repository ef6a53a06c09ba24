#pragma once
// The stand-in backend's route table: every routes/*.json file, each route a method, a path
// under "/api/", an operation and the options of that operation (see README.md).
#include "json_util.h"

#include <filesystem>
#include <string>
#include <vector>

namespace standin {

struct Route {
    std::string file;          // where it was declared, for messages
    std::string method;        // "GET", "POST", ...
    std::string path;          // relative to "/api/", without leading slash
    std::string operation;     // "list", "get", "create", ...
    std::string collection;    // empty for operations that need none
    bool isPublic = false;     // no bearer token needed
    std::vector<std::string> roles;   // who may call it; only a public route names none
    json::object match;        // parameters that must hold these values (an "action" key)
    json::object declaration;  // the whole entry, for the operation's own options
};

class RouteTable {
public:
    // Loads every routes/*.json in name order; a file is {"routes": [...]}.
    void loadDir(const std::filesystem::path &dir);

    // The route for a request: same method and path, every "match" pair present in the
    // parameters; the one with the most "match" pairs wins.
    const Route *find(const std::string &method, const std::string &path, const json::object &params) const;
    // True when some route has this path under another method.
    bool hasPath(const std::string &path) const;

    const std::vector<Route> &routes() const { return m_routes; }

private:
    std::vector<Route> m_routes;
};

} // namespace standin
