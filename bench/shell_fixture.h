/*
 * Builds a fixed role home so that a benchmark can time its painting. Constructing Shell creates
 * widgets at once, so a QApplication must exist first; the constructor shows the window, sets the
 * header and drains pending events, so the first paint() starts from a settled window. After a
 * change to the widgets, settle() handles the queued events before the next paint(). themeFor()
 * stands apart and gives the light or dark theme of a role.
 */
#pragma once
// The desktop shell of a role home with a page of text, in a window with its overlay: the
// stand-in for a role home in the shell benchmark.
#include "app/core/shell/adaptive_shell.h"
#include "app/core/shell/header_host.h"
#include "app/core/ui/kit/app_page_scaffold.h"
#include "app/core/shell/shell_controller.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_host.h"
#include "app/core/theme/theme_merger.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/decorative_surfaces.h"
#include "platform/overlay/overlay_host.h"

#include <QCoreApplication>
#include <QImage>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::shared_ptr<const AppThemeData> themeFor(AppRole role, bool dark)
{
    return std::make_shared<AppThemeData>(
        ThemeMerger::mergeV2(role, dark ? AppTheme::darkTheme(role) : AppTheme::lightTheme(role)));
}

QWidget *pageBody()
{
    auto *body = new QWidget;
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(24, 24, 24, 24);
    for (int i = 0; i < 24; ++i) {
        // The style is picked through the theme context rather than fixed here, so the text takes
        // whichever theme it is given. Rows run from "Satır 0" to "Satır 23".
        v->addWidget(new AppText(QStringLiteral("Satır %1 · Çağla Şahin, Papatyalar sınıfı, 08:42 giriş").arg(i),
                                 [](const AppThemeContext &t) { return t.text().bodyMedium; }));
    }
    return body;
}

// The desktop shell of a role home with a page, in a window with its overlay.
struct Shell {
    QWidget window;
    AdaptiveShell *shell;
    QImage frame{1440, 900, QImage::Format_ARGB32_Premultiplied};

    Shell()
    {
        OverlayHost::install(&window);
        window.resize(1440, 900);
        QList<NavDestination> dests;
        for (const QString &l : {QStringLiteral("Ana Sayfa"), QStringLiteral("Çocuklar"), QStringLiteral("Sınıflar"),
                                 QStringLiteral("Yoklama"), QStringLiteral("Yemek Menüsü"), QStringLiteral("Ödemeler")}) {
            NavDestination d;
            d.label = l;
            d.icon = Lucide::house;
            d.section = QStringLiteral("GÜNLÜK");
            dests << d;
        }
        auto *page = new AppPageScaffold(QStringLiteral("Gösterge Paneli"), pageBody());
        shell = new AdaptiveShell(dests, 1, [](int) {}, new HeaderHost(page), nullptr, nullptr, std::nullopt, &window);
        // No layout here manages the shell, so it gets the window's 1440x900 by hand.
        shell->setGeometry(window.rect());
        window.show();
        PageHeaderData h;
        h.title = QStringLiteral("Gösterge Paneli");
        h.subtitle = QStringLiteral("Bugün");
        ShellController::instance().setHeader(h);
        settle();
    }
    static void settle()
    {
        // Handling one event can post others, such as layout requests, so a single pass may leave
        // work behind.
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
    void paint()
    {
        // The image is reused between calls, so the last frame must be cleared before drawing over
        // it.
        frame.fill(Qt::transparent);
        window.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
};

} // namespace
