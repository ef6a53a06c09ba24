/*
 * Frames a page with navigation that suits the window's width: a bottom bar, a narrow rail or a
 * wide sidebar. AdaptiveShell keeps the page, header and footer across frames; ResponsiveBuilder
 * makes each frame around them, and rescue() takes them out before a frame is discarded. A chosen
 * entry runs through activate() to the callback, and the new index comes back through
 * setCurrentIndex(), which notes what opened it, records it in the history and redraws the
 * entries. Focus is placed afterwards, on a queued turn, by placeFocus(). Going back enters
 * through restoreIndex() and returns the focus to the noted opener.
 */
#include "app/core/ui/components/component_kit.h"
#include "app/core/shell/adaptive_shell.h"

#include "app/core/navigation/history_controls.h"
#include "app/core/navigation/navigation_controller.h"
#include "app/core/navigation/page_focus.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/shell/app_title_bar.h"
#include "app/core/shell/system_ui_wrapper.h"
#include "app/core/shell/top_bar.h"
#include "app/core/shortcuts/app_shortcuts.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/accessibility.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/decorative_surfaces.h"
#include "app/core/ui/haptics.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/skip_link.h"
#include "platform/reactive/di.h"
#include "platform/overlay/overlay_host.h"
#include "platform/router/navigator.h"
#include "platform/reactive/reactive_widget.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The destination index of a sidebar or bottom-bar entry.
constexpr const char *kEntryIndex = "shellEntryIndex";

// One entry of the rail or sidebar. Its selected state is fixed at construction: a new selection
// arrives as a new item from Sidebar::buildItems(), while the badge alone changes in place.
class SidebarItem : public HoverButton {
public:
    SidebarItem(const NavDestination &d, bool selected, bool extended, QWidget *parent)
        : HoverButton(parent), m_dest(d), m_selected(selected), m_extended(extended)
    {
        setObjectName(QStringLiteral("sidebarItem"));
        setText(d.label);
        setAccessibleName(d.label);
        setProperty("selected", selected);
        if (!extended) setToolTip(d.label);
        setFixedHeight(42);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        describe();
        // Reading the badge inside an effect lets the count change without rebuilding the sidebar.
        if (m_dest.badge) effect(this, [this] { setBadge(m_dest.badge()); });
    }
    bool isSelected() const { return m_selected; }
    qint64 badge() const { return m_badge; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF row = QRectF(rect()).adjusted(0, 2, 0, -2);
        const double radius = t.radius().sm;
        const QColor accent = t.colors().primary.shade500;
        QColor fill = Qt::transparent;
        if (m_selected) fill = withAlpha(accent, t.isDark() ? 0.18 : 0.10);
        else if (hoverAmount() > 0) fill = withAlpha(accent, (t.isDark() ? 0.08 : 0.05) * hoverAmount());
        if (fill.alpha()) {
            QPainterPath path;
            path.addRoundedRect(row, radius, radius);
            p.fillPath(path, fill);
        }
        if (m_selected) {
            // With the fixed height of 42 the row is 38 high, so the bar is 22 high and centred.
            // Only its two right corners are rounded, by 2; the left side lies flat against the
            // edge.
            const QRectF bar(row.left(), row.top() + 8, 3, row.height() - 16);
            QPainterPath path;
            path.moveTo(bar.topLeft());
            path.lineTo(bar.right() - 2, bar.top());
            path.quadTo(bar.topRight(), QPointF(bar.right(), bar.top() + 2));
            path.lineTo(bar.right(), bar.bottom() - 2);
            path.quadTo(bar.bottomRight(), QPointF(bar.right() - 2, bar.bottom()));
            path.lineTo(bar.bottomLeft());
            path.closeSubpath();
            p.fillPath(path, t.gradients().activeNavIndicator.brush(bar));
        }
        QColor iconColor = t.colors().textSecondary;
        if (m_selected) iconColor = t.colors().primary.shade600;
        else if (isHovered()) iconColor = t.colors().textPrimary;
        const QString badge = NavDestination::badgeText(m_badge);
        const QFont badgeFont = AppFonts::ui(10, 800);
        // The width never falls below the pill's height of 18, so a single digit sits in a circle:
        // text 6 wide gives 18, text 20 wide gives 30.
        const double badgeWidth = badge.isEmpty() ? 0 : std::max(18.0, QFontMetricsF(badgeFont).horizontalAdvance(badge) + 10);
        if (!m_extended) {
            AppIcons::paint(p, row, m_dest.icon, iconColor, 22);
            // On the rail the count sits on the icon's upper right corner.
            if (!badge.isEmpty())
                paintBadge(p, t, QRectF(row.center().x() + 4, row.top() + 2, badgeWidth, 18), badge, badgeFont);
            return;
        }
        const double pad = t.spacing().sm;
        AppIcons::paint(p, QRectF(row.left() + pad, row.top(), 22, row.height()), m_dest.icon, iconColor, 22);
        const double x = row.left() + pad + 22 + t.spacing().sm;
        // The label's space ends before the badge and a small gap, so a long label is elided and
        // does not run under the count.
        const double right = row.right() - pad - (badge.isEmpty() ? 0 : badgeWidth + t.spacing().xs);
        const TextStyle st = t.text().labelLarge.withWeight(m_selected ? 600 : 500)
                                 .withColor(m_selected || isHovered() ? t.colors().textPrimary : t.colors().textSecondary);
        p.setFont(st.font());
        p.setPen(st.color);
        const QRectF textRect(x, row.top(), right - x, row.height());
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(st.font()).elidedText(m_dest.label, Qt::ElideRight, textRect.width()));
        if (!badge.isEmpty())
            paintBadge(p, t, QRectF(row.right() - pad - badgeWidth, row.center().y() - 9, badgeWidth, 18), badge, badgeFont);
    }

