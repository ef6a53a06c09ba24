/*
 * Pictures the teacher's daily pages by opening each one in a new home window, waiting for its
 * loads to fail and then overwriting the result with demo values. render holds a table of pages,
 * routes and states and runs it for both themes and both sizes; doldur turns a page name and a
 * state into writes on the matching controller. The page names are plain strings shared by the
 * table and the branches of doldur, so a name changed in one place only would leave that page
 * without its demo values.
 */
#include "gallery_window.h"
#include "ogretmen_gunluk_screens.h"

#include "app/core/theme/role_theme_provider.h"
#include "app/core/theme/theme_controller.h"
#include "app/modules/kres/controllers/kres_akis_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_akis_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_aktivite_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_auth_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_fotograflar_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_gun_sonu_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_iletisim_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_nav.h"
#include "app/modules/ogretmen/views/ogretmen_akis_view.h"
#include "app/modules/ogretmen/views/ogretmen_aktivite_view.h"
#include "app/modules/ogretmen/views/ogretmen_fotograflar_view.h"
#include "app/modules/ogretmen/views/ogretmen_gun_sonu_view.h"
#include "app/modules/ogretmen/views/ogretmen_iletisim_view.h"
#include "app/records/ortak/user_model.h"
#include "app/routes/core/app_routes.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "main.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <boost/json.hpp>

