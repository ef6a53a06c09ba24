#pragma once
// Timing for animations that loop without end (a typewriter line, fading taglines, a colour
// shade): they run only while their widget can be seen. A tick that falls while the widget is
// covered by its siblings or its window is minimised waits (checked twice a second, nothing is
// painted); while the widget is hidden nothing runs at all, and showing it again resumes.
#include <QObject>

#include <functional>

class QRect;
class QTimer;
class QWidget;

// Shown, not covered by its siblings, in a window that is not minimised.
bool isOnScreen(const QWidget *widget);

class LoopTimer : public QObject {
    Q_OBJECT
public:
    LoopTimer(QWidget *owner, std::function<void()> onTick);

    // The next tick in `ms` (replaces a pending one).
    void start(int ms);
    void stop();
    // A tick is due or waiting for the widget to be seen again.
    bool isActive() const { return m_wanted; }
    // The due tick is held back because the widget cannot be seen.
    bool isWaiting() const { return m_waiting; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fire();

    QWidget *m_owner;
    std::function<void()> m_onTick;
    QTimer *m_timer;
    bool m_wanted = false;
    bool m_waiting = false;
};

// One frame clock for the decorative animations of a page: repaints they ask for are held
// until the next frame and made together, so several animations cost one repaint pass a frame
// rather than one each.
namespace FrameClock {
// At most 20 frames a second: what it drives moves slowly (a photo drifting a pixel or so a
// frame, colour and text fades), and a frame of the landing repaints most of its left half.
inline constexpr int kIntervalMs = 50;
// Repaints `rect` of `widget` (all of it when empty) with the next frame.
void update(QWidget *widget, const QRect &rect = {});
} // namespace FrameClock
