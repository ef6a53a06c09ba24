/*
 * Maps tab keys to weak references to page controllers and starts their refreshes. A refresh finds
 * its page through sayfa, which drops an entry whose page is gone or closed, and then awaits the
 * page's own gated reload. The table and the active key are static and unlocked, so calls must not
 * run concurrently on several threads.
 */
#include "app/core/refresh/refresh_registry.h"

#include "platform/reactive/controller.h"

std::optional<RefreshKey> RefreshRegistry::aktifAnahtar;
QHash<RefreshKey, std::weak_ptr<GorunurdeTazelenir>> RefreshRegistry::_byTab;

size_t qHash(const RefreshKey &key, size_t seed) noexcept
{
    return qHashMulti(seed, key.type().hash_code(), key.value());
}

GorunurdeTazelenir *RefreshRegistry::kaydet(const RefreshKey &key, GorunurdeTazelenir *page)
{
    if (page)
        _byTab.insert(key, page->yasam());
    else
        _byTab.remove(key);
    return page;
}

void RefreshRegistry::sil(const RefreshKey &key)
{
    _byTab.remove(key);
    if (aktifAnahtar && *aktifAnahtar == key)
        aktifAnahtar.reset();
}

void RefreshRegistry::sil(const RefreshKey &key, const GorunurdeTazelenir *page)
{
    const auto it = _byTab.constFind(key);
    if (it == _byTab.cend())
        return;
    const auto stored = it->lock();
    // An expired entry is removed whoever asks, since no live successor can be behind it.
    if (!stored || stored.get() == page)
        sil(key);
}

GorunurdeTazelenir *RefreshRegistry::sayfa(const RefreshKey &key)
{
    const auto it = _byTab.constFind(key);
    if (it == _byTab.cend())
        return nullptr;
    // The locked pointer shares the page's lifetime token and does not own the page, so letting
    // the temporary go destroys nothing.
    GorunurdeTazelenir *page = it->lock().get();
    // A closed controller is on its way out: it loads nothing more.
    const auto *controller = dynamic_cast<const Controller *>(page);
    if (!page || (controller && controller->isClosed())) {
        _byTab.remove(key);
        return nullptr;
    }
    return page;
}

QCoro::Task<> RefreshRegistry::tazele(RefreshKey key, bool zorla)
{
    // Only the synchronous start touches the page; the reload keeps its controller alive.
    if (auto *page = sayfa(key))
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
