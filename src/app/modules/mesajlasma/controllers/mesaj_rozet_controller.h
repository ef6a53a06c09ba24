#pragma once
// The signed-in user's unread-message total over all chats, shown by the message button of the
// role headers. One permanent instance for the run: started by a login or by a session the
// start-up restores from its stored token, refreshed every 30 s, lowered at once when a chat is
// read, reset by logout. It belongs to no page (it outlives every page and is never reloaded by
// a page's refresh), so it is a plain controller whose count is a LoadState: the newest count
// wins, and a logout or another login drops every count still under way.
#include "app/core/page/load_state.h"
#include "platform/reactive/controller.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>

class MesajRozetController : public Controller {
public:
    // The count shown; a failed refresh keeps the last one.
    LoadState<qint64> okunmamis{[](const qint64 &) { return false; }};
    // The count shown now, 0 before any (a tracked read).
    qint64 sayi() const { return okunmamis.valueOr().value_or(0); }

    QString rol() const { return m_rol; }
    qint64 kullaniciId() const { return m_kullaniciId; }

    // The registered instance, or null.
    static MesajRozetController *to();
    // The registered instance, registered permanently first when there is none.
    static MesajRozetController &ensure();
    // Hooks the badge into the session's login (and restore) and logout; idempotent.
    static void kancalariKur();

    void baslat(qint64 kullaniciId, const QString &rol);
    QCoro::Task<> sayimYenile();
    void elleAzalt(qint64 n);
    void resetForLogout();

    bool timerRunning() const { return m_timer && m_timer->isActive(); }
    static inline std::chrono::milliseconds period{30000};

protected:
    void onClose() override;

private:
    QString m_rol;
    qint64 m_kullaniciId = 0;
    QPointer<QTimer> m_timer;
};
