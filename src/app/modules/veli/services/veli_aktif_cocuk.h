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
    // notifies too, with the same child), when the children list could not be read while it
    // held nothing (so a page waiting for a child shows that failure), and when a list without
    // children came after none or a failure (so a page waiting for it shows its "no child").
    static Subscription listen(std::function<void()> fn);
    // The parent's children (tracked read).
    static QList<Cocuk> cocuklar();

    // For a page's load that found no active child. When that is because the children list
    // could not be read, the states get the list's failure (never the page's "no child") and
    // the result is false; while the list is still on its way they wait for it (loading), and
    // the result is false too. True when the page's own "no child" is due.
    template<class... States>
    static bool cocukYok(States &...states)
    {
        if (listeBekleniyor()) {
            (states.reset(), ...);
            return false;
        }
        const std::optional<QString> hata = listeHatasi();
        if (!hata)
            return true;
        // An earlier "no child" value goes: the failure is what is shown.
        ((states.reset(), states.setError(*hata)), ...);
        return false;
    }
    // A page's retry: asks for the children list again when it could not be read; true when
    // it did.
    static bool listeyiTekrarDene();

private:
    // The failure of the children list when it could not be read (and holds nothing).
    static std::optional<QString> listeHatasi();
    // The children list is loading and holds nothing yet.
    static bool listeBekleniyor();
};
