#pragma once
// A record's actions behind one icon button (the desktop's form of a row's swipe actions): the
// menu of the given entries, "Sil" and the like drawn in the danger colour.
#include <QList>
#include <QString>

#include <functional>

class QMenu;
class QWidget;

struct IslemGirdisi {
    QString label;
    std::function<void()> action;
    // Drawn in the danger colour (a delete).
    bool tehlikeli = false;
};

namespace IslemMenusu {

// A popup menu of `entries` (deleted when closed), its first entry active so that Enter runs it
// and the arrows move between them. An entry with neither label nor action is a divider.
QMenu *liste(const QList<IslemGirdisi> &entries, QWidget *parent);

// An icon button that opens a menu of `entries`. Its tooltip and accessible name are
// "İşlemler: <kimin>" (the record it acts on; "İşlemler" without one), its description the
// entries; Space or Enter opens the menu with its first entry active. An entry with neither label
// nor action is a divider. The button is named "kayitMenu", its open menu "kayitMenuListe".
QWidget *buton(const QList<IslemGirdisi> &entries, QWidget *parent = nullptr, const QString &kimin = {});

} // namespace IslemMenusu
