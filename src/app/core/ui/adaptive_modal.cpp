/*
 * Opens content as a bottom sheet on mobile and as a dialog panel elsewhere, and builds the
 * confirm question on top of that. open() creates the panel, lets the caller's builder make the
 * body, notes the focus the body asked for, moves the body into the scroll area and passes panel
 * and config to DialogHost. The answer arrives through a PendingResult, which the two coroutine
 * helpers await. A guard on dismissal looks for typed edits and uses openConfirm() to ask about
 * them.
 */
#include "app/core/ui/adaptive_modal.h"

#include "app/core/responsive/breakpoints.h"
#include "app/core/theme/app_elevation.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/app_button.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/hover_button.h"
#include "platform/overlay/dialog_host.h"
#include "platform/overlay/modal_layer.h"
#include "platform/reactive/async.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Room around the dialog panel for its shadows.
constexpr int kShadow = 16;

QColor barrierOf(const QWidget *context)
{
    return withAlpha(AppThemeContext(context).colors().scrim, 0.5);
}

QScrollArea *makeScroll(QWidget *parent)
{
    auto *s = new QScrollArea(parent);
    s->setObjectName(QStringLiteral("modalBody"));
    // The body is resized to the viewport, so texts wrap at the panel's width and nothing has to
    // scroll sideways.
    s->setWidgetResizable(true);
    s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    makePlainScrollArea(s);
    return s;
}

// Prefers a height for the given width, because wrapped text grows taller in a narrow panel; the
// size hint, which ignores the width, is the last resort. Gives 0 for no widget, which is the case
// before setBody().
int contentHeight(QWidget *w, int width)
{
    if (!w) return 0;
    if (w->hasHeightForWidth()) return w->heightForWidth(width);
    if (w->layout() && w->layout()->hasHeightForWidth()) return w->layout()->totalHeightForWidth(width);
    return w->sizeHint().height();
}

// Wraps the body in margins. The stretch takes up spare height, so a short body stays at the top.
// addWidget() makes the body a child of the inset, and QScrollArea::setWidget() later takes the
// inset, so both are deleted with the panel. A null body gives an empty inset.
QWidget *insetBody(QWidget *body, const QMargins &m)
{
    auto *inset = new QWidget;
    auto *l = new QVBoxLayout(inset);
    l->setContentsMargins(m);
    l->setSpacing(0);
    if (body) l->addWidget(body);
    l->addStretch();
    return inset;
}

QWidget *titleRow(const QString &title, QWidget *parent, bool withClose)
{
    const AppThemeContext t(parent);
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("modalHeader"));
    auto *h = new QHBoxLayout(row);
    h->setSpacing(0);
    auto *text = new AppText(title, [](const AppThemeContext &c) { return c.text().titleMedium; }, row);
    text->setObjectName(QStringLiteral("modalTitle"));
    // The stretch gives the title all the spare width and so pushes the close button to the right
    // edge.
    h->addWidget(text, 1);
    if (withClose) {
        h->setContentsMargins(int(t.spacing().md), int(t.spacing().sm), int(t.spacing().xs), int(t.spacing().sm));
        auto *close = new AppIconButton(Lucide::x, QStringLiteral("Kapat (Esc)"), t.iconSize().md, 32, row);
        close->setObjectName(QStringLiteral("modalClose"));
        close->setCornerRadius(8);
        // The layer is looked up at the click, because this row is built before the panel is
        // handed to DialogHost. It asks for a dismissal, whereas AdaptiveModal::close() is what
        // the discard guard calls once the user has agreed.
        QObject::connect(close, &QAbstractButton::clicked, row, [row] {
            if (ModalLayer *layer = ModalLayer::containing(row)) layer->dismiss(false);
        });
        h->addWidget(close);
    } else {
        h->setContentsMargins(int(t.spacing().md), int(t.spacing().xs), int(t.spacing().md), int(t.spacing().sm));
    }
    return row;
}

