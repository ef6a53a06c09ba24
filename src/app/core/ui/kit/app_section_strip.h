#pragma once
// The design kit's section strip: the head of a card in the role's gradient, with the title in
// upper case in white and, when given, an action at the right.
#include "app/core/theme/app_text_style.h"
#include "app/core/ui/components/component_kit.h"

#include <QColor>
#include <QList>
#include <QMargins>

#include <functional>
#include <optional>

class AppText;
class AppThemeContext;

struct AppSectionStripOptions {
    // The gradient's colours, left to right; the primary 500 to 700 when unset.
    std::function<QList<QColor>(const AppThemeContext &)> colors;
    // The title's style (its colour is white); labelMedium, extra bold, when unset.
    std::function<TextStyle(const AppThemeContext &)> titleStyle;
    // Round the title; the medium spacing at the sides and the half step above and below when unset.
    std::optional<QMargins> padding;
    // An action at the right ("Tümünü Gör ›"), shown when both are given.
    QString actionLabel;
    std::function<void()> onAction;
};

class AppSectionStrip : public ThemedWidget {
    Q_OBJECT
public:
    using Options = AppSectionStripOptions;
    explicit AppSectionStrip(const QString &title, Options options = {}, QWidget *parent = nullptr);
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Options m_options;
    AppText *m_text;
};
