#pragma once
// What a page says about a read when something derived from it is asked for: an export or a
// copy of rows that never arrived is refused with the read's state, and a refresh that failed
// over rows still shown says so with "Tekrar dene" (which reloads the page while it is open).
//
//   if (!LoadNotice::ready(c->odemeler, *c)) return;      // before an export
//
// A read the first screen does not draw itself (the lists a form's pickers offer, the other
// lists of a shared controller, a tab's list loaded with the page) shows its failure in a
// banner on that screen: hidden while its reads load or hold content; after a failed first
// load, what failed, the message and one "Tekrar dene", which retries the failed reads (each
// its own retry, or the banner's once for those without one). The form's picker shows the
// same state when it opens (a LoadCombo).
//
//   col->addWidget(LoadNotice::banner(content, {{c->siniflar, QStringLiteral("Sınıflar yüklenemedi"),
//                                                [c] { c->siniflariYenile(); }}},
//                                     [c] { c->retry(); }));
#include "app/core/page/load_state.h"

#include <QList>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>

class PageController;

namespace LoadNotice {

inline const QString kStillLoading = QStringLiteral("Liste henüz yüklenmedi; biraz sonra tekrar deneyin");

// The failure of a refresh whose earlier content stays on screen.
void refreshFailed(const QString &message, PageController &page);

// Tells why there is nothing to act on: still loading, or the failure.
void notReady(LoadPhase phase, const QString &error, PageController &page);

// Whether `state` holds content (an empty list that arrived counts); otherwise says why not.
template<class T>
bool ready(const LoadState<T> &state, PageController &page)
{
    if (state.hasValue()) return true;
    notReady(state.peekPhase(), state.error(), page);
    return false;
}

// One read a banner follows.
struct Read {
    template<class T>
    Read(LoadState<T> &state, QString what, std::function<void()> retry = {})
        : failure([&state]() -> QString {
              // Tracked: the banner follows the state.
              return state.phase() == LoadPhase::error ? state.error() : QString();
          }),
          what(std::move(what)), retry(std::move(retry))
    {
    }

    // The message of a failed first load (tracked); empty while it loads or holds content.
    std::function<QString()> failure;
    // What failed, as the user reads it ("Sınıflar yüklenemedi").
    QString what;
    // Reloads just this read; unset: the banner's own retry.
    std::function<void()> retry;
};

struct BannerOptions {
    // Serves the reads without a retry of their own (the controller's retry()).
    std::function<void()> retry;
    // Tracked; the banner stays hidden while it is false (the tab that draws the read itself is
    // shown). Unset: always.
    std::function<bool()> active;
    // Around the banner, where the page's content has insets of its own.
    QMargins margins;
};

// The banner of `reads` (object name "loadNotice").
QWidget *banner(QWidget *parent, QList<Read> reads, BannerOptions options = {});
inline QWidget *banner(QWidget *parent, QList<Read> reads, std::function<void()> retry)
{
    return banner(parent, std::move(reads), BannerOptions{.retry = std::move(retry)});
}

} // namespace LoadNotice
