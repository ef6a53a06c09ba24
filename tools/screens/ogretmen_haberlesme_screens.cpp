/*
 * Pictures the teacher's communication pages, each with rows, without rows and with an error. For
 * every picture render opens a new home window, pushes the page, waits for its loads to end and
 * calls doldur, which picks the controller by page name and passes the rows to koy. koy alone
 * turns the state name into a value or an error, so the branches of doldur only supply rows.
 * Unlike a failure left over from a load, the error here is written explicitly with a fixed text.
 */
#include "gallery_window.h"
#include "ogretmen_haberlesme_screens.h"

#include "app/modules/ogretmen/controllers/ogretmen_auth_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_duyuru_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_gorusme_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_kurum_zili_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_talep_controller.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_nav.h"
#include "app/records/ortak/user_model.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <boost/json.hpp>

namespace {

namespace json = boost::json;

using GalleryWindow::settle;

void signInDemoTeacher()
{
    // The user id 3 is also the hedef_id of the meetings in doldur, which makes this teacher the
    // other party in all of them.
    auto &auth = Di::put(std::make_shared<OgretmenAuthController>(), {.permanent = true});
    const json::object u{{"id", 3},           {"role", "ogretmen"}, {"email", "ogretmen@demo.zivezov"},
                         {"phone", nullptr},   {"ad", "Elif"},       {"soyad", "Kaya"},
                         {"foto_url", nullptr}, {"kres_id", 1},      {"aktif", 1}};
    auth.user = std::make_shared<const UserModel>(UserModel::fromJson(u));
}

// Sets the state to the demo rows, nothing, or a failure (the gallery has no backend).
template<class T>
void koy(LoadState<QList<T>> &state, const QString &durum, QList<T> veri)
{
    // T is taken from state alone, which lets callers pass a bare braced list as veri. The rows
    // are therefore built on every call, also when the state is empty or failed and they are
    // dropped.
    if (durum == QLatin1String("hata")) {
        // Clears the state first, so the error does not stand next to a value from before.
        state.reset();
        state.setError(QStringLiteral("İnternet bağlantısı yok"));
        return;
    }
    // Any state name other than "veri" and "hata" ends up here as an empty list, so a mistyped
    // name gives the "bos" picture.
    state.setValue(durum == QLatin1String("veri") ? std::move(veri) : QList<T>{});
}

void doldur(const QString &sayfa, const QString &durum)
{
    // The class names are set for every page and state, also for "hata". Their ids are what
    // sinif_id refers to in the rows below: 1 is Papatyalar.
    OgretmenSinifSecimController::shared().siniflar.setValue(
        QList<OgretmenSinifOzet>{{1, QStringLiteral("Papatyalar")}, {3, QStringLiteral("Yıldızlar")}});
    // Three routes share one controller, so all three of its lists are set whichever of them is
    // open. That way no list is left in its failed state behind the visible one.
    if (sayfa == QLatin1String("duyurular") || sayfa == QLatin1String("bultenler") || sayfa == QLatin1String("anketler")) {
        auto &c = Di::find<OgretmenDuyuruController>();
        // One announcement is tied to class 1 and the other has a null sinif_id, so both kinds are
        // in the picture, one with 5 readers and one with 0.
        koy(c.duyurular, durum, {Duyuru::fromJson({{"id", 1}, {"kres_id", 1}, {"sinif_id", 1}, {"baslik", "Pijama günü"},
                                                   {"icerik", "Yarın çocuklarımız pijamalarıyla gelebilir."},
                                                   {"created_at", "2026-12-16 15:00:00"}, {"okuyan_sayisi", 5}}),
                                 Duyuru::fromJson({{"id", 2}, {"kres_id", 1}, {"sinif_id", nullptr}, {"baslik", "Yılbaşı şenliği"},
                                                   {"icerik", "30 Aralık saat 15:00'te şenliğimiz var."},
                                                   {"created_at", "2026-12-15 09:00:00"}, {"okuyan_sayisi", 0}})});
        koy(c.bultenler, durum, {Bulten::fromJson({{"id", 1}, {"kres_id", 1}, {"sinif_id", 1}, {"baslik", "Aralık Bülteni"},
                                                   {"aciklama", "Bu ay neler yaptık?"}, {"pdf_url", "https://ornek.test/aralik.pdf"},
                                                   {"created_at", "2026-12-01 09:00:00"}, {"okuyan_sayisi", 7}})});
        // The numbers have to agree with each other: the options have 3 and 1 votes, which add up
        // to the 4 in oy_veren_sayisi, out of a hedef_sayisi of 12. kullanici_oylari is empty, so
        // the user has no vote of their own among them.
        koy(c.anketler, durum, {Anket::fromJson({{"id", 7}, {"kres_id", 1}, {"sinif_id", 1}, {"baslik", "Piknik günü"}, {"aktif", 1},
                                                 {"secenekler", json::array{json::object{{"id", 1}, {"metin", "Cuma"}, {"oy_sayisi", 3}},
                                                                            json::object{{"id", 2}, {"metin", "Cumartesi"}, {"oy_sayisi", 1}}}},
                                                 {"kullanici_oylari", json::array{}}, {"oy_veren_sayisi", 4}, {"hedef_sayisi", 12},
                                                 {"yorumlar", json::array{json::object{{"yorum", "Cuma daha uygun."}}}}})});
    } else if (sayfa == QLatin1String("gorusmelerim")) {
        // The durum parameter is the status of one meeting and hides the outer durum, which is the
        // state of the picture; the koy call after the lambda uses the outer one.
        const auto g = [](int id, const char *durum, const char *baslatan) {
            return GorusmeModel::fromJson({{"id", id}, {"kres_id", 1}, {"veli_id", 4}, {"hedef_id", 3}, {"tarih", "2026-12-22"},
                                           {"saat", "16:30:00"}, {"durum", durum}, {"baslatan_rol", baslatan}, {"konu", "Uyku düzeni"},
                                           {"veli_ad", "Murat"}, {"veli_soyad", "Demir"}, {"cocuk_ad", "Ada"}, {"cocuk_soyad", "Demir"}});
        };
        // Four meetings that differ only in id, status and starting side: "beklemede" appears once
        // from each side, then one is approved and one rejected.
        koy(Di::find<OgretmenGorusmeController>().gorusmeler, durum,
            {g(1, "beklemede", "veli"), g(2, "beklemede", "ogretmen"), g(3, "onaylandi", "veli"), g(4, "reddedildi", "veli")});
    } else if (sayfa == QLatin1String("talepler")) {
        // The first request is pending, has a date range and no reply; the second is approved, has
        // a reply and no dates. Together they show which fields a row can lack.
        koy(Di::find<OgretmenTalepController>().talepler, durum,
            {OgretmenTalep::fromJson({{"id", 1}, {"tip", "izin"}, {"baslik", "Yıllık izin"}, {"baslangic", "2027-02-02"},
                                      {"bitis", "2027-02-06"}, {"durum", "beklemede"}, {"created_at", "2026-12-10 12:00:00"}}),
             OgretmenTalep::fromJson({{"id", 2}, {"tip", "avans"}, {"baslik", "Ocak avansı"}, {"durum", "onaylandi"},
                                      {"yanit", "Ödeme 3 Ocak'ta yapılacak."}, {"created_at", "2026-12-01 09:00:00"}})});
    } else if (sayfa == QLatin1String("kurum-zili")) {
        // One record per direction and per status: "teslim" still waiting with a note, and "alma"
        // completed without one.
        koy(Di::find<OgretmenKurumZiliController>().kayitlar, durum,
            {KurumZiliBildirimi::fromJson({{"id", 1}, {"yon", "teslim"}, {"eta_dakika", 5}, {"cocuk_ad", "Ela"}, {"cocuk_soyad", "Şahin"},
                                           {"veli_ad", "Ayşe"}, {"veli_soyad", "Şahin"}, {"aciklama", "Kapıdayız"},
                                           {"created_at", "2026-12-18 08:35:00"}, {"durum", "beklemede"}}),
             KurumZiliBildirimi::fromJson({{"id", 2}, {"yon", "alma"}, {"eta_dakika", 15}, {"cocuk_ad", "Ada"}, {"cocuk_soyad", "Demir"},
                                           {"veli_ad", "Murat"}, {"veli_soyad", "Demir"}, {"created_at", "2026-12-17 16:50:00"},
                                           {"durum", "tamamlandi"}})});
    }
}

} // namespace

