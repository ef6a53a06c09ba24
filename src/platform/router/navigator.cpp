/*
 * Keeps a stack of pages in one widget, with the top page on screen and the ones below hidden but
 * alive. Opening goes through open, which detaches the pages that must leave, has buildPage run
 * the binding and the builder, and lets install show the page, notify and retire the old ones.
 * Going back runs through popTo. A page's dependency scope either ends with its entry or is left
 * to the page around the navigator, recorded in a map that all navigators share. Focus and
 * pictures are taken before pages are hidden, and widgets are deleted after the observers were
 * told.
 */
#include "platform/router/navigator.h"

#include "platform/log/dev_log.h"
#include "platform/overlay/dialog_host.h"
#include "platform/overlay/motion.h"
#include "platform/overlay/overlay_host.h"
#include "platform/overlay/pending_result.h"
#include "platform/reactive/di.h"
#include "platform/router/router.h"

#include <QApplication>
#include <QHash>
#include <QResizeEvent>

namespace {

// Starts at 1 because a key of 0 marks a RouteInfo as "no route".
quint64 g_nextRouteKey = 1;

// Scopes of pages inside a nested navigator, disposed together with the page that holds it.
QHash<quint64, QList<quint64>> &adoptions()
{
    static QHash<quint64, QList<quint64>> map;
    return map;
}

// Works depth first and newest first: if scope 5 adopted 7 and then 8, the order is 8, 7, 5. A
// scope of 0 means "none" and is ignored.
void disposeScopeTree(quint64 scope)
{
    if (scope == 0)
        return;
    // take() removes the list from the map before the recursion, which changes the same map.
    const QList<quint64> children = adoptions().take(scope);
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        disposeScopeTree(*it);
    Di::disposeScope(scope);
}

// Needed when a build fails: the scope is disposed at once, so its parent must not list it and
// dispose it a second time later.
void unadopt(quint64 scope)
{
    for (auto it = adoptions().begin(); it != adoptions().end(); ++it)
        it->removeAll(scope);
}

RouteInfo makeInfo(const QString &name, const QVariant &arguments, bool named)
{
    RouteInfo info;
    info.key = g_nextRouteKey++;
    info.name = name;
    info.path = Router::pathOf(name);
    info.parameters = Router::parametersOf(name);
    info.arguments = arguments;
    info.named = named;
    return info;
}

// An adopted scope is left alone, since the enclosing page disposes it. An owned one is set to 0
// after disposal, so a second call does nothing; open relies on this, because it releases the
// leaving entries early and retire releases them again.
void releaseScope(quint64 &scope, bool adopted)
{
    if (scope != 0 && !adopted)
        disposeScopeTree(scope);
    if (!adopted)
        scope = 0;
}

} // namespace

Navigator::Navigator(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("navigator"));
}

Navigator::~Navigator()
{
    if (_id >= 0)
        Router::unregisterNested(_id, this);
    // The cover goes first, while the pages it was drawn over still exist.
    delete _cover;
    _cover = nullptr;
    // Top first; each page goes before the controllers of its scope.
    while (!_stack.isEmpty()) {
        Entry entry = _stack.takeLast();
        entry.result->complete({});
        // The QPointer is null if something else already deleted the page, and deleting null does
        // nothing.
        delete entry.info.page.data();
        releaseScope(entry.scope, entry.adopted);
    }
}

// Going from 2 to 5 gives up 2 before 5 is registered; a negative id only takes the navigator out.
void Navigator::setId(int id)
{
    if (_id == id)
        return;
    if (_id >= 0)
        Router::unregisterNested(_id, this);
    _id = id;
    if (_id >= 0)
        Router::registerNested(_id, this);
}

bool Navigator::isRoot() const { return Router::root() == this; }

bool Navigator::reportsRouting() const { return _reportsRouting || isRoot(); }

RouteInfo Navigator::current() const { return _stack.isEmpty() ? RouteInfo{} : _stack.last().info; }

QList<RouteInfo> Navigator::routes() const
{
    QList<RouteInfo> list;
    for (const Entry &e : _stack)
        list.append(e.info);
    return list;
}

void Navigator::addObserver(RouteObserver *observer)
{
    if (observer && !_observers.contains(observer))
        _observers.append(observer);
}

