/*
 * Paints the header bell by hand and keeps its unread badge in step with the shared controller. A
 * count takes one path: badgeTextFor turns it into text, which is stored in m_badge beside an
 * accessible description, and a repaint is requested. paintEvent reads just that stored text and
 * never asks the controller. A click runs the callback given at construction.
 */
#include "app/modules/bildirim/widgets/bildirim_bell.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/modules/bildirim/controllers/bildirim_controller.h"
#include "platform/reactive/reactive_widget.h"

#include <QPainter>
#include <QPainterPath>

BildirimBell::BildirimBell(std::function<void()> onTap, std::optional<QColor> iconColor, double iconSize,
                           QWidget *parent)
    : HoverButton(parent), m_color(iconColor), m_iconSize(iconSize)
{
    setTip(QStringLiteral("Bildirimler"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(40, 40);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { if (onTap) onTap(); });
    auto c = BildirimController::instanceShared();
    const auto apply = [this](qint64 n) {
        m_badge = badgeTextFor(n);
        // The description holds the exact number: at 250 the badge reads 99+ while a screen reader
        // gets 250. At 0 it is cleared.
        setAccessibleDescription(n > 0 ? QString::number(n) + QStringLiteral(" okunmamış bildirim") : QString());
        update();
    };
    apply(c->okunmamis.peek());
    // The count is read inside the effect, which is what ties later changes to apply; the lambda
    // keeps its own copy of c.
    effect(this, [c, apply] { apply(c->okunmamis()); });
}

QString BildirimBell::badgeTextFor(qint64 count)
{
    if (count <= 0)
        return {};
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

HeaderAction BildirimBell::headerAction(std::function<void()> onTap)
{
    return HeaderAction([onTap](QWidget *parent) -> QWidget * { return new BildirimBell(onTap, std::nullopt, 20, parent); });
}

void BildirimBell::paintEvent(QPaintEvent *)
{
    const AppColors &tc = AppThemeContext(this).colors();
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isHovered()) {
        QPainterPath hover;
        hover.addRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 8, 8);
        p.fillPath(hover, m_color ? withAlpha8(tc.onPrimary, 40) : t.colors().hover);
    }
    p.setFont(AppIcons::font(m_iconSize));
    p.setPen(m_color.value_or(t.colors().textSecondary));
    p.drawText(rect(), Qt::AlignCenter, AppIcons::text(Lucide::bell));
    if (m_badge.isEmpty())
        return;
    // Over the top right corner: 6 from the top, 4 from the right, at least 18 by 18.
    const QFont f = AppFonts::ui(10, 800);
    // The radius of 9 is half the height, so at the minimum width of 18 the badge is a circle; a
    // text 20 wide gives 28, a pill with 4 on each side.
    const int w = std::max(18, QFontMetrics(f).horizontalAdvance(m_badge) + 8);
    const QRectF badge(width() - 4 - w + 6, 6 - 6, w, 18);
    QPainterPath path;
    path.addRoundedRect(badge, 9, 9);
    QColor glow = kBadgeColor;
    glow.setAlphaF(0.35);
    QPainterPath shadow;
    shadow.addRoundedRect(badge.translated(0, 1.5), 9, 9);
    p.fillPath(shadow, glow);
    p.fillPath(path, kBadgeColor);
    p.setPen(QPen(Qt::white, 1.6));
    p.drawPath(path);
    p.setFont(f);
    p.drawText(badge, Qt::AlignCenter, m_badge);
}