// The dialog: a panel (surface, one-pixel border, radius lg, second elevation level) with the
// header and the scrolling body; the shadows are drawn in a margin around it.
class DesktopPanel : public QWidget {
public:
    DesktopPanel(const QString &title, double maxWidth) : m_maxWidth(maxWidth)
    {
        setObjectName(QStringLiteral("desktopModal"));
        setAccessibleName(title);
        // Measured by its size hint: a layout's item asks a widget with a layout for the
        // layout's height for a width, not the widget's.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(kShadow, kShadow, kShadow, kShadow);
        v->setSpacing(0);
        m_header = titleRow(title, this, true);
        v->addWidget(m_header);
        m_scroll = makeScroll(this);
        // Only the scroll area stretches: in a low window the header keeps its height and the body
        // scrolls.
        v->addWidget(m_scroll, 1);
    }
    void setBody(QWidget *body)
    {
        const int md = int(AppThemeContext(this).spacing().md);
        QWidget *inset = insetBody(body, QMargins(md, 0, md, md));
        m_scroll->setWidget(inset);
        // Has to follow setWidget(), which switches the background fill on; with the fill left on,
        // the inset would cover the surface painted by the panel.
        inset->setAutoFillBackground(false);
    }
    // maxWidth is the width of the visible panel, and the shadow margins come on top: 480 gives a
    // hint 512 wide.
    QSize sizeHint() const override { return QSize(int(m_maxWidth) + 2 * kShadow, heightForWidth(int(m_maxWidth) + 2 * kShadow)); }
    // Leaves out the body's height, so the panel can shrink in a low window and let the body
    // scroll.
    QSize minimumSizeHint() const override { return QSize(120, m_header->sizeHint().height() + 2 * kShadow); }
    int heightForWidth(int w) const override
    {
        // Takes off the shadow margins to get the width the body really has; max() covers widths
        // under 32. With a header of 48 and a body of 200 the result is 48 + 200 + 2 + 32 = 282.
        const int inner = std::max(0, w - 2 * kShadow);
        return m_header->sizeHint().height() + contentHeight(m_scroll->widget(), inner) + 2 + 2 * kShadow;
    }
    QRectF panelRect() const { return QRectF(rect()).adjusted(kShadow, kShadow, -kShadow, -kShadow); }

protected:
    void showEvent(QShowEvent *e) override
    {
        QWidget::showEvent(e);
        // The heights measured while the panel was hidden can be off, so the layer lays out again
        // now that it is visible.
        AdaptiveModal::remeasure(this);
    }
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double r = t.radius().lg;
        // Drawn first, so the surface covers their inner part. They need the kShadow margin
        // because a widget cannot paint outside its own rectangle.
        ComponentPaint::boxShadows(p, panelRect(), r, t.elevation().level2.shadows);
        p.setBrush(t.colors().surface);
        p.setPen(QPen(t.colors().border, 1));
        // Half a pixel inwards, so the one-pixel pen covers whole pixels instead of blurring over
        // two.
        p.drawRoundedRect(panelRect().adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    }

private:
    double m_maxWidth;
    QWidget *m_header;
    QScrollArea *m_scroll;
};

// The sheet: top corners rounded lg, a border line along the top, the handle, an accent line,
// the header and the scrolling body. Dragging the body first moves the sheet.
class SheetPanel : public QWidget {
public:
    explicit SheetPanel(const QString &title)
    {
        setObjectName(QStringLiteral("mobileSheet"));
        setAccessibleName(title);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 25, 0, 0);  // the handle (10 + 4 + 10) and the accent line
        v->setSpacing(0);
        v->addWidget(titleRow(title, this, false));
        m_scroll = makeScroll(this);
        v->addWidget(m_scroll, 1);
        // The viewport is where mouse events for the scroll area arrive. A press that a field or
        // button in the body accepts does not get this far, so it starts no drag.
        m_scroll->viewport()->installEventFilter(this);
    }
    void setBody(QWidget *body)
    {
        const int md = int(AppThemeContext(this).spacing().md);
        // The on-screen keyboard's height at build time goes under the body, so the last field
        // can be scrolled above it.
        m_bottomInset = int(QGuiApplication::inputMethod()->keyboardRectangle().height());
        // The keyboard's height is added to the normal margin: md 16 and a keyboard of 300 leave
        // 316 below the body.
        QWidget *inset = insetBody(body, QMargins(md, 0, md, md + m_bottomInset));
        m_scroll->setWidget(inset);
        inset->setAutoFillBackground(false);
    }
    int bottomInset() const { return m_bottomInset; }