private:
    void setBadge(qint64 count)
    {
        // An unchanged count, such as the initial 0, needs no new description and no repaint.
        if (count == m_badge) return;
        m_badge = count;
        describe();
        update();
    }
    // The selected entry and the count are announced; the entry stays a plain push button.
    void describe()
    {
        // A selected entry with 120 unread is described as "Seçili, 99+ okunmamış"; with neither
        // state the description is empty.
        QStringList parts;
        if (m_selected) parts << QStringLiteral("Seçili");
        if (m_badge > 0) parts << QStringLiteral("%1 okunmamış").arg(NavDestination::badgeText(m_badge));
        setAccessibleDescription(parts.join(QStringLiteral(", ")));
    }
    // The radius of 9 is half the height of 18 that both callers pass, which gives the pill fully
    // round ends.
    static void paintBadge(QPainter &p, const AppThemeContext &t, const QRectF &pill, const QString &text, const QFont &font)
    {
        p.setPen(Qt::NoPen);
        p.setBrush(t.colors().danger.shade500);
        p.drawRoundedRect(pill, 9, 9);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(pill, Qt::AlignCenter, text);
    }

    NavDestination m_dest;
    bool m_selected;
    bool m_extended;
    qint64 m_badge = 0;
};

// Stands in for a section header on the rail, which is too narrow for the text. The height is
// twice the xxs spacing plus the line itself: an xxs of 4 gives 9, with the line at y 4.
class SectionDivider : public QWidget {
public:
    explicit SectionDivider(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("sectionDivider"));
        const AppThemeContext t(this);
        setFixedHeight(int(t.spacing().xxs) * 2 + 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        const int xs = int(t.spacing().xs);
        p.fillRect(QRect(xs, height() / 2, width() - 2 * xs, 1), t.colors().divider);
    }
};

// The first header gets a smaller top margin, because the list's own margin already separates it
// from what is above.
QWidget *sectionHeader(const QString &text, bool first, QWidget *parent)
{
    const AppThemeContext t(parent);
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("sectionHeader"));
    auto *l = new QVBoxLayout(box);
    const int sm = int(t.spacing().sm), xxs = int(t.spacing().xxs);
    l->setContentsMargins(sm, first ? xxs : sm, sm, xxs);
    auto *label = new AppText(text, [](const AppThemeContext &c) {
        return c.text().labelSmall.withColor(c.colors().textTertiary).withWeight(800).withLetterSpacing(0.8).withSize(c.textSize(11));
    }, box);
    l->addWidget(label);
    return box;
}

