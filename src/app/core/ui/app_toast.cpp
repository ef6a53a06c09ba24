/*
 * Gives haptic feedback for the outcome of an action and, where there is a window for it, puts a
 * notice on SnackHost. The public calls of AppToast end in show(), which picks the form from the
 * context: a bar, queued until control returns to the event loop, or a card, handed over at once.
 * Both are ToastWidget, whose constructor keeps a place free where paintEvent() draws the icon, so
 * their numbers must change together. Toasts enter a shared list when built and leave it in
 * dismiss(); it holds weak pointers, so one destroyed another way reads as null.
 */
#include "app/core/ui/app_toast.h"

#include "app/core/responsive/breakpoints.h"
#include "app/core/shell/app_title_bar.h"
#include "app/core/theme/app_elevation.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/app_button.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/haptics.h"
#include "app/core/ui/hover_button.h"
#include "platform/overlay/overlay_host.h"
#include "platform/overlay/snack_host.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// How far down the window's own title bar reaches in the toasts' layer: toasts start below
// it, so they never cover its minimise and close buttons.
int titleBarBottom(const QWidget *context)
{
    // The bar's bottom and the layer's top are both measured in window coordinates; their
    // difference is the part of the layer the bar covers. With a bar ending at 32, a layer
    // starting at 0 gives 32, and one that already starts at 32 gives 0, as does a missing host or
    // layer.
    const OverlayHost *host = OverlayHost::resolve(context);
    const QWidget *layer = host ? host->target() : nullptr;
    if (!layer) return 0;
    const QWidget *window = layer->window();
    for (const AppTitleBar *bar : window->findChildren<AppTitleBar *>()) {
        if (bar->isVisible())
            return std::max(0, bar->mapTo(window, QPoint(0, bar->height())).y() - layer->mapTo(window, QPoint(0, 0)).y());
    }
    return 0;
}

AppToast::ContextProvider &provider()
{
    static AppToast::ContextProvider p;
    return p;
}

const ColorScale &scaleOf(const AppThemeContext &t, AppToast::Severity s)
{
    switch (s) {
    case AppToast::Severity::success: return t.colors().success;
    case AppToast::Severity::error: return t.colors().danger;
    case AppToast::Severity::info: return t.colors().info;
    case AppToast::Severity::warning: break;
    }
    return t.colors().warning;
}

char32_t iconOf(AppToast::Severity s)
{
    switch (s) {
    case AppToast::Severity::success: return Lucide::circleCheck;
    case AppToast::Severity::error: return Lucide::circleX;
    case AppToast::Severity::info: return Lucide::info;
    case AppToast::Severity::warning: break;
    }
    return Lucide::triangleAlert;
}

// Toasts in the order they were built. QPointer turns null when its widget is destroyed, so a
// reader has to test each entry, as shown() does.
QList<QPointer<ToastWidget>> &live()
{
    static QList<QPointer<ToastWidget>> list;
    return list;
}

// Width of the visible card; the widget is 360 + 2 * 8 = 376 wide, because the shadow room is part
// of it.
constexpr int kCardWidth = 360;
// Room around a toast for its shadows (the notice frame itself paints nothing).
constexpr int kShadow = 8;

} // namespace

// ---- AppToast -------------------------------------------------------------------------------

void AppToast::setContextProvider(ContextProvider p) { provider() = std::move(p); }

// An installed provider has the last word: its result is returned even when null, without falling
// back to the active window.
QWidget *AppToast::currentContext()
{
    if (provider()) return provider()();
    if (QWidget *w = QApplication::activeWindow()) return w;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !(w->windowFlags() & (Qt::Popup | Qt::ToolTip))) return w;
    return nullptr;
}

void AppToast::success(const QString &m, const ToastOptions &o) { show({}, m, {}, Severity::success, o.title); }
void AppToast::warning(const QString &m, const ToastOptions &o) { show({}, m, {}, Severity::warning, o.title); }
void AppToast::info(const QString &m, const ToastOptions &o) { show({}, m, {}, Severity::info, o.title); }
void AppToast::error(const QString &m, const ErrorToastOptions &o)
{
    // A failed answer may carry no message; a title alone ("Hata: ") would not say what failed.
    const QString message = m.trimmed().isEmpty() ? QStringLiteral("İşlem tamamlanamadı") : m;
    show(o.actionLabel, message, o.onAction, Severity::error, o.title);
}