void Navigator::removeObserver(RouteObserver *observer) { _observers.removeAll(observer); }

QCoro::Task<QVariant> Navigator::toNamed(QString name, QVariant arguments)
{
    // Runs before the first suspension, so the page is already on the stack when the caller gets
    // the task. An exception from the build is kept in the task and reaches whoever awaits it.
    auto result = openNamed(name, arguments, Mode::Push);
    co_return co_await PendingResult::wait(std::move(result));
}

QCoro::Task<QVariant> Navigator::offNamed(QString name, QVariant arguments)
{
    auto result = openNamed(name, arguments, Mode::Replace);
    co_return co_await PendingResult::wait(std::move(result));
}

QCoro::Task<QVariant> Navigator::offAllNamed(QString name, QVariant arguments)
{
    auto result = openNamed(name, arguments, Mode::ClearAll);
    co_return co_await PendingResult::wait(std::move(result));
}

QCoro::Task<QVariant> Navigator::push(QWidget *page, QString name, PushOptions options)
{
    // The binding runs before the page is taken over and could delete it. The guard then yields
    // null, and buildPage puts an empty widget in its place.
    QPointer<QWidget> guard(page);
    // The page is already built, so a scope is opened only when a binding is there to register
    // something in it.
    auto result = open(makeInfo(name, options.arguments, false), [guard] { return guard.data(); }, options.binding,
                       options.transition.value_or(Transition::Default), options.durationMs, Mode::Push,
                       bool(options.binding));
    co_return co_await PendingResult::wait(std::move(result));
}

QCoro::Task<QVariant> Navigator::to(PageBuilder builder, QString name, PushOptions options)
{
    auto result = open(makeInfo(name, options.arguments, false), builder, options.binding,
                       options.transition.value_or(Transition::Default), options.durationMs, Mode::Push, true);
    co_return co_await PendingResult::wait(std::move(result));
}

// A route without a page builder counts as unknown too. The info keeps the requested name, so
// current() shows what was asked for and not the name of the fallback route.
std::shared_ptr<PendingResult> Navigator::openNamed(const QString &name, const QVariant &arguments, Mode mode)
{
    RouteInfo info = makeInfo(name, arguments, true);
    std::optional<RouteDef> def = Router::find(info.path);
    if (!def || !def->page) {
        DevLog::log(QStringLiteral("no route named %1; opening the unknown-route page").arg(info.path),
                    QStringLiteral("router"), 900);
        def = Router::unknownRoute();
    }
    return open(std::move(info), def->page, def->binding, def->transition, def->durationMs, mode, true);
}

std::shared_ptr<PendingResult> Navigator::open(RouteInfo info, const PageBuilder &builder,
                                               const std::function<void()> &binding, Transition transition,
                                               std::optional<int> durationMs, Mode mode, bool scoped)
{
    // A running cover must end first, as animate would overwrite the only pointer to it.
    finishTransition();
    if (mode == Mode::ClearAll)
        closeModals();   // first, so that the focus they give back is seen below
    // Read before pages are hidden, because hiding the page that holds the focus moves the focus
    // elsewhere.
    const bool takeFocus = focusIsHere();

    Entry entry;
    entry.info = std::move(info);
    entry.result = PendingResult::create();
    entry.transition = transition == Transition::Default ? Router::defaultTransition() : transition;
    entry.durationMs = durationMs.value_or(Router::defaultDurationMs());
    auto result = entry.result;

    // Pages that leave the stack give up their controllers before the new page's binding runs:
    // a binding that registers only what is missing then registers it anew for the new page,
    // instead of finding the old page's controller that is about to be removed.
    QList<Entry> leaving;
    if (mode == Mode::Replace && !_stack.isEmpty()) {
        leaving.append(_stack.takeLast());
    } else if (mode == Mode::ClearAll) {
        // The stack stays empty while the new page's binding and builder run, so current() is
        // invalid for them.
        leaving = std::exchange(_stack, {});
    }
    for (Entry &e : leaving)
        releaseScope(e.scope, e.adopted);
    // Replacing or clearing an empty stack is an ordinary push, so observers get didPush and not
    // didReplace with an invalid old route.
    if (mode != Mode::Push && leaving.isEmpty())
        mode = Mode::Push;

    try {
        buildPage(entry, builder, binding, scoped);
    } catch (...) {
        if (leaving.isEmpty() && !_stack.isEmpty())
            throw;   // nothing changed; the caller hears of the failure
        // Pages already left the stack: never leave it empty, show the unknown-route page.
        const RouteDef fallback = Router::unknownRoute();
        Entry stand = entry;
        stand.info.page = nullptr;
        buildPage(stand, fallback.page, {}, scoped);
        install(std::move(stand), mode, std::move(leaving), takeFocus);
        throw;
    }
    install(std::move(entry), mode, std::move(leaving), takeFocus);
    return result;
}

