#pragma once
// Pieces of the management dashboard: its texts (short money, greeting, date, compliance
// message, completion figure), a grid whose columns and cell shape follow the window's width
// class, and a tinted panel with a coloured edge.
#include "app/core/responsive/breakpoints.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/kit/app_gap.h"

#include <QDate>
#include <QPointer>
#include <QTime>
#include <QVariantAnimation>

#include <functional>

namespace KresDashboardMetin {
// "₺2.3M", "₺45.6K", "₺750": the thresholds test the raw amount, the separator is always a point.
QString kisaltTL(double amount);
// "Günaydın" before 12:00, "İyi günler" until 16:59, then "İyi akşamlar".
QString selam(QTime saat);
// "16 Aralık 2026, Çarşamba".
QString tarih(QDate gun);
// The parts whose count is above 0, joined with " · "; empty when all are 0.
QString uyumluluk(qint64 ihlalSinif, qint64 dolmus, qint64 yaklasan30);
// "18/24 (%75)".
QString tamamlanma(qint64 yapilan, qint64 toplam, double oran);
// The collected share in whole percent, halves away from zero; 0 when nothing is due.
int tahsilYuzdesi(double tahsil, double bekleyen);
} // namespace KresDashboardMetin

// Lays its items out in equal cells: columns and width-to-height ratio come from the width
// class of the window (AppBreakpoints::of), re-read on every resize. A cell is never lower than
// its content asks for.
class KresAspectGrid : public QWidget {
    Q_OBJECT
public:
    struct Shape {
        int columns = 2;
        double aspect = 2;
    };
    using ShapeFn = std::function<Shape(DeviceType)>;

    KresAspectGrid(ShapeFn shape, QList<QWidget *> items, int gap = AppGap::sm(), QWidget *parent = nullptr);

    Shape shape() const;
    int columns() const { return shape().columns; }
    QList<QWidget *> items() const { return m_items; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool event(QEvent *e) override;

private:
    int rowHeight(int width, const Shape &s) const;
    void arrange();

    ShapeFn m_shape;
    QList<QWidget *> m_items;
    int m_gap;
    int m_lastColumns = -1;
};

// A rounded box tinted with a colour, bordered with it, optionally with a bar along its left
// edge; the colours are asked of the theme at every paint. With an action it is a button
// (pointer, Enter, Space).
class KresTintBox : public ThemedWidget {
    Q_OBJECT
public:
    struct Look {
        QColor fill, border, bar;   // bar invalid: none
    };
    using LookFn = std::function<Look(const AppThemeContext &)>;

    KresTintBox(LookFn look, std::function<void()> onTap = {}, QWidget *parent = nullptr);
    void setLook(LookFn look);
    bool isTappable() const { return bool(m_onTap); }

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    LookFn m_look;
    std::function<void()> m_onTap;
};

// The page's entrance: one timeline for all sections; each section fades in (ease-out) and
// rises from 14 % of its own height (ease-out cubic) over its own share of the run. Runs once,
// after the first frame; under reduced motion the sections are shown at their end at once.
// A section is drawn from a picture of it, taken again when its content changes during the run
// (a part shown or hidden, a layout asked for anew).
class KresEntrance : public QObject {
    Q_OBJECT
public:
    KresEntrance(int durationMs, QWidget *page);
    // Adds a section with its share of the run (fractions of the duration).
    void add(QWidget *section, double from, double to);
    // Starts the run after the current frame (once); later calls do nothing.
    void startAfterFrame();
    double progress() const { return m_progress; }
    // How far the section is through its own share: 0 before it, 1 after it (and for a widget
    // that is not one of the sections).
    double progressOf(const QWidget *section) const;
    bool isFinished() const { return m_finished; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Section {
        QPointer<QWidget> widget;
        double from, to;
    };
    void finish();
    void contentChanged(QWidget *w);

    QVariantAnimation m_anim;
    QPointer<QWidget> m_page;
    QList<Section> m_sections;
    double m_progress = 0;
    bool m_started = false;
    bool m_finished = false;
};
