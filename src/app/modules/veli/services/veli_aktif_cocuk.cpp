#include "app/modules/veli/services/veli_aktif_cocuk.h"

Rx<std::optional<qint64>> &VeliAktifCocuk::store()
{
    static Rx<std::optional<qint64>> s;
    return s;
}

std::optional<qint64> VeliAktifCocuk::id()
{
    return store().peek();
}

Subscription VeliAktifCocuk::listen(std::function<void()> fn)
{
    return store().listen([fn = std::move(fn)](const std::optional<qint64> &) { fn(); });
}

void VeliAktifCocuk::set(std::optional<qint64> id)
{
    store() = id;
}

RxList<VeliAktifCocuk::Cocuk> &VeliAktifCocuk::liste()
{
    static RxList<Cocuk> l;
    return l;
}

QList<VeliAktifCocuk::Cocuk> VeliAktifCocuk::cocuklar()
{
    return liste()();
}

void VeliAktifCocuk::setCocuklar(QList<Cocuk> list)
{
    liste() = std::move(list);
}
