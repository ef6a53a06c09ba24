/*
 * Runs one modal from opening to deletion: it places the frame, moves the keyboard focus in and
 * out, animates, and completes the result. One progress value from 0 to 1 drives the barrier's
 * alpha, the opacity of a dialog's frame and the slide of a sheet. Barrier clicks and Escape go
 * through `dismiss`, which checks the options and the `beforeDismiss` hook, then on to `close`.
 * `close` sets `_closing` early; from then on further closes, dismissals and drags are refused,
 * and the layer only fades out until `deleteLater` frees it.
 */
#include "platform/overlay/modal_layer.h"

#include "platform/overlay/dialog_host.h"
#include "platform/overlay/motion.h"
#include "platform/overlay/overlay_host.h"
#include "platform/overlay/pending_result.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

// The dimmed area around the frame. A click on it dismisses the modal when allowed; assistive
// technology sees it as a button with the same effect.
class ModalBarrier : public QWidget {
    Q_OBJECT
public:
    explicit ModalBarrier(ModalLayer *layer) : QWidget(layer), _layer(layer)
    {
        setObjectName(QStringLiteral("modalBarrier"));
        setFocusPolicy(Qt::NoFocus);
    }
    // Shared by the mouse and the accessible press action, so both meet the same
    // `barrierDismissible` check in `dismiss`.
    void activate() { _layer->dismiss(true); }
    bool dismissible() const { return _layer->config().barrierDismissible; }
    void setAlphaFactor(double f)
    {
        _alphaFactor = f;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QColor c = _layer->config().barrierColor;
        // Scales the configured alpha instead of replacing it: the default 128 at a factor of 0.5
        // paints with about 64.
        c.setAlphaF(c.alphaF() * std::clamp(_alphaFactor, 0.0, 1.0));
        if (c.alpha() == 0)
            return;
        QPainter p(this);
        p.fillRect(rect(), c);
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        _pressed = e->button() == Qt::LeftButton;
        // Accepted even when the barrier may not be dismissed, so the press does not travel up
        // through the layer to the page.
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        e->accept();
        // Counts as a click only if the left press began here and the release lies inside;
        // dragging the pointer out of the layer first cancels it.
        if (_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            activate();
        _pressed = false;
    }

private:
    ModalLayer *_layer;
    // Starts at 0 so that the barrier paints nothing between `show` and the first `setProgress`.
    double _alphaFactor = 0.0;
    bool _pressed = false;
};

// Holds the caller's content. Mouse movement that the content does not take drags a sheet.
class ModalFrame : public QWidget {
    Q_OBJECT
public:
    // Adding the content to the layout makes the frame its parent, which is how it comes to be
    // deleted with the layer. A null content gives an empty frame.
    ModalFrame(ModalLayer *layer, QWidget *content) : QWidget(layer), _layer(layer)
    {
        setObjectName(QStringLiteral("modalFrame"));
        auto *box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        if (content)
            box->addWidget(content);
    }

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        e->accept();
        if (_layer->kind() == ModalKind::BottomSheet && _layer->config().enableDrag && e->button() == Qt::LeftButton) {
            _dragging = true;
            // Measured in global coordinates because the frame itself moves or resizes during the
            // drag, which would shift a local y under a resting pointer.
            _lastY = e->globalPosition().y();
        }
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        e->accept();
        if (!_dragging)
            return;
        const double y = e->globalPosition().y();
        _layer->dragSheetBy(int(std::lround(y - _lastY)));
        _lastY = y;
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        e->accept();
        if (_dragging) {
            _dragging = false;
            _layer->endSheetDrag();
        }
    }

private:
    ModalLayer *_layer;
    bool _dragging = false;
    double _lastY = 0;
};

namespace {

// Lists the press action only while a barrier dismissal is allowed. The casts to ModalBarrier hold
// because the factory below creates this interface for that class name alone.
class BarrierAccessible : public QAccessibleWidget {
public:
    explicit BarrierAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Button) {}
    QStringList actionNames() const override
    {
        auto *barrier = static_cast<ModalBarrier *>(widget());
        return barrier->dismissible() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            static_cast<ModalBarrier *>(widget())->activate();
    }
};

// Qt passes the class name from the meta-object, so both classes need Q_OBJECT for these
// comparisons to match. Null leaves the object to Qt's other factories and defaults.
QAccessibleInterface *modalAccessibleFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *w = static_cast<QWidget *>(object);
    if (className == QLatin1String("ModalBarrier"))
        return new BarrierAccessible(w);
    if (className == QLatin1String("ModalFrame"))
        return new QAccessibleWidget(w, QAccessible::Dialog);
    return nullptr;
}

