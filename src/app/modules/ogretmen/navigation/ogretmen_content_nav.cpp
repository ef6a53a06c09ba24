#include "app/modules/ogretmen/navigation/ogretmen_content_nav.h"

#include "app/core/refresh/refresh_registry.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/shell/header_host.h"
#include "app/core/shell/shell_controller.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_routes.h"
#include "app/modules/ogretmen/navigation/ogretmen_nav_controller.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QHash>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {
constexpr int kNavigatorIdBase = 5300;
constexpr int kFadeInMs = 280;

QHash<int, QPointer<Navigator>> &navigators()
{
    static QHash<int, QPointer<Navigator>> map;
    return map;
}

QHash<int, OgretmenStackObserver *> &observers()
{
    static QHash<int, OgretmenStackObserver *> map;
    return map;
}

QHash<int, QList<HeaderAction>> &pageActions()
{
    static QHash<int, QList<HeaderAction>> map;
    return map;
}

OgretmenPageActions::BellFactory &bellFactory()
{
    static OgretmenPageActions::BellFactory f;
    return f;
}

std::shared_ptr<OgretmenNavController> navController() { return Di::findShared<OgretmenNavController>(); }

QCoro::Task<QVariant> completedWithoutValue() { co_return QVariant(); }

// A missing value and an empty map open the same page.
bool sameArguments(const QVariant &a, const QVariant &b)
{
    const auto blank = [](const QVariant &v) {
        return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QVariantMap && v.toMap().isEmpty());
    };
    if (blank(a) || blank(b)) return blank(a) && blank(b);
    return a == b;
}

QCoro::Task<QVariant> openGlobal(const QString &path, const QVariant &arguments)
{
    return Router::toNamed(path, arguments);
}

PushOptions fadeIn(const QVariant &arguments)
{
    PushOptions po;
    po.arguments = arguments;
    po.transition = Transition::FadeIn;
    po.durationMs = kFadeInMs;
    return po;
}
} // namespace

// ---- OgretmenStackObserver ---------------------------------------------------------------------

OgretmenStackObserver::OgretmenStackObserver(OgretmenPage page, QString title, QString rootPath)
    : m_page(page), m_title(std::move(title)), m_rootPath(std::move(rootPath))
{
}

void OgretmenStackObserver::didPush(const RouteInfo &route, const RouteInfo &)
{
    m_stack.append(route);
    sync();
}

void OgretmenStackObserver::didPop(const RouteInfo &route, const RouteInfo &)
{
    removeKey(route.key);
    sync();
}

void OgretmenStackObserver::didReplace(const RouteInfo &newRoute, const RouteInfo &oldRoute)
{
    if (oldRoute.isValid()) removeKey(oldRoute.key);
    m_stack.append(newRoute);
    sync();
}

void OgretmenStackObserver::didRemove(const RouteInfo &route, const RouteInfo &)
{
    removeKey(route.key);
    sync();
}

void OgretmenStackObserver::removeKey(quint64 key)
{
    m_stack.removeIf([key](const RouteInfo &r) { return r.key == key; });
}

