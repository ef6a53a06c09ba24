/*
 * Serves map tiles by address from memory, then disk, then the network. request() answers from the
 * first two or records the owner and starts fetch(), which fills both stores and emits tileReady
 * or tileFailed. release() removes an owner and aborts the download when the last one leaves. The
 * in-flight table ties this together: a reply no longer listed there counts as cancelled, and its
 * result is dropped.
 */
#include "app/core/maps/map_tile_cache.h"

#include "app/core/maps/map_theme.h"
#include "app/services/network/http_exchange.h"
#include "platform/log/dev_log.h"

#include <QDateTime>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QStandardPaths>

namespace {
bool fetchable(const QUrl &url)
{
    return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}
} // namespace

MapTileCache::MapTileCache(QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_disk(new QNetworkDiskCache(this)),
      m_memory(96 * 1024)   // in kilobytes: about 400 tiles of 256 × 256
{
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    m_disk->setMaximumCacheSize(200LL * 1024 * 1024);
    QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty()) base = QStandardPaths::writableLocation(QStandardPaths::TempLocation) + QStringLiteral("/zandrel");
    m_disk->setCacheDirectory(base + QStringLiteral("/map_tiles"));
}

MapTileCache::~MapTileCache()
{
    for (const auto &reply : std::as_const(m_inFlight))
        if (reply) reply->abort();
}

MapTileCache &MapTileCache::instance()
{
    static QPointer<MapTileCache> cache;
    // The application object owns the cache. The QPointer turns null once the cache is destroyed,
    // so a later call builds a new one instead of returning a dangling reference.
    if (!cache) {
        cache = new MapTileCache(QCoreApplication::instance());
        HttpExchange::holdUntilExit(cache);
    }
    return *cache;
}

void MapTileCache::setCacheDirectory(const QString &dir) { m_disk->setCacheDirectory(dir); }

QString MapTileCache::cacheDirectory() const { return m_disk->cacheDirectory(); }

QPixmap MapTileCache::cached(const QUrl &url) const
{
    // The QCache owns the pixmap and may evict it at a later insert, so a copy is handed out. A
    // null pixmap means the tile is not in memory.
    const QPixmap *pm = m_memory.object(url);
    return pm ? *pm : QPixmap();
}

void MapTileCache::remember(const QUrl &url, const QPixmap &pixmap)
{
    // The cost is in KiB at four bytes a pixel: 256 for a 256 × 256 tile, 1024 for a 512 × 512
    // one. The minimum of 1 keeps tiny images from counting as free.
    const int cost = std::max(1, int(pixmap.width() * pixmap.height() * 4 / 1024));
    m_memory.insert(url, new QPixmap(pixmap), cost);
}

bool MapTileCache::hasFailed(const QUrl &url) const
{
    const auto it = m_failedAt.constFind(url);
    // An entry past the retry time stays in the table but no longer blocks; a later success
    // removes it, a new failure overwrites it.
    return it != m_failedAt.constEnd() && QDateTime::currentMSecsSinceEpoch() - *it < kRetryAfterMs;
}

bool MapTileCache::loadFromDisk(const QUrl &url)
{
    // data() passes ownership of the device to the caller, so it is held in a unique_ptr.
    std::unique_ptr<QIODevice> dev(m_disk->data(url));
    if (!dev) return false;
    QImage img;
    if (!img.loadFromData(dev->readAll())) {
        // An entry that does not decode is removed, and request() then goes on towards the
        // network.
        m_disk->remove(url);
        return false;
    }
    remember(url, QPixmap::fromImage(std::move(img)));
    return true;
}

// False only means the tile is not there yet. For an address that cannot be fetched or one that
// failed recently, no download starts and no signal follows from this call.
bool MapTileCache::request(const QUrl &url, const QObject *owner)
{
    if (m_memory.contains(url)) return true;
    if (!fetchable(url)) return false;
    if (loadFromDisk(url)) return true;
    if (hasFailed(url)) return false;
    // The owner is added before the in-flight check, so a second view joins the running download
    // and keeps it alive if the first one leaves.
    m_owners[url].insert(owner);
    if (m_inFlight.contains(url)) return false;
    fetch(url);   // reports through tileReady / tileFailed
    return false;
}

void MapTileCache::release(const QUrl &url, const QObject *owner)
{
    auto it = m_owners.find(url);
    if (it == m_owners.end()) return;
    it->remove(owner);
    if (!it->isEmpty()) return;
    m_owners.erase(it);
    // The entry must leave the table before abort(), which can finish the reply at once. fetch()
    // then sees that the reply is no longer listed and ends without marking the tile as failed.
    QPointer<QNetworkReply> reply = m_inFlight.take(url);
    if (reply) reply->abort();
}

void MapTileCache::clearMemory() { m_memory.clear(); }

void MapTileCache::storeOnDisk(const QUrl &url, const QByteArray &bytes)
{
    QNetworkCacheMetaData meta;
    meta.setUrl(url);
    meta.setSaveToDisk(true);
    meta.setLastModified(QDateTime::currentDateTimeUtc());
    meta.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(30));
    QIODevice *dev = m_disk->prepare(meta);
    // prepare() returns null when the cache will not take the entry; the tile is then simply not
    // kept on disk.
    if (!dev) return;
    dev->write(bytes);
    m_disk->insert(dev);
}

QCoro::Task<> MapTileCache::fetch(QUrl url)
{
    // The cache may be destroyed while the coroutine waits, so self is tested after the await
    // before a member is touched. The address is taken by value for the same reason: it must
    // outlive the caller's copy.
    QPointer<MapTileCache> self(this);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, MapTheme::userAgent());
    // request() has already tried the disk, so the answer must come from the server.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(20000);
    QNetworkReply *reply = m_network->get(request);
    m_inFlight.insert(url, reply);
    HttpExchange::Options options;
    options.maxBodyBytes = kMaxTileBytes;
    const HttpOutcome outcome = co_await HttpExchange::run(reply, options);
    if (!self)
        co_return;
    // A reply that was cancelled has left the table already.
    if (m_inFlight.value(url).data() != reply)
        co_return;
    // Both tables are cleared before the signals, so a slot already sees the tile as no longer
    // loading.
    m_inFlight.remove(url);
    m_owners.remove(url);
    // Cut short, too long or no answer at all: a transport failure, never a tile.
    const bool ok = outcome.kind == HttpOutcome::Kind::Answer && outcome.status == 200;
    QImage img;
    // A 200 answer whose body is not a readable image counts as a failure too.
    if (ok && img.loadFromData(outcome.body)) {
        storeOnDisk(url, outcome.body);
        remember(url, QPixmap::fromImage(std::move(img)));
        m_failedAt.remove(url);
        Q_EMIT tileReady(url);
    } else {
        if (outcome.tooLarge)
            DevLog::log(QStringLiteral("map tile larger than %1 bytes: %2").arg(kMaxTileBytes).arg(url.toString()),
                        QStringLiteral("MapTileCache"), 900);
        // The time is stored before the signal, so a slot that asks again at once gets false
        // instead of starting another download.
        m_failedAt.insert(url, QDateTime::currentMSecsSinceEpoch());
        Q_EMIT tileFailed(url);
    }
}
