/*
 * Builds a row whose optional glyph, fixed-width label and stretching value all hang from the top
 * edge, so a value that wraps grows downwards. The constructor creates the children once.
 * themeChanged() then sets the parts that depend on the theme, the padding and the glyph's height,
 * and runs again on later theme changes.
 */
#include "app/core/ui/components/app_info_row.h"

#include "app/core/ui/app_text.h"

#include <QHBoxLayout>

AppInfoRow::AppInfoRow(std::optional<char32_t> icon, const QString &label, const QString &value,
                       std::optional<QColor> valueColor, double labelWidth, QWidget *parent)
    : ThemedWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_row = new QHBoxLayout(this);
    m_row->setSpacing(0);
    if (icon) {
        m_icon = new GlyphIcon(*icon, 20, [](const AppThemeContext &t) { return t.colors().primary.shade500; }, this);
        m_row->addWidget(m_icon, 0, Qt::AlignTop);
        m_row->addSpacing(12);
    }
    m_label = new AppText(label, [](const AppThemeContext &t) {
        return t.text().bodySmall.withColor(t.colors().textTertiary);
    }, this);
    m_label->setWrap(true);
    // A fixed width makes values line up across stacked rows built with the same labelWidth;
    // longer labels wrap within it.
    m_label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_label->setFixedWidth(int(std::lround(labelWidth)));
    m_row->addWidget(m_label, 0, Qt::AlignTop);
    // valueColor is captured by value because the callback outlives the constructor's arguments.
    m_value = new AppText(value, [valueColor](const AppThemeContext &t) {
        return t.text().bodyMedium.withWeight(700).withColor(valueColor ? *valueColor : t.colors().textPrimary);
    }, this);
    m_value->setWrap(true);
    m_value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_row->addWidget(m_value, 1, Qt::AlignTop);
    setAccessibleName(label + QStringLiteral(": ") + value);
    themeChanged();
}

void AppInfoRow::themeChanged()
{
    const AppThemeContext t(this);
    const int v = int(std::lround(t.spacing().xs));
    m_row->setContentsMargins(0, v, 0, v);
    if (m_icon) {
        // Level with the first line of the label and the value.
        const double line = t.text().bodyMedium.lineHeight();
        m_icon->setContentsMargins(0, 0, 0, 0);
        m_row->setAlignment(m_icon, Qt::AlignTop);
        // Never shorter than the 20 px glyph: a line height of 22.4 gives 23, one of 16 gives 20.
        m_icon->setFixedSize(20, int(std::max(20.0, std::ceil(line))));
    }
}
