/*
 * Keeps a process-wide map from type and tag to an instance, a lazy factory or both. The typed
 * templates come down to the erased functions here, which create, initialise and drop instances.
 * Factories, onInit and onClose may call back into the container, so the map is brought into a
 * consistent state before controllers are called and looked up again after a factory has run.
 * Scope ids and creation numbers on the entries decide what is closed with a page and in which
 * order.
 */
#include "platform/reactive/di.h"

#include "platform/log/dev_log.h"
#include "platform/reactive/rx.h"

#include <QHash>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace {

struct KeyHash {
    std::size_t operator()(const Di::Key &k) const noexcept
    {
        return std::hash<std::type_index>()(k.type) ^ (qHash(k.tag) * 0x9e3779b97f4a7c15ULL);
    }
};

// A direct registration has an instance and no factory; a lazy one has a factory and gets its
// instance at the first find. `controller` does not own: it points into the object `instance`
// holds, or is null if that is not a Controller.
struct Entry {
    std::shared_ptr<void> instance;
    Controller *controller = nullptr;
    std::function<Di::Made()> factory; // lazy registrations
    bool permanent = false;
    bool fenix = false;
    bool creating = false;    // the factory is running (guards against cycles)
    Di::ScopeId scope = 0;    // the page scope the instance belongs to, 0 for none
    quint64 order = 0;        // when the instance was registered or made
};

// Both counters start at 1, since 0 means "no scope" and "not made yet" in an entry.
struct Registry {
    std::unordered_map<Di::Key, Entry, KeyHash> entries;
    std::vector<std::pair<Di::ScopeId, QString>> scopes; // open scopes, innermost last
    Di::ScopeId nextScope = 1;
    quint64 nextOrder = 1;
};

Registry &registry()
{
    static Registry *r = new Registry; // never destroyed: controllers must not die after Qt
    return *r;
}

QString describe(const Di::Key &key)
{
    const QString type = rx_detail::demangle(key.type.name());
    return key.tag.isEmpty() ? type : type + QStringLiteral(" (tag \"") + key.tag + QStringLiteral("\")");
}

[[noreturn]] void fail(const Di::Key &key, const char *what)
{
    const QString message = QStringLiteral("Di: ") + describe(key) + QLatin1Char(' ') + QLatin1String(what);
    DevLog::log(message, QStringLiteral("di"), 1000);
    throw std::logic_error(message.toStdString());
}

// Forgets the instance of an entry (and the entry unless a fenix factory keeps it), then closes
// the controller. Returns whether anything went.
bool dropEntry(Registry &r, std::unordered_map<Di::Key, Entry, KeyHash>::iterator it, bool force)
{
    Entry &e = it->second;
    // Taken out first so that the object outlives the entry and is released only after close() has
    // run.
    std::shared_ptr<void> instance = std::move(e.instance);
    Controller *controller = e.controller;
    if (e.fenix && e.factory && !force) {
        e.instance.reset();
        e.controller = nullptr;
        e.scope = 0;
        // A fenix entry that has not made its instance has nothing to drop, and its factory stays.
        if (!instance)
            return false;
    } else {
        // `e` is invalid after this erase, so the code below uses the locals only.
        r.entries.erase(it);
    }
    // The map is consistent before onClose runs: it may register or remove things itself.
    if (controller)
        controller->close();
    return true;
}

} // namespace

void *Di::putErased(const Key &key, Made made, bool permanent)
{
    auto &r = registry();
    // The key may hold just a lazy factory; findErased() then runs it now.
    if (r.entries.contains(key))
        return findErased(key, true).get(); // the registered one stays; `made` is dropped
    Entry e;
    e.instance = made.instance;
    e.controller = made.controller;
    e.permanent = permanent;
    e.scope = permanent ? 0 : currentScope();
    e.order = r.nextOrder++;
    r.entries.emplace(key, std::move(e));
    // Initialised after the entry is in the map, so that onInit can already find this controller
    // by its key.
    if (made.controller)
        made.controller->initialize();
    return made.instance.get();
}

void Di::lazyPutErased(const Key &key, std::function<Made()> factory, bool fenix)
{
    auto &r = registry();
    if (r.entries.contains(key))
        return;
    Entry e;
    e.factory = std::move(factory);
    e.fenix = fenix;
    r.entries.emplace(key, std::move(e));
}

