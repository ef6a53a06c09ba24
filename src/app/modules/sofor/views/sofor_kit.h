#pragma once
// Small pieces the driver's pages share: a button with its icon, a bordered card, an icon and
// text line.
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/kit/app_page_parts.h"

#include <QLayout>

#include <functional>

namespace SoforKit {

using ColorFn = std::function<QColor(const AppThemeContext &)>;

AppActionButton *buton(const QString &label, char32_t glyph,
                       AppActionButton::Variant variant = AppActionButton::Variant::filled);
// An icon and a text side by side, both in the given colours.
QWidget *ikonluSatir(char32_t glyph, const QString &text, int size, ColorFn iconColor, ColorFn textColor);

// A rounded panel on the card surface with a thin border.
class Kart : public QWidget {
public:
    explicit Kart(int radius = 14, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int m_radius;
};

} // namespace SoforKit
