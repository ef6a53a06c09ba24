#include "app/modules/admin/widgets/admin_kit.h"

#include "app/core/format/app_format.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/app_button.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/button_accessibility.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_scaffold.h"
#include "app/modules/admin/navigation/admin_nav.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

// ---- AdminActionButton ---------------------------------------------------------------------------

AdminActionButton::AdminActionButton(char32_t icon, const QString &label, const QColor &color,
                                     std::function<void()> onTap, QWidget *parent)
    : HoverButton(parent), m_icon(icon), m_color(color)
{
    setText(label);
    setAccessibleName(label);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { if (onTap) onTap(); });
}

QSize AdminActionButton::sizeHint() const
{
    const AppThemeContext t(this);
    const QFontMetrics fm(t.text().labelMedium.withWeight(600).withSize(12).font());
    return {44 + 8 + fm.horizontalAdvance(text()) + 8, 44 + 16};
}

void AdminActionButton::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isHovered()) {
        p.setPen(Qt::NoPen);
        p.setBrush(t.colors().hover);
        p.drawRoundedRect(QRectF(rect()), 4, 4);
    }
    const QRectF circle(4, (height() - 44) / 2.0, 44, 44);
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    p.drawEllipse(circle);
    AppIcons::paint(p, circle, m_icon, Qt::white, 20);
    p.setFont(t.text().labelMedium.withWeight(600).withSize(12).font());
    p.setPen(t.colors().textPrimary);
    const QRectF label(circle.right() + 8, 0, width() - circle.right() - 12, height());
    p.drawText(label, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text());
}

// ---- AdminSectionHeader --------------------------------------------------------------------------

AdminSectionHeader::AdminSectionHeader(const QString &title, const QString &actionLabel,
                                       std::function<void()> onAction, QWidget *parent)
    : ThemedWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::sm(), AppGap::sm());
    auto *baslik = new AppText(AppFormat::upper(title), [](const AppThemeContext &t) {
        return t.text().titleMedium.withWeight(800).withSize(16).withLetterSpacing(0.5).withColor(Qt::white);
    }, this);
    row->addWidget(baslik, 1);
    auto *aksiyon = new AppButton(actionLabel + QStringLiteral("  ›"), AppButton::Variant::text, this);
    aksiyon->setAccessibleName(actionLabel);
    aksiyon->setFillColor(Qt::white);
    connect(aksiyon, &QAbstractButton::clicked, this, [onAction = std::move(onAction)] { if (onAction) onAction(); });
    row->addWidget(aksiyon);
}

void AdminSectionHeader::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, t.colors().secondary.shade500);
    g.setColorAt(1, t.colors().secondary.shade300);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(ComponentPaint::roundedRect(QRectF(rect()), 12, 12, 0, 0));
}

// ---- adminRowGroup -------------------------------------------------------------------------------

namespace {
class Divider : public ThemedWidget {
public:
    Divider(int indent, QWidget *parent) : ThemedWidget(parent), m_indent(indent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(QRect(m_indent, 0, width() - m_indent, 1), AppThemeContext(this).colors().border);
    }

private:
    int m_indent;
};
} // namespace

QWidget *adminRowGroup(const QList<QWidget *> &rows, int indent)
{
    auto *inner = new QWidget;
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    for (int i = 0; i < rows.size(); ++i) {
        if (i > 0) col->addWidget(new Divider(indent, inner));
        col->addWidget(rows[i]);
    }
    return new AppCard(inner, QMargins());
}

// ---- the page frame and text helpers -------------------------------------------------------------

void adminSayfa(AppPageScaffold *page, const QString &title, const QString &subtitle, std::optional<AdminPage> place,
                const QList<HeaderAction> &actions, QWidget *body)
{
    page->setTitle(title);
    page->setSubtitle(subtitle);
    page->setInlineHeader(true);
    page->setActions(actions);
    page->setBody(body);
    if (place && !actions.isEmpty()) AdminHeaderActions::attach(page, *place, actions);
}

namespace AdminStil {

HeaderAction yenile(std::function<void()> onTap)
{
    return HeaderAction::icon(Lucide::refreshCw, QStringLiteral("Yenile"), std::move(onTap));
}

} // namespace AdminStil
