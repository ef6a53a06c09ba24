/*
 * Draws the driver's pages into PNG files, one for each mix of theme, window size and scene name,
 * using fixed demo records. For each picture render empties the Di registry, opens a new window
 * signed in as the demo driver, splits the scene name into page and state, and moves to that page.
 * The Doldur helpers then write the state straight into the controllers found in Di, so they can
 * run only once the shell has been opened. Calls to settle separate the steps, with a last one
 * before the window is grabbed.
 */
#include "gallery_window.h"
#include "sofor_screens.h"

#include "app/modules/sofor/controllers/sofor_auth_controller.h"
#include "app/modules/sofor/controllers/sofor_gecmis_controller.h"
#include "app/modules/sofor/controllers/sofor_profil_controller.h"
#include "app/modules/sofor/controllers/sofor_surus_controller.h"
#include "app/modules/sofor/navigation/sofor_nav_controller.h"
#include "app/modules/sofor/views/sofor_gecmis_view.h"
#include "app/modules/sofor/views/sofor_profil_view.h"
#include "app/routes/sofor/sofor_routes.h"
#include "platform/location/konum_servisi.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QWidget>
#include <boost/json.hpp>

namespace json = boost::json;

namespace {

using GalleryWindow::settle;

// Handed to GalleryWindow::openHome as a callback, so the demo user is set as part of opening the
// window. The user goes through UserModel::fromJson, with a null photo and with 1 as a number for
// the active flag.
void signInDemoDriver()
{
    auto &auth = Di::put(std::make_shared<SoforAuthController>(), {.permanent = true});
    const json::object u{{"id", 5},        {"role", "sofor"}, {"email", "sofor@demo.zivezov"}, {"phone", "5550000004"},
                         {"ad", "Hasan"},  {"soyad", "Çelik"}, {"foto_url", nullptr},         {"kres_id", 1}, {"aktif", 1}};
    auth.user = std::make_shared<const UserModel>(UserModel::fromJson(u));
}

// The second route leaves out the guide's name and phone and the arrival time, so the pictures
// also cover a route with those keys missing. The first route is the one bugunDoldur selects.
QList<ServisGuzergah> guzergahlar()
{
    return {ServisGuzergah::fromJson(json::object{{"id", 1}, {"ad", "Kadıköy - Moda"}, {"bolge", "Kadıköy"}, {"arac_id", 1},
                                                  {"arac_plaka", "34 PBK 012"}, {"arac_marka_model", "Ford Transit"},
                                                  {"arac_kapasite", 16}, {"cocuk_sayisi", 4}, {"rehber_ad", "Gül Aydın"},
                                                  {"rehber_tel", "5550000021"}, {"kalkis_saati", "07:40:00"},
                                                  {"varis_saati", "08:40:00"}, {"aktif", 1}}),
            ServisGuzergah::fromJson(json::object{{"id", 2}, {"ad", "Moda - Fenerbahçe"}, {"bolge", "Kadıköy"}, {"arac_id", 2},
                                                  {"arac_plaka", "34 MDA 318"}, {"arac_marka_model", "Mercedes Sprinter"},
                                                  {"arac_kapasite", 19}, {"cocuk_sayisi", 3}, {"kalkis_saati", "07:20:00"},
                                                  {"aktif", 1}})};
}

// Children 1 and 2 share one stop and the same coordinates, which covers two children at a single
// point. Child 4 has no coordinates and is on leave today with a reason.
QList<ServisGuzergahCocuk> cocuklar()
{
    auto c = [](int id, const char *ad, const char *soyad, const char *sinif, const char *nokta, double lat, double lng,
                bool izinli, const char *sebep) {
        json::object o{{"id", id}, {"cocuk_id", id}, {"cocuk_ad", ad}, {"cocuk_soyad", soyad}, {"sinif_ad", sinif},
                       {"binme_noktasi", nokta}, {"veli_ad", "Murat Demir"}, {"veli_tel", "5550000003"}, {"aktif", 1},
                       {"bugun_izinli", izinli ? 1 : 0}};
        // A latitude of 0 stands for "no coordinates": both keys are then left out of the record
        // instead of being sent as 0. Only child 4, called with 0, 0, takes this path.
        if (lat != 0) {
            o["binme_lat"] = lat;
            o["binme_lng"] = lng;
        }
        // A null reason leaves the key out; building a JSON string from a null pointer must be
        // avoided here.
        if (sebep) o["izin_sebep"] = sebep;
        return ServisGuzergahCocuk::fromJson(o);
    };
    return {c(1, "Ada", "Demir", "Papatyalar", "Moda Caddesi No: 40", 40.985, 29.027, false, nullptr),
            c(2, "Kerem", "Demir", "Yıldızlar", "Moda Caddesi No: 40", 40.985, 29.027, false, nullptr),
            c(3, "Defne", "Şahin", "Kelebekler", "Bahariye Caddesi 12", 40.9889, 29.029, false, nullptr),
            c(4, "Mert", "Koç", "Gökkuşağı", "Fenerbahçe Parkı", 0, 0, true, "Doktor randevusu")};
}

// Knows "hata", "bos" and "sefer"; any other text, such as "veri", gives the filled page without a
// trip. "sefer" is the filled page plus the trip fields, so a change to the common part shows in
// both scenes.
void bugunDoldur(SoforSurusController &c, const QString &durum)
{
    // Both lists are reset before the branches because the failed and empty states return early
    // and set only the routes; the children then stay in their reset state.
    c.guzergahlar.reset();
    c.cocuklar.reset();
    if (durum == QLatin1String("hata")) {
        c.guzergahlar.setError(QStringLiteral("İnternet bağlantısı yok"));
        return;
    }
    if (durum == QLatin1String("bos")) {
        c.guzergahlar.setValue({});
        return;
    }
    c.guzergahlar.setValue(guzergahlar());
    c.seciliGuzergah = guzergahlar().first();
    c.cocuklar.setValue(cocuklar());
    // The keys are child ids from cocuklar(): 1 is picked up and 3 did not come, while 2 and 4
    // carry no mark. Changing the ids there means changing them here too.
    c.isaretler.assign({{1, QStringLiteral("alindi")}, {3, QStringLiteral("gelmedi")}});
    // Position, speed and the location error flag are set together, so one picture shows a running
    // trip and the location problem at once.
    if (durum == QLatin1String("sefer")) {
        c.seferAktif = true;
        c.lat = std::optional<double>(40.9872);
        c.lng = std::optional<double>(29.0301);
        c.hizKmh = 37;
        c.konumHatasi = true;
    }
}

// The detail scene also comes through here, as "veri", because it opens the first trip of this
// list.
void gecmisDoldur(SoforGecmisController &c, const QString &durum)
{
    c.seferler.reset();
    if (durum == QLatin1String("hata")) {
        c.seferler.setError(QStringLiteral("İnternet bağlantısı yok"));
        return;
    }
    if (durum == QLatin1String("bos")) {
        c.seferler.setValue({});
        return;
    }
    QList<ServisSefer> list;
    // One status per trip; the loop below indexes this array, so its length and the loop bound of
    // 6 must change together.
    const char *durumlar[] = {"hareket_halinde", "tamamlandi", "tamamlandi", "molada", "iptal", "tamamlandi"};
    // Example: i = 0 gives route 1, "sabah", 2026-12-17 07:40. With i = 5 it is id 6, route 2,
    // "sabah" (5 % 3 is 2), day 17 - 2 = 15, 07:45, 43 minutes and 10.1 km. Two trips share each
    // day, and i must stay below 10 because it fills a single minute digit.
    for (int i = 0; i < 6; ++i)
        list << ServisSefer::fromJson(json::object{{"id", i + 1}, {"guzergah_id", 1 + i % 2},
                                                   {"guzergah_ad", i % 2 ? "Moda - Fenerbahçe" : "Kadıköy - Moda"},
                                                   {"yon", i % 3 == 1 ? "aksam" : "sabah"}, {"durum", durumlar[i]},
                                                   {"baslangic_at", QStringLiteral("2026-12-%1 07:4%2:00").arg(17 - i / 2).arg(i).toStdString()},
                                                   {"sure_dk", 38 + i}, {"mesafe_km", 8.6 + i * 0.3}, {"tasinan", 3},
                                                   {"plaka", i % 2 ? "34 MDA 318" : "34 PBK 012"}});
    c.seferler.setValue(list);
}

// Runs after detayAc, so these points and records are written last, whatever opening the sheet did
// to the two fields.
void detayDoldur(SoforGecmisController &c)
{
    c.rotaNoktalari.setValue({{40.9790, 29.0260}, {40.9850, 29.0270}, {40.9872, 29.0301}, {40.9905, 29.0279}, {40.9921, 29.0265}});
    // The hand-over name is added only when given; of the three records only "birakildi" has one.
    auto k = [](int id, const char *ad, const char *durum, const char *saat, const char *teslim) {
        json::object o{{"id", id}, {"guzergah_id", 1}, {"yon", "sabah"}, {"cocuk_ad", ad}, {"cocuk_soyad", "Demir"},
                       {"durum", durum}, {"saat", saat}};
        if (teslim) o["teslim_alan"] = teslim;
        return kres::ServisGunlukLog::fromJson(o);
    };
    c.gunKayitlari.setValue({k(1, "Ada", "alindi", "07:42:10", nullptr), k(2, "Kerem", "birakildi", "08:31:00", "Annesi"),
                             k(3, "Defne", "gelmedi", "07:50:00", nullptr)});
}

// Routes and vehicle records change state together, so the failed and empty scenes show both parts
// in the same state.
void profilDoldur(SoforProfilController &c, const QString &durum)
{
    c.guzergahlar.reset();
    c.aracDurumlari.reset();
    if (durum == QLatin1String("hata")) {
        c.guzergahlar.setError(QStringLiteral("İnternet bağlantısı yok"));
        c.aracDurumlari.setError(QStringLiteral("İnternet bağlantısı yok"));
        return;
    }
    if (durum == QLatin1String("bos")) {
        c.guzergahlar.setValue({});
        c.aracDurumlari.setValue({});
        return;
    }
    c.guzergahlar.setValue(guzergahlar());
    QList<ServisAracDurum> list;
    // Each record type brings its own keys: fuel has km, litres and amount, the fault has a note
    // and no km, and the km reading has km alone. They are listed newest first.
    list << ServisAracDurum::fromJson(json::object{{"id", 1}, {"tip", "yakit"}, {"km", 84210.0}, {"yakit_litre", 45.5},
                                                   {"yakit_tutar", 1520}, {"created_at", "2026-12-15 18:10:00"}})
         << ServisAracDurum::fromJson(json::object{{"id", 2}, {"tip", "ariza"}, {"not_alani", "Sol ön sinyal lambası yanmıyor"},
                                                   {"created_at", "2026-12-12 08:45:00"}})
         << ServisAracDurum::fromJson(json::object{{"id", 3}, {"tip", "km_okuma"}, {"km", 83950.4}, {"created_at", "2026-12-05 18:30:00"}});
    c.aracDurumlari.setValue(list);
}

} // namespace

