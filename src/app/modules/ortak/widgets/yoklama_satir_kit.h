#pragma once
// What the attendance pages' rows are built with. A class can hold hundreds of children and an
// answer thousands, so no row is a widget: the rows are records painted by one list that grows
// to all its rows' height inside the page's scroll area (only the rows on screen are painted),
// each row paints and hits its own strip of status chips, and a typed field is one line editor
// laid over the painted field while it is edited.
//
//   auto *list = new SayfaListesi<Satir>(kit);
//   list->onActivated([list](int row, const Satir &s) { ... list->sonTiklama() ... });
//   list->tuslar([](QKeyEvent *e) { ...; return handled; });
#include "app/core/ui/list/app_list.h"
#include "app/core/ui/row_bands.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

#include <functional>

class QKeyEvent;

namespace YoklamaSatirKit {

// Where `genislikler` (each chip's width) go in a strip `width` wide from (x, y): left to right,
// a chip that does not fit starting the next line.
QList<QRect> cipYerleri(const QList<int> &genislikler, int x, int y, int width, int height, int gap);
// The strip's height (0 without chips).
int seritYuksekligi(const QList<QRect> &yerler, int y);
// The index of the rect that holds `pos`, -1 when none.
int bul(const QList<QRect> &yerler, const QPoint &pos);

// Runs `paint` once per band of at most 64 device rows of `area`, clipped to it: a card taller
// than 96 rows filled at once goes to the raster engine's thread pool, whose wake-up costs more
// than the card's pixels.
template <class Paint>
void bantlarda(QPainter &p, const QRect &area, Paint &&paint)
{
    forRowBands(p, area, [&](const QRect &band) {
        p.save();
        p.setClipRect(band, Qt::IntersectClip);
        paint();
        p.restore();
    });
}

// A list shown whole: as tall as its rows, no scroll bar of its own.
void tamBoyHazirla(AppListView *list);
void tamBoyUyarla(AppListView *list, int rowsHeight);
// Scrolls the page's scroll area round the list so that `rect` (viewport coordinates) shows.
void gorunurTut(AppListView *list, const QRect &rect);

} // namespace YoklamaSatirKit

// A list of records that the page's scroll area scrolls (see above).
template <class T>
class SayfaListesi : public AppList<T> {
public:
    explicit SayfaListesi(ListRowKit<T> kit, QWidget *parent = nullptr) : AppList<T>(std::move(kit), parent)
    {
        YoklamaSatirKit::tamBoyHazirla(this);
    }

    // Where the last click of a row was let go (viewport coordinates): which chip or field.
    QPoint sonTiklama() const { return m_sonTiklama; }
    // Keys the rows take before the list's own (true: taken).
    void tuslar(std::function<bool(QKeyEvent *)> fn) { m_tuslar = std::move(fn); }
    // Runs after every layout of the rows (an editor follows its field).
    void yerlesince(std::function<void()> fn) { m_yerlesince = std::move(fn); }

protected:
    void updateGeometries() override
    {
        AppList<T>::updateGeometries();
        YoklamaSatirKit::tamBoyUyarla(this, this->rowCount() > 0 ? this->contentsSize().height() : this->contentMargins().top());
        if (m_yerlesince) m_yerlesince();
    }
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override
    {
        AppList<T>::currentChanged(current, previous);
        if (current.isValid() && this->hasFocus()) YoklamaSatirKit::gorunurTut(this, this->rowRect(current.row()));
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        m_sonTiklama = e->position().toPoint();
        AppList<T>::mouseReleaseEvent(e);
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (m_tuslar && m_tuslar(e)) return;
        AppList<T>::keyPressEvent(e);
    }

private:
    QPoint m_sonTiklama{-1, -1};
    std::function<bool(QKeyEvent *)> m_tuslar;
    std::function<void()> m_yerlesince;
};

// The one line editor of a list, laid over the painted field being edited. It follows its field
// when the rows move and closes when the field goes, on Enter, Escape or when focus leaves it;
// what is typed goes to `duzenlendi` at once (the row paints it from there when closed).
class SatirDuzenleyici : public QObject {
public:
    struct Alan {
        QString metin;
        QString ipucu;          // the placeholder
        QString ad;             // the accessible name
        int enCok = 0;          // longest text, 0: no limit
        std::function<QRect()> yer;   // the field now (viewport coordinates), empty when gone
        std::function<void(const QString &)> duzenlendi;
    };

    explicit SatirDuzenleyici(AppListView *list);

    void ac(Alan alan);
    void kapat();
    // Moves to the field's place again, or closes when it is gone.
    void izle();
    bool acik() const;
    QLineEdit *editor() const { return m_edit; }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    AppListView *m_list;
    QLineEdit *m_edit;
    Alan m_alan;
};
