/*
 * Paints a strip with a horizontal gradient and lays a white title and an optional action button
 * on it. The constructor builds the children once from the options, while paintEvent() works out
 * the gradient colours from the current theme on each paint.
 */
#include "app/core/ui/kit/app_section_strip.h"

#include "app/core/theme/app_gradients.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/app_button.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

AppSectionStrip::AppSectionStrip(const QString &title, Options options, QWidget *parent)
    : ThemedWidget(parent), m_options(std::move(options))
{
    // The options were moved into m_options, so everything from here on has to read the member and
    // not the parameter.
    setObjectName(QStringLiteral("appSectionStrip"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(m_options.padding.value_or(QMargins(AppGap::md(), AppGap::xsSm(), AppGap::md(), AppGap::xsSm())));
    auto style = m_options.titleStyle;
    m_text = new AppText(appUpper(title), [style](const AppThemeContext &c) {
        const TextStyle s = style ? style(c) : c.text().labelMedium.withWeight(800).withLetterSpacing(0.5);
        // White is applied last, so a colour set by a custom style has no effect.
        return s.withColor(Qt::white);
    }, this);
    // The screen shows "NOTLAR" for "Notlar", but the accessible name keeps the title as it was
    // given.
    m_text->setAccessibleName(title);
    row->addWidget(m_text, 1);
    // A label without a callback would be a dead button, so both are required; the click handler
    // relies on this check.
    if (!m_options.actionLabel.isEmpty() && m_options.onAction) {
        auto *action = new AppButton(m_options.actionLabel + QStringLiteral("  ›"), AppButton::Variant::text, this);
        action->setAccessibleName(m_options.actionLabel);
        action->setFillColor(Qt::white);
        connect(action, &QAbstractButton::clicked, this, [this] { m_options.onAction(); });
        row->addWidget(action);
    }
}

QString AppSectionStrip::shownText() const { return m_text->text(); }

void AppSectionStrip::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    GradientSpec g;
    g.colors = m_options.colors ? m_options.colors(t) : QList<QColor>{t.colors().primary.shade500, t.colors().primary.shade700};
    // The gradient runs in units of the strip, from -1 at the left edge to 1 at the right, so it
    // stretches with the width.
    g.begin = {-1, 0};
    g.end = {1, 0};
    p.fillPath(ComponentPaint::roundedRect(r, 12, 12, 0, 0), g.brush(r));
}
