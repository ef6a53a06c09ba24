#pragma once
// The component gallery: named shots, each a widget built fresh for a brightness, rendered at
// a fixed size after its animations and loads have settled.
#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

struct Shot {
    QString name;
    QSize size;
    std::function<QWidget *(bool dark)> build;
    int settleMs = 450;
    // Runs after the first settling (open a dialog, type into a field ...), then settles again.
    std::function<void(QWidget *root)> after = {};
};

class TileFixture;

namespace Gallery {
// The local server of map tiles and photos (started on first use; the map and picture caches
// are pointed at it and at a temporary folder).
TileFixture &fixture();
// A page-like frame (scaffold background, padding) around a column of the given widgets.
QWidget *page(const QList<QWidget *> &items, int margin = 24, int spacing = 16);
// A caption above one widget, for shots that show several variants.
QWidget *captioned(const QString &caption, QWidget *content);
// Runs the event loop for `ms` milliseconds.
void wait(int ms);

QList<Shot> stateShots();
QList<Shot> chartShots();
QList<Shot> mapShots();
QList<Shot> fieldShots();
QList<Shot> feedShots();
QList<Shot> calendarShots();
QList<Shot> dialogShots();
} // namespace Gallery
