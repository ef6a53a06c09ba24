#include "app/modules/veli/services/veli_aktif_cocuk.h"

#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "platform/reactive/di.h"

std::optional<qint64> VeliAktifCocuk::id()
{
    if (auto c = Di::findShared<VeliCocuklarimController>())
        return c->aktifCocukId();
    return std::nullopt;
}

std::optional<qint64> VeliAktifCocuk::sinifId()
{
    if (auto c = Di::findShared<VeliCocuklarimController>())
        if (const CocukRef &k = c->aktifCocuk.peek())
            return k->sinifId();
    return std::nullopt;
}

Subscription VeliAktifCocuk::listen(std::function<void()> fn)
{
    auto c = Di::findShared<VeliCocuklarimController>();
    if (!c)
        return {};
    return c->aktifCocuk.listen([fn = std::move(fn)](const CocukRef &) { fn(); });
}

QList<VeliAktifCocuk::Cocuk> VeliAktifCocuk::cocuklar()
{
    QList<Cocuk> out;
    auto c = Di::findShared<VeliCocuklarimController>();
    if (!c)
        return out;
    for (const CocukRef &k : c->cocuklar()) {
        if (k)
            out.append({k->id(), k->fullName(), k->sinifId(), k->aktif()});
    }
    return out;
}
