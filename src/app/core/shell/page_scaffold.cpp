/*
 * Frames a page with an app bar on narrow windows, and on wide ones with an inline bar or with the
 * body alone. Show, parent, resize and theme events lead to dependenciesChanged, which reads the
 * variant and the host again, rebuilds the bar if either changed and queues a publish where the
 * page publishes its own header. The setters for the header fields rebuild and publish at once
 * instead, but before the first build they only store their value. A rebuild replaces the bar and
 * keeps the body widget.
 */
#include "app/core/shell/page_scaffold.h"

#include "app/core/navigation/route_hooks.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/shell/header_host.h"
#include "app/core/shell/shell_controller.h"
#include "app/core/shell/system_ui_wrapper.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/hover_button.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A bar filled with a colour and an optional bottom border line.
class BarFrame : public QWidget {
public:
    BarFrame(bool border, QWidget *parent) : QWidget(parent), m_border(border) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        // The border flag also picks the fill: the inline bar gets the surface colour and a line,
        // the mobile bar the scaffold background and none.
        p.fillRect(rect(), m_border ? t.colors().surface : t.theme().scaffoldBackground);
        if (m_border) p.fillRect(QRect(0, height() - 1, width(), 1), t.colors().border);
    }
    bool m_border;
};

QWidget *backButton(QWidget *context, QWidget *parent)
{
    auto *b = new AppIconButton(Lucide::arrowLeft, QStringLiteral("Geri"), 20, 32, parent);
    b->setCornerRadius(8);
    // context is kept as a raw pointer; both callers pass the page itself, whose bar holds this
    // button.
    QObject::connect(b, &QAbstractButton::clicked, b, [context] { RouteHooks::maybePop(context); });
    return b;
}

QWidget *titleBlock(const QString &title, const std::optional<QString> &subtitle,
                    AppText::StyleFn titleStyle, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // This stretch and the one at the end centre the title, with or without a subtitle, in the
    // height of the bar.
    v->addStretch();
    auto *t = new AppText(title, std::move(titleStyle), box);
    t->setObjectName(QStringLiteral("pageTitle"));
    v->addWidget(t);
    if (subtitle && !subtitle->isEmpty()) {
        auto *s = new AppText(*subtitle, [](const AppThemeContext &c) {
            return c.text().labelSmall.withColor(c.colors().textTertiary);
        }, box);
        s->setObjectName(QStringLiteral("pageSubtitle"));
        v->addWidget(s);
    }
    v->addStretch();
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return box;
}

} // namespace

PageScaffold::PageScaffold(QWidget *parent) : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

PageScaffold::PageScaffold(const QString &title, QWidget *body, QWidget *parent) : PageScaffold(parent)
{
    m_title = title;
    setBody(body);
}

PageScaffold::~PageScaffold() = default;

PageHeaderData PageScaffold::headerData() const
{
    PageHeaderData h;
    h.title = m_title;
    // With an inline header the page's own bar shows the subtitle, so only the title is published.
    if (!m_inlineHeader) {
        h.subtitle = m_subtitle;
        h.actions = m_actions;
    }
    return h;
}

void PageScaffold::setTitle(const QString &title)
{
    if (title == m_title) return;
    m_title = title;
    republishIfNeeded();
}

void PageScaffold::setSubtitle(const std::optional<QString> &subtitle)
{
    if (subtitle == m_subtitle) return;
    m_subtitle = subtitle;
    republishIfNeeded();
}

void PageScaffold::setActions(const QList<HeaderAction> &actions)
{
    // Actions compare by their shared factory, so a list built anew with the same icons counts as
    // different and causes a rebuild; pass copies of the same actions to avoid that.
    if (actions == m_actions) return;
    m_actions = actions;
    republishIfNeeded();
}

void PageScaffold::setInlineHeader(bool on)
{
    if (on == m_inlineHeader) return;
    m_inlineHeader = on;
    republishIfNeeded();
}

void PageScaffold::setBody(QWidget *body)
{
    if (m_body == body) return;
    // The page owns its body: the replaced one is deleted once control is back in the event loop,
    // so callers must not keep using it.
    if (m_body) m_body->deleteLater();
    m_body = body;
    if (m_body) m_body->setParent(this);
    // Before the first build the body is only stored and reparented; rebuildChrome puts it into
    // the layout later.
    if (m_chromeBuilt) rebuildChrome();
}

void PageScaffold::republishIfNeeded()
{
    if (m_chromeBuilt) rebuildChrome();
    if (m_variant == PageVariant::main && !m_hostPresent && m_chromeBuilt) publish();
}

void PageScaffold::publish()
{
    ShellController::instance().setHeader(headerData());
}

void PageScaffold::dependenciesChanged()
{
    const PageVariant v = ResponsiveContext::isMobile(this) ? PageVariant::mobile : PageVariant::main;
    const bool host = HeaderHost::isPresent(this);
    const bool changed = !m_chromeBuilt || v != m_variant || host != m_hostPresent;
    m_variant = v;
    m_hostPresent = host;
    if (changed) rebuildChrome();
    // Runs even when nothing changed, so a page that is shown again puts its header back. The
    // pending flag folds several events into one publish.
    if (m_variant == PageVariant::main && !m_hostPresent && !m_publishPending) {
        // Published at the end of the current frame, unless the page is gone by then.
        m_publishPending = true;
        QPointer<PageScaffold> self(this);
        QTimer::singleShot(0, this, [self] {
            if (!self) return;
            // Cleared before the checks below, or a page hidden in the meantime could never queue
            // a publish again. Variant and host are tested anew because they may have changed
            // since the timer was set.
            self->m_publishPending = false;
            if (!self->isVisible()) return;
            if (self->m_variant == PageVariant::main && !self->m_hostPresent) self->publish();
        });
    }
}

