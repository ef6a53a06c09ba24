/*
 * Runs looping animation ticks only while their widget can be seen, and gathers repaint requests
 * into shared frames. A LoopTimer fires once per start(), so the callback has to call start()
 * again to keep its loop going. Show and hide events of the owner pause and resume it. Apart from
 * that, FrameClock::update() collects regions per widget in one driver, which hands them to
 * QWidget::update() when its interval ends.
 */
#include "app/core/ui/loop_timer.h"

#include <QBasicTimer>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <map>
#include <utility>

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
    // A hidden owner gets no timer, only the wish in m_wanted; the show event then ticks at once,
    // whatever `ms` was.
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
    // Cleared before the callback, since clearing it afterwards would undo a start() made inside
    // the tick.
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
    // False lets the owner handle the event as usual.
    return false;
}

namespace {

class FrameDriver : public QObject {
public:
    static FrameDriver &instance()
    {
        static auto *driver = new FrameDriver(QCoreApplication::instance());
        return *driver;
    }

    void add(QWidget *widget, const QRect &rect)
    {
        auto &region = m_pending[widget];
        // The raw pointer is only the map key; this guard tells at the flush whether the widget
        // still lives. It is also set anew when a new widget has the address of a destroyed one.
        if (!region.first)
            region.first = widget;
        region.second += rect.isEmpty() ? widget->rect() : rect;
        // A running timer is not restarted, so requests at 0, 20 and 45 ms all go out at about 50
        // ms.
        if (!m_timer.isActive())
            m_timer.start(FrameClock::kIntervalMs, Qt::PreciseTimer, this);
    }

protected:
    void timerEvent(QTimerEvent *) override
    {
        m_timer.stop();
        // The map is emptied first, so a request made during the flush belongs to the next frame.
        const auto pending = std::exchange(m_pending, {});
        for (const auto &[key, entry] : pending) {
            Q_UNUSED(key)
            if (entry.first)
                entry.first->update(entry.second);
        }
    }

private:
    using QObject::QObject;
    std::map<const QWidget *, std::pair<QPointer<QWidget>, QRegion>> m_pending;
    QBasicTimer m_timer;
};

} // namespace

void FrameClock::update(QWidget *widget, const QRect &rect)
{
    if (widget)
        FrameDriver::instance().add(widget, rect);
}