void installAccessibleFactory()
{
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(modalAccessibleFactory);
    }
}

bool takesTabFocus(const QWidget *w)
{
    // A widget with a focus proxy is left out: focusing it would focus the proxy instead, and
    // `focusNextPrevChild` would then not find the focus widget in its list.
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

bool isEnterKey(const QKeyEvent *key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// Enter on the numeric keypad carries KeypadModifier; without it that key compares equal to plain
// Enter, or to Ctrl+Enter when Ctrl is held.
Qt::KeyboardModifiers modifiersOf(const QKeyEvent *key) { return key->modifiers() & ~Qt::KeypadModifier; }

// Fields whose Enter means "done": one line of text, a number, a choice (a spin box's or an
// editable combo box's editor is a line edit of its own).
bool isSingleLineField(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QComboBox *>(w);
}

bool isMultiLineField(const QWidget *w)
{
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return !plain->isReadOnly();
    if (const auto *rich = qobject_cast<const QTextEdit *>(w))
        return !rich->isReadOnly();
    return false;
}

// What a form's user types into first: a text, a number, a choice or a calendar's days.
bool isField(const QWidget *w)
{
    // Decided here for every line edit, so a read-only one is not a field and does not attract the
    // first focus.
    if (const auto *line = qobject_cast<const QLineEdit *>(w))
        return !line->isReadOnly();
    if (isMultiLineField(w) || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w))
        return true;
    // Only an item view that is a direct child of a QCalendarWidget counts; an ordinary list or
    // table does not.
    return qobject_cast<const QAbstractItemView *>(w) && w->parentWidget()
           && qobject_cast<const QCalendarWidget *>(w->parentWidget());
}

} // namespace

// Needs a host with a target, since both are used before the body runs; `DialogHost::open` checks
// them first. The layer stays hidden and off the host's list until `open`.
ModalLayer::ModalLayer(OverlayHost *host, QWidget *content, ModalConfig config)
    : QWidget(host->target()), _host(host), _content(content), _config(std::move(config)),
      _result(PendingResult::create())
{
    installAccessibleFactory();
    setObjectName(_config.kind == ModalKind::Dialog ? QStringLiteral("dialogLayer") : QStringLiteral("sheetLayer"));
    setFocusPolicy(Qt::NoFocus);
    _barrier = new ModalBarrier(this);
    _barrier->setAccessibleName(_config.barrierLabel);
    _frame = new ModalFrame(this, content);
    _frame->setAccessibleName(_config.accessibleName);
    // The maximum is raised to at least the fixed share, or the first drag would clamp the sheet
    // smaller: a share of 0.8 with the default maximum of 0.5625 gives a maximum of 0.8.
    if (_config.heightFactor) {
        _config.heightFactor = std::clamp(*_config.heightFactor, 0.0, 1.0);
        _config.maxHeightFactor = std::max(_config.maxHeightFactor, *_config.heightFactor);
        _sheetFactor = *_config.heightFactor;
    }
    hide();
    // No layout manages the layer, so this signal keeps it over the whole area; the resize it
    // causes leads to `relayout` through `event`.
    connect(host, &OverlayHost::areaChanged, this, [this](const QRect &area) { setGeometry(area); });
    // Ctrl+Enter is taken before the field sees it: a multi-line field would otherwise keep it.
    qApp->installEventFilter(this);
}

ModalLayer::~ModalLayer()
{
    // A layer destroyed with its window still answers whoever waits for it.
    _result->complete({});
}

// Starts at the widget itself, so the layer, its frame and anything in the content all lead to the
// same layer, and the innermost one wins. Null, or a widget outside a modal, gives null.
ModalLayer *ModalLayer::containing(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *layer = qobject_cast<const ModalLayer *>(w))
            return const_cast<ModalLayer *>(layer);
    }
    return nullptr;
}

QWidget *ModalLayer::frame() const { return _frame; }
QWidget *ModalLayer::barrier() const { return _barrier; }