// The entries scroll between a fixed header and footer. buildItems() replaces the entries alone,
// so header, footer and scroll area outlive a change of selection.
class Sidebar : public QWidget {
public:
    Sidebar(const QList<NavDestination> &dests, int current, AdaptiveShell::OnSelect onSelect,
            QWidget *header, QWidget *footer, bool extended, QWidget *parent)
        : QWidget(parent), m_dests(dests), m_onSelect(std::move(onSelect)), m_extended(extended)
    {
        setObjectName(QStringLiteral("sidebar"));
        setFixedWidth(extended ? 240 : 80);
        const AppThemeContext t(this);
        m_aurora = new AuroraBackground(false, 22000, this);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        const int sm = int(t.spacing().sm), xs = int(t.spacing().xs);
        if (header) {
            auto *hb = new QWidget(this);
            auto *hl = new QVBoxLayout(hb);
            hl->setContentsMargins(extended ? sm : 0, sm, extended ? sm : 0, sm);
            hl->addWidget(header);
            // AdaptiveShell hid the header explicitly, and adding it to a layout does not undo
            // that. The same holds for the footer below.
            header->show();
            v->addWidget(hb);
        }
        auto *scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        makePlainScrollArea(scroll);
        m_list = new QWidget;
        m_list->setAttribute(Qt::WA_TranslucentBackground);
        m_listLayout = new QVBoxLayout(m_list);
        m_listLayout->setContentsMargins(extended ? xs : 4, xs, extended ? xs : 4, xs);
        m_listLayout->setSpacing(0);
        scroll->setWidget(m_list);
        // QScrollArea::setWidget() switches the background fill on, so this has to follow it for
        // the painted gradient to show through.
        m_list->setAutoFillBackground(false);
        v->addWidget(scroll, 1);
        if (footer) {
            auto *fb = new QWidget(this);
            auto *fl = new QVBoxLayout(fb);
            fl->setContentsMargins(sm, sm, sm, sm);
            fl->addWidget(footer);
            footer->show();
            v->addWidget(fb);
        }
        buildItems(m_dests, current);
    }

    // Runs at construction and again on each change of index or destinations. The caller passes an
    // index already fitted to the list by markedIndex().
    void buildItems(const QList<NavDestination> &dests, int current)
    {
        m_dests = dests;
        // The new entries take the old ones' place in the Tab order, not the end of it (after
        // the page's controls).
        QWidget *before = nullptr;
        // The search stops at the first old entry, and the widget ahead of it in the focus chain
        // becomes the anchor. On the first build the layout is empty, `before` stays null and the
        // entries keep the order of their creation.
        for (int i = 0; i < m_listLayout->count() && !before; ++i)
            if (QWidget *w = m_listLayout->itemAt(i)->widget(); w && w->property(kEntryIndex).isValid())
                before = w->previousInFocusChain();
        while (QLayoutItem *item = m_listLayout->takeAt(0)) {
            if (QWidget *w = item->widget()) {
                // A rebuild can start from the click of one of these entries, so deletion waits
                // for the event loop. Until then the old entry is still a child of the list; the
                // explicit hide() is what lets navItem() tell it from the new ones.
                w->hide();
                w->deleteLater();
            }
            // takeAt() hands over the layout item, which does not own its widget; both have to be
            // disposed of.
            delete item;
        }
        QString lastSection;
        bool hasSection = false;
        for (int i = 0; i < m_dests.size(); ++i) {
            const NavDestination &d = m_dests[i];
            // A header appears where the section differs from the last named one. Sections A, A, B
            // give headers before the first and third entries. An entry without a section leaves
            // lastSection alone, so A, none, A gives one header.
            if (!d.section.isEmpty() && (!hasSection || d.section != lastSection)) {
                if (m_extended) m_listLayout->addWidget(sectionHeader(d.section, i == 0, m_list));
                else if (i != 0) m_listLayout->addWidget(new SectionDivider(m_list));
                lastSection = d.section;
                hasSection = true;
            }
            auto *item = new SidebarItem(d, i == current, m_extended, m_list);
            item->setProperty(kEntryIndex, i);
            // Each new entry goes directly after the previous one, and the first after the anchor,
            // so the chain keeps the order of the list.
            if (before) {
                QWidget::setTabOrder(before, item);
                before = item;
            }
            const auto select = m_onSelect;
            connect(item, &QAbstractButton::clicked, this, [select, i] {
                if (select) select(i);
            });
            m_listLayout->addWidget(item);
        }
        // The loop above takes the stretch out as well, so each rebuild has to add it again to
        // keep the entries at the top.
        m_listLayout->addStretch();
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // The aurora is in no layout, so its size has to follow by hand. It is kept beneath the
        // other children, and whether it shows is decided again on each resize.
        m_aurora->setGeometry(rect());
        m_aurora->lower();
        m_aurora->setVisible(ResponsiveContext::isDesktop(this));
    }
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, t.colors().surface);
        g.setColorAt(0.6, withAlpha(t.colors().surface, 0.92));
        g.setColorAt(1.0, withAlpha(t.colors().surfaceMuted, t.isDark() ? 0.6 : 0.4));
        // The gradient turns translucent towards the bottom, so an opaque ground is painted first.
        p.fillRect(rect(), t.theme().scaffoldBackground);
        p.fillRect(rect(), g);
    }