namespace {

namespace json = boost::json;

using GalleryWindow::settle;

// Has the same name as a function in another gallery source; the anonymous namespace keeps the two
// apart, so each can use its own user data.
void signInDemoTeacher()
{
    // Di::put hands back a reference to the registered controller, and the user is then set on
    // that object. The id 3 appears again as Elif Kaya in the staff list of doldur.
    auto &auth = Di::put(std::make_shared<OgretmenAuthController>(), {.permanent = true});
    const json::object u{{"id", 3},           {"role", "ogretmen"}, {"email", "ogretmen@demo.zivezov"},
                         {"phone", "5550000002"}, {"ad", "Elif"},   {"soyad", "Kaya"},
                         {"foto_url", nullptr}, {"kres_id", 1},     {"aktif", 1}};
    auth.user = std::make_shared<const UserModel>(UserModel::fromJson(u));
}

Navigator *openTeacherHome(QWidget &window, QSize size, bool dark)
{
    // signInDemoTeacher is passed as a function and not called here, so openHome decides when the
    // user is set.
    return GalleryWindow::openHome(window, size, dark, AppRole::ogretmen, AppRoutes::ogretmenHome,
                                   signInDemoTeacher);
}

json::object cocuk(int id, const char *ad, const char *soyad, int sinif)
{
    // Gives the fields that two different models read: CocukModel on the day-end page and
    // OgretmenGaleriCocuk on the photos page. A key renamed here changes both.
    return json::object{{"id", id}, {"kres_id", 1}, {"ad", ad}, {"soyad", soyad}, {"sinif_id", sinif}};
}

// Demo values over what the failed loads (the gallery has no backend) left.
void doldur(QWidget &window, const QString &sayfa, const QString &durum)
{
    // The classes are set before the state is looked at, so even the "hata" pictures have them and
    // only the page's own load shows as failed. Ids 1 and 3 are the sinif_id values used by the
    // children and activities below. Pages with no branch, such as "ayarlar" or "profil", get
    // nothing more than this.
    auto &secim = OgretmenSinifSecimController::shared();
    secim.siniflar.setValue(QList<OgretmenSinifOzet>{{1, QStringLiteral("Papatyalar")}, {3, QStringLiteral("Yıldızlar")}});
    if (durum == QLatin1String("hata"))
        return;
    const bool veri = durum == QLatin1String("veri");
    if (sayfa == QLatin1String("gun-sonu")) {
        // This page and the photos page are reached through their view, so the page has to be open
        // inside window before doldur runs. The other branches ask Di for the controller.
        auto *v = window.findChild<OgretmenGunSonuView *>();
        if (!v) return;
        auto &c = v->controller();
        if (!veri) return;
        QList<CocukModel> liste{CocukModel::fromJson(cocuk(1, "Ada", "Yılmaz", 1)), CocukModel::fromJson(cocuk(5, "Ela", "Şahin", 1))};
        c.cocuklar.setValue(liste);
        // The chosen child is the first of the list, id 1, and the report set next carries
        // cocuk_id 1. Keep the two equal, or the report would belong to a child other than the
        // selected one.
        c.secilen = liste.first();
        c.mevcut.setValue(GunSonuModel::fromJson(json::object{{"cocuk_id", 1}, {"tarih", "2026-12-17"}, {"veli_reaksiyon", "alkis"}, {"veli_not", "Teşekkürler!"}}));
        // The form fields are written one by one, since they are separate from the stored report
        // in mevcut, which here brings only the parent's reaction and note.
        c.kahvalti = OgunSonuc::yedi;
        c.ogle = OgunSonuc::azYedi;
        c.uyku = UykuSonuc::iyi;
        c.uykuBaslangic = QStringLiteral("13:05");
        c.uykuBitis = QStringLiteral("14:30");
        c.mood = MoodSonuc::mutlu;
        c.genelNot = QStringLiteral("Resim etkinliğinde çok keyifliydi.");
    } else if (sayfa == QLatin1String("akis")) {
        // Only the first page of the feed is set. The empty state is a value with no rows, which
        // differs from a load that failed.
        if (!veri) { Di::find<OgretmenAkisController>().akis.first.setValue({}); return; }
        Di::find<OgretmenAkisController>().akis.first.setValue(AkisSayfasi::sayfa(json::object{{"akis", json::array{
            json::object{{"id", 2}, {"tip", "metin"}, {"metin", "Bugün harflerle tanıştık."}, {"created_at", "2026-12-17 10:15:00"},
                         {"paylasan_ad", "Elif"}, {"paylasan_soyad", "Kaya"}, {"paylasan_role", "ogretmen"}, {"medya", json::array{}},
                         {"begeni_sayisi", 2}, {"yorum_sayisi", 1}},
            json::object{{"id", 1}, {"tip", "metin"}, {"metin", "Bahçede kardan adam yaptık!"}, {"created_at", "2026-12-16 11:30:00"},
                         {"paylasan_ad", "Elif"}, {"paylasan_soyad", "Kaya"}, {"paylasan_role", "ogretmen"}, {"medya", json::array{}},
                         {"begeni_sayisi", 5}, {"yorum_sayisi", 0}}}}}));
    } else if (sayfa == QLatin1String("fotograflar")) {
        auto *v = window.findChild<OgretmenFotograflarView *>();
        if (!v) return;
        auto &c = v->controller();
        // The children are set for "bos" as well, so the empty picture has a selected child
        // without media instead of a page without children.
        c.cocuklar.setValue({OgretmenGaleriCocuk::fromJson(cocuk(1, "Ada", "Yılmaz", 1)), OgretmenGaleriCocuk::fromJson(cocuk(5, "Ela", "Şahin", 1))});
        // Reads the list back from the state just set, so it must follow setValue: first() needs a
        // list with at least one element.
        c.seciliCocuk = c.cocuklar.value().first();
        if (veri)
            c.medyalar.setValue({OgretmenMedya::fromJson({{"id", 101}, {"tip", "resim"}, {"url", ""}}), OgretmenMedya::fromJson({{"id", 102}, {"tip", "video"}}),
                                 OgretmenMedya::fromJson({{"id", 103}, {"tip", "resim"}})});
        else
            c.medyalar.setValue({});
    } else if (sayfa == QLatin1String("aktivite")) {
        auto &c = Di::find<OgretmenAktiviteController>();
        // The two activities are the fullest and the barest case. The first has a time, a place, a
        // fee and an approval date five days before the trip (2027-01-10 for 2027-01-15); the
        // second has just a name and a date.
        if (!veri)
            c.aktiviteler.setValue({});
        else
            c.aktiviteler.setValue({AktiviteModel::fromJson(json::object{{"id", 101}, {"kres_id", 1}, {"sinif_id", 1}, {"ad", "Hayvanat Bahçesi Gezisi"},
                                                                        {"tarih", "2027-01-15"}, {"saat", "09:00:00"}, {"konum", "Şehir Hayvanat Bahçesi"},
                                                                        {"ucret", 1500.0}, {"son_onay_tarihi", "2027-01-10"}}),
                                  AktiviteModel::fromJson(json::object{{"id", 102}, {"kres_id", 1}, {"sinif_id", 3}, {"ad", "Kütüphane Ziyareti"},
                                                                        {"tarih", "2026-12-23"}})});
    } else if (sayfa == QLatin1String("iletisim")) {
        // There is no empty state for this page: the table in render lists only "veri" and "hata"
        // for it.
        if (veri)
            Di::find<OgretmenIletisimController>().veri.setValue(OgretmenIletisimVerisi::oku(json::object{
                {"kres", json::object{{"id", 1}, {"ad", "Minik Adımlar Kreşi"}, {"telefon", "0212 000 00 00"}, {"email", "info@minikadimlar.test"},
                                      {"adres", "Çiçek Sk. 5"}, {"ilce", "Kadıköy"}, {"il", "İstanbul"}, {"latitude", 40.99}, {"longitude", 29.03},
                                      {"hakkinda", "Sevgi dolu bir ortamda oyunla öğrenme."}}},
                {"destek", json::object{{"ad", "Zivezov Idar Destek"}, {"telefon", "0850 000 00 00"}, {"email", "destek@zivezov.test"}, {"web", "https://zivezov.test"}}}}));
    } else if (sayfa == QLatin1String("kadromuz")) {
        // The rows go through the controller's own oku, so the picture depends on the same reading
        // of the JSON. The last row has a kadromuz_unvan with a space at each end, and the other
        // two have none.
        if (veri)
            Di::find<OgretmenKadroController>().kadro.setValue(OgretmenKadroController::oku(json::object{{"kadro", json::array{
                json::object{{"id", 2}, {"role", "kres"}, {"ad", "Ayşe"}, {"soyad", "Yılmaz"}},
                json::object{{"id", 3}, {"role", "ogretmen"}, {"ad", "Elif"}, {"soyad", "Kaya"}},
                json::object{{"id", 6}, {"role", "ogretmen"}, {"ad", "Zeynep"}, {"soyad", "Arslan"}, {"kadromuz_unvan", " Rehber Öğretmen "}}}}}));
        else
            Di::find<OgretmenKadroController>().kadro.setValue({});
    }
}

} // namespace

