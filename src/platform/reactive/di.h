#pragma once
// Di: the dependency container. Holds one instance per (type, tag) key.
//
// Registering
//   Di::put(std::make_shared<X>(...), {.tag, .permanent})  registers an instance; Di::put<X>()
//       constructs X() only when the key is free. If the key is already registered the existing
//       registration stays, the new instance is dropped (never initialised) and put returns the
//       registered one. A Controller is initialize()d on registration: onInit now, onReady on
//       the next event-loop turn.
//   Di::lazyPut<X>(factory, {.tag, .fenix})  registers a factory; the instance is made (and
//       initialised) by the first find. With fenix the factory survives the instance's removal,
//       so the next find makes a new one. Ignored when the key is already registered.
//
// Finding
//   find<X>(tag)        the instance (made now if lazy); a missing key is a programming error:
//                       it is logged and std::logic_error is thrown.
//   findOrPut<X>(tag)   find, or put a default-constructed X (findOrPut<X>({.permanent = true})
//                       to register it permanently).
//   findShared<X>(tag)  shared_ptr to the instance (made now if lazy), empty when not registered.
//   isRegistered<X>(tag)  an instance or a factory is registered.
//
// Removing
//   remove<X>(tag, force)  closes a Controller instance and forgets the registration. Permanent
//       registrations are removed only with force. A fenix factory stays (only the instance
//       goes) unless force. Returns whether anything was removed.
//   reset()             closes every controller (newest first) and forgets everything (tests,
//                       shutdown).
//
// Page scopes (used by the router)
//   ScopeId s = beginScope(routeKey) ... endScope() brackets the building of a page (its binding
//   and its view). Every non-permanent instance registered by put, or made by a lazy factory,
//   while a scope is the innermost open one belongs to that scope. disposeScope(s), called when
//   the page leaves the navigation stack, removes those instances newest first as remove()
//   would (closing controllers, keeping fenix factories). Instances registered outside any scope
//   and permanent ones are never disposed by a scope; a lazy registration itself belongs to no
//   scope, only the instance it makes does.
//
// Single-threaded; registrations may be made from onInit/onClose and factories (re-entrant).
#include "platform/reactive/controller.h"

#include <QString>

#include <functional>
#include <memory>
#include <typeindex>
#include <type_traits>

// At namespace level: a nested struct's default member initialisers cannot serve as default
// arguments of its own class's members (clang rejects it).
struct DiPutOptions {
    QString tag;
    bool permanent = false;
};
struct DiLazyOptions {
    QString tag;
    bool fenix = false;
};

class Di {
public:
    using ScopeId = quint64;
    using PutOptions = DiPutOptions;
    using LazyOptions = DiLazyOptions;

    template<class T>
    static T &put(std::shared_ptr<T> instance, const PutOptions &options = {})
    {
        return *static_cast<T *>(putErased(key<T>(options.tag), made(std::move(instance)), options.permanent));
    }
    template<class T>
    static T &put(const PutOptions &options = {})
    {
        if (isRegistered<T>(options.tag))
            return find<T>(options.tag);
        return put<T>(std::make_shared<T>(), options);
    }

    template<class T>
    static void lazyPut(std::function<std::shared_ptr<T>()> factory, const LazyOptions &options = {})
    {
        lazyPutErased(key<T>(options.tag), [factory = std::move(factory)] { return made<T>(factory()); },
                      options.fenix);
    }
    template<class T>
    static void lazyPut(const LazyOptions &options = {})
    {
        lazyPut<T>([] { return std::make_shared<T>(); }, options);
    }

    template<class T>
    static T &find(const QString &tag = {})
    {
        return *static_cast<T *>(findErased(key<T>(tag), true).get());
    }
    template<class T>
    static std::shared_ptr<T> findShared(const QString &tag = {})
    {
        return std::static_pointer_cast<T>(findErased(key<T>(tag), false));
    }
    template<class T>
    static T &findOrPut(const QString &tag = {})
    {
        return put<T>(PutOptions{.tag = tag});
    }
    template<class T>
    static T &findOrPut(const PutOptions &options)
    {
        return put<T>(options);
    }
    template<class T>
    static bool isRegistered(const QString &tag = {})
    {
        return isRegisteredErased(key<T>(tag));
    }
    template<class T>
    static bool remove(const QString &tag = {}, bool force = false)
    {
        return removeErased(key<T>(tag), force);
    }

    static void reset();

    static ScopeId beginScope(const QString &routeKey);
    static void endScope();
    static void disposeScope(ScopeId scope);
    // The innermost open scope, 0 when none.
    static ScopeId currentScope();

    struct Key {
        std::type_index type;
        QString tag;
        bool operator==(const Key &) const = default;
    };
    struct Made {
        std::shared_ptr<void> instance;
        Controller *controller = nullptr;
    };

private:
    template<class T>
    static Key key(const QString &tag)
    {
        return Key{std::type_index(typeid(T)), tag};
    }
    template<class T>
    static Made made(std::shared_ptr<T> instance)
    {
        Controller *controller = nullptr;
        if constexpr (std::is_base_of_v<Controller, T>)
            controller = instance.get();
        return Made{std::shared_ptr<void>(std::move(instance)), controller};
    }

    static void *putErased(const Key &key, Made made, bool permanent);
    static void lazyPutErased(const Key &key, std::function<Made()> factory, bool fenix);
    static std::shared_ptr<void> findErased(const Key &key, bool required);
    static bool isRegisteredErased(const Key &key);
    static bool removeErased(const Key &key, bool force);
};
