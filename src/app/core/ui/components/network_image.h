#pragma once
// Pictures from the network: a process-wide cache (memory, then an HTTP disk cache, then the
// network) and a view that shows one picture with cover or contain fit, rounded corners and a
// placeholder while it loads or when it fails.
//
// Safety: only http and https addresses are fetched; the session token is sent only to the
// backend's own host, and redirects are followed one by one so that it never follows a
// redirect to another host.
#include "app/core/ui/components/component_kit.h"

#include <QCache>
#include <QCoroTask>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkDiskCache;

class NetworkImageCache : public QObject {
    Q_OBJECT
public:
    explicit NetworkImageCache(QObject *parent = nullptr);
    static NetworkImageCache &instance();

    void setCacheDirectory(const QString &dir);
    QNetworkAccessManager &network() { return *m_network; }

    // Whether an address may be fetched at all.
    static bool isFetchable(const QUrl &url);
    // The picture when it is in memory.
    QImage cached(const QUrl &url) const;
    bool hasFailed(const QUrl &url) const { return m_failed.contains(url); }
    bool isLoading(const QUrl &url) const { return m_loading.contains(url); }
    int pendingCount() const { return int(m_loading.size()); }
    // Starts loading unless the picture is at hand or under way; imageReady or imageFailed
    // follows. An address that cannot be fetched fails at once.
    void request(const QUrl &url);
    void clearMemory();
    // Forgets one picture in memory and on disk (a photo replaced under the same address).
    void evict(const QUrl &url);

    static constexpr int kMaxRedirects = 5;
    // The longest picture fetched; photos are a few MiB, a longer answer is given up as it
    // arrives.
    static constexpr qint64 kMaxImageBytes = qint64(8) * 1024 * 1024;

Q_SIGNALS:
    void imageReady(const QUrl &url);
    void imageFailed(const QUrl &url);

private:
    QCoro::Task<> fetch(QUrl url);

    QNetworkAccessManager *m_network;
    QNetworkDiskCache *m_disk;
    QCache<QUrl, QImage> m_memory;
    QSet<QUrl> m_loading;
    QSet<QUrl> m_failed;
};

// One picture from an address.
class NetworkImageView : public QWidget {
    Q_OBJECT
public:
    enum class Fit { cover, contain };
    enum class State { empty, loading, loaded, failed };
    using ColorFn = std::function<QColor(const AppThemeContext &)>;

    explicit NetworkImageView(QWidget *parent = nullptr);

    void setUrl(const QUrl &url);
    QUrl url() const { return m_url; }
    void setFit(Fit fit) { m_fit = fit; update(); }
    void setCornerRadius(double r) { m_radius = r; update(); }
    // What shows while loading and when there is no picture (default: the theme's muted surface).
    void setPlaceholderColor(ColorFn fn) { m_placeholder = std::move(fn); update(); }
    // A glyph drawn over the placeholder when loading failed (none: the plain fill).
    void setErrorGlyph(std::optional<char32_t> glyph, double size = 32) { m_errorGlyph = glyph; m_errorSize = size; update(); }
    // A fixed width-to-height ratio (0: none); the view then has a height for its width.
    void setAspectRatio(double ratio);

    State state() const { return m_state; }
    QImage image() const { return m_image; }

    bool hasHeightForWidth() const override { return m_ratio > 0; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void refresh();

    QUrl m_url;
    Fit m_fit = Fit::cover;
    double m_radius = 0;
    double m_ratio = 0;
    ColorFn m_placeholder;
    std::optional<char32_t> m_errorGlyph;
    double m_errorSize = 32;
    State m_state = State::empty;
    QImage m_image;
};

// Draws a picture into a rectangle: cover fills it (cropping), contain fits inside it.
void paintImageFit(QPainter &p, const QImage &image, const QRectF &target, NetworkImageView::Fit fit);
