#pragma once
// Photos full screen over the current page: swipe between them, zoom into one, leave with
// the close button or a downward swipe.
#include "app/core/ui/components/network_image.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <QVariantAnimation>

class AppIconButton;

class ImageLightbox {
public:
    ImageLightbox() = delete;
    // Opens the photos at `startIndex` (which must lie within the list) over the window of
    // `context`; completes when the lightbox is closed.
    static QCoro::Task<> show(QWidget *context, QList<QUrl> urls, int startIndex);
    // The same, returning the page at once (null when nothing could be shown).
    static class LightboxView *open(QWidget *context, const QList<QUrl> &urls, int startIndex);
};

// The lightbox page: a transparent gallery of zoomable photos, the top bar and the counter.
class LightboxView : public QWidget {
    Q_OBJECT
public:
    static constexpr double kCloseDistance = 80;

    LightboxView(const QList<QUrl> &urls, int startIndex, QWidget *parent = nullptr);

    int currentIndex() const { return m_index; }
    int count() const { return int(m_urls.size()); }
    // "3 / 12"; empty with a single photo.
    QString counterText() const;
    bool isClosed() const { return m_closed; }
    // The photo's scale relative to fitting the screen (1 = contained).
    double zoom() const { return m_zoom; }
    double maxZoom() const;
    void setZoom(double zoom, const QPointF &anchor);
    void goTo(int index, bool animate = true);
    AppIconButton *closeButton() const { return m_close; }
    AppIconButton *saveButton() const { return m_save; }
    AppIconButton *shareButton() const { return m_share; }
    // The picture state of a page.
    NetworkImageView::State pageState(int index) const;

    QSize sizeHint() const override { return QSize(100000, 100000); }

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool event(QEvent *e) override;

private:
    void close();
    void loadAround();
    QRectF photoRect(int index, double zoom, const QPointF &pan) const;
    QSizeF containSize(const QImage &img) const;
    void clampPan();

    QList<QUrl> m_urls;
    int m_index = 0;
    bool m_closed = false;
    AppIconButton *m_close, *m_save, *m_share;

    // Gestures.
    enum class Drag { none, undecided, horizontal, vertical, pan };
    Drag m_drag = Drag::none;
    QPointF m_dragStart;
    QPointF m_last;
    double m_slide = 0;          // horizontal offset of the pages while swiping
    double m_zoom = 1;
    QPointF m_pan;               // offset of a zoomed photo from the centre
    QVariantAnimation m_slideAnim;
    int m_slideTarget = 0;
};
