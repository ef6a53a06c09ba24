/*
 * Shows a list of photos as a full-window modal page and turns mouse, wheel, pinch and key input
 * into paging, zooming, panning and closing. ImageLightbox::open hands a new LightboxView to
 * DialogHost, and show wraps that in a coroutine that waits for the page to close. The view stores
 * URLs, not pictures: it requests the current page and its neighbours from NetworkImageCache,
 * repaints when the cache reports, and looks the images up again while painting. What is drawn
 * follows from m_index, m_slide, m_zoom and m_pan; the last two apply to the current page and are
 * reset when it changes.
 */
#include "app/core/ui/components/image_lightbox.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/hover_button.h"
#include "platform/overlay/dialog_host.h"
#include "platform/overlay/pending_result.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QNativeGestureEvent>
#include <QTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace {
// Pixels the pointer must travel along an axis before a press counts as a swipe; anything shorter
// stays undecided and does nothing on release.
constexpr double kSlop = 8;

AppIconButton *whiteButton(char32_t glyph, const QString &tip, QWidget *parent)
{
    auto *b = new AppIconButton(glyph, tip, 24, 44, parent);
    b->setColorFn([](const AppThemeContext &, bool) { return QColor(Qt::white); });
    b->setHoverFillFn([](const AppThemeContext &, bool) { return QColor(255, 255, 255, 40); });
    b->setCornerRadius(22);
    return b;
}
} // namespace

// ---- opening ---------------------------------------------------------------------------------

LightboxView *ImageLightbox::open(QWidget *context, const QList<QUrl> &urls, int startIndex)
{
    // This must come before the clamp: an empty list would give an upper bound of -1, below the
    // lower bound 0, which std::clamp does not allow. With five photos a startIndex of 9 opens the
    // last one, index 4.
    if (urls.isEmpty()) return nullptr;
    auto *view = new LightboxView(urls, std::clamp(startIndex, 0, int(urls.size()) - 1));
    // Once the view is handed over, its lifetime is no longer in this function's hands. If it is
    // destroyed during the call, the guard turns null and the caller gets null instead of a
    // dangling pointer.
    QPointer<LightboxView> guard(view);
    ModalConfig config;
    config.kind = ModalKind::Dialog;
    config.name = QStringLiteral("lightbox");
    config.accessibleName = QStringLiteral("Fotoğraflar");
    config.barrierColor = QColor(0, 0, 0, 0xDD);
    config.barrierDismissible = false;   // the page covers the barrier; it closes by its own means
    config.escapeDismissible = true;
    config.margins = QMargins(0, 0, 0, 0);
    config.preferredWidth = 100000;       // the whole area
    config.animationMs = 150;
    config.initialFocus = view;
    DialogHost::open(view, config, context);
    return guard.data();
}

// The list is taken by value so that it lives in the coroutine frame and does not depend on the
// caller's copy while suspended.
QCoro::Task<> ImageLightbox::show(QWidget *context, QList<QUrl> urls, int startIndex)
{
    LightboxView *view = open(context, urls, startIndex);
    if (!view) co_return;
    const QPointer<LightboxView> guard(view);
    auto done = PendingResult::create();
    // The destroyed signal covers a page that goes away without close() having run; otherwise the
    // wait would never end. Both signals can fire for one page, so complete() may be called twice.
    QObject::connect(view, &QObject::destroyed, [done] { done->complete(); });
    QObject::connect(view, &LightboxView::closed, [done] { done->complete(); });
    PendingResult::Awaiter awaiter{done};
    co_await awaiter;
}

// ---- page ------------------------------------------------------------------------------------

LightboxView::LightboxView(const QList<QUrl> &urls, int startIndex, QWidget *parent)
    : QWidget(parent), m_urls(urls), m_index(startIndex)
{
    // The page paints no background of its own, so the barrier colour shows behind the photos.
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Fotoğraflar"));
    m_close = whiteButton(Lucide::x, QStringLiteral("Kapat"), this);
    m_save = whiteButton(Lucide::download, QStringLiteral("Kaydet"), this);
    m_share = whiteButton(Lucide::share2, QStringLiteral("Paylaş"), this);
    // Saving and sharing are offered by the gallery page itself; here they only show.
    connect(m_close, &QAbstractButton::clicked, this, &LightboxView::close);

    auto &cache = NetworkImageCache::instance();
    // The cache is shared and reports every URL it loads, so pictures that are not in this list
    // are ignored.
    connect(&cache, &NetworkImageCache::imageReady, this, [this](const QUrl &u) {
        if (m_urls.contains(u)) update();
    });
    connect(&cache, &NetworkImageCache::imageFailed, this, [this](const QUrl &u) {
        if (m_urls.contains(u)) update();
    });
    m_slideAnim.setDuration(260);
    m_slideAnim.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_slideAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_slide = v.toDouble();
        update();
    });
    loadAround();
}

