#pragma once
// Pieces the HR tabs share: the page frame a tab gets when opened on its own route, its
// refresh and reads, the staff picker and region, person cards and amounts written the way the
// tabs show them.
#include "app/core/page/load_region.h"
#include "app/core/theme/app_theme_context.h"
#include "app/modules/kres/controllers/ik/kurum_personel_ik.h"
#include "app/modules/ortak/widgets/kart_listesi.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class PersonelModuleController;
class QVBoxLayout;

namespace IkParca {

// A tab in the nursery's page frame with `title` (its own route). The frame owns the page's
// one refresh key: the tab's own reads (yenilemeBagla, okumalariAc).
QWidget *sayfa(const QString &title, QWidget *tab);

// Whole lira: "12345 ₺" (halves away from zero); two decimals: "950.00 ₺".
QString tl(double amount);
QString tl2(double amount);
// One decimal, point as mark, halves up: 100 minutes read "1.7".
QString birOndalik(double value);

// What the refresh key (the desktop's pull-to-refresh) asks again while `tab` is shown. A tab
// makes no shortcut of its own: the page that shows it (the staff module page, or the tab's own
// route through sayfa) joins the page's refresh (PageRefresh) and runs this.
void yenilemeBagla(QWidget *tab, std::function<void()> yenile);
// The refresh given to `tab` with yenilemeBagla; empty when it has none.
std::function<void()> yenilemesi(const QWidget *tab);
// The reads `tab` shows, opened as it is built (each cache-first), with its refresh asking them
// again: the staff rows when `personel`, and the lists of `kontroller`.
void okumalariAc(QWidget *tab, bool personel, const QList<std::shared_ptr<KurumPersonelIkController>> &kontroller);

// `body` with `fab` over its bottom-right corner (a tab inside the module page has no frame of
// its own, so no second bar on narrow windows). `fab` may be null.
QWidget *fabli(QWidget *body, QWidget *fab);

// `ic` once `state` holds an answer (an empty one too): until then the read's loading, or its
// failure titled `hata` with "Tekrar dene" running `retry`; never `ic` built from nothing.
template<class T>
QWidget *okumaBekle(QWidget *parent, LoadState<T> &state, std::function<void()> retry, QString hata,
                    std::function<QWidget *()> ic)
{
    return LoadRegion::of<T>(parent, state, [ic](const T &) { return ic(); },
                             {.empty = ic, .retry = std::move(retry), .errorTitle = std::move(hata)});
}
// `ic` once the staff rows hold members; until then `views` (their loading, failure or no rows).
QWidget *personelBolgesi(QWidget *parent, const std::shared_ptr<PersonelModuleController> &mod, std::function<QWidget *()> ic,
                         LoadViews views);

// The "Personel" picker of an HR dialog: "Seçiniz", then each member (the active ones only when
// `sadeceAktif`) by name; the staff read's loading or failure until it answered. `secili` gives
// the chosen id as text ("" for none), `sec` takes the user's choice.
QWidget *personelSecimi(QWidget *parent, std::shared_ptr<PersonelModuleController> mod, bool sadeceAktif,
                        std::function<QString()> secili, std::function<void(const QString &)> sec);

// A person's painted card: `id`, the name ("-" without one) and its avatar's initial.
KartListe::Satir kisiKarti(qint64 id, const QString &ad);

// A painted list in a box of its own added to `col`, its rows what `satirlar` gives and
// following it (kept by `w`); the box is hidden while there are none.
KartListesi *kartListesi(QVBoxLayout *col, QWidget *w, const QString &ad, KartListesi::Eylemler e,
                         std::function<QList<KartListe::Satir>()> satirlar);

} // namespace IkParca
