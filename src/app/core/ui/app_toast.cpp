#include "app/core/ui/app_toast.h"

#include "app/core/responsive/breakpoints.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/app_button.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/haptics.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/shadow_painter.h"

#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

namespace {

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

QList<QPointer<ToastWidget>> &allToasts()
{
    static QList<QPointer<ToastWidget>> list;
    return list;
}

constexpr int kCardWidth = 360;
// Room around the toast for its shadows.
constexpr int kShadow = 14;

} // namespace

// Positions the toasts of one window: bars at the top, cards stacked at the top right.
class ToastStack {
public:
    static void layout(QWidget *window)
    {
        if (!window) return;
        int barY = 0, cardY = 12;
        for (ToastWidget *t : ToastWidget::shownIn(window)) {
            if (t->m_closing) continue;
            const AppThemeContext c(t);
            if (t->style() == ToastWidget::Style::bar) {
                const int sm = int(c.spacing().sm), xs = int(c.spacing().xs);
                const int w = std::max(0, window->width() - 2 * sm);
                const int h = t->heightForWidth(w + 2 * kShadow) - 2 * kShadow;
                t->resize(w + 2 * kShadow, h + 2 * kShadow);
                t->move(sm + int(t->m_dragX) - kShadow, barY + xs - kShadow);
                barY += xs + h + xs;
            } else {
                const int w = std::min(kCardWidth, window->width() - 24);
                const int h = t->heightForWidth(w + 2 * kShadow) - 2 * kShadow;
                t->resize(w + 2 * kShadow, h + 2 * kShadow);
                t->move(window->width() - 12 - w + int(t->m_dragX) - kShadow, cardY + 8 - kShadow);
                cardY += 8 + h + 8;
            }
            t->raise();
        }
    }
};

namespace {
class StackWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Resize) ToastStack::layout(qobject_cast<QWidget *>(watched));
        if (e->type() == QEvent::ChildAdded) {
            // Keep toasts above whatever was added after them (dialogs, overlays).
            QTimer::singleShot(0, watched, [w = qobject_cast<QWidget *>(watched)] {
                for (ToastWidget *t : ToastWidget::shownIn(w)) t->raise();
            });
        }
        return false;
    }
};

void watch(QWidget *window)
{
    if (window->property("_zd_toast_watch").toBool()) return;
    window->setProperty("_zd_toast_watch", true);
    window->installEventFilter(new StackWatcher(window));
}
} // namespace

// ---- AppToast -------------------------------------------------------------------------------

void AppToast::setContextProvider(ContextProvider p) { provider() = std::move(p); }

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
    show(o.actionLabel, m, o.onAction, Severity::error, o.title);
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
    if (ResponsiveContext::isMobile(context)) {
        // The bar is shown after the current frame, if there is still a context then.
        QTimer::singleShot(0, qApp, [actionLabel, message, onAction, severity, title] {
            QWidget *ctx = currentContext();
            if (!ctx) return;
            new ToastWidget(ToastWidget::Style::bar, severity, message, title, actionLabel, onAction, ctx->window());
        });
        return;
    }
    new ToastWidget(ToastWidget::Style::card, severity, message, title, actionLabel, onAction, context->window());
}

// ---- ToastWidget ----------------------------------------------------------------------------

