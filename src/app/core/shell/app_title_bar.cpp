/*
 * Lays out a stretching drag area and three window buttons, and passes each window action to
 * WindowManager. Mouse events of the drag area reach the bar through an event filter, which tells
 * a press from a drag and a double click. A click on the middle button only sends a request: the
 * maximised or unmaximised signal then leads to a query, and its answer sets m_maximized and the
 * button's icon and tip. Listening starts at the first show rather than in the constructor.
 */
#include "app/core/shell/app_title_bar.h"

#include "app/core/shell/window_manager.h"
#include "app/core/theme/app_assets.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/hover_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

class ControlButton : public HoverButton {
public:
    ControlButton(char32_t icon, const QString &tip, bool destructive, QWidget *parent)
        : HoverButton(parent), m_icon(icon), m_destructive(destructive)
    {
        setFadeDuration(100);
        setTip(tip);
        setFixedWidth(46);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        // Without a focus policy a click on these buttons leaves the keyboard focus where it was
        // in the page.
        setFocusPolicy(Qt::NoFocus);
    }
    void setIcon(char32_t icon) { m_icon = icon; update(); }
    char32_t icon() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        // The fill's own alpha is multiplied by the hover amount, so a fill of alpha 0.5 at hover
        // amount 0.4 is drawn with 0.2. The icon colour does not fade with it: it switches as soon
        // as isHovered() changes.
        if (hoverAmount() > 0) {
            QColor fill = m_destructive ? t.colors().danger.shade500
                                        : withAlpha(t.colors().neutral.shade100, 0.5);
            fill.setAlphaF(fill.alphaF() * hoverAmount());
            p.fillRect(rect(), fill);
        }
        QColor icon = t.colors().textSecondary;
        if (isHovered()) icon = m_destructive ? QColor(Qt::white) : t.colors().textPrimary;
        AppIcons::paint(p, QRectF(rect()), m_icon, icon, 14);
    }

private:
    char32_t m_icon;
    bool m_destructive;
};

} // namespace

AppTitleBar::AppTitleBar(const QString &caption, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("appTitleBar"));
    setFixedHeight(40);
    auto *row = new QHBoxLayout(this);
    // The bottom margin of 1 keeps the children off the line that paintEvent draws in the last
    // pixel row; of the height of 40 they get 39.
    row->setContentsMargins(0, 0, 0, 1);
    row->setSpacing(0);

    m_drag = new QWidget(this);
    m_drag->setObjectName(QStringLiteral("titleBarDragArea"));
    m_drag->setAccessibleName(caption);
    auto *drag = new QHBoxLayout(m_drag);
    const int xs = int(AppThemeContext(this).spacing().xs);
    drag->setContentsMargins(xs, 0, 0, 0);
    drag->setSpacing(0);
    auto *logo = new QLabel(m_drag);
    const QPixmap pm = AppAssets::pixmap(QStringLiteral("assets/images/logo.png"));
    if (!pm.isNull()) {
        // Scaled in device pixels and then marked with the ratio, so the logo stays sharp: at a
        // ratio of 1.5 the pixmap is 30 pixels high and still takes 20 in the layout.
        const qreal dpr = devicePixelRatioF();
        QPixmap scaled = pm.scaledToHeight(int(20 * dpr), Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(dpr);
        logo->setPixmap(scaled);
    }
    logo->setFixedHeight(20);
    // Lets presses on the logo, and below on the caption, go to m_drag; otherwise the filter would
    // not see them and the bar could not be dragged there.
    logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    drag->addWidget(logo);
    drag->addSpacing(xs);
    auto *cap = new AppText(caption, [](const AppThemeContext &t) {
        return t.text().labelMedium.withColor(t.colors().textSecondary).withWeight(500);
    }, m_drag);
    cap->setAttribute(Qt::WA_TransparentForMouseEvents);
    drag->addWidget(cap);
    drag->addStretch();
    m_drag->installEventFilter(this);
    row->addWidget(m_drag, 1);

    m_min = new ControlButton(Lucide::minus, QStringLiteral("Küçült"), false, this);
    m_max = new ControlButton(Lucide::square, QStringLiteral("Büyüt"), false, this);
    m_close = new ControlButton(Lucide::x, QStringLiteral("Kapat"), true, this);
    for (HoverButton *b : {m_min, m_max, m_close}) row->addWidget(b);
    connect(m_min, &QAbstractButton::clicked, this, [this] { WindowManager::instance().minimize(window()); });
    connect(m_max, &QAbstractButton::clicked, this, &AppTitleBar::toggleMaximize);
    connect(m_close, &QAbstractButton::clicked, this, [this] { WindowManager::instance().close(window()); });

    // WindowManager is one shared instance, so its signals can concern another window;
    // onWindowEvent compares the window before it asks for the state.
    connect(&WindowManager::instance(), &WindowManager::windowMaximized, this, &AppTitleBar::onWindowEvent);
    connect(&WindowManager::instance(), &WindowManager::windowUnmaximized, this, &AppTitleBar::onWindowEvent);
}