QString LightboxView::counterText() const
{
    if (m_urls.size() <= 1) return {};
    return QString::number(m_index + 1) + QStringLiteral(" / ") + QString::number(m_urls.size());
}

// Loading is the fallback: it means neither a cached image nor a recorded failure. An index
// outside the list gives empty.
NetworkImageView::State LightboxView::pageState(int index) const
{
    if (index < 0 || index >= m_urls.size()) return NetworkImageView::State::empty;
    const auto &cache = NetworkImageCache::instance();
    if (!cache.cached(m_urls[index]).isNull()) return NetworkImageView::State::loaded;
    if (cache.hasFailed(m_urls[index])) return NetworkImageView::State::failed;
    return NetworkImageView::State::loading;
}

// Fetches the neighbours along with the current page, so that a swipe finds its picture already on
// the way. On the first page the index -1 is skipped. Failed URLs are not asked for again, since
// request() would clear the failure and retry on every page change.
void LightboxView::loadAround()
{
    auto &cache = NetworkImageCache::instance();
    for (int i = m_index - 1; i <= m_index + 1; ++i)
        if (i >= 0 && i < m_urls.size() && cache.cached(m_urls[i]).isNull() && !cache.hasFailed(m_urls[i]))
            cache.request(m_urls[i]);
}

// Hides the non-virtual QWidget::close, so a call through a QWidget pointer does not end up here.
// The flag is set before the signal, which makes a nested or repeated call return at once and
// keeps closed() to a single emission. The view is still used after the signal, so a slot must not
// delete it directly.
void LightboxView::close()
{
    if (m_closed) return;
    m_closed = true;
    Q_EMIT closed();
    if (!DialogHost::close(this)) hide();
}

// Clamps the target, so an arrow key on the first or last page merely settles the slide and keeps
// the zoom. For a page change m_slide is rebased to the new index: at width 1000, a swipe left at
// -300 becomes 700 for the next page, exactly where that page already stood (1000 - 300).
void LightboxView::goTo(int index, bool animate)
{
    index = std::clamp(index, 0, int(m_urls.size()) - 1);
    const int from = m_index;
    if (index != from) {
        // The new page keeps the place the swipe left it at, then settles.
        m_slide += (index - from) * double(width());
        m_index = index;
        m_zoom = 1;
        m_pan = QPointF();
        loadAround();
    }
    if (!animate) {
        // Stopped before the reset, because a running animation would write its next value over
        // the zero.
        m_slideAnim.stop();
        m_slide = 0;
        update();
        return;
    }
    m_slideAnim.stop();
    // Starting from the present offset lets a second key press during a slide carry on without a
    // jump.
    m_slideAnim.setStartValue(m_slide);
    m_slideAnim.setEndValue(0.0);
    m_slideAnim.start();
}

// The smaller of the two ratios makes the whole photo fit. A 4000x3000 photo in a 1000x1000 view
// gets the scale 0.25 and a size of 1000x750.
QSizeF LightboxView::containSize(const QImage &img) const
{
    if (img.isNull() || width() <= 0 || height() <= 0) return {};
    const double s = std::min(width() / double(img.width()), height() / double(img.height()));
    return QSizeF(img.width() * s, img.height() * s);
}

double LightboxView::maxZoom() const
{
    const QImage img = NetworkImageCache::instance().cached(m_urls.value(m_index));
    if (img.isNull() || width() <= 0 || height() <= 0) return 3;
    const double contain = std::min(width() / double(img.width()), height() / double(img.height()));
    const double cover = std::max(width() / double(img.width()), height() / double(img.height()));
    // The limit is three times the scale that fills the view, expressed relative to the contained
    // size. For 4000x3000 in 1000x1000 that is 3 * 0.333 / 0.25 = 4.
    return 3 * cover / contain;
}

void LightboxView::setZoom(double zoom, const QPointF &anchor)
{
    zoom = std::clamp(zoom, 1.0, maxZoom());
    // The point under the anchor stays there.
    const QPointF centre = QPointF(width() / 2.0, height() / 2.0) + m_pan;
    // The offset from the photo's centre is divided by the old zoom, so m_zoom may only be
    // replaced afterwards. In a view 1000 wide, going from zoom 1 to 2 at x = 700 gives rel 200
    // and pan 700 - 400 - 500 = -200; the same spot is then drawn at 300 + 400 = 700. Near an edge
    // clampPan() can still shift it.
    const QPointF rel = (anchor - centre) / m_zoom;
    m_pan = anchor - rel * zoom - QPointF(width() / 2.0, height() / 2.0);
    m_zoom = zoom;
    clampPan();
    update();
}

