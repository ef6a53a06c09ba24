#pragma once
// The parent's active child as the child's-day pages read it: its id (none when the parent has
// no child chosen) and a listener for its changes. Pages remember the id a load started for and
// drop an answer that arrives after the parent moved to another child.
#include "platform/reactive/rx.h"

#include <QtGlobal>

#include <functional>
#include <optional>

class VeliAktifCocuk {
public:
    VeliAktifCocuk() = delete;

    static std::optional<qint64> id();
    // Called after every change of the active child (not for an unchanged id).
    static Subscription listen(std::function<void()> fn);
    // The store the shell's child selector writes.
    static void set(std::optional<qint64> id);

private:
    static Rx<std::optional<qint64>> &store();
};
