/*
 * Draws loading placeholders as rounded blocks with a highlight sweeping across them. The base
 * class runs a looping animation whose value becomes the phase, and each step asks for a repaint;
 * paintEvent() then draws the frame, collects blocks() from the subclass and fills them all with
 * one gradient. Subclasses supply the geometry: contentHeight() for the fixed height and blocks()
 * for the shapes. These two add up the same spacings, so a change in one has to be made in the
 * other. The sweep runs between showEvent() and hideEvent().
 */
#include "app/core/ui/components/skeletons.h"

#include <QLinearGradient>
#include <QPainter>

ShimmerColors ShimmerColors::of(const AppThemeContext &t)
{
    const ColorScale &n = t.colors().neutral;
    if (t.isDark()) return {n.shade800, n.shade700, 300};
    return {n.shade200, n.shade100, 200};
}

ShimmerSkeleton::ShimmerSkeleton(QWidget *parent) : ThemedWidget(parent)
{
    // The height is fixed by the subclasses' constructors, because contentHeight() is pure virtual
    // and cannot be called while this base is being built.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(QStringLiteral("Yükleniyor"));
    m_sweep.setStartValue(0.0);
    m_sweep.setEndValue(1.0);
    m_sweep.setLoopCount(-1);
    connect(&m_sweep, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_phase = v.toDouble();
        update();
    });
    m_sweep.setDuration(ShimmerColors::of(AppThemeContext(this)).periodMs);
}

const AppSpacing &ShimmerSkeleton::spacing() const { return AppThemeContext(this).spacing(); }

void ShimmerSkeleton::themeChanged()
{
    const int period = ShimmerColors::of(AppThemeContext(this)).periodMs;
    if (period != m_sweep.duration()) {
        // Only a sweep that was running is started again, so a theme change does not set a hidden
        // placeholder moving.
        const bool running = isSweeping();
        m_sweep.stop();
        m_sweep.setDuration(period);
        if (running) m_sweep.start();
    }
    setFixedHeight(contentHeight());
}

void ShimmerSkeleton::showEvent(QShowEvent *)
{
    setFixedHeight(contentHeight());
    m_sweep.setDuration(ShimmerColors::of(AppThemeContext(this)).periodMs);
    m_sweep.start();
}

void ShimmerSkeleton::hideEvent(QHideEvent *) { m_sweep.stop(); }

void ShimmerSkeleton::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintFrame(p, t);
    const ShimmerColors colors = ShimmerColors::of(t);
    // The band spans the width and slides from fully left to fully right.
    const double w = std::max(1, width());
    // For a width of 320 the band starts at -320, 0 and 320 at phases 0, 0.5 and 1. The bright
    // part lies from 0.35 to 0.65 of it, so at both ends it is outside the widget (-208 to -112,
    // then 432 to 528) and the loop's jump back is not seen.
    const double x0 = -w + 2 * w * m_phase;
    QLinearGradient g(QPointF(x0, 0), QPointF(x0 + w, 0));
    g.setColorAt(0, colors.base);
    g.setColorAt(0.35, colors.base);
    g.setColorAt(0.5, colors.highlight);
    g.setColorAt(0.65, colors.base);
    g.setColorAt(1, colors.base);
    g.setSpread(QGradient::PadSpread);
    QPainterPath shape;
    for (const SkeletonBlock &b : blocks()) {
        if (b.rect.width() <= 0 || b.rect.height() <= 0) continue;
        // A radius larger than half the shorter side is cut to that half: 99 on a 40 by 40 block
        // gives 20, a circle.
        const double r = std::min(b.radius, std::min(b.rect.width(), b.rect.height()) / 2);
        shape.addRoundedRect(b.rect, r, r);
    }
    p.fillPath(shape, g);
}

namespace {
// A block of a fixed width that never runs past the available width.
SkeletonBlock block(double x, double y, double w, double h, double maxRight, double radius = 4)
{
    // At x 60 with maxRight 100, a width of 180 becomes 40; an x past maxRight gives 0, and
    // paintEvent() skips the block.
    return {QRectF(x, y, std::max(0.0, std::min(w, maxRight - x)), h), radius};
}
} // namespace

// ---- list item -------------------------------------------------------------------------------

ListItemSkeleton::ListItemSkeleton(bool withAvatar, QWidget *parent)
    : ShimmerSkeleton(parent), m_withAvatar(withAvatar)
{
    setFixedHeight(contentHeight());
}

int ListItemSkeleton::contentHeight() const
{
    const AppSpacing &s = spacing();
    // Two lines of 14 and 12 with xxs between; with an avatar the row is at least 40 high inside
    // its padding.
    const double lines = 14 + s.xxs + 12;
    return int(std::ceil(2 * s.xs + (m_withAvatar ? std::max(40.0, lines) : lines)));
}