// Lets the photo move by half of what overhangs the view, so its edge never comes inside. A
// 1000x750 photo at zoom 2 in a 1000x1000 view may move 500 sideways and 250 vertically. A side
// that fits, or a missing image, gives the limit 0 and stays centred.
void LightboxView::clampPan()
{
    const QImage img = NetworkImageCache::instance().cached(m_urls.value(m_index));
    const QSizeF s = containSize(img) * m_zoom;
    const double mx = std::max(0.0, (s.width() - width()) / 2);
    const double my = std::max(0.0, (s.height() - height()) / 2);
    m_pan = QPointF(std::clamp(m_pan.x(), -mx, mx), std::clamp(m_pan.y(), -my, my));
}

QRectF LightboxView::photoRect(int index, double zoom, const QPointF &pan) const
{
    const QImage img = NetworkImageCache::instance().cached(m_urls.value(index));
    const QSizeF s = containSize(img) * zoom;
    // Pages lie one view width apart, and m_slide moves them all together.
    const QPointF c = QPointF(width() / 2.0 + (index - m_index) * double(width()) + m_slide, height() / 2.0) + pan;
    return QRectF(c.x() - s.width() / 2, c.y() - s.height() / 2, s.width(), s.height());
}

void LightboxView::resizeEvent(QResizeEvent *)
{
    m_close->move(8, 8);
    m_share->move(width() - 8 - m_share->width(), 8);
    // Placed from the share button's new position, so that one has to move first.
    m_save->move(m_share->x() - m_save->width(), 8);
    // A larger view leaves less overhang, so a pan that was valid before may now be too far.
    clampPan();
}

void LightboxView::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = m_index - 1; i <= m_index + 1; ++i) {
        if (i < 0 || i >= m_urls.size()) continue;
        const double x0 = (i - m_index) * double(width()) + m_slide;
        // At rest both neighbours start exactly one width away and are skipped; they are drawn
        // once a slide brings them into view.
        if (x0 >= width() || x0 + width() <= 0) continue;
        const QRectF pageRect(x0, 0, width(), height());
        const auto state = pageState(i);
        if (state == NetworkImageView::State::loaded) {
            const QImage img = NetworkImageCache::instance().cached(m_urls[i]);
            p.save();
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            // Keeps a zoomed photo from spilling over the neighbouring page during a slide.
            p.setClipRect(pageRect);
            p.drawImage(photoRect(i, i == m_index ? m_zoom : 1, i == m_index ? m_pan : QPointF()), img);
            p.restore();
        } else if (state == NetworkImageView::State::failed) {
            AppIcons::paint(p, pageRect, Lucide::imageOff, QColor(255, 255, 255, 150), 48);
        } else {
            // Loading: a turning arc in the middle of the page.
            const double phase = std::fmod(QDateTime::currentMSecsSinceEpoch() / 1200.0, 1.0);
            QPen pen(QColor(255, 255, 255, 200), 3);
            pen.setCapStyle(Qt::RoundCap);
            p.setPen(pen);
            // Angles are in sixteenths of a degree, and the negative start turns the arc
            // clockwise. A quarter of the 1200 ms cycle gives -1440, or -90 degrees. The phase
            // comes from the clock, so extra repaints do not speed it up.
            p.drawArc(QRectF(pageRect.center() - QPointF(16, 16), QSizeF(32, 32)), int(-phase * 360 * 16), 100 * 16);
            // Each paint of a loading page schedules the next one, so the animation ends by itself
            // when no such page is visible. Passing the view as context drops the call if the view
            // is destroyed.
            QTimer::singleShot(16, this, qOverload<>(&QWidget::update));
        }
    }
    const QString counter = counterText();
    if (!counter.isEmpty()) {
        TextStyle st = t.text().labelMedium.withColor(Qt::white);
        st.family = QStringLiteral("JetBrainsMono");
        const QFontMetricsF fm(st.font());
        const double w = fm.horizontalAdvance(counter) + 24;
        const double h = st.lineHeight() + 12;
        const QRectF box(width() / 2.0 - w / 2, height() - 24 - h, w, h);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 0x8A));
        p.drawRoundedRect(box, 12, 12);
        p.setFont(st.font());
        p.setPen(Qt::white);
        p.drawText(box, Qt::AlignCenter, counter);
    }
}

