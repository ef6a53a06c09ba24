/*
 * Builds the light and dark themes for the current role and pushes the chosen one into Qt and the
 * token lookup. bind() sets up an effect that calls rebuild() on each change; rebuild() merges
 * both themes, picks one and hands it to apply(), then sets the matching bar style. apply() is
 * static and uses no host state, so it also works alone.
 */
#include "app/core/theme/app_theme_host.h"

#include "app/core/theme/app_colors.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/role_theme_provider.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/theme/theme_merger.h"
#include "platform/log/dev_log.h"
#include "platform/reactive/reactive_widget.h"

#include <QApplication>
#include <QPalette>

AppThemeHost::AppThemeHost(QObject *parent) : QObject(parent) {}

bool AppThemeHost::eventFilter(QObject *watched, QEvent *event)
{
    // Only the application object's own event triggers the probe, not those of single widgets. The
    // event is passed on, not consumed.
    if (watched == qApp && event->type() == QEvent::ThemeChange) ThemeController::reprobePlatform();
    return QObject::eventFilter(watched, event);
}

void AppThemeHost::bind()
{
    if (qApp) qApp->installEventFilter(this);
    // Re-runs whenever the role, the mode or the platform brightness changes.
    effect(this, [this] {
        // These three calls discard their results: they are made so that the effect subscribes to
        // the values. The rebuild runs untracked, so whatever it reads adds no further triggers.
        if (auto *p = RoleThemeProvider::registered()) p->role();
        if (auto *t = ThemeController::registered()) t->isDark();
        ThemeMerger::density();
        untracked([this] { rebuild(); });
    });
}

void AppThemeHost::rebuild()
{
    // peek() reads the role without subscribing, so calling rebuild() directly from another effect
    // does not tie that effect to the role. Without a provider the role is AppRole::misafir, and
    // without a controller the mode is light.
    const AppRole role = RoleThemeProvider::registered() ? RoleThemeProvider::registered()->role.peek()
                                                         : AppRole::misafir;
    DevLog::log(QStringLiteral("rebuild role=") + AppRoles::memberName(role), QStringLiteral("theme.app"));
    m_light = std::make_shared<AppThemeData>(ThemeMerger::mergeV2(role, AppTheme::lightTheme(role)));
    m_dark = std::make_shared<AppThemeData>(ThemeMerger::mergeV2(role, AppTheme::darkTheme(role)));
    const bool dark = ThemeController::registered()
        ? untracked([] { return ThemeController::registered()->isDark(); }) : false;
    apply(dark ? m_dark : m_light);
    AppTheme::applySystemUI(dark ? AppTheme::darkBarStyle() : AppTheme::lightBarStyle());
}

void AppThemeHost::apply(std::shared_ptr<const AppThemeData> theme)
{
    if (qApp) {
        const AppColors *c = theme->extension<AppColors>();
        // Starts from the current palette, so colour roles not set below keep their values.
        QPalette pal = QApplication::palette();
        if (c) {
            pal.setColor(QPalette::Window, theme->scaffoldBackground);
            pal.setColor(QPalette::WindowText, c->textPrimary);
            pal.setColor(QPalette::Base, c->surface);
            pal.setColor(QPalette::AlternateBase, theme->inputFill);
            pal.setColor(QPalette::Mid, c->border);
            if (const auto *base = theme->extension<AppTheme::AppColors>()) pal.setColor(QPalette::Dark, base->inputBorder);
            pal.setColor(QPalette::Text, c->textPrimary);
            pal.setColor(QPalette::Button, c->surface);
            pal.setColor(QPalette::ButtonText, c->textPrimary);
            pal.setColor(QPalette::Highlight, c->primary.shade500);
            pal.setColor(QPalette::HighlightedText, c->onPrimary);
            pal.setColor(QPalette::PlaceholderText, c->textTertiary);
            pal.setColor(QPalette::ToolTipBase, QColor(0x3D, 0x2E, 0x1F));
            pal.setColor(QPalette::ToolTipText, Qt::white);
        }
        QApplication::setPalette(pal);
        // The sheet reads the palette; it is set once, not at every theme change.
        const QString sheet = AppTheme::styleSheet(*theme);
        // Setting a stylesheet makes Qt restyle the widgets, which is costly, so an identical
        // sheet is skipped.
        if (qApp->styleSheet() != sheet) qApp->setStyleSheet(sheet);
        QFont f(QStringLiteral("Quicksand"));
        f.setPixelSize(14);
        if (QApplication::font() != f) QApplication::setFont(f);
    }
    // Comes last, so that widgets handling the change event already see the new palette, sheet and
    // font. It also runs without a QApplication, where the theme is just stored.
    AppThemeContext::setApplicationTheme(std::move(theme));
}