private:
    QList<NavDestination> m_dests;
    AdaptiveShell::OnSelect m_onSelect;
    bool m_extended;
    AuroraBackground *m_aurora;
    QWidget *m_list;
    QVBoxLayout *m_listLayout;
};

class VLine : public QWidget {
public:
    explicit VLine(QWidget *parent) : QWidget(parent) { setFixedWidth(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), AppThemeContext(this).colors().divider);
    }
};

// One entry of the bottom navigation bar.
class MobileNavItem : public HoverButton {
public:
    MobileNavItem(const NavDestination &d, bool selected, QWidget *parent)
        : HoverButton(parent), m_dest(d), m_selected(selected)
    {
        setObjectName(QStringLiteral("mobileNavItem"));
        setText(d.label);
        setAccessibleName(d.label);
        // The label can be a short form, so the tooltip prefers the page's title when there is
        // one.
        setToolTip(d.pageTitle.isEmpty() ? d.label : d.pageTitle);
        setAccessibleDescription(selected ? QStringLiteral("Seçili") : QString());
        setProperty("selected", selected);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    bool isSelected() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        const auto *base = t.theme().extension<AppTheme::AppColors>();
        const QColor primary = t.theme().colorScheme.primary;
        const QColor muted = base ? base->textTertiary : t.colors().textTertiary;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Centred across the entry: at a width of 100 the pill runs from 18 to 82. The label below
        // uses y 48 to 68, within the 71 that the bar's height of 76 leaves after its margins.
        const QRectF pill((width() - 64) / 2.0, 12, 64, 32);
        if (m_selected) {
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(primary, 0.18));
            p.drawRoundedRect(pill, 16, 16);
        } else if (hoverAmount() > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(primary, 0.08 * hoverAmount()));
            p.drawRoundedRect(pill, 16, 16);
        }
        AppIcons::paint(p, pill, m_dest.icon, m_selected ? primary : muted, 24);
        QFont f(QStringLiteral("Quicksand"));
        f.setPixelSize(qRound(AppThemeContext(this).textSize(12)));
        f.setWeight(m_selected ? QFont::Bold : QFont::DemiBold);
        p.setFont(f);
        p.setPen(m_selected ? primary : muted);
        const QRectF label(2, 48, width() - 4, 20);
        p.drawText(label, Qt::AlignCenter, QFontMetricsF(f).elidedText(m_dest.label, Qt::ElideRight, label.width()));
    }

private:
    NavDestination m_dest;
    bool m_selected;
};