void AppToast::show(const std::optional<QString> &actionLabel, const QString &message,
                    std::function<void()> onAction, Severity severity, const std::optional<QString> &title)
{
    // Haptics first and always, even when nothing can be shown.
    switch (severity) {
    case Severity::success: Haptics::feedback(Haptics::Kind::lightImpact); break;
    case Severity::error: Haptics::feedback(Haptics::Kind::heavyImpact); break;
    case Severity::warning: Haptics::feedback(Haptics::Kind::mediumImpact); break;
    case Severity::info: break;
    }
    QWidget *context = currentContext();
    if (!context) return;
    // The callback decides the time, not the label: an error with onAction but no actionLabel
    // still gets 5000 ms.
    const int duration = durationFor(bool(onAction));
    if (ResponsiveContext::isMobile(context)) {
        // The bar is shown after the current frame, if there is still a context then.
        QTimer::singleShot(0, qApp, [actionLabel, message, onAction, severity, title, duration] {
            // Looked up again instead of captured, because the window found before may be
            // destroyed by the time the timer fires.
            QWidget *ctx = currentContext();
            if (!ctx) return;
            const AppThemeContext t(ctx);
            SnackOptions o;
            o.durationMs = duration;
            o.position = SnackPosition::Top;
            o.pauseOnHover = false;
            o.dismissOnSwipe = true;
            o.maxWidth = -1;
            // Slides in from the top edge over 1 s.
            o.animationMs = 1000;
            // The widget's own shadow room counts towards the gap, so it is taken off the margin:
            // a spacing of 12 leaves 4, and 4 + 8 shows as 12. A spacing below 8 is held at 0,
            // which still shows as 8.
            const int side = std::max(0, int(t.spacing().sm) - kShadow);
            const int vert = std::max(0, int(t.spacing().xs) - kShadow);
            o.margins = QMargins(side, vert + titleBarBottom(ctx), side, vert);
            o.spacing = 0;
            o.context = ctx;
            o.accessibleName = title ? *title + QStringLiteral(": ") + message : message;
            SnackHost::show([=] {
                return new ToastWidget(ToastWidget::Style::bar, severity, message, title, actionLabel, onAction);
            }, o);
        });
        return;
    }
    SnackOptions o;
    o.durationMs = duration;
    o.position = SnackPosition::TopRight;
    o.pauseOnHover = true;
    o.dismissOnSwipe = true;
    o.maxWidth = kCardWidth + 2 * kShadow;
    // Cards stack from 12 below the top edge, each inset 12 horizontally and 8 vertically.
    o.margins = QMargins(12 - kShadow, 12 + 8 - kShadow + titleBarBottom(context), 12 - kShadow, 8);
    // 16 - 2 * 8 = 0: the shadow room of two neighbouring cards already makes up the 16 between
    // their visible edges.
    o.spacing = 16 - 2 * kShadow;
    o.context = context;
    o.accessibleName = title ? *title + QStringLiteral(": ") + message : message;
    SnackHost::show([=] {
        return new ToastWidget(ToastWidget::Style::card, severity, message, title, actionLabel, onAction);
    }, o);
}

// ---- ToastWidget ----------------------------------------------------------------------------

