#pragma once
// Driving a painted card list as a user does: finding the list and a card on it, clicking a
// place the card paints.
#include "app/modules/ortak/widgets/kart_listesi.h"

#include <QTest>

namespace KartSurucu {

// The card list on screen (the first when a page shows several).
inline KartListesi *liste(QWidget *page)
{
    for (auto *l : page->findChildren<KartListesi *>())
        if (l->isVisibleTo(page)) return l;
    return nullptr;
}

// The row of the card titled `baslik`; -1 when none is shown.
inline int sira(QWidget *page, const QString &baslik)
{
    KartListesi *l = liste(page);
    return l ? l->satirOf(baslik) : -1;
}

// Clicks the card where it paints the place `alan` ("Onayla", "Seç: Ada", "İşlemler: Ada"), or
// on its body (left of its title) without one; false when it paints none.
inline bool tikla(QWidget *page, const QString &baslik, const QString &alan = {})
{
    const int r = sira(page, baslik);
    if (r < 0) return false;
    KartListesi *l = liste(page);
    const QRect at = alan.isEmpty() ? l->rowRect(r).adjusted(4, 4, 0, 0) : l->alan(r, alan);
    if (at.isEmpty()) return false;
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, alan.isEmpty() ? at.topLeft() : at.center());
    return true;
}

// The row of the card of record `id`; -1 when none is shown.
inline int siraId(QWidget *page, qint64 id)
{
    KartListesi *l = liste(page);
    for (int i = 0; l && i < l->count(); ++i)
        if (l->row(i).id == id) return i;
    return -1;
}

// Whether the card of record `id` paints the place `alan` (a button's text).
inline bool alanVar(QWidget *page, qint64 id, const QString &alan)
{
    const int r = siraId(page, id);
    return r >= 0 && !liste(page)->alan(r, alan).isEmpty();
}

// Clicks the place `alan` on the card of record `id`; false when it paints none.
inline bool tiklaId(QWidget *page, qint64 id, const QString &alan)
{
    const int r = siraId(page, id);
    if (r < 0) return false;
    KartListesi *l = liste(page);
    const QRect at = l->alan(r, alan);
    if (at.isEmpty()) return false;
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at.center());
    return true;
}

} // namespace KartSurucu
