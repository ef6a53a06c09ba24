/*
 * Keeps two separate lists: the announcements, loaded when the page opens, and the nursery
 * options, loaded once `kresleriYukle` asks for them. Publishing reads the announcements again to
 * show the new one, while deleting takes the row out of the list already held. Each kind of write
 * has its own `SaveAction`, so a second publish is ignored while one runs, but a delete may run
 * beside it.
 */
#include "app/modules/admin/controllers/admin_duyurular_controller.h"

#include "app/modules/admin/navigation/admin_page.h"
#include "app/records/ortak/model_hatasi.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/admin_api_service.h"
#include "app/services/api_services/duyuru_api_service.h"

void AdminDuyurularController::onInit()
{
    joinRefresh(AdminPage::duyurular);
    spawn(yukle());
}

QCoro::Task<> AdminDuyurularController::yukle()
{
    LoadSource<QList<Duyuru>> source{.fetch = [] { return DuyuruApiService::list(); },
                              .decode = [](const boost::json::value &data) {
                                  return ModelOkuma::lenientRecordList<Duyuru>(ModelOkuma::dataObject(data), "duyurular");
                              },
                              .failMessage = QStringLiteral("Duyurular yüklenemedi")};
    co_await load(duyurular, std::move(source));
}

void AdminDuyurularController::kresleriYukle()
{
    // The flag is set when a read starts, not when it ends, so a call during the read does
    // nothing. After a failed read the error phase lets the next call try again.
    if (m_kreslerIstendi && kresler.peekPhase() != LoadPhase::error) return;
    spawn(kresleriYenile());
}

QCoro::Task<> AdminDuyurularController::kresleriYenile()
{
    auto self = keepAlive();
    m_kreslerIstendi = true;
    const LoadTicket ticket = kresler.begin([this] { return !isClosed(); });
    kresler.setLoading();
    AdminKreslerSonucu r;
    try {
        r = co_await AdminApiService::kreslerList();
    } catch (const ModelHatasi &) {
        // Becomes an ordinary failed result, so the list leaves its loading phase and
        // `kresleriYukle` may ask again.
        r = AdminKreslerSonucu{QStringLiteral("Kreş listesi yüklenemedi, tekrar deneyin"), {}, false};
    }
    if (!ticket) co_return;
    if (r.ok)
        kresler.setValue(r.liste);
    else
        kresler.setError(r.hata);
}

QCoro::Task<AdminIslemSonucu> AdminDuyurularController::olustur(QString baslik, QString icerik, int kresId)
{
    auto self = keepAlive();
    auto running = yayinlama.begin();
    // `running` is held until the coroutine returns, so publishing counts as busy during the
    // reload too.
    if (!running) co_return AdminIslemSonucu{};
    const ApiResponse r = co_await DuyuruApiService::kaydet(baslik, icerik, std::nullopt, kresId);
    if (isClosed()) co_return AdminIslemSonucu{};
    if (!r.success) co_return AdminIslemSonucu{r.messageOr(QStringLiteral("Hata")), false};
    co_await yukle();
    co_return AdminIslemSonucu{r.message, true};
}

QCoro::Task<AdminIslemSonucu> AdminDuyurularController::sil(int id)
{
    auto self = keepAlive();
    auto running = silme.begin();
    if (!running) co_return AdminIslemSonucu{};
    const ApiResponse r = co_await DuyuruApiService::sil(id);
    if (isClosed()) co_return AdminIslemSonucu{};
    if (!r.success) co_return AdminIslemSonucu{r.messageOr(QStringLiteral("Hata")), false};
    if (duyurular.hasValue()) {
        QList<Duyuru> kalan = duyurular.value();
        // Matched by id in the list as it stands after the wait; if a reload has already dropped
        // the row, nothing is removed.
        kalan.removeIf([id](const Duyuru &d) { return d.id() == id; });
        duyurular.setValue(std::move(kalan));
    }
    co_return AdminIslemSonucu{r.message, true};
}
