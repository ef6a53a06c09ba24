/*
 * Supplies the dashboard's short texts, its grid of equal cells, its tinted box and its entrance
 * animation. The text functions depend on their arguments alone. The grid works out one row height
 * from its width and its items' minimum heights, and uses it both to answer the layouts above and
 * to place the cells. The box asks its look function for colours at each paint and acts as a
 * button only when given a callback. In the entrance, one animation drives a graphics effect per
 * section until finish() removes them.
 */
#include "app/modules/kres/widgets/kres_dashboard_kit.h"

#include "app/core/ui/button_accessibility.h"
#include "app/core/ui/focus_ring.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsEffect>
#include <QTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace KresDashboardMetin {

QString kisaltTL(double amount)
{
    static const QString tl = QStringLiteral("₺");
    // The larger unit is tested first: 2500000 gives ₺2.5M and 12340 gives ₺12.3K. What is below
    // 1000 is written as a whole number without a suffix.
    if (amount >= 1'000'000) return tl + QString::number(amount / 1'000'000, 'f', 1) + QLatin1Char('M');
    if (amount >= 1'000) return tl + QString::number(amount / 1'000, 'f', 1) + QLatin1Char('K');
    return tl + QString::number(std::llround(amount));
}

QString selam(QTime saat)
{
    // 12:00 already counts as day and 17:00 as evening. An invalid time has hour -1 and so gets
    // the morning greeting.
    if (saat.hour() < 12) return QStringLiteral("Günaydın");
    if (saat.hour() < 17) return QStringLiteral("İyi günler");
    return QStringLiteral("İyi akşamlar");
}

QString tarih(QDate gun)
{
    static const char *const aylar[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                        "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
    static const char *const gunler[] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};
    // Has to come before the tables are read: an invalid date has month and weekday 0, which would
    // index them at -1. Qt counts Monday as 1, so the weekday table starts with Pazartesi.
    if (!gun.isValid()) return {};
    return QString::number(gun.day()) + QLatin1Char(' ') + QString::fromUtf8(aylar[gun.month() - 1]) + QLatin1Char(' ')
        + QString::number(gun.year()) + QStringLiteral(", ") + QString::fromUtf8(gunler[gun.dayOfWeek() - 1]);
}

QString uyumluluk(qint64 ihlalSinif, qint64 dolmus, qint64 yaklasan30)
{
    // Counts of zero leave no part behind, so three zeros give an empty text; with 2, 0 and 3 only
    // the first and last parts are joined.
    QStringList parts;
    if (ihlalSinif > 0) parts << QString::number(ihlalSinif) + QStringLiteral(" sınıfta öğretmen oranı ihlali");
    if (dolmus > 0) parts << QString::number(dolmus) + QStringLiteral(" belgenin süresi doldu");
    if (yaklasan30 > 0) parts << QString::number(yaklasan30) + QStringLiteral(" belge 30 gün içinde doluyor");
    return parts.join(QStringLiteral(" · "));
}

QString tamamlanma(qint64 yapilan, qint64 toplam, double oran)
{
    // `oran` is taken as a percentage already and is not worked out from the two counts: 3, 4 and
    // 75.0 give "3/4 (%75)".
    return QString::number(yapilan) + QLatin1Char('/') + QString::number(toplam) + QStringLiteral(" (%")
        + QString::number(std::llround(oran)) + QLatin1Char(')');
}

int tahsilYuzdesi(double tahsil, double bekleyen)
{
    const double toplam = tahsil + bekleyen;
    // Nothing collected and nothing pending would divide by zero; 750 collected with 250 pending
    // gives 75.
    if (toplam <= 0) return 0;
    return int(std::lround(tahsil / toplam * 100.0));
}

} // namespace KresDashboardMetin

// ---- KresAspectGrid ------------------------------------------------------------------------------

KresAspectGrid::KresAspectGrid(ShapeFn shape, QList<QWidget *> items, int gap, QWidget *parent)
    : QWidget(parent), m_shape(std::move(shape)), m_items(std::move(items)), m_gap(gap)
{
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The grid becomes the parent of its items, and none of them may be null, as they are used
    // unchecked here and in the layout below.
    for (QWidget *w : m_items) w->setParent(this);
}

KresAspectGrid::Shape KresAspectGrid::shape() const
{
    Shape s = m_shape ? m_shape(AppBreakpoints::of(this)) : Shape{};
    // Both values are divisors in the height calculation, so a missing shape function or a zero
    // from it must not get through.
    s.columns = std::max(1, s.columns);
    if (s.aspect <= 0) s.aspect = 1;
    return s;
}

int KresAspectGrid::rowHeight(int width, const Shape &s) const
{
    // The gaps come off before the width is shared out: 320 wide with 3 columns and gaps of 10
    // leaves cells of 100, and an aspect of 1.5 makes them 67 high.
    const double cell = double(width - m_gap * (s.columns - 1)) / s.columns;
    int h = int(std::ceil(std::max(0.0, cell) / s.aspect));
    // A cell is never lower than its content needs (large type in a narrow cell).
    for (QWidget *w : m_items) h = std::max(h, w->minimumSizeHint().height());
    return h;
}

