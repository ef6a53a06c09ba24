#include "app/core/ui/adaptive_modal.h"

#include "app/core/responsive/breakpoints.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/app_button.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/shadow_painter.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

QColor barrierOf(const QWidget *context)
{
    return withAlpha(AppThemeContext(context).colors().scrim, 0.5);
}

QScrollArea *makeScroll(QWidget *parent)
{
    auto *s = new QScrollArea(parent);
    s->setWidgetResizable(true);
    s->setFrameShape(QFrame::NoFrame);
    s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s->viewport()->setAutoFillBackground(false);
    s->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    return s;
}

int contentHeight(QWidget *w, int width)
{
    if (!w) return 0;
    if (w->hasHeightForWidth()) return w->heightForWidth(width);
    if (w->layout() && w->layout()->hasHeightForWidth()) return w->layout()->totalHeightForWidth(width);
    return w->sizeHint().height();
}

// The dialog panel: surface fill, one-pixel border, radius lg.
class PanelFrame : public QWidget {
public:
    explicit PanelFrame(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("modalPanel")); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double r = t.radius().lg;
        p.setBrush(t.colors().surface);
        p.setPen(QPen(t.colors().border, 1));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    }
};

// The sheet surface: top corners rounded lg, bottom square, a top border line, the handle and
// the accent line under it.
class SheetFrame : public QWidget {
public:
    explicit SheetFrame(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("modalSheet")); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double r = t.radius().lg;
        QPainterPath path;
        const QRectF rr = QRectF(rect());
        path.moveTo(rr.left(), rr.bottom() + 1);
        path.lineTo(rr.left(), rr.top() + r);
        path.arcTo(QRectF(rr.left(), rr.top(), 2 * r, 2 * r), 180, -90);
        path.lineTo(rr.right() - r, rr.top());
        path.arcTo(QRectF(rr.right() - 2 * r, rr.top(), 2 * r, 2 * r), 90, -90);
        path.lineTo(rr.right(), rr.bottom() + 1);
        path.closeSubpath();
        p.fillPath(path, t.colors().surface);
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
        // A one-pixel accent line across the width.
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, Qt::transparent);
        g.setColorAt(0.5, withAlpha(t.colors().primary.shade500, 0.18));
        g.setColorAt(1, Qt::transparent);
        p.fillRect(QRectF(0, 24, width(), 1), g);
    }
};

QWidget *titleRow(const QString &title, QWidget *parent, bool withClose, QWidget *route)
{
    const AppThemeContext t(parent);
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("modalHeader"));
    auto *h = new QHBoxLayout(row);
    h->setSpacing(0);
    auto *text = new AppText(title, [](const AppThemeContext &c) { return c.text().titleMedium; }, row);
    text->setObjectName(QStringLiteral("modalTitle"));
    h->addWidget(text, 1);
    if (withClose) {
        h->setContentsMargins(int(t.spacing().md), int(t.spacing().sm), int(t.spacing().xs), int(t.spacing().sm));
        auto *close = new AppIconButton(Lucide::x, QStringLiteral("Kapat (Esc)"), t.iconSize().md, 32, row);
        close->setObjectName(QStringLiteral("modalClose"));
        close->setCornerRadius(8);
        QObject::connect(close, &QAbstractButton::clicked, route, [route] { ModalRoute::pop(route); });
        h->addWidget(close);
    } else {
        h->setContentsMargins(int(t.spacing().md), int(t.spacing().xs), int(t.spacing().md), int(t.spacing().sm));
    }
    return row;
}

} // namespace

// ---- desktop dialog -------------------------------------------------------------------------

