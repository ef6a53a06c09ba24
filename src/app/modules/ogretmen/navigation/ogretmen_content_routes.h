#pragma once
// The catalogue of everything a teacher content area can open: path → page, title, an
// optional title taken from the route's arguments (the child's name on child pages) and
// optional header actions. Lookup is by exact, case-sensitive path; there is no query part.
//
// The rows are fixed here, each with its page and, where the page has a controller of its own,
// its binding; a row without a page opens "Sayfa bulunamadı".
//
// Every path but "ogretmen.islemler" is also a global route of the application (narrow windows
// open pages there); it builds the same page with the same arguments.
#include "app/core/navigation/shell_nav.h"
// The table reads the route names while the library loads (registrations): their definitions
// come first in every file that registers a page.
#include "app/routes/core/app_routes.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

class QWidget;

// One row of the teacher's table: a row of the shell engine's table (its place is the
// OgretmenPage whose root it is).
using OgretmenContentRoute = ShellRoute;

class OgretmenContentRoutes {
public:
    // The teacher shell's table.
    static ShellTable &table();
    // Every path of the table, in table order (41).
    static const QStringList &paths();
    // The row of a path, or null.
    static const OgretmenContentRoute *find(const QString &path);
    static bool contains(const QString &path) { return find(path) != nullptr; }

    // Header actions shown while the row's route is on top of its stack.
    static bool setActions(const QString &path, std::function<QList<HeaderAction>()> actions);
    static bool hasPage(const QString &path);

    // The page of a path for these arguments: the registered page after its binding, or the
    // "Sayfa bulunamadı" placeholder (for a row without a page and for a path without a row).
    static QWidget *build(const QString &path, const QVariant &arguments);
};

// The arguments of the route that shows `context`: the nearest enclosing route's arguments,
// else the global router's current arguments.
QVariant ogretmenRouteArgs(const QWidget *context);
// Those arguments as a map with text keys; an empty map for anything else, never fails.
QVariantMap ogretmenArgMap(const QWidget *context);
QVariantMap ogretmenArgMap(const QVariant &arguments);
// "sinif_id" of a map when it is a number, truncated (7.9 → 7); 0 otherwise (also for digits
// given as text).
int parseSinifIdArg(const QVariant &arguments);
// A numeric key of a map as an integer, or none (absent, not a number).
std::optional<qint64> ogretmenIntArg(const QVariant &arguments, const QString &key);
// "ad" + " " + "soyad" of a child map, trimmed; none when empty or not a map.
std::optional<QString> ogretmenCocukAdi(const QVariant &arguments);
// What a tapped notification opens in the teacher shell: its route inside the current content
// area (a global route on narrow windows); nothing without a route.
void ogretmenBildirimAc(QWidget *context, const QString &route);
// Whether a value is a number (not text that looks like one).
bool ogretmenIsNumber(const QVariant &value);
