#pragma once
// Widgets that follow observables.
//
// Reactive: a widget region whose content is built by a function.
//
//   auto *liste = new Reactive(this, [&c](Reactive &r) {
//       if (c.yukleniyor()) return r.set(new IskeletListe(6));
//       r.set(new CocukListe(c));
//   });
//
//   - build runs at once, inside a tracking scope: every observable it reads with rx() is
//     recorded (peek() is not).
//   - When any recorded observable notifies, build runs again on a later event-loop turn;
//     many changes in one turn cause one re-run. Outer regions re-run before inner ones.
//   - r.set(w) shows w as the content (in a zero-margin layout). The previous content is
//     hidden and deleted (deferred) only when w is a different widget, so a build may keep
//     and return the same widget. The old content's own regions and effects stop at once.
//     A build that does not call set() leaves the content as it is.
//   - A Reactive created inside another one's build has its own scope: its reads belong to it.
//   - Deleting the widget drops every subscription.
//   Do not change, inside build, an observable that build reads: it would re-run every turn.
//
// effect(owner, fn): runs fn now, tracked, and again (coalesced, as above) whenever what it read
// changes; stops when owner is destroyed. For binding a label's text or a button's enabled
// state without rebuilding widgets:
//
//   effect(kaydet, [&c, kaydet] { kaydet->setEnabled(!c.yukleniyor()); });
#include "platform/reactive/rx.h"
#include "platform/reactive/rx_tracker.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

class Reactive : public QWidget {
    Q_OBJECT
public:
    using Build = std::function<void(Reactive &)>;

    Reactive(QWidget *parent, Build build);
    ~Reactive() override;

    // Shows content (ownership passes to this widget); nullptr empties the region.
    void set(QWidget *content);
    QWidget *content() const { return m_content; }

    // Runs build now (normally it runs by itself when what it read changes).
    void rebuild();
    // Replaces build and runs the new one now (for subclasses whose build needs their own
    // members, which do not exist yet while the base is constructed: pass an empty build there).
    void setBuild(Build build);
    // Stops following observables; the current content stays.
    void dispose();

    // Number of observables the last build read (tests, diagnostics).
    std::size_t observedCount() const { return m_tracker.observedCount(); }

private:
    Build m_build;
    rx_detail::Tracker m_tracker;
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_content;
};

// Runs fn tracked now and again after every change of what it read; the returned object is a
// child of owner (delete it to stop early).
QObject *effect(QObject *owner, std::function<void()> fn);

// Shows or hides w. A child that is not hidden already shows with its parent: showing it while
// the parent is off screen would only polish it early, and under the application's style sheet
// every later move of a polished tree to a new parent polishes all of it again.
void setShown(QWidget *w, bool shown);