protected:
    // Decides for each mouse move whether it resizes the sheet or belongs to the body. Returning
    // true swallows the event, so the two do not happen at once; false passes it on. Without a
    // modal layer around the panel, events go through untouched.
    bool eventFilter(QObject *, QEvent *e) override
    {
        ModalLayer *layer = ModalLayer::containing(this);
        if (!layer) return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            // Global coordinates, because the sheet moves under the pointer during a drag and
            // local ones would move with it.
            m_lastY = static_cast<QMouseEvent *>(e)->globalPosition().y();
            m_dragging = false;
            return false;
        case QEvent::MouseMove: {
            auto *me = static_cast<QMouseEvent *>(e);
            if (!(me->buttons() & Qt::LeftButton)) return false;
            const double dy = me->globalPosition().y() - m_lastY;
            // Updated even when the body keeps the move, so the sheet starts without a jump if it
            // takes over halfway through a gesture.
            m_lastY = me->globalPosition().y();
            const bool atTop = m_scroll->verticalScrollBar()->value() == 0;
            // An upward drag enlarges the sheet until it reaches its maximum; the 0.001 allows for
            // rounding in the factor. A downward drag shrinks it only with the body scrolled to
            // its top, since otherwise the body has to scroll back first.
            const bool grow = dy < 0 && layer->sheetFactor() < AdaptiveModal::kSheetMax - 0.001;
            const bool shrink = dy > 0 && atTop;
            // Once a drag has begun, the sheet keeps all further moves until the release,
            // including those that meet neither condition.
            if (!m_dragging && !grow && !shrink) return false;
            m_dragging = true;
            layer->dragSheetBy(int(std::lround(dy)));
            return true;
        }
        case QEvent::MouseButtonRelease:
            // A release is swallowed only if it ends a sheet drag; a plain click goes on to the
            // body.
            if (!m_dragging) return false;
            m_dragging = false;
            layer->endSheetDrag();
            return true;
        default:
            return false;
        }
    }
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double r = t.radius().lg;
        const QRectF rr = QRectF(rect());
        QPainterPath path;
        // The lower corners stay square and lie one pixel below the widget, so no softened edge
        // shows at the bottom.
        path.moveTo(rr.left(), rr.bottom() + 1);
        path.lineTo(rr.left(), rr.top() + r);
        // Angles count anticlockwise from three o'clock: starting at 180 and sweeping -90 goes
        // from the left side clockwise to the top.
        path.arcTo(QRectF(rr.left(), rr.top(), 2 * r, 2 * r), 180, -90);
        path.lineTo(rr.right() - r, rr.top());
        path.arcTo(QRectF(rr.right() - 2 * r, rr.top(), 2 * r, 2 * r), 90, -90);
        path.lineTo(rr.right(), rr.bottom() + 1);
        path.closeSubpath();
        p.fillPath(path, t.colors().surface);
        // An open path, so the border follows the top and its two corners but not the sides. The
        // half pixel keeps the line sharp.
        QPainterPath top;
        top.moveTo(rr.left() + 0.5, rr.top() + r);
        top.arcTo(QRectF(rr.left() + 0.5, rr.top() + 0.5, 2 * r, 2 * r), 180, -90);
        top.lineTo(rr.right() - r, rr.top() + 0.5);
        top.arcTo(QRectF(rr.right() - 2 * r - 0.5, rr.top() + 0.5, 2 * r, 2 * r), 90, -90);
        p.setPen(QPen(t.colors().border, 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(top);
        // Drag handle: 32 × 4, black at 0x33, radius 2, 10 above and below.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 0x33));
        p.drawRoundedRect(QRectF((width() - 32) / 2.0, 10, 32, 4), 2, 2);
        // The accent line fades out towards both ends. At y 24 it fills the last row of the
        // layout's top margin of 25.
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, Qt::transparent);
        g.setColorAt(0.5, withAlpha(t.colors().primary.shade500, 0.18));
        g.setColorAt(1, Qt::transparent);
        p.fillRect(QRectF(0, 24, width(), 1), g);
    }

