#pragma once
// Small pieces the driver's pages share: a bordered card, a pressable card, an icon and text
// line.
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_page_parts.h"

#include <QLayout>

#include <functional>

namespace SoforKit {

using ColorFn = std::function<QColor(const AppThemeContext &)>;

AppActionButton *buton(const QString &label, char32_t glyph,
                       AppActionButton::Variant variant = AppActionButton::Variant::filled);
// An icon and a text side by side, both in the given colours.
QWidget *ikonluSatir(char32_t glyph, const QString &text, int size, ColorFn iconColor, ColorFn textColor);

// One glyph of the icon font in a colour.
class Ikon : public QWidget {
public:
    Ikon(char32_t glyph, double size, ColorFn color, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    char32_t m_glyph;
    double m_size;
    ColorFn m_color;
};

// A rounded panel on the card surface with a thin border.
class Kart : public QWidget {
public:
    explicit Kart(int radius = 14, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int m_radius;
};

// A card that is one button: click, Enter or Space call onTap.
class BasilirKart : public HoverButton {
public:
    BasilirKart(const QString &name, std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
};

} // namespace SoforKit
