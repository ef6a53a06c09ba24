// Who may call what on the stand-in backend, walked over its whole route table as each demo
// user of two nurseries: a role a route does not name is refused with 403 and an envelope, a
// named one is let through, and what a user reads or changes stays within its own nursery
// (and, for a parent, its own children).
#include "engine.h"

#include <QTest>

#include <boost/json/serialize.hpp>

#include <filesystem>
#include <memory>
#include <set>

namespace {

namespace json = boost::json;

// The seed records and the route table the engines are built from. The tests also work out their
// expectations from it: which user exists, which record belongs where, which roles a route names.
struct Demo {
    standin::Store store;
    standin::RouteTable routes;
    Demo()
    {
        const std::filesystem::path data = STANDIN_DATA_DIR;
        store.loadSeedDir(data / "seed");
        routes.loadDir(data / "routes");
    }
};

const Demo &demo()
{
    // Loaded on the first call and kept, unchanged, for the rest of the run: foreignRecord hands
    // out pointers to records of this store, so it has to outlive every test.
    static const Demo data;
    return data;
}

// One identity a Session can sign in as, with the role and nursery that the answers are judged
// against.
struct User {
    std::string email;
    std::string role;
    std::int64_t id = 0;
    std::int64_t kresId = 0;      // 0: the platform admin, of no nursery
};

// The demo users of both nurseries, as the seed has them.
const std::vector<User> &users()
{
    // Built once, in the seed's order, so an index stored by addUserRows still means the same user
    // when the test function looks it up.
    static const std::vector<User> list = [] {
        std::vector<User> out;
        for (const json::object &user : demo().store.records("users")) {
            // A seed user without a text password cannot sign in here and gets no test row.
            const json::value *password = user.if_contains("_password");
            if (!password || !password->is_string())
                continue;
            User u;
            // at() throws on an absent field, so a user with a password must also carry email,
            // role, id and kres_id; only kres_id may be null.
            u.email = std::string(user.at("email").as_string());
            u.role = std::string(user.at("role").as_string());
            u.id = user.at("id").to_number<std::int64_t>();
            const json::value &kres = user.at("kres_id");
            u.kresId = kres.is_null() ? 0 : kres.to_number<std::int64_t>();
            out.push_back(u);
        }
        return out;
    }();
    return list;
}

// Brings ids to one type before they are compared: 7, 7.0 and "7" all give 7. Null, booleans,
// containers and text that starts with no number give -1.
std::int64_t asId(const json::value &value)
{
    if (value.is_int64())
        return value.get_int64();
    if (value.is_uint64())
        return std::int64_t(value.get_uint64());
    if (value.is_double())
        return std::int64_t(value.get_double());
    if (value.is_string()) {
        // stoll throws on text without a leading number and on a value out of range; both fall
        // through to -1.
        try {
            return std::stoll(std::string(value.get_string()));
        } catch (...) {
        }
    }
    return -1;
}

// The ids of the children a parent may see.
std::set<std::int64_t> childrenOf(std::int64_t parentId)
{
    // A parent without links gets an empty set, and findForeign then reports any non-null cocuk_id
    // it meets.
    std::set<std::int64_t> out;
    for (const json::object &link : demo().store.records("veli_cocuk")) {
        if (asId(link.at("veli_id")) == parentId)
            out.insert(asId(link.at("cocuk_id")));
    }
    return out;
}

// An engine of its own with one user signed in. A failed login does not throw but leaves the token
// empty, so callers check signedIn() before they trust any answer.
class Session {
public:
    explicit Session(const User &user)
        : m_engine(std::make_unique<standin::Engine>(demo().store, demo().routes, [](const std::string &) {}))
    {
        standin::HttpRequest login;
        login.method = "POST";
        login.path = "/api/auth/login";
        login.params = {{"email", user.email}, {"password", "demo1234"}, {"role", user.role}};
        const standin::HttpAnswer answer = m_engine->handle(login);
        const json::value *data = answer.body.if_contains("data");
        if (data && data->is_object() && data->as_object().contains("token"))
            m_token = std::string(data->as_object().at("token").as_string());
    }

    bool signedIn() const { return !m_token.empty(); }