// Entries are made once, in the constructor. A new selection or list brings a whole new bar
// through AdaptiveShell::rebuildFrame().
class MobileNavBar : public QWidget {
public:
    MobileNavBar(const QList<NavDestination> &dests, int current, AdaptiveShell::OnSelect onSelect, QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("mobileNavBar"));
        setFixedHeight(76);
        auto *h = new QHBoxLayout(this);
        // The top margin of 1 keeps the entries off the border line painted at y 0.
        h->setContentsMargins(4, 1, 4, 4);
        h->setSpacing(0);
        for (int i = 0; i < dests.size(); ++i) {
            auto *item = new MobileNavItem(dests[i], i == current, this);
            item->setProperty(kEntryIndex, i);
            connect(item, &QAbstractButton::clicked, this, [onSelect, i] {
                Haptics::feedback(Haptics::Kind::selectionClick);
                if (onSelect) onSelect(i);
            });
            h->addWidget(item);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.fillRect(rect(), t.theme().colorScheme.surface);
        p.fillRect(QRect(0, 0, width(), 1), t.colors().border);
    }
};

} // namespace

// ---- RailShell ------------------------------------------------------------------------------

RailShell::RailShell(const QList<NavDestination> &destinations, int currentIndex, AdaptiveShell::OnSelect onSelect,
                     QWidget *body, QWidget *railHeader, QWidget *railFooter,
                     std::optional<QList<HeaderAction>> actions, bool extended, QWidget *parent)
    : QWidget(parent), m_extended(extended)
{
    setObjectName(QStringLiteral("railShell"));
    // The first Tab stop of the frame, ahead of the title bar and the sidebar's entries: it takes
    // the keyboard straight to the page.
    auto *skip = new SkipLink(QStringLiteral("İçeriğe geç"), body, this);
    skip->move(8, 4);
    skip->resize(skip->sizeHint());
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new AppTitleBar(QStringLiteral("Zivezov Idar"), this));
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    m_sidebar = new Sidebar(destinations, currentIndex, onSelect, railHeader, railFooter, extended, this);
    row->addWidget(m_sidebar);
    row->addWidget(new VLine(this));
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("shellContent"));
    auto *cv = new QVBoxLayout(content);
    cv->setContentsMargins(0, 0, 0, 0);
    cv->setSpacing(0);
    cv->addWidget(new TopBar(actions, content));
    if (body) {
        cv->addWidget(body, 1);
        // The page was hidden explicitly by AdaptiveShell or rescue(), so it has to be shown again
        // after it joins a frame.
        body->show();
    } else {
        cv->addStretch(1);
    }
    row->addWidget(new GlobalShortcuts(new HistoryShortcuts(content)), 1);
    col->addLayout(row, 1);
    // The role home made the sidebar's header and footer before the shell: the link goes ahead
    // of those too.
    QWidget *region = this;
    // The loop does not stop at the first match, so with nested shells the outermost one is taken.
    // Without a shell above, the frame itself is the region.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<AdaptiveShell *>(w)) region = w;
    skip->makeFirstStopOf(region);
}

void RailShell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppThemeContext(this).colors().background);
}

// ---- MobileShell ----------------------------------------------------------------------------

