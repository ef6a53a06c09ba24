#pragma once
// The design kit's tinted panel: a box in a colour of the role's theme, for notices, days and chips.
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/component_kit.h"

#include <QColor>

#include <functional>

// A rounded box tinted with a colour, bordered with it, optionally with a bar along its left
// edge; the colours are asked of the theme at every paint. With an action it is a button
// (pointer, Enter, Space).
class AppTintBox : public ThemedWidget {
    Q_OBJECT
public:
    struct Look {
        QColor fill, border, bar;   // bar invalid: none
    };
    using LookFn = std::function<Look(const AppThemeContext &)>;

    AppTintBox(LookFn look, std::function<void()> onTap = {}, QWidget *parent = nullptr);
    void setLook(LookFn look);
    bool isTappable() const { return bool(m_onTap); }

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    LookFn m_look;
    std::function<void()> m_onTap;
};
