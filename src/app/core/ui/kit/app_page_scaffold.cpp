/*
 * Lays a page out as an optional bar, the body and a floating button, and picks the bar anew as
 * the window or the header host changes. A show, a reparenting, a window resize or a theme change
 * leads to refreshFrame(), which updates m_mobile and m_hostPresent and calls rebuild() when
 * either differs. The header setters store their value and go through changed(), which does
 * nothing until the first refreshFrame() has set m_built, so a page can be filled before it is
 * shown. Bars are thrown away and made again, while the body, the actions and the bottom widget
 * are kept and moved.
 */
#include "app/core/ui/kit/app_page_scaffold.h"

#include "app/core/navigation/route_hooks.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/shell/header_host.h"
#include "app/core/shell/shell_controller.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_components.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The narrow bar of a page that names itself: the scaffold's background, no rule.
class PlainBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The theme is looked up on each paint, so a new scaffold colour needs a repaint and no
        // new bar.
        const AppThemeContext t(this);
        QPainter(this).fillRect(rect(), t.theme().scaffoldBackground);
    }
};

// "Geri": what the page's navigator pops to.
QWidget *backButton(QWidget *page, int box, QWidget *parent)
{
    auto *back = new AppIconButton(Lucide::arrowLeft, QStringLiteral("Geri"), 20, box, parent);
    back->setObjectName(QStringLiteral("kresBackButton"));
    // The default box of 32 gets the radius of 8; a larger box, say 40, keeps the button's own
    // radius.
    if (box <= 32) back->setCornerRadius(8);
    // The connection lives as long as the button, which does not prove that the page still exists,
    // hence the guarded pointer.
    QPointer<QWidget> guard(page);
    QObject::connect(back, &QAbstractButton::clicked, back, [guard] {
        if (guard) RouteHooks::maybePop(guard);
    });
    return back;
}

// Stacks the title over the optional subtitle. Without spread, a stretch above and one below keep
// the pair centred; with spread both are left out, so the spare height goes to the texts
// themselves.
QWidget *titleBlock(const QString &title, const std::optional<QString> &subtitle, bool spread,
                    AppText::StyleFn titleStyle, AppText::StyleFn subtitleStyle, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    if (!spread) v->addStretch();
    auto *t = new AppText(title, std::move(titleStyle), box);
    t->setObjectName(QStringLiteral("pageTitle"));
    v->addWidget(t);
    // An empty subtitle counts as none, so no blank second line pushes the title off centre.
    if (subtitle && !subtitle->isEmpty()) {
        if (!subtitleStyle)
            subtitleStyle = [](const AppThemeContext &c) { return c.text().labelSmall.withColor(c.colors().textTertiary); };
        auto *s = new AppText(*subtitle, std::move(subtitleStyle), box);
        s->setObjectName(QStringLiteral("pageSubtitle"));
        v->addWidget(s);
    }
    if (!spread) v->addStretch();
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return box;
}

} // namespace

