#pragma once
// Which page controller reloads each tab of the role shells, and which tab is active. A key is
// a value of a role's page enumeration (KresPage, OgretmenPage, VeliPage, AdminPage); values
// of different enumerations are different keys.
#include "app/core/refresh/gorunurde_tazelenir.h"

#include <QCoroTask>
#include <QHash>

#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>

class RefreshKey {
public:
    template<class E>
        requires std::is_enum_v<E>
    RefreshKey(E value) : _type(typeid(E)), _value(static_cast<qint64>(value)) {}

    bool operator==(const RefreshKey &other) const = default;
    std::type_index type() const { return _type; }
    qint64 value() const { return _value; }

private:
    std::type_index _type;
    qint64 _value;
};

size_t qHash(const RefreshKey &key, size_t seed = 0) noexcept;

// Holds no page alive and never a dangling one: an entry ends when its controller is
// destroyed or closed, so a page that forgets `sil` is simply not refreshed any more.
class RefreshRegistry {
public:
    RefreshRegistry() = delete;

    // Stores `page` under `key`, replacing what was there; returns `page`.
    static GorunurdeTazelenir *kaydet(const RefreshKey &key, GorunurdeTazelenir *page);
    // Removes what is stored under `key`; clears the active key when it is this one.
    static void sil(const RefreshKey &key);
    // The same, only while `page` is what is stored there: a page that closes after its
    // successor registered leaves the successor in place.
    static void sil(const RefreshKey &key, const GorunurdeTazelenir *page);
    // Runs the stored page's gated refresh; nothing when no live page is stored.
    static QCoro::Task<> tazele(RefreshKey key, bool zorla = false);
    static QCoro::Task<> zorlaTazele(RefreshKey key);
    // Forced refresh of the active tab, when one is set.
    static QCoro::Task<> aktifiTazele();

    // The active tab; written by the role navigation.
    static std::optional<RefreshKey> aktifAnahtar;

    // The live page stored under `key`, or null.
    static GorunurdeTazelenir *sayfa(const RefreshKey &key);
    static void _resetForTests();

private:
    static QHash<RefreshKey, std::weak_ptr<GorunurdeTazelenir>> _byTab;
};
