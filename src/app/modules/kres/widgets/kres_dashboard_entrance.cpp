/*
 * Fades and lifts the registered sections of a page into place over one animation. An added
 * section draws nothing until its share begins, so startAfterFrame has to follow the add calls for
 * it to appear. The animation writes m_progress and asks the effects to redraw, and each effect
 * reads its section's share back through progressOf. Meanwhile an application-wide event filter
 * marks an effect's cached picture as stale when the content below it changes. finish() ends the
 * run by removing the filter and the effects.
 */
#include "app/modules/kres/widgets/kres_dashboard_entrance.h"

#include "app/core/theme/app_theme_context.h"

#include <QApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsEffect>
#include <QPainter>
#include <QTimer>

#include <algorithm>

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
        // A section past its share is drawn live, even while others are still moving.
        if (local >= 1.0) {
            drawSource(painter);
            return;
        }
        if (local <= 0.0) return;
        // Rendered once per size and content: rendering the section again on every tick cost
        // more than the whole fade.
        const QRectF bounds = sourceBoundingRect(Qt::LogicalCoordinates);
        if (m_pixmap.isNull() || m_stale || bounds != m_bounds) {
            m_bounds = bounds;
            m_stale = false;
            m_pixmap = sourcePixmap(Qt::LogicalCoordinates, &m_offset, QGraphicsEffect::PadToEffectiveBoundingRect);
        }
        if (m_pixmap.isNull()) return;
        static const QEasingCurve fade(QEasingCurve::OutQuad);
        static const QEasingCurve rise(QEasingCurve::OutCubic);
        // Halfway through its share, a picture 200 high has an eased rise of 0.875, so it sits
        // 0.125 * 0.14 * 200 = 3.5 too low, at opacity 0.75.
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
        m_progress = v.toDouble();
        for (const Section &s : std::as_const(m_sections))
            if (s.widget && s.widget->graphicsEffect()) s.widget->graphicsEffect()->update();
    });
    connect(&m_anim, &QVariantAnimation::finished, this, [this] { finish(); });
}

void KresEntrance::add(QWidget *section, double from, double to)
{
    if (!section || m_finished) return;
    // The share is at least 0.01 long, which keeps progressOf from dividing by zero when `to` is
    // not above `from`.
    m_sections.append({section, from, std::max(to, from + 0.01)});
    section->setGraphicsEffect(new EntranceEffect(this, section, section));
}

double KresEntrance::progressOf(const QWidget *section) const
{
    // For a share from 0.2 to 0.6, an overall progress of 0.5 gives 0.3 / 0.4 = 0.75.
    for (const Section &s : m_sections)
        if (s.widget == section) return std::clamp((m_progress - s.from) / (s.to - s.from), 0.0, 1.0);
    return 1.0;
}

void KresEntrance::startAfterFrame()
{
    if (m_started) return;
    m_started = true;
    QPointer<KresEntrance> self(this);
    // The zero timer fires once control is back in the event loop. The page may be gone by then,
    // hence the guarded pointers.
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
        if (watched->isWidgetType()) contentChanged(static_cast<QWidget *>(watched));
        break;
    default:
        break;
    }
    // The filter only watches: returning true here would swallow the event for the whole
    // application.
    return false;
}

void KresEntrance::contentChanged(QWidget *w)
{
    // Climbs from the changed widget to the nearest section around it. It stops at a window, so a
    // dialog opened from a section does not count as that section's content.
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
    m_progress = 1.0;
    m_finished = true;
    m_anim.stop();
    // Qt ignores this when the filter was never installed, as under reduced motion.
    qApp->removeEventFilter(this);
    // Drawn plainly from now on: an effect renders its widget through a pixmap.
    for (const Section &s : std::as_const(m_sections))
        if (s.widget) s.widget->setGraphicsEffect(nullptr);
    m_sections.clear();
}
