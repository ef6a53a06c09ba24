/*
 * Passes window operations on to Qt and turns raw events into maximise signals and edge resizes.
 * Callers go through WindowManager::instance(), which prefers an installed replacement, so the
 * edge resizer reaches that one too. A window has to be given to listen() before its state changes
 * are reported, and to WindowEdgeResizer::install() before its edges react.
 */
#include "app/core/shell/window_manager.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

namespace {
// Returns a reference to the pointer itself, so install() can write the slot that instance()
// reads. The slot does not own the manager.
WindowManager *&installed()
{
    static WindowManager *m = nullptr;
    return m;
}
} // namespace

WindowManager &WindowManager::instance()
{
    if (installed()) return *installed();
    // Created on the first call that finds no replacement, then kept until the process ends.
    static WindowManager *toolkit = new WindowManager;
    return *toolkit;
}

void WindowManager::install(WindowManager *manager) { installed() = manager; }

void WindowManager::queryMaximized(QWidget *window, std::function<void(bool)> answer)
{
    // The window may be destroyed before the timer fires; the QPointer is then null and the answer
    // is false.
    QPointer<QWidget> w(window);
    QTimer::singleShot(0, this, [w, answer] { answer(w && w->isMaximized()); });
}

void WindowManager::maximize(QWidget *w) { if (w) w->showMaximized(); }
void WindowManager::unmaximize(QWidget *w) { if (w) w->showNormal(); }
void WindowManager::minimize(QWidget *w) { if (w) w->showMinimized(); }
void WindowManager::close(QWidget *w) { if (w) w->close(); }

bool WindowManager::startDrag(QWidget *w)
{
    return w && w->windowHandle() && w->windowHandle()->startSystemMove();
}

bool WindowManager::startResize(QWidget *w, Qt::Edges edges)
{
    return w && w->windowHandle() && w->windowHandle()->startSystemResize(edges);
}

void WindowManager::listen(QWidget *window)
{
    // The mark sits on the window, so a further call does nothing, whichever manager it comes
    // from.
    if (!window || window->property("_zd_wm_listened").toBool()) return;
    window->setProperty("_zd_wm_listened", true);
    window->installEventFilter(this);
}

bool WindowManager::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        auto *w = qobject_cast<QWidget *>(watched);
        const auto *e = static_cast<QWindowStateChangeEvent *>(event);
        // Only a change of the maximised state is signalled: normal to maximised emits
        // windowMaximized, while normal to minimised emits nothing.
        const bool was = e->oldState() & Qt::WindowMaximized;
        const bool is = w && w->isMaximized();
        if (is && !was) Q_EMIT windowMaximized(w);
        if (!is && was) Q_EMIT windowUnmaximized(w);
    }
    return QObject::eventFilter(watched, event);
}

WindowEdgeResizer::WindowEdgeResizer(QWidget *window) : QObject(window), m_window(window) {}

void WindowEdgeResizer::install(QWidget *window)
{
    // The resizer is a direct child of its window, so finding one means the window is already set
    // up; it is also deleted with the window.
    if (!window || window->findChild<WindowEdgeResizer *>(QString(), Qt::FindDirectChildrenOnly)) return;
    auto *r = new WindowEdgeResizer(window);
    window->setMouseTracking(true);
    window->setAttribute(Qt::WA_Hover);
    // Filters the whole application because mouse events go to the child under the pointer, not to
    // the window.
    qApp->installEventFilter(r);
}

// With a border of 6, a window 800 wide has its left zone at x 0 to 5 and its right zone at 794 to
// 799. Near a corner two edges are combined.
Qt::Edges WindowEdgeResizer::edgesAt(const QSize &size, const QPoint &pos)
{
    Qt::Edges e;
    if (pos.x() < kBorder) e |= Qt::LeftEdge;
    if (pos.x() >= size.width() - kBorder) e |= Qt::RightEdge;
    if (pos.y() < kBorder) e |= Qt::TopEdge;
    if (pos.y() >= size.height() - kBorder) e |= Qt::BottomEdge;
    return e;
}

bool WindowEdgeResizer::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_window || m_window->isMaximized() || m_window->isFullScreen()) return false;
    const auto type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::HoverMove)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    // Other top-level windows, such as dialogs, pass through here as well and are left alone.
    if (!w || w->window() != m_window) return false;
    QPoint pos;
    if (type == QEvent::HoverMove) pos = w->mapTo(m_window, static_cast<QHoverEvent *>(event)->position().toPoint());
    else pos = w->mapTo(m_window, static_cast<QMouseEvent *>(event)->position().toPoint());
    const Qt::Edges edges = edgesAt(m_window->size(), pos);
    if (type == QEvent::MouseButtonPress) {
        // A resize that starts consumes the press; if it cannot start, the press goes on to the
        // widget below.
        if (edges && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            return WindowManager::instance().startResize(m_window, edges);
        return false;
    }
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge)) shape = Qt::SizeFDiagCursor;
    else if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge)) shape = Qt::SizeBDiagCursor;
    else if (edges & (Qt::LeftEdge | Qt::RightEdge)) shape = Qt::SizeHorCursor;
    else if (edges & (Qt::TopEdge | Qt::BottomEdge)) shape = Qt::SizeVerCursor;
    if (edges) {
        m_window->setCursor(shape);
        m_cursorSet = true;
    } else if (m_cursorSet) {
        // Unset only if this filter set the cursor, so a cursor given to the window elsewhere is
        // not cleared on every move.
        m_window->unsetCursor();
        m_cursorSet = false;
    }
    return false;
}