DesktopModalRoute::DesktopModalRoute(const QString &title, double maxWidth, QWidget *parent)
    : ModalRoute(Kind::dialog, parent), m_maxWidth(maxWidth)
{
    setObjectName(QStringLiteral("desktopModal"));
    setFocusPolicy(Qt::StrongFocus);
    m_panel = new PanelFrame(this);
    auto *v = new QVBoxLayout(m_panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_header = titleRow(title, m_panel, true, this);
    v->addWidget(m_header);
    m_scroll = makeScroll(m_panel);
    v->addWidget(m_scroll, 1);
    m_content = m_panel;
}

void DesktopModalRoute::setBody(QWidget *body)
{
    const AppThemeContext t(this);
    auto *inset = new QWidget;
    auto *l = new QVBoxLayout(inset);
    const int md = int(t.spacing().md);
    l->setContentsMargins(md, 0, md, md);
    l->setSpacing(0);
    if (body) l->addWidget(body);
    m_scroll->setWidget(inset);
    layoutContent();
}

void DesktopModalRoute::layoutContent()
{
    if (!m_panel) return;
    const AppThemeContext t(this);
    const int margin = int(t.spacing().md);
    const int w = std::max(0, std::min(int(m_maxWidth), width() - 2 * margin));
    const int bodyH = contentHeight(m_scroll->widget(), w);
    const int want = m_header->sizeHint().height() + bodyH + 2;
    const int h = std::max(0, std::min(want, height() - 2 * margin));
    m_panel->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
    update();
}

void DesktopModalRoute::paintEvent(QPaintEvent *e)
{
    ModalRoute::paintEvent(e);
    QPainter p(this);
    const AppThemeContext t(this);
    ShadowPainter::paint(p, QRectF(m_panel->geometry()), t.radius().lg, t.elevation().level2.shadows);
}

void DesktopModalRoute::keyPressEvent(QKeyEvent *e)
{
    // Escape alone closes the dialog with no value.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        finish();
        return;
    }
    ModalRoute::keyPressEvent(e);
}

bool DesktopModalRoute::isBarrierAt(const QPoint &pos) const { return !m_panel->geometry().contains(pos); }

// ---- mobile sheet ---------------------------------------------------------------------------

MobileSheetRoute::MobileSheetRoute(const QString &title, QWidget *parent)
    : ModalRoute(Kind::bottomSheet, parent)
{
    setObjectName(QStringLiteral("mobileSheet"));
    setFocusPolicy(Qt::StrongFocus);
    m_sheet = new SheetFrame(this);
    auto *v = new QVBoxLayout(m_sheet);
    v->setContentsMargins(0, 25, 0, 0);  // handle (10 + 4 + 10) and the accent line
    v->setSpacing(0);
    QWidget *header = titleRow(title, m_sheet, false, this);
    v->addWidget(header);
    m_scroll = makeScroll(m_sheet);
    v->addWidget(m_scroll, 1);
    m_sheet->installEventFilter(this);
    header->installEventFilter(this);
    m_scroll->viewport()->installEventFilter(this);
    m_content = m_sheet;
    m_bottomInset = int(QGuiApplication::inputMethod()->keyboardRectangle().height());
}

void MobileSheetRoute::setBody(QWidget *body)
{
    const AppThemeContext t(this);
    auto *inset = new QWidget;
    auto *l = new QVBoxLayout(inset);
    const int md = int(t.spacing().md);
    // The keyboard's height at build time goes under the body, so the last field can scroll
    // above it.
    m_bottomInset = int(QGuiApplication::inputMethod()->keyboardRectangle().height());
    l->setContentsMargins(md, 0, md, md + m_bottomInset);
    l->setSpacing(0);
    if (body) l->addWidget(body);
    l->addStretch();
    m_scroll->setWidget(inset);
    layoutContent();
}

void MobileSheetRoute::setExtent(double fraction)
{
    m_extent = std::clamp(fraction, 0.0, kMax);
    layoutContent();
}

void MobileSheetRoute::dragBy(double dy)
{
    if (height() <= 0) return;
    if (!m_dragging) {
        m_dragging = true;
        m_dragStartExtent = m_extent;
    }
    setExtent(m_extent - dy / height());
}

void MobileSheetRoute::releaseDrag()
{
    m_dragging = false;
    // Well below the smallest size the sheet is dragged away; else it settles on a size.
    if (m_extent < kMin - 0.08) {
        finish();
        return;
    }
    const double snaps[] = {kMin, kInitial, kMax};
    double best = kMin;
    for (double s : snaps)
        if (std::abs(s - m_extent) < std::abs(best - m_extent)) best = s;
    setExtent(best);
}

void MobileSheetRoute::layoutContent()
{
    if (!m_sheet) return;
    const int h = int(std::round(height() * m_extent));
    m_sheet->setGeometry(0, height() - h, width(), h);
}

