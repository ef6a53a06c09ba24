/*
 * Draws the parent shell's own pages, one picture per scene, width and theme. For each picture
 * render clears the shared state, opens a new window through openVeliHome, which seeds the user
 * and children by way of demoVeli, and then moves to the scene's page. Data of the dashboard and
 * the request page goes in only after navigation, because it is set on controllers looked up in
 * the container once the page is open. The scene's state string runs through all these steps and
 * picks data, empty or failed values.
 */
#include "gallery_window.h"
#include "veli_screens.h"

#include "app/core/theme/role_theme_provider.h"
#include "app/core/theme/theme_controller.h"
#include "app/records/ortak/user_model.h"
#include "app/modules/veli/controllers/veli_auth_controller.h"
#include "app/modules/veli/controllers/veli_bildirim_ayarlari_controller.h"
#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "app/modules/veli/controllers/veli_dashboard_controller.h"
#include "app/modules/veli/controllers/veli_kvkk_controller.h"
#include "app/modules/veli/navigation/veli_nav.h"
#include "app/modules/veli/navigation/veli_nav_controller.h"
#include "app/modules/veli/views/veli_home_view.h"
#include "app/routes/veli/veli_routes.h"
#include "main.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QDate>
#include <QElapsedTimer>
#include <QWidget>
#include <boost/json.hpp>

namespace {

using GalleryWindow::settle;

boost::json::value parse(const char *json) { return boost::json::parse(json); }

// The demo parent: two children, their day and their payments, as the stand-in seeds them.
void demoVeli(const QString &state)
{
    auto &auth = Di::put(std::make_shared<VeliAuthController>(), {.permanent = true});
    auth.user = std::make_shared<const UserModel>(UserModel::fromJson(parse(
        R"({"id":4,"role":"veli","email":"veli@demo.zivezov","phone":"5550000003","ad":"Murat","soyad":"Demir","foto_url":null,"kres_id":1,"aktif":1})").as_object()));
    // The pointer is kept after the controller is put in the container, so its values can be set
    // directly below.
    auto c = std::make_shared<VeliCocuklarimController>();
    Di::put(c, {.permanent = true});
    // Whatever the controller starts on being put gets 100 ms to finish before the demo values go
    // in; a later result could replace them.
    settle(100);
    // The failed and empty states touch only the child list and return early, so the summaries in
    // `ozetler` are not seeded for them.
    if (state == QLatin1String("hata")) {
        c->liste.reset();
        c->liste.setError(QStringLiteral("İnternet bağlantısı yok"));
        return;
    }
    if (state == QLatin1String("bos")) {
        c->liste.setValue({});
        return;
    }
    c->liste.setValue(VeliCocuklarimController::decodeList(parse(R"({"cocuklar":[
        {"id":1,"kres_id":1,"sinif_id":1,"sinif_ad":"Papatyalar","ad":"Ada","soyad":"Demir","dogum_tarihi":"2022-03-14","cinsiyet":"kiz","kan_grubu":"A Rh+","alerjiler":"Yer fıstığı","acil_kisi":"Murat Demir","acil_telefon":"5550000003","kayit_tarihi":"2024-09-02"},
        {"id":2,"kres_id":1,"sinif_id":3,"sinif_ad":"Kelebekler","ad":"Kerem","soyad":"Demir","dogum_tarihi":"2019-09-02","cinsiyet":"erkek","kan_grubu":"0 Rh+","kayit_tarihi":"2023-09-04"}]})")));
    // Summaries belong to the children above through cocuk_id. Ada's unpaid 6750.0 is the same sum
    // as the `kalan` that demoDashboard sets, 22500.0 - 15750.0, so the home and children pages
    // agree; change them together.
    QList<VeliCocukOzet> ozet;
    const boost::json::value rows = parse(R"([{"cocuk_id":1,"ad":"Ada","soyad":"Demir","bugun_durum":"var","odenmemis_tutar":6750.0,"bekleyen_olay":0},
                                  {"cocuk_id":2,"ad":"Kerem","soyad":"Demir","bugun_durum":"gec","odenmemis_tutar":0,"bekleyen_olay":1}])");
    for (const auto &v : rows.as_array())
        ozet.append(VeliCocukOzet::fromJson(v.as_object()));
    c->ozetler.setValue(ozet);
}