void ModalLayer::open()
{
    // Read before the focus moves, because `close` hands it back to this widget. The QPointer
    // turns null if the widget dies in the meantime.
    _previousFocus = QApplication::focusWidget();
    setGeometry(_host->area());
    // Must come before the search for a first field, which accepts visible widgets only.
    show();
    _host->addModal(this);
    relayout();
    // An `initialFocus` outside this layer is passed over, so the focus cannot start on the page
    // below.
    if (_config.initialFocus && isAncestorOf(_config.initialFocus))
        _config.initialFocus->setFocus(Qt::PopupFocusReason);
    else if (QWidget *field = firstField())
        field->setFocus(Qt::PopupFocusReason);
    else
        _frame->setFocus(Qt::PopupFocusReason);
    // A calendar keeps Enter for itself (as a double click, it activates the day): the day is
    // picked the way the primary action picks it.
    if (_content) {
        for (QCalendarWidget *calendar : _content->findChildren<QCalendarWidget *>())
            connect(calendar, &QCalendarWidget::activated, this, [this] { pressPrimary(); });
    }

    const int ms = Motion::duration(_config.animationMs);
    // Without motion the modal appears finished, with neither an animation nor an opacity effect;
    // `close` therefore has to cope with both being null.
    if (ms <= 0) {
        setProgress(1.0);
        return;
    }
    if (_config.kind == ModalKind::Dialog) {
        _fade = new QGraphicsOpacityEffect(_frame);
        _frame->setGraphicsEffect(_fade);
    }
    // Sets the start state directly, so the first paint does not depend on when the animation
    // reports its first value.
    setProgress(0.0);
    _anim = new QVariantAnimation(this);
    _anim->setStartValue(0.0);
    _anim->setEndValue(1.0);
    _anim->setDuration(ms);
    _anim->setEasingCurve(QEasingCurve::OutCubic);
    connect(_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { setProgress(v.toDouble()); });
    _anim->start();
}

void ModalLayer::close(const QVariant &value)
{
    if (_closing)
        return;
    // Set before the result and the signals go out: a slot that calls `closeTop` or `closeAll`
    // must reach the next layer, not this one again.
    _closing = true;
    // Pointer input goes to what lies below while the layer fades out.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Completed before the fade, so the answer does not wait for the animation.
    _result->complete(value);

    // Give the focus back: to what had it before, unless another modal is still on top.
    QWidget *restore = _previousFocus && _previousFocus->isVisible() ? _previousFocus.data() : nullptr;
    // This layer no longer counts, so `topModal` gives the one that remains. If a button in dialog
    // A opened B, closing B returns the focus to that button; if the earlier focus lay outside A
    // or is gone, A's frame gets it.
    if (ModalLayer *below = _host ? _host->topModal() : nullptr) {
        if (!restore || !below->isAncestorOf(restore))
            restore = below->frame();
    }
    if (restore && !isAncestorOf(restore))
        restore->setFocus(Qt::PopupFocusReason);
    // When nothing could be restored, the focus may still be in here; it is dropped so that typing
    // does not reach content that is going away.
    if (QWidget *fw = QApplication::focusWidget(); fw && isAncestorOf(fw))
        fw->clearFocus();

    DialogHost::instance().notifyClosed(this);
    Q_EMIT closed(value);

    if (_anim)
        _anim->stop();
    // The fade gets the share of time that the opening reached: with 150 ms, a close at progress
    // 0.5 takes 75 ms, and one at 0 removes the layer without a fade.
    const int ms = int(Motion::duration(_config.animationMs) * _progress);
    if (ms <= 0 || !isVisible()) {
        hide();
        deleteLater();
        return;
    }
    // `setProgress` drops the effect once the opening is complete, so a fully open dialog needs a
    // new one to fade out.
    if (_config.kind == ModalKind::Dialog && !_fade) {
        _fade = new QGraphicsOpacityEffect(_frame);
        _frame->setGraphicsEffect(_fade);
    }
    // Still null if the modal opened with motion reduced and motion was allowed again before this
    // close.
    if (!_anim) {
        _anim = new QVariantAnimation(this);
        connect(_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { setProgress(v.toDouble()); });
    }
    // Runs down from the progress reached, so a modal closed halfway through its opening does not
    // jump to full first.
    _anim->setStartValue(_progress);
    _anim->setEndValue(0.0);
    _anim->setDuration(ms);
    _anim->setEasingCurve(QEasingCurve::InCubic);
    connect(_anim, &QVariantAnimation::finished, this, [this] {
        hide();
        deleteLater();
    });
    _anim->start();
}

bool ModalLayer::dismiss(bool byBarrier)
{
    if (_closing)
        return false;
    if (byBarrier ? !_config.barrierDismissible : !_config.escapeDismissible)
        return false;
    // A refusal by the hook still returns true: the request was taken, so `keyPressEvent` accepts
    // the Escape and it goes no further.
    if (_config.beforeDismiss && !_config.beforeDismiss())
        return true;
    close({});
    return true;
}

