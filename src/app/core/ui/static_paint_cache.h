#pragma once
// A widget's unchanging drawing kept as a picture. Widgets that lie over an animated
// background are painted again with every frame of it; they then copy the picture instead of
// laying out text and scaling images each time.
#include <QPixmap>
#include <QString>

#include <functional>

class QPainter;
class QWidget;

class StaticPaintCache {
public:
    // Draws `draw` (in the widget's coordinates, on a transparent picture) through the cache:
    // it runs again only when the widget's size or pixel ratio or `key` changed.
    void paint(const QWidget *widget, QPainter &p, const QString &key, const std::function<void(QPainter &)> &draw);

private:
    QPixmap _picture;
    QString _key;
};
