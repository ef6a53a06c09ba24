#pragma once
// Answers one request from the route table and the in-memory store. Not thread-safe: the
// server calls it under one lock.
#include "json_util.h"
#include "route_table.h"
#include "store.h"
#include "upload_store.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace standin {

// A file part of a multipart request.
struct UploadedPart {
    std::string field;
    std::string fileName;        // as the client named it; reduced to a safe base name when kept
    std::string bytes;
};

struct HttpRequest {
    std::string method;
    std::string path;            // as requested, e.g. "/api/auth/login"
    std::string authorization;   // the Authorization header
    json::object params;         // query and form pairs, then the JSON body's members
    bool badBody = false;        // a body that claimed to be JSON and was not an object
    std::vector<UploadedPart> files;
};

// Adds the members of a JSON body to the request's parameters: a body whose content type says
// JSON, or says nothing while the body opens an object. One that is not an object marks the
// request's body bad.
void takeJsonBody(HttpRequest &request, const std::string &contentType, const std::string &body);

struct HttpAnswer {
    int status = 200;
    json::object body;           // the envelope
    std::string contentType;     // set for a stored file: then rawBody is sent instead of body
    std::string rawBody;
};

class Engine {
public:
    // `deliver` stands in for e-mail and text messages: it gets the text a user would receive.
    Engine(Store store, RouteTable routes, std::function<void(const std::string &)> deliver,
           std::size_t uploadCapacity = UploadStore::kDefaultCapacity);

    HttpAnswer handle(const HttpRequest &request);
    // A fixed file served at `address` (e.g. "/uploads/demo/logo.png") to GET without a
    // token, like a real server's media; the content type follows the extension.
    void addFile(const std::string &address, std::string bytes);
    // Where the server is reached ("http://127.0.0.1:8787"): the card payment page's address.
    void setOrigin(std::string origin);

private:
    struct Context {
        const HttpRequest &request;
        const Route &route;
        json::object *user = nullptr;   // the signed-in user, when the route is not public
        json::object upload;            // "$upload.*": the file this request brought, if any
        std::string storedAddress;      // a file kept for this request, dropped if it fails
        const json::object *item = nullptr;   // "$item.*": the row a bulk write is on
        // "$record.*": the record being shown, while its "computed" fields and joins resolve.
        mutable const json::object *record = nullptr;
        // "$month.yil" / "$month.ay": the month a "$months" entry is worked out for.
        mutable json::object month;
        // "$group.*": the group or the span of days a "$groups" or "$each_day" entry is worked
        // out for ("key"; "gun" and "son", the span's first and last day).
        mutable json::object group;
        // The records a list answers (before paging): "$listed" in a `$total` of its `extra`.
        const std::vector<const json::object *> *listed = nullptr;
    };

    HttpAnswer run(Context &context);
    void audit(const Context &context, const json::object &user, const HttpAnswer &answer);
    HttpAnswer list(Context &context);
    HttpAnswer get(Context &context);
    HttpAnswer create(Context &context);
    HttpAnswer update(Context &context);
    HttpAnswer upsert(Context &context);
    HttpAnswer bulkUpsert(Context &context);
    // Every object of the listed array parameters becomes a new record (usage records).
    HttpAnswer append(Context &context);
    // A record with the request's `key` values is removed when there is one, else made (a like).
    HttpAnswer toggle(Context &context);
    HttpAnswer remove(Context &context);
    HttpAnswer removeSeveral(Context &context, const json::array &ids);
    // "all": true on update and delete: every record the route sees (read-all, delete-all).
    HttpAnswer updateAll(Context &context);
    HttpAnswer removeAll(Context &context);
    HttpAnswer chunkUpload(Context &context);
    HttpAnswer serveFile(const std::string &path) const;
    HttpAnswer staticData(Context &context);
    HttpAnswer login(Context &context);
    HttpAnswer me(Context &context);
    HttpAnswer forgotRequest(Context &context);
    // Confirmation codes of an address that has no account yet (a sign-up's e-mail and
    // telephone): "code_send" makes one and prints it, "code_verify" checks it.
    HttpAnswer codeSend(Context &context);
    HttpAnswer codeVerify(Context &context);
    std::string codeKey(const Context &context, bool &missing) const;
    HttpAnswer forgotVerify(Context &context);
    HttpAnswer forgotReset(Context &context);
    // The messaging endpoint: one route, its `action` chooses (engine_messaging.cpp).
    HttpAnswer messaging(Context &context);
    // A messaging attachment: kept only for a member of the chat it names.
    HttpAnswer messagingUpload(Context &context);
    bool isChatMember(const json::object &user, const json::value &chatId);
    // A card payment: started for an instalment, completed on the stand-in's own page.
    HttpAnswer cardPaymentStart(Context &context);
    // The signed-in user's password, and its e-mail address or telephone number confirmed by a
    // code sent to the new one (engine_profile.cpp).
    HttpAnswer passwordChange(Context &context);
    HttpAnswer contactCodeSend(Context &context);
    HttpAnswer contactVerify(Context &context);
    // A teacher's or parent's sign-in details sent to its e-mail address or telephone by the
    // nursery's management, and kept as a record of the sending.
    HttpAnswer loginDetailsSend(Context &context);
    // A payment plan's instalments made for one child or every active one.
    HttpAnswer paymentPlan(Context &context);
    static bool isCardPaymentPage(const std::string &path);
    HttpAnswer cardPaymentPage(const HttpRequest &request);

