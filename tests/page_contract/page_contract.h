#pragma once
// The contract every page keeps with its reads, checked route by route against the stand-in's
// engine in process (support/standin_answers.h), through the real window as a user meets it.
// Every opening is fresh: a new session, a new engine over the seed, the role's demo user signed
// in through the role's own login (landing on its home, as a user does); then the route opens.
//
// Reads. The route is opened once fault-free: the requests it makes on its own before any input
// are its reads (its GETs), keyed by method, path and "action". Every other request is a
// write, also one made on opening (marking what was seen): its answer is not checked as a
// read's. Requests the session makes whatever page is open, measured once per role on a page
// that reads nothing, are not the page's. A page has settled when no exchange waits for its
// answer (but those left hanging on purpose), no answer is being decoded and no request came
// for a short while.
//
// F5. With the focus on a control in the middle of the page's content, F5 asks every read
// again; on a tabbed page (a tab widget, or a page in the table of tab drivers in tabsOf) the
// same inside each tab for the reads choosing that tab made. A read the page's own rules keep
// out of its refresh is a row of refresh_kept_out.tsv, with the reason: F5 must not ask it.
//
// One read failing. Once per read the route is opened with that read hanging unanswered (the
// baseline), then once per kind of failure with just that read failing: a 500 with an error
// envelope, invalid JSON, and {"success":true,"data":null}. The way to the route (sign-in, home,
// the pages a driver passes) is never faulted. The failed page
//   - offers "Tekrar dene" (an error state, a banner, a picker's error row or a toast);
//   - shows nothing the baseline does not, beyond the error and its retry. While the read
//     hangs, whatever depends on it has no value yet; a text that appears only once the read
//     has failed (a count, a total, a default list, "all fine", an empty state) was made from
//     nothing. The texts of an error are those inside an error view (the load region's error
//     view, an ErrorState, a toast) or inside the widget that holds a "Tekrar dene" (a banner,
//     a picker's error row). Clock times and "n dk önce" are masked on both sides, so the
//     moment of each snapshot does not count. What the baseline already shows wrongly while
//     the read hangs (a 0 before the answer) is not seen by this comparison. Where the page
//     makes reads only once the faulted one has answered (the baseline never asked them: reads
//     one after another), their blocks cannot show in the baseline: a text the fault-free page
//     shows too is theirs, not from nowhere;
//   - after the read answers again and every "Tekrar dene" is pressed, shows what the
//     fault-free page showed (toasts left out: they come and go with time).
// What a page shows is every text a user reads in the window: labels, painted texts, button
// captions, the content of fields and pickers, and the toasts.
//
// Writes. Every control of the first screen that bindBusy ties to a SaveAction (its
// "saveAction" property) is pressed twice in a row: no request goes twice. Then, in an opening
// where every write answers with a 500, pressed once: the control is enabled again and the
// fields hold what they held. A press that opens a modal dialog has the dialog closed.
#include "page_contract/route_catalog.h"

#include <QHash>
#include <memory>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace PageFixture {
struct AppWindow;
}

namespace PageContract {

enum class Fault { none, hang, serverError, invalidJson, nullData };
QString faultName(Fault fault);

struct Shortfall {
    QString route;
    QString read;      // the read's key, "-" for the page as a whole
    QString check;     // "opens", "fault-free", "f5", "<fault>: retry offered", ...
    QString shown;     // what the page showed instead

    QString key() const { return route + QLatin1Char('\t') + read + QLatin1Char('\t') + check; }
    QString row() const { return key() + QLatin1Char('\t') + shown; }
};

// What a page shows, as the contract compares it.
struct Shown {
    QSet<QString> texts;        // outside any error
    QSet<QString> errorTexts;   // inside the error's container, and error toasts
    int retries = 0;            // visible, enabled "Tekrar dene" controls
};

struct RouteReport {
    QStringList reads;
    QStringList writes;        // the write controls of the first screen
    QList<Shortfall> shortfalls;
};

// Checks one route; what it finds, in order.
RouteReport checkRoute(const RouteCase &route);

// One fault-free opening of a route as the contract opens it (a fresh session and engine, the
// demo user signed in, the route opened and settled), for other checks that walk every route.
// The window lives as long as `keep`.
struct OpenedRoute {
    std::shared_ptr<void> keep;
    PageFixture::AppWindow *app = nullptr;
    QString failure;   // why the route could not be opened
};
OpenedRoute openRoute(const RouteCase &route);

// A row of the checked-in table of shortfalls still open: role, route, read, check, what it
// showed (tab-separated).
struct Known {
    QString role;
    Shortfall shortfall;
};
QList<Known> knownShortfalls();
QString knownShortfallsPath();
// A checked-in table of this folder.
QString tablePath(const QString &name);

// The rows of a checked-in table (tab-separated; lines starting with '#' are comments) that
// have at least `cells` cells.
QList<QStringList> readTable(const QString &path, int cells);
// What a suite reports when what it found and its table of `path` disagree; empty when they
// agree.
QString tableMismatch(const QStringList &unexpected, const QStringList &mended, const QString &path);

} // namespace PageContract
