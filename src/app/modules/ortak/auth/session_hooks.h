#pragma once
// Where the session reaches controllers of later features without knowing them: a feature
// registers its part of login and logout here once (from its binding or its controller), and
// the session runs whatever is registered, in the documented order. Registering again under
// the same name replaces the earlier hook, so bindings may run any number of times.
//
// Logout, after the caches are cleared:
//   Stage::SessionControllers  notifications (order 10), then the unread-messages badge
//                              (order 20); the shell header is cleared right after them.
//   Stage::RoleCleanup         the signed-out role's own clean-up (for the parent: the tab
//                              stacks and the children controller; the nursery: navigation
//                              stacks; the administrator: tab stacks), after the user is cleared.
// Login, once the user and the role theme are set:
//   LoginHooks                 the unread-messages badge starts here (baslat with id and role).
#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>

class UserModel;

class LogoutHooks {
public:
    LogoutHooks() = delete;

    enum class Stage { SessionControllers, RoleCleanup };
    static constexpr int kNotifications = 10;
    static constexpr int kMessageBadge = 20;

    using Hook = std::function<QCoro::Task<>()>;

    // `role` limits a RoleCleanup hook to the logout of that role ("veli", "kres", "admin").
    static void add(Stage stage, const QString &name, Hook hook, int order = 0, const QString &role = {});
    static void remove(const QString &name);
    static QStringList names(Stage stage, const QString &role = {});
    // Runs the stage's hooks in order, each waited for; an error reaches the caller.
    static QCoro::Task<> run(Stage stage, QString role);

    static void _resetForTests();
};

class LoginHooks {
public:
    LoginHooks() = delete;

    using Hook = std::function<void(const UserModel &user, const QString &role)>;
    static void add(const QString &name, Hook hook);
    static void remove(const QString &name);
    static void run(const UserModel &user, const QString &role);

    static void _resetForTests();
};

// Caches of the role modules that hold one account's data (the nursery's staff cache): emptied
// with the session's own caches, at logout and when another account signs in. A module adds
// its cache once, when its library loads (SessionCaches::Entry at namespace scope).
class SessionCaches {
public:
    SessionCaches() = delete;

    using Clear = std::function<QCoro::Task<>()>;
    static void add(const QString &name, Clear clear);
    // Runs every registered clear, each waited for.
    static QCoro::Task<> clearAll();

    struct Entry {
        Entry(const QString &name, Clear clear) { add(name, std::move(clear)); }
    };

    // What a session left unsent on the device (a driver's marks after a crash), told to the
    // account that signs in next (its user id given) before the caches holding it are emptied;
    // an empty text says nothing of it is lost.
    using Unsent = std::function<QString(qint64 nextUserId)>;
    static void addUnsent(const QString &name, Unsent describe);
    static QStringList unsent(qint64 nextUserId);

    struct UnsentEntry {
        UnsentEntry(const QString &name, Unsent describe) { addUnsent(name, std::move(describe)); }
    };
};
