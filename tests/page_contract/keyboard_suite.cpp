/*
 * Opens each route of a role, looks at where the focus lands and walks the window with simulated
 * Tab presses. route() lists the first screen's controls, calls walkTabs() and turns what the walk
 * met into strings of route, check and control. Depending on ZANDREL_KEYBOARD_RECORD these go to
 * m_recorded, which cleanupTestCase() writes out, or to the check against the keyboard table. The
 * counters add up over the rows and serve only the closing summary.
 */
#include "page_contract/keyboard_suite.h"

#include "page_contract/page_contract.h"
#include "support/focus_walk.h"
#include "support/page_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>

namespace PageContract {

namespace {

// A widget with a focus proxy is left out because the focus goes to the proxy, which is judged as
// a widget of its own.
bool isStop(const QWidget *w, const QWidget *window)
{
    return w->window() == window && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
           && !w->focusProxy();
}

// Shown now: some of it inside every ancestor's edges (a scroll area's viewport clips it).
bool onScreen(const QWidget *w)
{
    if (!w->isVisible()) return false;
    QRect r = w->rect();
    for (const QWidget *p = w; p->parentWidget() && !p->isWindow(); p = p->parentWidget()) {
        // Moves the rectangle into the parent's coordinates and clips it there. A widget 30 high
        // at y 90 in a parent 100 high keeps 10 rows and counts as shown; at y 120 nothing is
        // left.
        r = r.translated(p->pos()) & p->parentWidget()->rect();
        if (r.isEmpty()) return false;
    }
    return true;
}

QString accessibleName(QWidget *w)
{
    // Asks the interface rather than QWidget::accessibleName(), so a button whose name comes from
    // its own text counts as named. Without an interface the name is empty.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name).trimmed() : QString();
}

// A control as a row names it; counts and clock times masked so that the row stays put.
QString controlOf(const QWidget *w)
{
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    QString d = PageFixture::describeWidget(w);
    // Without an accessible name the object name identifies the control; without either, the
    // nearest named ancestor is added to tell it from others like it.
    if (w && w->accessibleName().isEmpty() && !w->objectName().isEmpty())
        d = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
    else if (w && w->accessibleName().isEmpty())
        for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (!p->objectName().isEmpty()) {
                d += QStringLiteral(" in ") + p->objectName();
                break;
            }
    // "12 mesaj" becomes "# mesaj" and "09:45" becomes "#:#". simplified() also turns tabs and
    // line breaks into spaces, which would otherwise break the tab-separated row.
    return d.replace(digits, QStringLiteral("#")).simplified();
}

struct KnownRow {
    QString role, route, check, control;
    // Must keep the form that fallsShort() in route() builds. The role is not in it, so callers
    // filter by role first.
    QString key() const { return route + QLatin1Char('\t') + check + QLatin1Char('\t') + control; }
};

QString keyboardTable()
{
    return tablePath(QStringLiteral("keyboard_shortfalls.tsv"));
}

QList<KnownRow> knownRows()
{
    QList<KnownRow> out;
    for (const QStringList &cells : readTable(keyboardTable(), 4))
        out.append({cells.at(0), cells.at(1), cells.at(2), cells.at(3)});
    return out;
}

// At most one of cameRound and stuck is set; neither means that the walk ran into its limit.
struct Walk {
    QList<QWidget *> stops;    // in the order Tab reached them, the first one included
    bool cameRound = false;
    QWidget *stuck = nullptr;  // a control Tab did not move on from
    QList<QWidget *> hidden;   // stops the user cannot see
};

Walk walkTabs(QWidget *window, int limit)
{
    Walk walk;
    QWidget *start = QApplication::focusWidget();
    if (!start) {
        window->setFocus(Qt::OtherFocusReason);
        start = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    }
    QWidget *first = nullptr;
    for (int i = 0; i < limit; ++i) {
        QWidget *before = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keyClick(before, Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        // Round to the first stop (or, with none, to where it started): no trap. A lone stop
        // comes round to itself.
        if (now == first || now == start) {
            walk.cameRound = true;
            return walk;
        }
        // The focus vanished or did not move, as in a text editor that takes Tab as a character.
        if (!now || now == before) {
            walk.stuck = before;
            return walk;
        }
        if (!first) first = now;
        if (!walk.stops.contains(now)) walk.stops.append(now);
        // Judged on arrival, before the next Tab can scroll it away. A loop that misses the first
        // stop can add a control here again; the set in route() drops such repeats.
        if (!onScreen(now)) walk.hidden.append(now);
    }
    return walk;
}

} // namespace

KeyboardSuite::KeyboardSuite(QString role) : m_role(std::move(role)) {}

void KeyboardSuite::initTestCase()
{
    PageFixture::initSession();
    QVERIFY(!routesOf(m_role).isEmpty());
}

void KeyboardSuite::route_data()
{
    QTest::addColumn<QString>("name");
    for (const RouteCase &c : routesOf(m_role))
        QTest::newRow(qPrintable(c.name)) << c.name;
}

void KeyboardSuite::route()
{
    QFETCH(QString, name);
    RouteCase route;
    for (const RouteCase &c : routesOf(m_role))
        if (c.name == name) route = c;
    ++m_routes;
    QSet<QString> found;
    const auto fallsShort = [&](const QString &check, const QString &control) {
        found.insert(route.route + QLatin1Char('\t') + check + QLatin1Char('\t') + control);
    };
    {
        // The opening, and the window with it, lives until this block ends, so finishPending()
        // runs after both are gone.
        const OpenedRoute opened = openRoute(route);
        if (!opened.failure.isEmpty()) {
            fallsShort(QStringLiteral("opens"), opened.failure);
        } else {
            QWidget *window = opened.app->window.get();
            // QApplication::focusWidget() is null while no window of the application is active,
            // and the check below would then report "nowhere".
            QApplication::setActiveWindow(window);
            opened.app->settle();
            QWidget *page = opened.app->page();
            QWidget *fw = QApplication::focusWidget();
            // isAncestorOf() is false for the widget itself, hence the separate test that lets the
            // page hold the focus.
            if (!fw || !page || (fw != page && !page->isAncestorOf(fw)))
                fallsShort(QStringLiteral("focus after opening"), fw ? controlOf(fw) : QStringLiteral("nowhere"));
            QList<QWidget *> firstScreen;
            // Collected before the walk, because tabbing can scroll the page and change what is on
            // screen.
            for (QWidget *w : window->findChildren<QWidget *>())
                if (isStop(w, window) && onScreen(w)) firstScreen.append(w);
            m_controls += int(firstScreen.size());
            // Leaves room for stops outside the first screen, which Tab visits too: 10 controls
            // allow 60 presses.
            const Walk walk = walkTabs(window, int(firstScreen.size()) * 2 + 40);
            if (walk.stuck) {
                ++m_traps;
                fallsShort(QStringLiteral("Tab stays"), controlOf(walk.stuck));
            } else if (!walk.cameRound) {
                ++m_traps;
                fallsShort(QStringLiteral("Tab does not come round"), QString::number(walk.stops.size()) + QStringLiteral(" stops"));
            }
            for (int i = 0; i < walk.stops.size(); ++i)
                if (page && page->isAncestorOf(walk.stops.at(i))) {
                    // i counts from 0, so a first page stop at index 4 means 5 presses. The
                    // largest value over all routes is kept.
                    m_mostTabsToPage = std::max(m_mostTabsToPage, i + 1);
                    break;
                }
            for (QWidget *w : walk.stops) {
                if (accessibleName(w).isEmpty()) {
                    ++m_unnamed;
                    fallsShort(QStringLiteral("no accessible name"), controlOf(w));
                }
            }
            for (QWidget *w : walk.hidden)
                fallsShort(QStringLiteral("focus while hidden"), controlOf(w));
            // A stuck walk ended early, and each control behind the trap would be reported as
            // well.
            if (!walk.stuck)
                for (QWidget *w : firstScreen)
                    if (!walk.stops.contains(w)) fallsShort(QStringLiteral("not reached by Tab"), controlOf(w));
        }
    }
    PageFixture::finishPending();

    QStringList rows(found.cbegin(), found.cend());
    // A QSet has no fixed order; sorting keeps the log and the recorded file the same from run to
    // run.
    rows.sort();
    for (const QString &r : rows) qInfo().noquote() << "  falls short:" << r;
    if (!qEnvironmentVariable("ZANDREL_KEYBOARD_RECORD").isEmpty()) {
        for (const QString &r : rows) m_recorded.append(m_role + QLatin1Char('\t') + r);
        return;
    }
    QSet<QString> known;
    for (const KnownRow &k : knownRows())
        if (k.role == m_role && k.route == route.route) known.insert(k.key());
    const QStringList unexpected = QStringList((found - known).cbegin(), (found - known).cend());
    const QStringList mended = QStringList((known - found).cbegin(), (known - found).cend());
    const QString message = tableMismatch(unexpected, mended, keyboardTable());
    QVERIFY2(message.isEmpty(), qPrintable(message));
}

void KeyboardSuite::cleanupTestCase()
{
    qInfo().noquote() << QStringLiteral("%1: %2 routes, %3 controls on first screens, %4 unnamed stops, "
                                        "at most %5 Tab presses to the page, %6 traps")
                             .arg(m_role).arg(m_routes).arg(m_controls).arg(m_unnamed).arg(m_mostTabsToPage).arg(m_traps);
    const QString record = qEnvironmentVariable("ZANDREL_KEYBOARD_RECORD");
    if (record.isEmpty()) return;
    QDir().mkpath(record);
    QFile out(QDir(record).filePath(m_role + QStringLiteral(".tsv")));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write((m_recorded.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

int runKeyboard(int argc, char **argv, const char *role)
{
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    KeyboardSuite suite(QString::fromLatin1(role));
    return QTest::qExec(&suite, argc, argv);
}

} // namespace PageContract