// Takes over the widgets in parts as children of the page. No bar is made here: that waits for the
// first refreshFrame(), when the page is shown and its window is known.
AppPageScaffold::AppPageScaffold(Parts parts, QWidget *parent) : QWidget(parent), m_parts(std::move(parts))
{
    setObjectName(QStringLiteral("kresPageScaffold"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    if (!m_parts.body && m_parts.makeBody) m_parts.body = m_parts.makeBody(this);
    // The explicit hide() matters: a child that was merely reparented would appear at the page's
    // corner together with the page. narrowBar() shows the actions once they have a place.
    for (QWidget *w : m_parts.actions)
        if (w) w->setParent(this), w->hide();
    for (QWidget *w : {m_parts.body, m_parts.fab, m_parts.bottom})
        if (w) w->setParent(this);
    if (m_parts.bottom) m_parts.bottom->hide();
    if (m_parts.body) m_layout->addWidget(m_parts.body, 1);
}

AppPageScaffold::AppPageScaffold(QWidget *parent) : AppPageScaffold(Parts{}, parent)
{
    // Set after the delegated constructor has run, which is early enough because nothing reads the
    // flag before the first refreshFrame().
    m_namesItself = true;
}

AppPageScaffold::AppPageScaffold(const QString &title, QWidget *body, QWidget *parent) : AppPageScaffold(parent)
{
    m_parts.title = title;
    setBody(body);
}

PageHeaderData AppPageScaffold::headerData() const
{
    PageHeaderData h;
    h.title = m_parts.title;
    // An inline bar already carries the subtitle and the actions over the body, so the published
    // header is cut down to the title.
    if (!m_inlineHeader) {
        h.subtitle = m_parts.subtitle;
        h.actions = m_headerActions;
    }
    return h;
}

void AppPageScaffold::setTitle(const QString &title)
{
    if (title == m_parts.title) return;
    m_parts.title = title;
    changed();
}

void AppPageScaffold::setSubtitle(const std::optional<QString> &subtitle)
{
    if (subtitle == m_parts.subtitle) return;
    m_parts.subtitle = subtitle;
    changed();
}

void AppPageScaffold::setActions(const QList<HeaderAction> &actions)
{
    // Equal actions leave the bar alone; otherwise a caller that sets the same list repeatedly
    // would recreate the buttons each time.
    if (actions == m_headerActions) return;
    m_headerActions = actions;
    changed();
}

void AppPageScaffold::setInlineHeader(bool on)
{
    if (on == m_inlineHeader) return;
    m_inlineHeader = on;
    changed();
}

// Replaces the body and disposes of the old one, so a caller must not keep using a body it has
// swapped out. Null leaves the page without a body. The bar is untouched, since the body sits
// below it in m_layout.
void AppPageScaffold::setBody(QWidget *body)
{
    if (m_parts.body == body) return;
    if (m_parts.body) {
        m_layout->removeWidget(m_parts.body);
        // Deferred, because the swap may be triggered from a signal of a widget inside the old
        // body.
        m_parts.body->deleteLater();
    }
    m_parts.body = body;
    if (!body) return;
    body->setParent(this);
    m_layout->addWidget(body, 1);
    if (isVisible()) body->show();
}

// Brings the frame in line with a changed field. Before the first refreshFrame() there is no frame
// to correct, and that call will pick up the stored values.
void AppPageScaffold::changed()
{
    if (!m_built) return;
    rebuild();
    if (m_namesItself && !m_mobile && !m_hostPresent) publish();
}

void AppPageScaffold::publish()
{
    ShellController::instance().setHeader(headerData());
}

// Decides between narrow and wide and rebuilds only on a change. With the limit at 600, going from
// 700 to 650 just moves the floating button, while going on to 590 swaps the bar.
void AppPageScaffold::refreshFrame()
{
    const bool host = HeaderHost::isPresent(this);
    const bool mobile = ResponsiveContext::isMobile(this) || (m_parts.frame.barWithoutShellHeader && !host);
    // Compared before the members are overwritten below; m_built forces the first build even when
    // both flags still equal their defaults.
    const bool frameChanged = !m_built || mobile != m_mobile || host != m_hostPresent;
    m_mobile = mobile;
    m_hostPresent = host;
    m_built = true;
    if (frameChanged) rebuild();
    else placeFab();
    if (m_namesItself && !m_mobile && !m_hostPresent && !m_publishPending) {
        // Published at the end of the current frame, unless the page is gone or hidden by then.
        m_publishPending = true;
        QPointer<AppPageScaffold> self(this);
        QTimer::singleShot(0, this, [self] {
            if (!self) return;
            self->m_publishPending = false;
            // The state is checked again because the page may have been hidden, narrowed or put
            // under a host since the timer was set.
            if (self->isVisible() && !self->m_mobile && !self->m_hostPresent) self->publish();
        });
    }
}

// Drops the current bar and makes the one that suits the present flags and fields. Widgets left
// inside the old bar would be destroyed with it, so the order of taking back, dropping and
// building has to stay.
void AppPageScaffold::rebuild()
{
    // Take back what the old bar held before dropping it: the actions and the bottom bar
    // belong to the page, not to the bar.
    for (QWidget *w : m_parts.actions)
        if (w) w->hide(), w->setParent(this);
    if (m_parts.bottom) m_parts.bottom->hide(), m_parts.bottom->setParent(this);
    if (m_bar) {
        m_layout->removeWidget(m_bar);
        m_bar->hide();
        m_bar->setParent(nullptr);
        // The bar may hold the very button whose click led here, so it is detached now and deleted
        // once control is back in the event loop.
        m_bar->deleteLater();
        m_bar = nullptr;
    }
    // The narrow bar wins over the inline one. It is also used on a wide window for a permanent
    // bottom widget, with its title row hidden.
    if (m_mobile || (m_parts.frame.bottomAlways && m_parts.bottom))
        m_bar = narrowBar();
    else if (m_inlineHeader)
        m_bar = inlineBar();
    if (m_bar) {
        // Index 0 keeps the bar above the body, whichever of them was added first.
        m_layout->insertWidget(0, m_bar);
        m_bar->show();
    }
    placeFab();
}

QWidget *AppPageScaffold::narrowBar()
{
    const auto &frame = m_parts.frame;
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("kresAppBar"));
    auto *col = new QVBoxLayout(bar);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    QWidget *top = m_namesItself ? static_cast<QWidget *>(new PlainBar(bar)) : new AppRuledBar(bar);
    // On a wide window this bar exists just to carry the bottom widget, so the title row takes no
    // space.
    top->setVisible(m_mobile);
    top->setFixedHeight(56);
    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(4, 0, 8, 0);
    row->setSpacing(frame.barSpacing);
    if (m_mobile && RouteHooks::canPop(this)) {
        row->addWidget(backButton(this, frame.backBox, top));
    } else {
        // With the left margin of 4 this starts the title at 16 when there is no back button.
        row->addSpacing(12);
    }
    // A page that names itself makes room for its subtitle with a smaller title.
    const bool smaller = m_namesItself && m_parts.subtitle && !m_parts.subtitle->isEmpty();
    AppText::StyleFn titleStyle = frame.titleStyle;
    if (!titleStyle && smaller) titleStyle = [](const AppThemeContext &c) { return c.text().titleMedium; };
    if (!titleStyle) titleStyle = [](const AppThemeContext &c) { return c.text().titleLarge; };
    row->addWidget(titleBlock(m_parts.title, m_parts.subtitle, frame.titlesSpread, titleStyle, frame.subtitleStyle, top), 1);
    if (m_mobile) {
        for (QWidget *w : m_parts.actions) {
            if (!w) continue;
            row->addWidget(w);
            w->show();
        }
        for (const HeaderAction &a : m_headerActions)
            if (QWidget *w = a.create(top)) row->addWidget(w);
    }
    col->addWidget(top);
    if (m_parts.bottom && frame.bottomAlways) {
        // Ruled off from the body on its own strip.
        auto *holder = new AppRuledBar(bar);
        auto *hl = new QVBoxLayout(holder);
        hl->setContentsMargins(0, 0, 0, 1);
        hl->addWidget(m_parts.bottom);
        m_parts.bottom->show();
        col->addWidget(holder);
    } else if (m_parts.bottom) {
        col->addWidget(m_parts.bottom);
        m_parts.bottom->show();
    }
    return bar;
}

// Builds the wide window's bar over the body, its content held to a width of 1200. The page's
// action widgets stay hidden here; just the header actions are used.
QWidget *AppPageScaffold::inlineBar()
{
    const bool hasSub = m_parts.subtitle && !m_parts.subtitle->isEmpty();
    auto *bar = new AppRuledBar(this);
    bar->setObjectName(QStringLiteral("inlineAppBar"));
    bar->setFixedHeight(hasSub ? 64 : 56);
    const AppThemeContext t(this);
    auto *rowBox = new QWidget;
    auto *row = new QHBoxLayout(rowBox);
    row->setContentsMargins(0, 0, 0, 1);
    row->setSpacing(0);
    if (RouteHooks::canPop(this)) {
        row->addWidget(backButton(this, 32, rowBox));
        row->addSpacing(int(t.spacing().xxs));
    }
    row->addWidget(titleBlock(m_parts.title, m_parts.subtitle, false, [](const AppThemeContext &c) {
        return c.text().titleMedium.withWeight(800);
    }, {}, rowBox), 1);
    if (!m_hostPresent) {
        for (const HeaderAction &a : m_headerActions) {
            row->addSpacing(int(t.spacing().xxs));
            if (QWidget *w = a.create(rowBox)) row->addWidget(w);
        }
    }
    const int side = int(t.spacing().sm);
    auto *box = new MaxWidthBox(1200, rowBox, QMargins(side, 0, side, 0), bar);
    auto *bl = new QVBoxLayout(bar);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->addWidget(box);
    return bar;
}

// Pins the floating button 16 from the right and bottom edges. In a page of 400 by 800, a button
// of 56 by 56 lands at 328, 728. It is outside the layout, so each resize has to call this, and
// raise() keeps it above the body.
void AppPageScaffold::placeFab()
{
    QWidget *fab = m_parts.fab;
    if (!fab) return;
    const QSize s = fab->sizeHint().expandedTo(fab->minimumSize());
    fab->setGeometry(width() - s.width() - 16, height() - s.height() - 16, s.width(), s.height());
    fab->raise();
    fab->show();
}

void AppPageScaffold::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // watchWindow() puts no filter on the page itself, so a page that is its own window notices
    // its resize here.
    if (window() == this && m_built) refreshFrame();
    placeFab();
}