PageHeaderData OgretmenStackObserver::header() const
{
    const OgretmenPage page = m_page;
    PageHeaderData h;
    h.breadcrumbs.append({QStringLiteral("Öğretmen"), [] {
                              if (auto nav = navController()) nav->goHome();
                          }, std::nullopt});
    BreadcrumbSegment pageCrumb{m_title, {}, std::nullopt};
    if (m_stack.size() >= 2) pageCrumb.onTap = [] { OgretmenContentNav::popToRoot(); };
    h.breadcrumbs.append(pageCrumb);
    h.title = m_title;

    for (int i = 1; i < m_stack.size(); ++i) {
        const RouteInfo &route = m_stack[i];
        if (route.name == m_rootPath) continue;
        const OgretmenContentRoute *row = OgretmenContentRoutes::find(route.name);
        if (!row) continue;
        BreadcrumbSegment s{row->labelFor(route.arguments), {}, std::nullopt};
        if (i == m_stack.size() - 1) {
            h.title = s.label;
        } else {
            const quint64 key = route.key;
            s.onTap = [page, key] {
                if (Navigator *n = OgretmenContentNav::_navigatorOf(page)) n->untilRoute(key);
            };
        }
        h.breadcrumbs.append(s);
    }

    if (m_stack.size() > 1) {
        h.actions.append(HeaderAction::icon(Lucide::x, QStringLiteral("Geri"), [page] {
            Navigator *n = OgretmenContentNav::_navigatorOf(page);
            if (n && n->canPop()) n->back();
        }));
    }
    const QString lastName = m_stack.isEmpty() ? m_rootPath : m_stack.last().name;
    const OgretmenContentRoute *lastRow = OgretmenContentRoutes::find(lastName);
    if (lastRow && lastRow->actions)
        h.actions.append(lastRow->actions());
    else
        h.actions.append(OgretmenPageActions::actionsFor(page));
    if (lastName != QLatin1String("/bildirimler")) {
        h.actions.append(OgretmenPageActions::bell([] {
            if (auto nav = navController()) nav->goBildirimler();
        }));
    }
    return h;
}

void OgretmenStackObserver::sync()
{
    auto nav = navController();
    if (!nav || nav->page.peek() != m_page) return;
    ShellController::instance().setHeader(header());
}

// ---- OgretmenContentNavigator ------------------------------------------------------------------

OgretmenContentNavigator::OgretmenContentNavigator(OgretmenPage page, QWidget *parent)
    : QWidget(parent), m_page(page)
{
    const QString name = OgretmenPages::name(page);
    setObjectName(QStringLiteral("ogretmenArea_") + name);
    const QString root = OgretmenPages::rootPath(page);
    m_observer = std::make_unique<OgretmenStackObserver>(page, OgretmenPages::title(page), root);

    m_navigator = new Navigator;
    m_navigator->setObjectName(QStringLiteral("ogretmen.") + name);
    // The pages of an area keep their controllers as long as the home does.
    m_navigator->setScopeMode(Navigator::ScopeMode::Enclosing);
    m_navigator->setId(kNavigatorIdBase + int(page));
    m_navigator->addObserver(m_observer.get());
    // Pages inside publish no header of their own: the observer does.
    auto *host = new HeaderHost(m_navigator, this);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(host);

    OgretmenContentNav::_register(page, m_navigator);
    OgretmenContentNav::_registerObserver(page, m_observer.get());

    if (auto nav = navController()) {
        m_pageSub = nav->page.listen([this](const OgretmenPage &current) {
            if (current != m_page) return;
            m_observer->sync();
        });
    }

    PushOptions options;
    options.transition = Transition::None;
    options.durationMs = 0;
    auto navigation = m_navigator->to([root] { return OgretmenContentRoutes::build(root, QVariant()); }, root, options);
    Q_UNUSED(navigation)
}

OgretmenContentNavigator::~OgretmenContentNavigator()
{
    m_pageSub.cancel();
    m_navigator->removeObserver(m_observer.get());
    m_navigator->setId(-1);
    OgretmenContentNav::_unregister(m_page, m_navigator);
    OgretmenContentNav::_unregisterObserver(m_page, m_observer.get());
}

bool OgretmenContentNavigator::event(QEvent *e)
{
    // The window's Escape shortcut (it closes dialogs) would take the key first: claim it while
    // this area has a page to go back from.
    if (e->type() == QEvent::ShortcutOverride) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier && m_navigator && m_navigator->canPop()) {
            e->accept();
            return true;
        }
    }
    return QWidget::event(e);
}