void ModalLayer::setProgress(double p)
{
    _progress = std::clamp(p, 0.0, 1.0);
    _barrier->setAlphaFactor(_progress);
    if (_config.kind == ModalKind::Dialog) {
        if (_fade) {
            // Once fully opaque, the frame can be painted directly instead of through the effect.
            // While closing, the first value may be 1.0 again, and the effect must survive for the
            // values that follow.
            if (_progress >= 1.0 && !_closing) {
                _frame->setGraphicsEffect(nullptr);   // deletes the effect
                _fade = nullptr;
            } else {
                _fade->setOpacity(_progress);
            }
        }
    } else {
        relayout();
    }
}

int ModalLayer::naturalSheetHeight(int width) const
{
    // Wrapped text grows taller as it gets narrower, so the height is asked for the width the
    // sheet will really have. Without a usable height the minimum hint stands in, and the result
    // is at least 0.
    int h = _frame->hasHeightForWidth() ? _frame->heightForWidth(width) : _frame->sizeHint().height();
    if (h <= 0)
        h = _frame->minimumSizeHint().height();
    return std::max(h, 0);
}

void ModalLayer::relayout()
{
    const QRect r = rect();
    if (r.isEmpty())
        return;
    _barrier->setGeometry(r);
    if (_config.kind == ModalKind::Dialog) {
        const QRect avail = r.marginsRemoved(_config.margins);
        // In an area 400 wide, margins of 16 leave a cap of 368, so a preferred width of 480 ends
        // up as 368.
        int cap = std::max(avail.width(), 0);
        if (_config.maxWidth > 0)
            cap = std::min(cap, _config.maxWidth);
        int w = _config.preferredWidth > 0
                    ? _config.preferredWidth
                    : std::max(_frame->sizeHint().width(), _frame->minimumSizeHint().width());
        // Content that reports no width takes all the width allowed.
        if (w <= 0)
            w = cap;
        w = std::min(w, cap);
        // Asked only now that the width is final, since the height may depend on it.
        int h = _frame->hasHeightForWidth() ? _frame->heightForWidth(w) : _frame->sizeHint().height();
        if (h <= 0)
            h = avail.height() / 2;
        // Taller content shrinks to the area; the content's own scroll area takes the rest.
        h = std::clamp(h, 0, std::max(avail.height(), 0));
        // Passing the layout direction mirrors left and right alignment in right-to-left layouts.
        _frame->setGeometry(QStyle::alignedRect(layoutDirection(), _config.alignment, QSize(w, h), avail));
    } else {
        const int W = r.width();
        const int H = r.height();
        const int w = _config.maxWidth > 0 ? std::min(_config.maxWidth, W) : W;
        int h = 0;
        // A fixed share ignores the content's height. Otherwise the content decides, up to the
        // cap: in a layer 800 high the default 9/16 gives 450, so content of 300 keeps 300 and
        // content of 600 gets 450.
        if (_config.heightFactor)
            h = int(std::lround(_sheetFactor * H));
        else
            h = std::min(naturalSheetHeight(w), int(std::lround(_config.maxHeightFactor * H)));
        h = std::max(h, 0);
        // At progress 0 the sheet sits fully below the bottom edge; with a height of 400, progress
        // 0.25 leaves it 300 too low, and 1 puts it in place.
        const int slide = int(std::lround((1.0 - _progress) * h));
        _frame->setGeometry((W - w) / 2, H - h + _dragOffset + slide, w, h);
    }
}

void ModalLayer::dragSheetBy(int dy)
{
    if (_closing || _config.kind != ModalKind::BottomSheet || !_config.enableDrag || height() <= 0)
        return;
    // Positive `dy` is downwards. A fixed-share sheet changes height: 80 down in a layer 800 high
    // turns 0.5 into 0.4. It may pass below `minHeightFactor` here, which `endSheetDrag` judges on
    // release. The other kind keeps its height and slides, but not above its resting place.
    if (_config.heightFactor)
        _sheetFactor = std::clamp(_sheetFactor - double(dy) / height(), 0.0, _config.maxHeightFactor);
    else
        _dragOffset = std::max(0, _dragOffset + dy);
    relayout();
}

