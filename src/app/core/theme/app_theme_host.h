#pragma once
// Keeps the application's theme in step with the current role, the theme mode and the
// density: the root view calls rebuild() whenever one of them changes (or lets bind() do it).
#include "app/core/theme/app_theme_data.h"

#include <QObject>

#include <memory>

class AppThemeHost : public QObject {
    Q_OBJECT
public:
    explicit AppThemeHost(QObject *parent = nullptr);

    // Rebuilds from the registered RoleThemeProvider and ThemeController whenever they change.
    void bind();
    // Builds the light and dark themes of the current role, applies the one the mode picks to
    // the whole application (token lookup, stylesheet, palette) and the matching bar style.
    void rebuild();

    std::shared_ptr<const AppThemeData> lightTheme() const { return m_light; }
    std::shared_ptr<const AppThemeData> darkTheme() const { return m_dark; }

    // Applies one theme to the application without the controllers (tools, tests).
    static void apply(std::shared_ptr<const AppThemeData> theme);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::shared_ptr<const AppThemeData> m_light, m_dark;
};
