#pragma once
// The contract every page keeps with its reads, checked route by route against the stand-in's
// engine in process (support/standin_answers.h), through the real window as a user meets it.
//
// A route is opened once fault-free: the requests it makes on its own before any input are its
// reads, keyed by method, path and "action" (requests the session makes whatever page is open,
// measured once per role on a page that reads nothing, are not the page's). F5 is pressed with
// the focus inside the page: every read must be asked again.
//
// Then, once per read, the route is opened with that read hanging unanswered (the baseline)
// and once per kind of failure with just that read failing: a 500 with an error envelope,
// invalid JSON, and {"success":true,"data":null}. The failed page
//   - offers "Tekrar dene" (an error state, a banner, a picker's error row or a toast);
//   - shows nothing the baseline does not, beyond the error and its retry. While the read
//     hangs, whatever depends on it has no value yet; a text that appears only once the read
//     has failed (a count, a total, a default list, "all fine", an empty state) was made from
//     nothing. The texts of the error itself are those inside the error's container: the load
//     region's error view, an ErrorState, a toast, or the widget that holds the "Tekrar dene"
//     (a banner or a picker's error row). Clock times and "n dk önce" are masked on both
//     sides, so the moment of each snapshot does not count;
//   - after the read answers again and every "Tekrar dene" is pressed, shows what the
//     fault-free page showed.
// What a page shows is every text a user reads in the window: labels, painted texts, button
// captions, the content of fields and pickers, and the toasts.
#include "page_contract/route_catalog.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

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

// A row of the checked-in table of shortfalls still open: role, route, read, check, what it
// showed (tab-separated).
struct Known {
    QString role;
    Shortfall shortfall;
};
QList<Known> knownShortfalls();
QString knownShortfallsPath();

} // namespace PageContract
