/*
 * Lists the accounts for a search, a role and an active state. Typed text waits in a timer before
 * it becomes `arama`, while the other two filters act at once; all of them end in `yenidenBasla`,
 * which empties the list and loads it again. A confirmed switch is written to the listed row and
 * to `onaylananDurum`, and `guncel` looks in that order, so a page holding an older copy of the
 * account can show its current state.
 */
#include "app/modules/admin/controllers/admin_users_controller.h"

#include "app/modules/admin/navigation/admin_page.h"
#include "app/records/ortak/model_hatasi.h"
#include "app/services/api_services/admin_api_service.h"

AdminUsersController::AdminUsersController()
{
    // Each keystroke restarts the single shot: with keys at 0, 200 and 400 ms the search runs
    // once, at about 750 ms.
    m_aramaTimer.setSingleShot(true);
    m_aramaTimer.setInterval(350);
    QObject::connect(&m_aramaTimer, &QTimer::timeout, &m_aramaTimer, [this] {
        arama = aramaCtrl.text().trimmed();
        yenidenBasla();
    });
}

void AdminUsersController::onInit()
{
    joinRefresh(AdminPage::users);
    spawn(yukle());
}

// A search still waiting must not start a load after the page has closed.
void AdminUsersController::onClose() { m_aramaTimer.stop(); }

bool AdminUsersController::filtreAktif() const
{
    // The active filter is tested for being set, not for its value, so a choice of passive
    // accounts (false) counts as a filter too.
    return !arama().trimmed().isEmpty() || rolFiltre().has_value() || aktifFiltre().has_value();
}

QCoro::Task<> AdminUsersController::yukle()
{
    auto self = keepAlive();
    const LoadTicket ticket = liste.begin([this] { return !isClosed(); });
    liste.setLoading();
    // All three filters are read before the wait, so an answer belongs to one choice.
    const std::optional<QString> rol = rolFiltre.peek();
    const std::optional<bool> aktif = aktifFiltre.peek();
    const QString aranan = arama.peek().trimmed();
    AdminKullanicilarSonucu r;
    try {
        r = co_await AdminApiService::usersList(aktif, aranan, rol);
    } catch (const ModelHatasi &) {
        r.ok = false;
        r.hata = QStringLiteral("Veriler alınamadı");
    }
    if (!ticket) co_return;
    if (r.ok)
        liste.setValue(AdminKullaniciListesi{r.liste, r.toplam});
    else
        liste.setError(r.hata);
}

void AdminUsersController::yenidenBasla()
{
    // The accounts of the previous choice are not this one's: answers still under way are dropped.
    liste.reset();
    spawn(yukle());
}

void AdminUsersController::aramaDegisti(const QString &text)
{
    aramaCtrl.setText(text);
    m_aramaTimer.start();
}

void AdminUsersController::rolSec(std::optional<QString> rol)
{
    // Text still waiting in the timer is not part of this load; it starts its own when the timer
    // fires.
    rolFiltre = std::move(rol);
    yenidenBasla();
}

void AdminUsersController::aktifSec(std::optional<bool> aktif)
{
    aktifFiltre = aktif;
    yenidenBasla();
}

void AdminUsersController::filtreleriSifirla()
{
    // Stopped first, or a waiting search would load the list a second time after the reset.
    m_aramaTimer.stop();
    aramaCtrl.clear();
    arama = QString();
    rolFiltre = std::nullopt;
    aktifFiltre = std::nullopt;
    yenidenBasla();
}

QCoro::Task<AdminIslemSonucu> AdminUsersController::aktifPasifYap(UserModel user)
{
    auto self = keepAlive();
    auto running = islemde.begin();
    if (!running) co_return AdminIslemSonucu{};
    const bool yeni = !user.aktif();
    const AdminAktifPasifSonucu r = co_await AdminApiService::userAktifPasif(yeni, int(user.id()));
    if (isClosed()) co_return AdminIslemSonucu{};
    if (!r.ok) {
        // A refusal without a message is still a refusal, never an ignored tap.
        co_return AdminIslemSonucu{r.mesaj.isEmpty() ? QStringLiteral("Kullanıcı durumu güncellenemedi") : r.mesaj,
                                   false};
    }
    // Recorded apart from the list, which may no longer hold the account after a filter change
    // during the request.
    onaylananDurum.update([&](QHash<qint64, bool> &h) { h.insert(user.id(), yeni); });
    if (liste.hasValue()) {
        AdminKullaniciListesi l = liste.value();
        bool bulundu = false;
        for (UserModel &u : l.kullanicilar) {
            if (u.id() == user.id()) {
                // The row is changed in place and not filtered again: under the active filter an
                // account just switched off stays visible until the next load.
                u = u.copyWith({.aktif = yeni});
                bulundu = true;
            }
        }
        if (bulundu) liste.setValue(std::move(l));
    }
    co_return AdminIslemSonucu{r.mesaj, true};
}

UserModel AdminUsersController::guncel(const UserModel &acilan) const
{
    if (liste.hasValue()) {
        for (const UserModel &u : liste.value().kullanicilar)
            if (u.id() == acilan.id()) return u;
    }
    // Reached when the account is not listed; without a confirmed switch the given copy is
    // returned unchanged.
    const auto durum = onaylananDurum().constFind(acilan.id());
    if (durum != onaylananDurum().constEnd()) return acilan.copyWith({.aktif = *durum});
    return acilan;
}
