/*
 * Stacks modal routes in a layer over a window and takes each one down when it ends.
 * ModalHost::of() finds or creates the layer, and open() makes the route its child, shows it and
 * listens for its finished signal. A barrier click, pop() or closeTopmost() leads to
 * ModalRoute::finish(), whose signal brings control back to the host to remove the route. The host
 * is visible only while a route is open, so the window's content can be used again afterwards.
 */
#include "app/core/ui/modal_host.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

ModalHost::ModalHost(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("modalHost"));
    setGeometry(window->rect());
    window->installEventFilter(this);
    hide();
}

ModalHost *ModalHost::find(QWidget *window)
{
    if (!window) return nullptr;
    return window->findChild<ModalHost *>(QString(), Qt::FindDirectChildrenOnly);
}

ModalHost *ModalHost::of(QWidget *context)
{
    if (!context) return nullptr;
    QWidget *window = context->window();
    if (ModalHost *h = find(window)) return h;
    return new ModalHost(window);
}

void ModalHost::open(ModalRoute *route)
{
    route->setParent(this);
    route->setGeometry(rect());
    m_routes.append(route);
    connect(route, &ModalRoute::finished, this, [this, route] { routeFinished(route); });
    setGeometry(parentWidget()->rect());
    show();
    raise();
    route->show();
    route->raise();
}

QList<ModalRoute *> ModalHost::routes() const
{
    QList<ModalRoute *> out;
    // A route counts as closed from the moment it is marked finished, which is before its signal
    // has taken it off the list; the pointer is null once the route is destroyed.
    for (const auto &r : m_routes)
        if (r && !r->isFinished()) out.append(r);
    return out;
}

ModalRoute *ModalHost::topmost() const
{
    const auto rs = routes();
    return rs.isEmpty() ? nullptr : rs.last();
}

bool ModalHost::hasDialogOrSheet() const { return !routes().isEmpty(); }

bool ModalHost::closeTopmost()
{
    ModalRoute *r = topmost();
    if (!r) return false;
    r->finish();
    return true;
}

void ModalHost::routeFinished(ModalRoute *route)
{
    m_routes.removeAll(route);
    route->hide();
    // Deleted later because the signal can come from inside the route's own methods:
    // mouseReleaseEvent() still writes m_pressOnBarrier after finish() returns.
    route->deleteLater();
    if (routes().isEmpty()) hide();
}

bool ModalHost::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == parentWidget() && e->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        for (ModalRoute *r : routes()) r->setGeometry(rect());
    }
    // A child added to the window is stacked on top of its siblings, so an open layer has to come
    // forward again.
    if (watched == parentWidget() && e->type() == QEvent::ChildAdded && isVisible()) raise();
    return QWidget::eventFilter(watched, e);
}

ModalRoute::ModalRoute(Kind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    // Taken at construction, so a route has to be made before the focus moves into its content.
    m_previousFocus = QApplication::focusWidget();
}

ModalRoute::~ModalRoute()
{
    if (!m_finished) {
        m_finished = true;
        Q_EMIT finished(QVariant());
    }
}

void ModalRoute::setContent(QWidget *content)
{
    m_content = content;
    if (content) content->setParent(this);
    layoutContent();
}

void ModalRoute::finish(const QVariant &result)
{
    if (m_finished) return;
    // Set before the signal, so a handler that calls finish() again changes nothing.
    m_finished = true;
    m_result = result;
    // Focus goes back before the signal, which leaves a handler free to move it elsewhere.
    if (m_previousFocus) m_previousFocus->setFocus(Qt::OtherFocusReason);
    Q_EMIT finished(result);
}

ModalRoute *ModalRoute::of(const QWidget *context)
{
    for (const QWidget *w = context; w; w = w->parentWidget())
        if (auto *r = qobject_cast<const ModalRoute *>(w)) return const_cast<ModalRoute *>(r);
    return nullptr;
}

bool ModalRoute::pop(const QWidget *context, const QVariant &result)
{
    ModalRoute *r = of(context);
    if (!r) return false;
    r->finish(result);
    return true;
}

void ModalRoute::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_barrier);
}

bool ModalRoute::isBarrierAt(const QPoint &pos) const
{
    // The base layoutContent() gives the content the whole route, so with content set there is
    // barrier to hit only when a subclass lays it out smaller.
    return !m_content || !m_content->geometry().contains(pos);
}

void ModalRoute::mousePressEvent(QMouseEvent *e)
{
    m_pressOnBarrier = isBarrierAt(e->position().toPoint());
    e->accept();
}

void ModalRoute::mouseReleaseEvent(QMouseEvent *e)
{
    // Press and release must both land on the barrier; a drag that starts in the content and ends
    // outside does not close the route.
    if (m_pressOnBarrier && m_dismissible && isBarrierAt(e->position().toPoint())) finish();
    m_pressOnBarrier = false;
    e->accept();
}

void ModalRoute::resizeEvent(QResizeEvent *) { layoutContent(); }

void ModalRoute::layoutContent()
{
    if (m_content) m_content->setGeometry(rect());
}
