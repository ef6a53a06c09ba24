#pragma once
// A local raster tile server for the gallery: draws map-like tiles (land, water, parks and
// streets that continue across tile edges) in a light and a dark style, on loopback.
#include <QObject>

class QTcpServer;

class TileFixture : public QObject {
    Q_OBJECT
public:
    explicit TileFixture(QObject *parent = nullptr);
    quint16 port() const;
    // The tile base the map reads (with the subdomain placeholder).
    QString base() const;
    static QByteArray tile(bool dark, int z, int x, int y);

private:
    QTcpServer *m_server;
};
