#pragma once
// Pieces the lesson and meal programme editors share: the month strip's range,
// the collapsible weekly template panel with its auto-apply row and save button, and the day
// cards' frame, badge and swap.
#include "app/core/page/load_region.h"
#include "app/core/ui/kit/app_page_parts.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class AppTintBox;
class QVBoxLayout;
class SaveAction;

namespace AylikKit {

// The monthly editors' month strip picks from a calendar of last year to the end of next year.
AppMonthStripOptions aySecimi();

// A day card's frame: primary while open, warning while it holds unsaved edits.
AppTintBox *gunKutusu(std::function<bool()> acik, std::function<bool()> degisti);

// The day's number and short weekday, in primary when the day holds anything, else grey
// (red on weekends).
QWidget *gunRozeti(QDate gun, std::function<bool()> dolu, QWidget *parent);

// Puts `yeni` where `eski` stood in `kolon` and lets the old card go.
void kartDegistir(QVBoxLayout *kolon, QWidget *eski, QWidget *yeni);

// The "Otomatik uygula" row; `cerceveli` draws it in a bordered box.
QWidget *otomatikSatiri(QWidget *parent, bool cerceveli, bool acik, QObject *baglam, std::function<void(bool)> degisti);

// The template's save button, busy while `kaydetme` runs.
QWidget *sablonKaydetDugmesi(QWidget *parent, SaveAction &kaydetme, QObject *baglam, std::function<void()> kaydet);

// The collapsible "Haftalık Şablon" panel. Its body is built only while open and follows the
// controller's template store through a LoadRegion.
struct SablonPaneli {
    bool acik = false;
    QPointer<QWidget> ok;   // holds the arrow
    QPointer<QWidget> kap;  // holds the body
    QPointer<QWidget> ici;  // the body's region, while open

    // Builds the panel; a click on the header flips `acik` and runs `yenidenKur`.
    QWidget *kur(QObject *sahip, const QString &objectName, const QString &altBaslik, std::function<void()> yenidenKur);
    // Redraws the arrow and drops the body; when open, `bolge(kap)` makes the new one.
    void tazele(const std::function<QWidget *(QWidget *)> &bolge);

    template <class Ctl>
    void bolgeyiKur(const std::shared_ptr<Ctl> &c, std::function<QWidget *()> govde)
    {
        using Sablon = typename Ctl::Sablon;
        tazele([c, govde = std::move(govde)](QWidget *kap) -> QWidget * {
            LoadViews views;
            views.retry = [c] { c->spawn(c->sablonYukle()); };
            views.errorTitle = QStringLiteral("Haftalık şablon yüklenemedi");
            return LoadRegion::of<Sablon>(kap, c->sablon, [govde](const Sablon &) -> QWidget * { return govde(); }, std::move(views));
        });
    }
};

} // namespace AylikKit
