#pragma once
// A local raster tile server for the gallery: draws map-like tiles (land, water, parks and
// streets that continue across tile edges) in a light and a dark style, on loopback.
#include <QHash>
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
    // An illustrative photo (a landscape in colours picked by n), for feeds and the lightbox.
    static QByteArray photo(int n, int width, int height);
    // Answers a backend path ("/api/...", any method) with a JSON body.
    void answer(const QByteArray &path, const QByteArray &json);
    QString apiBase() const;
    // The address of photo n from this server.
    QString photoUrl(int n, int width = 1200, int height = 800) const;

private:
    void serve(class QTcpSocket *s);
    QTcpServer *m_server;
    QHash<QByteArray, QByteArray> m_answers;
};