void OgretmenContentNavigator::keyPressEvent(QKeyEvent *e)
{
    // Escape that no page inside took: back one page in this area (repeats included).
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        popNested();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool OgretmenContentNavigator::popNested()
{
    if (!m_navigator || !m_navigator->canPop()) return false;
    m_navigator->back();
    return true;
}

bool OgretmenContentNavigator::handleBack()
{
    auto nav = navController();
    if (nav && nav->page.peek() != m_page) return true;   // not ours: swallowed, nothing happens
    return popNested();
}

// ---- OgretmenContentNav ------------------------------------------------------------------------

Navigator *OgretmenContentNav::_navigatorOf(OgretmenPage page) { return navigators().value(int(page)).data(); }

void OgretmenContentNav::_register(OgretmenPage page, Navigator *navigator) { navigators().insert(int(page), navigator); }

void OgretmenContentNav::_unregister(OgretmenPage page, Navigator *navigator)
{
    auto it = navigators().find(int(page));
    if (it != navigators().end() && (it->data() == navigator || it->isNull())) navigators().erase(it);
}

OgretmenStackObserver *OgretmenContentNav::_observerOf(OgretmenPage page) { return observers().value(int(page)); }

void OgretmenContentNav::_registerObserver(OgretmenPage page, OgretmenStackObserver *observer)
{
    observers().insert(int(page), observer);
}

void OgretmenContentNav::_unregisterObserver(OgretmenPage page, OgretmenStackObserver *observer)
{
    auto it = observers().find(int(page));
    if (it != observers().end() && *it == observer) observers().erase(it);
}

Navigator *OgretmenContentNav::_activeNavigator()
{
    auto nav = navController();
    if (!nav) return nullptr;
    return _navigatorOf(nav->page.peek());
}

QCoro::Task<QVariant> OgretmenContentNav::push(QWidget *context, const QString &path, const QVariant &arguments)
{
    const QWidget *where = context ? context : Router::root();
    if (where && ResponsiveContext::isMobile(where)) return openGlobal(path, arguments);
    Navigator *n = _activeNavigator();
    if (!n) return openGlobal(path, arguments);
    const RouteInfo top = n->current();
    if (top.name == path && sameArguments(top.arguments, arguments)) return completedWithoutValue();
    return n->to([path, arguments] { return OgretmenContentRoutes::build(path, arguments); }, path, fadeIn(arguments));
}

bool OgretmenContentNav::pop(QWidget *context)
{
    const QWidget *where = context ? context : Router::root();
    if (where && ResponsiveContext::isMobile(where)) return Router::back();
    Navigator *n = _activeNavigator();
    if (!n || !n->canPop()) return false;
    return n->back();
}

bool OgretmenContentNav::canPop()
{
    Navigator *n = _activeNavigator();
    return n && n->canPop();
}

void OgretmenContentNav::popToRoot()
{
    Navigator *n = _activeNavigator();
    if (!n) return;
    n->until([](const QString &) { return false; });
}

void OgretmenContentNav::popToRootOf(OgretmenPage page)
{
    Navigator *n = _navigatorOf(page);
    if (!n) return;
    n->until([](const QString &) { return false; });
}

// ---- OgretmenPageActions -----------------------------------------------------------------------

void OgretmenPageActions::registerActions(OgretmenPage page, const QList<HeaderAction> &actions)
{
    pageActions().insert(int(page), actions);
    if (auto *o = OgretmenContentNav::_observerOf(page)) o->sync();
}

void OgretmenPageActions::unregister(OgretmenPage page)
{
    pageActions().remove(int(page));
    if (auto *o = OgretmenContentNav::_observerOf(page)) o->sync();
}

QList<HeaderAction> OgretmenPageActions::actionsFor(OgretmenPage page) { return pageActions().value(int(page)); }

void OgretmenPageActions::setBell(BellFactory factory) { bellFactory() = std::move(factory); }

HeaderAction OgretmenPageActions::bell(std::function<void()> onTap)
{
    if (bellFactory()) return bellFactory()(std::move(onTap));
    return HeaderAction::icon(Lucide::bell, QStringLiteral("Bildirimler"), std::move(onTap));
}
