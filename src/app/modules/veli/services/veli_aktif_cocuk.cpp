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
    auto ikisi = std::make_shared<std::pair<Subscription, Subscription>>();
    ikisi->first = c->aktifCocuk.listen([fn](const CocukRef &) { fn(); });
    // Once per failure: told when the list turns into a failure with nothing to show.
    auto hataydi = std::make_shared<bool>(false);
    std::weak_ptr<VeliCocuklarimController> zayif = c;
    ikisi->second = c->liste.listen([zayif, fn, hataydi] {
        const auto cc = zayif.lock();
        if (!cc)
            return;
        const bool hata = !cc->liste.hasValue() && cc->liste.peekPhase() == LoadPhase::error;
        const bool yeni = hata && !*hataydi;
        *hataydi = hata;
        if (yeni)
            fn();
    });
    return Subscription([ikisi] {
        ikisi->first.cancel();
        ikisi->second.cancel();
    });
}

std::optional<QString> VeliAktifCocuk::listeHatasi()
{
    auto c = Di::findShared<VeliCocuklarimController>();
    if (!c || c->liste.hasValue() || c->liste.peekPhase() != LoadPhase::error)
        return std::nullopt;
    return c->liste.error();
}

void VeliAktifCocuk::listeyiTekrarDene()
{
    if (!listeHatasi())
        return;
    if (auto c = Di::findShared<VeliCocuklarimController>())
        c->spawn(c->yukle(false));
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
