#include "page_contract/page_contract.h"

#include "app/routes/veli/veli_routes.h"

#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/kit/app_components.h"
#include "app/modules/admin/controllers/admin_auth_controller.h"
#include "app/modules/admin/navigation/admin_routes.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/navigation/kres_routes.h"
#include "app/modules/ogretmen/controllers/ogretmen_auth_controller.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_routes.h"
#include "app/modules/sofor/controllers/sofor_auth_controller.h"
#include "app/modules/sofor/navigation/sofor_routes.h"
#include "app/modules/veli/controllers/veli_auth_controller.h"
#include "app/modules/veli/navigation/veli_nav.h"
#include "app/services/network/http_exchange.h"
#include "app/services/api_services/api_base.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "support/page_fixture.h"
#include "support/standin_answers.h"

#include "engine.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QThreadPool>
#include <boost/json/parse.hpp>

#include <algorithm>
#include <memory>

namespace PageContract {

namespace {

using Reply = FakeBackend::Reply;

// How long a page is given: it has settled when no request came for kQuietMs, after at least
// kMinMs (a page that reads on a timer of its own shows what it shows by then), and at most
// kMaxMs.
constexpr int kQuietMs = 150;
constexpr int kMinMs = 200;
constexpr int kMaxMs = 5000;

const QString kRetry = QStringLiteral("Tekrar dene");
const QByteArray kFailMessage = "Sunucu şu an yanıt veremiyor (deneme)";

// method, path under /api/ and the "action" the request names, if any.
QString readKey(const FakeBackend::Request &request)
{
    QString path = request.path;
    if (path.startsWith(QLatin1String("/api/")))
        path = path.mid(5);
    QString key = QString::fromLatin1(request.method) + QLatin1Char(' ') + path;
    const standin::HttpRequest in = StandinAnswers::toEngineRequest(request);
    if (const auto *action = in.params.if_contains("action"); action && action->is_string())
        key += QStringLiteral("?action=") + QString::fromStdString(std::string(action->get_string()));
    return key;
}

// A request to the backend's API (not a file, not the sign-in).
bool isApiRequest(const FakeBackend::Request &request)
{
    return request.path.startsWith(QLatin1String("/api/")) && !request.path.startsWith(QLatin1String("/api/auth/"));
}

// A read: a GET. Every other request is a write, also one a page makes on opening (marking
// what was seen): no page reads with a POST.
bool isPageRead(const FakeBackend::Request &request)
{
    return isApiRequest(request) && request.method == "GET";
}

bool isWrite(const FakeBackend::Request &request)
{
    return isApiRequest(request) && !isPageRead(request);
}

Reply faultReply(Fault fault)
{
    switch (fault) {
    case Fault::hang: return Reply::hang();
    case Fault::serverError: return Reply::json(500, QByteArray("{\"success\":false,\"message\":\"") + kFailMessage + "\"}");
    case Fault::invalidJson: return Reply::json(200, QByteArray("{\"success\":true,\"data\":{\"id\":"));
    case Fault::nullData: return Reply::json(200, QByteArray("{\"success\":true,\"message\":\"\",\"data\":null}"));
    case Fault::none: break;
    }
    return Reply::fail(QStringLiteral("no fault"));
}

// What the fake answers in one opening: the engine, but the faulted read while not healed.
struct Plan {
    QString read;
    Fault fault = Fault::none;
    bool healed = false;
    bool failWrites = false;   // every write answers with a 500
    bool armed = false;        // from the moment the route opens: the way there is fault-free
    int mark = 0;              // the last request before that moment
};

// The plan of the opening being checked (one at a time).
std::shared_ptr<const Plan> &currentPlanSlot()
{
    static std::shared_ptr<const Plan> plan;
    return plan;
}

const Plan *currentPlan()
{
    return currentPlanSlot().get();
}

template<class T>
BaseAuthController &authOf()
{
    return Di::put<T>({.permanent = true});
}

BaseAuthController *authControllerOf(const QString &role)
{
    if (role == QLatin1String("kres")) return &authOf<KresAuthController>();
    if (role == QLatin1String("ogretmen")) return &authOf<OgretmenAuthController>();
    if (role == QLatin1String("veli")) return &authOf<VeliAuthController>();
    if (role == QLatin1String("sofor")) return &authOf<SoforAuthController>();
    if (role == QLatin1String("admin")) return &authOf<AdminAuthController>();
    return nullptr;
}

int lastSequence()
{
    const auto all = FakeBackend::shared().requests();
    return all.isEmpty() ? 0 : all.last().sequence;
}

QList<FakeBackend::Request> requestsAfter(int sequence)
{
    QList<FakeBackend::Request> out;
    for (const FakeBackend::Request &r : FakeBackend::shared().requests())
        if (r.sequence > sequence) out.append(r);
    return out;
}

// Exchanges that are left waiting on purpose: the requests of a read that hangs.
int hungExchanges()
{
    const Plan *plan = currentPlan();
    if (!plan || !plan->armed || plan->fault != Fault::hang || plan->healed) return 0;
    int hung = 0;
    for (const auto &r : requestsAfter(plan->mark))
        hung += isPageRead(r) && readKey(r) == plan->read ? 1 : 0;
    return hung;
}

// Until the page has settled: no exchange waits for an answer (but those left hanging), no
// answer is being decoded, and no request came for kQuietMs; at least kMinMs, at most kMaxMs.
void waitQuiet(PageFixture::RootWindow &window)
{
    QElapsedTimer since;
    since.start();
    int seen = lastSequence();
    QElapsedTimer quiet;
    quiet.start();
    // Quiet is counted in turns of the event loop as well as in time: on a loaded machine the
    // process may not run for kQuietMs, and an answer handled late still starts its next read.
    int idleTurns = 0;
    while (since.elapsed() < kMaxMs) {
        QTest::qWait(25);
        window.navigator->finishTransition();
        const int now = lastSequence();
        const bool busy = HttpExchange::pending() > hungExchanges() || QThreadPool::globalInstance()->activeThreadCount() > 0;
        if (now != seen || busy) {
            seen = now;
            quiet.restart();
            idleTurns = 0;
        } else if (++idleTurns >= kQuietMs / 25 && quiet.elapsed() >= kQuietMs && since.elapsed() >= kMinMs) {
            return;
        }
    }
}

// One opening of a route: a fresh session and engine, the demo user of the role signed in.
struct Opening {
    std::unique_ptr<PageFixture::AppWindow> app;
    std::shared_ptr<Plan> plan = std::make_shared<Plan>();
    int mark = 0;       // the last request before the route opened
    QString failure;    // why the route could not be opened

