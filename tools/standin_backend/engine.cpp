#include "engine.h"
#include "engine_options.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>

namespace standin {

namespace {

// A "yyyy-MM-dd" text as a day count; none when it is not a date.
std::optional<std::chrono::sys_days> dayOf(const std::string &text)
{
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    try {
        const std::chrono::year_month_day date{std::chrono::year(std::stoi(text.substr(0, 4))),
                                               std::chrono::month(unsigned(std::stoi(text.substr(5, 2)))),
                                               std::chrono::day(unsigned(std::stoi(text.substr(8, 2))))};
        if (!date.ok())
            return std::nullopt;
        return std::chrono::sys_days(date);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

std::string dayText(std::chrono::sys_days day)
{
    const std::chrono::year_month_day date(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(date.year()), unsigned(date.month()), unsigned(date.day()));
    return text;
}

constexpr auto kSessionInvalid = "Oturum geçersiz";
constexpr auto kForbidden = "Bu işlem için yetkiniz yok";
constexpr auto kUnknownRequest = "İstek bulunamadı";
constexpr auto kMethodNotAllowed = "Bu istek yöntemi desteklenmiyor";
constexpr auto kBadBody = "Geçersiz istek gövdesi";

// Telephone numbers compare by their national digits: "+90 532 000 00 01" is "5320000001".
std::string phoneDigits(std::string_view text)
{
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    if (digits.size() == 12 && digits.rfind("90", 0) == 0)
        digits.erase(0, 2);
    else if (digits.size() == 11 && digits.front() == '0')
        digits.erase(0, 1);
    return digits;
}

bool identifierMatches(const json::value &stored, const std::string &given, bool phone)
{
    if (stored.is_null())
        return false;
    if (phone) {
        const std::string a = phoneDigits(textOf(stored));
        return !a.empty() && a == phoneDigits(given);
    }
    const std::string a = lowerAscii(trimmed(textOf(stored)));
    return !a.empty() && a == lowerAscii(trimmed(given));
}

std::size_t utf8Length(const std::string &text)
{
    return std::size_t(std::count_if(text.begin(), text.end(),
                                     [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool isInactive(const json::object &record, const std::string &activeField)
{
    const auto active = numberOf(member(record, activeField));
    return active && *active == 0 && !member(record, activeField).is_string();
}

} // namespace

void takeJsonBody(HttpRequest &request, const std::string &contentType, const std::string &body)
{
    const bool looksJson = lowerAscii(contentType).find("json") != std::string::npos
                           || (contentType.empty() && !body.empty() && body.front() == '{');
    if (!looksJson || body.empty())
        return;
    boost::system::error_code error;
    json::value parsed = json::parse(body, error);
    if (error || !parsed.is_object()) {
        request.badBody = true;
        return;
    }
    for (auto &member : parsed.get_object())
        request.params[member.key()] = member.value();
}

HttpAnswer okAnswer(json::value data, const std::string &message)
{
    HttpAnswer answer;
    answer.body["success"] = true;
    answer.body["message"] = message;
    answer.body["data"] = std::move(data);
    return answer;
}

HttpAnswer failAnswer(int status, const std::string &message)
{
    HttpAnswer answer;
    answer.status = status;
    answer.body["success"] = false;
    answer.body["message"] = message;
    return answer;
}

Engine::Engine(Store store, RouteTable routes, std::function<void(const std::string &)> deliver,
               std::size_t uploadCapacity)
    : m_store(std::move(store))
    , m_routes(std::move(routes))
    , m_deliver(std::move(deliver))
    , m_uploads(uploadCapacity)
{
    for (const Route &route : m_routes.routes()) {
        if (!route.collection.empty())
            m_store.collection(route.collection);   // a route may name a collection no seed fills
    }
}

void Engine::addFile(const std::string &address, std::string bytes)
{
    StoredFile &file = m_files[address];
    file.name = address.substr(address.rfind('/') + 1);
    file.contentType = UploadStore::contentTypeFor(file.name);
    file.bytes = std::move(bytes);
}

HttpAnswer Engine::handle(const HttpRequest &request)
{
    if (request.path.rfind(UploadStore::kPrefix, 0) == 0 && (request.method == "GET" || request.method == "HEAD"))
        return serveFile(request.path);
    if (const auto fixed = m_files.find(request.path);
        fixed != m_files.end() && (request.method == "GET" || request.method == "HEAD")) {
        HttpAnswer answer;
        answer.contentType = fixed->second.contentType;
        answer.rawBody = fixed->second.bytes;
        return answer;
    }
    if (isCardPaymentPage(request.path))
        return cardPaymentPage(request);
    if (request.path.rfind("/api/", 0) != 0)
        return failAnswer(404, kUnknownRequest);
    std::string path = request.path.substr(5);
    while (!path.empty() && path.back() == '/')
        path.pop_back();

    const Route *route = m_routes.find(request.method, path, request.params);
    if (!route)
        return m_routes.hasPath(path) ? failAnswer(405, kMethodNotAllowed) : failAnswer(404, kUnknownRequest);
    if (request.badBody)
        return failAnswer(400, kBadBody);

    Context context{request, *route};
    if (!route->isPublic) {
        context.user = authenticate(request.authorization);
        if (!context.user)
            return failAnswer(401, kSessionInvalid);
        if (!route->roles.empty()) {
            const std::string role = textOf(member(*context.user, "role"));
            if (std::find(route->roles.begin(), route->roles.end(), role) == route->roles.end())
                return failAnswer(403, kForbidden);
        }
    }

    HttpAnswer failure;
    if (route->declaration.contains("upload") && !takeUpload(context, failure))
        return failure;
    // Copied first: a write to the users' collection may move the record `user` points at.
    const json::object actor = context.user ? *context.user : json::object();
    HttpAnswer answer = run(context);
    // A file kept for a request that then failed is not left behind.
    if (answer.status >= 300 && !context.storedAddress.empty())
        m_uploads.remove(context.storedAddress);
    if (answer.status < 300 && !actor.empty())
        audit(context, actor, answer);
    return answer;
}

// A stored change made by a signed-in user goes into the audit log, as the backend's own log
// would have it; a route may say "audit": false (a position sent every few seconds).
void Engine::audit(const Context &context, const json::object &user, const HttpAnswer &answer)
{
    static const std::vector<std::string> writes{"create", "update", "upsert", "bulk_upsert", "append", "toggle", "delete",
                                                 "payment_plan", "password_change", "contact_verify", "login_details_send"};
    const std::string &op = context.route.operation;
    if (context.request.method == "GET"
        || std::find(writes.begin(), writes.end(), op) == writes.end())
        return;
    const json::value &flag = member(context.route.declaration, "audit");
    if ((flag.is_bool() && !flag.get_bool()) || context.route.collection == "audit_log")
        return;
    std::string path = context.request.path.substr(5);
    std::string verb = path.substr(path.rfind('/') + 1);
    if (const auto dot = verb.rfind(".php"); dot != std::string::npos)
        verb.erase(dot);
    if (const json::value *action = optObject(context.route.declaration, "match").if_contains("action"))
        verb = textOf(*action);
    json::object entry;
    entry["id"] = m_store.nextId("audit_log");
    entry["olusturma_tarihi"] = resolve(json::value("$now"), context);
    entry["kullanici_rol"] = member(user, "role");
    entry["kullanici_id"] = member(user, "id");
    entry["kullanici_ad"] = trimmed(textOf(member(user, "ad")) + " " + textOf(member(user, "soyad")));
    entry["kres_id"] = member(user, "kres_id");
    entry["aksiyon"] = context.route.collection + "." + verb;
    entry["hedef_tablo"] = context.route.collection;
    const json::value &data = member(answer.body, "data");
    const json::value &id = data.is_object() ? member(data.get_object(), "id") : json::value();
    entry["hedef_id"] = !id.is_null() ? id : member(context.request.params, "id");
    entry["detay"] = nullptr;
    entry["ip"] = "127.0.0.1";
    m_store.collection("audit_log").push_back(std::move(entry));
}

HttpAnswer Engine::run(Context &context)
{
    const std::string &op = context.route.operation;
    if (op == "list")
        return list(context);
    if (op == "get")
        return get(context);
    if (op == "create")
        return create(context);
    if (op == "update" && context.route.declaration.contains("all"))
        return updateAll(context);
    if (op == "delete" && context.route.declaration.contains("all"))
        return removeAll(context);
    if (op == "update")
        return update(context);
    if (op == "upsert")
        return upsert(context);
    if (op == "bulk_upsert")
        return bulkUpsert(context);
    if (op == "append")
        return append(context);
    if (op == "toggle")
        return toggle(context);
    if (op == "chunk_upload")
        return chunkUpload(context);
    if (op == "delete") {
        // "ids_param": the same path also deletes a list of ids sent under that name.
        const std::string idsParam = optText(context.route.declaration, "ids_param", "");
        const json::value *ids = idsParam.empty() ? nullptr : context.request.params.if_contains(idsParam);
        return ids && ids->is_array() ? removeSeveral(context, ids->get_array()) : remove(context);
    }
    if (op == "static")
        return staticData(context);
    if (op == "card_payment")
        return cardPaymentStart(context);
    if (op == "payment_plan")
        return paymentPlan(context);
    if (op == "password_change")
        return passwordChange(context);
    if (op == "contact_code_send")
        return contactCodeSend(context);
    if (op == "contact_verify")
        return contactVerify(context);
    if (op == "login_details_send")
        return loginDetailsSend(context);
    if (op == "login")
        return login(context);
    if (op == "me")
        return me(context);
    if (op == "forgot_password_request")
        return forgotRequest(context);
    if (op == "forgot_password_verify")
        return forgotVerify(context);
    if (op == "forgot_password_reset")
        return forgotReset(context);
    if (op == "code_send")
        return codeSend(context);
    if (op == "code_verify")
        return codeVerify(context);
    if (op == "messaging")
        return messaging(context);
    if (op == "messaging_upload")
        return messagingUpload(context);
    return failAnswer(500, kUnknownRequest);
}

// ---------------------------------------------------------------------------------------
// Shared pieces

json::object *Engine::authenticate(const std::string &authorization)
{
    const std::string header = trimmed(authorization);
    if (header.size() < 8 || lowerAscii(header.substr(0, 7)) != "bearer ")
        return nullptr;
    const std::string token = trimmed(header.substr(7));
    const auto it = m_sessions.find(token);
    if (token.empty() || it == m_sessions.end())
        return nullptr;
    json::object *user = m_store.find(it->second.collection, it->second.userId);
    if (!user || isInactive(*user, "aktif")) {
        m_sessions.erase(it);
        return nullptr;
    }
    return user;
}

json::value Engine::resolve(const json::value &declaration, const Context &context) const
{
    if (declaration.is_object()) {
        const json::object &object = declaration.get_object();
        if (object.size() == 1) {
            for (const char *name : {"$count", "$exists"}) {
                if (const json::value *options = object.if_contains(name); options && options->is_object())
                    return aggregate(options->get_object(), name == std::string_view("$exists"), context);
            }
            if (const json::value *options = object.if_contains("$map"); options && options->is_object())
                return keyedMap(options->get_object(), context);
            // {"$within": {"value", "from", "to"}}: 1 when from ≤ value ≤ to, else 0 (a permission
            // that covers today); dates compare as their "yyyy-MM-dd" texts.
            if (const json::value *options = object.if_contains("$within"); options && options->is_object()) {
                const json::object &within = options->get_object();
                const json::value value = resolve(member(within, "value"), context);
                const json::value from = resolve(member(within, "from"), context);
                const json::value to = resolve(member(within, "to"), context);
                const bool inside = !value.is_null() && !from.is_null() && !to.is_null() && compareValues(from, value) <= 0
                                    && compareValues(value, to) <= 0;
                return json::value(std::int64_t(inside ? 1 : 0));
            }
            // {"$years": {"from", "to"}}: whole years from one "yyyy-MM-dd" date to another
            // (years of service); null when either is not a date.
            if (const json::value *options = object.if_contains("$years"); options && options->is_object()) {
                const std::string from = textOf(resolve(member(options->get_object(), "from"), context));
                const std::string to = textOf(resolve(member(options->get_object(), "to"), context));
                if (from.size() < 10 || to.size() < 10)
                    return json::value();
                try {
                    const int fy = std::stoi(from.substr(0, 4)), ty = std::stoi(to.substr(0, 4));
                    const std::string fmd = from.substr(5, 5), tmd = to.substr(5, 5);
                    return json::value(std::int64_t(std::max(0, ty - fy - (tmd < fmd ? 1 : 0))));
                } catch (const std::exception &) {
                    return json::value();
                }
            }
            if (const json::value *options = object.if_contains("$total"); options && options->is_object())
                return total(options->get_object(), context);
            // {"$tree": {"collection", "where", ..., "parent", "children", "each"}}: the records as a
            // tree by `parent` (the id of the record above), each node `each` with its subtree
            // under `children` (an organisation chart).
            if (const json::value *options = object.if_contains("$tree"); options && options->is_object())
                return tree(options->get_object(), context);
            // {"$rows": {"collection", "where", "where_given", "except", "in_range", "filter", "sort",
            // "each"}}: `each` worked out for every record selected as for `$total` whose `filter`
            // holds ("$record" naming it), in the order of `sort` (a class's figures, birthdays).
            if (const json::value *options = object.if_contains("$rows"); options && options->is_object())
                return rows(options->get_object(), context);
            // {"$date": {"from", "days"}}: the "yyyy-MM-dd" day that many days after (before, when
            // negative) the given one: the start of the last 30 days. With "hours" instead, the
            // "yyyy-MM-dd HH:mm:ss" moment that many hours from a moment: the last 24 hours.
            if (const json::value *options = object.if_contains("$date"); options && options->is_object()) {
                const std::string given = textOf(resolve(member(options->get_object(), "from"), context));
                const auto from = dayOf(given);
                if (const std::optional<double> hours = numberOf(resolve(member(options->get_object(), "hours"), context))) {
                    int h = 0, m = 0, sec = 0;
                    if (!from || (given.size() >= 19 && std::sscanf(given.c_str() + 11, "%2d:%2d:%2d", &h, &m, &sec) != 3))
                        return json::value();
                    const auto moment = std::chrono::sys_seconds(*from) + std::chrono::seconds(h * 3600 + m * 60 + sec)
                                        + std::chrono::seconds(std::int64_t(*hours * 3600));
                    const auto day = std::chrono::floor<std::chrono::days>(moment);
                    const std::chrono::hh_mm_ss clock{moment - day};
                    char text[16];
                    std::snprintf(text, sizeof text, " %02d:%02d:%02d", int(clock.hours().count()), int(clock.minutes().count()),
                                  int(clock.seconds().count()));
                    return json::value(dayText(day) + text);
                }
                const std::optional<double> days = numberOf(resolve(member(options->get_object(), "days"), context));
                return from ? json::value(dayText(*from + std::chrono::days(std::int64_t(days.value_or(0))))) : json::value();
            }
            // {"$days": {"from", "to"}}: the days from one date to the other (days left until an
            // expiry, negative once past); null when either is not a date.
            if (const json::value *options = object.if_contains("$days"); options && options->is_object()) {
                const auto from = dayOf(textOf(resolve(member(options->get_object(), "from"), context)));
                const auto to = dayOf(textOf(resolve(member(options->get_object(), "to"), context)));
                return from && to ? json::value(std::int64_t((*to - *from).count())) : json::value();
            }
            // {"$anniversary": date}: the next day on or after today with the date's month and day
            // (a birthday); 29 February is 1 March in other years.
            if (const json::value *term = object.if_contains("$anniversary")) {
                const auto date = dayOf(textOf(resolve(*term, context)));
                const auto today = dayOf(todayText());
                if (!date || !today)
                    return json::value();
                const std::chrono::year_month_day born(*date);
                const std::chrono::year_month_day now(*today);
                for (int add = 0; add < 2; ++add) {
                    const std::chrono::year_month_day in{now.year() + std::chrono::years(add), born.month(), born.day()};
                    const std::chrono::sys_days day = in.ok() ? std::chrono::sys_days(in)
                                                              : std::chrono::sys_days(std::chrono::year_month_day{in.year(), std::chrono::March, std::chrono::day(1)});
                    if (day >= *today)
                        return json::value(dayText(day));
                }
                return json::value();
            }
            // {"$lt": [a, b]}, {"$le": [a, b]}: 1 when a < b (a ≤ b), else 0; numbers as numbers,
            // texts (dates) as texts.
            for (const char *name : {"$lt", "$le"}) {
                if (const json::value *terms = object.if_contains(name); terms && terms->is_array() && terms->get_array().size() == 2) {
                    const json::value a = resolve(terms->get_array()[0], context);
                    const json::value b = resolve(terms->get_array()[1], context);
                    if (a.is_null() || b.is_null())
                        return json::value(std::int64_t(0));
                    const int order = compareValues(a, b);
                    return json::value(std::int64_t(name == std::string_view("$lt") ? order < 0 : order <= 0));
                }
            }
            // {"$concat": [a, b, ...]}: the texts joined, a missing one as "" (a full name).
            if (const json::value *terms = object.if_contains("$concat"); terms && terms->is_array()) {
                std::string out;
                for (const json::value &term : terms->get_array()) {
                    const json::value v = resolve(term, context);
                    if (!v.is_null())
                        out += textOf(v);
                }
                return json::value(out);
            }
            // {"$eq": [a, b]}: 1 when the two are the same value ("3", 3 and 3.0 alike), else 0.
            if (const json::value *terms = object.if_contains("$eq"); terms && terms->is_array() && terms->get_array().size() == 2)
                return json::value(std::int64_t(sameValue(resolve(terms->get_array()[0], context), resolve(terms->get_array()[1], context))));
            // {"$groups": {"collection", "where", "where_given", "in_range", "group_by", "each"}}:
            // `each` worked out for every value of `group_by` among the matching records, in the
            // order they first appear, "$group.key" naming it (the screens visited).
            if (const json::value *options = object.if_contains("$groups"); options && options->is_object())
                return groups(options->get_object(), context);
            // {"$each_day": {"from", "to", "step", "each"}}: `each` worked out for every span of
            // `step` days (default 1) from one day to the other, "$group.gun" and "$group.son"
            // naming its first and last day (a daily or weekly series).
            if (const json::value *options = object.if_contains("$each_day"); options && options->is_object()) {
                const json::object &span = options->get_object();
                const auto from = dayOf(textOf(resolve(member(span, "from"), context)));
                const auto to = dayOf(textOf(resolve(member(span, "to"), context)));
                const int step = std::max(1, int(numberOf(resolve(member(span, "step"), context)).value_or(1)));
                json::array out;
                if (!from || !to)
                    return out;
                const json::object before = context.group;
                for (auto day = *from; day <= *to; day += std::chrono::days(step)) {
                    const auto last = std::min(*to, day + std::chrono::days(step - 1));
                    context.group = json::object{{"gun", dayText(day)}, {"son", dayText(last)}};
                    out.push_back(resolve(member(span, "each"), context));
                }
                context.group = before;
                return out;
            }
            // {"$if": [condition, then, else]}: `then` when the condition holds, else `else`.
            if (const json::value *terms = object.if_contains("$if"); terms && terms->is_array() && terms->get_array().size() == 3) {
                const json::array &a = terms->get_array();
                return resolve(holds(resolve(a[0], context)) ? a[1] : a[2], context);
            }
            // {"$months": {"yil", "ay", "count", "each", "after"}}: `each` worked out for the `count`
            // months up to the given one (or after it), oldest first, "$month.yil" and "$month.ay"
            // naming each (a trend, a projection).
            if (const json::value *options = object.if_contains("$months"); options && options->is_object()) {
                const json::object &months = options->get_object();
                const std::optional<double> yil = numberOf(resolve(member(months, "yil"), context));
                const std::optional<double> ay = numberOf(resolve(member(months, "ay"), context));
                const std::optional<double> count = numberOf(member(months, "count"));
                json::array out;
                if (!yil || !ay || !count)
                    return out;
                const json::object before = context.month;
                // "after": true: the `count` months that follow the given one (a projection).
                const json::value &after = member(months, "after");
                const bool ahead = after.is_bool() && after.get_bool();
                const int given = int(*yil) * 12 + int(*ay) - 1;
                const int first = ahead ? given + 1 : given - int(*count) + 1;
                for (int m = first; m < first + int(*count); ++m) {
                    context.month = json::object{{"yil", m / 12}, {"ay", m % 12 + 1}};
                    out.push_back(resolve(member(months, "each"), context));
                }
                context.month = before;
                return out;
            }
            // {"$lookup": {"collection", "where", "except", "field", "earliest"}}: a field of the newest
            // matching record (a member's salary setting), or of the one with the smallest
            // `earliest`; null when none matches.
            if (const json::value *options = object.if_contains("$lookup"); options && options->is_object()) {
                const json::object &lookup = options->get_object();
                std::vector<std::pair<std::string, json::value>> conditions;
                for (const auto &condition : optObject(lookup, "where"))
                    conditions.emplace_back(std::string(condition.key()), resolve(condition.value(), context));
                // "earliest": a field whose smallest value picks the record instead (the oldest due day).
                const std::string earliest = optText(lookup, "earliest", "");
                const json::object *found = nullptr;
                for (const json::object &other : m_store.records(optText(lookup, "collection", ""))) {
                    if (!std::all_of(conditions.begin(), conditions.end(), [&](const auto &c) { return sameValue(member(other, c.first), c.second); }))
                        continue;
                    if (const json::value &except = member(lookup, "except"); except.is_object()) {
                        const bool excluded = std::any_of(except.get_object().begin(), except.get_object().end(), [&](const auto &c) {
                            return sameValue(member(other, c.key()), resolve(c.value(), context));
                        });
                        if (excluded)
                            continue;
                    }
                    if (earliest.empty() || !found || compareValues(member(other, earliest), member(*found, earliest)) < 0)
                        found = &other;
                }
                return found ? member(*found, optText(lookup, "field", "id")) : json::value();
            }
            // {"$minutes": {"from", "to"}}: whole minutes from one "yyyy-MM-dd HH:mm:ss" moment to
            // another (a trip's length); null when either is not one.
            if (const json::value *options = object.if_contains("$minutes"); options && options->is_object())
                return minutesBetween(resolve(member(options->get_object(), "from"), context),
                                      resolve(member(options->get_object(), "to"), context));
            // {"$track_km": {"route", "direction", "from", "to"}}: the kilometres along the route's
            // positions kept in that direction between two moments.
            if (const json::value *options = object.if_contains("$track_km"); options && options->is_object())
                return trackKm(options->get_object(), context);
            // {"$bus_stop": {"route", "direction", "give", "state"}}: the last stop today's trip
            // passed ("give": "last"), or when it is due at the next ("next_arrival").
            if (const json::value *options = object.if_contains("$bus_stop"); options && options->is_object())
                return busStop(options->get_object(), context);
            // {"$sum": [a, b, ...]}: the sum of numbers, a missing one counting as 0.
            if (const json::value *terms = object.if_contains("$sum"); terms && terms->is_array()) {
                double sum = 0;
                for (const json::value &term : terms->get_array())
                    sum += numberOf(resolve(term, context)).value_or(0.0);
                return json::value(sum);
            }
            // {"$quotient": [a, b]}: a divided by b; 0 when b is 0 or either is not a number (a
            // margin of no income).
            if (const json::value *terms = object.if_contains("$quotient"); terms && terms->is_array() && terms->get_array().size() == 2) {
                const std::optional<double> a = numberOf(resolve(terms->get_array()[0], context));
                const std::optional<double> b = numberOf(resolve(terms->get_array()[1], context));
                return json::value(a && b && *b != 0 ? *a / *b : 0.0);
            }
            // {"$round": [value, digits]}: the number rounded to that many decimals (a share the
            // client shows as the backend wrote it); null when not a number.
            if (const json::value *terms = object.if_contains("$round"); terms && terms->is_array() && terms->get_array().size() == 2) {
                const std::optional<double> value = numberOf(resolve(terms->get_array()[0], context));
                const double scale = std::pow(10.0, numberOf(resolve(terms->get_array()[1], context)).value_or(0.0));
                return value ? json::value(std::round(*value * scale) / scale) : json::value();
            }
            // {"$int": value}: a whole number (a query's "2026" answered as 2026); null when not one.
            if (const json::value *term = object.if_contains("$int")) {
                const std::optional<double> n = numberOf(resolve(*term, context));
                return n ? json::value(std::int64_t(*n)) : json::value();
            }
            // {"$first": [a, b, ...]}: the first value that is not null (a month, else December).
            if (const json::value *terms = object.if_contains("$first"); terms && terms->is_array()) {
                for (const json::value &term : terms->get_array()) {
                    json::value v = resolve(term, context);
                    if (!v.is_null() && !(v.is_string() && v.get_string().empty()))
                        return v;
                }
                return json::value();
            }
            // {"$product": [a, b, ...]}: the product of numbers; null when one is not a number.
            if (const json::value *factors = object.if_contains("$product"); factors && factors->is_array()) {
                double product = 1;
                for (const json::value &factor : factors->get_array()) {
                    const std::optional<double> n = numberOf(resolve(factor, context));
                    if (!n)
                        return json::value();
                    product *= *n;
                }
                return json::value(product);
            }
        }
        json::object out;
        for (const auto &entry : declaration.get_object())
            out[entry.key()] = resolve(entry.value(), context);
        return out;
    }
    if (declaration.is_array()) {
        json::array out;
        for (const json::value &item : declaration.get_array())
            out.push_back(resolve(item, context));
        return out;
    }
    if (!declaration.is_string())
        return declaration;
    const std::string_view text = declaration.get_string();
    if (text.empty() || text.front() != '$')
        return declaration;
    if (text == "$now")
        return json::value(nowText());
    if (text == "$today")
        return json::value(todayText());
    if (text == "$time")
        return json::value(nowText().substr(11));
    // This year and month as numbers: a dashboard's figures of the month.
    if (text == "$year")
        return json::value(std::int64_t(std::stoi(todayText().substr(0, 4))));
    if (text == "$month")
        return json::value(std::int64_t(std::stoi(todayText().substr(5, 2))));
    if (text.rfind("$user.", 0) == 0)
        return context.user ? member(*context.user, text.substr(6)) : json::value();
    if (text.rfind("$param.", 0) == 0)
        return member(context.request.params, text.substr(7));
    if (text.rfind("$record.", 0) == 0)
        return context.record ? member(*context.record, text.substr(8)) : json::value();
    if (text.rfind("$month.", 0) == 0)
        return member(context.month, text.substr(7));
    if (text.rfind("$group.", 0) == 0)
        return member(context.group, text.substr(7));
    if (text.rfind("$item.", 0) == 0)
        return context.item ? member(*context.item, text.substr(6)) : json::value();
    if (text.rfind("$upload.", 0) == 0)
        return member(context.upload, text.substr(8));
    if (text == "$random_password")
        return json::value(randomPassword());
    return declaration;
}

// {"collection", "where", "where_given", "except", "in_month", "field" | "value" | "count",
// "group_by", "label_key", "labels"}: the sum
// of `field` (or of `value`, an expression of "$record") over the records that hold every `where`
// value and none of `except`'s; with `group_by`, a list of {group_by: key, label_key: label,
// "toplam": sum}, largest first (income by category).
// The records an aggregate takes: those holding every `where` value, `where_given`'s values
// that are given (a month or an activity, when asked), none of `except`'s, and whose `in_range`
// date ({"field", "from", "to"}, either end left open) lies between the two.
Engine::Selection Engine::select(const json::object &options, const Context &context) const
{
    Selection out;
    for (const auto &c : optObject(options, "where"))
        out.where.emplace_back(std::string(c.key()), resolve(c.value(), context));
    for (const auto &c : optObject(options, "where_given")) {
        json::value v = resolve(c.value(), context);
        if (!v.is_null() && !(v.is_string() && v.get_string().empty()))
            out.where.emplace_back(std::string(c.key()), std::move(v));
    }
    for (const auto &c : optObject(options, "except"))
        out.except.emplace_back(std::string(c.key()), resolve(c.value(), context));
    if (const json::value *in = options.if_contains("in_range"); in && in->is_object()) {
        out.rangeField = optText(in->get_object(), "field", "tarih");
        out.rangeFrom = textOf(resolve(member(in->get_object(), "from"), context));
        out.rangeTo = textOf(resolve(member(in->get_object(), "to"), context));
    }
    return out;
}

bool Engine::Selection::holds(const json::object &record) const
{
    const auto same = [&](const auto &c) { return sameValue(member(record, c.first), c.second); };
    if (!std::all_of(where.begin(), where.end(), same) || std::any_of(except.begin(), except.end(), same))
        return false;
    if (rangeField.empty())
        return true;
    // A bound with a time ("yyyy-MM-dd HH:mm:ss") takes the record's time too; a day, its day.
    const std::string stamp = textOf(member(record, rangeField));
    const auto within = [&](const std::string &bound) { return stamp.substr(0, bound.size() > 10 ? stamp.size() : 10); };
    return (rangeFrom.empty() || within(rangeFrom) >= rangeFrom) && (rangeTo.empty() || within(rangeTo) <= rangeTo);
}

json::value Engine::total(const json::object &options, const Context &context) const
{
    const Selection selection = select(options, context);
    const std::string field = optText(options, "field", "");
    const json::value *value = options.if_contains("value");
    const std::string groupBy = optText(options, "group_by", "");
    const json::object &labels = optObject(options, "labels");
    // "count": true counts the records instead (a whole number).
    const json::value &countFlag = member(options, "count");
    const bool counting = countFlag.is_bool() && countFlag.get_bool();
    // "distinct": a field whose same value is counted once (children with a report, not reports).
    const std::string distinct = optText(options, "distinct", "");
    std::set<std::string> seen;
    // "in_month": {"field", "yil", "ay"}: the record's "yyyy-MM-dd" date falls in that month.
    std::string month;
    std::string monthField;
    if (const json::value *in = options.if_contains("in_month"); in && in->is_object()) {
        monthField = optText(in->get_object(), "field", "tarih");
        const std::optional<double> yil = numberOf(resolve(member(in->get_object(), "yil"), context));
        const std::optional<double> ay = numberOf(resolve(member(in->get_object(), "ay"), context));
        if (!yil)
            return groupBy.empty() ? json::value(0.0) : json::value(json::array());
        // Without a month, the whole year.
        char text[8];
        if (ay)
            std::snprintf(text, sizeof text, "%04d-%02d", int(*yil), int(*ay));
        else
            std::snprintf(text, sizeof text, "%04d", int(*yil));
        month = text;
    }
    double sum = 0;
    std::vector<std::pair<std::string, double>> groups;
    const json::object *before = context.record;
    // "collection": "$listed" sums over the records the list answers (a parent's own instalments).
    const std::string collection = optText(options, "collection", "");
    std::vector<const json::object *> records;
    if (collection == "$listed") {
        if (context.listed)
            records = *context.listed;
    } else {
        for (const json::object &record : m_store.records(collection))
            records.push_back(&record);
    }
    for (const json::object *each : records) {
        const json::object &record = *each;
        if (!selection.holds(record))
            continue;
        if (!month.empty() && textOf(member(record, monthField)).rfind(month, 0) != 0)
            continue;
        if (!distinct.empty() && !seen.insert(textOf(member(record, distinct))).second)
            continue;
        context.record = &record;
        const double amount = counting ? 1.0 : numberOf(value ? resolve(*value, context) : member(record, field)).value_or(0.0);
        if (groupBy.empty()) {
            sum += amount;
            continue;
        }
        const std::string key = textOf(member(record, groupBy));
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto &g) { return g.first == key; });
        if (it == groups.end())
            groups.emplace_back(key, amount);
        else
            it->second += amount;
    }
    context.record = before;
    if (groupBy.empty())
        return counting ? json::value(std::int64_t(sum)) : json::value(sum);
    std::stable_sort(groups.begin(), groups.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    const std::string labelKey = optText(options, "label_key", groupBy + "_adi");
    // "sum_key": the name each group's sum travels under (a head count as "adet").
    const std::string sumKey = optText(options, "sum_key", "toplam");
    json::array out;
    for (const auto &[key, amount] : groups) {
        const json::value &label = member(labels, key);
        out.push_back(json::object{{groupBy, key},
                                   {labelKey, label.is_null() ? json::value(key) : label},
                                   {sumKey, counting ? json::value(std::int64_t(amount)) : json::value(amount)}});
    }
    return out;
}

json::value Engine::rows(const json::object &options, const Context &context) const
{
    const Selection selection = select(options, context);
    const json::value &filter = member(options, "filter");
    const std::string sort = optText(options, "sort", "");
    std::vector<const json::object *> found;
    const json::object *before = context.record;
    for (const json::object &record : m_store.records(optText(options, "collection", ""))) {
        if (!selection.holds(record))
            continue;
        context.record = &record;
        if (filter.is_null() || holds(resolve(filter, context)))
            found.push_back(&record);
    }
    if (!sort.empty())
        std::stable_sort(found.begin(), found.end(), [&](const json::object *a, const json::object *b) {
            return compareValues(member(*a, sort), member(*b, sort)) < 0;
        });
    json::array out;
    for (const json::object *record : found) {
        context.record = record;
        out.push_back(resolve(member(options, "each"), context));
    }
    context.record = before;
    return out;
}

// The roots are the records that answer to none of the selected ones and have someone under
// them; one answering to nobody and with nobody under them is no part of a hierarchy. A record
// is shown once, so a loop in the data cannot recur.
json::value Engine::tree(const json::object &options, const Context &context) const
{
    const Selection selection = select(options, context);
    const std::string parent = optText(options, "parent", "ust_id");
    const std::string childrenKey = optText(options, "children", "children");
    std::vector<const json::object *> nodes;
    for (const json::object &record : m_store.records(optText(options, "collection", "")))
        if (selection.holds(record))
            nodes.push_back(&record);
    const auto selected = [&](const json::value &id) {
        return !id.is_null() && std::any_of(nodes.begin(), nodes.end(), [&](const json::object *n) { return sameValue(member(*n, "id"), id); });
    };
    std::set<const json::object *> shown;
    const json::object *before = context.record;
    std::function<json::value(const json::object &)> node = [&](const json::object &record) -> json::value {
        shown.insert(&record);
        context.record = &record;
        json::value out = resolve(member(options, "each"), context);
        json::array below;
        for (const json::object *other : nodes)
            if (!shown.count(other) && sameValue(member(*other, parent), member(record, "id")))
                below.push_back(node(*other));
        if (out.is_object())
            out.get_object()[childrenKey] = std::move(below);
        return out;
    };
    json::array roots;
    for (const json::object *record : nodes) {
        const bool hasBelow = std::any_of(nodes.begin(), nodes.end(), [&](const json::object *n) {
            return n != record && sameValue(member(*n, parent), member(*record, "id"));
        });
        if (!shown.count(record) && !selected(member(*record, parent)) && hasBelow)
            roots.push_back(node(*record));
    }
    context.record = before;
    return roots;
}

json::value Engine::groups(const json::object &options, const Context &context) const
{
    const Selection selection = select(options, context);
    const std::string groupBy = optText(options, "group_by", "");
    std::vector<json::value> keys;
    std::set<std::string> seen;
    for (const json::object &record : m_store.records(optText(options, "collection", ""))) {
        if (!selection.holds(record))
            continue;
        const json::value &key = member(record, groupBy);
        if (!key.is_null() && seen.insert(textOf(key)).second)
            keys.push_back(key);
    }
    json::array out;
    const json::object before = context.group;
    for (const json::value &key : keys) {
        context.group = json::object{{"key", key}};
        out.push_back(resolve(member(options, "each"), context));
    }
    context.group = before;
    return out;
}

bool Engine::visible(const json::object &record, Context &context)
{
    const json::object &declaration = context.route.declaration;
    for (const auto &condition : optObject(declaration, "where")) {
        if (!sameValue(member(record, condition.key()), resolve(condition.value(), context)))
            return false;
    }
    const auto unscoped = optList(declaration, "unscoped_roles", {});
    const std::string role = context.user ? textOf(member(*context.user, "role")) : std::string();
    const bool isUnscoped = context.user && std::find(unscoped.begin(), unscoped.end(), role) != unscoped.end();
    // A user of a nursery stays within it whatever its role: "unscoped_roles" lift the other
    // conditions, and this one only for a user of no nursery (the platform admin).
    const bool ofANursery = context.user && !isParamEmpty(&member(*context.user, "kres_id"));
    for (const auto &condition : optObject(declaration, "scope")) {
        const bool nursery = condition.value().is_string() && condition.value().get_string() == "$user.kres_id";
        if (isUnscoped && !(nursery && ofANursery))
            continue;
        if (!sameValue(member(record, condition.key()), resolve(condition.value(), context)))
            return false;
    }
    return isUnscoped || linksAllow(record, context);
}

bool Engine::linksAllow(const json::object &record, const Context &context)
{
    const json::object &declaration = context.route.declaration;
    const auto unscoped = optList(declaration, "unscoped_roles", {});
    const std::string role = context.user ? textOf(member(*context.user, "role")) : std::string();
    if (context.user && std::find(unscoped.begin(), unscoped.end(), role) != unscoped.end())
        return true;
    const json::value &links = member(declaration, "links");
    if (links.is_array()) {
        for (const json::value &item : links.get_array()) {
            if (!item.is_object())
                continue;
            // A link with its own "roles" binds only those roles (a parent's own children).
            const auto linkRoles = optList(item.get_object(), "roles", {});
            if (!linkRoles.empty() && std::find(linkRoles.begin(), linkRoles.end(), role) == linkRoles.end())
                continue;
            if (!linkHolds(item.get_object(), record, context))
                return false;
        }
    }
    return true;
}

// The record's `field` equals `select` of some record of `collection` that meets `where` (and,
// with "through", passes that nested link).
// With "or_empty", a record whose `field` is empty holds too: it concerns everyone (a lesson or
// an activity with no class is the whole nursery's).
bool Engine::linkHolds(const json::object &link, const json::object &record, const Context &context)
{
    const std::string field = optText(link, "field", "id");
    const std::string select = optText(link, "select", "id");
    const json::value &orEmpty = member(link, "or_empty");
    if (orEmpty.is_bool() && orEmpty.get_bool() && isParamEmpty(&member(record, field)))
        return true;
    const json::object &linkWhere = optObject(link, "where");
    for (const json::object &other : m_store.collection(optText(link, "collection", ""))) {
        bool holds = true;
        for (const auto &condition : linkWhere) {
            if (!sameValue(member(other, condition.key()), resolve(condition.value(), context))) {
                holds = false;
                break;
            }
        }
        if (!holds || !sameValue(member(other, select), member(record, field)))
            continue;
        // "through": the linked record must itself pass a link (a teacher's class's children).
        const json::value &through = member(link, "through");
        if (through.is_object() && !linkHolds(through.get_object(), other, context))
            continue;
        return true;
    }
    return false;
}

// {"collection", "where", "group_by"}: how many records meet `where` (its values resolved), or,
// with `group_by`, an object of counts by that field's text; `exists` gives true or false.
json::value Engine::aggregate(const json::object &options, bool exists, const Context &context) const
{
    std::vector<std::pair<std::string, json::value>> conditions;
    for (const auto &condition : optObject(options, "where"))
        conditions.emplace_back(std::string(condition.key()), resolve(condition.value(), context));
    const std::string groupBy = optText(options, "group_by", "");
    std::int64_t total = 0;
    json::object groups;
    for (const json::object &record : m_store.records(optText(options, "collection", ""))) {
        const bool meets = std::all_of(conditions.begin(), conditions.end(), [&](const auto &condition) {
            return sameValue(member(record, condition.first), condition.second);
        });
        if (!meets)
            continue;
        ++total;
        if (!groupBy.empty()) {
            json::value &count = groups[textOf(member(record, groupBy))];
            count = count.is_int64() ? count.get_int64() + 1 : std::int64_t(1);
        }
    }
    if (exists)
        return json::value(total > 0);
    if (!groupBy.empty())
        return groups;
    return json::value(total);
}

// {"collection", "where", "key", "fields", "base"}: an object keyed by each matching record's
// `key`, holding its `fields`, laid over `base` (the defaults of entries never saved), so a
// saved channel replaces only itself.
json::value Engine::keyedMap(const json::object &options, const Context &context) const
{
    json::value base = resolve(member(options, "base"), context);
    json::object out = base.is_object() ? std::move(base.get_object()) : json::object();
    const json::object &where = optObject(options, "where");
    const std::string key = optText(options, "key", "id");
    const auto fields = optList(options, "fields", {});
    for (const json::object &record : m_store.records(optText(options, "collection", ""))) {
        const bool meets = std::all_of(where.begin(), where.end(), [&](const auto &condition) {
            return sameValue(member(record, condition.key()), resolve(condition.value(), context));
        });
        if (!meets)
            continue;
        json::value &entry = out[textOf(member(record, key))];
        if (!entry.is_object())
            entry = json::object();
        for (const std::string &field : fields) {
            if (const json::value *value = record.if_contains(field); value && !value->is_null())
                entry.get_object()[field] = *value;
        }
    }
    return out;
}

bool Engine::passesFilters(const json::object &record, const Context &context) const
{
    for (const auto &filter : optObject(context.route.declaration, "filters")) {
        const json::value *given = context.request.params.if_contains(filter.key());
        // "default": the value of an absent parameter, unless one of "unless" is given (a day's
        // log asked by route alone is today's; asked for a span it is the span's).
        json::value fallback;
        if (isParamEmpty(given) && filter.value().is_object()) {
            const json::object &options = filter.value().get_object();
            if (const json::value *value = options.if_contains("default")) {
                const auto unless = optList(options, "unless", {});
                const bool other = std::any_of(unless.begin(), unless.end(), [&](const std::string &key) {
                    return !isParamEmpty(context.request.params.if_contains(key));
                });
                if (!other) {
                    fallback = resolve(*value, context);
                    given = &fallback;
                }
            }
        }
        if (isParamEmpty(given))
            continue;
        std::vector<std::string> fields;
        std::string match = "exact";
        if (filter.value().is_string()) {
            fields.emplace_back(filter.value().get_string());
        } else if (filter.value().is_object()) {
            const json::object &options = filter.value().get_object();
            fields = optList(options, "fields", {optText(options, "field", std::string(filter.key()))});
            match = optText(options, "match", "exact");
        } else {
            fields.emplace_back(filter.key());
        }
        bool any = false;
        for (const std::string &field : fields) {
            const json::value &stored = member(record, field);
            bool ok = false;
            if (match == "contains") {
                ok = foldTurkish(textOf(stored)).find(foldTurkish(textOf(*given))) != std::string::npos;
            } else if (match == "from") {
                ok = !stored.is_null() && compareValues(stored, *given) >= 0;
            } else if (match == "to") {
                ok = !stored.is_null() && compareValues(stored, *given) <= 0;
            } else if (match == "gt") {
                ok = !stored.is_null() && compareValues(stored, *given) > 0;
            } else if (match == "lt") {
                ok = !stored.is_null() && compareValues(stored, *given) < 0;
            } else if (match == "month_of" || match == "year_of") {
                // The month or year of a "yyyy-MM-dd..." text (entries filed by their date).
                const std::string date = textOf(stored);
                const bool month = match == "month_of";
                if (date.size() >= (month ? 7u : 4u)) {
                    const std::string part = month ? date.substr(5, 2) : date.substr(0, 4);
                    ok = sameValue(json::value(part), *given);
                }
            } else if (match == "in") {
                std::string list = textOf(*given);
                std::size_t start = 0;
                while (!ok && start <= list.size()) {
                    const std::size_t comma = std::min(list.find(',', start), list.size());
                    ok = sameValue(stored, json::value(trimmed(list.substr(start, comma - start))));
                    start = comma + 1;
                }
            } else {
                ok = sameValue(stored, *given);
            }
            if (ok) {
                any = true;
                break;
            }
        }
        if (!any)
            return false;
    }
    return true;
}

json::object Engine::view(const json::object &record, const Context &context)
{
    const json::object &declaration = context.route.declaration;
    // "$record.*" in joins' conditions and computed fields is the record shown.
    const json::object *before = context.record;
    context.record = &record;
    const auto omit = optList(declaration, "omit", {});
    json::object row;
    for (const auto &field : record) {
        const std::string key(field.key());
        if (key.empty() || key.front() == '_')
            continue;   // private fields (passwords) never leave the server
        if (std::find(omit.begin(), omit.end(), key) != omit.end())
            continue;
        row[key] = field.value();
    }
    const json::value &joins = member(declaration, "join");
    if (joins.is_array()) {
        for (const json::value &item : joins.get_array()) {
            if (!item.is_object())
                continue;
            const json::object &join = item.get_object();
            const json::value &local = member(record, optText(join, "local", "id"));
            const std::string foreign = optText(join, "foreign", "id");
            // "where": further conditions on the related record (a decision of the child asked for).
            std::vector<std::pair<std::string, json::value>> conditions;
            for (const auto &condition : optObject(join, "where"))
                conditions.emplace_back(std::string(condition.key()), resolve(condition.value(), context));
            const json::object *found = nullptr;
            if (!local.is_null()) {
                for (const json::object &other : m_store.collection(optText(join, "collection", ""))) {
                    if (sameValue(member(other, foreign), local)
                        && std::all_of(conditions.begin(), conditions.end(), [&](const auto &condition) {
                               return sameValue(member(other, condition.first), condition.second);
                           })) {
                        found = &other;
                        break;
                    }
                }
            }
            for (const auto &out : optObject(join, "fields")) {
                const std::string source = textOf(out.value());
                if (source.empty() || source.front() == '_')
                    continue;
                row[out.key()] = found ? member(*found, source) : json::value();
            }
        }
    }
    // "computed": fields worked out for each record shown ("$record.*" is that record), such
    // as counts of related records.
    for (const auto &field : optObject(declaration, "computed"))
        row[field.key()] = resolve(field.value(), context);
    // "only": an answer worked out from the record (an estimate) carries just these fields.
    if (const json::value *only = declaration.if_contains("only"); only && only->is_array()) {
        json::object kept;
        for (const json::value &name : only->get_array()) {
            const std::string key = textOf(name);
            if (const json::value *v = row.if_contains(key))
                kept[key] = *v;
        }
        row = std::move(kept);
    }
    addAttached(row, record, context, false);
    context.record = before;
    return row;
}

// "attach": [{"key", "collection", "match": {related field: record field}, "join" (as a route's,
// on the related rows), "fields" (kept fields, default all), "sort", "desc", "at_data"}].
json::array Engine::attachedRows(const json::object &item, const json::object &record)
{
    json::array out;
    const json::object &match = optObject(item, "match");
    const auto fields = optList(item, "fields", {});
    std::vector<const json::object *> found;
    for (const json::object &other : m_store.collection(optText(item, "collection", ""))) {
        bool holds = true;
        for (const auto &pair : match)
            holds = holds && sameValue(member(other, pair.key()), member(record, textOf(pair.value())));
        if (holds)
            found.push_back(&other);
    }
    const std::string sortField = optText(item, "sort", "");
    if (!sortField.empty()) {
        const bool desc = member(item, "desc").is_bool() && member(item, "desc").get_bool();
        std::stable_sort(found.begin(), found.end(), [&](const json::object *a, const json::object *b) {
            const std::string x = textOf(member(*a, sortField)), y = textOf(member(*b, sortField));
            return desc ? y < x : x < y;
        });
    }
    for (const json::object *other : found) {
        json::object row;
        for (const auto &field : *other) {
            const std::string key(field.key());
            if (key.empty() || key.front() == '_')
                continue;
            if (!fields.empty() && std::find(fields.begin(), fields.end(), key) == fields.end())
                continue;
            row[key] = field.value();
        }
        const json::value &joins = member(item, "join");
        if (joins.is_array()) {
            for (const json::value &j : joins.get_array()) {
                if (!j.is_object())
                    continue;
                const json::object &join = j.get_object();
                const json::value &local = member(*other, optText(join, "local", "id"));
                const std::string foreign = optText(join, "foreign", "id");
                const json::object *hit = nullptr;
                for (const json::object &rel : m_store.collection(optText(join, "collection", ""))) {
                    if (!local.is_null() && sameValue(member(rel, foreign), local)) {
                        hit = &rel;
                        break;
                    }
                }
                for (const auto &outField : optObject(join, "fields")) {
                    const std::string source = textOf(outField.value());
                    if (source.empty() || source.front() == '_')
                        continue;
                    row[outField.key()] = hit ? member(*hit, source) : json::value();
                }
            }
        }
        out.push_back(std::move(row));
    }
    return out;
}

void Engine::addAttached(json::object &target, const json::object &record, const Context &context, bool atData)
{
    const json::value &items = member(context.route.declaration, "attach");
    if (!items.is_array())
        return;
    for (const json::value &v : items.get_array()) {
        if (!v.is_object())
            continue;
        const json::object &item = v.get_object();
        const bool itemAtData = member(item, "at_data").is_bool() && member(item, "at_data").get_bool();
        if (itemAtData != atData)
            continue;
        target[optText(item, "key", "")] = attachedRows(item, record);
    }
}

json::object *Engine::findScoped(Context &context, const char *defaultMessage, HttpAnswer &failure)
{
    const json::object &declaration = context.route.declaration;
    const std::string idParam = optText(declaration, "id_param", "id");
    const std::string idField = optText(declaration, "id_field", "id");
    json::value id;
    if (const json::value *from = declaration.if_contains("id_from")) {
        // The signed-in user's own record: the id comes from the session, never the request.
        id = resolve(*from, context);
    } else {
        const json::value *given = context.request.params.if_contains(idParam);
        if (isParamEmpty(given)) {
            failure = failAnswer(400, "Eksik alan: " + idParam);
            return nullptr;
        }
        id = *given;
    }
    // Newest first: when several records share the key (a child's report of a day saved
    // twice), the last one saved is the one read and changed.
    auto &records = m_store.collection(context.route.collection);
    for (auto it = records.rbegin(); !isParamEmpty(&id) && it != records.rend(); ++it) {
        if (sameValue(member(*it, idField), id) && visible(*it, context))
            return &*it;
    }
    failure = failAnswer(404, message(context, "not_found", optText(declaration, "not_found_message", defaultMessage)));
    return nullptr;
}

json::object Engine::userFields(const json::object &record, const Context &context, bool creating, HttpAnswer &failure)
{
    const json::object &declaration = context.route.declaration;
    const json::object &params = context.request.params;
    const std::string idParam = optText(declaration, "id_param", "id");
    json::object fields;
    const json::value &whitelist = member(declaration, "fields");
    const auto allowed = [&](std::string_view key) {
        if (key.empty() || key.front() == '_' || key == "id" || key == idParam)
            return false;
        if (context.route.match.contains(key))
            return false;
        if (!whitelist.is_array())
            return true;
        return std::any_of(whitelist.get_array().begin(), whitelist.get_array().end(),
                           [&](const json::value &name) { return name.is_string() && name.get_string() == key; });
    };
    for (const auto &param : params) {
        if (allowed(param.key()))
            fields[param.key()] = param.value();
    }
    if (creating) {
        for (const std::string &required : optList(declaration, "required", {})) {
            if (isParamEmpty(params.if_contains(required))) {
                failure = failAnswer(400, "Eksik alan: " + required);
                return {};
            }
        }
        for (const auto &fallback : optObject(declaration, "defaults")) {
            if (!fields.contains(fallback.key()) && !record.contains(fallback.key()))
                fields[fallback.key()] = resolve(fallback.value(), context);
        }
    }
    // "$record.*" in `set` is the record as it was before this write (a trip's start, when it ends).
    const json::object *shown = context.record;
    context.record = &record;
    for (const auto &forced : optObject(declaration, "set"))
        fields[forced.key()] = resolve(forced.value(), context);
    context.record = shown;
    if (creating) {
        for (const auto &forced : optObject(declaration, "create_set"))
            fields[forced.key()] = resolve(forced.value(), context);
    }
    // "secret_params": {param: private field}: a password given is kept where no answer shows
    // it; an empty one changes nothing.
    for (const auto &secret : optObject(declaration, "secret_params")) {
        fields.erase(secret.key());
        const json::value *given = params.if_contains(secret.key());
        const std::string target = textOf(secret.value());
        if (given && !isParamEmpty(given) && !target.empty() && target.front() == '_')
            fields[target] = *given;
    }
    // "as_objects": {field: {"text", "set"}}: a list of plain texts (a poll's options) is kept
    // as objects numbered from 1, the text under `text`, with `set` added; objects stay as sent.
    for (const auto &shape : optObject(declaration, "as_objects")) {
        json::value *list = fields.if_contains(shape.key());
        if (!list || !list->is_array() || !shape.value().is_object())
            continue;
        const std::string textField = optText(shape.value().get_object(), "text", "metin");
        std::int64_t number = 0;
        for (json::value &entry : list->get_array()) {
            ++number;
            if (entry.is_object())
                continue;
            json::object made{{"id", number}, {textField, entry}};
            for (const auto &extra : optObject(shape.value().get_object(), "set"))
                made[extra.key()] = resolve(extra.value(), context);
            entry = std::move(made);
        }
    }
    failure.status = 0;
    return fields;
}

// "add": [field, ...]: a number sent for such a field is added to the one the record holds (a
// payment taken on a fee). "status_by_amount": {"field", "paid", "due", "none", "part", "full"}:
// the status field follows the paid amount against the amount due.
void Engine::applyAmounts(json::object &changed, const json::object &before, const json::object &fields,
                          const Context &context) const
{
    const json::object &declaration = context.route.declaration;
    for (const std::string &field : optList(declaration, "add", {})) {
        const json::value *given = fields.if_contains(field);
        const auto step = given ? numberOf(*given) : std::nullopt;
        if (step)
            changed[field] = numberOf(member(before, field)).value_or(0.0) + *step;
    }
    const json::object &status = optObject(declaration, "status_by_amount");
    if (status.empty())
        return;
    const double paid = numberOf(member(changed, optText(status, "paid", "odenen"))).value_or(0.0);
    const double due = numberOf(member(changed, optText(status, "due", "tutar"))).value_or(0.0);
    // Within half a kuruş counts as paid in full.
    const char *key = paid <= 0 ? "none" : paid + 0.005 >= due ? "full" : "part";
    changed[optText(status, "field", "durum")] = json::string(optText(status, key, key));
}

// "flip": [field, ...]: a switch turns over (1 ↔ 0, true ↔ false; the active flag of a member).
// "set_at": {"list", "index_param", "set"}: the `set` values are written into the list's member
// at the position the request names (a ticked task); a position outside the list is 400.
bool Engine::applySwitches(json::object &changed, const Context &context, HttpAnswer &failure) const
{
    const json::object &declaration = context.route.declaration;
    for (const std::string &field : optList(declaration, "flip", {})) {
        const json::value &now = member(changed, field);
        const bool on = now.is_bool() ? now.get_bool() : numberOf(now).value_or(0.0) != 0.0;
        changed[field] = now.is_bool() ? json::value(!on) : json::value(std::int64_t(on ? 0 : 1));
    }
    const json::object &at = optObject(declaration, "set_at");
    if (at.empty())
        return true;
    const std::string indexParam = optText(at, "index_param", "index");
    const auto index = numberOf(member(context.request.params, indexParam));
    json::value &list = changed[optText(at, "list", "")];
    if (!index || *index < 0 || !list.is_array() || std::size_t(*index) >= list.get_array().size()
        || !list.get_array()[std::size_t(*index)].is_object()) {
        failure = failAnswer(400, "Geçersiz alan: " + indexParam);
        return false;
    }
    json::object &entry = list.get_array()[std::size_t(*index)].get_object();
    for (const auto &value : optObject(at, "set"))
        entry[value.key()] = resolve(value.value(), context);
    return true;
}

// "effects": [{"collection", "where", "set" | "delete": true} | {"collection", "append"}]: what a write changes beside its
// own record (a dismissal makes the member passive). `where` and `set` may name "$record.*",
// the record written or removed. Effects are applied only when the write itself is done.
void Engine::applyEffects(const json::object &record, const Context &context)
{
    const json::value &effects = member(context.route.declaration, "effects");
    if (!effects.is_array())
        return;
    const json::object *before = context.record;
    context.record = &record;
    for (const json::value &item : effects.get_array()) {
        if (!item.is_object())
            continue;
        const json::object &effect = item.get_object();
        // "append": {field: value}: a new record of `collection` (a position kept in the day's track).
        if (const json::value *append = effect.if_contains("append"); append && append->is_object()) {
            const std::string collection = optText(effect, "collection", "");
            json::object added;
            added["id"] = m_store.nextId(collection);
            for (const auto &value : append->get_object())
                added[value.key()] = resolve(value.value(), context);
            m_store.collection(collection).push_back(std::move(added));
            continue;
        }
        std::vector<std::pair<std::string, json::value>> conditions;
        for (const auto &condition : optObject(effect, "where"))
            conditions.emplace_back(std::string(condition.key()), resolve(condition.value(), context));
        json::object values;
        for (const auto &value : optObject(effect, "set"))
            values[value.key()] = resolve(value.value(), context);
        const json::value &removes = member(effect, "delete");
        const bool remove = removes.is_bool() && removes.get_bool();
        auto &records = m_store.collection(optText(effect, "collection", ""));
        for (auto it = records.begin(); it != records.end();) {
            const bool meets = std::all_of(conditions.begin(), conditions.end(), [&](const auto &condition) {
                return sameValue(member(*it, condition.first), condition.second);
            });
            if (meets && remove) {
                it = records.erase(it);
                continue;
            }
            if (meets) {
                for (const auto &value : values)
                    (*it)[value.key()] = value.value();
                addCounts(*it, effect, context);
            }
            ++it;
        }
    }
    context.record = before;
}

// An effect's "add" ({field: number} added to what the record holds) and "count_in"
// ({"list", "ids", "field"}: each member of the record's list whose id is among `ids` gets one
// more in `field`): a vote counted on its poll and its options.
void Engine::addCounts(json::object &target, const json::object &effect, const Context &context) const
{
    for (const auto &step : optObject(effect, "add")) {
        const auto by = numberOf(resolve(step.value(), context));
        if (by)
            target[step.key()] = std::int64_t(numberOf(member(target, step.key())).value_or(0.0) + *by);
    }
    const json::object &countIn = optObject(effect, "count_in");
    if (countIn.empty())
        return;
    const json::value ids = resolve(member(countIn, "ids"), context);
    json::value *list = target.if_contains(optText(countIn, "list", ""));
    if (!ids.is_array() || !list || !list->is_array())
        return;
    const std::string field = optText(countIn, "field", "sayi");
    for (json::value &entry : list->get_array()) {
        if (!entry.is_object())
            continue;
        const json::value &id = member(entry.get_object(), "id");
        const bool chosen = std::any_of(ids.get_array().begin(), ids.get_array().end(),
                                        [&](const json::value &given) { return sameValue(given, id); });
        if (chosen)
            entry.get_object()[field] = std::int64_t(numberOf(member(entry.get_object(), field)).value_or(0.0) + 1);
    }
}

// The answer to a write: {"id"} (default) or the record ("respond": "record", under data_key
// when given), plus the route's "extra" members.
HttpAnswer Engine::recordAnswer(const json::object &record, Context &context, const std::string &message)
{
    const json::object &declaration = context.route.declaration;
    json::object data;
    if (optText(declaration, "respond", "id") != "record") {
        data["id"] = member(record, "id");
    } else if (const std::string dataKey = optText(declaration, "data_key", ""); !dataKey.empty()) {
        data[dataKey] = view(record, context);
    } else {
        data = view(record, context);
    }
    // "$record.*" in "extra" is the record as written (a switch's new state).
    const json::object *before = context.record;
    context.record = &record;
    addExtra(data, context);
    context.record = before;
    return okAnswer(std::move(data), message);
}

void Engine::addExtra(json::object &data, const Context &context) const
{
    for (const auto &extra : optObject(context.route.declaration, "extra")) {
        if (!data.contains(extra.key()))
            data[extra.key()] = resolve(extra.value(), context);
    }
}

std::string Engine::message(const Context &context, std::string_view key, std::string_view fallback) const
{
    return optText(optObject(context.route.declaration, "messages"), key, fallback);
}

std::string Engine::randomPassword() const
{
    // No look-alike characters (0/O, 1/l/I): the password is read off a dialog and typed.
    static constexpr char kAlphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(kAlphabet) - 2);
    std::string out;
    for (int i = 0; i < 12; ++i)
        out += kAlphabet[pick(m_random)];
    return out;
}

std::string Engine::randomHex(int bytes) const
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < bytes; ++i) {
        const int b = byte(m_random);
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

json::object *Engine::findUserByIdentifier(const std::string &collection, const std::string &field,
                                           const std::string &identifier, const std::string &role, bool phone)
{
    for (json::object &user : m_store.collection(collection)) {
        if (textOf(member(user, "role")) == role && identifierMatches(member(user, field), identifier, phone))
            return &user;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// Record operations

HttpAnswer Engine::list(Context &context)
{
    const json::object &declaration = context.route.declaration;
    std::vector<const json::object *> rows;
    for (const json::object &record : m_store.collection(context.route.collection)) {
        if (visible(record, context) && passesFilters(record, context))
            rows.push_back(&record);
    }

    const json::value &sort = member(declaration, "sort");
    if (sort.is_array()) {
        std::vector<std::pair<std::string, bool>> keys;
        for (const json::value &item : sort.get_array()) {
            if (item.is_string())
                keys.emplace_back(std::string(item.get_string()), false);
            else if (item.is_object())
                keys.emplace_back(optText(item.get_object(), "field", "id"),
                                  member(item.get_object(), "desc").is_bool() && member(item.get_object(), "desc").get_bool());
        }
        std::stable_sort(rows.begin(), rows.end(), [&](const json::object *a, const json::object *b) {
            for (const auto &[field, desc] : keys) {
                const int order = compareValues(member(*a, field), member(*b, field));
                if (order != 0)
                    return desc ? order > 0 : order < 0;
            }
            return false;
        });
    }

    const std::size_t total = rows.size();
    std::size_t offset = 0;
    std::size_t limit = total;
    const json::object &paging = optObject(declaration, "paging");
    if (!paging.empty()) {
        const auto given = [&](std::string_view key) -> std::optional<double> {
            const std::string name = optText(paging, key, "");
            return name.empty() ? std::nullopt : numberOf(member(context.request.params, name));
        };
        if (const auto o = given("offset"); o && *o > 0)
            offset = std::size_t(*o);
        std::int64_t wanted = optInt(paging, "default_limit", std::int64_t(total));
        if (const auto l = given("limit"); l && *l > 0)
            wanted = std::int64_t(*l);
        wanted = std::min<std::int64_t>(wanted, optInt(paging, "max_limit", wanted));
        limit = std::size_t(std::max<std::int64_t>(wanted, 0));
    }
    json::array items;
    for (std::size_t i = offset; i < total && items.size() < limit; ++i)
        items.push_back(view(*rows[i], context));

    const std::string dataKey = optText(declaration, "data_key", "");
    if (dataKey.empty())
        return okAnswer(std::move(items), optText(declaration, "message", ""));
    json::object data;
    const std::size_t shown = items.size();
    data[dataKey] = std::move(items);
    if (const std::string countKey = optText(declaration, "count_key", ""); !countKey.empty())
        data[countKey] = total;
    if (const std::string hasMore = optText(paging, "has_more", ""); !hasMore.empty())
        data[hasMore] = offset + shown < total;
    context.listed = &rows;
    addExtra(data, context);
    context.listed = nullptr;
    return okAnswer(std::move(data), optText(declaration, "message", ""));
}

HttpAnswer Engine::get(Context &context)
{
    const json::object &declaration = context.route.declaration;
    HttpAnswer failure;
    json::object *record = findScoped(context, kRecordNotFound, failure);
    if (!record) {
        // A read of something not saved yet (a weekly template) may answer a default.
        if (failure.status == 404 && declaration.contains("not_found_data"))
            return okAnswer(resolve(member(declaration, "not_found_data"), context), optText(declaration, "message", ""));
        return failure;
    }
    json::object row = view(*record, context);
    const std::string dataKey = optText(declaration, "data_key", "");
    json::object data;
    if (dataKey.empty())
        data = std::move(row);
    else
        data[dataKey] = std::move(row);
    addExtra(data, context);
    addAttached(data, *record, context, true);
    return okAnswer(std::move(data), optText(declaration, "message", ""));
}

HttpAnswer Engine::create(Context &context)
{
    HttpAnswer failure;
    json::object fields = userFields({}, context, true, failure);
    if (failure.status != 0)
        return failure;
    // A record the route's links would not let the user see is not made either (a parent
    // writing for someone else's child).
    if (!linksAllow(fields, context))
        return failAnswer(404, optText(context.route.declaration, "not_found_message", kRecordNotFound));
    // "once": {"key": [fields], "message"}: a second record with the same values of `key` is
    // refused (a poll takes one vote per user), and its effects never run twice.
    if (const json::value *once = context.route.declaration.if_contains("once"); once && once->is_object()) {
        const auto key = optList(once->get_object(), "key", {});
        for (const json::object &other : m_store.records(context.route.collection)) {
            if (!key.empty() && std::all_of(key.begin(), key.end(), [&](const std::string &k) { return sameValue(member(other, k), member(fields, k)); }))
                return failAnswer(409, optText(once->get_object(), "message", "Kayıt zaten var"));
        }
    }
    const std::int64_t id = m_store.nextId(context.route.collection);
    json::object record;
    record["id"] = id;
    for (auto &field : fields)
        record[field.key()] = field.value();
    applyAmounts(record, {}, fields, context);
    applyEffects(record, context);
    auto &records = m_store.collection(context.route.collection);
    records.push_back(std::move(record));
    return recordAnswer(records.back(), context, optText(context.route.declaration, "message", "Kaydedildi"));
}

HttpAnswer Engine::update(Context &context)
{
    HttpAnswer failure;
    json::object *record = findScoped(context, kRecordNotFound, failure);
    if (!record)
        return failure;
    json::object fields = userFields(*record, context, false, failure);
    if (failure.status != 0)
        return failure;
    // An edit may not carry the record where the route's links would not let the user see it
    // (a teacher's record into another class, a parent's into another child).
    json::object changed = *record;
    for (auto &field : fields)
        changed[field.key()] = field.value();
    applyAmounts(changed, *record, fields, context);
    if (!applySwitches(changed, context, failure))
        return failure;
    if (!linksAllow(changed, context))
        return failAnswer(404, optText(context.route.declaration, "not_found_message", kRecordNotFound));
    applyEffects(changed, context);
    *record = std::move(changed);
    return recordAnswer(*record, context, optText(context.route.declaration, "message", "Güncellendi"));
}

HttpAnswer Engine::remove(Context &context)
{
    HttpAnswer failure;
    json::object *record = findScoped(context, kRecordNotFound, failure);
    if (!record)
        return failure;
    const json::object removed = *record;
    auto &records = m_store.collection(context.route.collection);
    records.erase(records.begin() + (record - records.data()));
    applyEffects(removed, context);
    return okAnswer(nullptr, optText(context.route.declaration, "message", "Silindi"));
}

HttpAnswer Engine::updateAll(Context &context)
{
    auto &records = m_store.collection(context.route.collection);
    std::size_t changed = 0;
    for (auto &record : records) {
        if (!visible(record, context))
            continue;
        HttpAnswer failure;
        json::object fields = userFields(record, context, false, failure);
        if (failure.status != 0)
            return failure;
        for (auto &field : fields)
            record[field.key()] = field.value();
        ++changed;
    }
    json::object data;
    data[optText(context.route.declaration, "count_key", "guncellenen")] = changed;
    return okAnswer(std::move(data), optText(context.route.declaration, "message", "Güncellendi"));
}

HttpAnswer Engine::removeAll(Context &context)
{
    auto &records = m_store.collection(context.route.collection);
    std::size_t removed = 0;
    for (auto it = records.begin(); it != records.end();) {
        if (visible(*it, context)) {
            it = records.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    json::object data;
    data[optText(context.route.declaration, "count_key", "silinen")] = removed;
    return okAnswer(std::move(data), optText(context.route.declaration, "message", "Silindi"));
}

HttpAnswer Engine::removeSeveral(Context &context, const json::array &ids)
{
    const std::string idField = optText(context.route.declaration, "id_field", "id");
    auto &records = m_store.collection(context.route.collection);
    std::size_t removed = 0;
    for (auto it = records.begin(); it != records.end();) {
        const bool listed = std::any_of(ids.begin(), ids.end(),
                                        [&](const json::value &id) { return sameValue(member(*it, idField), id); });
        if (listed && visible(*it, context)) {
            it = records.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    if (removed == 0)
        return failAnswer(404, optText(context.route.declaration, "not_found_message", kRecordNotFound));
    json::object data;
    data[optText(context.route.declaration, "count_key", "silinen")] = removed;
    return okAnswer(std::move(data), optText(context.route.declaration, "message", "Silindi"));
}

// Save with an optional id: an id updates that record; without one, a record with the same
// `key` values updates it, and otherwise a new record is created.
HttpAnswer Engine::upsert(Context &context)
{
    const json::object &declaration = context.route.declaration;
    if (!isParamEmpty(context.request.params.if_contains(optText(declaration, "id_param", "id"))))
        return update(context);
    const auto key = optList(declaration, "key", {});
    if (key.empty())
        return create(context);
    HttpAnswer failure;
    json::object fields = userFields({}, context, false, failure);
    if (failure.status != 0)
        return failure;
    // A key field the request leaves out is compared as the record would be made (a log row
    // of today when no date is sent).
    for (const std::string &field : key) {
        if (!fields.contains(field))
            if (const json::value *fallback = optObject(declaration, "defaults").if_contains(field))
                fields[field] = resolve(*fallback, context);
    }
    auto &records = m_store.collection(context.route.collection);
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const bool same = std::all_of(key.begin(), key.end(),
                                      [&](const std::string &field) { return sameValue(member(*it, field), member(fields, field)); });
        if (same && visible(*it, context)) {
            json::object changed = *it;
            for (auto &field : fields)
                changed[field.key()] = field.value();
            if (!linksAllow(changed, context))
                return failAnswer(404, optText(declaration, "not_found_message", kRecordNotFound));
            applyEffects(changed, context);
            *it = std::move(changed);
            return recordAnswer(*it, context, optText(declaration, "message", "Güncellendi"));
        }
    }
    return create(context);
}

HttpAnswer Engine::staticData(Context &context)
{
    // "links" on a worked-out answer hold for the request's parameters: a parent asks only
    // about its own child.
    if (context.route.declaration.contains("links") && !linksAllow(context.request.params, context))
        return failAnswer(404, optText(context.route.declaration, "not_found_message", kRecordNotFound));
    // "raw": the data alone, without the envelope (an outside service's answer).
    if (member(context.route.declaration, "raw").is_bool() && member(context.route.declaration, "raw").get_bool()) {
        HttpAnswer answer;
        answer.contentType = "application/json; charset=utf-8";
        answer.rawBody = json::serialize(resolve(member(context.route.declaration, "data"), context));
        return answer;
    }
    return okAnswer(resolve(member(context.route.declaration, "data"), context), optText(context.route.declaration, "message", ""));
}

// ---------------------------------------------------------------------------------------
// Accounts

HttpAnswer Engine::login(Context &context)
{
    const json::object &options = optObject(context.route.declaration, "login");
    const json::object &params = context.request.params;
    const std::string identifier = trimmed(textOf(member(params, optText(options, "identifier_param", "email"))));
    const std::string password = textOf(member(params, optText(options, "password_param", "password")));
    const std::string role = textOf(member(params, optText(options, "role_param", "role")));
    const auto fields = optList(options, "identifier_fields", {"email", "phone"});
    const auto phoneFields = optList(options, "phone_fields", {"phone"});
    const std::string passwordField = optText(options, "password_field", "_password");
    const std::string roleField = optText(options, "role_field", "role");
    const std::string activeField = optText(options, "active_field", "aktif");
    const std::string lastLoginField = optText(options, "last_login_field", "son_giris");

    // Wrong credentials are not answered with 401: the client empties 401 messages when it
    // holds no token, and the user must read why the login failed.
    if (identifier.empty() || password.empty())
        return failAnswer(400, message(context, "missing", "E-posta/telefon ve şifre zorunlu"));

    json::object *chosen = nullptr;
    bool otherRole = false;
    for (json::object &user : m_store.collection(context.route.collection)) {
        bool identified = false;
        for (const std::string &field : fields) {
            const bool phone = std::find(phoneFields.begin(), phoneFields.end(), field) != phoneFields.end();
            if (identifierMatches(member(user, field), identifier, phone)) {
                identified = true;
                break;
            }
        }
        const json::value &stored = member(user, passwordField);
        if (!identified || !stored.is_string() || stored.get_string().empty() || stored.get_string() != password)
            continue;
        if (textOf(member(user, roleField)) == role) {
            chosen = &user;
            break;
        }
        otherRole = true;
    }
    if (!chosen) {
        if (otherRole)
            return failAnswer(403, message(context, "role", "Bu hesap bu giriş ekranı için yetkili değil"));
        return failAnswer(400, message(context, "invalid", "E-posta/telefon veya şifre hatalı"));
    }
    if (isInactive(*chosen, activeField))
        return failAnswer(403, message(context, "inactive", "Hesabınız pasif durumda. Lütfen kurumunuzla iletişime geçin."));

    const std::string token = randomHex(32);
    m_sessions[token] = Session{context.route.collection, member(*chosen, "id")};
    if (!lastLoginField.empty())
        (*chosen)[lastLoginField] = nowText();
    context.user = chosen;
    json::object data;
    data["token"] = token;
    data["user"] = view(*chosen, context);
    return okAnswer(std::move(data), message(context, "ok", "Giriş başarılı"));
}

HttpAnswer Engine::me(Context &context)
{
    if (!context.user)
        return failAnswer(401, kSessionInvalid);
    json::object data;
    data[optText(context.route.declaration, "data_key", "user")] = view(*context.user, context);
    return okAnswer(std::move(data), optText(context.route.declaration, "message", ""));
}

HttpAnswer Engine::forgotRequest(Context &context)
{
    const json::object &options = optObject(context.route.declaration, "reset");
    const json::object &params = context.request.params;
    const std::string role = textOf(member(params, "role"));
    const std::string channel = textOf(member(params, "channel"));
    const std::string identifier = trimmed(textOf(member(params, "identifier")));
    json::object channels = optObject(options, "channels");
    if (channels.empty()) {
        channels["email"] = "email";
        channels["phone"] = "phone";
    }
    const json::value *field = channels.if_contains(channel);
    if (!field || !field->is_string())
        return failAnswer(400, message(context, "bad_channel", "Geçersiz doğrulama yöntemi"));
    if (identifier.empty())
        return failAnswer(400, message(context, "missing_identifier", "E-posta veya telefon zorunlu"));

    const bool phone = channel == "phone";
    json::object *user = findUserByIdentifier(context.route.collection, std::string(field->get_string()), identifier, role, phone);
    if (user && !isInactive(*user, optText(options, "active_field", "aktif"))) {
        std::uniform_int_distribution<int> digits(0, 999999);
        std::string code = std::to_string(digits(m_random));
        code.insert(0, 6 - code.size(), '0');
        const std::string key = role + "|" + channel + "|" + (phone ? phoneDigits(identifier) : lowerAscii(identifier));
        m_codes[key] = PendingCode{context.route.collection, member(*user, "id"), code,
                                   Clock::now() + std::chrono::seconds(optInt(options, "code_ttl_seconds", 600)), 0};
        m_deliver("doğrulama kodu " + role + " " + channel + " " + identifier + ": " + code);
    }
    // The same answer whether or not the account exists, so that nobody can probe for them.
    return okAnswer(nullptr, message(context, "sent", "Doğrulama kodu gönderildi"));
}

HttpAnswer Engine::forgotVerify(Context &context)
{
    const json::object &options = optObject(context.route.declaration, "reset");
    const json::object &params = context.request.params;
    const std::string role = textOf(member(params, "role"));
    const std::string channel = textOf(member(params, "channel"));
    const std::string identifier = trimmed(textOf(member(params, "identifier")));
    const std::string code = trimmed(textOf(member(params, "code")));
    const bool phone = channel == "phone";
    const std::string key = role + "|" + channel + "|" + (phone ? phoneDigits(identifier) : lowerAscii(identifier));

    const auto it = m_codes.find(key);
    if (it == m_codes.end() || it->second.expires < Clock::now()) {
        if (it != m_codes.end())
            m_codes.erase(it);
        return failAnswer(400, message(context, "code_expired", "Kodun süresi doldu veya kod geçersiz. Lütfen yeni kod isteyin."));
    }
    if (code != it->second.code) {
        if (++it->second.attempts >= optInt(options, "max_attempts", 5))
            m_codes.erase(it);
        return failAnswer(400, message(context, "code_invalid", "Kod hatalı"));
    }
    const std::string token = randomHex(32);
    m_resetGrants[token] = ResetGrant{it->second.collection, it->second.userId, optText(options, "password_field", "_password"),
                                      Clock::now() + std::chrono::seconds(optInt(options, "token_ttl_seconds", 900))};
    m_codes.erase(it);
    json::object data;
    data["reset_token"] = token;
    return okAnswer(std::move(data), message(context, "verified", "Kod doğrulandı"));
}

HttpAnswer Engine::forgotReset(Context &context)
{
    const json::object &options = optObject(context.route.declaration, "reset");
    const json::object &params = context.request.params;
    const std::string token = textOf(member(params, "reset_token"));
    const json::value &newPassword = member(params, "new_password");

    const auto it = m_resetGrants.find(token);
    if (token.empty() || it == m_resetGrants.end() || it->second.expires < Clock::now()) {
        if (it != m_resetGrants.end())
            m_resetGrants.erase(it);
        return failAnswer(400, message(context, "token_invalid", "Şifre yenileme süresi doldu. Lütfen yeniden kod isteyin."));
    }
    const std::string password = newPassword.is_string() ? std::string(newPassword.get_string()) : std::string();
    const auto minimum = optInt(options, "min_password_length", 6);
    if (std::int64_t(utf8Length(password)) < minimum)
        return failAnswer(400, message(context, "password_short", "Şifre en az " + std::to_string(minimum) + " karakter olmalı"));
    json::object *user = m_store.find(it->second.collection, it->second.userId);
    if (!user) {
        m_resetGrants.erase(it);
        return failAnswer(404, kRecordNotFound);
    }
    (*user)[it->second.passwordField] = password;
    const json::value userId = it->second.userId;
    const std::string collection = it->second.collection;
    m_resetGrants.erase(it);
    // A new password ends the sessions opened with the old one.
    for (auto session = m_sessions.begin(); session != m_sessions.end();) {
        if (session->second.collection == collection && sameValue(session->second.userId, userId))
            session = m_sessions.erase(session);
        else
            ++session;
    }
    return okAnswer(nullptr, message(context, "reset_ok", "Şifreniz güncellendi"));
}

// ---------------------------------------------------------------------------------------
// Confirmation codes of an address
//
// Options in "code": "param" (the request parameter holding the address, default "email"),
// "channel" (a name that keeps the codes of different routes apart; default the param),
// "phone" (compare by national digits), "code_param" (default "kod"), "digits" (4),
// "ttl_seconds" (600), "max_attempts" (5). `messages` keys: missing, expired, invalid.

std::string Engine::codeKey(const Context &context, bool &missing) const
{
    const json::object &options = optObject(context.route.declaration, "code");
    const std::string param = optText(options, "param", "email");
    const std::string address = trimmed(textOf(member(context.request.params, param)));
    missing = address.empty();
    const bool phone = member(options, "phone").is_bool() && member(options, "phone").get_bool();
    return optText(options, "channel", param) + "|" + (phone ? phoneDigits(address) : lowerAscii(address));
}

HttpAnswer Engine::codeSend(Context &context)
{
    const json::object &options = optObject(context.route.declaration, "code");
    bool missing = false;
    const std::string key = codeKey(context, missing);
    if (missing)
        return failAnswer(400, message(context, "missing", "Adres zorunlu"));
    const int digits = int(std::clamp<std::int64_t>(optInt(options, "digits", 4), 4, 8));
    std::uniform_int_distribution<int> digit(0, 9);
    std::string code;
    for (int i = 0; i < digits; ++i)
        code += char('0' + digit(m_random));
    m_addressCodes[key] = PendingCode{std::string(), nullptr, code,
                                      Clock::now() + std::chrono::seconds(optInt(options, "ttl_seconds", 600)), 0};
    m_deliver("doğrulama kodu " + key + ": " + code);
    return okAnswer(nullptr, optText(context.route.declaration, "message", "Doğrulama kodu gönderildi"));
}

HttpAnswer Engine::codeVerify(Context &context)
{
    const json::object &options = optObject(context.route.declaration, "code");
    bool missing = false;
    const std::string key = codeKey(context, missing);
    const std::string code = trimmed(textOf(member(context.request.params, optText(options, "code_param", "kod"))));
    const auto it = m_addressCodes.find(key);
    if (missing || it == m_addressCodes.end() || it->second.expires < Clock::now()) {
        if (it != m_addressCodes.end())
            m_addressCodes.erase(it);
        return failAnswer(400, message(context, "expired", "Kodun süresi doldu veya kod geçersiz. Lütfen yeni kod isteyin."));
    }
    if (code != it->second.code) {
        if (++it->second.attempts >= optInt(options, "max_attempts", 5))
            m_addressCodes.erase(it);
        return failAnswer(400, message(context, "invalid", "Kod hatalı"));
    }
    m_addressCodes.erase(it);
    return staticData(context);
}

} // namespace standin
