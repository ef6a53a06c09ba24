#pragma once
// SaveActions<Key>: a SaveAction per row of a list (the decision on one activity, the delete of
// one notice, one switch of a setting). Rows save side by side; a second run of the same row
// while it runs does nothing.
//
//   SaveActions<qint64> kararlar;                     // in the controller
//   QCoro::Task<bool> kararVer(qint64 id)
//   {
//       auto self = keepAlive();
//       auto running = kararlar.begin(id);
//       if (!running) co_return false;                // this row is already saving
//       ...
//   }
//
//   kararlar.busy(id)                                 // tracked: the row's view shows progress
//
// A row's busy state ends when the guard returned by begin() goes (also when the task ends by
// an exception), or earlier with finish().
#include "platform/reactive/rx.h"

#include <QSet>
#include <QString>

#include <utility>

namespace save_detail {
// Tells the user a press was refused because the same write still runs.
void refuse(const QString &refusal);
} // namespace save_detail

template<class Key>
class SaveActions {
public:
    class Running {
    public:
        Running() = default;
        Running(SaveActions *actions, Key key) : m_actions(actions), m_key(std::move(key)) {}
        Running(Running &&other) noexcept : m_actions(std::exchange(other.m_actions, nullptr)), m_key(std::move(other.m_key)) {}
        Running &operator=(Running &&other) noexcept
        {
            if (this != &other) {
                finish();
                m_actions = std::exchange(other.m_actions, nullptr);
                m_key = std::move(other.m_key);
            }
            return *this;
        }
        Running(const Running &) = delete;
        Running &operator=(const Running &) = delete;
        ~Running() { finish(); }
        explicit operator bool() const { return m_actions != nullptr; }
        void finish()
        {
            if (auto *a = std::exchange(m_actions, nullptr))
                a->m_busy.update([this](QSet<Key> &s) { s.remove(m_key); });
        }

    private:
        SaveActions *m_actions = nullptr;
        Key m_key{};
    };

    // Empty (false) while the same row runs.
    [[nodiscard]] Running begin(const Key &key)
    {
        if (m_busy.peek().contains(key))
            return Running();
        m_busy.update([&key](QSet<Key> &s) { s.insert(key); });
        return Running(this, key);
    }

    // As begin(key); while the same row runs, `refusal` is shown as a warning toast.
    [[nodiscard]] Running begin(const Key &key, const QString &refusal)
    {
        Running running = begin(key);
        if (!running)
            save_detail::refuse(refusal);
        return running;
    }

    bool busy(const Key &key) const { return m_busy().contains(key); }
    bool peekBusy(const Key &key) const { return m_busy.peek().contains(key); }
    // Whether any row runs (not tracked).
    bool peekAny() const { return !m_busy.peek().isEmpty(); }

private:
    Rx<QSet<Key>> m_busy;
};