std::shared_ptr<void> Di::findErased(const Key &key, bool required)
{
    auto &r = registry();
    auto it = r.entries.find(key);
    if (it == r.entries.end()) {
        if (required)
            fail(key, "is not registered");
        return {};
    }
    if (it->second.instance)
        return it->second.instance;
    if (!it->second.factory)
        fail(key, "has neither an instance nor a factory");
    // If A's factory finds B and B's factory finds A, the second request for A arrives here and
    // throws instead of recursing without end.
    if (it->second.creating)
        fail(key, "is needed by its own lazy factory");

    it->second.creating = true;
    const auto factory = it->second.factory; // the entry may move while the factory runs
    Made made;
    try {
        rx_detail::NoTracking noTracking; // the factory's reads are not the caller's
        made = factory();
    } catch (...) {
        // Clearing the flag lets a later find try the factory again after an exception.
        if (auto again = r.entries.find(key); again != r.entries.end())
            again->second.creating = false;
        throw;
    }
    // The factory may have registered or removed entries, which can invalidate the old iterator.
    it = r.entries.find(key);
    if (it == r.entries.end())
        fail(key, "was removed while its lazy factory ran");
    Entry &e = it->second;
    e.creating = false;
    // Possible when the key was removed and registered again during the factory; the object just
    // made is dropped uninitialised.
    if (e.instance) // registered by someone else meanwhile
        return e.instance;
    if (!made.instance)
        fail(key, "lazy factory returned nothing");
    e.instance = made.instance;
    e.controller = made.controller;
    // The scope is the one open now, at the first find, not the one open when the factory was
    // registered.
    e.scope = currentScope();
    // Numbered after the factory has run: if A's factory makes B, B gets 1 and A gets 2, so
    // closing newest first closes A while B still exists.
    e.order = r.nextOrder++;
    if (made.controller)
        made.controller->initialize();
    return made.instance;
}

bool Di::isRegisteredErased(const Key &key)
{
    return registry().entries.contains(key);
}

bool Di::removeErased(const Key &key, bool force)
{
    auto &r = registry();
    auto it = r.entries.find(key);
    if (it == r.entries.end())
        return false;
    if (it->second.permanent && !force) {
        DevLog::log(QStringLiteral("Di: ") + describe(key) + QStringLiteral(" is permanent; not removed"),
                    QStringLiteral("di"), 900);
        return false;
    }
    return dropEntry(r, it, force);
}

void Di::reset()
{
    auto &r = registry();
    // With the map moved out, controllers closing below see an empty container, while the local
    // map keeps every instance alive until all are closed.
    auto entries = std::move(r.entries);
    r.entries.clear();
    r.scopes.clear();
    std::vector<Entry *> ordered;
    for (auto &[key, entry] : entries)
        ordered.push_back(&entry);
    std::sort(ordered.begin(), ordered.end(), [](Entry *a, Entry *b) { return a->order > b->order; });
    for (Entry *e : ordered) {
        if (e->controller && e->instance)
            e->controller->close();
    }
}

Di::ScopeId Di::beginScope(const QString &routeKey)
{
    auto &r = registry();
    const ScopeId id = r.nextScope++;
    r.scopes.emplace_back(id, routeKey);
    return id;
}

// Closes only the bracket around building the page; its instances keep the scope id until
// disposeScope().
void Di::endScope()
{
    auto &r = registry();
    if (!r.scopes.empty())
        r.scopes.pop_back();
}

Di::ScopeId Di::currentScope()
{
    const auto &r = registry();
    return r.scopes.empty() ? 0 : r.scopes.back().first;
}

void Di::disposeScope(ScopeId scope)
{
    auto &r = registry();
    // Scope 0 would match every instance made outside a page.
    if (scope == 0)
        return;
    std::erase_if(r.scopes, [scope](const auto &s) { return s.first == scope; });
    // Keys are collected first, because dropping entries changes the map and would break the
    // iteration.
    std::vector<std::pair<quint64, Key>> owned;
    for (const auto &[key, entry] : r.entries) {
        if (entry.instance && entry.scope == scope && !entry.permanent)
            owned.emplace_back(entry.order, key);
    }
    std::sort(owned.begin(), owned.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &[order, key] : owned) {
        auto it = r.entries.find(key);
        // Closing an earlier controller may have removed or replaced this one. A replacement has a
        // different order number and is left alone.
        if (it == r.entries.end() || !it->second.instance || it->second.scope != scope || it->second.order != order)
            continue;
        dropEntry(r, it, false);
    }
}