    QWidget *page() const { return app ? app->page() : nullptr; }
    // The route opens now: what follows is its own, and the fault applies.
    void arm()
    {
        mark = plan->mark = lastSequence();
        plan->armed = true;
    }
};

QString demoEmail(const QString &role)
{
    return role + QStringLiteral("@demo.zivezov");
}

// Clicks the kit's list tile titled `title`.
bool clickTile(QWidget *root, const QString &title)
{
    for (AppListTile *tile : root->findChildren<AppListTile *>()) {
        if (!tile->isVisibleTo(root) || tile->title() != title) continue;
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        return true;
    }
    return false;
}

bool drive(Opening &o, const RouteCase &route)
{
    Navigator *nav = o.app->navigator;
    if (route.driver == QLatin1String("global")) {
        o.app->open(route.route, route.arguments);
    } else if (route.driver == QLatin1String("table")) {
        // Opened only inside the role's shell: the page its table builds, over the home.
        const QString role = route.role;
        const QString name = route.route;
        const QVariant args = route.arguments;
        auto navigation = nav->to([role, name, args]() -> QWidget * {
            if (role == QLatin1String("kres")) return KresRoutes::build(name, args);
            return OgretmenContentRoutes::build(name, args);
        }, name, {.arguments = args});
        Q_UNUSED(navigation)
        nav->finishTransition();
    } else if (route.driver == QLatin1String("place")) {
        // A page of the driver's or the administrators' shell: its root as the shell builds it.
        const bool sofor = route.role == QLatin1String("sofor");
        const int place = route.place;
        auto navigation = nav->to([sofor, place]() -> QWidget * {
            return sofor ? SoforRoutes::buildRoot(SoforPage(place)) : AdminRoutes::buildRoot(AdminPage(place));
        }, route.route);
        Q_UNUSED(navigation)
        nav->finishTransition();
    } else if (route.driver == kChildPortfolioDriver) {
        // The portfolio opens from a child's page in the parent's shell: "Çocuklarım", the
        // child, "Portfolyo".
        o.app->open(AppRoutes::veliHome);
        waitQuiet(*o.app);
        VeliNav::open(o.page(), AppRoutes::veliCocuklarim);
        waitQuiet(*o.app);
        QWidget *window = o.app->window.get();
        if (!PageFixture::click(window, QStringLiteral("Ada Demir"))) {
            o.failure = QStringLiteral("no child \"Ada Demir\" on Çocuklarım");
            return false;
        }
        waitQuiet(*o.app);
        o.arm();
        if (!clickTile(window, QStringLiteral("Portfolyo"))) {
            o.failure = QStringLiteral("no \"Portfolyo\" on the child's page: ")
                        + PageFixture::visibleTexts(window).mid(0, 12).join(QStringLiteral(" · "));
            return false;
        }
    } else {
        o.failure = QStringLiteral("no driver ") + route.driver;
        return false;
    }
    return true;
}

std::unique_ptr<Opening> open(const RouteCase &route, const QString &read, Fault fault)
{
    auto o = std::make_unique<Opening>();
    o->plan->read = read;
    o->plan->fault = fault;
    currentPlanSlot() = o->plan;
    PageFixture::reset();
    auto answers = std::make_shared<StandinAnswers>();
    FakeBackend::shared().on("*", QStringLiteral("/*"), [answers, plan = o->plan](const FakeBackend::Request &request) {
        if (plan->armed && plan->fault != Fault::none && !plan->healed && isPageRead(request) && readKey(request) == plan->read)
            return faultReply(plan->fault);
        if (plan->failWrites && isWrite(request))
            return faultReply(Fault::serverError);
        return answers->answer(request);
    });
    o->app = std::make_unique<PageFixture::AppWindow>();
    BaseAuthController *auth = authControllerOf(route.role);
    QCoro::waitFor(auth->login(demoEmail(route.role), QStringLiteral("demo1234")));
    if (!ApiBase::heldToken()) {
        o->failure = QStringLiteral("the demo user of ") + route.role + QStringLiteral(" could not sign in");
        return o;
    }
    waitQuiet(*o->app);
    if (route.driver != kChildPortfolioDriver)
        o->arm();
    if (route.route.isEmpty()) {
        // The ambient measure: a page that reads nothing.
        o->app->open(QStringLiteral("/contract/reads-nothing"));
    } else if (!drive(*o, route)) {
        return o;
    }
    waitQuiet(*o->app);
    return o;
}

// The requests of the session, whatever page is open: measured once per role on a page that
// reads nothing.
QSet<QString> &ambientOf(const QString &role)
{
    static QHash<QString, QSet<QString>> byRole;
    auto it = byRole.find(role);
    if (it != byRole.end())
        return *it;
    QSet<QString> keys;
    RouteCase none{role, {}, {}, {}, QStringLiteral("global")};
    const auto o = open(none, {}, Fault::none);
    for (const auto &r : requestsAfter(o->mark))
        keys.insert(readKey(r));
    return *byRole.insert(role, keys);
}

QStringList readsAfter(int mark, const QString &role)
{
    QStringList out;
    const QSet<QString> &ambient = ambientOf(role);
    for (const auto &r : requestsAfter(mark)) {
        if (!isPageRead(r)) continue;
        const QString key = readKey(r);
        if (!ambient.contains(key) && !out.contains(key)) out.append(key);
    }
    return out;
}

QString normalised(QString text)
{
    static const QRegularExpression clock(QStringLiteral(R"(\b\d{1,2}:\d{2}(:\d{2})?\b)"));
    static const QRegularExpression ago(QStringLiteral(R"(\b\d+\s*(sn|saniye|dk|dakika|sa|saat|gün)\s+önce\b)"));
    text = text.simplified();
    text.replace(clock, QStringLiteral("§saat"));
    text.replace(ago, QStringLiteral("§ önce"));
    return text;
}

bool isRetry(const QAbstractButton *b)
{
    return b->text() == kRetry || b->accessibleName() == kRetry;
}

bool visibleIn(const QWidget *w)
{
    return w->isVisibleTo(w->window()) && w->window()->isVisible();
}

// A view that is an error whatever it holds: the load region's error view, an ErrorState, a toast.
bool isErrorView(const QWidget *w)
{
    return w->objectName() == QLatin1String("loadError") || w->inherits("ErrorState") || w->inherits("ToastWidget");
}

// The container of the error a retry belongs to: the load region's error view, an ErrorState
// or a toast above it, else the widget that holds it (a banner, a picker's error row).
const QWidget *errorContainer(const QAbstractButton *retry)
{
    for (const QWidget *w = retry->parentWidget(); w; w = w->parentWidget()) {
        if (isErrorView(w))
            return w;
        if (w->isWindow()) break;
    }
    const QWidget *holder = retry->parentWidget();
    // A row that holds only the button says nothing: its parent holds the message.
    if (holder && holder->parentWidget() && holder->findChildren<QWidget *>().size() <= 2)
        holder = holder->parentWidget();
    return holder;
}

bool inside(const QWidget *w, const QList<const QWidget *> &containers)
{
    for (const QWidget *c : containers)
        if (c == w || c->isAncestorOf(w)) return true;
    return false;
}

QList<QAbstractButton *> retryButtons()
{
    QList<QAbstractButton *> out;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        for (QAbstractButton *b : top->findChildren<QAbstractButton *>())
            if (isRetry(b) && visibleIn(b) && b->isEnabled()) out.append(b);
    }
    return out;
}

Shown snapshot()
{
    Shown shown;
    QList<const QWidget *> errors;
    const QList<QAbstractButton *> retries = retryButtons();
    shown.retries = int(retries.size());
    for (const QAbstractButton *b : retries)
        errors.append(errorContainer(b));
    for (QWidget *top : QApplication::topLevelWidgets()) {
        for (const QWidget *w : top->findChildren<QWidget *>())
            if (isErrorView(w) && visibleIn(w)) errors.append(w);
    }
    static const bool trace = qEnvironmentVariableIsSet("ZANDREL_CONTRACT_TRACE");
    const auto add = [&](const QWidget *w, const QString &text) {
        const QString t = normalised(text);
        if (t.isEmpty() || !visibleIn(w)) return;
        const bool error = inside(w, errors);
        (error ? shown.errorTexts : shown.texts).insert(t);
        if (trace) {
            QStringList chain;
            for (const QWidget *a = w; a; a = a->parentWidget())
                chain << QString::fromLatin1(a->metaObject()->className()) + QLatin1Char('#') + a->objectName();
            qInfo().noquote() << (error ? "error text:" : "text:") << t << "in" << chain.join(QStringLiteral(" < "));
        }
    };
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        for (const QWidget *w : top->findChildren<QWidget *>()) {
            if (auto *l = qobject_cast<const QLabel *>(w)) add(w, l->text());
            else if (auto *t = qobject_cast<const AppText *>(w)) add(w, t->text());
            else if (auto *b = qobject_cast<const QAbstractButton *>(w)) add(w, b->text());
            else if (auto *e = qobject_cast<const QLineEdit *>(w)) add(w, e->text());
            else if (auto *c = qobject_cast<const QComboBox *>(w)) add(w, c->currentText());
            else if (auto *p = qobject_cast<const QPlainTextEdit *>(w)) add(w, p->toPlainText());
            else if (auto *x = qobject_cast<const QTextEdit *>(w)) add(w, x->toPlainText());
        }
    }
    // Toasts paint their text: an error toast is the error, any other is what the page says.
    for (const ToastWidget *toast : ToastWidget::shown()) {
        const QString t = normalised(QStringLiteral("toast: ") + toast->title().value_or(QString()) + QLatin1Char('|') + toast->message());
        (toast->severity() == AppToast::Severity::error ? shown.errorTexts : shown.texts).insert(t);
    }
    return shown;
}

