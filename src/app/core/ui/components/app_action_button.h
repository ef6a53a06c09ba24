#pragma once
// The buttons of the shared components: filled, outlined or text, with an optional leading
// glyph, and a busy state that shows a small progress indicator instead of the label.
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/hover_button.h"

#include <functional>
#include <optional>

class InkRipple;

class AppActionButton : public HoverButton {
    Q_OBJECT
public:
    enum class Variant { filled, outlined, text };
    using ColorFn = std::function<QColor(const AppThemeContext &)>;

    AppActionButton(const QString &label, Variant variant = Variant::filled, QWidget *parent = nullptr);

    Variant variant() const { return m_variant; }
    // A choice shown as filled while chosen changes its look in place, so the focus stays on it.
    void setVariant(Variant variant);
    void setGlyph(std::optional<char32_t> glyph, double size = 18);
    std::optional<char32_t> glyph() const { return m_glyph; }
    QString label() const { return text(); }
    void setLabel(const QString &label);
    // The accent: fill of a filled button, label and outline of the others (default primary 500).
    void setAccentFn(ColorFn fn) { m_accent = std::move(fn); update(); }
    // While busy the label gives way to a small spinner and presses do nothing.
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    // Stretches to the width it is given.
    void setExpanding(bool on);
    void setHeight(int h) { m_height = h; updateGeometry(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void changeEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    Variant m_variant;
    std::optional<char32_t> m_glyph;
    double m_glyphSize = 18;
    ColorFn m_accent;
    bool m_busy = false;
    int m_height = 40;
    InkRipple *m_ripple;
    class ProgressSpinner *m_spinner = nullptr;
};
