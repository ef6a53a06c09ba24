/*
 * Opens the teacher's record and calendar pages one after another in a window, puts demo values
 * into their controllers and saves a picture of each. render() walks through themes, sizes, pages
 * and states; for each picture it opens the teacher home, pushes the page and waits, then doldur()
 * looks up the page's controllers and sets their values. The wait has to come first: the page's
 * own loads must have failed before the demo values go in, or a late failure would replace them.
 * Child id 1 ties the page argument to the controller tags.
 */
#include "ogretmen_kayit_screens.h"

#include "gallery_window.h"

#include "app/modules/ogretmen/controllers/ogretmen_akademik_takvim_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_auth_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_cocuk_detay_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_cocuk_gelisim_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_ders_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_egitim_plan_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_etkinlik_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_gozlem_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_saglik_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_yemek_controller.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_nav.h"
#include "app/modules/ogretmen/widgets/ogretmen_cocuk_secim_listesi.h"
#include "app/records/ortak/user_model.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QDate>
#include <boost/json.hpp>

#include <utility>

namespace {

namespace json = boost::json;
using GalleryWindow::settle;

// Passed to GalleryWindow::openHome as a callback. It puts a new auth controller into Di and hands
// it a ready user, so no login request is needed to reach the teacher pages.
void signInDemoTeacher()
{
    auto &auth = Di::put(std::make_shared<OgretmenAuthController>(), {.permanent = true});
    // kres_id 1 is the value the demo lessons, menu, events and plan below carry too, so the
    // signed-in teacher and the records belong together.
    const json::object u{{"id", 3}, {"role", "ogretmen"}, {"email", "ogretmen@demo.zivezov"}, {"phone", "5550000002"},
                         {"ad", "Elif"}, {"soyad", "Kaya"}, {"foto_url", nullptr}, {"kres_id", 1}, {"aktif", 1}};
    // The user is held as a shared const object: to change it, build a new UserModel and replace
    // the pointer.
    auth.user = std::make_shared<const UserModel>(UserModel::fromJson(u));
}

// Turns JSON objects into a list of T through T::fromJson, so the demo rows pass through the
// model's own parsing instead of having fields set by hand. The order is kept, and an empty
// initializer list gives an empty QList.
template<class T>
QList<T> liste(std::initializer_list<json::object> kayitlar)
{
    QList<T> l;
    for (const json::object &o : kayitlar) l.append(T::fromJson(o));
    return l;
}

// Gives today's date as ISO text, moved by a number of days: on 2026-12-14, gun() is "2026-12-14"
// and gun(-2) is "2026-12-12". Records dated this way stay near the current day whenever the
// gallery is run.
std::string gun(int eklenen = 0) { return QDate::currentDate().addDays(eklenen).toString(Qt::ISODate).toStdString(); }

// Demo values over what the failed loads (the gallery has no backend) left; "hata" keeps them.
void doldur(QWidget &window, const QString &sayfa, const QString &durum)
{
    // Set before the early return below, so the class list is filled in the error pictures as well
    // and the failure shown is that of the page's own data.
    OgretmenSinifSecimController::shared().siniflar.setValue(
        QList<OgretmenSinifOzet>{{1, QStringLiteral("Papatyalar")}, {3, QStringLiteral("Yıldızlar")}});
    // Nothing more to do for "hata": the failed loads have already left the controllers in the
    // state to be pictured.
    if (durum == QLatin1String("hata")) return;
    const bool veri = durum == QLatin1String("veri");
    // The entry pages and the report page share one branch because they are filled through the
    // child picker widget, not through a tagged controller.
    if (sayfa.endsWith(QLatin1String("-giris")) || sayfa == QLatin1String("gelisim-raporu")) {
        QList<OgretmenCocukSatiri> cocuklar;
        // The id is taken from the list size before the append, so Ada, Kerem and Zeynep get 1, 2
        // and 3. For "bos" the loop is skipped and the empty list itself is set, which replaces
        // the load error.
        if (veri)
            for (const auto &[ad, soyad] : {std::pair{"Ada", "Demir"}, std::pair{"Kerem", "Yılmaz"}, std::pair{"Zeynep", "Kara"}})
                cocuklar.append(OgretmenCocukSatiri::fromVariant(
                    {{"id", int(cocuklar.size()) + 1}, {"ad", QString::fromUtf8(ad)}, {"soyad", QString::fromUtf8(soyad)},
                     {"sinif_ad", QStringLiteral("Papatyalar")}, {"dogum_tarihi", QStringLiteral("2022-03-04")}}));
        // The pickers are found by widget type inside the window, so the page must already be
        // built when this runs.
        for (auto *liste : window.findChildren<OgretmenCocukSecimListesi *>()) liste->kaynak().cocuklar.setValue(cocuklar);
    } else if (sayfa == QLatin1String("cocuk-detay")) {
        // The 1 in the tag is the id of the child render() passes as the page argument. If that id
        // changes, this lookup and the tagOf(1) calls below must change with it.
        auto &c = Di::find<OgretmenCocukDetayController>(QStringLiteral("cocuk_detay_1"));
        c.veliler.setValue(veri ? liste<OgretmenVeliSatiri>({json::object{{"ad", "Murat"}, {"soyad", "Demir"}, {"telefon", "5550000004"}}})
                                : QList<OgretmenVeliSatiri>());
        c.yetkililer.setValue(veri ? liste<TeslimYetkili>({json::object{{"id", 1}, {"cocuk_id", 1}, {"ad_soyad", "Nur Demir"},
                                                                        {"yakinlik", "Anneanne"}, {"telefon", "5550000051"}}})
                                   : QList<TeslimYetkili>());
        // The permission runs from today to tomorrow, so it covers the day of the run and agrees
        // with bugun_gecerli being 1.
        c.izinler.setValue(veri ? liste<TeslimIzin>({json::object{{"id", 1}, {"cocuk_id", 1}, {"ad_soyad", "Seda Kurt"}, {"yakinlik", "Aile dostu"},
                                                                  {"baslangic", gun()}, {"bitis", gun(1)}, {"durum", "aktif"}, {"bugun_gecerli", 1}}})
                                : QList<TeslimIzin>());
    } else if (sayfa == QLatin1String("saglik-detay")) {
        // The tag combines a kind and the child id. Just the "ilac" tab is filled here; another
        // tab of the page would have its own tag.
        auto &c = Di::find<OgretmenSaglikTabController>(OgretmenSaglikTabController::tagOf(QStringLiteral("ilac"), 1));
        // One dose is still to be given and one was given yesterday, so both forms of a row are
        // pictured. The times also come in two shapes, "12:30" and "09:15:00".
        c.kayitlar.setValue(veri ? liste<OgretmenSaglikKaydi>({json::object{{"id", 1}, {"tarih", gun()}, {"saat", "12:30"}, {"ilac_adi", "Parol şurubu"},
                                                                            {"doz", "5 ml"}, {"aciklama", "Öğle yemeğinden sonra"}, {"verildi", 0}},
                                                               json::object{{"id", 2}, {"tarih", gun(-1)}, {"saat", "09:15:00"}, {"ilac_adi", "Vitamin damlası"},
                                                                            {"verildi", 1}, {"verildi_tarih", gun(-1) + " 09:40:12"}}})
                                 : QList<OgretmenSaglikKaydi>());
    } else if (sayfa == QLatin1String("olay-detay")) {
        auto &c = Di::find<OgretmenOlayController>(OgretmenOlayController::tagOf(1));
        c.kayitlar.setValue(veri ? liste<OlayKaydi>({json::object{{"id", 1}, {"cocuk_id", 1}, {"tarih", gun(-2)}, {"saat", "10:45:00"}, {"tip", "kaza"},
                                                                  {"siddet", "orta"}, {"baslik", "Bahçede düştü"}, {"aciklama", "Koşarken dizini sıyırdı."},
                                                                  {"yer", "Bahçe"}, {"veli_bilgilendirildi", 1}}})
                                 : QList<OlayKaydi>());
    } else if (sayfa == QLatin1String("gozlem-detay")) {
        auto &c = Di::find<OgretmenGozlemController>(OgretmenGozlemController::tagOf(1));
        c.notlar.setValue(veri ? liste<GozlemNotu>({json::object{{"id", 1}, {"cocuk_id", 1}, {"tarih", gun(-1)}, {"kategori", "motor"},
                                                                 {"not", "Makasla düz çizgi üzerinde kesebiliyor."}, {"yazan_ad", "Elif"}, {"yazan_soyad", "Kaya"}}})
                               : QList<GozlemNotu>());
    } else if (sayfa == QLatin1String("gelisim-detay")) {
        auto &c = Di::find<OgretmenCocukGelisimController>(OgretmenCocukGelisimController::tagOf(1));
        // The scores mix numbers (3 and 4) with the text "4", so the parser meets both kinds of
        // value.
        c.raporlar.setValue(veri ? liste<OgretmenGelisimRaporu>({json::object{{"id", 1}, {"tarih", "2026-10-15"}, {"baslik", "Ekim Ara Değerlendirme"},
                                                                              {"donem", "2026-2027/1"}, {"dil", 3}, {"sosyal", 4}, {"motor", "4"},
                                                                              {"pdf_url", "/uploads/demo/bulten.pdf"}}})
                                 : QList<OgretmenGelisimRaporu>());
    } else if (sayfa == QLatin1String("ders-programi")) {
        auto &c = Di::find<OgretmenDersController>(OgretmenDersController::tag);
        c.dersler.setValue(veri ? liste<DersModel>({json::object{{"id", 0}, {"kres_id", 1}, {"sinif_id", 1}, {"tarih", gun()}, {"baslangic", "09:00"},
                                                                 {"bitis", "09:40"}, {"baslik", "Sabah çemberi"}},
                                                    json::object{{"id", 2}, {"kres_id", 1}, {"sinif_id", 1}, {"tarih", gun()}, {"baslangic", "10:00"},
                                                                 {"bitis", "10:40"}, {"baslik", "Müzik"}, {"aciklama", "Ritim çalışması"}}})
                                : QList<DersModel>());
    } else if (sayfa == QLatin1String("yemek-programi")) {
        auto &c = Di::find<OgretmenYemekController>(OgretmenYemekController::tag);
        // The menu is a single optional record, not a list, so its empty state is std::nullopt.
        c.menu.setValue(veri ? std::optional<YemekMenuModel>(YemekMenuModel::fromJson(json::object{
                                   {"id", 1}, {"kres_id", 1}, {"tarih", gun()}, {"kahvalti", "Omlet, peynir"}, {"ogle", "Mercimek çorbası, pilav"},
                                   {"ikindi", "Muz"}, {"notlar", "Cuma meyve günü"}}))
                             : std::nullopt);
    } else if (sayfa == QLatin1String("etkinlik-takvimi")) {
        auto &c = Di::find<OgretmenEtkinlikController>(OgretmenEtkinlikController::tag);
        // The first event is today, for class 1 and without a time; the second is three days
        // ahead, has a time and carries a null sinif_id.
        c.etkinlikler.setValue(veri ? liste<Etkinlik>({json::object{{"id", 1}, {"kres_id", 1}, {"sinif_id", 1}, {"ad", "Pijama günü"}, {"tarih", gun()},
                                                                     {"tip", "ozel_gun"}, {"sinif_ad", "Papatyalar"}},
                                                        json::object{{"id", 2}, {"kres_id", 1}, {"sinif_id", nullptr}, {"ad", "Yılbaşı şenliği"},
                                                                     {"tarih", gun(3)}, {"saat", "15:00:00"}, {"tip", "etkinlik"}}})
                                    : QList<Etkinlik>());
    } else if (sayfa == QLatin1String("egitim-plan")) {
        auto &c = Di::find<OgretmenEgitimPlanController>(OgretmenEgitimPlanController::tag);
        c.planlar.setValue(veri ? liste<ortak::EgitimPlan>({json::object{{"id", 1}, {"kres_id", 1}, {"sinif_id", 1}, {"sinif_ad", "Papatyalar"},
                                                                          {"baslik", "Kış geldi"}, {"hafta_baslangic", "2026-12-14"},
                                                                          {"hafta_bitis", "2026-12-18"}, {"tema", "Mevsimler"}, {"durum", "aktif"},
                                                                          {"aktivite_sayisi", 3}}})
                                : QList<ortak::EgitimPlan>());
    } else if (sayfa == QLatin1String("akademik-takvim")) {
        auto &c = Di::find<OgretmenAkademikTakvimController>(OgretmenAkademikTakvimController::tag);
        // c.durum is the controller's own value and has nothing to do with the `durum` argument,
        // which names the picture's state. The list holds a one-day event without an end date and
        // a holiday with both dates.
        c.durum.setValue(veri ? liste<ortak::AkademikOlay>({json::object{{"id", 1}, {"baslik", "Müze gezisi"}, {"baslangic", gun(2)}, {"tip", "gezi"},
                                                                         {"tum_gun", 1}, {"sinif_id", 1}},
                                                            json::object{{"id", 2}, {"baslik", "Yarıyıl tatili"}, {"baslangic", "2027-01-25"},
                                                                         {"bitis", "2027-02-05"}, {"tip", "tatil"}, {"tum_gun", 1}}})
                              : QList<ortak::AkademikOlay>());
    }
}

} // namespace