QString listed(QStringList texts, int limit = 6)
{
    texts.sort();
    const qsizetype total = texts.size();
    if (total > limit) {
        texts = texts.mid(0, limit);
        texts.append(QStringLiteral("… (%1 more)").arg(total - limit));
    }
    QString out = texts.join(QStringLiteral(" · "));
    out.replace(QLatin1Char('\t'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

QStringList minus(const QSet<QString> &a, const QSet<QString> &b)
{
    QStringList out;
    for (const QString &t : a)
        if (!b.contains(t)) out.append(t);
    return out;
}

// Toasts come and go with time: the comparisons after a retry leave them out.
QSet<QString> withoutToasts(const QSet<QString> &texts)
{
    QSet<QString> out;
    for (const QString &t : texts)
        if (!t.startsWith(QLatin1String("toast: "))) out.insert(t);
    return out;
}

// Presses every "Tekrar dene" on screen, one at a time (a press may rebuild the others).
void pressRetries(PageFixture::RootWindow &window)
{
    for (int presses = 0; presses < 6; ++presses) {
        const QList<QAbstractButton *> retries = retryButtons();
        if (retries.isEmpty()) return;
        QAbstractButton *b = retries.first();
        b->window()->activateWindow();
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        waitQuiet(window);
    }
}

bool takesFocus(const QWidget *w)
{
    return visibleIn(w) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

// The widget F5 is pressed in: a control of the area's content, the one nearest its middle (a
// shell's sidebar and header are around the page, not in it).
QWidget *focusTarget(QWidget *area)
{
    QWidget *at = area->childAt(area->rect().center());
    for (QWidget *w = at; w && w != area; w = w->parentWidget()) {
        if (takesFocus(w)) return w;
        for (QWidget *c : w->findChildren<QWidget *>())
            if (takesFocus(c)) return c;
    }
    for (QWidget *w : area->findChildren<QWidget *>())
        if (takesFocus(w)) return w;
    return area;
}

// The reads a page's refresh leaves out on purpose (tab-separated: role, route, read, why).
bool keptOutOfRefresh(const RouteCase &route, const QString &read)
{
    static const QSet<QString> keys = [] {
        QSet<QString> out;
        for (const QStringList &cells : readTable(tablePath(QStringLiteral("refresh_kept_out.tsv")), 4))
            out.insert(cells.mid(0, 3).join(QLatin1Char('\t')));
        return out;
    }();
    return keys.contains(QStringList{route.role, route.route, read}.join(QLatin1Char('\t')));
}

// F5 with the focus inside `area`: every one of `reads` must be asked again, but those kept out
// of the refresh, which must not be (else their row in the table is wrong).
void checkRefresh(Opening &o, QWidget *area, const QString &check, const RouteCase &route, const QStringList &reads,
                  RouteReport &report)
{
    QWidget *target = focusTarget(area);
    o.app->window->activateWindow();
    const bool active = QTest::qWaitFor([&] { return QApplication::activeWindow() == o.app->window.get(); }, 500);
    Q_UNUSED(active)
    target->setFocus(Qt::OtherFocusReason);
    const int mark = lastSequence();
    QTest::keyClick(target, Qt::Key_F5);
    waitQuiet(*o.app);
    QSet<QString> asked;
    for (const auto &r : requestsAfter(mark))
        asked.insert(readKey(r));
    for (const QString &read : reads) {
        const bool keptOut = keptOutOfRefresh(route, read);
        if (!asked.contains(read) && !keptOut)
            report.shortfalls.append({route.route, read, check, QStringLiteral("not asked again")});
        else if (asked.contains(read) && keptOut)
            report.shortfalls.append({route.route, read, check, QStringLiteral("asked again, though refresh_kept_out.tsv keeps it out")});
    }
}

// A tab of a tabbed page: how a user chooses it and the widget its content shows in.
struct Tab {
    QString name;
    std::function<bool()> choose;
    std::function<QWidget *()> content;
};

// The tabs of a page: a tab widget's, or the staff module's chips (a table of the pages whose
// tabs are not a tab widget: the chips' object name and their content's).
QList<Tab> tabsOf(QWidget *page)
{
    struct Chips {
        const char *chip;
        const char *content;
    };
    static const Chips chipTabs[] = {{"personelSekme", "personelSekmeIcerigi"}};
    QList<Tab> out;
    for (QTabWidget *tabs : page->findChildren<QTabWidget *>()) {
        if (!visibleIn(tabs)) continue;
        QPointer<QTabWidget> guard(tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            out.append({tabs->tabText(i), [guard, i] {
                            if (!guard) return false;
                            QTabBar *bar = guard->tabBar();
                            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                            return guard->currentIndex() == i;
                        },
                        [guard]() -> QWidget * { return guard ? guard->currentWidget() : nullptr; }});
        }
    }
    for (const Chips &c : chipTabs) {
        const QString chip = QString::fromLatin1(c.chip);
        const QString content = QString::fromLatin1(c.content);
        QStringList names;
        for (QWidget *w : page->findChildren<QWidget *>(chip))
            if (visibleIn(w) && !names.contains(w->accessibleName())) names << w->accessibleName();
        QPointer<QWidget> at(page);
        for (const QString &name : names) {
            out.append({name, [at, chip, name] {
                            if (!at) return false;
                            for (QWidget *w : at->findChildren<QWidget *>(chip)) {
                                if (w->accessibleName() == name && visibleIn(w)) {
                                    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
                                    return true;
                                }
                            }
                            return false;
                        },
                        [at, content]() -> QWidget * { return at ? at->findChild<QWidget *>(content) : nullptr; }});
        }
    }
    return out;
}

// Inside each tab: the reads choosing it made are asked again by F5 in its content.
void checkTabs(Opening &o, const RouteCase &route, RouteReport &report)
{
    for (const Tab &tab : tabsOf(o.page())) {
        const int mark = lastSequence();
        if (!tab.choose()) continue;
        waitQuiet(*o.app);
        const QStringList reads = readsAfter(mark, route.role);
        QWidget *content = tab.content();
        if (reads.isEmpty() || !content) continue;
        checkRefresh(o, content, QStringLiteral("f5 in tab \"%1\"").arg(tab.name), route, reads, report);
    }
}

// The controls of the page's first screen that run a write (bindBusy marks them).
QList<QAbstractButton *> writeControls(QWidget *page)
{
    QList<QAbstractButton *> out;
    for (QAbstractButton *b : page->findChildren<QAbstractButton *>())
        if (b->property("saveAction").toBool() && visibleIn(b) && b->isEnabled()) out.append(b);
    return out;
}

QString controlName(const QAbstractButton *b)
{
    return QStringLiteral("write \"%1\"").arg(b->accessibleName().isEmpty() ? b->text() : b->accessibleName());
}

// What the user has given: the content of every field of the page.
QStringList inputOf(QWidget *page)
{
    QStringList out;
    for (const QWidget *w : page->findChildren<QWidget *>()) {
        if (!visibleIn(w)) continue;
        if (auto *e = qobject_cast<const QLineEdit *>(w)) out << e->text();
        else if (auto *p = qobject_cast<const QPlainTextEdit *>(w)) out << p->toPlainText();
        else if (auto *x = qobject_cast<const QTextEdit *>(w)) out << x->toPlainText();
        else if (auto *c = qobject_cast<const QComboBox *>(w)) out << c->currentText();
    }
    return out;
}

// A press that opens a modal dialog would hold the test in the dialog's loop: it is closed.
class DialogCloser : public QObject {
public:
    DialogCloser()
    {
        startTimer(50);
    }

protected:
    void timerEvent(QTimerEvent *) override
    {
        if (QWidget *modal = QApplication::activeModalWidget()) modal->close();
    }
};

void pressTwice(QAbstractButton *button)
{
    DialogCloser closer;
    QPointer<QAbstractButton> b(button);
    const QPoint at = b->rect().center();
    QTest::mouseClick(b.data(), Qt::LeftButton, {}, at);
    // A control the press took away cannot be pressed again.
    if (b) QTest::mouseClick(b.data(), Qt::LeftButton, {}, at);
}

QAbstractButton *writeControl(QWidget *page, const QString &name)
{
    for (QAbstractButton *b : writeControls(page))
        if (controlName(b) == name) return b;
    return nullptr;
}

// Each write control of the first screen pressed twice in a row: no request twice. The names
// of the controls, for checkFailedWrites.
QStringList checkDoublePress(Opening &o, const RouteCase &route, RouteReport &report)
{
    // Controls of one label do one thing (a row's "Onayla"): the first stands for them. A list
    // whose rows name their own control ("… aktif") gives its first few.
    constexpr int kMostControls = 6;
    QStringList names;
    for (QAbstractButton *b : writeControls(o.page())) {
        const QString name = controlName(b);
        if (!names.contains(name) && names.size() < kMostControls) names << name;
    }
    const auto find = &writeControl;
    for (const QString &name : names) {
        QAbstractButton *b = find(o.page(), name);
        if (!b) continue;
        const int mark = lastSequence();
        QPointer<QAbstractButton> guard(b);
        pressTwice(b);
        waitQuiet(*o.app);
        QHash<QString, int> sent;
        QStringList twice;
        for (const auto &r : requestsAfter(mark)) {
            if (!isWrite(r)) continue;
            if (++sent[readKey(r)] == 2) twice << readKey(r);
        }
        if (!twice.isEmpty())
            report.shortfalls.append({route.route, name, QStringLiteral("double press"), QStringLiteral("sent twice: ") + listed(twice)});
    }
    return names;
}

// Each of them pressed once in an opening where every write fails: the control enabled again
// and the fields as they were.
void checkFailedWrites(const RouteCase &route, const QStringList &names, RouteReport &report)
{
    const auto find = &writeControl;
    for (const QString &name : names) {
        const auto failing = open(route, {}, Fault::none);
        if (!failing->failure.isEmpty()) return;
        QAbstractButton *b = find(failing->page(), name);
        if (!b) continue;
        const QStringList before = inputOf(failing->page());
        failing->plan->failWrites = true;
        const int mark = lastSequence();
        {
            DialogCloser closer;
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        }
        waitQuiet(*failing->app);
        bool wrote = false;
        for (const auto &r : requestsAfter(mark))
            wrote = wrote || isWrite(r);
        if (!wrote) continue;
        QStringList what;
        QAbstractButton *after = find(failing->page(), name);
        if (!after) what << QStringLiteral("the control is gone or disabled");
        if (inputOf(failing->page()) != before) what << QStringLiteral("the input changed");
        if (!what.isEmpty())
            report.shortfalls.append({route.route, name, QStringLiteral("failed write"), what.join(QStringLiteral("; "))});
    }
}

// `later`: whether the page makes reads only once this one has answered (the baseline never
// asked them).
void checkFault(const RouteCase &route, const QString &read, bool later, const Shown &baseline, const Shown &faultFree,
                Fault fault, RouteReport &report)
{
    const auto o = open(route, read, fault);
    const QString name = faultName(fault);
    if (!o->failure.isEmpty()) {
        report.shortfalls.append({route.route, read, name + QStringLiteral(": opens"), o->failure});
        return;
    }
    const Shown failed = snapshot();
    QStringList extra = minus(failed.texts, baseline.texts);
    // The blocks of those later reads cannot show while this one hangs: what the fault-free page
    // shows too came from them, not from nowhere.
    if (later)
        extra = minus(QSet<QString>(extra.cbegin(), extra.cend()), faultFree.texts);
    if (failed.retries == 0) {
        report.shortfalls.append({route.route, read, name + QStringLiteral(": retry offered"),
                                  extra.isEmpty() ? QStringLiteral("no error, nothing more than while it loads")
                                                  : QStringLiteral("no \"Tekrar dene\"; shows ") + listed(extra)});
    } else if (!extra.isEmpty()) {
        report.shortfalls.append({route.route, read, name + QStringLiteral(": nothing from nowhere"), listed(extra)});
    }
    if (failed.retries == 0)
        return;
    o->plan->healed = true;
    pressRetries(*o->app);
    const Shown after = snapshot();
    const QSet<QString> now = withoutToasts(after.texts);
    const QSet<QString> then = withoutToasts(faultFree.texts);
    const QStringList missing = minus(then, now);
    const QStringList more = minus(now, then);
    if (after.retries > 0 || !missing.isEmpty() || !more.isEmpty()) {
        QStringList what;
        if (after.retries > 0) what << QStringLiteral("still \"Tekrar dene\"");
        if (!missing.isEmpty()) what << QStringLiteral("without ") + listed(missing, 4);
        if (!more.isEmpty()) what << QStringLiteral("with ") + listed(more, 4);
        report.shortfalls.append({route.route, read, name + QStringLiteral(": after retry"), what.join(QStringLiteral("; "))});
    }
}

} // namespace

QString faultName(Fault fault)
{
    switch (fault) {
    case Fault::none: return QStringLiteral("none");
    case Fault::hang: return QStringLiteral("hang");
    case Fault::serverError: return QStringLiteral("500");
    case Fault::invalidJson: return QStringLiteral("invalid json");
    case Fault::nullData: return QStringLiteral("null data");
    }
    return {};
}

RouteReport checkRoute(const RouteCase &route)
{
    RouteReport report;
    ambientOf(route.role);   // measured in an opening of its own, before this route's
    Shown faultFree;
    {
        const auto o = open(route, {}, Fault::none);
        if (!o->failure.isEmpty()) {
            report.shortfalls.append({route.route, QStringLiteral("-"), QStringLiteral("opens"), o->failure});
            return report;
        }
        report.reads = readsAfter(o->mark, route.role);
        faultFree = snapshot();
        const bool notFound = std::any_of(faultFree.texts.cbegin(), faultFree.texts.cend(), [](const QString &t) {
            return t.startsWith(QStringLiteral("Sayfa bulunamadı"));
        });
        if (notFound) {
            report.shortfalls.append({route.route, QStringLiteral("-"), QStringLiteral("opens"), QStringLiteral("Sayfa bulunamadı")});
            return report;
        }
        if (faultFree.retries > 0)
            report.shortfalls.append({route.route, QStringLiteral("-"), QStringLiteral("fault-free"),
                                      QStringLiteral("an error: ") + listed(faultFree.errorTexts.values())});
        if (!report.reads.isEmpty())
            checkRefresh(*o, o->page(), QStringLiteral("f5"), route, report.reads, report);
        report.writes = checkDoublePress(*o, route, report);
        checkTabs(*o, route, report);
    }
    checkFailedWrites(route, report.writes, report);
    for (const QString &read : report.reads) {
        Shown baseline;
        bool later = false;
        {
            const auto o = open(route, read, Fault::hang);
            baseline = snapshot();
            const QStringList asked = readsAfter(o->mark, route.role);
            later = std::any_of(report.reads.cbegin(), report.reads.cend(),
                                [&](const QString &other) { return other != read && !asked.contains(other); });
        }
        for (Fault fault : {Fault::serverError, Fault::invalidJson, Fault::nullData})
            checkFault(route, read, later, baseline, faultFree, fault, report);
    }
    return report;
}

OpenedRoute openRoute(const RouteCase &route)
{
    std::shared_ptr<Opening> o = open(route, {}, Fault::none);
    OpenedRoute out;
    out.app = o->app.get();
    out.failure = o->failure;
    out.keep = std::move(o);
    return out;
}

QString tablePath(const QString &name)
{
    return qEnvironmentVariable("ZANDREL_SOURCE_DIR") + QStringLiteral("/tests/page_contract/") + name;
}

QString knownShortfallsPath()
{
    return tablePath(QStringLiteral("known_shortfalls.tsv"));
}

QList<QStringList> readTable(const QString &path, int cells)
{
    QList<QStringList> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList row = line.split(QLatin1Char('\t'));
        if (row.size() >= cells) out.append(row);
    }
    return out;
}

QString tableMismatch(const QStringList &unexpected, const QStringList &mended, const QString &path)
{
    QString message;
    if (!unexpected.isEmpty())
        message += QStringLiteral("\nnew shortfalls:\n  ") + unexpected.join(QStringLiteral("\n  "));
    if (!mended.isEmpty())
        message += QStringLiteral("\nrows of %1 that no longer fall short (remove them):\n  ").arg(path)
                   + mended.join(QStringLiteral("\n  "));
    return message;
}

QList<Known> knownShortfalls()
{
    QList<Known> out;
    for (const QStringList &cells : readTable(knownShortfallsPath(), 4))
        out.append({cells.at(0), {cells.at(1), cells.at(2), cells.at(3), cells.value(4)}});
    return out;
}

} // namespace PageContract
