#pragma once
// The parent's active child as the child's-day pages read it: its id (none when the parent has
// no child chosen), a listener for its changes and the parent's children. It reads the children
// controller of the parent shell; without one registered there is no active child.
#include "platform/reactive/rx.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

class VeliAktifCocuk {
public:
    VeliAktifCocuk() = delete;

    // A child of the signed-in parent as the pages need it.
    struct Cocuk {
        qint64 id = 0;
        QString adSoyad;
        std::optional<qint64> sinifId;
        bool aktif = true;
        bool operator==(const Cocuk &) const = default;
    };

    static std::optional<qint64> id();
    // The class of the active child, none without a child or a class (not tracked).
    static std::optional<qint64> sinifId();
    // Called after every notification of the active child (a reload of the children list
    // notifies too, with the same child).
    static Subscription listen(std::function<void()> fn);
    // The parent's children (tracked read).
    static QList<Cocuk> cocuklar();
};
