/*
 * Lays out the bar from left to right and rebuilds the parts that depend on the page. The title
 * area and the page's actions are two Reactive widgets whose builders read the header from
 * ShellController and hand over a freshly built box. resolveSegments() chooses the trail, and
 * Breadcrumb turns it into chips with separators between them. The shell's own actions are created
 * once in the constructor and do not follow the header.
 */
#include "app/core/shell/top_bar.h"

#include "app/core/command_palette/command_palette.h"
#include "app/core/navigation/history_controls.h"
#include "app/core/shell/shell_controller.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/hover_button.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// One step of the trail: an optional icon and the label; clickable when it has a callback.
class BreadcrumbChip : public HoverButton {
public:
    BreadcrumbChip(const BreadcrumbSegment &segment, bool last, QWidget *parent)
        : HoverButton(parent), m_segment(segment), m_last(last)
    {
        setText(segment.label);
        setAccessibleName(segment.label);
        if (segment.onTap) {
            // Calls the chip's own copy of the segment, so the list passed to Breadcrumb need not
            // outlive the constructor.
            connect(this, &QAbstractButton::clicked, this, [this] { m_segment.onTap(); });
        } else {
            // A chip without a callback lets mouse events through to the widget below and stays
            // out of the tab order, so it behaves as plain text.
            setAttribute(Qt::WA_TransparentForMouseEvents);
            setFocusPolicy(Qt::NoFocus);
            setCursor(Qt::ArrowCursor);
        }
        // The size hint is the upper limit in width; in a tight bar the chip may shrink towards
        // minimumSizeHint().
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }

    QColor color() const
    {
        const AppThemeContext t(this);
        // Tested first, so the last step keeps the primary text colour even when it is clickable
        // and hovered.
        if (m_last) return t.colors().textPrimary;
        if (m_segment.onTap && isHovered()) return t.colors().primary.shade600;
        return t.colors().textTertiary;
    }
    TextStyle style() const
    {
        const AppThemeContext t(this);
        return t.text().labelMedium.withWeight(m_last ? 600 : 500);
    }
    QSize sizeHint() const override
    {
        const AppThemeContext t(this);
        const QFontMetricsF fm(style().font());
        // The extra pixel keeps rounding from eliding a label that fits: without an icon, an
        // advance of 50.3 becomes 51.3 and the chip is 52 wide.
        double w = fm.horizontalAdvance(m_segment.label) + 1;
        // Must match the text offset in paintEvent(), or the label would be cut or leave a gap.
        if (m_segment.icon) w += 14 + t.spacing().xxs;
        return QSize(int(std::ceil(w)), int(std::ceil(std::max(style().lineHeight(), fm.height()))));
    }
    // A small minimum width lets long trails shrink; paintEvent() then elides the label.
    QSize minimumSizeHint() const override { return QSize(24, sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = color();
        double x = 0;
        if (m_segment.icon) {
            AppIcons::paint(p, QRectF(0, 0, 14, height()), *m_segment.icon, c, 14);
            x = 14 + t.spacing().xxs;
        }
        const TextStyle st = style();
        p.setFont(st.font());
        p.setPen(c);
        const QRectF r(x, 0, width() - x, height());
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(st.font()).elidedText(m_segment.label, Qt::ElideRight, r.width()));
    }

private:
    BreadcrumbSegment m_segment;
    bool m_last;
};

class Separator : public QWidget {
public:
    // The chevron is 14 pixels, which leaves 8 over in a width of 22.
    explicit Separator(QWidget *parent) : QWidget(parent) { setFixedSize(14 + 8, 16); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        AppIcons::paint(p, QRectF(rect()), Lucide::chevronRight, t.colors().textTertiary, 14);
    }
};