// Overwrites the values of the dashboard controller, which has to be in the container by now, so
// call it after going to the home page. Only "hata" is told apart: the "bos" scenes get the same
// dashboard values as the data scenes and differ from them by the empty child list from demoVeli.
void demoDashboard(const QString &state)
{
    auto d = Di::findShared<VeliDashboardController>();
    // Without a registered dashboard controller there is nothing to seed, and the page stays as it
    // is.
    if (!d) return;
    settle(200);
    if (state == QLatin1String("hata")) {
        // Each read is cleared before its error is set, so no loaded value stays beside the error.
        // The events in `etkinlikler` are left alone in this state.
        d->yoklama.reset();
        d->yoklama.setError(QStringLiteral("İnternet bağlantısı yok"));
        d->odeme.reset();
        d->odeme.setError(QStringLiteral("İnternet bağlantısı yok"));
        d->gunSonu.reset();
        d->gunSonu.setError(QStringLiteral("İnternet bağlantısı yok"));
        return;
    }
    // Attendance and the end-of-day record carry the current date, so they count as today's on
    // whichever day the pictures are drawn.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // The pointer from constData() belongs to a temporary byte array that lives until the end of
    // the full statement, so parse must finish with it there. Don't move the pointer into a
    // variable of its own.
    d->yoklama.setValue(YoklamaKaydi::fromJson(parse(QStringLiteral(R"({"id":1,"kres_id":1,"sinif_id":1,"cocuk_id":1,"tarih":"%1","durum":"var"})")
                                                         .arg(today).toUtf8().constData()).as_object()));
    d->odeme.setValue(OdemeOzet::fromJson(parse(R"({"odenmedi":1,"kismi":0,"toplam_tutar":22500.0,"odenen":15750.0,"kalan":6750.0})").as_object()));
    d->gunSonu.setValue(GunSonuModel::fromJson(parse(QStringLiteral(R"({"id":3,"kres_id":1,"cocuk_id":1,"tarih":"%1","kahvalti":"yedi","ogle":"az_yedi","uyku":"iyi","mood":"mutlu"})")
                                                         .arg(today).toUtf8().constData()).as_object()));
    QList<Etkinlik> ev;
    // The numbers are day offsets from today: 0 gives id 1 and "Pijama günü" today, 3 gives id 4
    // and "Müze gezisi" three days on, and 16 gives id 17. The dates follow the calendar, so a
    // picture may show events of the next month.
    for (int i : {0, 3, 9, 16})
        ev.append(Etkinlik::fromJson(parse(QStringLiteral(R"({"id":%1,"kres_id":1,"ad":"%2","tarih":"%3"})")
                                               .arg(i + 1)
                                               .arg(i == 0 ? QStringLiteral("Pijama günü") : QStringLiteral("Müze gezisi"))
                                               .arg(QDate::currentDate().addDays(i).toString(Qt::ISODate))
                                               .toUtf8().constData()).as_object()));
    d->etkinlikler.setValue(ev);
}

Navigator *openVeliHome(QWidget &window, QSize size, bool dark, const QString &state)
{
    return GalleryWindow::openHome(window, size, dark, AppRole::veli, AppRoutes::veliHome,
                                   [&state] { demoVeli(state); });
}

// The name does more than label the file: one that starts with "kvkk" makes render open the
// request page on top of `page`. Give such a prefix only to scenes meant for that page.
struct Scene {
    QString name;
    VeliPage page;
    QString state;   // "" data, "bos" empty, "hata" failed
};

} // namespace

