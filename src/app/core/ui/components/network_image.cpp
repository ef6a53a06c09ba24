/*
 * Downloads images, keeps them decoded in memory and as responses on disk, and paints them in a
 * widget. request() marks a URL as loading and starts fetch(), which follows redirects itself and
 * files the result in m_memory or m_failed before emitting imageReady or imageFailed. Results are
 * keyed by the URL first asked for, not by where a redirect led. NetworkImageView listens to both
 * signals and takes its state from the cache in refresh().
 */
#include "app/core/ui/components/network_image.h"

#include "app/services/network/http_exchange.h"
#include "app/core/theme/app_fonts.h"
#include "app/services/api_services/api_base.h"
#include "platform/log/dev_log.h"

#include <QCoroNetworkReply>
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>

// ---- cache -----------------------------------------------------------------------------------

NetworkImageCache::NetworkImageCache(QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_disk(new QNetworkDiskCache(this)),
      m_memory(64 * 1024)   // kilobytes
{
    // Each redirect is checked by hand: the token must not travel to another host.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_disk->setMaximumCacheSize(200LL * 1024 * 1024);
    QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty()) base = QStandardPaths::writableLocation(QStandardPaths::TempLocation) + QStringLiteral("/zandrel");
    m_disk->setCacheDirectory(base + QStringLiteral("/images"));
    m_network->setCache(m_disk);
}

NetworkImageCache &NetworkImageCache::instance()
{
    // The cache is a child of the application object and is destroyed with it. The QPointer then
    // turns null, so a later call builds a new cache instead of using a dead one.
    static QPointer<NetworkImageCache> cache;
    if (!cache) {
        cache = new NetworkImageCache(QCoreApplication::instance());
        HttpExchange::holdUntilExit(cache);
    }
    return *cache;
}

void NetworkImageCache::setCacheDirectory(const QString &dir) { m_disk->setCacheDirectory(dir); }

// Turns away local files, data URLs and anything without a host.
bool NetworkImageCache::isFetchable(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

QImage NetworkImageCache::cached(const QUrl &url) const
{
    // Returns an implicitly shared copy, which stays valid when the cache later drops its entry. A
    // null image means the URL is not in memory.
    const QImage *img = m_memory.object(url);
    return img ? *img : QImage();
}

void NetworkImageCache::clearMemory()
{
    m_memory.clear();
    m_failed.clear();
}

// Clears the disk entry as well, so the next request goes back to the network.
void NetworkImageCache::evict(const QUrl &url)
{
    m_memory.remove(url);
    m_failed.remove(url);
    m_disk->remove(url);
}

void NetworkImageCache::request(const QUrl &url)
{
    // Several views asking for one URL share a single download. An image already in memory
    // produces no signal, so callers look at cached() themselves.
    if (m_memory.contains(url) || m_loading.contains(url)) return;
    if (!isFetchable(url)) {
        m_failed.insert(url);
        // Emitted before request() returns, so a caller's slot can run inside its own call.
        Q_EMIT imageFailed(url);
        return;
    }
    // An explicit request is a retry. Callers that want to respect an earlier failure check
    // hasFailed() first.
    m_failed.remove(url);
    m_loading.insert(url);
    fetch(url);   // reports through imageReady / imageFailed
}

// The URL is taken by value because the caller's reference may be gone after the first suspension.
// The cache itself can also be destroyed meanwhile, so self is checked after each co_await before
// a member is touched.
QCoro::Task<> NetworkImageCache::fetch(QUrl url)
{
    QPointer<NetworkImageCache> self(this);
    QUrl at = url;
    QByteArray bytes;
    bool ok = false;
    // Allows the first request plus kMaxRedirects further hops. If the last answer is still a
    // redirect, ok stays false and the URL counts as failed.
    for (int hop = 0; hop <= kMaxRedirects; ++hop) {
        QNetworkRequest request(at);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        request.setTransferTimeout(30000);
        // The request is built anew and tested for each hop, so the token goes only with hops to
        // the backend.
        if (ApiBase::isBackendUrl(at)) {
            const std::optional<QString> token = co_await ApiBase::getToken();
            if (!self) co_return;
            if (token && !token->isEmpty()) request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
        }
        HttpExchange::Options options;
        options.maxBodyBytes = kMaxImageBytes;
        const HttpOutcome outcome = co_await HttpExchange::run(m_network->get(request), options);
        if (!self)
            co_return;
        if (outcome.kind != HttpOutcome::Kind::Answer) {
            // Whatever part of it arrived must not be served from the disk cache later.
            m_disk->remove(at);
            break;
        }
        const int status = outcome.status;
        if (status >= 300 && status < 400 && outcome.redirect.isValid()) {
            // Resolving handles relative targets: "/b.png" keeps the current host. The downgrade
            // test below uses the scheme of the original URL, so a chain that began with https
            // must stay on it throughout.
            at = at.resolved(outcome.redirect);
            // A redirect may not leave http(s), nor go from https down to http.
            if (!isFetchable(at) || (url.scheme() == QLatin1String("https") && at.scheme() != QLatin1String("https"))) break;
            continue;
        }
        ok = status >= 200 && status < 300;
        if (ok) bytes = outcome.body;
        break;
    }
    // Removed before either signal, so that a slot calling request() again is not turned away as a
    // duplicate.
    m_loading.remove(url);
    QImage img;
    // A successful status is not enough: a body that does not decode as an image is a failure too.
    if (ok && img.loadFromData(bytes)) {
        // The cost is in kilobytes to match the limit of 64 * 1024. A 1000x1000 image at 4 bytes
        // per pixel costs 3906, so about 16 of them fit. It is worked out before the image is
        // moved from.
        const int cost = std::max(1, int(img.sizeInBytes() / 1024));
        m_memory.insert(url, new QImage(std::move(img)), cost);
        Q_EMIT imageReady(url);
    } else {
        m_failed.insert(url);
        Q_EMIT imageFailed(url);
    }
}

// ---- view ------------------------------------------------------------------------------------

void paintImageFit(QPainter &p, const QImage &image, const QRectF &target, NetworkImageView::Fit fit)
{
    if (image.isNull() || target.isEmpty()) return;
    const QSizeF src = image.size();
    const double sx = target.width() / src.width(), sy = target.height() / src.height();
    // A 400x200 image in a 100x100 target has the ratios 0.25 and 0.5. Cover takes 0.5 and draws
    // 200x100 with the sides clipped; contain takes 0.25 and draws 100x50.
    const double s = fit == NetworkImageView::Fit::cover ? std::max(sx, sy) : std::min(sx, sy);
    const QSizeF drawn = src * s;
    const QRectF r(target.center().x() - drawn.width() / 2, target.center().y() - drawn.height() / 2, drawn.width(),
                   drawn.height());
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Intersecting keeps a clip the caller has set, such as the rounded corners in paintEvent();
    // replacing it would make them square.
    p.setClipRect(target, Qt::IntersectClip);
    p.drawImage(r, image);
    p.restore();
}

NetworkImageView::NetworkImageView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Stored as a function so that the colour is looked up at each paint and follows the theme.
    m_placeholder = [](const AppThemeContext &t) { return t.colors().surfaceMuted; };
    auto &cache = NetworkImageCache::instance();
    connect(&cache, &NetworkImageCache::imageReady, this, [this](const QUrl &u) {
        if (u == m_url) refresh();
    });
    connect(&cache, &NetworkImageCache::imageFailed, this, [this](const QUrl &u) {
        if (u == m_url) refresh();
    });
}