    json::object *authenticate(const std::string &authorization);
    // `given` with its "$now", "$today", "$user.<field>" and "$param.<name>" texts filled in.
    json::value resolve(const json::value &given, const Context &context) const;
    // {"$total": ...}: a sum of a field (or an expression of "$record") over matching records,
    // or such sums by a field.
    json::value total(const json::object &options, const Context &context) const;
    bool visible(const json::object &record, Context &context);
    // The route's `links` hold for the record (always for `unscoped_roles`).
    bool linksAllow(const json::object &record, const Context &context);
    // {"$count": {...}} and {"$exists": {...}}: the records of a collection that meet `where`.
    // The records an aggregate's options select (`where`, `where_given`, `except`, `in_range`).
    struct Selection {
        std::vector<std::pair<std::string, json::value>> where;
        std::vector<std::pair<std::string, json::value>> except;
        std::string rangeField, rangeFrom, rangeTo;
        bool holds(const json::object &record) const;
    };
    Selection select(const json::object &options, const Context &context) const;
    json::value rows(const json::object &options, const Context &context) const;
    json::value groups(const json::object &options, const Context &context) const;
    json::value tree(const json::object &options, const Context &context) const;
    json::value busStop(const json::object &options, const Context &context) const;
    static json::value minutesBetween(const json::value &from, const json::value &to);
    json::value trackKm(const json::object &options, const Context &context) const;
    json::value aggregate(const json::object &options, bool exists, const Context &context) const;
    // {"$map": {...}}: the records of a collection as an object keyed by one of their fields.
    json::value keyedMap(const json::object &options, const Context &context) const;
    bool linkHolds(const json::object &link, const json::object &record, const Context &context);
    bool passesFilters(const json::object &record, const Context &context) const;
    json::object view(const json::object &record, const Context &context);
    // The route's "attach": lists of related records put beside a record (or, with "at_data",
    // beside the record in the answer's data).
    void addAttached(json::object &target, const json::object &record, const Context &context, bool atData);
    json::array attachedRows(const json::object &item, const json::object &record);
    // One record as the answer's data, or under the route's "data_key".
    HttpAnswer recordAnswer(const json::object &record, const Context &context, const std::string &message);
    // After a write: {"id": ...}, or the whole record when the route says "respond": "record".
    HttpAnswer writeAnswer(const json::object &record, const Context &context, std::string_view defaultMessage);
    json::object *findScoped(Context &context, const char *defaultMessage, HttpAnswer &failure);
    json::object userFields(const json::object &record, const Context &context, bool creating, HttpAnswer &failure);
    // "add" and "status_by_amount": amounts added to what a record holds, and the status that
    // follows from them.
    void applyAmounts(json::object &changed, const json::object &before, const json::object &fields,
                      const Context &context) const;
    // "effects": other collections' records changed or removed by a write.
    void applyEffects(const json::object &record, const Context &context);
    void addCounts(json::object &target, const json::object &effect, const Context &context) const;
    // "flip" and "set_at": switches turned over and list members changed by an update.
    bool applySwitches(json::object &changed, const Context &context, HttpAnswer &failure) const;
    HttpAnswer recordAnswer(const json::object &record, Context &context, const std::string &message);
    void addExtra(json::object &data, const Context &context) const;
    bool takeUpload(Context &context, HttpAnswer &failure);
    std::string message(const Context &context, std::string_view key, std::string_view fallback) const;
    std::string randomHex(int bytes) const;
    std::string randomPassword() const;
    json::object *findUserByIdentifier(const std::string &collection, const std::string &field,
                                       const std::string &identifier, const std::string &role, bool phone);

    Store m_store;
    RouteTable m_routes;
    std::function<void(const std::string &)> m_deliver;
    mutable std::random_device m_random;
    UploadStore m_uploads;
    std::map<std::string, StoredFile> m_files;   // fixed files by address
    std::string m_origin = "http://127.0.0.1";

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
    std::map<std::string, PendingCode> m_addressCodes;  // channel|address -> code
    struct ResetGrant {
        std::string collection;
        json::value userId;
        std::string passwordField;
        Clock::time_point expires;
    };
    std::map<std::string, ResetGrant> m_resetGrants;   // reset token -> user
    struct ContactChange {
        std::string value;
        std::string code;
        Clock::time_point expires;
        int attempts = 0;
    };
    std::map<std::string, ContactChange> m_contactChanges;   // collection|user id|channel -> change
};

// {"success": true, "message": ..., "data": ...}
HttpAnswer okAnswer(json::value data, const std::string &message = {});
// {"success": false, "message": ...}
HttpAnswer failAnswer(int status, const std::string &message);

} // namespace standin
