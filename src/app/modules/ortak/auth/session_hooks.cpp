/*
 * Keeps four process-wide lists of named callbacks and runs them at login, at logout, when caches
 * are emptied and when unsent data is asked about. Adding under a name already present drops the
 * old entry and appends the new one. The coroutine runners await one callback before starting the
 * next, so an exception ends the run and the callbacks after it are skipped.
 */
#include "app/modules/ortak/auth/session_hooks.h"

#include <algorithm>

namespace {

struct LogoutEntry {
    LogoutHooks::Stage stage;
    QString name;
    LogoutHooks::Hook hook;
    int order = 0;
    QString role;
};

QList<LogoutEntry> &logoutEntries()
{
    static QList<LogoutEntry> list;
    return list;
}

QList<QPair<QString, LoginHooks::Hook>> &loginEntries()
{
    static QList<QPair<QString, LoginHooks::Hook>> list;
    return list;
}

// An entry with an empty role is taken for whatever role is asked. With orders 20, 10, 10
// registered as A, B, C the result is B, C, A.
QList<LogoutEntry> selected(LogoutHooks::Stage stage, const QString &role)
{
    QList<LogoutEntry> out;
    for (const auto &e : logoutEntries()) {
        if (e.stage == stage && (e.role.isEmpty() || e.role == role))
            out.append(e);
    }
    // Stable: equal orders keep their registration order.
    std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.order < b.order; });
    return out;
}

QList<QPair<QString, SessionCaches::Clear>> &cacheEntries()
{
    static QList<QPair<QString, SessionCaches::Clear>> list;
    return list;
}

QList<QPair<QString, SessionCaches::Unsent>> &unsentEntries()
{
    static QList<QPair<QString, SessionCaches::Unsent>> list;
    return list;
}

} // namespace

void LogoutHooks::add(Stage stage, const QString &name, Hook hook, int order, const QString &role)
{
    // Removal goes by name alone, so one name cannot stand in both stages. A replaced hook also
    // moves behind others of equal order.
    remove(name);
    logoutEntries().append({stage, name, std::move(hook), order, role});
}

void LogoutHooks::remove(const QString &name)
{
    logoutEntries().removeIf([&](const LogoutEntry &e) { return e.name == name; });
}

QStringList LogoutHooks::names(Stage stage, const QString &role)
{
    QStringList out;
    for (const auto &e : selected(stage, role))
        out.append(e.name);
    return out;
}

// The role is taken by value: a reference could dangle once the coroutine has suspended.
QCoro::Task<> LogoutHooks::run(Stage stage, QString role)
{
    // A copy: a hook may register or remove hooks while it runs.
    const auto hooks = selected(stage, role);
    for (const auto &e : hooks) {
        if (e.hook)
            co_await e.hook();
    }
}

void LogoutHooks::_resetForTests()
{
    logoutEntries().clear();
}

void LoginHooks::add(const QString &name, Hook hook)
{
    remove(name);
    loginEntries().append({name, std::move(hook)});
}

void LoginHooks::remove(const QString &name)
{
    loginEntries().removeIf([&](const auto &e) { return e.first == name; });
}

void LoginHooks::run(const UserModel &user, const QString &role)
{
    // The copy keeps the loop valid when a hook adds or removes entries; such changes count from
    // the next run.
    const auto hooks = loginEntries();
    for (const auto &e : hooks) {
        if (e.second)
            e.second(user, role);
    }
}

void LoginHooks::_resetForTests()
{
    loginEntries().clear();
}

void SessionCaches::add(const QString &name, Clear clear)
{
    cacheEntries().removeIf([&](const auto &e) { return e.first == name; });
    cacheEntries().append({name, std::move(clear)});
}

QCoro::Task<> SessionCaches::clearAll()
{
    // Copied because the registry may change while a clear is suspended.
    const auto clears = cacheEntries();
    for (const auto &e : clears) {
        if (e.second)
            co_await e.second();
    }
}

void SessionCaches::addUnsent(const QString &name, Unsent describe)
{
    unsentEntries().removeIf([&](const auto &e) { return e.first == name; });
    unsentEntries().append({name, std::move(describe)});
}

QStringList SessionCaches::unsent(qint64 nextUserId)
{
    QStringList out;
    for (const auto &e : unsentEntries()) {
        // An entry without a function counts as having nothing to tell.
        const QString text = e.second ? e.second(nextUserId) : QString();
        if (!text.isEmpty()) out.append(text);
    }
    return out;
}