MobileShell::MobileShell(const QList<NavDestination> &destinations, int currentIndex,
                         AdaptiveShell::OnSelect onSelect, QWidget *body, QWidget *parent)
    : QWidget(parent)
{
    // The bottom-bar frame has no place for the rail's header, footer or actions. Header and
    // footer stay hidden under AdaptiveShell until a rail or sidebar frame takes them.
    setObjectName(QStringLiteral("mobileShell"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto *wrap = new SystemUIWrapper(this);
    auto *scaffold = new QWidget(wrap);
    scaffold->setObjectName(QStringLiteral("mobileShellScaffold"));
    auto *v = new QVBoxLayout(scaffold);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    if (body) {
        v->addWidget(body, 1);
        body->show();
    } else {
        v->addStretch(1);
    }
    v->addWidget(new MobileNavBar(destinations, currentIndex, std::move(onSelect), scaffold));
    wrap->setChild(scaffold);
    l->addWidget(wrap);
}

// ---- AdaptiveShell --------------------------------------------------------------------------

AdaptiveShell::AdaptiveShell(QList<NavDestination> destinations, int currentIndex, OnSelect onSelect, QWidget *body,
                             QWidget *railHeader, QWidget *railFooter, std::optional<QList<HeaderAction>> actions,
                             QWidget *parent)
    : QWidget(parent), m_destinations(std::move(destinations)), m_current(currentIndex),
      m_onSelect(std::move(onSelect)), m_body(body), m_railHeader(railHeader), m_railFooter(railFooter),
      m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("adaptiveShell"));
    for (QWidget *w : {body, railHeader, railFooter})
        if (w) {
            // Owning the three parts here keeps them alive while no frame holds them, and hiding
            // them stops them from showing loose over the shell. Header, footer and page may each
            // be null.
            w->setParent(this);
            w->hide();
        }
    m_builder = new ResponsiveBuilder([this](QWidget *p) { return buildMobile(p); },
                                      [this](QWidget *p) { return buildRail(p, false); },
                                      [this](QWidget *p) { return buildRail(p, true); }, this);
    // The page is a child of the frame it is shown in and would be deleted with it; rescue() moves
    // it out first.
    m_builder->setBeforeDiscard([this](QWidget *old) { rescue(old); });
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_builder);

    NavigationController &nav = NavigationController::instance();
    nav.bindShell(this, [this](int index) { restoreIndex(index); }, [this] { return popInner(); });
    // Puts the starting destination into the history, so that the first change has something to go
    // back to.
    nav.pushIndex(m_current);

    // What had the focus last, the page's controls apart from the navigation's entries: the
    // newest of them opened the next destination. Focus the shell placed itself opened nothing.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (!now || m_placing) return;
        // Entries of another shell carry the same property, so the ancestor check is needed as
        // well.
        if (const QVariant entry = now->property(kEntryIndex); entry.isValid() && isAncestorOf(now)) {
            // Page controls and entries share one counter, which lets setCurrentIndex() tell which
            // of them had the focus later.
            m_navFocus = {entry.toInt(), ++m_focusSeq};
            return;
        }
        if (!m_body || !m_body->isAncestorOf(now)) return;
        // Drops marks of deleted controls and an older mark of the same control, so the list holds
        // distinct controls, newest last. With the limit of two, focus on A, B, A, C leaves A and
        // C.
        m_pageFocus.removeIf([now](const PageFocusMark &m) { return !m.control || m.control == now; });
        m_pageFocus.append({now, ++m_focusSeq});
        while (m_pageFocus.size() > 2) m_pageFocus.removeFirst();
    });
}

// The registration is checked first because the controller may be gone before the shell is.
AdaptiveShell::~AdaptiveShell()
{
    // Only this shell's own binding is cleared; a newer shell's stays.
    if (Di::isRegistered<NavigationController>()) NavigationController::instance().unbindShell(this);
}

void AdaptiveShell::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_shownOnce) return;
    m_shownOnce = true;
    // Signed in, the focus is on the frame that holds the shell (the route's page, or a shortcut
    // scope), so that the first Tab reaches the skip link. A screen reader announces that frame:
    // it carries the title of the page shown instead of reading as an unnamed panel.
    QMetaObject::invokeMethod(this, [this] {
        // Read on a queued turn, when the focus that comes with the first show has settled.
        QWidget *fw = QApplication::focusWidget();
        // Goes on only for an unnamed widget that is the shell, holds it or lies inside it. A name
        // already given is kept.
        if (!fw || !(fw == this || fw->isAncestorOf(this) || isAncestorOf(fw)) || !fw->accessibleName().isEmpty())
            return;
        if (m_body && fw != m_body && m_body->isAncestorOf(fw)) return;  // a control of the page
        if (const QString title = DesignAccessibility::pageTitle(PageFocus::shownPage(m_body)); !title.isEmpty())
            fw->setAccessibleName(title);
    }, Qt::QueuedConnection);
}

// Called by NavigationController to show a destination from the history. The opener is read before
// the callback, which may change m_current. If a button on page 0 opened page 3, it is stored
// under 3; going back to 0 looks up 3 and finds the button.
void AdaptiveShell::restoreIndex(int index)
{
    m_focusRetries = 0;
    // The focus goes back to what opened the destination left, once it is shown again.
    m_returnTo = m_openers.value(m_current);
    // Names the destination the pending return belongs to. A change to another index drops the
    // return, and placeFocus() waits until this one is current.
    m_returning = index;
    if (m_onSelect) m_onSelect(index);
    queueFocus();
}