void ModalLayer::endSheetDrag()
{
    if (_closing || _config.kind != ModalKind::BottomSheet)
        return;
    // Dragged away: a dismissal like Escape; a form that keeps its edits springs back.
    const auto dragDismiss = [this] {
        if (!_config.beforeDismiss || _config.beforeDismiss()) {
            close({});
            return;
        }
        // Refused: a fixed-share sheet returns to its configured share, not to the height it had
        // before this drag.
        _sheetFactor = _config.heightFactor.value_or(_sheetFactor);
        _dragOffset = 0;
        relayout();
    };
    if (_config.heightFactor) {
        // At or above the minimum the sheet stays where it was let go: with 0.25, a share of 0.3
        // stays and 0.2 asks to be dismissed.
        if (_sheetFactor < _config.minHeightFactor)
            dragDismiss();
        return;
    }
    // More than a third of the frame's height is needed: for 300, an offset of 100 springs back
    // and 101 asks to be dismissed.
    if (_dragOffset > _frame->height() / 3) {
        dragDismiss();
        return;
    }
    _dragOffset = 0;
    relayout();
}

bool ModalLayer::event(QEvent *event)
{
    // The layer has no layout of its own, so a changed size hint of the frame arrives as an event
    // and the placement is worked out again by hand.
    switch (event->type()) {
    case QEvent::LayoutRequest:   // the content's size hint changed
    case QEvent::Resize:
        relayout();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool ModalLayer::pressPrimary()
{
    // Asked anew on each press, so the callback may return another button, or null, as the form
    // changes. A button outside this layer is never clicked.
    QAbstractButton *button = _config.primaryAction ? _config.primaryAction() : nullptr;
    if (_closing || !button || !isAncestorOf(button) || !button->isVisible() || !button->isEnabled())
        return false;
    button->click();
    return true;
}

bool ModalLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || _closing || !watched->isWidgetType())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!isEnterKey(key) || modifiersOf(key) != Qt::ControlModifier || key->isAutoRepeat())
        return false;
    auto *w = static_cast<QWidget *>(watched);
    // The filter sits on the application, and each layer that is not yet deleted has one. These
    // checks let only the top layer act, and only on the delivery to the focus widget.
    if (w != QApplication::focusWidget() || !isAncestorOf(w) || (_host && _host->topModal() != this))
        return false;
    // The event is consumed whether or not a button could be pressed, so the field does not see
    // this Ctrl+Enter.
    pressPrimary();
    event->accept();
    return true;
}

void ModalLayer::keyPressEvent(QKeyEvent *event)
{
    // Enter that a single-line field (or the modal itself) left unused presses the primary
    // action, as a dialog's default button; a field that takes Enter itself keeps it.
    if (isEnterKey(event) && modifiersOf(event) == Qt::NoModifier) {
        QWidget *f = QApplication::focusWidget();
        // Keys that a child leaves unused rise to this layer, so the focus widget tells where
        // Enter came from. From a button or a list it does not press the primary action.
        if (!f || f == _frame || f == this || (isAncestorOf(f) && isSingleLineField(f))) {
            // A held key is swallowed without pressing again, so one long press does not submit
            // twice.
            if (!event->isAutoRepeat())
                pressPrimary();
            event->accept();
            return;
        }
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (dismiss(false)) {
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

QList<QWidget *> ModalLayer::focusables() const
{
    QList<QWidget *> list;
    // The focus chain is a ring through the whole window, so the walk ends on returning to this
    // layer, gives Tab order and has to filter out the page's widgets.
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && takesTabFocus(w))
            list.append(w);
    }
    return list;
}

QWidget *ModalLayer::firstField() const
{
    for (QWidget *w : focusables()) {
        if (isField(w))
            return w;
    }
    return nullptr;
}

bool ModalLayer::focusNextPrevChild(bool next)
{
    // Tab and Backtab cycle inside the modal; the page below never gets the focus.
    const auto list = focusables();
    // Returning true even with nothing to focus keeps Qt from carrying the focus on to the page.
    if (list.isEmpty()) {
        _frame->setFocus(Qt::TabFocusReason);
        return true;
    }
    // Not found, as when the frame has the focus: Tab takes the first entry and Backtab the last.
    // Otherwise it wraps; adding the size keeps the sum from going negative: with three entries,
    // Backtab from 0 gives (0 - 1 + 3) % 3 = 2.
    const int at = list.indexOf(QApplication::focusWidget());
    int to = 0;
    if (at < 0)
        to = next ? 0 : int(list.size()) - 1;
    else
        to = (at + (next ? 1 : -1) + int(list.size())) % int(list.size());
    list.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

#include "modal_layer.moc"
