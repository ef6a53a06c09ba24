#pragma once
// The text scale of a subtree, and a scope that limits it. The root view replaces the
// platform's text scale with the user's font scale; a TextScalerScope clamps the scale of its
// enclosing context to 0.85 .. 1.3. Either gives its subtree a theme whose type sizes carry
// exactly its factor (never the product of nested factors).
#include <QPointer>
#include <QWidget>

#include <memory>

struct AppThemeData;

class TextScale {
public:
    TextScale() = delete;
    // The text scale a widget lives under: that of its nearest ancestor that sets one (a
    // TextScalerScope, or setFactor), else the platform's.
    static double of(const QWidget *widget);
    // Sets the text scale that `widget`'s subtree sees (the media data of that context).
    static void setFactor(QWidget *widget, double factor);
    // The platform's text scale; 1 when the platform leaves it unspecified.
    static double platformFactor();
    static void setPlatformFactor(double factor);   // tests and platforms that report one
    // The text scale of the application's pages: the one the root view set (the user's font
    // scale), else the platform's. For painted pages that build fonts with no widget at hand.
    static double application();
    // Makes `root`'s subtree, and the application's pages, use `factor` instead of the
    // platform's scale, with a theme whose type sizes carry it. Null `root` only forgets it.
    static void applyAtRoot(QWidget *root, double factor);
    // `base` with its type sizes at `factor` instead of the factor they carry.
    static AppThemeData themeAt(const AppThemeData &base, double factor);
};

class TextScalerScope : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMinScale = 0.85;
    static constexpr double kMaxScale = 1.3;

    explicit TextScalerScope(QWidget *child, QWidget *parent = nullptr);
    QWidget *child() const { return m_child; }
    // The clamped factor the subtree sees.
    double factor() const;
    static double clamp(double factor);
    // Rebuilds the subtree's theme (after the enclosing scale or theme changed).
    void refresh();

protected:
    bool event(QEvent *e) override;

private:
    QPointer<QWidget> m_child;
    std::shared_ptr<const AppThemeData> m_base;
    double m_applied = 0;
    bool m_refreshing = false;
};