// Two themes, two sizes and thirteen scenes give 2 x 2 x 13 = 52 pictures.
int SoforScreens::render(const QString &out)
{
    struct Size {
        QString name;
        int w, h;
    };
    const QList<Size> sizes{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("desktop"), 1440, 900}};
    // Each name steers the branches below and is also part of the file name. The text before the
    // first underscore is the page, the rest the state. A page that is not bugun, gecmis or
    // mesajlar falls through to the profile branch.
    const QStringList scenes{QStringLiteral("bugun_veri"),  QStringLiteral("bugun_sefer"), QStringLiteral("bugun_bos"),
                             QStringLiteral("bugun_hata"),  QStringLiteral("gecmis_veri"), QStringLiteral("gecmis_bos"),
                             QStringLiteral("gecmis_hata"), QStringLiteral("gecmis_detay"), QStringLiteral("mesajlar_veri"),
                             QStringLiteral("profil_veri"), QStringLiteral("profil_bos"),  QStringLiteral("profil_hata"),
                             QStringLiteral("profil_form")};
    // The fake location service is installed before the first window opens and stays for the whole
    // run.
    KonumServisi::setInstance(std::make_unique<FakeKonumServisi>());
    int count = 0;
    for (const bool dark : {false, true}) {
        for (const Size &size : sizes) {
            for (const QString &scene : scenes) {
                // Each scene needs new controllers: bugunDoldur sets seferAktif and the selected
                // route but never clears them, so without this the trip scene would carry over
                // into the empty scene after it.
                Di::reset();
                QWidget window;
                GalleryWindow::openHome(window, QSize(size.w, size.h), dark, AppRole::sofor, AppRoutes::soforHome,
                                        signInDemoDriver, 300);
                const QString sayfa = scene.section(QLatin1Char('_'), 0, 0);
                const QString durum = scene.section(QLatin1Char('_'), 1);
                auto &nav = Di::find<SoforNavController>();
                // There is no navigation here, unlike in the other branches: this scene relies on
                // the shell opening on the today page.
                if (sayfa == QLatin1String("bugun")) {
                    bugunDoldur(Di::find<SoforSurusController>(), durum);
                } else if (sayfa == QLatin1String("gecmis")) {
                    nav.goTo(SoforPage::gecmis);
                    auto &c = Di::find<SoforGecmisController>();
                    // The detail scene needs a non-empty list, since first() is called on it a few
                    // lines below.
                    gecmisDoldur(c, durum == QLatin1String("detay") ? QStringLiteral("veri") : durum);
                    settle(200);
                    if (durum == QLatin1String("detay")) {
                        if (auto *v = window.findChild<SoforGecmisView *>()) v->detayAc(c.seferler.value().first());
                        settle(300);
                        detayDoldur(c);
                    }
                } else if (sayfa == QLatin1String("mesajlar")) {
                    nav.goMesajlar();
                } else {
                    nav.goTo(SoforPage::profil);
                    profilDoldur(Di::find<SoforProfilController>(), durum == QLatin1String("form") ? QStringLiteral("veri") : durum);
                    settle(200);
                    if (durum == QLatin1String("form"))
                        if (auto *v = window.findChild<SoforProfilView *>()) v->durumForm();
                }
                settle(500);
                window.grab().save(QStringLiteral("%1/sofor_%2_%3_%4.png")
                                       .arg(out, scene, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
                ++count;
                // The window is destroyed at the end of this pass, so the router's root is cleared
                // while the window still exists.
                Router::setRoot(nullptr);
            }
        }
    }
    // The registry is emptied before the fake location service is taken away, the reverse of the
    // order in which they were set up.
    Di::reset();
    KonumServisi::setInstance(nullptr);
    return count;
}