// Handles a choice made on an entry. Rail and sidebar pass ownTap as true, so a destination's own
// onTap replaces the general callback there; the bottom bar passes false and goes through the
// general callback. A return still pending is given up, since the user has moved on.
void AdaptiveShell::activate(int index, bool ownTap)
{
    m_returnTo.reset();
    // A copy, so the callback stays alive even if it replaces the destination list while it runs.
    // An index outside the list gives a default destination.
    const NavDestination d = m_destinations.value(index);
    if (ownTap && d.onTap) d.onTap();
    else if (m_onSelect) m_onSelect(index);
    // The role home follows the choice on a later turn; the focus is placed after it.
    queueFocus();
}

void AdaptiveShell::setCurrentIndex(int index)
{
    // Choosing the current destination again adds nothing to the history and leaves the entries
    // and noted openers alone.
    if (index == m_current) return;
    if (m_returnTo && index != m_returning) m_returnTo.reset();
    if (!m_returnTo) {
        // The newest control of the page that the change hid (the one before it when the
        // hiding moved the focus on into the page shown), unless an entry had the focus since.
        Opener opener;
        // Example: a button had the focus at 5, a field of the new page at 6, and an entry at 3.
        // The field is visible and is passed over; the hidden button is taken. Had the entry been
        // focused at 7, neither would count and the entry would be noted instead.
        for (auto it = m_pageFocus.crbegin(); it != m_pageFocus.crend(); ++it)
            if (it->control && !it->control->isVisible() && it->seq > m_navFocus.seq) {
                opener.control = it->control;
                break;
            }
        // A count of 0 means that no entry has had the focus yet, so there is none to note.
        if (!opener.control && m_navFocus.seq > 0) opener.entry = m_navFocus.entry;
        // Stored under the destination being opened, not the one left; restoreIndex() looks it up
        // when leaving that destination. A return skips this, so the first opener is not
        // overwritten.
        m_openers.insert(index, opener);
    }
    // Set before rebuildFrame(), which marks the entry according to this value.
    m_current = index;
    NavigationController::instance().pushIndex(index);
    rebuildFrame();
    queueFocus();
}

// Several steps of one change ask for the focus, such as restoreIndex() and then
// setCurrentIndex(). The flag folds them into a single queued call.
void AdaptiveShell::queueFocus()
{
    if (m_focusQueued) return;
    m_focusQueued = true;
    // Queued behind the reactive turn the choice started, so the page shown is the new one.
    QMetaObject::invokeMethod(this, [this] { placeFocus(); }, Qt::QueuedConnection);
}

void AdaptiveShell::placeFocus()
{
    // Cleared ahead of the early returns and of the retry below, since otherwise queueFocus()
    // would refuse each later request.
    m_focusQueued = false;
    const std::optional<Opener> back = m_returnTo;
    // A dialog or sheet above the page keeps its focus.
    if (!isVisible() || QApplication::activeModalWidget()) return;
    // The focus may be in another top-level window, where it is left alone. No focus at all does
    // not stop the placement.
    if (QWidget *fw = QApplication::focusWidget(); fw && fw->window() != window()) return;
    if (OverlayHost *host = OverlayHost::of(this); host && host->topModal()) return;
    // Keeps the focusChanged handler from noting this move as the user's. The old value comes back
    // on each way out of the method.
    const QScopedValueRollback placing(m_placing, true);
    if (back) {
        // Not before the destination brought back is shown: the entry is on screen already.
        if (m_current != m_returning) return;
        // Reached once the destination is current, so the return is used up here. The early exit
        // above leaves it set, and the queueFocus() in setCurrentIndex() brings another try.
        m_returnTo.reset();
        // The control that opened the destination comes first, then its navigation entry, and if
        // neither takes the focus, the page itself.
        if (PageFocus::giveBack(back->control)) return;
        if (QWidget *entry = navItem(back->entry)) {
            // A rebuilt sidebar shows its new entries on the next turn.
            if (!entry->isVisible() && m_focusRetries++ < 3) {
                // Puts the return back for the next turn. The counter, reset by restoreIndex(),
                // allows three such retries; after that the entry is tried as it is, and then the
                // page.
                m_returnTo = back;
                queueFocus();
                return;
            }
            if (PageFocus::giveBack(entry)) return;
        }
    }
    // Narrow pages open over the whole window: the root navigator places their focus.
    if (m_body && m_body->isVisible()) PageFocus::land(m_body);
}