    // Sends one request to `route` with the user's token. `params` is taken by value because the
    // route's match rules are written into it, after the caller's entries and mostly over them.
    standin::HttpAnswer send(const standin::Route &route, json::object params)
    {
        standin::HttpRequest request;
        request.method = route.method;
        request.path = "/api/" + route.path;
        request.authorization = "Bearer " + m_token;
        // What the route's "match" asks for, so that this route and not a sibling answers.
        for (const auto &pair : route.match) {
            // Three kinds of rule: "$present" keeps the caller's value or fills in "1"; "$prefix"
            // of "ab" sends "abx"; anything else, including an object with neither key, is sent as
            // it stands.
            const json::object *rule = pair.value().if_object();
            // The right side of an assignment is evaluated first, so contains() looks at the
            // caller's params before the [] on the left can insert a null under that key.
            if (rule && rule->contains("$present"))
                params[pair.key()] = params.contains(pair.key()) ? params[pair.key()] : json::value("1");
            else if (rule && rule->contains("$prefix"))
                params[pair.key()] = std::string(rule->at("$prefix").as_string()) + "x";
            else
                params[pair.key()] = pair.value();
        }
        request.params = std::move(params);
        return m_engine->handle(request);
    }

private:
    std::unique_ptr<standin::Engine> m_engine;
    std::string m_token;
};

// The match is part of the name because sibling routes can share method and path, and a failure
// line must tell them apart.
std::string describe(const standin::Route &route)
{
    std::string out = route.method + " " + route.path;
    if (!route.match.empty())
        out += " " + json::serialize(route.match);
    return out;
}

// Exact comparison; a route with an empty role list names nobody, so the role test expects every
// user to be refused there.
bool names(const standin::Route &route, const std::string &role)
{
    return std::find(route.roles.begin(), route.roles.end(), role) != route.roles.end();
}

// Every record-like object in an answer that belongs to a nursery other than `kresId`, or
// (for a parent) concerns a child not among `children`.
void findForeign(const json::value &value, std::int64_t kresId, const std::set<std::int64_t> *children,
                 std::vector<std::string> &found)
{
    // Lists have no owner themselves, so each item is judged on its own.
    if (value.is_array()) {
        for (const json::value &item : value.get_array())
            findForeign(item, kresId, children, found);
        return;
    }
    if (!value.is_object())
        return;
    const json::object &object = value.get_object();
    for (const char *field : {"kres_id", "kurum_id"}) {
        // An absent or null owner is not foreign; the search then goes on into the members. With
        // kresId 1, a kres_id of "1" passes and 2 is reported, as is an id that asId cannot read,
        // since it becomes -1.
        if (const json::value *own = object.if_contains(field); own && !own->is_null() && asId(*own) != kresId) {
            found.push_back(json::serialize(object).substr(0, 160));
            // Stopping here reports a foreign object once, without adding the objects nested in
            // it.
            return;
        }
    }
    // `children` is null for every role but the parent's, which turns this check off.
    if (children) {
        if (const json::value *child = object.if_contains("cocuk_id");
            child && !child->is_null() && !children->count(asId(*child))) {
            found.push_back(json::serialize(object).substr(0, 160));
            return;
        }
    }
    // Wrappers that carry no owner field are searched too, so records nested at any depth are
    // reached.
    for (const auto &member : object)
        findForeign(member.value(), kresId, children, found);
}

// A record of `collection` held by another nursery: what a request aimed at its data names.
const json::object *foreignRecord(const std::string &collection, const User &user)
{
    // The first match in store order, or null when no record names another nursery. For a user of
    // nursery 1, records with kres_id 1 or null are passed over and the first with 2 is returned.
    for (const json::object &record : demo().store.records(collection)) {
        for (const char *field : {"kres_id", "kurum_id"}) {
            if (const json::value *kres = record.if_contains(field); kres && !kres->is_null() && asId(*kres) != user.kresId)
                return &record;
        }
    }
    return nullptr;
}

// The lines of a failure, also written out whole: a test message is cut short.
QByteArray listed(const std::vector<std::string> &lines)
{
    std::string out;
    for (const std::string &line : lines)
        out += "\n  " + line;
    // An empty list logs nothing, so a passing row stays quiet. The text goes through "%s" because
    // the JSON in it may hold percent signs.
    if (!lines.empty())
        qInfo("%s", out.c_str());
    return QByteArray::fromStdString(out);
}

} // namespace

// Apart from the sign-in check, each test runs once per demo user and walks the whole route table.
// Offending routes are gathered and checked after the loop, so one run shows all of them for that
// user.
class tst_StandinAccess : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void usersOfBothNurseriesSignIn();
    void eachRouteLetsInOnlyTheRolesItNames_data();
    void eachRouteLetsInOnlyTheRolesItNames();
    void readsStayWithinTheUsersOwnRecords_data();
    void readsStayWithinTheUsersOwnRecords();
    void writesToAnotherNurserysRecordsAreRefused_data();
    void writesToAnotherNurserysRecordsAreRefused();
};

