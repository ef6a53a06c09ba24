#pragma once
// The nursery's record lists painted (KartListe): deletion from a row, the ledger's row.
#include "app/modules/ortak/widgets/kart_listesi.h"

#include <QCoroTask>

#include <functional>

namespace KayitKit {

// Deletion on a painted list's rows: Delete on a row, or "Sil" at the end of its menu (after the
// entries `eylemler.menu` gives), asks "<Kelime> silinsin mi?" and on "Sil" runs `sil` with the
// row's id. A row without an id (0 or less) offers no deletion.
KartListesi::Eylemler silinirEylemler(QWidget *context, const QString &kelime, std::function<QCoro::Task<bool>(qint64)> sil,
                                      KartListesi::Eylemler eylemler = {});
// The same with the page's own question (true: delete).
using SilSorusu = std::function<QCoro::Task<bool>(QWidget *context, const KartListe::Satir &)>;
KartListesi::Eylemler silinirEylemler(QWidget *context, SilSorusu sor, std::function<QCoro::Task<bool>(qint64)> sil,
                                      KartListesi::Eylemler eylemler = {});

// A row that can be deleted: its menu button and "Sil" read out (one without an id offers none).
inline KartListe::Satir silinirSatir(KartListe::Satir k)
{
    if (k.id > 0) {
        k.menu = true;
        k.menuAdlari << QStringLiteral("Sil");
    }
    return k;
}

// The records of `state` painted (KartListe::boyaliListe), the rows what `suzulmus` reads, each
// made by `satir` with the menu's "Sil" added (see silinirEylemler).
template<class T>
QWidget *silinirListe(QWidget *parent, LoadState<QList<T>> &state, const QString &hataBasligi, std::function<void()> retry,
                      std::function<QWidget *()> bos, std::function<QList<T>()> suzulmus,
                      std::function<KartListe::Satir(const T &)> satir, const QString &kelime,
                      std::function<QCoro::Task<bool>(qint64)> sil, KartListesi::Eylemler eylemler = {}, const QString &ad = {},
                      KartListe::Yapim yapim = KartListe::Yapim::once)
{
    return KartListe::boyaliListe<T>(
        parent, state, hataBasligi, std::move(retry), std::move(bos), std::move(suzulmus),
        [satir = std::move(satir)](const T &item) { return silinirSatir(satir(item)); },
        silinirEylemler(parent, kelime, std::move(sil), std::move(eylemler)), ad, yapim);
}
// The same with the page's own question.
template<class T>
QWidget *silinirListe(QWidget *parent, LoadState<QList<T>> &state, const QString &hataBasligi, std::function<void()> retry,
                      std::function<QWidget *()> bos, std::function<QList<T>()> suzulmus,
                      std::function<KartListe::Satir(const T &)> satir, SilSorusu sor,
                      std::function<QCoro::Task<bool>(qint64)> sil, KartListesi::Eylemler eylemler = {}, const QString &ad = {})
{
    return KartListe::boyaliListe<T>(
        parent, state, hataBasligi, std::move(retry), std::move(bos), std::move(suzulmus),
        [satir = std::move(satir)](const T &item) { return silinirSatir(satir(item)); },
        silinirEylemler(parent, std::move(sor), std::move(sil), std::move(eylemler)), ad);
}

// A long text as a row shows it: whole up to `enFazla` characters, else cut there with "…" (a
// painted row measures what it holds on every layout).
QString kisaMetin(const QString &metin, int enFazla = 280);

// A ledger row painted: the icon tile in `ikonTonu`, the title, the muted line and the signed
// amount, green for money in and red for money out.
KartListe::Satir finansSatiri(qint64 id, const QString &baslik, const QString &alt, double tutar, char32_t ikon,
                              KartListe::Ton ikonTonu, bool gelir);

} // namespace KayitKit
