#pragma once
// For the role shells' suites: a fresh window on the role selection, what a role's home
// published to the top bar, and a frame's deferred work run.
#include "app/core/shell/shell_controller.h"
#include "app/modules/ortak/auth/base_auth_controller.h"
#include "support/page_fixture.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTest>

#include <memory>
#include <optional>

namespace ShellProbe {

// A fresh session and a desktop-sized window on the role selection, with the sign-out's waits
// cut short.
inline std::unique_ptr<PageFixture::Shell> openRoleSelection()
{
    PageFixture::reset();
    auto shell = std::make_unique<PageFixture::Shell>(QSize(1280, 800));
    shell->open(QStringLiteral("/role-selection"));
    BaseAuthController::pushClearLimit = std::chrono::milliseconds(200);
    BaseAuthController::themeClearDelay = std::chrono::milliseconds(10);
    return shell;
}

inline std::optional<PageHeaderData> header() { return ShellController::instance().header.peek(); }

inline QStringList crumbs()
{
    QStringList out;
    if (const auto h = header())
        for (const BreadcrumbSegment &s : h->breadcrumbs) out << s.label;
    return out;
}

inline QString headerTitle()
{
    const auto h = header();
    return h ? h->title : QString();
}

inline int headerActionCount()
{
    const auto h = header();
    return h ? int(h->actions.size()) : -1;
}

// Lets the deferred work of a frame run (stack edits, header publication, regions).
inline void frame()
{
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    QTest::qWait(20);
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

} // namespace ShellProbe