private:
    QScrollArea *m_scroll;
    int m_bottomInset = 0;
    bool m_dragging = false;
    double m_lastY = 0;
};

// The field a body gave the focus while it was built (before it was shown): the modal hands
// it the focus once open, since moving the body into the modal drops that choice.
QWidget *askedFocus(QWidget *body)
{
    // focusWidget() remembers the child that last asked for the focus, even while the body is
    // hidden. The body itself does not count as a choice.
    QWidget *f = body ? body->focusWidget() : nullptr;
    return f && f != body && body->isAncestorOf(f) ? f : nullptr;
}

// Whether the user typed into a field of the modal (a text set by the form itself is no edit).
bool hasTypedEdits(const QWidget *panel)
{
    // QLineEdit sets this flag on typing and clears it in setText(). Only text fields are
    // examined, so a ticked check box alone does not bring up the question.
    for (const QLineEdit *e : panel->findChildren<QLineEdit *>())
        if (e->isModified() && !e->isReadOnly()) return true;
    for (const QPlainTextEdit *e : panel->findChildren<QPlainTextEdit *>())
        if (e->document()->isModified() && !e->isReadOnly()) return true;
    for (const QTextEdit *e : panel->findChildren<QTextEdit *>())
        if (e->document()->isModified() && !e->isReadOnly()) return true;
    return false;
}

// A dismissal of a form with typed edits asks first; the form closes only when they may go.
std::function<bool()> discardGuard(QWidget *panel)
{
    // True lets the dismissal go on. With typed edits the guard opens the question, answers false
    // for now, and leaves the closing to a coroutine that waits for the reply. The pointer is weak
    // because the panel may be deleted first.
    return [p = QPointer<QWidget>(panel)] {
        if (!p || !hasTypedEdits(p)) return true;
        // The question is a modal with a guard of its own, but it has no text field, so dismissing
        // it asks nothing further.
        const OpenModal ask = AdaptiveModal::openConfirm(p, QStringLiteral("Kaydedilmemiş değişiklikler"),
                                                         QStringLiteral("Formda kaydedilmemiş değişiklikleriniz var. Atıp kapatılsın mı?"),
                                                         QStringLiteral("Değişiklikleri at"), true, QStringLiteral("İptal"));
        // If the question could not be opened, the dismissal goes through; otherwise the form
        // could not be dismissed.
        if (!ask.result) return true;
        // Panel and result are passed as parameters, not captured: a coroutine copies its
        // parameters into its frame, while captures would vanish with this temporary lambda at the
        // first suspension.
        spawnDetached([](QPointer<QWidget> p, std::shared_ptr<PendingResult> r) -> QCoro::Task<> {
            const QVariant v = co_await PendingResult::wait(r);
            // The panel is tested again because it may have gone during the wait. A question
            // dismissed without a value converts to false and keeps the form open.
            if (v.toBool() && p) AdaptiveModal::close(p);
        }(p, ask.result), QStringLiteral("modal.discard"));
        return false;
    };
}

// Dynamic property that setPrimary() writes and primaryOf() reads.
constexpr char kPrimary[] = "modalPrimary";