// A vertical one-pixel line in the border colour, 24 high, with xs insets.
class ActionsDivider : public QWidget {
public:
    explicit ActionsDivider(QWidget *parent) : QWidget(parent)
    {
        const AppThemeContext t(this);
        // Twice the inset plus one is an odd width, so width() / 2 is the exact middle: an inset
        // of 8 gives 17 pixels with the line at x = 8.
        setFixedSize(int(t.spacing().xs) * 2 + 1, 24);
        setObjectName(QStringLiteral("headerActionsSeparator"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(QRect(width() / 2, 0, 1, height()), AppThemeContext(this).colors().border);
    }
};

} // namespace

// Three segments give three chips and two separators; an empty list gives none of either. Only the
// final chip is marked as last.
Breadcrumb::Breadcrumb(const QList<BreadcrumbSegment> &segments, QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < segments.size(); ++i) {
        const bool last = i == segments.size() - 1;
        row->addWidget(new BreadcrumbChip(segments[i], last, this));
        ++m_chips;
        if (!last) {
            row->addWidget(new Separator(this));
            ++m_separators;
        }
    }
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QList<BreadcrumbSegment> TopBar::resolveSegments(const std::optional<PageHeaderData> &header)
{
    if (!header) return {};
    if (!header->breadcrumbs.isEmpty()) return header->breadcrumbs;
    return {BreadcrumbSegment{header->title, {}, std::nullopt}};
}

TopBar::TopBar(std::optional<QList<HeaderAction>> actions, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("topBar"));
    const AppThemeContext t(this);
    setFixedHeight(56);
    auto *row = new QHBoxLayout(this);
    const int side = int(t.spacing().sm);
    // The bottom margin of one pixel keeps children off the row where paintEvent() draws the
    // border.
    row->setContentsMargins(side, 0, side, 1);
    row->setSpacing(0);
    row->addWidget(new HistoryControls(this));
    row->addSpacing(side);

    // Title area: follows every publication.
    m_titleArea = new Reactive(this, [](Reactive &r) {
        // Read inside the builder, so each rebuild works with the value published by then; a copy
        // captured outside would stay at its first value.
        const std::optional<PageHeaderData> header = ShellController::instance().header();
        const QList<BreadcrumbSegment> segments = resolveSegments(header);
        auto *box = new QWidget;
        auto *col = new QVBoxLayout(box);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        // Together with the stretch at the end this centres the one or two lines vertically.
        col->addStretch();
        // The trail is empty only when there is no header, since a header without breadcrumbs
        // still yields its title. The app's name fills the place until then.
        if (segments.isEmpty()) {
            auto *brand = new AppText(QStringLiteral("Zivezov Idar"), [](const AppThemeContext &c) {
                return c.text().titleSmall;
            }, box);
            brand->setObjectName(QStringLiteral("brandCaption"));
            col->addWidget(brand);
        } else {
            col->addWidget(new Breadcrumb(segments, box), 0, Qt::AlignLeft);
        }
        if (header && header->subtitle && !header->subtitle->isEmpty()) {
            auto *sub = new AppText(*header->subtitle, [](const AppThemeContext &c) {
                return c.text().labelSmall.withColor(c.colors().textTertiary);
            }, box);
            sub->setObjectName(QStringLiteral("headerSubtitle"));
            col->addWidget(sub);
        }
        col->addStretch();
        r.set(box);
    });
    m_titleArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(m_titleArea, 1);

    // A missing list and an empty one differ: std::nullopt gives the search hint button, while an
    // explicit empty list gives no own actions and therefore no divider.
    const QList<HeaderAction> own = actions.value_or(QList<HeaderAction>{
        HeaderAction([](QWidget *p) -> QWidget * { return new CmdKHintButton(p); })});
    m_hasOwnActions = !own.isEmpty();

    // Header actions group: the page's actions, then a divider before the shell's own.
    const bool hasOwn = m_hasOwnActions;
    // hasOwn is captured by value, so the builder needs nothing from the TopBar itself.
    m_headerActions = new Reactive(this, [hasOwn](Reactive &r) {
        const std::optional<PageHeaderData> header = ShellController::instance().header();
        // Without page actions the whole group is left empty, including the divider, which would
        // have nothing to separate.
        if (!header || header->actions.isEmpty()) {
            r.set(nullptr);
            return;
        }
        auto *box = new QWidget;
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(0);
        const int gap = int(AppThemeContext(box).spacing().xxs);
        for (const HeaderAction &a : header->actions) {
            // A factory may return null; then no widget is added and only the gap follows.
            if (QWidget *w = a.create(box)) h->addWidget(w, 0, Qt::AlignVCenter);
            h->addSpacing(gap);
        }
        if (hasOwn) h->addWidget(new ActionsDivider(box), 0, Qt::AlignVCenter);
        r.set(box);
    });
    m_headerActions->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    row->addWidget(m_headerActions);

    // These come after the reactive group in the row, so they stay at the right end whatever the
    // page publishes.
    for (const HeaderAction &a : own) {
        if (QWidget *w = a.create(this)) row->addWidget(w, 0, Qt::AlignVCenter);
        row->addSpacing(int(t.spacing().xxs));
    }
}

void TopBar::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.fillRect(rect(), t.colors().surface);
    // Drawn after the surface, which would otherwise cover it. At the fixed height of 56 this is
    // row 55.
    p.fillRect(QRect(0, height() - 1, width(), 1), t.colors().border);
}