void Navigator::buildPage(Entry &entry, const PageBuilder &builder, const std::function<void()> &binding, bool scoped)
{
    if (scoped) {
        // Asked before beginBuild passes the new scope to the router, since the lookup can fall
        // back on the router's building scope.
        const quint64 parent = enclosingScope();
        // The key makes the label differ for two openings of one path, such as "/x#7" and "/x#9".
        entry.scope = Di::beginScope(entry.info.path + QLatin1Char('#') + QString::number(entry.info.key));
        entry.adopted = parent != 0;
        if (parent != 0)
            adoptions()[parent].append(entry.scope);
    }
    Router::beginBuild(entry.info, entry.scope);
    QWidget *page = nullptr;
    try {
        // The binding goes first so that the builder can find the controllers it registers.
        if (binding)
            binding();
        page = builder ? builder() : nullptr;
    } catch (...) {
        QString what = QStringLiteral("unknown error");
        // Rethrowing inside the handler is the way to read the message of an exception caught by
        // "...". The outer throw further down still passes on the original.
        try {
            throw;
        } catch (const std::exception &e) {
            what = QString::fromUtf8(e.what());
        } catch (...) {
        }
        DevLog::log(QStringLiteral("building %1 failed: %2").arg(entry.info.name, what), QStringLiteral("router"), 1000);
        if (scoped) {
            // The scope is closed, taken off its parent's list and then disposed. Zeroing it
            // afterwards keeps a copy of the entry from releasing it again.
            Di::endScope();
            unadopt(entry.scope);
            disposeScopeTree(entry.scope);
            entry.scope = 0;
            entry.adopted = false;
        }
        Router::endBuild();
        throw;
    }
    if (scoped)
        Di::endScope();
    Router::endBuild();
    if (!page) {
        DevLog::log(QStringLiteral("route %1 built no page").arg(entry.info.name), QStringLiteral("router"), 900);
        // install uses the page without a null check, so an empty widget stands in for a missing
        // one.
        page = new QWidget;
    }
    entry.info.page = page;
}

// Returns 0 when the pages should own their scopes. Otherwise it climbs the widget tree: install
// makes pages direct children of their navigator, so a widget whose parent is a Navigator is
// looked up in that stack. A page without a scope is passed over and the climb goes on to the next
// navigator outwards.
quint64 Navigator::enclosingScope() const
{
    if (_scopeMode == ScopeMode::Own || (_scopeMode == ScopeMode::Auto && isRoot()))
        return 0;
    for (const QWidget *w = this; w; w = w->parentWidget()) {
        const auto *nav = qobject_cast<const Navigator *>(w->parentWidget());
        if (!nav)
            continue;
        for (const Entry &e : nav->_stack) {
            if (e.info.page == w && e.scope != 0)
                return e.scope;
        }
    }
    // A navigator made while its page is being built (a role home building its tabs).
    return Router::buildingScope();
}

