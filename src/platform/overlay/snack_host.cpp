/*
 * Shows stacked notices over a window and takes each one from entry through countdown to exit. The
 * static functions pick a host and build the content; `add` wraps it in a frame, records it in the
 * host's list and starts its timer and entry animation. Timer, close button, swipe and code all
 * lead to `startExit`, and `finish` then drops the record. Animations change only a progress
 * value, from which `relayout` computes the geometry of the whole stack. Frames and timers refer
 * back to a notice by id, so a late event for one already gone finds nothing.
 */
#include "platform/overlay/snack_host.h"

#include "platform/overlay/motion.h"
#include "platform/overlay/overlay_host.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {
// Starts at 1 because 0 means that nothing was shown. All hosts draw from this one counter, so an
// id names a single notice across windows and `close` can search host by host.
SnackId g_nextId = 1;
SnackNoticeView &noticeView()
{
    static SnackNoticeView view;
    return view;
}

QAccessibleInterface *snackAccessibleFactory(const QString &className, QObject *object)
{
    // Gives the frame the alert role for assistive technology. Null for other classes leaves them
    // to the remaining factories.
    if (className == QLatin1String("SnackFrame") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::AlertMessage);
    return nullptr;
}
} // namespace

// Holds one notice's content; pauses its timer under the pointer and follows a sideways drag.
class SnackFrame : public QWidget {
    Q_OBJECT
public:
    SnackFrame(SnackHost *host, SnackId id, QWidget *content, QWidget *parent)
        : QWidget(parent), _host(host), _id(id)
    {
        setObjectName(QStringLiteral("snackFrame"));
        auto *box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(content);
    }
    SnackId id() const { return _id; }
    int swipeX = 0;

protected:
    bool event(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override
    {
        // An unaccepted press would travel on to the window beneath the notice.
        e->accept();
        if (e->button() == Qt::LeftButton) {
            _dragging = true;
            // Measured in global coordinates because the frame itself moves during the drag, which
            // would shift local positions under the pointer.
            _startX = e->globalPosition().x();
        }
    }
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    SnackHost *_host;
    SnackId _id;
    bool _dragging = false;
    double _startX = 0;
};

// State of one notice, owned by the host's list until `finish` deletes it. The frame belongs to
// the window and can disappear first, hence the guarded pointer. `timer` stays null for a notice
// without a time limit, and `anim` until an animation is needed. `progress` runs from 0, fully
// hidden, to 1, in place. Once `closing` is set it is not cleared again.
struct SnackHost::Snack {
    SnackId id = 0;
    QPointer<SnackFrame> frame;
    SnackOptions options;
    QTimer *timer = nullptr;
    QElapsedTimer running;
    int remaining = 0;
    QVariantAnimation *anim = nullptr;
    double progress = 0.0;
    int exitDirection = 0;       // 0 for the usual exit, -1 or 1 after a swipe
    bool closing = false;
};

bool SnackFrame::event(QEvent *e)
{
    // Null while the frame is being constructed and after `finish`, when events still arrive but
    // the host has no record.
    if (auto *s = _host->find(_id)) {
        if (e->type() == QEvent::Enter && s->options.pauseOnHover)
            _host->pause(s);
        else if (e->type() == QEvent::Leave && s->options.pauseOnHover)
            _host->resume(s);
        else if (e->type() == QEvent::LayoutRequest)
            _host->relayout();
    }
    return QWidget::event(e);
}

void SnackFrame::mouseMoveEvent(QMouseEvent *e)
{
    e->accept();
    auto *s = _host->find(_id);
    if (!_dragging || !s || s->closing || !s->options.dismissOnSwipe)
        return;
    swipeX = int(std::lround(e->globalPosition().x() - _startX));
    _host->relayout();
}

void SnackFrame::mouseReleaseEvent(QMouseEvent *e)
{
    e->accept();
    if (!_dragging)
        return;
    _dragging = false;
    auto *s = _host->find(_id);
    if (!s || s->closing)
        return;
    // The drag must exceed a third of the width: at 380 pixels the limit is 126, so 126 springs
    // back and 127 dismisses. `startExit` may delete the record at once, so nothing uses it
    // afterwards.
    if (s->options.dismissOnSwipe && std::abs(swipeX) > width() / 3) {
        _host->startExit(s, swipeX < 0 ? -1 : 1);
        return;
    }
    swipeX = 0;
    _host->relayout();
}

SnackHost::SnackHost(OverlayHost *host) : QObject(host), _host(host)
{
    static bool factoryInstalled = false;
    // Factories are registered for the whole process, so only the first host does it.
    if (!factoryInstalled) {
        factoryInstalled = true;
        QAccessible::installFactory(snackAccessibleFactory);
    }
    connect(host, &OverlayHost::areaChanged, this, [this] { relayout(); });
}

SnackHost::~SnackHost()
{
    // The frames are children of the window, not of the host; they go with the host because
    // their handlers ask it about their notice.
    for (Snack *s : std::as_const(_snacks))
        delete s->frame.data();
    qDeleteAll(_snacks);
    _snacks.clear();
}

SnackHost::Snack *SnackHost::find(SnackId id) const
{
    for (Snack *s : _snacks) {
        if (s->id == id)
            return s;
    }
    return nullptr;
}

// Takes ownership of `content`: it is deleted when there is no window to show it in, otherwise it
// becomes a child of the new frame.
SnackId SnackHost::add(QWidget *content, const SnackOptions &options)
{
    QWidget *target = _host->target();
    if (!target || !content) {
        delete content;
        return 0;
    }
    auto *s = new Snack;
    s->id = g_nextId++;
    s->options = options;
    s->frame = new SnackFrame(this, s->id, content, target);
    if (!options.accessibleName.isEmpty())
        s->frame->setAccessibleName(options.accessibleName);
    _snacks.append(s);

    if (options.durationMs > 0) {
        s->remaining = options.durationMs;
        s->timer = new QTimer(this);
        s->timer->setSingleShot(true);
        // The timer carries the id rather than the pointer, so a timeout after the notice has gone
        // is a failed lookup.
        const SnackId id = s->id;
        connect(s->timer, &QTimer::timeout, this, [this, id] { dismiss(id); });
        s->timer->start(s->remaining);
        s->running.start();
    }

    s->frame->show();
    s->frame->raise();
    const int ms = Motion::duration(options.animationMs);
    if (ms > 0) {
        s->anim = new QVariantAnimation(this);
        s->anim->setStartValue(0.0);
        s->anim->setEndValue(1.0);
        s->anim->setDuration(ms);
        s->anim->setEasingCurve(QEasingCurve::OutCubic);
        // Holding the pointer itself is possible here because `finish` deletes the record only
        // after this animation has been stopped or has ended.
        connect(s->anim, &QVariantAnimation::valueChanged, this, [this, s](const QVariant &v) {
            s->progress = v.toDouble();
            relayout();
        });
        s->anim->start();
    } else {
        s->progress = 1.0;
    }
    // Places the frame at its starting point within this call. With progress still 0, a top-right
    // notice begins beyond the right edge and slides in from there.
    relayout();

    QAccessibleEvent alert(s->frame.data(), QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    Q_EMIT shown(s->id);
    return s->id;
}

bool SnackHost::dismiss(SnackId id)
{
    Snack *s = find(id);
    // A notice already on its way out counts as closed, so a second request returns false and does
    // not restart the exit.
    if (!s || s->closing)
        return false;
    startExit(s, 0);
    return true;
}

void SnackHost::dismissAll()
{
    // Iterates over a copy, since an exit without animation reaches `finish` at once and removes
    // the entry from the list.
    const auto snacks = _snacks;
    for (Snack *s : snacks) {
        if (!s->closing)
            startExit(s, 0);
    }
}

int SnackHost::count() const
{
    return int(std::count_if(_snacks.begin(), _snacks.end(), [](const Snack *s) { return !s->closing; }));
}

void SnackHost::raiseAll()
{
    for (Snack *s : _snacks) {
        if (s->frame)
            s->frame->raise();
    }
}

void SnackHost::pause(Snack *s)
{
    if (!s->timer || !s->timer->isActive())
        return;
    // Banks the time left: with 4000 ms set and 1500 elapsed, 2500 remain for `resume`. An overrun
    // is held at 0, which then fires on the next pass of the event loop.
    s->remaining = std::max(0, s->remaining - int(s->running.elapsed()));
    s->timer->stop();
}

void SnackHost::resume(Snack *s)
{
    // The pointer can also leave during the exit, and the timer must not start again then.
    if (!s->timer || s->timer->isActive() || s->closing)
        return;
    s->running.restart();
    s->timer->start(s->remaining);
}

void SnackHost::startExit(Snack *s, int direction)
{
    // Set first, so that counting, hovering, dragging and further close calls already treat the
    // notice as gone while it is still moving.
    s->closing = true;
    s->exitDirection = direction;
    if (s->timer)
        s->timer->stop();
    // Clicks pass through to the content below during the exit.
    if (s->frame)
        s->frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Freezes `progress` where the entry had got to, which the lines below read.
    if (s->anim)
        s->anim->stop();
    // Shortened to match the distance left: if the full time is 200 ms, a notice caught at
    // progress 0.5 leaves in 100 ms.
    const int ms = int(Motion::duration(s->options.animationMs) * s->progress);
    const SnackId id = s->id;
    if (ms <= 0 || !s->frame || !s->frame->isVisible()) {
        finish(id);
        return;
    }
    // An entry with zero duration made no animation, but the duration asked for now can differ.
    if (!s->anim) {
        s->anim = new QVariantAnimation(this);
        connect(s->anim, &QVariantAnimation::valueChanged, this, [this, s](const QVariant &v) {
            s->progress = v.toDouble();
            relayout();
        });
    }
    // Begins at the current progress, so a half-entered notice turns back without a jump.
    s->anim->setStartValue(s->progress);
    s->anim->setEndValue(0.0);
    s->anim->setDuration(ms);
    s->anim->setEasingCurve(QEasingCurve::InCubic);
    connect(s->anim, &QVariantAnimation::finished, this, [this, id] { finish(id); });
    s->anim->start();
}

// Removes the record first and announces the closing last, so that slots see a list without this
// notice. Frame and animation are deleted later because this can run inside a signal of either:
// the animation's own `finished`, or a click on a button within the frame.
void SnackHost::finish(SnackId id)
{
    Snack *s = find(id);
    if (!s)
        return;
    _snacks.removeOne(s);
    if (s->frame) {
        s->frame->hide();
        s->frame->deleteLater();
    }
    if (s->timer)
        s->timer->deleteLater();
    if (s->anim)
        s->anim->deleteLater();
    delete s;
    // The notice held its slot until now; the rest of its stack moves up to fill the gap.
    relayout();
    Q_EMIT closed(id);
}

// Recomputes every frame from scratch, so it can be called after any change. Example: in a window
// 1000 wide with margins of 12 and a maximum width of 380, a top-right notice rests at x = 1000 -
// 12 - 380 = 608. If each is 60 high with spacing 8, the first sits at y = 12 and the second at 12
// + 68 = 80.
void SnackHost::relayout()
{
    QWidget *target = _host->target();
    if (!target)
        return;
    const QRect area = target->rect();
    // Indexed by the enum value, so it needs one entry for each `SnackPosition`.
    int edge[4] = {0, 0, 0, 0};   // how far each position's stack reaches from its edge
    for (Snack *s : _snacks) {
        SnackFrame *f = s->frame;
        if (!f)
            continue;
        const SnackOptions &o = s->options;
        const int pos = int(o.position);
        const int room = std::max(0, area.width() - o.margins.left() - o.margins.right());
        const int w = o.maxWidth > 0 ? std::min(o.maxWidth, room) : room;
        // Wrapped text grows taller as it narrows, so the height is asked for at the width just
        // chosen.
        int h = f->hasHeightForWidth() ? f->heightForWidth(w) : f->sizeHint().height();
        h = std::max(h, f->minimumSizeHint().height());
        const bool right = o.position == SnackPosition::TopRight || o.position == SnackPosition::BottomRight;
        const bool top = o.position == SnackPosition::Top || o.position == SnackPosition::TopRight;
        int x = right ? area.width() - o.margins.right() - w : (area.width() - w) / 2;
        int y = top ? o.margins.top() + edge[pos] : area.height() - o.margins.bottom() - edge[pos] - h;
        const double hidden = 1.0 - s->progress;
        // Kept during the exit as well, so a swiped notice continues from where it was released.
        x += f->swipeX;
        if (s->closing && s->exitDirection != 0) {
            // After a swipe the notice keeps going the way it was thrown.
            x += s->exitDirection * int(std::lround(hidden * (w + o.margins.right())));
        } else if (right) {
            x += int(std::lround(hidden * (w + o.margins.right())));
        } else if (top) {
            y -= int(std::lround(hidden * (h + o.margins.top())));
        } else {
            y += int(std::lround(hidden * (h + o.margins.bottom())));
        }
        f->setGeometry(x, y, w, h);
        edge[pos] += h + o.spacing;
    }
}

// Static conveniences on the primary host.

SnackId SnackHost::show(const SnackBuilder &builder, SnackOptions options)
{
    OverlayHost *host = OverlayHost::resolve(options.context);
    // Checked before the builder runs, so no widget is created that nobody would own.
    if (!host || !host->target() || !builder)
        return 0;   // no window yet: the notice is dropped, as a notice without a screen is
    return host->snacks().add(builder(), options);
}

SnackId SnackHost::show(const SnackNotice &notice, int durationMs)
{
    SnackOptions options;
    options.durationMs = durationMs;
    return show(notice, options);
}

SnackId SnackHost::show(const SnackNotice &notice, SnackOptions options)
{
    // Set here because the frame sees only a finished widget. A title "Saved" with message "3
    // files" is announced as "Saved: 3 files".
    if (options.accessibleName.isEmpty())
        options.accessibleName = notice.title.isEmpty() ? notice.message : notice.title + QStringLiteral(": ") + notice.message;
    return show([notice] { return noticeView() ? noticeView()(notice) : plainNoticeView(notice); }, options);
}

bool SnackHost::close(SnackId id)
{
    for (OverlayHost *host : OverlayHost::all()) {
        if (host->snacks().dismiss(id))
            return true;
    }
    return false;
}

bool SnackHost::close(const QWidget *contentOrChild)
{
    // Climbs from the given widget to the enclosing frame; null, or a widget outside any notice,
    // ends the loop with false.
    for (const QWidget *w = contentOrChild; w; w = w->parentWidget()) {
        if (auto *frame = qobject_cast<const SnackFrame *>(w))
            return close(frame->id());
    }
    return false;
}

void SnackHost::closeAll()
{
    for (OverlayHost *host : OverlayHost::all())
        host->snacks().dismissAll();
}

bool SnackHost::isOpen() { return openCount() > 0; }

int SnackHost::openCount()
{
    int n = 0;
    for (OverlayHost *host : OverlayHost::all())
        n += host->snacks().count();
    return n;
}

QWidget *SnackHost::content(SnackId id)
{
    for (OverlayHost *host : OverlayHost::all()) {
        if (Snack *s = host->snacks().find(id); s && s->frame && !s->closing) {
            auto *box = s->frame->layout();
            // The frame's constructor put the content in as the only item; the count is 0 if that
            // widget has since been deleted.
            return box && box->count() > 0 ? box->itemAt(0)->widget() : nullptr;
        }
    }
    return nullptr;
}

// Applies to notices shown from now on; those already open keep the view they were built with.
void SnackHost::setNoticeView(SnackNoticeView view) { noticeView() = std::move(view); }

namespace {
// A neutral card: a strip in the kind's colour, the title and message as plain text, and a
// close button.
class PlainSnackView : public QFrame {
public:
    PlainSnackView(const SnackNotice &notice) : _kind(notice.kind)
    {
        setObjectName(QStringLiteral("plainSnack"));
        setAutoFillBackground(false);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 12, 8, 12);
        row->setSpacing(8);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        if (!notice.title.isEmpty()) {
            auto *title = new QLabel(notice.title);
            title->setObjectName(QStringLiteral("snackTitle"));
            // Keeps markup in a notice's text visible as typed instead of being interpreted.
            title->setTextFormat(Qt::PlainText);
            title->setWordWrap(true);
            QFont f = title->font();
            f.setBold(true);
            title->setFont(f);
            texts->addWidget(title);
        }
        auto *message = new QLabel(notice.message);
        message->setObjectName(QStringLiteral("snackMessage"));
        message->setTextFormat(Qt::PlainText);
        // Wrapping also makes the height depend on the width, which `relayout` uses to size the
        // card.
        message->setWordWrap(true);
        texts->addWidget(message);
        row->addLayout(texts, 1);
        auto *closeButton = new QToolButton;
        closeButton->setObjectName(QStringLiteral("snackClose"));
        closeButton->setText(QStringLiteral("×"));
        closeButton->setAutoRaise(true);
        closeButton->setToolTip(QStringLiteral("Kapat"));
        closeButton->setAccessibleName(QStringLiteral("Kapat"));
        row->addWidget(closeButton, 0, Qt::AlignTop);
        QObject::connect(closeButton, &QToolButton::clicked, this, [this] { SnackHost::close(this); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // In the order of `SnackKind`: blue for Info, green for Success, amber for Warning, red
        // for Error. A new kind needs a colour here.
        static const QColor strips[] = {QColor(0x3B82F6), QColor(0x22C55E), QColor(0xF59E0B), QColor(0xEF4444)};
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset centres the one-pixel outline on whole pixels and keeps it inside
        // the widget.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(palette().color(QPalette::Mid));
        p.setBrush(palette().color(QPalette::Base));
        p.drawRoundedRect(r, 8, 8);
        p.setPen(Qt::NoPen);
        p.setBrush(strips[int(_kind)]);
        p.drawRoundedRect(QRectF(r.left() + 4, r.top() + 8, 4, r.height() - 16), 2, 2);
    }

private:
    SnackKind _kind;
};
} // namespace

QWidget *SnackHost::plainNoticeView(const SnackNotice &notice) { return new PlainSnackView(notice); }

#include "snack_host.moc"
