#include "app/core/ui/loop_timer.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {
constexpr int kRecheckMs = 500;
}

bool isOnScreen(const QWidget *widget)
{
    if (!widget || !widget->isVisible())
        return false;
    const QWidget *top = widget->window();
    if (top->isMinimized())
        return false;
    return !widget->visibleRegion().isEmpty();
}

LoopTimer::LoopTimer(QWidget *owner, std::function<void()> onTick)
    : QObject(owner), m_owner(owner), m_onTick(std::move(onTick)), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &LoopTimer::fire);
    owner->installEventFilter(this);
}

void LoopTimer::start(int ms)
{
    m_wanted = true;
    m_waiting = false;
    if (m_owner->isVisible())
        m_timer->start(std::max(0, ms));
    else
        m_timer->stop();   // resumed by the show event
}

void LoopTimer::stop()
{
    m_wanted = false;
    m_waiting = false;
    m_timer->stop();
}

void LoopTimer::fire()
{
    if (!m_wanted)
        return;
    if (!isOnScreen(m_owner)) {
        m_waiting = true;
        if (m_owner->isVisible())
            m_timer->start(kRecheckMs);
        return;
    }
    m_waiting = false;
    m_wanted = false;   // the tick schedules the next one
    m_onTick();
}

bool LoopTimer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_owner && m_wanted) {
        if (event->type() == QEvent::Hide) {
            m_timer->stop();
            m_waiting = true;
        } else if (event->type() == QEvent::Show && !m_timer->isActive()) {
            m_timer->start(0);
        }
    }
    return false;
}