void tst_StandinAccess::usersOfBothNurseriesSignIn()
{
    // Collects the nursery and role pairs that signed in; the seed must supply four roles for each
    // of nurseries 1 and 2, and an admin with no nursery, held as 0.
    std::set<std::pair<std::int64_t, std::string>> seen;
    for (const User &user : users()) {
        QVERIFY2(Session(user).signedIn(), user.email.c_str());
        seen.insert({user.kresId, user.role});
    }
    for (const std::int64_t kres : {1, 2}) {
        for (const char *role : {"kres", "ogretmen", "veli", "sofor"})
            QVERIFY2(seen.count({kres, role}), (std::to_string(kres) + " " + role).c_str());
    }
    QVERIFY(seen.count({0, "admin"}));
}

static void addUserRows()
{
    // Rows carry an index into users() instead of the User itself, which would have to be made
    // known to Qt's meta-type system first.
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < users().size(); ++i)
        QTest::newRow(users()[i].email.c_str()) << int(i);
}

void tst_StandinAccess::eachRouteLetsInOnlyTheRolesItNames_data()
{
    addUserRows();
}

void tst_StandinAccess::eachRouteLetsInOnlyTheRolesItNames()
{
    QFETCH(int, index);
    const User &user = users()[std::size_t(index)];
    Session session(user);
    QVERIFY(session.signedIn());
    std::vector<std::string> wrong;
    int refused = 0;
    for (const standin::Route &route : demo().routes.routes()) {
        if (route.isPublic)
            continue;
        // Only the match params are sent, so a route that lets the role in may still answer with
        // another error, such as a missing field. For a named role just 401 and 403 count as a
        // refusal.
        const standin::HttpAnswer answer = session.send(route, {});
        const json::value *success = answer.body.if_contains("success");
        const json::value *message = answer.body.if_contains("message");
        if (!names(route, user.role)) {
            ++refused;
            // The pointers and types are tested before the values are read, so a body without the
            // envelope is listed as wrong instead of throwing.
            const bool enveloped = success && success->is_bool() && !success->get_bool() && message
                && message->is_string() && message->get_string() == "Bu işlem için yetkiniz yok";
            if (answer.status != 403 || !enveloped)
                wrong.push_back("not refused: " + describe(route) + " -> " + std::to_string(answer.status));
        } else if (answer.status == 401 || answer.status == 403) {
            wrong.push_back("refused: " + describe(route) + " -> " + std::to_string(answer.status) + " "
                            + json::serialize(answer.body).substr(0, 120));
        }
    }
    QVERIFY2(wrong.empty(), listed(wrong).constData());
    // Every role but the admin's is kept out of some routes (the admin's own pages at least).
    QVERIFY(refused > 0);
}

void tst_StandinAccess::readsStayWithinTheUsersOwnRecords_data()
{
    addUserRows();
}

// Each read the role may make, asked plainly and asked about the other nursery's child, class
// and record: nothing of another nursery comes back, and a parent sees only its own children.
void tst_StandinAccess::readsStayWithinTheUsersOwnRecords()
{
    QFETCH(int, index);
    const User &user = users()[std::size_t(index)];
    // The admin's nursery is 0, so findForeign would report every record that has an owner.
    if (user.role == "admin")
        QSKIP("The platform admin reads every nursery");
    Session session(user);
    QVERIFY(session.signedIn());
    const std::set<std::int64_t> children = childrenOf(user.id);
    const json::object *foreignChild = foreignRecord("cocuklar", user);
    const json::object *foreignClass = foreignRecord("siniflar", user);
    // Both pointers are dereferenced for each route below, so a seed without a second nursery's
    // child or class must stop the test here.
    QVERIFY(foreignChild && foreignClass);
    std::vector<std::string> leaks;
    int answered = 0;
    for (const standin::Route &route : demo().routes.routes()) {
        if (route.isPublic || route.method != "GET" || !names(route, user.role))
            continue;
        // Starts with one ask that has no params: the plain read.
        std::vector<json::object> asks = {{}};
        asks.push_back({{"cocuk_id", foreignChild->at("id")}, {"sinif_id", foreignClass->at("id")}});
        if (!route.collection.empty()) {
            if (const json::object *record = foreignRecord(route.collection, user)) {
                // The route may rename its id parameter: with an id_param of "kayit" and a foreign
                // record 12, the ask is {"kayit": 12}; without one it is {"id": 12}.
                const json::value *idParam = route.declaration.if_contains("id_param");
                const std::string param = idParam && idParam->is_string() ? std::string(idParam->get_string()) : "id";
                asks.push_back({{param, record->at("id")}});
            }
        }
        for (const json::object &ask : asks) {
            const standin::HttpAnswer answer = session.send(route, ask);
            // Counted so that a row where every read failed, and so nothing could leak, does not
            // pass.
            if (answer.status == 200)
                ++answered;
            std::vector<std::string> found;
            if (const json::value *data = answer.body.if_contains("data"))
                findForeign(*data, user.kresId, user.role == "veli" ? &children : nullptr, found);
            if (!found.empty())
                leaks.push_back(describe(route) + " " + json::serialize(ask) + ": " + std::to_string(found.size())
                                + " such, as " + found.front().substr(0, 60));
        }
    }
    QVERIFY2(leaks.empty(), listed(leaks).constData());
    QVERIFY(answered > 0);
}