QWidget *AdaptiveShell::navItem(int index) const
{
    // A negative index stands for no entry.
    if (index < 0 || !currentFrame()) return nullptr;
    // Not the entries of a rebuild before, hidden on their way out.
    for (QWidget *w : currentFrame()->findChildren<QWidget *>())
        if (w->property(kEntryIndex).isValid() && w->property(kEntryIndex).toInt() == index
            && !(w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            return w;
    return nullptr;
}

// m_current stays as it is even when the new list is shorter; markedIndex() then decides which
// entry is marked.
void AdaptiveShell::setDestinations(const QList<NavDestination> &destinations)
{
    m_destinations = destinations;
    rebuildFrame();
}

// A rail or sidebar gets new entries in place, which leaves the page where it is. The bottom-bar
// frame is built anew, and the page moves over through rescue().
void AdaptiveShell::rebuildFrame()
{
    if (auto *rail = qobject_cast<RailShell *>(currentFrame())) {
        // Sidebar is local to this code, so the frame hands it out as a plain widget. The cast
        // holds because RailShell stores nothing else there.
        static_cast<Sidebar *>(rail->sidebar())->buildItems(m_destinations, markedIndex());
        return;
    }
    m_builder->rebuild();
}

// Falls back to the first entry when the current index is outside the list: with five destinations
// and an index of 7, entry 0 is marked while m_current stays 7.
int AdaptiveShell::markedIndex() const
{
    return m_current >= 0 && m_current < m_destinations.size() ? m_current : 0;
}

// Takes one step back inside the page. Navigators with nothing to pop or on a hidden page are
// passed over, and a candidate gives way only to one nested inside it, so the innermost goes
// first. False tells the caller that nothing was popped.
bool AdaptiveShell::popInner()
{
    Navigator *innermost = nullptr;
    if (m_body) {
        for (Navigator *n : m_body->findChildren<Navigator *>()) {
            if (n->canPop() && n->isVisibleTo(this) && (!innermost || innermost->isAncestorOf(n))) innermost = n;
        }
    }
    return innermost && innermost->back();
}

AdaptiveShell::Frame AdaptiveShell::frame() const
{
    switch (m_builder->currentKey()) {
    case ResponsiveBuilder::Desktop: return Frame::sidebar;
    case ResponsiveBuilder::Tablet: return Frame::rail;
    default: return Frame::mobile;
    }
}

QWidget *AdaptiveShell::currentFrame() const { return m_builder->currentChild(); }

void AdaptiveShell::rescue(QWidget *old)
{
    for (QWidget *w : {m_body.data(), m_railHeader.data(), m_railFooter.data()}) {
        // A part that is not inside the old frame is left where it is, so one already placed
        // elsewhere is not pulled out. Reparenting has to happen before the frame is deleted, as
        // Qt deletes children with their parent.
        if (w && old->isAncestorOf(w)) {
            w->hide();
            w->setParent(this);
        }
    }
}

QWidget *AdaptiveShell::buildMobile(QWidget *parent)
{
    return new MobileShell(m_destinations, markedIndex(), [this](int i) { activate(i, false); }, m_body, parent);
}

QWidget *AdaptiveShell::buildRail(QWidget *parent, bool extended)
{
    return new RailShell(m_destinations, markedIndex(), [this](int i) { activate(i, true); }, m_body, m_railHeader,
                         m_railFooter, m_actions, extended, parent);
}

// 0 and negative counts give an empty text, which the painting code takes as no badge. 99 is
// written out and 100 becomes "99+", which bounds the pill's width.
QString NavDestination::badgeText(qint64 count)
{
    if (count <= 0) return {};
    return count < 100 ? QString::number(count) : QStringLiteral("99+");
}
