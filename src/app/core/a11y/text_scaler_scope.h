#pragma once
// Limits how far text scaling may enlarge or shrink text inside a subtree: the text scale of
// the enclosing context (the platform's, or an enclosing scope's) is clamped to 0.85 .. 1.3 and
// the subtree is given a theme whose type sizes carry the clamped factor.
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