ToastWidget::ToastWidget(Style style, AppToast::Severity severity, const QString &message,
                         const std::optional<QString> &title, const std::optional<QString> &actionLabel,
                         std::function<void()> onAction, QWidget *window)
    : QWidget(window), m_style(style), m_severity(severity), m_message(message), m_title(title),
      m_onAction(std::move(onAction))
{
    setObjectName(style == Style::bar ? QStringLiteral("toastBar") : QStringLiteral("toastCard"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(title ? *title + QStringLiteral(": ") + message : message);
    setAccessibleDescription(message);
    m_duration = AppToast::durationFor(bool(m_onAction));
    m_remaining = m_duration;

    const AppThemeContext t(this);
    auto *row = new QHBoxLayout(this);
    row->setSpacing(12);
    const int iconSize = style == Style::bar ? 22 : 20;
    // The icon is painted; reserve its column.
    row->setContentsMargins(kShadow + (style == Style::bar ? 16 + 4 + iconSize + 12 : 14 + iconSize + 12),
                            kShadow + (style == Style::bar ? 16 : 14), kShadow + (style == Style::bar ? 16 : 10),
                            kShadow + (style == Style::bar ? 16 : 14));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    if (title && !title->isEmpty()) {
        auto *tt = new AppText(*title, [style](const AppThemeContext &c) {
            return (style == Style::bar ? c.text().bodyMedium.withSize(14) : c.text().labelLarge)
                .withWeight(700).withColor(c.colors().textPrimary);
        }, this);
        tt->setObjectName(QStringLiteral("toastTitle"));
        tt->setWrap(true);
        texts->addWidget(tt);
    }
    auto *msg = new AppText(message, [](const AppThemeContext &c) {
        return c.text().bodyMedium.withSize(14).withColor(c.colors().textPrimary);
    }, this);
    msg->setObjectName(QStringLiteral("toastMessage"));
    msg->setWrap(true);
    texts->addWidget(msg);
    row->addLayout(texts, 1);

    if (style == Style::bar) {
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
        if (m_onAction) setCursor(Qt::PointingHandCursor);
    }

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &ToastWidget::dismiss);
    allToasts().append(this);
    watch(window);
    ToastStack::layout(window);
    show();
    raise();
    setProperty("_zd_entered", true);
    if (style == Style::bar && !t.prefersReducedMotion()) {
        // Slides in from above the top edge with an ease-out cubic over 1 s.
        auto *slide = new QPropertyAnimation(this, "pos", this);
        slide->setDuration(1000);
        slide->setEasingCurve(QEasingCurve::OutCubic);
        slide->setStartValue(QPoint(x(), -height()));
        slide->setEndValue(pos());
        slide->start(QAbstractAnimation::DeleteWhenStopped);
    }
    startTimer(m_duration);
}

QList<ToastWidget *> ToastWidget::shownIn(QWidget *window)
{
    QList<ToastWidget *> out;
    for (const auto &t : allToasts())
        if (t && t->parentWidget() == window) out.append(t);
    return out;
}

QColor ToastWidget::accent() const { return scaleOf(AppThemeContext(this), m_severity).shade500; }

int ToastWidget::remainingMs() const
{
    if (m_paused || !m_timer->isActive()) return m_remaining;
    return std::max<qint64>(0, m_remaining - (QDateTime::currentMSecsSinceEpoch() - m_startedAt));
}

void ToastWidget::startTimer(int ms)
{
    m_remaining = ms;
    m_startedAt = QDateTime::currentMSecsSinceEpoch();
    m_timer->start(ms);
}

void ToastWidget::enterEvent(QEnterEvent *e)
{
    // The card's display timer pauses while the pointer is over it.
    if (m_style == Style::card && !m_paused && !m_closing) {
        m_remaining = remainingMs();
        m_timer->stop();
        m_paused = true;
    }
    QWidget::enterEvent(e);
}

void ToastWidget::leaveEvent(QEvent *e)
{
    if (m_paused && !m_closing) {
        m_paused = false;
        startTimer(m_remaining);
    }
    QWidget::leaveEvent(e);
}

void ToastWidget::mousePressEvent(QMouseEvent *e)
{
    m_pressed = true;
    m_dragged = false;
    m_pressPos = e->globalPosition().toPoint();
}

void ToastWidget::mouseMoveEvent(QMouseEvent *e)
{
    if (!m_pressed) return;
    const int dx = e->globalPosition().toPoint().x() - m_pressPos.x();
    if (std::abs(dx) > 4) m_dragged = true;
    if (m_dragged) {
        m_dragX = dx;
        ToastStack::layout(parentWidget());
    }
}

void ToastWidget::mouseReleaseEvent(QMouseEvent *)
{
    const bool wasDrag = m_dragged;
    m_pressed = false;
    m_dragged = false;
    if (wasDrag) {
        // Swiped or dragged far enough: gone; otherwise it returns to its place.
        if (std::abs(m_dragX) > width() / 3.0) {
            dismiss();
            return;
        }
        m_dragX = 0;
        ToastStack::layout(parentWidget());
        return;
    }
    if (m_style == Style::card && m_onAction) m_onAction();
}

void ToastWidget::dismiss()
{
    if (m_closing) return;
    m_closing = true;
    m_timer->stop();
    if (m_pulse) m_pulse->stop();
    QWidget *window = parentWidget();
    Q_EMIT closed();
    if (m_style == Style::bar && !AppThemeContext(this).prefersReducedMotion() && m_dragX == 0) {
        // Slides out with an ease-in cubic over 1 s.
        auto *slide = new QPropertyAnimation(this, "pos", this);
        slide->setDuration(1000);
        slide->setEasingCurve(QEasingCurve::InCubic);
        slide->setStartValue(pos());
        slide->setEndValue(QPoint(x(), -height()));
        connect(slide, &QAbstractAnimation::finished, this, &QObject::deleteLater);
        slide->start();
    } else {
        hide();
        deleteLater();
    }
    allToasts().removeAll(this);
    ToastStack::layout(window);
}

void ToastWidget::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = t.radius().sm;
    const QRectF card = QRectF(rect()).adjusted(kShadow, kShadow, -kShadow, -kShadow);
    ShadowPainter::paint(p, card, radius, t.elevation().level2.shadows);
    const QRectF r = card.adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, t.colors().surface);
    const QColor accent = scaleOf(t, m_severity).shade500;
    if (m_style == Style::bar) {
        p.save();
        p.setClipPath(path);
        p.fillRect(QRectF(card.left(), card.top(), 4, card.height()), accent);
        p.restore();
        p.setOpacity(m_iconOpacity);
        AppIcons::paint(p, QRectF(card.left() + 20, card.top() + 16, 22, 22), iconOf(m_severity), accent, 22);
        p.setOpacity(1);
    } else {
        AppIcons::paint(p, QRectF(card.left() + 14, card.top() + 14, 20, 20), iconOf(m_severity), accent, 20);
        // The time left, as a thin accent line along the bottom.
        if (m_duration > 0) {
            const double frac = std::clamp(double(remainingMs()) / m_duration, 0.0, 1.0);
            p.save();
            p.setClipPath(path);
            p.fillRect(QRectF(card.left(), card.bottom() - 3, card.width() * frac, 3), withAlpha(accent, 0.55));
            p.restore();
            if (!m_paused && !m_closing) QTimer::singleShot(50, this, [this] { update(); });
        }
    }
    p.setPen(QPen(t.colors().border, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}
