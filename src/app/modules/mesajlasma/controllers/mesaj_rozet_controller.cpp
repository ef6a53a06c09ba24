#include "app/modules/mesajlasma/controllers/mesaj_rozet_controller.h"

#include "app/modules/mesajlasma/services/mesajlasma_api_service.h"
#include "app/modules/ortak/auth/session_hooks.h"
#include "app/records/ortak/user_model.h"
#include "app/services/api_services/api_base.h"
#include "platform/reactive/di.h"

MesajRozetController *MesajRozetController::to()
{
    return Di::findShared<MesajRozetController>().get();
}

MesajRozetController &MesajRozetController::ensure()
{
    if (auto *c = to())
        return *c;
    return Di::put(std::make_shared<MesajRozetController>(), {.permanent = true});
}

void MesajRozetController::kancalariKur()
{
    LoginHooks::add(QStringLiteral("mesaj_rozet"), [](const UserModel &user, const QString &role) {
        ensure().baslat(user.id(), role);
    });
    LogoutHooks::add(LogoutHooks::Stage::SessionControllers, QStringLiteral("mesaj_rozet"), []() -> QCoro::Task<> {
        if (auto *c = to())
            c->resetForLogout();
        co_return;
    }, LogoutHooks::kMessageBadge);
}

void MesajRozetController::baslat(qint64 kullaniciId, const QString &rol)
{
    m_rol = rol;
    m_kullaniciId = kullaniciId;
    // Counts asked for an earlier user are dropped.
    okunmamis.begin();
    spawn(sayimYenile());
    if (!m_timer)
        m_timer = startTimer(period, [this] { spawn(sayimYenile()); });
}

QCoro::Task<> MesajRozetController::sayimYenile()
{
    auto self = keepAlive();
    if (m_rol.isEmpty() || m_kullaniciId <= 0)
        co_return;
    const LoadTicket ticket = okunmamis.begin([this] { return !isClosed(); });
    const auto token = co_await ApiBase::getToken();
    if (!ticket.current() || !token || token->isEmpty())
        co_return;
    const ApiResponse res = co_await ApiBase::get(QString::fromLatin1(MesajlasmaApiService::kPath)
                                                  + QStringLiteral("?action=unread_count&rol=") + m_rol
                                                  + QStringLiteral("&kullanici_id=") + QString::number(m_kullaniciId));
    if (!ticket.current())
        co_return;
    // A failed count keeps what the badge shows: 0 would tell the user everything was read.
    if (!res.success) {
        okunmamis.setError(res.message);
        co_return;
    }
    qint64 toplam = 0;
    if (res.data.is_object())
        toplam = MesajlasmaApiService::_whole(res.data.as_object().if_contains("toplam")).value_or(0);
    okunmamis.setValue(toplam);
}

void MesajRozetController::elleAzalt(qint64 n)
{
    if (n <= 0)
        return;
    okunmamis.setValue(std::max<qint64>(0, okunmamis.valueOr().value_or(0) - n));
}

void MesajRozetController::resetForLogout()
{
    m_rol.clear();
    m_kullaniciId = 0;
    okunmamis.reset();
    okunmamis.setValue(0);
}

void MesajRozetController::onClose()
{
    if (m_timer)
        m_timer->stop();
}
