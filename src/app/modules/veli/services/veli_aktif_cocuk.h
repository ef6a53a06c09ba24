#pragma once
// The parent's active child as the child's-day pages read it: its id (none when the parent has
// no child chosen) and a listener for its changes. Pages remember the id a load started for and
// drop an answer that arrives after the parent moved to another child.
#include "platform/reactive/rx.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

class VeliAktifCocuk {
public:
    // A child of the signed-in parent as the pages need it.
    struct Cocuk {
        qint64 id = 0;
        QString adSoyad;
        std::optional<qint64> sinifId;
        bool aktif = true;
        bool operator==(const Cocuk &) const = default;
    };

    VeliAktifCocuk() = delete;

    static std::optional<qint64> id();
    // Called after every change of the active child (not for an unchanged id).
    static Subscription listen(std::function<void()> fn);
    // The store the shell's child selector writes.
    static void set(std::optional<qint64> id);
    // The parent's children (for answers given per child).
    static QList<Cocuk> cocuklar();
    static void setCocuklar(QList<Cocuk> list);

private:
    static Rx<std::optional<qint64>> &store();
    static RxList<Cocuk> &liste();
};