void Navigator::install(Entry entry, Mode mode, QList<Entry> leaving, bool takeFocus)
{
    // leaving is in stack order, so its last entry is the old top.
    const RouteInfo previous = !leaving.isEmpty() ? leaving.last().info
                               : _stack.isEmpty() ? RouteInfo{}
                                                  : _stack.last().info;
    QWidget *oldPage = previous.page;
    if (mode == Mode::Push && !_stack.isEmpty() && oldPage) {
        // Saved only for a push, where the old page will be shown again. Focus on the page widget
        // itself is not saved, as isAncestorOf excludes it; popTo then focuses the page anyway.
        QWidget *fw = QApplication::focusWidget();
        if (fw && oldPage->isAncestorOf(fw))
            _stack.last().lastFocus = fw;
    }

    const int ms = Motion::duration(entry.durationMs);
    const bool animated = ms > 0 && entry.transition != Transition::None && entry.transition != Transition::Default
                          && oldPage && oldPage->isVisible() && isVisible() && !rect().isEmpty();
    // The picture must be taken before the new page covers the old one and hide() is called.
    const QPixmap below = animated ? oldPage->grab() : QPixmap();

    QWidget *page = entry.info.page;
    // setParent hides the widget, so the show() below is needed even for a page that was visible
    // before.
    page->setParent(this);
    page->setGeometry(rect());
    _stack.append(std::move(entry));
    page->show();
    page->raise();
    if (oldPage)
        oldPage->hide();
    // A page fading in is drawn live under the old page's picture fading out (the same blend),
    // so it is not rendered before its first paint and what it shows meanwhile is on screen.
    if (animated)
        animate(below, _stack.last().transition == Transition::FadeIn ? QPixmap() : page->grab(),
                _stack.last().transition, ms, true);
    if (takeFocus)
        page->setFocus(Qt::OtherFocusReason);

    // Copies, because an observer or a slot may navigate or change the observer list during the
    // loops.
    const RouteInfo now = _stack.last().info;
    const auto observers = _observers;
    if (mode == Mode::Replace) {
        for (RouteObserver *o : observers)
            o->didReplace(now, previous);
        Q_EMIT replaced(previous.name, now.name);
        report(now, previous, false, previous.name);
    } else {
        for (RouteObserver *o : observers)
            o->didPush(now, previous);
        Q_EMIT pushed(now.name, previous.name);
        // Clearing A, B, C for D tells didPush(D, C) first and then didRemove for C, B and A.
        for (auto it = leaving.crbegin(); it != leaving.crend(); ++it) {
            for (RouteObserver *o : observers)
                o->didRemove(it->info, now);
            Q_EMIT removed(it->info.name);
        }
        report(now, previous, false, mode == Mode::ClearAll ? previous.name : QString());
    }
    // Last, so that the observers still find the old pages' widgets in the routes they are given.
    for (Entry &e : leaving)
        retire(e);
}

// An open dialog or sheet on the root takes the result and leaves the stack as it was. Otherwise
// the index passed on is that of the page to keep: with three pages it is 1.
bool Navigator::back(const QVariant &result)
{
    if (isRoot()) {
        // Dialogs and sheets sit above the root's pages: the topmost goes first.
        if (OverlayHost *host = OverlayHost::of(this); host && host->topModal())
            return DialogHost::close(host->topModal(), result);
    }
    if (!canPop())
        return false;
    popTo(depth() - 2, result);
    return true;
}

void Navigator::until(const std::function<bool(const QString &name)> &predicate)
{
    closeModals();
    // An empty stack gives -1, which popTo ignores. Without a predicate the loop runs down to the
    // bottom page.
    int index = depth() - 1;
    while (index > 0 && !(predicate && predicate(_stack.at(index).info.name)))
        --index;
    popTo(index, {});
}

// Dialogs are closed only when the key is found, but then even if that route is already on top.
void Navigator::untilRoute(quint64 key)
{
    for (int i = 0; i < _stack.size(); ++i) {
        if (_stack.at(i).info.key == key) {
            closeModals();
            popTo(i, {});
            return;
        }
    }
}

