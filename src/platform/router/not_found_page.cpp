/*
 * Shows the unknown route's name under a title, with a button that leads away. The page finds its
 * navigator by climbing its parents, which works only once it has been placed in one. For that
 * reason the button's state is worked out on show and not in the constructor.
 */
#include "platform/router/not_found_page.h"

#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Returns the nearest navigator, so inside a nested one the button acts on that stack and not on
// the root's.
Navigator *navigatorOf(QWidget *page)
{
    for (QWidget *w = page->parentWidget(); w; w = w->parentWidget()) {
        if (auto *nav = qobject_cast<Navigator *>(w))
            return nav;
    }
    return nullptr;
}
} // namespace

NotFoundPage::NotFoundPage(const QString &routeName, QWidget *parent) : QWidget(parent), _routeName(routeName)
{
    setObjectName(QStringLiteral("notFoundPage"));
    auto *column = new QVBoxLayout(this);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(12);

    auto *title = new QLabel(QStringLiteral("Sayfa bulunamadı"));
    title->setObjectName(QStringLiteral("notFoundTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    QFont f = title->font();
    // pointSizeF() is -1 for a font sized in pixels, so that case scales the pixel size: 10 pt
    // becomes 14 pt, 15 px becomes 21 px.
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * 1.4);
    else
        f.setPixelSize(qRound(f.pixelSize() * 1.4));
    f.setBold(true);
    title->setFont(f);

    // The name may come from a link: shown as plain text only.
    auto *name = new QLabel(routeName);
    name->setObjectName(QStringLiteral("notFoundRoute"));
    name->setTextFormat(Qt::PlainText);
    name->setAlignment(Qt::AlignCenter);
    name->setWordWrap(true);
    name->setTextInteractionFlags(Qt::TextSelectableByMouse);

    _back = new QPushButton(QStringLiteral("Geri dön"));
    _back->setObjectName(QStringLiteral("notFoundBack"));
    _back->setAccessibleName(QStringLiteral("Geri dön"));
    connect(_back, &QPushButton::clicked, this, &NotFoundPage::goBack);

    column->addWidget(title);
    column->addWidget(name);
    column->addWidget(_back, 0, Qt::AlignCenter);
}

void NotFoundPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Navigator *nav = navigatorOf(this);
    const QString initial = Router::initialRoute();
    // Must match the choices in goBack, or the button would be enabled and do nothing. The
    // navigator adds the page to its stack before showing it, so canPop() already counts it.
    const bool canLeave = nav && (nav->canPop() || (!initial.isEmpty() && Router::hasRoute(initial)));
    _back->setEnabled(canLeave);
}

void NotFoundPage::goBack()
{
    Navigator *nav = navigatorOf(this);
    if (!nav)
        return;
    if (nav->canPop()) {
        // The navigator deletes the popped page from the event loop, so this page outlives its own
        // click handler.
        nav->back();
        return;
    }
    const QString initial = Router::initialRoute();
    // Without the hasRoute check, an unregistered initial route would just open the unknown-route
    // page again.
    if (!initial.isEmpty() && Router::hasRoute(initial))
        nav->offAllNamed(initial);
}