ToastWidget::ToastWidget(Style style, AppToast::Severity severity, const QString &message,
                         const std::optional<QString> &title, const std::optional<QString> &actionLabel,
                         std::function<void()> onAction)
    : m_style(style), m_severity(severity), m_message(message), m_title(title), m_onAction(std::move(onAction))
{
    setObjectName(style == Style::bar ? QStringLiteral("toastBar") : QStringLiteral("toastCard"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(title ? *title + QStringLiteral(": ") + message : message);
    // Tests m_onAction, since the parameter was moved from in the initialiser list. The rule is
    // the one show() uses, so durationMs() agrees with the time given to the host.
    m_duration = AppToast::durationFor(bool(m_onAction));

    const AppThemeContext t(this);
    auto *row = new QHBoxLayout(this);
    row->setSpacing(12);
    const bool bar = style == Style::bar;
    const int iconSize = bar ? 22 : 20;
    const int pad = bar ? 16 : 14;
    // The icon is painted, not laid out, so the left margin keeps its place free. A bar needs 8 +
    // 16 + 4 + 22 + 12 = 62, a card 8 + 14 + 20 + 12 = 54. paintEvent() starts the icon at 28 and
    // 22, which leaves 12 before the text in both.
    row->setContentsMargins(kShadow + pad + (bar ? 4 : 0) + iconSize + 12, kShadow + pad, kShadow + (bar ? pad : 10),
                            kShadow + pad);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    if (title && !title->isEmpty()) {
        auto *tt = new AppText(*title, [](const AppThemeContext &c) {
            return c.text().bodyMedium.withSize(c.textSize(14)).withWeight(700).withColor(c.colors().textPrimary);
        }, this);
        tt->setObjectName(QStringLiteral("toastTitle"));
        tt->setWrap(true);
        texts->addWidget(tt);
    }
    auto *msg = new AppText(message, [](const AppThemeContext &c) {
        return c.text().bodyMedium.withSize(c.textSize(14)).withColor(c.colors().textPrimary);
    }, this);
    msg->setObjectName(QStringLiteral("toastMessage"));
    msg->setWrap(true);
    texts->addWidget(msg);
    row->addLayout(texts, 1);

    if (bar) {
        // A label without a callback, or a callback without a label, gives no button. A click runs
        // the callback and does not dismiss the toast.
        if (actionLabel && m_onAction) {
            auto *b = new AppButton(*actionLabel, AppButton::Variant::text, this);
            b->setFillColor(scaleOf(t, severity).shade600);
            b->setObjectName(QStringLiteral("toastAction"));
            connect(b, &QAbstractButton::clicked, this, [this] { if (m_onAction) m_onAction(); });
            row->addWidget(b, 0, Qt::AlignVCenter);
            m_action = b;
        }
        // The icon pulses while the bar is shown: opacity 1 to 0.4 and back, 1 s each way.
        m_pulse = new QVariantAnimation(this);
        m_pulse->setKeyValueAt(0, 1.0);
        m_pulse->setKeyValueAt(0.5, 0.4);
        m_pulse->setKeyValueAt(1, 1.0);
        m_pulse->setDuration(2000);
        m_pulse->setLoopCount(-1);
        connect(m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_iconOpacity = v.toDouble();
            update();
        });
        // With reduced motion the animation is left unstarted, so m_iconOpacity keeps its initial
        // 1 and the icon is drawn solid.
        if (!t.prefersReducedMotion()) m_pulse->start();
    } else {
        auto *close = new AppIconButton(Lucide::x, QStringLiteral("Kapat"), 16, 28, this);
        close->setObjectName(QStringLiteral("toastClose"));
        close->setColorFn([](const AppThemeContext &c, bool hovered) {
            return hovered ? c.colors().textPrimary : c.colors().textTertiary;
        });
        connect(close, &QAbstractButton::clicked, this, &ToastWidget::dismiss);
        row->addWidget(close, 0, Qt::AlignTop);
        m_close = close;
        // A card has no button for its action: the label is not used and mouseReleaseEvent() runs
        // the callback, so the cursor is the hint that it can be tapped.
        if (m_onAction) setCursor(Qt::PointingHandCursor);
    }
    live().append(this);
}

QList<ToastWidget *> ToastWidget::shown()
{
    QList<ToastWidget *> out;
    for (const auto &t : live())
        if (t) out.append(t);
    return out;
}

int ToastWidget::heightForWidth(int w) const
{
    return layout() ? layout()->totalHeightForWidth(w) : 0;
}

QSize ToastWidget::sizeHint() const
{
    const int w = m_style == Style::card ? kCardWidth + 2 * kShadow : 360;
    return QSize(w, heightForWidth(w));
}

QColor ToastWidget::accent() const { return scaleOf(AppThemeContext(this), m_severity).shade500; }

void ToastWidget::dismiss()
{
    // Removed first, so shown() stops listing the toast even if the host keeps the widget a while
    // longer.
    live().removeAll(this);
    if (m_pulse) m_pulse->stop();
    // When the host returns false, the widget goes by itself. deleteLater() is needed because this
    // may run inside the close button's clicked signal, and deleting at once would destroy the
    // button while it is still emitting.
    if (!SnackHost::close(this)) {
        hide();
        deleteLater();
    }
}

void ToastWidget::mouseReleaseEvent(QMouseEvent *e)
{
    // A card with an action runs it on a tap and stays; without one it does not react.
    if (m_style == Style::card && m_onAction && rect().contains(e->position().toPoint())) m_onAction();
    QWidget::mouseReleaseEvent(e);
}

void ToastWidget::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = t.radius().sm;
    const QRectF card = QRectF(rect()).adjusted(kShadow, kShadow, -kShadow, -kShadow);
    // The shadows, kept within the room around the card.
    QList<BoxShadow> shadows = t.elevation().level2.shadows;
    // Works on a copy of the theme's list. A shadow with a blur of 24 and an offset of 8 is drawn
    // with 10 and 3; smaller values stay as they are.
    for (BoxShadow &s : shadows) {
        s.blurRadius = std::min(s.blurRadius, 10.0);
        s.offset.setY(std::min(s.offset.y(), 3.0));
    }
    ComponentPaint::boxShadows(p, card, radius, shadows);
    const QRectF r = card.adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, t.colors().surface);
    const QColor accent = scaleOf(t, m_severity).shade500;
    if (m_style == Style::bar) {
        // The clip cuts the stripe to the rounded corners; restore() lifts it again, so the icon
        // and the border are drawn unclipped.
        p.save();
        p.setClipPath(path);
        p.fillRect(QRectF(card.left(), card.top(), 4, card.height()), accent);
        p.restore();
        p.setOpacity(m_iconOpacity);
        AppIcons::paint(p, QRectF(card.left() + 20, card.top() + 16, 22, 22), iconOf(m_severity), accent, 22);
        // Back to full opacity, or the border drawn below would pulse with the icon.
        p.setOpacity(1);
    } else {
        AppIcons::paint(p, QRectF(card.left() + 14, card.top() + 14, 20, 20), iconOf(m_severity), accent, 20);
    }
    p.setPen(QPen(t.colors().border, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}