void NetworkImageView::setAspectRatio(double ratio)
{
    m_ratio = ratio;
    QSizePolicy sp = sizePolicy();
    sp.setHeightForWidth(ratio > 0);
    setSizePolicy(sp);
    updateGeometry();
}

// The ratio is width over height: 1.5 at width 320 gives 213. Zero or less switches the rule off,
// and -1 tells Qt there is no preferred height.
int NetworkImageView::heightForWidth(int w) const { return m_ratio > 0 ? int(std::lround(w / m_ratio)) : -1; }

QSize NetworkImageView::sizeHint() const
{
    if (m_ratio > 0) return QSize(320, heightForWidth(320));
    return QSize(160, 120);
}

void NetworkImageView::setUrl(const QUrl &url)
{
    if (url == m_url && m_state != State::empty) return;
    m_url = url;
    // Dropped at once so that the previous picture is not shown for the new URL.
    m_image = QImage();
    if (url.isEmpty()) {
        m_state = State::empty;
        update();
        return;
    }
    auto &cache = NetworkImageCache::instance();
    // A URL already marked as failed is not retried here; refresh() shows it as failed straight
    // away.
    if (cache.cached(url).isNull() && !cache.hasFailed(url)) {
        m_state = State::loading;
        cache.request(url);
    }
    refresh();
}

void NetworkImageView::refresh()
{
    auto &cache = NetworkImageCache::instance();
    const QImage img = cache.cached(m_url);
    if (!img.isNull()) {
        m_image = img;
        m_state = State::loaded;
    } else if (cache.hasFailed(m_url)) {
        m_state = State::failed;
    } else if (!m_url.isEmpty()) {
        m_state = State::loading;
    }
    update();
}

void NetworkImageView::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    QPainterPath shape;
    shape.addRoundedRect(r, m_radius, m_radius);
    p.setClipPath(shape);
    if (m_state == State::loaded) {
        // Contain can leave bars beside the image, so the placeholder goes underneath it; cover
        // fills the whole area.
        if (m_fit == Fit::contain) p.fillPath(shape, m_placeholder(t));
        paintImageFit(p, m_image, r, m_fit);
        return;
    }
    p.fillPath(shape, m_placeholder(t));
    if (m_state == State::failed && m_errorGlyph)
        AppIcons::paint(p, r, *m_errorGlyph, t.colors().textTertiary, m_errorSize);
}
