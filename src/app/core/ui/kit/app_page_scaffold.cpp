#include "app/core/ui/kit/app_page_scaffold.h"

#include "app/core/navigation/route_hooks.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/shell/header_host.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_components.h"

#include <QEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

AppPageScaffold::AppPageScaffold(Parts parts, QWidget *parent) : QWidget(parent), m_parts(std::move(parts))
{
    setObjectName(QStringLiteral("kresPageScaffold"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    if (!m_parts.body && m_parts.makeBody) m_parts.body = m_parts.makeBody(this);
    for (QWidget *w : m_parts.actions)
        if (w) w->setParent(this), w->hide();
    for (QWidget *w : {m_parts.body, m_parts.fab, m_parts.bottom})
        if (w) w->setParent(this);
    if (m_parts.bottom) m_parts.bottom->hide();
    if (m_parts.body) m_layout->addWidget(m_parts.body, 1);
}

void AppPageScaffold::refreshFrame()
{
    const bool mobile = ResponsiveContext::isMobile(this)
                     || (m_parts.frame.barWithoutShellHeader && !HeaderHost::isPresent(this));
    if (m_built && mobile == m_mobile) {
        placeFab();
        return;
    }
    m_mobile = mobile;
    m_built = true;
    rebuild();
}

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
        m_bar->deleteLater();
        m_bar = nullptr;
    }
    const auto &frame = m_parts.frame;
    if (m_mobile || (frame.bottomAlways && m_parts.bottom)) {
        auto *bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("kresAppBar"));
        auto *col = new QVBoxLayout(bar);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        auto *top = new AppRuledBar(bar);
        top->setVisible(m_mobile);
        top->setFixedHeight(56);
        auto *row = new QHBoxLayout(top);
        row->setContentsMargins(4, 0, 8, 0);
        row->setSpacing(frame.barSpacing);
        if (m_mobile && RouteHooks::canPop(this)) {
            auto *back = new AppIconButton(Lucide::arrowLeft, QStringLiteral("Geri"), 20, frame.backBox, top);
            back->setObjectName(QStringLiteral("kresBackButton"));
            if (frame.backBox <= 32) back->setCornerRadius(8);
            QPointer<AppPageScaffold> self(this);
            connect(back, &QAbstractButton::clicked, back, [self] {
                if (self) RouteHooks::maybePop(self);
            });
            row->addWidget(back);
        } else {
            row->addSpacing(12);
        }
        auto *titles = new QWidget(top);
        auto *tv = new QVBoxLayout(titles);
        tv->setContentsMargins(0, 0, 0, 0);
        tv->setSpacing(0);
        if (!frame.titlesSpread) tv->addStretch();
        auto titleStyle = frame.titleStyle ? frame.titleStyle
                                           : [](const AppThemeContext &c) { return c.text().titleLarge; };
        auto *title = new AppText(m_parts.title, titleStyle, titles);
        title->setObjectName(QStringLiteral("pageTitle"));
        tv->addWidget(title);
        if (m_parts.subtitle && !m_parts.subtitle->isEmpty()) {
            auto subtitleStyle = frame.subtitleStyle ? frame.subtitleStyle : [](const AppThemeContext &c) {
                return c.text().labelSmall.withColor(c.colors().textTertiary);
            };
            auto *sub = new AppText(*m_parts.subtitle, subtitleStyle, titles);
            sub->setObjectName(QStringLiteral("pageSubtitle"));
            tv->addWidget(sub);
        }
        if (!frame.titlesSpread) tv->addStretch();
        row->addWidget(titles, 1);
        for (QWidget *w : m_parts.actions) {
            if (!w || !m_mobile) continue;
            row->addWidget(w);
            w->show();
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
        m_bar = bar;
        m_layout->insertWidget(0, bar);
        bar->show();
    }
    placeFab();
}

void AppPageScaffold::setSubtitle(const QString &subtitle)
{
    if (m_parts.subtitle == subtitle) return;
    m_parts.subtitle = subtitle;
    if (m_built) rebuild();
}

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
    if (window() == this && m_built) refreshFrame();
    placeFab();
}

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
    return QWidget::eventFilter(watched, e);
}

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
        break;
    }
    return QWidget::event(e);
}