int KresAspectGrid::heightForWidth(int w) const
{
    // Without this, zero rows would count a gap of minus one.
    if (m_items.isEmpty()) return 0;
    const Shape s = shape();
    // Rounds up, so a part-filled last row counts: 7 items in 3 columns take 3 rows, which at 67
    // high with gaps of 10 come to 221.
    const int rows = int((m_items.size() + s.columns - 1) / s.columns);
    return rows * rowHeight(w, s) + (rows - 1) * m_gap;
}

QSize KresAspectGrid::sizeHint() const
{
    // The height is worked out for the same width that is returned, so the two parts of the hint
    // agree.
    const int w = std::max(width(), 320);
    return {w, heightForWidth(w)};
}

QSize KresAspectGrid::minimumSizeHint() const { return {0, heightForWidth(std::max(width(), 1))}; }


void KresAspectGrid::arrange()
{
    const Shape s = shape();
    // A new column count changes the height for a given width, so the parent layout is told to ask
    // again, once per change.
    if (s.columns != m_lastColumns) {
        m_lastColumns = s.columns;
        updateGeometry();
    }
    const int rowH = rowHeight(width(), s);
    const double cell = double(width() - m_gap * (s.columns - 1)) / s.columns;
    for (int i = 0; i < m_items.size(); ++i) {
        const int row = i / s.columns, col = i % s.columns;
        // Both edges are rounded from the exact position, so rounding errors do not add up across
        // a row: 100 wide with 3 columns and gaps of 10 gives cells of 27, 26 and 27, the last
        // ending at 100.
        const int x = int(std::round(col * (cell + m_gap)));
        const int x2 = int(std::round(col * (cell + m_gap) + cell));
        m_items[i]->setGeometry(x, row * (rowH + m_gap), x2 - x, rowH);
    }
    // Layouts above (the scroll area's among them) do not all ask for height-for-width: the
    // height the cells need is also the minimum.
    const int needed = heightForWidth(width());
    // Set only when it differs, since a new minimum makes the parent lay out again, which can lead
    // back here through a resize.
    if (minimumHeight() != needed) setMinimumHeight(needed);
}

void KresAspectGrid::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    arrange();
}

void KresAspectGrid::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    arrange();
}

bool KresAspectGrid::event(QEvent *e)
{
    // A cell's content that grew (a value arrived, the text scale changed) may need a taller row.
    if (e->type() == QEvent::LayoutRequest) arrange();
    return QWidget::event(e);
}

// ---- KresTintBox ---------------------------------------------------------------------------------

KresTintBox::KresTintBox(LookFn look, std::function<void()> onTap, QWidget *parent)
    : ThemedWidget(parent), m_look(std::move(look)), m_onTap(std::move(onTap))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Whether the box can be tapped is settled here: without a callback it takes no focus, shows
    // no hand cursor and is not marked as a button.
    if (m_onTap) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        ButtonAccessibility::mark(this, {});
    }
}

void KresTintBox::setLook(LookFn look)
{
    m_look = std::move(look);
    update();
}

