#pragma once
// A custom-painted push button that tracks the pointer: hovered and pressed states, an
// animated hover amount for fills that fade, the click cursor and an accessible name. When
// focused, Space, Enter and Return press it, and a ring in the theme's primary colour is drawn
// over whatever the subclass painted, so every keyboard stop shows where the focus is.
#include <QAbstractButton>
#include <QVariantAnimation>

class HoverButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit HoverButton(QWidget *parent = nullptr);

    bool isHovered() const { return m_hovered; }
    // 0..1, follows the hovered flag over the fade duration.
    double hoverAmount() const { return m_amount; }
    void setFadeDuration(int ms) { m_fadeMs = ms; }
    // A disabled button ignores hover and shows the basic cursor.
    void setActive(bool active);
    bool isActive() const { return m_active; }
    // Sets the tooltip and, unless one was given, the accessible name.
    void setTip(const QString &tip);
    // Off for a button that marks its focus in its own way.
    void setFocusRing(bool on) { m_focusRing = on; update(); }
    bool hasFocusRing() const { return m_focusRing; }
    // Corner radius of the ring; by default that of a rounded row, at most half the height.
    void setFocusRingRadius(double r) { m_ringRadius = r; update(); }

protected:
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    bool event(QEvent *e) override;
    bool hitButton(const QPoint &pos) const override;
    void keyPressEvent(QKeyEvent *e) override;
    void setHovered(bool h);

private:
    bool m_hovered = false;
    void paintFocusRing();

    bool m_active = true;
    bool m_focusRing = true;
    double m_ringRadius = -1;
    double m_amount = 0;
    int m_fadeMs = 120;
    QVariantAnimation m_anim;
};

// A compact icon button: a glyph of the outline icon font centred in a square, an optional
// hover fill and tooltip. Colours come from a function of the theme so they follow it.
class AppIconButton : public HoverButton {
    Q_OBJECT
public:
    using ColorFn = std::function<QColor(const class AppThemeContext &, bool hovered)>;
    AppIconButton(char32_t icon, const QString &tooltip, double iconSize, int box,
                  QWidget *parent = nullptr);
    void setIcon(char32_t icon) { m_icon = icon; update(); }
    char32_t glyphIcon() const { return m_icon; }
    void setColorFn(ColorFn fn) { m_color = std::move(fn); update(); }
    void setHoverFillFn(ColorFn fn) { m_fill = std::move(fn); update(); }
    void setCornerRadius(double r) { m_radius = r; setFocusRingRadius(r); update(); }
    QSize sizeHint() const override { return QSize(m_box, m_box); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    char32_t m_icon;
    double m_iconSize;
    int m_box;
    double m_radius = 6;
    ColorFn m_color, m_fill;
};