int VeliScreens::render(const QString &out)
{
    struct Size {
        QString name;
        int w, h;
    };
    const QList<Size> sizes{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("desktop"), 1440, 900}};
    const QList<Scene> scenes{
        {QStringLiteral("home"), VeliPage::home, QString()},
        {QStringLiteral("home-bos"), VeliPage::home, QStringLiteral("bos")},
        {QStringLiteral("home-hata"), VeliPage::home, QStringLiteral("hata")},
        {QStringLiteral("cocuklarim"), VeliPage::cocuklarim, QString()},
        {QStringLiteral("cocuklarim-bos"), VeliPage::cocuklarim, QStringLiteral("bos")},
        {QStringLiteral("cocuklarim-hata"), VeliPage::cocuklarim, QStringLiteral("hata")},
        {QStringLiteral("islemler"), VeliPage::islemler, QString()},
        {QStringLiteral("ayarlar"), VeliPage::ayarlar, QString()},
        {QStringLiteral("profil"), VeliPage::profil, QString()},
        {QStringLiteral("sifre"), VeliPage::sifre, QString()},
        {QStringLiteral("bildirim-ayarlari"), VeliPage::bildirimAyarlari, QString()},
        {QStringLiteral("bildirim-ayarlari-hata"), VeliPage::bildirimAyarlari, QStringLiteral("hata")},
        {QStringLiteral("dil"), VeliPage::dilAyarlari, QString()},
        {QStringLiteral("yenilikler"), VeliPage::yenilikler, QString()},
        {QStringLiteral("kilavuz"), VeliPage::kullanimKilavuzu, QString()},
        {QStringLiteral("kvkk"), VeliPage::home, QString()},
        {QStringLiteral("kvkk-bos"), VeliPage::home, QStringLiteral("bos")},
        {QStringLiteral("kvkk-hata"), VeliPage::home, QStringLiteral("hata")},
    };
    // 18 scenes at two widths and in two themes come to 72 pictures.
    int count = 0;
    for (const bool dark : {false, true}) {
        for (const Size &size : sizes) {
            for (const Scene &scene : scenes) {
                Di::reset();
                // The tab navigators are reached through a shared instance and not through the
                // container, so Di::reset() needs this second step to keep one scene's tabs out of
                // the next.
                VeliTabNav::instance().clearAll();
                QWidget window;
                Navigator *root = openVeliHome(window, QSize(size.w, size.h), dark, scene.state);
                Di::find<VeliNavController>().goTo(scene.page);
                settle(150);
                // This also runs for the "kvkk" scenes, whose page is home, so the dashboard under
                // the request page is seeded too.
                if (scene.page == VeliPage::home) demoDashboard(scene.state);
                if (scene.page == VeliPage::bildirimAyarlari) {
                    // The page's own controller: the failed read, or the demo preferences.
                    settle(200);
                }
                if (scene.name.startsWith(QLatin1String("kvkk"))) {
                    // The request page is opened by route name on the root navigator, above the
                    // shell, since it has no VeliPage value in these scenes. Finishing the
                    // transition keeps the grab from catching it halfway.
                    auto nav = root->toNamed(QStringLiteral("/veli/kvkk"));
                    Q_UNUSED(nav)
                    root->finishTransition();
                    settle(200);
                    if (auto k = Di::findShared<VeliKvkkController>()) {
                        if (scene.state == QLatin1String("hata")) {
                            k->talepler.reset();
                            k->talepler.setError(QStringLiteral("İnternet bağlantısı yok"));
                        } else if (scene.state == QLatin1String("bos")) {
                            k->talepler.setValue({});
                        } else {
                            // One request is pending and one cancelled, so the picture shows both
                            // statuses. The rows go through the controller's own decode and need
                            // its "talepler" wrapper.
                            k->talepler.setValue(VeliKvkkController::decode(parse(R"({"talepler":[
                                {"id":3,"cocuk_id":1,"cocuk_ad":"Ada","cocuk_soyad":"Demir","gerekce":"Başka bir şehre taşınıyoruz.","durum":"beklemede","olusturma_tarihi":"2026-12-15 10:20:00","benim":1},
                                {"id":2,"cocuk_id":2,"cocuk_ad":"Kerem","cocuk_soyad":"Demir","gerekce":"Yanlışlıkla açıldı.","durum":"iptal","olusturma_tarihi":"2026-11-20 09:30:00","benim":1}]})")));
                        }
                    }
                }
                settle(400);
                window.grab().save(QStringLiteral("%1/veli_%2_%3_%4.png")
                                       .arg(out, scene.name, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
                ++count;
                // The window is destroyed at the end of this pass, and the shell with it, so the
                // router has to let go of the navigator first.
                Router::setRoot(nullptr);
            }
        }
    }
    return count;
}
