/*
 * Supplies Qt's accessibility layer with interfaces for some of the design system's widget
 * classes, and finds the title of the page a widget is in. ensureInstalled() must run before
 * either takes effect: it registers factory() with Qt and hands pageTitle() to
 * ScrollAreaAccessible.
 */
#include "app/core/ui/accessibility.h"

#include "app/core/shell/adaptive_shell.h"
#include "app/core/shell/shell_controller.h"
#include "app/core/ui/kit/app_page_scaffold.h"
#include "platform/a11y/scroll_area_accessible.h"
#include "platform/reactive/di.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {
// A page takes the focus itself when it opens (before its controls load, or when pushed over
// another): a screen reader announces it by its title, not as an unnamed panel.
class PageFrameAccessible : public QAccessibleWidget {
public:
    explicit PageFrameAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Client) {}
    QString text(QAccessible::Text t) const override
    {
        // A name set on the page itself wins over its title. The cast below relies on factory()
        // creating this interface only for AppPageScaffold.
        QString own = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && own.isEmpty())
            own = static_cast<const AppPageScaffold *>(widget())->title();
        return own;
    }
};

// Qt asks with the object's class name and then with those of its base classes, so subclasses
// match too; null lets the search go on. The names are plain strings, so renaming one of these
// classes without changing it here loses its role.
QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType()) return nullptr;
    if (className == QLatin1String("AppText") || className == QLatin1String("KeyChip"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::StaticText);
    if (className == QLatin1String("AppPageScaffold"))
        return new PageFrameAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

QString DesignAccessibility::pageTitle(const QWidget *w)
{
    // The nearest frame with a title wins; untitled frames are passed over.
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (auto *frame = qobject_cast<const AppPageScaffold *>(p); frame && !frame->title().isEmpty())
            return frame->title();
    // Starts again from `w` only once no frame had a title, so a frame's title beats the top bar's
    // even if the shell is nearer.
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (qobject_cast<const AdaptiveShell *>(p) && Di::isRegistered<ShellController>())
            if (const auto &header = ShellController::instance().header.peek()) return header->title;
    return {};
}

void DesignAccessibility::ensureInstalled()
{
    // The initialiser of a static runs once, which makes the repeated calls from painted texts
    // cheap.
    static const bool installed = [] {
        ScrollAreaAccessible::setPageName(&DesignAccessibility::pageTitle);
        QAccessible::installFactory(&factory);
        return true;
    }();
    Q_UNUSED(installed);
}
