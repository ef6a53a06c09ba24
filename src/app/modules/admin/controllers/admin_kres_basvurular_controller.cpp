/*
 * Holds one list of applications and derives the three tabs from it by status, so a reload is what
 * moves an application from one tab to another. The three decisions differ only in their request
 * and texts. `islem` carries out each of them: it claims `islemde`, sends the request, reloads the
 * list and returns the message to show.
 */
#include "app/modules/admin/controllers/admin_kres_basvurular_controller.h"

#include "app/modules/admin/navigation/admin_page.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/kres_basvuru_api_service.h"

void AdminKresBasvurularController::onInit()
{
    joinRefresh(AdminPage::basvurular);
    spawn(yukle());
}

// Filters on each call and keeps the order of the loaded list. Before the first successful load
// every tab is empty.
QList<KresBasvuru> AdminKresBasvurularController::durumda(KresBasvuruDurum durum) const
{
    QList<KresBasvuru> out;
    if (!basvurular.hasValue()) return out;
    for (const KresBasvuru &b : basvurular.value())
        if (b.durum() == durum) out.append(b);
    return out;
}

QCoro::Task<> AdminKresBasvurularController::yukle()
{
    LoadSource<QList<KresBasvuru>> source{.fetch = [] { return KresBasvuruApiService::list(); },
                               .decode = [](const boost::json::value &data) {
                                   return ModelOkuma::lenientRecordList<KresBasvuru>(ModelOkuma::dataObject(data), "items");
                               },
                               .failMessage = QStringLiteral("Başvurular alınamadı")};
    co_await load(basvurular, std::move(source));
}

// The parameters are taken by value because this coroutine may still be waiting after `onayla`,
// `reddet` or `geriAl` has returned; references to their locals would dangle.
QCoro::Task<AdminIslemSonucu> AdminKresBasvurularController::islem(qint64 id,
                                                                  std::function<QCoro::Task<ApiResponse>()> gonder,
                                                                  QString yedek, QString basari)
{
    auto self = keepAlive();
    auto running = islemde.begin();
    // Claimed before `gonder` is called, so a tap during another action sends nothing and returns
    // the empty result that `yoksayildi` recognises.
    if (!running) co_return AdminIslemSonucu{};
    const ApiResponse r = co_await gonder();
    if (isClosed()) co_return AdminIslemSonucu{};
    if (!r.success) co_return AdminIslemSonucu{r.messageOr(yedek), false};
    // Awaited while `running` is still held, so no other decision can start from rows that are
    // about to be replaced.
    co_await yukle();
    if (basvurular.hasValue() && !basvurular.error().isEmpty()) {
        // The reload failed and left the earlier rows: the reviewed application must not stand
        // in its old tab with the buttons of its old status.
        QList<KresBasvuru> kalan = basvurular.value();
        kalan.removeIf([id](const KresBasvuru &b) { return b.id() == id; });
        basvurular.setValue(std::move(kalan));
    }
    co_return AdminIslemSonucu{basari, true};
}

// Not a coroutine itself: it hands back the task of `islem`, with the id copied into the lambda
// and the success text built from the nursery's name beforehand.
QCoro::Task<AdminIslemSonucu> AdminKresBasvurularController::onayla(KresBasvuru basvuru)
{
    const int id = int(basvuru.id());
    return islem(id, [id] { return KresBasvuruApiService::onayla(id); }, QStringLiteral("Onaylanamadı"),
                 basvuru.kresAdi() + QStringLiteral(" onaylandı."));
}

QCoro::Task<AdminIslemSonucu> AdminKresBasvurularController::reddet(KresBasvuru basvuru, QString redNedeni)
{
    const int id = int(basvuru.id());
    // The reason is captured by copy and passed on as given, also when it is empty.
    return islem(id, [id, redNedeni] { return KresBasvuruApiService::reddet(id, redNedeni); },
                 QStringLiteral("Reddedilemedi"), basvuru.kresAdi() + QStringLiteral(" reddedildi."));
}

QCoro::Task<AdminIslemSonucu> AdminKresBasvurularController::geriAl(KresBasvuru basvuru)
{
    const int id = int(basvuru.id());
    return islem(id, [id] { return KresBasvuruApiService::geriAl(id); }, QStringLiteral("Geri alınamadı"),
                 basvuru.kresAdi() + QStringLiteral(" tekrar beklemeye alındı."));
}
