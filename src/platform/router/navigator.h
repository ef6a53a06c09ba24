#pragma once
// A stack of pages of which only the top one is shown; the pages below stay alive, so their
// state and scroll positions survive until they are shown again. Pages are opened by name
// through the router's table or pushed directly. Building a page runs its binding inside a
// page scope of the dependency container; when the page leaves the stack, its widget is
// deleted and the controllers its scope registered are removed.
//
// The root navigator (Router::setRoot) also owns the dialogs and sheets of its window:
// `back` closes the topmost of them first, `until` and `offAllNamed` close all of them.
#include "platform/router/route.h"

#include <QCoroTask>
#include <QList>
#include <QPixmap>
#include <QWidget>

#include <memory>

class PendingResult;
class TransitionCover;

class Navigator : public QWidget {
    Q_OBJECT
public:
    // Whose page scope the pages of this navigator register their controllers in.
    enum class ScopeMode {
        Auto,        // Enclosing when the navigator sits inside another navigator's page, else Own
        Own,         // each page has its own scope, disposed when it leaves the stack
        Enclosing,   // the scope of the page that holds this navigator: controllers live as long
                     // as that page (a role home's tab pages keep theirs until the home ends)
    };

    explicit Navigator(QWidget *parent = nullptr);
    ~Navigator() override;

    // A nested navigator registers under its id (Router::nested); -1 takes it out again.
    void setId(int id);
    int id() const { return _id; }
    bool isRoot() const;
    // Whether changes of this navigator are reported as the application's current route
    // (Router::routingChanged). On for the root; off for nested navigators unless asked.
    void setReportsRouting(bool on) { _reportsRouting = on; }
    bool reportsRouting() const;
    void setScopeMode(ScopeMode mode) { _scopeMode = mode; }
    ScopeMode scopeMode() const { return _scopeMode; }

    // Each completes with the value the opened page is popped with (`back`), or with an
    // invalid QVariant when it leaves the stack any other way. The stack changes before the
    // call returns. A name that the table does not know opens the router's unknown route.
    QCoro::Task<QVariant> toNamed(QString name, QVariant arguments = {});
    QCoro::Task<QVariant> offNamed(QString name, QVariant arguments = {});     // replaces the top
    QCoro::Task<QVariant> offAllNamed(QString name, QVariant arguments = {});  // clears the stack
    // A page that is already built, registered under `name` (not looked up in the table).
    QCoro::Task<QVariant> push(QWidget *page, QString name, PushOptions options = {});
    // A page built now by `builder` inside a scope of its own, registered under `name`.
    QCoro::Task<QVariant> to(PageBuilder builder, QString name, PushOptions options = {});

    // Pops the top page with `result`; false when only one page is left (it is never popped).
    bool back(const QVariant &result = {});
    // Pops pages until `predicate` holds for the top route's name or one page is left.
    void until(const std::function<bool(const QString &name)> &predicate);
    // Pops pages until the route with `key` is on top; nothing when it is not on the stack.
    void untilRoute(quint64 key);

    bool canPop() const { return _stack.size() > 1; }
    int depth() const { return int(_stack.size()); }
    RouteInfo current() const;
    QString currentRoute() const { return current().name; }
    QVariant arguments() const { return current().arguments; }
    QMap<QString, QString> parameters() const { return current().parameters; }
    QWidget *currentPage() const { return current().page; }
    QList<RouteInfo> routes() const;

    bool isTransitioning() const { return _cover != nullptr; }
    void finishTransition();

    // Observers are not owned; remove one before it is destroyed.
    void addObserver(RouteObserver *observer);
    void removeObserver(RouteObserver *observer);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void pushed(const QString &name, const QString &previous);
    void popped(const QString &name, const QString &current);
    void replaced(const QString &oldName, const QString &newName);
    void removed(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Entry {
        RouteInfo info;
        std::shared_ptr<PendingResult> result;
        Transition transition = Transition::None;
        int durationMs = 0;
        quint64 scope = 0;            // the page scope its binding and build registered in
        bool adopted = false;         // the scope ends with an enclosing page, not with this one
        QPointer<QWidget> lastFocus;  // given back when the page is shown again
    };
    enum class Mode { Push, Replace, ClearAll };

    std::shared_ptr<PendingResult> openNamed(const QString &name, const QVariant &arguments, Mode mode);
    std::shared_ptr<PendingResult> open(RouteInfo info, const PageBuilder &builder,
                                        const std::function<void()> &binding, Transition transition,
                                        std::optional<int> durationMs, Mode mode, bool scoped);
    void buildPage(Entry &entry, const PageBuilder &builder, const std::function<void()> &binding, bool scoped);
    quint64 enclosingScope() const;
    void install(Entry entry, Mode mode, QList<Entry> leaving, bool takeFocus);
    void popTo(int index, const QVariant &result);
    void animate(const QPixmap &below, const QPixmap &moving, Transition kind, int durationMs, bool forward);
    void retire(Entry &entry);
    void closeModals();
    bool focusIsHere() const;
    void report(const RouteInfo &now, const RouteInfo &previous, bool isBack, const QString &removedName);

    QList<Entry> _stack;
    QList<RouteObserver *> _observers;
    TransitionCover *_cover = nullptr;
    int _id = -1;
    bool _reportsRouting = false;
    ScopeMode _scopeMode = ScopeMode::Auto;
};
