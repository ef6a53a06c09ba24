#include "app/core/refresh/refresh_registry.h"

std::optional<RefreshKey> RefreshRegistry::aktifAnahtar;
QHash<RefreshKey, GorunurdeTazelenir *> RefreshRegistry::_byTab;

size_t qHash(const RefreshKey &key, size_t seed) noexcept
{
    return qHashMulti(seed, key.type().hash_code(), key.value());
}

GorunurdeTazelenir *RefreshRegistry::kaydet(const RefreshKey &key, GorunurdeTazelenir *page)
{
    _byTab.insert(key, page);
    return page;
}

void RefreshRegistry::sil(const RefreshKey &key)
{
    _byTab.remove(key);
    if (aktifAnahtar && *aktifAnahtar == key)
        aktifAnahtar.reset();
}

GorunurdeTazelenir *RefreshRegistry::sayfa(const RefreshKey &key)
{
    return _byTab.value(key, nullptr);
}

QCoro::Task<> RefreshRegistry::tazele(RefreshKey key, bool zorla)
{
    if (auto *page = _byTab.value(key, nullptr))
        co_await page->gorunurdeTazele(zorla);
}

QCoro::Task<> RefreshRegistry::zorlaTazele(RefreshKey key)
{
    return tazele(key, true);
}

QCoro::Task<> RefreshRegistry::aktifiTazele()
{
    if (aktifAnahtar)
        co_await tazele(*aktifAnahtar, true);
}

void RefreshRegistry::_resetForTests()
{
    _byTab.clear();
    aktifAnahtar.reset();
}
