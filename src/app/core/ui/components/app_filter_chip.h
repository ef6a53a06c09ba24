#pragma once
// A pill that shows a choice as selected or not. It never changes its own state: a tap only
// calls onTap, and the caller decides the selection and rebuilds the chip.
#include "app/core/ui/hover_button.h"

#include <QColor>

#include <functional>

class AppThemeContext;
class InkRipple;

class AppFilterChip : public HoverButton {
    Q_OBJECT
public:
    using ColorFn = std::function<QColor(const AppThemeContext &)>;

    AppFilterChip(const QString &label, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);
    // A chip of its own colour: filled with it when selected, its text in it on a pale tint
    // otherwise (a status chosen among several, each with a colour of its own).
    void setAccentFn(ColorFn fn)
    {
        m_accent = std::move(fn);
        update();
    }
    bool isSelected() const { return m_selected; }
    QString label() const { return text(); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void nextCheckState() override {}

private:
    bool m_selected;
    std::function<void()> m_onTap;
    InkRipple *m_ripple;
    ColorFn m_accent;
};