// Moves the event filter to the window the page now belongs to. The old filter is removed first,
// or the former window's resizes would still arrive.
void AppPageScaffold::watchWindow()
{
    QWidget *w = window();
    if (w == m_watched) return;
    if (m_watched) m_watched->removeEventFilter(this);
    m_watched = w;
    if (w && w != this) w->installEventFilter(this);
}

bool AppPageScaffold::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_watched && e->type() == QEvent::Resize && isVisible()) refreshFrame();
    // The resize is observed and passed on, never swallowed, as the window needs it too.
    return QWidget::eventFilter(watched, e);
}

// Expects a key event, as the cast is unchecked; event() calls it for ShortcutOverride and
// KeyPress alone.
bool AppPageScaffold::backKeys(const QEvent *e) const
{
    // Escape and Alt+← do what the bar's back does, while the bar shows one.
    const auto *k = static_cast<const QKeyEvent *>(e);
    const bool back = (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier)
                   || (k->key() == Qt::Key_Left && k->modifiers() == Qt::AltModifier);
    return back && m_bar && m_mobile && RouteHooks::canPop(this);
}

bool AppPageScaffold::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::ShortcutOverride:
        // The window's own Escape (it closes dialogs) would take the key first.
        if (backKeys(e)) {
            // Accepting the override makes Qt deliver the key as an ordinary KeyPress, which the
            // next case handles.
            e->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (backKeys(e)) {
            RouteHooks::maybePop(this);
            e->accept();
            return true;
        }
        break;
    case QEvent::Show:
        watchWindow();
        refreshFrame();
        break;
    case QEvent::ParentChange:
        watchWindow();
        if (isVisible()) refreshFrame();
        break;
    default:
        if (e->type() == AppThemeContext::themeChangeEvent() && m_built) refreshFrame();
        break;
    }
    return QWidget::event(e);
}