namespace OgretmenKayitScreens {

// Takes one picture for each mix of 2 themes, 2 sizes, 14 pages and 3 states: 2 x 2 x 14 x 3 =
// 168, which is the count returned.
int render(const QString &out)
{
    struct Size {
        QString name;
        int w, h;
    };
    const QList<Size> sizes{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("desktop"), 1440, 900}};
    // The detail pages receive this map as their argument. Its id of 1 must agree with the tags
    // used in doldur(), otherwise the demo values would not reach the opened page.
    const QVariantMap ada{{"id", 1}, {"ad", QStringLiteral("Ada")}, {"soyad", QStringLiteral("Demir")}, {"sinif_ad", QStringLiteral("Papatyalar")},
                          {"dogum_tarihi", QStringLiteral("2022-03-04")}, {"kan_grubu", QStringLiteral("A Rh+")},
                          {"alerjiler", QStringLiteral("Yer fıstığı")}, {"acil_kisi", QStringLiteral("Murat Demir")},
                          {"acil_telefon", QStringLiteral("5550000004")}};
    // `sayfa` has two uses: it selects the branch in doldur() and becomes part of the file name.
    // `rota` and `args` are what gets pushed.
    struct Sahne {
        QString sayfa;
        QString rota;
        QVariant args;
    };
    // A page added here needs a branch in doldur() that matches its `sayfa`; without one its
    // "veri" and "bos" pictures would show the same failed load as "hata".
    const QList<Sahne> sahneler{
        {QStringLiteral("cocuk-detay"), AppRoutes::ogretmenCocukDetay, ada},
        {QStringLiteral("saglik-detay"), AppRoutes::ogretmenSaglikDetay, ada},
        {QStringLiteral("olay-detay"), AppRoutes::ogretmenOlayDetay, ada},
        {QStringLiteral("gozlem-detay"), AppRoutes::ogretmenGozlemDetay, ada},
        {QStringLiteral("gelisim-detay"), AppRoutes::ogretmenGelisimDetay, ada},
        {QStringLiteral("ders-programi"), AppRoutes::ogretmenDersProgrami, {}},
        {QStringLiteral("yemek-programi"), AppRoutes::ogretmenYemekProgrami, {}},
        {QStringLiteral("etkinlik-takvimi"), AppRoutes::ogretmenEtkinlikTakvimi, {}},
        {QStringLiteral("egitim-plan"), AppRoutes::ogretmenEgitimPlan, {}},
        {QStringLiteral("akademik-takvim"), AppRoutes::ogretmenAkademikTakvim, {}},
        {QStringLiteral("saglik-giris"), AppRoutes::ogretmenSaglikGiris, {}},
        {QStringLiteral("gozlem-giris"), AppRoutes::ogretmenGozlemGiris, {}},
        {QStringLiteral("olay-giris"), AppRoutes::ogretmenOlayGiris, {}},
        {QStringLiteral("gelisim-raporu"), AppRoutes::ogretmenGelisimRaporu, {}},
    };
    int count = 0;
    for (const bool dark : {false, true}) {
        for (const Size &size : sizes) {
            for (const Sahne &s : sahneler) {
                for (const QString durum : {QStringLiteral("veri"), QStringLiteral("bos"), QStringLiteral("hata")}) {
                    // Done before openHome, whose callback puts the auth controller in again, so
                    // each picture begins with its own set of controllers and no values from the
                    // previous one.
                    Di::reset();
                    QWidget window;
                    Navigator *root = GalleryWindow::openHome(window, QSize(size.w, size.h), dark, AppRole::ogretmen, AppRoutes::ogretmenHome,
                                                              signInDemoTeacher);
                    // The result is kept in a local and so lives until the end of this round;
                    // Q_UNUSED just silences the compiler warning.
                    auto push = OgretmenContentNav::push(root->currentPage(), s.rota, s.args);
                    Q_UNUSED(push)
                    settle(400);
                    // Ends the page transition at once, so the picture does not catch the page
                    // halfway in.
                    root->finishTransition();
                    doldur(window, s.sayfa, durum);
                    // Gives the widgets time to rebuild from the new values before the window is
                    // grabbed.
                    settle(400);
                    // A name looks like "ogretmen_cocuk-detay_veri_mobile_light.png".
                    // QPixmap::save does not create folders, so `out` must exist beforehand.
                    window.grab().save(QStringLiteral("%1/ogretmen_%2_%3_%4_%5.png")
                                           .arg(out, s.sayfa, durum, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
                    ++count;
                    // The window is a local and is destroyed at the end of this round. Clearing
                    // the root first keeps the router from holding a navigator that goes away with
                    // it.
                    Router::setRoot(nullptr);
                }
            }
        }
    }
    return count;
}

} // namespace OgretmenKayitScreens
