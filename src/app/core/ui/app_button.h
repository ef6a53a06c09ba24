#pragma once
// The text buttons of dialogs and forms: filled (accent fill, white label), text (accent
// label) and outlined. Custom painted, so they follow the theme and its role colours.
#include "app/core/ui/hover_button.h"

#include <QColor>
#include <optional>

class AppButton : public HoverButton {
    Q_OBJECT
public:
    enum class Variant { filled, text, outlined };
    AppButton(const QString &label, Variant variant, QWidget *parent = nullptr);
    // A fill other than the theme's primary (destructive actions).
    void setFillColor(const QColor &c) { m_fill = c; update(); }
    QColor fillColor() const;
    Variant variant() const { return m_variant; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Variant m_variant;
    std::optional<QColor> m_fill;
};
