#pragma once
// Decorative components that give the desktop pages depth and movement: the sweep-gradient
// border, the frosted-glass panel, the aurora wash, the Ken Burns photograph and the small
// gradient kit. Each honours the platform's request for reduced motion where it moves.
#include "app/core/theme/app_gradients.h"
#include "app/core/theme/role_color_scheme.h"
#include "app/core/shell/page_header.h"

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

// Clips its child to a rounded rectangle and draws the theme's premiumBorder sweep gradient
// over it as a stroke along the rectangle inset by half a pixel.
class GradientBorder : public QWidget {
    Q_OBJECT
public:
    GradientBorder(QWidget *child, double width = 1, double borderRadius = 16, QWidget *parent = nullptr);
    QWidget *child() const { return m_child; }
    QRectF strokeRect() const;
    double borderRadius() const { return m_radius; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int w) const override;

protected:
    void resizeEvent(QResizeEvent *) override;
    bool event(QEvent *e) override;

private:
    friend class GradientBorderStroke;
    QWidget *m_child;
    QWidget *m_stroke;
    double m_width;
    double m_radius;
};

// A frosted-glass panel: what lies behind it, blurred, under the theme's glass gradient, with a
// faint border, then its content.
class GlassSurface : public QWidget {
    Q_OBJECT
public:
    GlassSurface(QWidget *child, double borderRadius = 16, double blur = 24, QWidget *parent = nullptr);
    QWidget *child() const { return m_child; }
    QColor borderColor() const;
    double blurSigma() const { return m_blur; }
    // Off: no backdrop blur (the same panel without it, for comparison).
    void setBackdropEnabled(bool on) { m_backdrop = on; update(); }

    // What lies behind `widget` within `rect` (its own coordinates), painted bottom to top at
    // `scale` pixels per logical pixel.
    static QImage captureBehind(QWidget *widget, const QRect &rect, qreal scale);
    // A Gaussian-like blur (three box passes) of `sigma` logical pixels; `dpr` is the pixels per
    // logical pixel of `source`.
    static QImage blurred(const QImage &source, double sigma, qreal dpr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    QWidget *m_child;
    double m_radius;
    double m_blur;
    bool m_backdrop = true;
};

// Fills its area with the theme's aurora gradient; still unless animate is on.
class AuroraBackground : public QWidget {
    Q_OBJECT
public:
    explicit AuroraBackground(bool animate = false, int periodMs = 22000, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool m_animate;
    int m_period;
};

// A photograph that slowly pans and zooms from one random frame to another.
class KenBurnsImage : public QWidget {
    Q_OBJECT
public:
    struct Frame {
        double scale;
        QPointF align;  // -1..+1 in each axis
    };

    KenBurnsImage(const QImage &image, int shotDurationMs = 8000, double minScale = 1.08,
                  double maxScale = 1.28, Qt::AspectRatioMode fit = Qt::KeepAspectRatioByExpanding,
                  const QColor &overlayColor = Qt::transparent, QWidget *parent = nullptr);
    ~KenBurnsImage() override;

    // Keeps the running shot; the new picture shows within it.
    void setImage(const QImage &image);
    // Tests make the draws predictable; uniform numbers in [0, 1).
    void setRandomSource(std::function<double()> random);

    Frame beginFrame() const { return m_begin; }
    Frame endFrame() const { return m_end; }
    double progress() const { return m_t; }
    bool isRunning() const;
    bool isOnScreen() const { return m_visible; }
    // The scale and alignment shown now (unscaled when reduced motion is asked for).
    Frame currentFrame() const;

    Frame randomFrame();
    Frame frameDifferentFrom(const Frame &f);
    // The frame painted now: it follows the shot once the picture would move by a device pixel.
    Frame shownFrame() const { return m_shown; }
    // Re-reads whether any of the component is on screen (also done on a timer).
    void checkVisibility();
    QString visibilityKey() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;
    void timerEvent(QTimerEvent *) override;

private:
    void startShot();
    void advance();
    // How far, in device pixels, a point of the box moves between the two frames (the most).
    double movement(const Frame &a, const Frame &b) const;
    void shotFinished();
    void renderFrame(const Frame &f, qreal dpr);
    void adoptImage(const QImage &image);
    void setVisibleFlag(bool visible);

    QImage m_image;
    QImage m_scaled;  // m_image at the largest size a frame shows
    QImage m_frame;   // the frame shown, at the box's device size
    Frame m_frameOf{0, {}};
    int m_shotMs;
    double m_min, m_max;
    Qt::AspectRatioMode m_fit;
    QColor m_overlay;
    std::function<double()> m_random;
    Frame m_begin{1, {}}, m_end{1, {}}, m_shown{1, {}};
    double m_t = 0;
    bool m_visible = true;
    bool m_started = false;
    // The running shot's clock (a pause ends it: the shot restarts when seen again).
    bool m_running = false;
    QElapsedTimer m_clock;
    QBasicTimer m_tick;
    class QTimer *m_visibilityTimer;
};

struct GradientKit {
    // Top-left to bottom-right through the scheme's primaryGradient.
    static GradientSpec header(const RoleColorScheme &scheme);
};

class GradientAppBar : public QWidget {
    Q_OBJECT
public:
    GradientAppBar(const QString &title, const QString &subtitle, const RoleColorScheme &scheme,
                   const QList<HeaderAction> &actions = {}, int height = 56, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    RoleColorScheme m_scheme;
    int m_height;
};

class GradientEmpty : public QWidget {
    Q_OBJECT
public:
    GradientEmpty(const QString &title, const QString &message, char32_t icon,
                  const QList<QColor> &colors, QWidget *parent = nullptr);
    QList<QColor> colors() const { return m_colors; }

private:
    QList<QColor> m_colors;
};

class GradientLoader : public QWidget {
    Q_OBJECT
public:
    explicit GradientLoader(const RoleColorScheme &scheme, QWidget *parent = nullptr);
    QSize sizeHint() const override { return QSize(36, 36); }
    bool isSpinning() const;

protected:
    void paintEvent(QPaintEvent *) override;
    // Turns only while shown: a loader built on a page that is not shown (a stacked page, a
    // footer not reached yet) would otherwise wake the GUI thread every frame for nothing.
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    QColor m_color;
    QVariantAnimation m_spin;
};
