/*
 * Keeps the display from sleeping while a lock object lives: tut() asks the system and returns the
 * lock, whose destructor withdraws the request. Windows keeps this state per thread, and it is
 * cleared when the shared count reaches zero, so locks belong on one thread. Elsewhere each lock
 * has its own D-Bus cookie, which arrives later through a callback.
 */
#include "platform/system/ekran_uyanik.h"

#include <QCoreApplication>

#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

namespace {
int g_tutulan = 0;

#ifndef Q_OS_WIN
const QString kServis = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kYol = QStringLiteral("/org/freedesktop/ScreenSaver");

void birak(uint cerez)
{
    QDBusMessage m = QDBusMessage::createMethodCall(kServis, kYol, kServis, QStringLiteral("UnInhibit"));
    m << cerez;
    QDBusConnection::sessionBus().asyncCall(m);
}
#endif
} // namespace

// Shared by the lock and the reply callback, so it outlives whichever goes first. The later of the
// two, release or answer, sends the cookie back.
struct EkranUyanik::Kilit::Durum {
    bool birakildi = false;
    // The desktop's cookie, once its answer is in.
    std::optional<uint> cerez;
};

EkranUyanik::Kilit::Kilit(std::shared_ptr<Durum> durum) : _durum(std::move(durum))
{
    ++g_tutulan;
}

EkranUyanik::Kilit::~Kilit()
{
    --g_tutulan;
    _durum->birakildi = true;
#ifdef Q_OS_WIN
    // With two locks, destroying the first leaves a count of 1 and the display stays on; the
    // second clears the request.
    if (g_tutulan == 0) SetThreadExecutionState(ES_CONTINUOUS);
#else
    if (_durum->cerez) birak(*_durum->cerez);
#endif
}

std::unique_ptr<EkranUyanik::Kilit> EkranUyanik::tut(const QString &neden)
{
    auto durum = std::make_shared<Kilit::Durum>();
#ifdef Q_OS_WIN
    Q_UNUSED(neden);
    SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED);
#else
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        QDBusMessage m = QDBusMessage::createMethodCall(kServis, kYol, kServis, QStringLiteral("Inhibit"));
        m << QCoreApplication::applicationName() << neden;
        // Asked without waiting: the GUI thread never blocks on the bus.
        auto *izleyici = new QDBusPendingCallWatcher(bus.asyncCall(m));
        QObject::connect(izleyici, &QDBusPendingCallWatcher::finished, [durum](QDBusPendingCallWatcher *w) {
            const QDBusPendingReply<uint> cevap = *w;
            // Deleted later, not here, because the watcher is still emitting this signal.
            w->deleteLater();
            if (cevap.isError()) return;
            // A lock released before the answer came gives the cookie back at once.
            if (durum->birakildi)
                birak(cevap.value());
            else
                durum->cerez = cevap.value();
        });
    }
#endif
    // Without a bus connection the caller still gets a lock, and it counts in tutulan().
    return std::unique_ptr<Kilit>(new Kilit(std::move(durum)));
}

int EkranUyanik::tutulan()
{
    return g_tutulan;
}