void MobileSheetRoute::keyPressEvent(QKeyEvent *e)
{
    // The system back action closes the sheet.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Back) {
        finish();
        return;
    }
    ModalRoute::keyPressEvent(e);
}

bool MobileSheetRoute::isBarrierAt(const QPoint &pos) const { return !m_sheet->geometry().contains(pos); }

bool MobileSheetRoute::eventFilter(QObject *watched, QEvent *e)
{
    const bool inBody = watched == m_scroll->viewport();
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(e);
        m_lastY = me->globalPosition().y();
        m_dragging = false;
        return false;
    }
    case QEvent::MouseMove: {
        auto *me = static_cast<QMouseEvent *>(e);
        if (!(me->buttons() & Qt::LeftButton)) return false;
        const double dy = me->globalPosition().y() - m_lastY;
        m_lastY = me->globalPosition().y();
        if (inBody) {
            // Dragging the content moves the sheet first: up until it is at its largest size,
            // down while the content is scrolled to its top.
            const bool atTop = m_scroll->verticalScrollBar()->value() == 0;
            const bool grow = dy < 0 && m_extent < kMax;
            const bool shrink = dy > 0 && atTop;
            if (!grow && !shrink && !m_dragging) return false;
        }
        dragBy(dy);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (m_dragging) {
            releaseDrag();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// ---- entry points ---------------------------------------------------------------------------

ModalRoute *openAdaptiveModal(QWidget *context, const QString &title, const ModalBodyBuilder &builder,
                              double maxWidth)
{
    ModalHost *host = ModalHost::of(context);
    if (!host) return nullptr;
    if (ResponsiveContext::isMobile(context)) {
        auto *route = new MobileSheetRoute(title);
        route->setBarrierColor(barrierOf(context));
        host->open(route);
        route->setBody(builder ? builder(route) : nullptr);
        route->setFocus(Qt::OtherFocusReason);
        return route;
    }
    auto *route = new DesktopModalRoute(title, maxWidth);
    route->setBarrierColor(barrierOf(context));
    host->open(route);
    route->setBody(builder ? builder(route) : nullptr);
    // The dialog takes the keyboard focus at once, so Escape works without a click.
    route->setFocus(Qt::OtherFocusReason);
    return route;
}

QCoro::Task<QVariant> showAdaptiveModal(QWidget *context, QString title, ModalBodyBuilder builder, double maxWidth)
{
    ModalRoute *route = openAdaptiveModal(context, title, builder, maxWidth);
    if (!route) co_return QVariant();
    const QVariant result = co_await qCoro(route, &ModalRoute::finished);
    co_return result;
}

ModalRoute *openConfirmDialog(QWidget *context, const QString &title, const QString &message,
                              const QString &confirmText, bool destructive)
{
    return openAdaptiveModal(context, title, [message, confirmText, destructive](QWidget *modal) {
        const AppThemeContext t(modal);
        auto *body = new QWidget;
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
        auto *cancel = new AppButton(QStringLiteral("Vazgeç"), AppButton::Variant::text, body);
        cancel->setObjectName(QStringLiteral("confirmCancel"));
        QObject::connect(cancel, &QAbstractButton::clicked, body, [body] { ModalRoute::pop(body, false); });
        row->addWidget(cancel);
        row->addSpacing(int(t.spacing().xs));
        auto *ok = new AppButton(confirmText, AppButton::Variant::filled, body);
        ok->setObjectName(QStringLiteral("confirmOk"));
        if (destructive) ok->setFillColor(t.colors().danger.shade500);
        QObject::connect(ok, &QAbstractButton::clicked, body, [body] { ModalRoute::pop(body, true); });
        row->addWidget(ok);
        v->addLayout(row);
        return body;
    });
}

QCoro::Task<bool> showConfirmDialog(QWidget *context, QString title, QString message, QString confirmText,
                                    bool destructive)
{
    ModalRoute *route = openConfirmDialog(context, title, message, confirmText, destructive);
    if (!route) co_return false;
    const QVariant result = co_await qCoro(route, &ModalRoute::finished);
    co_return result.typeId() == QMetaType::Bool && result.toBool();
}