// Knows only these two button classes; one of another class becomes the primary button only
// through setPrimary().
bool isFilled(const QAbstractButton *b)
{
    if (const auto *kit = qobject_cast<const AppButton *>(b)) return kit->variant() == AppButton::Variant::filled;
    if (const auto *action = qobject_cast<const AppActionButton *>(b)) return action->variant() == AppActionButton::Variant::filled;
    return false;
}

} // namespace

void AdaptiveModal::setPrimary(QAbstractButton *button)
{
    if (button) button->setProperty(kPrimary, true);
}

// Finds the panel's main action: a marked button wins, otherwise the filled one if there is
// exactly one. Two filled buttons without a mark give null, as either could be meant.
QAbstractButton *AdaptiveModal::primaryOf(const QWidget *panel)
{
    if (!panel) return nullptr;
    QAbstractButton *named = nullptr;
    QAbstractButton *filled = nullptr;
    int filledCount = 0;
    for (QAbstractButton *b : panel->findChildren<QAbstractButton *>()) {
        // Asks whether the button would show once the panel does, so the answer is also right
        // before the panel is shown. Buttons on a hidden part of the form are left out.
        if (!b->isVisibleTo(panel)) continue;
        // With several marked buttons, the last one found wins.
        if (b->property(kPrimary).toBool()) named = b;
        else if (isFilled(b) && ++filledCount == 1) filled = b;
    }
    QAbstractButton *primary = named ? named : (filledCount == 1 ? filled : nullptr);
    // A busy save (its spinner showing) takes no second press.
    if (const auto *hover = qobject_cast<const HoverButton *>(primary); hover && !hover->isActive()) return nullptr;
    return primary;
}

OpenModal AdaptiveModal::open(QWidget *context, const QString &title, const ModalBodyBuilder &builder, double maxWidth)
{
    OpenModal out;
    ModalConfig config;
    config.name = title;
    config.accessibleName = title;
    config.barrierColor = barrierOf(context);
    config.barrierDismissible = true;
    config.escapeDismissible = true;
    config.barrierLabel = QStringLiteral("Kapat");
    // Decided once, at opening: a window resized later keeps the kind of modal it has.
    if (ResponsiveContext::isMobile(context)) {
        auto *sheet = new SheetPanel(title);
        QWidget *body = builder ? builder(sheet) : nullptr;
        // Must come before setBody(), which moves the body and loses its focus choice. The builder
        // gets the panel before it is shown, so code in it cannot count on a final size.
        config.initialFocus = askedFocus(body);
        config.beforeDismiss = discardGuard(sheet);
        // Looked up at each request, since buttons may be hidden or busy by then. After the
        // panel's deletion the pointer is null, which primaryOf() accepts.
        config.primaryAction = [p = QPointer<QWidget>(sheet)] { return primaryOf(p); };
        sheet->setBody(body);
        config.kind = ModalKind::BottomSheet;
        config.heightFactor = kSheetInitial;
        config.minHeightFactor = kSheetMin;
        config.maxHeightFactor = kSheetMax;
        config.enableDrag = true;
        out.panel = sheet;
        out.isSheet = true;
        out.result = DialogHost::open(sheet, config, context);
    } else {
        auto *panel = new DesktopPanel(title, maxWidth);
        QWidget *body = builder ? builder(panel) : nullptr;
        config.initialFocus = askedFocus(body);
        config.beforeDismiss = discardGuard(panel);
        config.primaryAction = [p = QPointer<QWidget>(panel)] { return primaryOf(p); };
        panel->setBody(body);
        config.kind = ModalKind::Dialog;
        // The limit includes the shadow margins; without them the visible panel would end up 32
        // pixels narrower than maxWidth.
        config.maxWidth = int(maxWidth) + 2 * kShadow;
        const int md = int(AppThemeContext(context).spacing().md);
        // The panel's transparent shadow margin already provides part of the gap to the window
        // edge: md 24 needs only 8 more, and for md up to 16 nothing is added.
        const int m = std::max(0, md - kShadow);
        config.margins = QMargins(m, m, m, m);
        out.panel = panel;
        out.result = DialogHost::open(panel, config, context);
    }
    return out;
}

