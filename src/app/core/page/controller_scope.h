#pragma once
// ControllerScope: the one registration path besides a page's binding. A dialog, a sheet or a
// panel without a route of its own has its controller registered for as long as its widget
// lives: the controller is put into the container (and so initialised, as every registration
// is) and removed, so closed, when the widget is destroyed. A registration that another one
// replaced in the meantime is left alone.
//
//   // in a dialog opener, or the constructor of a widget that has no route:
//   m_controller = ControllerScope::make<AnketKatilimController>(this, anketId);
//   // in a binding or an opener that shares one controller among widgets:
//   auto siniflar = ControllerScope::findOrMake<KresSinifController>(page);
//   // pages that share one controller per tag, removed with the last of them:
//   m_c = ControllerScope::share<GunSonuController>(this, tag, cocukId);
#include "platform/reactive/di.h"

#include <QHash>
#include <QMultiHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

class ControllerScope {
public:
    // A new controller, registered under a key of `owner`'s own until `owner` is destroyed.
    template<class C, class... Args>
    static std::shared_ptr<C> make(QObject *owner, Args &&...args)
    {
        auto controller = std::make_shared<C>(std::forward<Args>(args)...);
        put(owner, controller, ownTag(owner));
        return controller;
    }

    // The controller registered under `tag` when there is one (its registration stays as it
    // is); else a new one, registered under `tag` until `owner` is destroyed.
    template<class C>
    static std::shared_ptr<C> findOrMake(QObject *owner, const QString &tag = {})
    {
        if (Di::isRegistered<C>(tag)) return Di::findShared<C>(tag);
        auto controller = std::make_shared<C>();
        put(owner, controller, tag);
        return controller;
    }

    // The controller registered under `tag` when there is one, else a new one built from
    // `args` and registered under `tag`; either way `owner` holds it, and the registration is
    // removed when the last of its holders is destroyed.
    template<class C, class... Args>
    static std::shared_ptr<C> share(QObject *owner, const QString &tag, Args &&...args)
    {
        std::shared_ptr<C> controller = Di::isRegistered<C>(tag) ? Di::findShared<C>(tag) : nullptr;
        if (!controller) {
            controller = std::make_shared<C>(std::forward<Args>(args)...);
            Di::put(controller, {.tag = tag});
        }
        const void *key = controller.get();
        ++holders()[key];
        std::weak_ptr<C> weak = controller;
        QObject::connect(owner, &QObject::destroyed, [weak, tag, key] {
            if (--holders()[key] > 0) return;
            holders().remove(key);
            const std::shared_ptr<C> mine = weak.lock();
            if (mine && Di::isRegistered<C>(tag) && Di::findShared<C>(tag) == mine) Di::remove<C>(tag);
        });
        return controller;
    }

    // The key `make` registers under for `owner`.
    static QString ownTag(const QObject *owner);

    // Ends now the registrations held by `root` and the objects under it, which are on their
    // way out (deleted later): a page built again meanwhile gets controllers of its own, not
    // ones that close when the old page is finally deleted.
    static void endUnder(const QObject *root);

private:
    // How many live owners hold each shared controller.
    static QHash<const void *, int> &holders();

    // The registrations each owner holds, ended with the owner or by endUnder().
    static QMultiHash<const QObject *, std::function<void()>> &endings();

    template<class C>
    static void put(QObject *owner, const std::shared_ptr<C> &controller, const QString &tag)
    {
        Di::put(controller, {.tag = tag});
        std::weak_ptr<C> weak = controller;
        auto end = [weak, tag] {
            // Only while the registration is still this one.
            const std::shared_ptr<C> mine = weak.lock();
            if (mine && Di::isRegistered<C>(tag) && Di::findShared<C>(tag) == mine) Di::remove<C>(tag);
        };
        endings().insert(owner, end);
        const QObject *key = owner;
        QObject::connect(owner, &QObject::destroyed, [end, key] {
            end();
            endings().remove(key);
        });
    }
};