namespace OgretmenHaberlesmeScreens {

int render(const QString &out)
{
    struct Size {
        QString name;
        int w, h;
    };
    const QList<Size> sizes{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("desktop"), 1440, 900}};
    // Each name is both the key that doldur compares and a part of the file name. The names differ
    // from those of the daily pages, which use the same ogretmen_ pattern, so both sets can go
    // into one directory.
    const QList<QPair<QString, QString>> sayfalar{
        {QStringLiteral("duyurular"), AppRoutes::ogretmenDuyurularBulten}, {QStringLiteral("bultenler"), AppRoutes::ogretmenBultenler},
        {QStringLiteral("anketler"), AppRoutes::ogretmenAnketler},         {QStringLiteral("gorusmelerim"), AppRoutes::ogretmenGorusmelerim},
        {QStringLiteral("talepler"), AppRoutes::ogretmenTalepler},         {QStringLiteral("kurum-zili"), AppRoutes::ogretmenKurumZili},
    };
    const QStringList durumlar{QStringLiteral("veri"), QStringLiteral("bos"), QStringLiteral("hata")};
    // Ends at 72: six pages in three states, for two themes and two sizes.
    int count = 0;
    for (const bool dark : {false, true}) {
        for (const Size &size : sizes) {
            for (const auto &[sayfa, rota] : sayfalar) {
                for (const QString &durum : durumlar) {
                    // Controllers and window are renewed for each picture, so an error set for one
                    // state cannot show up in the next.
                    Di::reset();
                    QWidget window;
                    Navigator *root = GalleryWindow::openHome(window, QSize(size.w, size.h), dark, AppRole::ogretmen,
                                                              AppRoutes::ogretmenHome, signInDemoTeacher);
                    // Keeps the result until the end of the pass; as it is declared after window,
                    // it is destroyed first.
                    auto push = OgretmenContentNav::push(root->currentPage(), rota);
                    Q_UNUSED(push)
                    settle(400);
                    root->finishTransition();
                    // Runs between the two waits: the first lets the failed loads finish so they
                    // cannot replace the demo rows, and the second gives the page time to show
                    // them.
                    doldur(sayfa, durum);
                    settle(400);
                    window.grab().save(QStringLiteral("%1/ogretmen_%2_%3_%4_%5.png")
                                           .arg(out, sayfa, durum, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
                    ++count;
                    // Drops the root before window is destroyed at the end of the pass.
                    Router::setRoot(nullptr);
                }
            }
        }
    }
    return count;
}

} // namespace OgretmenHaberlesmeScreens