void PageScaffold::rebuildChrome()
{
    m_chromeBuilt = true;
    if (m_body) m_layout->removeWidget(m_body);
    if (m_bar) {
        m_layout->removeWidget(m_bar);
        // The old bar disappears at once but is deleted later, because the rebuild can be started
        // by a button inside it, for example an action that calls setTitle; deleting it here would
        // destroy that button during its own click.
        m_bar->hide();
        m_bar->setParent(nullptr);
        m_bar->deleteLater();
        m_bar = nullptr;
    }
    while (m_layout->count()) delete m_layout->takeAt(0);

    const bool hasSub = m_subtitle && !m_subtitle->isEmpty();
    if (m_variant == PageVariant::mobile) {
        // The conventional frame: an app bar above the body.
        auto *wrap = new SystemUIWrapper(this);
        auto *bar = new BarFrame(false, wrap);
        bar->setObjectName(QStringLiteral("mobileAppBar"));
        bar->setFixedHeight(56);
        auto *row = new QHBoxLayout(bar);
        row->setContentsMargins(4, 0, 8, 0);
        row->setSpacing(4);
        // Whether Back is possible is read only when the bar is built. Without the button, the
        // spacing keeps the title away from the edge.
        if (RouteHooks::canPop(this)) row->addWidget(backButton(this, bar));
        else row->addSpacing(12);
        const AppText::StyleFn ts = hasSub
            ? AppText::StyleFn([](const AppThemeContext &c) { return c.text().titleMedium; })
            : AppText::StyleFn([](const AppThemeContext &c) { return c.text().titleLarge; });
        row->addWidget(titleBlock(m_title, m_subtitle, ts, bar), 1);
        for (const HeaderAction &a : m_actions)
            if (QWidget *w = a.create(bar)) row->addWidget(w);
        wrap->setChild(bar);
        // The wrapper is kept, not the inner bar, so the next rebuild removes both together.
        m_bar = wrap;
        m_layout->addWidget(wrap);
    } else if (m_inlineHeader) {
        auto *bar = new BarFrame(true, this);
        bar->setObjectName(QStringLiteral("inlineAppBar"));
        bar->setFixedHeight(hasSub ? 64 : 56);
        const AppThemeContext t(this);
        auto *rowBox = new QWidget;
        auto *row = new QHBoxLayout(rowBox);
        // The bottom margin of 1 leaves room for the border line that BarFrame paints.
        row->setContentsMargins(0, 0, 0, 1);
        row->setSpacing(0);
        if (RouteHooks::canPop(this)) {
            row->addWidget(backButton(this, rowBox));
            row->addSpacing(int(t.spacing().xxs));
        }
        row->addWidget(titleBlock(m_title, m_subtitle, [](const AppThemeContext &c) {
            return c.text().titleMedium.withWeight(800);
        }, rowBox), 1);
        if (!m_hostPresent) {
            for (const HeaderAction &a : m_actions) {
                row->addSpacing(int(t.spacing().xxs));
                if (QWidget *w = a.create(rowBox)) row->addWidget(w);
            }
        }
        const int side = int(t.spacing().sm);
        auto *box = new MaxWidthBox(1200, rowBox, QMargins(side, 0, side, 0), bar);
        auto *bl = new QVBoxLayout(bar);
        bl->setContentsMargins(0, 0, 0, 0);
        bl->addWidget(box);
        m_bar = bar;
        m_layout->addWidget(bar);
    }
    if (m_bar) m_bar->show();
    if (m_body) {
        m_layout->addWidget(m_body, 1);
        // Needed because setParent in setBody hides the widget.
        m_body->show();
    }
}

void PageScaffold::watchWindow()
{
    QWidget *w = window();
    // The same window returns early; a new one takes over the filter, so the page follows one
    // window at a time.
    if (w == m_watchedWindow) return;
    if (m_watchedWindow) m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = w;
    if (w && w != this) w->installEventFilter(this);
}

bool PageScaffold::eventFilter(QObject *watched, QEvent *e)
{
    // A hidden page skips resizes and catches up at its next Show event.
    if (watched == m_watchedWindow && e->type() == QEvent::Resize && isVisible())
        dependenciesChanged();
    return QWidget::eventFilter(watched, e);
}

bool PageScaffold::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::Show:
        // Repeated at each show because a move of some ancestor to another window sends this page
        // no ParentChange.
        watchWindow();
        dependenciesChanged();
        break;
    case QEvent::ParentChange:
        watchWindow();
        if (isVisible()) dependenciesChanged();
        break;
    case QEvent::Resize:
        // Only for a page that is itself the window, which watchWindow does not filter; otherwise
        // the window's width counts and arrives through eventFilter.
        if (window() == this) dependenciesChanged();
        break;
    default:
        if (e->type() == AppThemeContext::themeChangeEvent() && m_chromeBuilt) dependenciesChanged();
        break;
    }
    return QWidget::event(e);
}
