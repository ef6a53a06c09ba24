#pragma once
// LoadScope<Key>: what a page's loads are for (the active child, a day, a month, or a pair of
// them). Every load starts with enter(key, states...): when the key differs from the previous
// load's (or on the first load) the given states start over (LoadState::reset: no value, every
// older ticket stale), so nothing of the previous choice stays on screen and a late answer for
// it never lands; the same key keeps what is shown while it reloads.
//
//   LoadScope<std::optional<qint64>> kapsam;              // in the controller
//   QCoro::Task<> yukle()
//   {
//       const auto cocuk = VeliAktifCocuk::id();
//       kapsam.enter(cocuk, kayitlar);                    // another child: start from nothing
//       co_await load(kayitlar, kaynakFor(cocuk));        // the newest load of the state wins
//   }
#include <optional>

template<class Key>
class LoadScope {
public:
    // True when the key changed (the states were reset).
    template<class... States>
    bool enter(const Key &key, States &...states)
    {
        if (m_key && *m_key == key)
            return false;
        m_key = key;
        (states.reset(), ...);
        return true;
    }
    // Whether the newest load was for `key`.
    bool is(const Key &key) const { return m_key && *m_key == key; }
    // The key of the newest load; none before the first.
    const std::optional<Key> &key() const { return m_key; }

private:
    std::optional<Key> m_key;
};
