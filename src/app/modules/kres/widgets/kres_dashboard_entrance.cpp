#include "app/modules/kres/widgets/kres_dashboard_entrance.h"

#include "app/core/theme/app_theme_context.h"

#include <QEasingCurve>
#include <QGraphicsEffect>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {

// Draws its widget faded and lowered by the section's place in the shared run.
class EntranceEffect : public QGraphicsEffect {
public:
    EntranceEffect(const KresEntrance *run, double from, double to, QObject *parent)
        : QGraphicsEffect(parent), m_run(run), m_from(from), m_to(std::max(to, from + 0.01))
    {
    }

protected:
    void draw(QPainter *painter) override
    {
        const double local = std::clamp((m_run->progress() - m_from) / (m_to - m_from), 0.0, 1.0);
        if (local >= 1.0) {
            drawSource(painter);
            return;
        }
        if (local <= 0.0) return;
        // Rendered once per size: rendering the section again on every tick cost more than
        // the whole fade. What changes inside it meanwhile shows when the run ends.
        const QRectF bounds = sourceBoundingRect(Qt::LogicalCoordinates);
        if (m_pixmap.isNull() || bounds != m_bounds) {
            m_bounds = bounds;
            m_pixmap = sourcePixmap(Qt::LogicalCoordinates, &m_offset, QGraphicsEffect::PadToEffectiveBoundingRect);
        }
        if (m_pixmap.isNull()) return;
        static const QEasingCurve fade(QEasingCurve::OutQuad);
        static const QEasingCurve rise(QEasingCurve::OutCubic);
        const double dy = (1.0 - rise.valueForProgress(local)) * 0.14 * m_pixmap.deviceIndependentSize().height();
        painter->save();
        painter->setOpacity(painter->opacity() * fade.valueForProgress(local));
        painter->drawPixmap(QPointF(m_offset) + QPointF(0, dy), m_pixmap);
        painter->restore();
    }

private:
    const KresEntrance *m_run;
    double m_from, m_to;
    QPixmap m_pixmap;
    QPoint m_offset;
    QRectF m_bounds;
};

} // namespace

KresEntrance::KresEntrance(int durationMs, QWidget *page) : QObject(page), m_page(page)
{
    m_anim.setStartValue(0.0);
    m_anim.setEndValue(1.0);
    m_anim.setDuration(durationMs);
    connect(&m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_progress = v.toDouble();
        for (const QPointer<QWidget> &s : std::as_const(m_sections))
            if (s && s->graphicsEffect()) s->graphicsEffect()->update();
    });
    connect(&m_anim, &QVariantAnimation::finished, this, [this] { finish(); });
}

void KresEntrance::add(QWidget *section, double from, double to)
{
    if (!section || m_finished) return;
    m_sections.append(section);
    section->setGraphicsEffect(new EntranceEffect(this, from, to, section));
}

void KresEntrance::startAfterFrame()
{
    if (m_started) return;
    m_started = true;
    QPointer<KresEntrance> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->m_page) return;
        if (AppThemeContext(self->m_page).prefersReducedMotion()) {
            self->finish();
            return;
        }
        self->m_anim.start();
    });
}

void KresEntrance::finish()
{
    m_progress = 1.0;
    m_finished = true;
    m_anim.stop();
    // Drawn plainly from now on: an effect renders its widget through a pixmap.
    for (const QPointer<QWidget> &s : std::as_const(m_sections))
        if (s) s->setGraphicsEffect(nullptr);
    m_sections.clear();
}