// Has the modal measured again after its content changed size. Does nothing for a widget that is
// not in a modal.
void AdaptiveModal::remeasure(QWidget *content)
{
    ModalLayer *layer = ModalLayer::containing(content);
    if (!layer) return;
    // The frame's layout kept the measure it took while the content was hidden.
    if (QWidget *frame = layer->frame(); frame && frame->layout()) frame->layout()->invalidate();
    // Posted, not sent, so the layer lays out after the current event, such as the show event that
    // led here, has finished. Qt's event queue deletes the event.
    QCoreApplication::postEvent(layer, new QEvent(QEvent::LayoutRequest));
}

// The context can be a widget inside the modal: the confirm buttons pass their body and the
// discard guard passes its panel.
bool AdaptiveModal::close(const QWidget *context, const QVariant &result)
{
    return DialogHost::close(context, result);
}

QCoro::Task<QVariant> showAdaptiveModal(QWidget *context, QString title, ModalBodyBuilder builder, double maxWidth)
{
    // The context is used only here, before the wait, so it need not outlive the modal.
    const OpenModal m = AdaptiveModal::open(context, title, builder, maxWidth);
    // With no modal opened there is nothing to wait for, and the caller gets an invalid QVariant.
    if (!m.result) co_return QVariant();
    const QVariant v = co_await PendingResult::wait(m.result);
    co_return v;
}

// Goes through open(), so the question too is a sheet on mobile and a dialog elsewhere. The caller
// gets the answer from the returned result: false from the cancel button, true from the confirm
// button.
OpenModal AdaptiveModal::openConfirm(QWidget *context, const QString &title, const QString &message,
                                     const QString &confirmText, bool destructive, const QString &cancelText)
{
    return open(context, title, [message, confirmText, destructive, cancelText](QWidget *modal) {
        const AppThemeContext t(modal);
        // Has no parent until insetBody() adds it to a layout; the texts and buttons below already
        // belong to it.
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("confirmBody"));
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        auto *text = new AppText(message, [](const AppThemeContext &c) {
            return c.text().bodyMedium.withColor(c.colors().textSecondary);
        }, body);
        text->setObjectName(QStringLiteral("confirmMessage"));
        text->setWrap(true);
        v->addWidget(text);
        v->addSpacing(int(t.spacing().md));
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        row->addStretch();
        auto *cancel = new AppButton(cancelText, AppButton::Variant::text, body);
        cancel->setObjectName(QStringLiteral("confirmCancel"));
        // With the body as context object, the connection ends when the body is deleted.
        QObject::connect(cancel, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body, false); });
        row->addWidget(cancel);
        row->addSpacing(int(t.spacing().xs));
        auto *ok = new AppButton(confirmText, AppButton::Variant::filled, body);
        ok->setObjectName(QStringLiteral("confirmOk"));
        // The mark settles the choice in primaryOf() without relying on the count of filled
        // buttons.
        AdaptiveModal::setPrimary(ok);
        if (destructive) ok->setFillColor(t.colors().danger.shade500);
        QObject::connect(ok, &QAbstractButton::clicked, body, [body] { AdaptiveModal::close(body, true); });
        row->addWidget(ok);
        v->addLayout(row);
        return body;
    });
}

QCoro::Task<bool> showConfirmDialog(QWidget *context, QString title, QString message, QString confirmText,
                                    bool destructive, QString cancelText)
{
    const OpenModal m = AdaptiveModal::openConfirm(context, title, message, confirmText, destructive, cancelText);
    if (!m.result) co_return false;
    const QVariant v = co_await PendingResult::wait(m.result);
    // Only a real boolean true counts as consent. toBool() alone would also accept a nonzero
    // number or most strings, and a dismissal without a value gives false.
    co_return v.typeId() == QMetaType::Bool && v.toBool();
}
