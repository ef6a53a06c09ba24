/*
 * Answers questions about the parent's chosen child by looking up the shared
 * VeliCocuklarimController anew on each call, so nothing is cached here and a missing controller
 * gives an empty answer. Pages read the child through id() and sinifId(), while listen() joins
 * changes of the child with changes of the list behind it. listeHatasi() and listeBekleniyor()
 * tell a failed list from one still loading, and listeyiTekrarDene() starts a new load only after
 * a failure.
 */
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
    // Told once when the list turns into a failure with nothing to show, and once when a list
    // came after none while no child is active (a list with children notifies the child).
    enum class Durum { bekliyor, hata, var };
    const auto durumOf = [](const VeliCocuklarimController &cc) {
        if (cc.liste.hasValue())
            return Durum::var;
        return cc.liste.peekPhase() == LoadPhase::error ? Durum::hata : Durum::bekliyor;
    };
    // Remembered between calls, so the list listener reacts to a change of state: bekliyor to hata
    // calls fn, a second hata does not.
    auto onceki = std::make_shared<Durum>(durumOf(*c));
    // Weak, so that the listener does not keep alive the controller whose list it listens to.
    std::weak_ptr<VeliCocuklarimController> zayif = c;
    ikisi->second = c->liste.listen([zayif, fn, onceki, durumOf] {
        const auto cc = zayif.lock();
        if (!cc)
            return;
        const Durum simdi = durumOf(*cc);
        // From bekliyor to var this is true without an active child and false with one, since the
        // first listener reports that case.
        const bool yeni = simdi != *onceki && (simdi == Durum::hata || (simdi == Durum::var && !cc->aktifCocuk.peek()));
        *onceki = simdi;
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

bool VeliAktifCocuk::listeBekleniyor()
{
    auto c = Di::findShared<VeliCocuklarimController>();
    return c && !c->liste.hasValue() && c->liste.peekPhase() == LoadPhase::loading;
}

bool VeliAktifCocuk::listeyiTekrarDene()
{
    if (!listeHatasi())
        return false;
    auto c = Di::findShared<VeliCocuklarimController>();
    if (!c)
        return false;
    c->spawn(c->yukle(false));
    return true;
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