AppTitleBar::~AppTitleBar() = default;

void AppTitleBar::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Done once per bar, at the first show, since window() gives the real top-level window only
    // after the bar has been placed in it. The query picks up a window that is already maximised.
    if (!m_listening) {
        m_listening = true;
        WindowManager::instance().listen(window());
        WindowEdgeResizer::install(window());
        syncMaximizedState();
    }
}

void AppTitleBar::onWindowEvent(QWidget *w)
{
    if (w == window()) syncMaximizedState();
}

void AppTitleBar::syncMaximizedState()
{
    // The callback holds a QPointer, so an answer that comes after the bar was destroyed is
    // dropped. An unchanged state returns early too and leaves the button alone.
    QPointer<AppTitleBar> self(this);
    WindowManager::instance().queryMaximized(window(), [self](bool maximized) {
        if (!self || maximized == self->m_maximized) return;
        self->m_maximized = maximized;
        self->refreshButtons();
    });
}

void AppTitleBar::refreshButtons()
{
    // The cast holds because the constructor creates m_max as a ControlButton; keep the two in
    // step.
    auto *b = static_cast<ControlButton *>(m_max);
    b->setIcon(m_maximized ? Lucide::copy : Lucide::square);
    b->setTip(m_maximized ? QStringLiteral("Geri yükle") : QStringLiteral("Büyüt"));
    b->setAccessibleName(b->toolTip());
}

void AppTitleBar::toggleMaximize()
{
    // The state itself follows the window event that answers this.
    if (m_maximized) WindowManager::instance().unmaximize(window());
    else WindowManager::instance().maximize(window());
}

bool AppTitleBar::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_drag) {
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto *me = static_cast<QMouseEvent *>(e);
            if (me->button() == Qt::LeftButton) {
                m_pressed = true;
                m_pressPos = me->position().toPoint();
            }
            return false;
        }
        case QEvent::MouseMove:
            // A drag needs more than 2 pixels of horizontal plus vertical movement: from (10, 10)
            // a move to (11, 11) gives 2 and is ignored, (12, 11) gives 3 and starts it. Clearing
            // m_pressed first makes one press start at most one drag.
            if (m_pressed && (static_cast<QMouseEvent *>(e)->position().toPoint() - m_pressPos).manhattanLength() > 2) {
                m_pressed = false;
                WindowManager::instance().startDrag(window());
            }
            return false;
        case QEvent::MouseButtonRelease:
            m_pressed = false;
            return false;
        case QEvent::MouseButtonDblClick:
            // The press is forgotten here, so a small movement during the second click does not
            // drag the window that is being maximised or restored.
            m_pressed = false;
            toggleMaximize();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void AppTitleBar::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, withAlpha(t.colors().primary.shade500, t.isDark() ? 0.05 : 0.03));
    // The tint runs out at 45 percent of the width, so on a bar 1000 wide everything right of 450
    // is plain surface.
    g.setColorAt(0.45, t.colors().surface);
    g.setColorAt(1, t.colors().surface);
    p.fillRect(rect(), g);
    p.fillRect(QRect(0, height() - 1, width(), 1), t.colors().border);
}
