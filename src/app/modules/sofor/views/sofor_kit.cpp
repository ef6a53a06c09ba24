/*
 * Builds small widgets that the driver's pages put into their own layouts. Both functions return a
 * widget without a parent, so the caller has to place it in a layout or give it one; the card
 * paints its own background and reads the theme again at each paint.
 */
#include "app/modules/sofor/views/sofor_kit.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_stil.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace SoforKit {

AppActionButton *buton(const QString &label, char32_t glyph, AppActionButton::Variant variant)
{
    auto *b = new AppActionButton(label, variant);
    b->setGlyph(glyph);
    b->setAccessibleName(label);
    return b;
}

QWidget *ikonluSatir(char32_t glyph, const QString &text, int size, ColorFn iconColor, ColorFn textColor)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(AppGap::xxsXs());
    // The glyph is two larger than the text and its square box six larger: a size of 13 gives 15
    // inside 19.
    auto *ikon = new GlyphIcon(glyph, size + 2, std::move(iconColor));
    ikon->setFixedSize(size + 6, size + 6);
    h->addWidget(ikon);
    h->addWidget(appMetin(text, AppStil::metin(size, 400, std::move(textColor))));
    w->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    return w;
}

Kart::Kart(int radius, QWidget *parent) : QWidget(parent), m_radius(radius) {}

void Kart::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half pixel inset puts the one pixel border on pixel centres, so it is not cut at the
    // widget's edge.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    p.fillPath(path, t.colors().surfaceElevated);
    p.setPen(QPen(t.colors().border, 1));
    p.drawPath(path);
}

} // namespace SoforKit