namespace OgretmenGunlukScreens {

int render(const QString &out)
{
    struct Size {
        QString name;
        int w, h;
    };
    const QList<Size> sizes{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("desktop"), 1440, 900}};
    struct Sahne {
        QString sayfa;
        QString rota;
        QStringList durumlar;
    };
    // Each page names its own states, because not every page has all three. The first six pages
    // give 2, 3, 3, 3, 2 and 3 states and the other seven give one each, so one pass makes 23
    // pictures and the four mixes of theme and size make 92. A new data page needs a row here and
    // a branch in doldur.
    const QList<Sahne> sahneler{
        {QStringLiteral("gun-sonu"), AppRoutes::ogretmenGunSonu, {QStringLiteral("veri"), QStringLiteral("bos")}},
        {QStringLiteral("akis"), AppRoutes::ogretmenAkis, {QStringLiteral("veri"), QStringLiteral("bos"), QStringLiteral("hata")}},
        {QStringLiteral("fotograflar"), AppRoutes::ogretmenFotograflar, {QStringLiteral("veri"), QStringLiteral("bos"), QStringLiteral("hata")}},
        {QStringLiteral("aktivite"), AppRoutes::ogretmenAktivite, {QStringLiteral("veri"), QStringLiteral("bos"), QStringLiteral("hata")}},
        {QStringLiteral("iletisim"), AppRoutes::ogretmenIletisim, {QStringLiteral("veri"), QStringLiteral("hata")}},
        {QStringLiteral("kadromuz"), AppRoutes::ogretmenKadromuz, {QStringLiteral("veri"), QStringLiteral("bos"), QStringLiteral("hata")}},
        {QStringLiteral("ayarlar"), AppRoutes::ogretmenAyarlar, {QStringLiteral("veri")}},
        {QStringLiteral("bildirim-ayarlari"), AppRoutes::ogretmenBildirimAyarlari, {QStringLiteral("hata")}},
        {QStringLiteral("dil-ayarlari"), AppRoutes::ogretmenDilAyarlari, {QStringLiteral("veri")}},
        {QStringLiteral("yenilikler"), AppRoutes::ogretmenYenilikler, {QStringLiteral("veri")}},
        {QStringLiteral("kullanim-kilavuzu"), AppRoutes::ogretmenKullanimKilavuzu, {QStringLiteral("veri")}},
        {QStringLiteral("profil"), AppRoutes::ogretmenProfilDuzenle, {QStringLiteral("veri")}},
        {QStringLiteral("sifre"), AppRoutes::ogretmenSifreDegistir, {QStringLiteral("veri")}},
    };
    int count = 0;
    for (const bool dark : {false, true}) {
        for (const Size &size : sizes) {
            for (const Sahne &s : sahneler) {
                for (const QString &durum : s.durumlar) {
                    // Every picture starts from a reset container and a new window, so values set
                    // for one state do not carry over into the next.
                    Di::reset();
                    QWidget window;
                    Navigator *root = openTeacherHome(window, QSize(size.w, size.h), dark);
                    // The route is pushed from the page that is current at this moment, the home
                    // page. The result is kept in a local, so it lives to the end of the pass and
                    // is destroyed before window.
                    auto push = OgretmenContentNav::push(root->currentPage(), s.rota);
                    Q_UNUSED(push)
                    settle(400);
                    // The page change is finished before the demo values go in, so the picture
                    // does not catch it halfway.
                    root->finishTransition();
                    // Has to come after the first settle: the page and its controller must be
                    // there, and the failed loads must be over so they do not overwrite these
                    // values.
                    doldur(window, s.sayfa, durum);
                    settle(400);
                    // Gives names like ogretmen_akis_bos_mobile_light.png. All parts are filled in
                    // by one arg call, so a percent sign in out is not taken for a placeholder.
                    // The out directory must already exist, as save does not create it.
                    window.grab().save(QStringLiteral("%1/ogretmen_%2_%3_%4_%5.png")
                                           .arg(out, s.sayfa, durum, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
                    ++count;
                    // Done while window is still alive, since window goes away at the closing
                    // brace.
                    Router::setRoot(nullptr);
                }
            }
        }
    }
    return count;
}

} // namespace OgretmenGunlukScreens
