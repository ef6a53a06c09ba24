/*
 * Caps dialog widths to their window and builds the card that frames a section of a page. The
 * card's constructor puts the optional heading and the child in one column; paintEvent draws the
 * rounded surface behind them, reading the theme again at each paint.
 */
#include "app/modules/kres/widgets/finans_components.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_metrics.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/kit/app_gap.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

int finansDialogWidth(const QWidget *context, int wanted)
{
    // Without a context there is no window to measure, so `wanted` stands. In a window 400 wide,
    // 480 becomes 368; a window narrower than 32 gives 0, not a negative width.
    const QWidget *w = context ? context->window() : nullptr;
    if (!w) return wanted;
    return std::max(0, std::min(wanted, w->width() - 32));
}

// ---- FinansSectionCard -------------------------------------------------------------------------

FinansSectionCard::FinansSectionCard(std::optional<QString> title, std::optional<char32_t> icon, QWidget *child,
                                     QWidget *parent)
    : ThemedWidget(parent), m_child(child)
{
    setObjectName(QStringLiteral("finansSectionCard"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(AppGap::md(), AppGap::smMd(), AppGap::md(), AppGap::smMd());
    col->setSpacing(AppGap::sm());
    if (title) {
        auto *head = new QHBoxLayout;
        head->setSpacing(AppGap::xs());
        // An icon passed without a title is not shown, since the heading row exists only for a
        // title.
        if (icon) {
            auto *glyph = new GlyphIcon(*icon, 18, [](const AppThemeContext &c) { return c.colors().primary.shade500; }, this);
            head->addWidget(glyph, 0, Qt::AlignVCenter);
        }
        m_title = new AppText(*title, [](const AppThemeContext &c) {
            return c.text().titleSmall.withWeight(800).withColor(c.colors().textPrimary);
        }, this);
        m_title->setObjectName(QStringLiteral("sectionTitle"));
        head->addWidget(m_title, 1, Qt::AlignVCenter);
        col->addLayout(head);
    }
    if (m_child) {
        // The card owns the child from here on, whatever parent it came with.
        m_child->setParent(this);
        col->addWidget(m_child);
    }
}

void FinansSectionCard::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so the 1 px border is not cut at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, t.radius().md, t.radius().md);
    p.fillPath(path, t.colors().surface);
    p.setPen(QPen(t.colors().border, 1));
    p.drawPath(path);
}