void tst_StandinAccess::writesToAnotherNurserysRecordsAreRefused_data()
{
    addUserRows();
}

// A change aimed at another nursery's record by its id, or a new record for its child, is not
// made: the answer is a failure.
void tst_StandinAccess::writesToAnotherNurserysRecordsAreRefused()
{
    QFETCH(int, index);
    const User &user = users()[std::size_t(index)];
    if (user.role == "admin")
        QSKIP("The platform admin writes for every nursery");
    std::vector<std::string> made;
    int tried = 0;
    for (const standin::Route &route : demo().routes.routes()) {
        // A route without a collection gives no record to aim at.
        if (route.isPublic || route.method == "GET" || !names(route, user.role) || route.collection.empty())
            continue;
        const std::string &op = route.operation;
        if (op != "update" && op != "upsert" && op != "delete" && op != "create" && op != "toggle")
            continue;
        const json::object *record = foreignRecord(route.collection, user);
        const json::object *foreignChild = foreignRecord("cocuklar", user);
        json::object ask;
        // These two are aimed through the child they concern, the other operations through the
        // record's own id.
        if (op == "create" || op == "toggle") {
            // A new record for the other nursery's child, with what such a write requires.
            if (!foreignChild)
                continue;
            ask = {{"cocuk_id", foreignChild->at("id")}};
            bool aboutChild = false;
            // Required fields are filled with "1" so the request is not turned down merely for
            // lacking one. cocuk_id is already set and keeps the foreign id: required fields
            // cocuk_id and "x" give {"cocuk_id": 9, "x": "1"} for child 9.
            if (const json::value *required = route.declaration.if_contains("required"); required && required->is_array()) {
                for (const json::value &name : required->get_array()) {
                    const std::string key(name.as_string());
                    aboutChild = aboutChild || key == "cocuk_id";
                    if (!ask.contains(key))
                        ask[key] = "1";
                }
            }
            if (const json::value *links = route.declaration.if_contains("links"); links && links->is_array()) {
                for (const json::value &link : links->get_array())
                    aboutChild = aboutChild || (link.is_object() && link.as_object().if_contains("field")
                                                && link.as_object().at("field") == "cocuk_id");
            }
            // If cocuk_id is neither required nor a declared link, the foreign child says nothing
            // about this write, and a success would prove nothing.
            if (!aboutChild)
                continue;
        } else {
            if (!record || route.declaration.contains("id_from") || route.declaration.contains("all"))
                continue;
            const json::value *idParam = route.declaration.if_contains("id_param");
            const std::string param = idParam && idParam->is_string() ? std::string(idParam->get_string()) : "id";
            // Parameter and record field can differ: with id_param "a" and id_field "b", the ask
            // sends the record's b under the name a. Both default to "id".
            const json::value *idField = route.declaration.if_contains("id_field");
            const std::string field = idField && idField->is_string() ? std::string(idField->get_string()) : "id";
            if (!record->contains(field))
                continue;
            ask = {{param, record->at(field)}};
        }
        // A new engine for every attempt, so none runs on an engine that has already handled
        // another write.
        Session session(user);
        // Counted after all the skips; the check at the end fails a user for whom no route was
        // tried.
        ++tried;
        const standin::HttpAnswer answer = session.send(route, ask);
        if (answer.status < 300)
            made.push_back(describe(route) + " " + json::serialize(ask) + " -> " + std::to_string(answer.status));
    }
    QVERIFY2(made.empty(), listed(made).constData());
    QVERIFY(tried > 0);
}

QTEST_MAIN(tst_StandinAccess)
#include "tst_standin_access.moc"