void KresTintBox::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    const Look look = m_look ? m_look(t) : Look{};
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = t.radius().md;
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, look.fill);
    if (look.bar.isValid()) {
        // The clip gives the 4 px bar the card's rounded corners. It is undone before the border
        // is drawn, which would otherwise lose the outer half of its stroke.
        p.save();
        p.setClipPath(path);
        p.fillRect(QRectF(r.left(), r.top(), 4, r.height()), look.bar);
        p.restore();
    }
    p.setPen(QPen(hasFocus() && m_onTap ? FocusRing::color(t) : look.border, hasFocus() && m_onTap ? 2 : 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void KresTintBox::mouseReleaseEvent(QMouseEvent *e)
{
    // A press that is dragged off the box and let go outside it does not count as a tap.
    if (m_onTap && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        m_onTap();
        return;
    }
    ThemedWidget::mouseReleaseEvent(e);
}

void KresTintBox::keyPressEvent(QKeyEvent *e)
{
    if (m_onTap && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
        m_onTap();
        return;
    }
    ThemedWidget::keyPressEvent(e);
}

// ---- KresEntrance --------------------------------------------------------------------------------

namespace {

// Draws its widget faded and lowered by the section's place in the shared run.
class EntranceEffect : public QGraphicsEffect {
public:
    EntranceEffect(const KresEntrance *run, const QWidget *section, QObject *parent)
        : QGraphicsEffect(parent), m_run(run), m_section(section)
    {
    }

    // The picture shows what the section held; the next frame takes it again.
    void contentChanged()
    {
        m_stale = true;
        update();
    }

protected:
    void draw(QPainter *painter) override
    {
        const double local = m_run->progressOf(m_section);
        if (local >= 1.0) {
            drawSource(painter);
            return;
        }
        if (local <= 0.0) return;
        // Rendered once per size and content: rendering the section again on every tick cost
        // more than the whole fade.
        const QRectF bounds = sourceBoundingRect(Qt::LogicalCoordinates);
        // The picture is reused from tick to tick, as opacity and offset are applied when it is
        // drawn. A change of bounds, a stale mark or an earlier failed capture takes a new one.
        if (m_pixmap.isNull() || m_stale || bounds != m_bounds) {
            m_bounds = bounds;
            m_stale = false;
            m_pixmap = sourcePixmap(Qt::LogicalCoordinates, &m_offset, QGraphicsEffect::PadToEffectiveBoundingRect);
        }
        if (m_pixmap.isNull()) return;
        static const QEasingCurve fade(QEasingCurve::OutQuad);
        static const QEasingCurve rise(QEasingCurve::OutCubic);
        // The drop shrinks from 14 % of the picture's height to none. The device-independent size
        // keeps that distance the same on high-density screens.
        const double dy = (1.0 - rise.valueForProgress(local)) * 0.14 * m_pixmap.deviceIndependentSize().height();
        painter->save();
        painter->setOpacity(painter->opacity() * fade.valueForProgress(local));
        painter->drawPixmap(QPointF(m_offset) + QPointF(0, dy), m_pixmap);
        painter->restore();
    }

private:
    const KresEntrance *m_run;
    const QWidget *m_section;
    QPixmap m_pixmap;
    QPoint m_offset;
    QRectF m_bounds;
    bool m_stale = false;
};

} // namespace

KresEntrance::KresEntrance(int durationMs, QWidget *page) : QObject(page), m_page(page)
{
    m_anim.setStartValue(0.0);
    m_anim.setEndValue(1.0);
    m_anim.setDuration(durationMs);
    connect(&m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        // Stored before the redraws are requested, because the effects read it back through
        // progressOf when they paint.
        m_progress = v.toDouble();
        for (const Section &s : std::as_const(m_sections))
            if (s.widget && s.widget->graphicsEffect()) s.widget->graphicsEffect()->update();
    });
    connect(&m_anim, &QVariantAnimation::finished, this, [this] { finish(); });
}

void KresEntrance::add(QWidget *section, double from, double to)
{
    // After the run a late section gets no effect and is simply drawn as it is.
    if (!section || m_finished) return;
    m_sections.append({section, from, std::max(to, from + 0.01)});
    section->setGraphicsEffect(new EntranceEffect(this, section, section));
}

double KresEntrance::progressOf(const QWidget *section) const
{
    // Progress before a share clamps to 0 and after it to 1; from 0.5 to 1.0, an overall 0.75 is
    // halfway.
    for (const Section &s : m_sections)
        if (s.widget == section) return std::clamp((m_progress - s.from) / (s.to - s.from), 0.0, 1.0);
    return 1.0;
}

void KresEntrance::startAfterFrame()
{
    if (m_started) return;
    m_started = true;
    QPointer<KresEntrance> self(this);
    // Waiting for the event loop lets the caller finish building the page first. With `this` as
    // context, the call is dropped if the entrance is destroyed before then.
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->m_page) return;
        if (AppThemeContext(self->m_page).prefersReducedMotion()) {
            self->finish();
            return;
        }
        // Only while the run lasts: a figure answering meanwhile must not wait for its
        // section's share to end.
        qApp->installEventFilter(self);
        self->m_anim.start();
    });
}

bool KresEntrance::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::LayoutRequest:
        // The filter sits on the application and so sees objects that are not widgets; the cast is
        // valid only after this test.
        if (watched->isWidgetType()) contentChanged(static_cast<QWidget *>(watched));
        break;
    default:
        break;
    }
    return false;
}

void KresEntrance::contentChanged(QWidget *w)
{
    // A change deep inside a section has to reach that section's effect, so the parents are
    // searched upwards. The first match ends the search, and a widget outside the sections runs
    // out at its window.
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        for (const Section &s : std::as_const(m_sections)) {
            if (s.widget != w) continue;
            if (auto *effect = dynamic_cast<EntranceEffect *>(w->graphicsEffect())) effect->contentChanged();
            return;
        }
    }
}

void KresEntrance::finish()
{
    // Set before the effects go, so a paint in between already finds the sections at their end.
    m_progress = 1.0;
    m_finished = true;
    m_anim.stop();
    qApp->removeEventFilter(this);
    // Drawn plainly from now on: an effect renders its widget through a pixmap.
    for (const Section &s : std::as_const(m_sections))
        if (s.widget) s.widget->setGraphicsEffect(nullptr);
    // Qt deleted each effect when it was replaced by null above. With the list empty, progressOf
    // answers 1 for any widget.
    m_sections.clear();
}