QList<SkeletonBlock> ListItemSkeleton::blocks() const
{
    const AppSpacing &s = spacing();
    const double right = width() - s.sm;
    const double inner = contentHeight() - 2 * s.xs;
    QList<SkeletonBlock> out;
    double x = s.sm;
    if (m_withAvatar) {
        out << block(x, s.xs + (inner - 40) / 2, 40, 40, right, 99);
        x += 40 + s.sm;
    }
    const double lines = 14 + s.xxs + 12;
    const double y = s.xs + (inner - lines) / 2;
    out << block(x, y, 180, 14, right) << block(x, y + 14 + s.xxs, 120, 12, right);
    return out;
}

// ---- card ------------------------------------------------------------------------------------

CardSkeleton::CardSkeleton(QWidget *parent) : ShimmerSkeleton(parent) { setFixedHeight(contentHeight()); }

int CardSkeleton::contentHeight() const
{
    const AppSpacing &s = spacing();
    // Outer margin, padding, a title of 16 and three lines of 12 with gaps of 6: the sum blocks()
    // steps through.
    return int(std::ceil(2 * s.xxs + 2 * s.sm + 16 + s.xs + 12 + 6 + 12 + 6 + 12));
}

QRectF CardSkeleton::cardRect() const
{
    const AppSpacing &s = spacing();
    // The half-pixel inset puts the 1-wide border on whole pixels, and the card's last pixel
    // inside the widget.
    return QRectF(0.5, s.xxs + 0.5, width() - 1, contentHeight() - 2 * s.xxs - 1);
}

void CardSkeleton::paintFrame(QPainter &p, const AppThemeContext &t)
{
    const double r = t.radius().md;
    p.setPen(QPen(t.colors().border, 1));
    p.setBrush(t.colors().surface);
    p.drawRoundedRect(cardRect(), r, r);
}

QList<SkeletonBlock> CardSkeleton::blocks() const
{
    const AppSpacing &s = spacing();
    const double x = s.sm;
    const double right = width() - s.sm;
    const double full = right - x;
    double y = s.xxs + s.sm;
    QList<SkeletonBlock> out;
    out << block(x, y, 220, 16, right);
    y += 16 + s.xs;
    out << block(x, y, full, 12, right);
    y += 12 + 6;
    out << block(x, y, full, 12, right);
    y += 12 + 6;
    out << block(x, y, 200, 12, right);
    return out;
}

// ---- detail ----------------------------------------------------------------------------------

DetailSkeleton::DetailSkeleton(QWidget *parent) : ShimmerSkeleton(parent) { setFixedHeight(contentHeight()); }

int DetailSkeleton::contentHeight() const
{
    const AppSpacing &s = spacing();
    return int(std::ceil(2 * s.md + 64 + s.lg + 6 * (12 + s.xs) + 12));
}

QList<SkeletonBlock> DetailSkeleton::blocks() const
{
    const AppSpacing &s = spacing();
    const double x = s.md;
    const double right = width() - s.md;
    QList<SkeletonBlock> out;
    double y = s.md;
    out << block(x, y, 64, 64, right, 99);
    const double cx = x + 64 + s.sm;
    const double col = 22 + s.xxs + 12;
    const double cy = y + (64 - col) / 2;
    out << block(cx, cy, 200, 22, right) << block(cx, cy + 22 + s.xxs, 120, 12, right);
    y += 64 + s.lg;
    for (int i = 0; i < 6; ++i) {
        out << block(x, y, right - x, 12, right);
        y += 12 + s.xs;
    }
    out << block(x, y, 240, 12, right);
    return out;
}

// ---- message bubble --------------------------------------------------------------------------

MessageBubbleSkeleton::MessageBubbleSkeleton(bool alignStart, QWidget *parent)
    : ShimmerSkeleton(parent), m_alignStart(alignStart)
{
    setFixedHeight(contentHeight());
}

int MessageBubbleSkeleton::contentHeight() const { return int(std::ceil(2 * spacing().xxs + 40)); }

QList<SkeletonBlock> MessageBubbleSkeleton::blocks() const
{
    const AppSpacing &s = spacing();
    const double avail = std::max(0.0, width() - 2 * s.sm);
    const double w = std::min(240.0, avail);
    // When the row is narrower than 240 plus both margins the bubble fills it, and both alignments
    // give the same x: width 200 with an sm of 12 would make w 176 and x 12 either way.
    const double x = m_alignStart ? s.sm : width() - s.sm - w;
    return {SkeletonBlock{QRectF(x, s.xxs, w, 40), AppThemeContext(this).radius().md}};
}
