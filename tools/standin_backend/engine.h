#pragma once
// Answers one request from the route table and the in-memory store. Not thread-safe: the
// server calls it under one lock.
#include "json_util.h"
#include "route_table.h"
#include "store.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>

namespace standin {

struct HttpRequest {
    std::string method;
    std::string path;            // as requested, e.g. "/api/auth/login"
    std::string authorization;   // the Authorization header
    json::object params;         // query and form pairs, then the JSON body's members
    bool badBody = false;        // a body that claimed to be JSON and was not an object
};

struct HttpAnswer {
    int status = 200;
    json::object body;           // the envelope
};

class Engine {
public:
    // `deliver` stands in for e-mail and text messages: it gets the text a user would receive.
    Engine(Store store, RouteTable routes, std::function<void(const std::string &)> deliver);

    HttpAnswer handle(const HttpRequest &request);

private:
    struct Context {
        const HttpRequest &request;
        const Route &route;
        json::object *user = nullptr;   // the signed-in user, when the route is not public
    };

    HttpAnswer list(Context &context);
    HttpAnswer get(Context &context);
    HttpAnswer create(Context &context);
    HttpAnswer update(Context &context);
    HttpAnswer remove(Context &context);
    HttpAnswer staticData(Context &context);
    HttpAnswer login(Context &context);
    HttpAnswer me(Context &context);
    HttpAnswer forgotRequest(Context &context);
    HttpAnswer forgotVerify(Context &context);
    HttpAnswer forgotReset(Context &context);

    json::object *authenticate(const std::string &authorization);
    // `given` with its "$now", "$today", "$user.<field>" and "$param.<name>" texts filled in.
    json::value resolve(const json::value &given, const Context &context) const;
    bool visible(const json::object &record, Context &context);
    bool passesFilters(const json::object &record, const Context &context) const;
    json::object view(const json::object &record, const Context &context);
    // One record as the answer's data, or under the route's "data_key".
    HttpAnswer recordAnswer(const json::object &record, const Context &context, const std::string &message);
    // After a write: {"id": ...}, or the whole record when the route says "respond": "record".
    HttpAnswer writeAnswer(const json::object &record, const Context &context, std::string_view defaultMessage);
    json::object *findScoped(Context &context, const char *defaultMessage, HttpAnswer &failure);
    json::object userFields(const json::object &record, const Context &context, bool creating, HttpAnswer &failure);
    std::string message(const Context &context, std::string_view key, std::string_view fallback) const;
    std::string randomHex(int bytes);
    json::object *findUserByIdentifier(const std::string &collection, const std::string &field,
                                       const std::string &identifier, const std::string &role, bool phone);

    Store m_store;
    RouteTable m_routes;
    std::function<void(const std::string &)> m_deliver;
    std::random_device m_random;

    struct Session {
        std::string collection;
        json::value userId;
    };
    std::map<std::string, Session> m_sessions;   // bearer token -> user

    using Clock = std::chrono::steady_clock;
    struct PendingCode {
        std::string collection;
        json::value userId;
        std::string code;
        Clock::time_point expires;
        int attempts = 0;
    };
    std::map<std::string, PendingCode> m_codes;  // role|channel|identifier -> code
    struct ResetGrant {
        std::string collection;
        json::value userId;
        std::string passwordField;
        Clock::time_point expires;
    };
    std::map<std::string, ResetGrant> m_resetGrants;   // reset token -> user
};

// {"success": true, "message": ..., "data": ...}
HttpAnswer okAnswer(json::value data, const std::string &message = {});
// {"success": false, "message": ...}
HttpAnswer failAnswer(int status, const std::string &message);

} // namespace standin
