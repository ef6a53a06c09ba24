#pragma once
// SaveAction: one write of a page (save, send, delete) that must not run twice at once.
//
//   SaveAction kaydetme;                      // in the controller
//   QCoro::Task<bool> kaydet()
//   {
//       auto self = keepAlive();
//       auto running = kaydetme.begin();
//       if (!running) co_return false;        // a second click while one runs does nothing
//       const ApiResponse r = co_await Api::kaydet(...);
//       if (isClosed()) co_return false;
//       ...                                   // on failure keep every field as the user left it
//   }
//
// busy() is an observable (the view disables its button with bindBusy in load_region.h); it
// turns false when the guard returned by begin() goes, also when the task ends by an exception.
// Hold the guard until everything the write starts has ended (the reload of the list included),
// so the button is not enabled again while the form still shows the old list.
//
// A press that can reach the action while it runs (a shortcut, a second control, a row's menu)
// uses begin(refusal): the press is refused out loud with a warning toast instead of dropped.
#include "platform/reactive/rx.h"

#include <QString>

#include <utility>

class SaveAction {
public:
    class Running {
    public:
        Running() = default;
        explicit Running(SaveAction *action) : m_action(action) {}
        Running(Running &&other) noexcept : m_action(std::exchange(other.m_action, nullptr)) {}
        Running &operator=(Running &&other) noexcept
        {
            if (this != &other) {
                finish();
                m_action = std::exchange(other.m_action, nullptr);
            }
            return *this;
        }
        Running(const Running &) = delete;
        Running &operator=(const Running &) = delete;
        ~Running() { finish(); }
        explicit operator bool() const { return m_action != nullptr; }
        // Ends the busy state early (before a navigation that follows the save).
        void finish()
        {
            if (auto *a = std::exchange(m_action, nullptr))
                a->m_busy = false;
        }

    private:
        SaveAction *m_action = nullptr;
    };

    bool busy() const { return m_busy(); }
    bool peekBusy() const { return m_busy.peek(); }
    template<class F>
    Subscription listen(F fn) { return m_busy.listen(std::move(fn)); }

    // Empty (false) while another run is busy.
    [[nodiscard]] Running begin()
    {
        if (m_busy.peek())
            return Running();
        m_busy = true;
        return Running(this);
    }
    // As begin(); while another run is busy, `refusal` is shown as a warning toast.
    [[nodiscard]] Running begin(const QString &refusal);

private:
    Rx<bool> m_busy{false};
};
