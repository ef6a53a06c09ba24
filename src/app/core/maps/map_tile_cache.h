#pragma once
// Raster tiles for the map views: in memory, on disk (a QNetworkDiskCache in the application's
// cache folder) and over the network, one request per tile at a time. Only http and https
// addresses are fetched; tile servers never see the session token.
#include <QCache>
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkDiskCache;
class QNetworkReply;

class MapTileCache : public QObject {
    Q_OBJECT
public:
    explicit MapTileCache(QObject *parent = nullptr);
    ~MapTileCache() override;

    // The one every map view uses.
    static MapTileCache &instance();

    // Where tiles are kept on disk (default: the application's cache folder + "/map_tiles").
    void setCacheDirectory(const QString &dir);
    QString cacheDirectory() const;
    QNetworkDiskCache *diskCache() const { return m_disk; }
    QNetworkAccessManager &network() { return *m_network; }

    // The tile when it is in memory.
    QPixmap cached(const QUrl &url) const;
    // Makes the tile available: from memory, else from disk (returns true at once), else starts
    // a download unless one is under way (returns false; tileReady or tileFailed follows).
    // `owner` is the view that wants it; a download nobody wants any more is stopped.
    bool request(const QUrl &url, const QObject *owner = nullptr);
    // The owner no longer needs the tile.
    void release(const QUrl &url, const QObject *owner);
    bool isLoading(const QUrl &url) const { return m_inFlight.contains(url); }
    int loadingCount() const { return int(m_inFlight.size()); }
    // Tiles that failed are not asked for again until this long has passed.
    static constexpr int kRetryAfterMs = 30000;
    // The longest tile answer read; tiles are tens of KiB, a longer answer is given up as it
    // passes this (or as soon as its head announces more) and the tile fails.
    static constexpr qint64 kMaxTileBytes = qint64(8) * 1024 * 1024;
    bool hasFailed(const QUrl &url) const;

    // Drops the tiles held in memory (the disk keeps them).
    void clearMemory();
    // Stores a tile on disk as if it had been downloaded (tools and benchmarks warm the cache).
    void storeOnDisk(const QUrl &url, const QByteArray &bytes);

Q_SIGNALS:
    void tileReady(const QUrl &url);
    void tileFailed(const QUrl &url);

private:
    QCoro::Task<> fetch(QUrl url);
    bool loadFromDisk(const QUrl &url);
    void remember(const QUrl &url, const QPixmap &pixmap);

    QNetworkAccessManager *m_network;
    QNetworkDiskCache *m_disk;
    QCache<QUrl, QPixmap> m_memory;
    QHash<QUrl, QPointer<QNetworkReply>> m_inFlight;
    QHash<QUrl, QSet<const QObject *>> m_owners;
    QHash<QUrl, qint64> m_failedAt;
};