void LightboxView::mousePressEvent(QMouseEvent *e)
{
    if (m_closed || e->button() != Qt::LeftButton) return;
    // Catches a sliding page where it is, so the drag continues from that offset.
    m_slideAnim.stop();
    m_drag = Drag::undecided;
    m_dragStart = m_last = e->position();
}

void LightboxView::mouseMoveEvent(QMouseEvent *e)
{
    if (m_closed || m_drag == Drag::none) return;
    const QPointF pos = e->position();
    const QPointF d = pos - m_dragStart;
    if (m_drag == Drag::undecided) {
        // The kind of drag is decided once per press. A zoomed photo always pans, so paging by
        // swipe works at zoom 1 only; the small margin absorbs rounding. Otherwise a move of (9,
        // 3) is horizontal, (5, 9) is vertical, and (8, 0) stays undecided.
        if (m_zoom > 1.0001 && QLineF(pos, m_dragStart).length() > 1) m_drag = Drag::pan;
        else if (std::abs(d.x()) > kSlop && std::abs(d.x()) > std::abs(d.y())) m_drag = Drag::horizontal;
        else if (std::abs(d.y()) > kSlop) m_drag = Drag::vertical;
    }
    switch (m_drag) {
    case Drag::pan:
        m_pan += pos - m_last;
        clampPan();
        update();
        break;
    case Drag::horizontal: {
        // The first and last pages resist being pulled past the end.
        double slide = m_slide + (pos.x() - m_last.x());
        // The test looks at the resulting offset, not the direction, so a page past the end moves
        // at a third of the speed both ways: a 30 pixel step moves it 10.
        if ((m_index == 0 && slide > 0) || (m_index == m_urls.size() - 1 && slide < 0))
            slide = m_slide + (pos.x() - m_last.x()) / 3;
        m_slide = slide;
        update();
        break;
    }
    case Drag::vertical:
        // Only downward travel counts, and the page closes during the move without waiting for the
        // release.
        if (pos.y() - m_dragStart.y() > kCloseDistance) {
            m_drag = Drag::none;   // the rest of this drag does nothing more
            close();
            return;
        }
        break;
    default:
        break;
    }
    m_last = pos;
}

void LightboxView::mouseReleaseEvent(QMouseEvent *e)
{
    if (m_closed || e->button() != Qt::LeftButton) return;
    const Drag drag = m_drag;
    m_drag = Drag::none;
    if (drag == Drag::horizontal) {
        // A fifth of the width has to be passed: at width 1000, -250 turns to the next page while
        // -200 slides back through goTo(m_index).
        const double threshold = width() * 0.2;
        if (m_slide < -threshold && m_index < m_urls.size() - 1) goTo(m_index + 1);
        else if (m_slide > threshold && m_index > 0) goTo(m_index - 1);
        else goTo(m_index);
    }
}

void LightboxView::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (m_closed) return;
    // Contained ↔ filling the screen.
    const QImage img = NetworkImageCache::instance().cached(m_urls.value(m_index));
    if (img.isNull()) return;
    if (m_zoom > 1.0001) {
        m_zoom = 1;
        m_pan = QPointF();
        update();
        return;
    }
    const double contain = std::min(width() / double(img.width()), height() / double(img.height()));
    const double cover = std::max(width() / double(img.width()), height() / double(img.height()));
    // At least 1.5, so that a photo which nearly fills the view still visibly grows. For 4000x3000
    // in a square view the ratio is 1.33 and 1.5 is used; a 2:1 photo gets 2.
    setZoom(std::max(1.5, cover / contain), e->position());
}

void LightboxView::wheelEvent(QWheelEvent *e)
{
    if (m_closed) return;
    // One notch of a usual wheel is 120 units. Two notches up multiply the zoom by 1.25 * 1.25 =
    // 1.5625 and two down undo it; fractions from finer devices work too.
    const double steps = e->angleDelta().y() / 120.0;
    if (steps == 0) return;
    setZoom(m_zoom * std::pow(1.25, steps), e->position());
    e->accept();
}

void LightboxView::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Escape: close(); return;
    case Qt::Key_Left: goTo(m_index - 1); return;
    case Qt::Key_Right: goTo(m_index + 1); return;
    default: QWidget::keyPressEvent(e);
    }
}

bool LightboxView::event(QEvent *e)
{
    if (e->type() == QEvent::NativeGesture) {
        auto *ng = static_cast<QNativeGestureEvent *>(e);
        if (ng->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture reports a relative change: 0.1 at zoom 2 gives 2.2. Other native
            // gestures go on to QWidget.
            setZoom(m_zoom * (1.0 + ng->value()), ng->position());
            return true;
        }
    }
    return QWidget::event(e);
}
