#pragma once
// Opening a role's home for the gallery: the window built as start-up builds it (the real root
// view, its title bar and overlays) around a demo user.
#include "app/core/theme/app_role.h"

#include <QSize>
#include <QString>

#include <functional>

class Navigator;
class QWidget;

namespace GalleryWindow {

// Lets queued work, layouts and short animations run for `ms`.
void settle(int ms = 60);

// The demo manager ("Ayşe Yılmaz") signed in to the nursery management.
void signInDemoManager();

// Sets the role and the theme, calls `signIn`, shows `window` at `size` and replaces the root
// with `route`; returns the root navigator.
Navigator *openHome(QWidget &window, QSize size, bool dark, AppRole role, const QString &route,
                    const std::function<void()> &signIn, int settleMs = 60);

} // namespace GalleryWindow
