#pragma once
// A label and its value side by side (an optional glyph first); the value wraps and the label
// stays level with its first line.
#include "app/core/ui/components/component_kit.h"

#include <optional>

class AppText;

class AppInfoRow : public ThemedWidget {
    Q_OBJECT
public:
    AppInfoRow(std::optional<char32_t> icon, const QString &label, const QString &value,
               std::optional<QColor> valueColor = std::nullopt, double labelWidth = 100,
               QWidget *parent = nullptr);
    AppText *labelText() const { return m_label; }
    AppText *valueText() const { return m_value; }
    GlyphIcon *iconWidget() const { return m_icon; }

protected:
    void themeChanged() override;

private:
    class QHBoxLayout *m_row;
    GlyphIcon *m_icon = nullptr;
    AppText *m_label;
    AppText *m_value;
};
