#pragma once
// Small building blocks the shared components are painted with: a widget that follows theme
// changes, box shadows, the ink ripple of a press, a circular progress indicator, the zoom-in
// entrance, rounded shapes and the curves the components animate on.
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/app_text_style.h"

#include <QElapsedTimer>
#include <QGraphicsEffect>
#include <QPainterPath>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

struct BoxShadow;  // app_elevation.h

// A widget that re-reads its tokens (margins, fonts, sizes) when its theme changes.
class ThemedWidget : public QWidget {
    Q_OBJECT
public:
    explicit ThemedWidget(QWidget *parent = nullptr) : QWidget(parent) {}

protected:
    // Called on every theme change of this widget's subtree; reapply token-based geometry.
    virtual void themeChanged() {}
    bool event(QEvent *e) override;
};

class QScrollArea;

// A scroll area that draws nothing of its own: no frame, no fill behind its content.
void makePlainScrollArea(QScrollArea *area);

namespace ComponentPaint {
// A rounded rectangle with its own radius per corner (top-left, top-right, bottom-right,
// bottom-left).
QPainterPath roundedRect(const QRectF &r, double tl, double tr, double br, double bl);
// Draws one shadow of a rounded rectangle (blur and spread as the tokens give them).
void boxShadow(QPainter &p, const QRectF &rect, double radius, const BoxShadow &shadow);
void boxShadows(QPainter &p, const QRectF &rect, double radius, const QList<BoxShadow> &shadows);
// A shadow under an arbitrary shape.
void pathShadow(QPainter &p, const QPainterPath &path, const BoxShadow &shadow);
// A blurred circle (halos, pin shadows).
void circleShadow(QPainter &p, const QPointF &center, double radius, const BoxShadow &shadow);
// A filled heart in the box.
QPainterPath heart(const QRectF &box);
// The text style as a font, with letter spacing.
QFont font(const TextStyle &style);
} // namespace ComponentPaint

namespace ComponentCurves {
// Ease-out cubic (0.215, 0.61, 0.355, 1).
QEasingCurve easeOutCubic();
// The emphasized ease-in-out: two cubic pieces meeting at (0.166666, 0.4).
QEasingCurve emphasized();
} // namespace ComponentCurves

// The ink ripple of a press: a circle that grows from the press point and fades out.
class InkRipple : public QObject {
    Q_OBJECT
public:
    explicit InkRipple(QWidget *owner);
    void start(const QPointF &origin);
    // Draws the ripple clipped to `shape` in `color` (its alpha is the ripple's strongest).
    void paint(QPainter &p, const QPainterPath &shape, const QColor &color) const;
    bool isActive() const { return m_anim.state() == QAbstractAnimation::Running; }

private:
    QWidget *m_owner;
    QPointF m_origin;
    double m_t = 1;
    QVariantAnimation m_anim;
};

// A circular progress indicator that spins while shown.
class ProgressSpinner : public QWidget {
    Q_OBJECT
public:
    using ColorFn = std::function<QColor(const AppThemeContext &)>;
    ProgressSpinner(int diameter, double stroke, QWidget *parent = nullptr);
    void setColorFn(ColorFn fn) { m_color = std::move(fn); update(); }
    QSize sizeHint() const override { return QSize(m_diameter, m_diameter); }

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    int m_diameter;
    double m_stroke;
    ColorFn m_color;
    QVariantAnimation m_anim;
};

// The entrance of an empty or error state: the content grows and fades in from nothing to
// full size, once, when it is first shown.
class ZoomInEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    ZoomInEffect(int durationMs, const QEasingCurve &curve, QObject *parent = nullptr);
    void start();
    double progress() const { return m_value; }
    int duration() const { return m_anim.duration(); }
    bool isRunning() const { return m_anim.state() == QAbstractAnimation::Running; }

protected:
    void draw(QPainter *painter) override;

private:
    QVariantAnimation m_anim;
    double m_value = 0;
    bool m_started = false;
};

// One glyph of the outline icon font in a fixed square, coloured from the theme.
class GlyphIcon : public QWidget {
    Q_OBJECT
public:
    using ColorFn = std::function<QColor(const AppThemeContext &)>;
    GlyphIcon(char32_t glyph, double size, ColorFn color, QWidget *parent = nullptr);
    void setGlyph(char32_t glyph) { m_glyph = glyph; update(); }
    void setColorFn(ColorFn fn) { m_color = std::move(fn); update(); }
    char32_t glyph() const { return m_glyph; }
    double glyphSize() const { return m_size; }
    QColor color() const { return m_color(AppThemeContext(this)); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    char32_t m_glyph;
    double m_size;
    ColorFn m_color;
};