// index names the entry that ends up on top. Popping A, B, C, D to index 1 fills popped with D and
// then C.
void Navigator::popTo(int index, const QVariant &result)
{
    finishTransition();
    if (index < 0 || index >= _stack.size() - 1)
        return;
    const bool takeFocus = focusIsHere();
    QList<Entry> popped;
    while (_stack.size() > index + 1)
        popped.append(_stack.takeLast());

    // The top page's own transition is played backwards; pages between it and the destination
    // vanish without one.
    const Entry &top = popped.first();
    QWidget *topPage = top.info.page;
    QWidget *destPage = _stack.last().info.page;
    const int ms = Motion::duration(top.durationMs);
    const bool animated = ms > 0 && top.transition != Transition::None && top.transition != Transition::Default
                          && topPage && topPage->isVisible() && destPage && isVisible() && !rect().isEmpty();
    const QPixmap moving = animated ? topPage->grab() : QPixmap();
    if (destPage) {
        destPage->setGeometry(rect());
        destPage->show();
        destPage->raise();
    }
    for (Entry &e : popped) {
        if (e.info.page)
            e.info.page->hide();
    }
    if (animated)
        animate(destPage->grab(), moving, top.transition, ms, false);
    if (takeFocus && destPage) {
        Entry &dest = _stack.last();
        // The saved widget may have been deleted, hidden or moved to another parent since, so the
        // page takes the focus instead.
        if (dest.lastFocus && dest.lastFocus->isVisible() && destPage->isAncestorOf(dest.lastFocus))
            dest.lastFocus->setFocus(Qt::OtherFocusReason);
        else
            destPage->setFocus(Qt::OtherFocusReason);
    }

    // Only the top page gets the caller's value; retire completes the ones under it with an
    // invalid QVariant.
    popped.first().result->complete(result);
    const RouteInfo now = _stack.last().info;
    const auto observers = _observers;
    for (int i = 0; i < popped.size(); ++i) {
        // With D and C popped onto B, observers hear didPop(D, C) and then didPop(C, B).
        const RouteInfo below = i + 1 < popped.size() ? popped.at(i + 1).info : now;
        for (RouteObserver *o : observers)
            o->didPop(popped.at(i).info, below);
        // this-> is required because the local list popped hides the signal of the same name.
        Q_EMIT this->popped(popped.at(i).info.name, below.name);
    }
    report(now, popped.first().info, true, {});
    for (Entry &e : popped)
        retire(e);
}

void Navigator::retire(Entry &entry)
{
    // The controllers go with the page; the widget itself is deleted from the event loop,
    // since the call that popped it may come from one of its own buttons.
    releaseScope(entry.scope, entry.adopted);
    entry.result->complete({});
    if (QWidget *page = entry.info.page) {
        page->hide();
        page->deleteLater();
    }
}

void Navigator::closeModals()
{
    if (!isRoot())
        return;
    if (OverlayHost *host = OverlayHost::of(this)) {
        // Ends only when no modal is left, so it depends on close() taking the layer off the host
        // at once.
        while (ModalLayer *top = host->topModal())
            top->close({});
    }
}

bool Navigator::focusIsHere() const
{
    QWidget *fw = QApplication::focusWidget();
    // No focus at all counts as "here", so a first page gets it. The navigator is compared
    // separately because isAncestorOf is false for the widget itself.
    return !fw || fw == this || isAncestorOf(fw);
}

void Navigator::animate(const QPixmap &below, const QPixmap &moving, Transition kind, int durationMs, bool forward)
{
    auto *cover = new TransitionCover(this, below, moving, kind, forward);
    _cover = cover;
    cover->setGeometry(rect());
    cover->show();
    cover->raise();
    connect(cover, &TransitionCover::finished, this, [this, cover] {
        // A late signal from an older cover must not clear the pointer to a newer one.
        if (_cover == cover)
            _cover = nullptr;
        cover->hide();
        // The cover is emitting this signal, so it can't be deleted on the spot.
        cover->deleteLater();
    });
    cover->start(durationMs);
}

void Navigator::finishTransition()
{
    if (_cover)
        _cover->finish();
}

void Navigator::report(const RouteInfo &now, const RouteInfo &previous, bool isBack, const QString &removedName)
{
    if (!reportsRouting())
        return;
    Routing r;
    r.current = now.name;
    r.previous = previous.name;
    r.arguments = now.arguments;
    r.removed = removedName;
    r.isBack = isBack;
    // The root reports -1 even when it has an id of its own.
    r.navigatorId = isRoot() ? -1 : _id;
    Router::report(r);
}

void Navigator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    finishTransition();   // its snapshots have the old size
    // Hidden pages are resized too, so they already fit when shown again.
    for (const Entry &e : _stack) {
        if (e.info.page)
            e.info.page->setGeometry(rect());
    }
}

// Follows the top page alone, so the hint changes as pages come and go.
QSize Navigator::sizeHint() const
{
    QWidget *page = currentPage();
    return page ? page->sizeHint() : QWidget::sizeHint();
}

QSize Navigator::minimumSizeHint() const
{
    QWidget *page = currentPage();
    return page ? page->minimumSizeHint() : QWidget::minimumSizeHint();
}
