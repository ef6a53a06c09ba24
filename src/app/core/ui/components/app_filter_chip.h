#pragma once
// A pill that shows a choice as selected or not. It never changes its own state: a tap only
// calls onTap, and the caller decides the selection and rebuilds the chip.
#include "app/core/ui/hover_button.h"

#include <functional>

class InkRipple;

class AppFilterChip : public HoverButton {
    Q_OBJECT
public:
    AppFilterChip(const QString &label, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);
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
};
