#include "demo_records.h"
#include "gallery_window.h"
#include "kayit_screens.h"

#include "app/core/theme/role_theme_provider.h"
#include "app/core/theme/theme_controller.h"
#include "app/modules/kres/controllers/kres_aday_controller.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/controllers/kres_on_kayit_controller.h"
#include "app/modules/kres/controllers/kres_sinif_controller.h"
#include "app/modules/kres/controllers/kres_veli_controller.h"
#include "app/modules/kres/controllers/kres_veli_gorusme_controller.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/views/kres_home_view.h"
#include "app/modules/kres/views/kres_on_kayit_view.h"
#include "app/modules/kres/views/kres_siniflar_view.h"
#include "app/modules/kres/views/kres_veliler_view.h"
#include "app/modules/kres/views/yonetim/kres_veli_gorusme_view.h"
#include "app/modules/kres/views/yonetim/kres_aday_view.h"
#include "app/routes/kres/kres_routes.h"
#include "main.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QDate>
#include <QElapsedTimer>
#include <boost/json.hpp>

namespace json = boost::json;

namespace {

using GalleryWindow::settle;

Navigator *openHome(QWidget &window, QSize size, bool dark)
{
    return GalleryWindow::openHome(window, size, dark, AppRole::kres, AppRoutes::kresHome,
                                   GalleryWindow::signInDemoManager);
}

json::object veli(int id, const char *ad, const char *soyad, const char *tel, int aktif, json::array cocuklar)
{
    return {{"id", id}, {"ad", ad}, {"soyad", soyad}, {"phone", tel}, {"email", std::string(ad) + ".aile@demo.zivezov"},
            {"aktif", aktif}, {"cocuklar", std::move(cocuklar)}};
}

json::object cocuk(int id, const char *ad, const char *soyad, const char *iliski)
{
    return {{"cocuk_id", id}, {"ad", ad}, {"soyad", soyad}, {"iliski", iliski}};
}

// Fills the page's controller as the demo institution would show it, or leaves it empty or
// failed; the gallery has no backend, so the loads the page starts fail and keep these.
void doldur(const QString &page, const QString &durum)
{
    const bool veri = durum == QLatin1String("veri") || durum == QLatin1String("form");
    const bool hata = durum == QLatin1String("hata");
    const QString mesaj = QStringLiteral("İnternet bağlantısı yok");
    const QString bugun = QDate::currentDate().toString(Qt::ISODate);
    if (page == QLatin1String("veliler")) {
        auto c = std::make_shared<KresVeliController>();
        Di::put(c);
        if (hata) return c->liste.setError(mesaj);
        QList<VeliModel> list;
        if (veri) {
            list << VeliModel::fromJson(veli(31, "Selin", "Ak", "5321234567", 1, {cocuk(1, "Deniz", "Ak", "anne")}))
                 << VeliModel::fromJson(veli(32, "Murat", "Kaya", "5337654321", 1,
                                             {cocuk(2, "Can", "Kaya", "baba"), cocuk(3, "Ela", "Kaya", "baba")}))
                 << VeliModel::fromJson(veli(33, "Zehra", "Demir", "5441112233", 0, {}));
        }
        c->liste.setValue(list);
    } else if (page == QLatin1String("siniflar")) {
        auto c = std::make_shared<KresSinifController>();
        Di::put(c);
        if (hata) return c->liste.setError(mesaj);
        QList<SinifModel> list;
        if (veri) {
            const json::object rows[] = {
                {{"id", 1}, {"ad", "Papatyalar"}, {"yas_grubu", "oyun"}, {"kapasite", 15}, {"kayitli_cocuk_sayisi", 12},
                 {"ogretmen_adi", "Zeynep Arslan"}, {"renk", "#F59E0B"}},
                {{"id", 2}, {"ad", "Yıldızlar"}, {"yas_grubu", "anaokulu"}, {"kapasite", 18}, {"kayitli_cocuk_sayisi", 18},
                 {"ogretmen_adi", "Elif Kaya"}, {"renk", "#6366F1"}},
                {{"id", 3}, {"ad", "Minikler"}, {"yas_grubu", "bebek"}, {"kayitli_cocuk_sayisi", 5}, {"renk", "#EC4899"}},
                {{"id", 4}, {"ad", "Kelebekler"}, {"yas_grubu", "hazirlik"}, {"kapasite", 20}, {"kayitli_cocuk_sayisi", 9}}};
            for (const auto &r : rows) list << SinifModel::fromJson(r);
        }
        c->liste.setValue(list);
    } else if (page == QLatin1String("on-kayit")) {
        auto c = std::make_shared<KresOnKayitController>();
        Di::put(c);
        if (hata) return c->liste.setError(mesaj);
        QList<json::object> list;
        if (veri) {
            list << json::object{{"id", 1}, {"durum", "beklemede"}, {"cocuk_ad", "Deniz"}, {"cocuk_soyad", "Ak"}, {"veli_ad", "Selin"},
                                 {"veli_soyad", "Ak"}, {"veli_telefon", "5321234567"}, {"dogum_tarihi", "2022-04-03"},
                                 {"istenen_sinif", "oyun"}}
                 << json::object{{"id", 2}, {"durum", "inceleniyor"}, {"cocuk_ad", "Ali Rıza"}, {"cocuk_soyad", "Kaya"},
                                 {"veli_ad", "Murat"}, {"veli_soyad", "Kaya"}, {"veli_telefon", "5337654321"},
                                 {"dogum_tarihi", "2021-09-12"}, {"istenen_sinif", "anaokulu"}}
                 << json::object{{"id", 3}, {"durum", "onaylandi"}, {"cocuk_ad", "Ela"}, {"cocuk_soyad", "Demir"},
                                 {"veli_ad", "Zehra"}, {"veli_soyad", "Demir"}}
                 << json::object{{"id", 4}, {"durum", "reddedildi"}, {"cocuk_ad", "Kuzey"}, {"cocuk_soyad", "Er"}};
        }
        c->liste.setValue(Demo::kayitlar<KresOnKayit>(list));
    } else if (page == QLatin1String("gorusmeler")) {
        auto c = std::make_shared<KresVeliGorusmeController>();
        Di::put(c);
        if (hata) return c->liste.setError(mesaj);
        QList<json::object> list;
        if (veri) {
            list << json::object{{"id", 1}, {"durum", "beklemede"}, {"konu", "Uyum süreci"}, {"veli_adi", "Selin Ak"},
                                 {"cocuk_adi", "Deniz Ak"}, {"tarih", bugun.toStdString() + " 10:00:00"}, {"saat", "10:00"}}
                 << json::object{{"id", 2}, {"durum", "onaylandi"}, {"konu", "Beslenme alışkanlıkları"}, {"veli_ad", "Murat"},
                                 {"veli_soyad", "Kaya"}, {"cocuk_ad", "Can"}, {"cocuk_soyad", "Kaya"}, {"tarih", "2026-12-21"},
                                 {"saat", "14:30"}, {"notlar", "Diyetisyen önerileri paylaşılacak; haftalık menü birlikte gözden geçirilecek."}}
                 << json::object{{"id", 3}, {"durum", "tamamlandi"}, {"konu", "Dönem değerlendirmesi"}, {"veli_adi", "Zehra Demir"},
                                 {"tarih", "2026-12-10"}, {"saat", "16:00"}};
        }
        c->liste.setValue(Demo::kayitlar<KresVeliGorusme>(list));
    } else if (page == QLatin1String("aday")) {
        auto c = std::make_shared<KresAdayController>();
        Di::put(c);
        if (hata) return c->liste.setError(mesaj);
        QList<Aday> list;
        if (veri) {
            list << Aday::fromJson({{"id", 1}, {"veli_ad", "Gizem Şahin"}, {"telefon", "532 111 22 33"}, {"cocuk_ad", "Mira"},
                                    {"kaynak", "Instagram"}, {"izlem_tarihi", "2026-12-19"}, {"durum", "yeni"}, {"oncelik", 0}})
                 << Aday::fromJson({{"id", 2}, {"veli_ad", "Okan Tekin"}, {"telefon", "533 444 55 66"}, {"cocuk_ad", "Efe"},
                                    {"kaynak", "Tavsiye"}, {"durum", "bekleme"}, {"oncelik", 1}})
                 << Aday::fromJson({{"id", 3}, {"veli_ad", "Ece Aydın"}, {"telefon", "505 777 88 99"}, {"durum", "tur_randevu"},
                                    {"oncelik", 0}});
            c->huni.setValue(AdayHuni::fromJson({{"durumlar", {{"yeni", 6}, {"arandi", 4}, {"tur_randevu", 3}, {"teklif", 2}, {"kayit", 5}}},
                                                 {"donusum_orani", 27.5}, {"bu_ay_yeni", 4}, {"bu_ay_kayit", 2}, {"bekleme", 3},
                                                 {"takip_gereken", 2}}));
        }
        c->liste.setValue(list);
    }
}

// The add form of the page shown in `window`.
void formAc(QWidget &window, const QString &page)
{
    if (page == QLatin1String("veliler")) {
        for (auto *v : window.findChildren<KresVelilerView *>())
            return KresVelilerView::ekleSheet(v, Di::findShared<KresVeliController>(), std::nullopt);
    } else if (page == QLatin1String("siniflar")) {
        for (auto *v : window.findChildren<KresSiniflarView *>())
            return KresSiniflarView::ekleSheet(v, Di::findShared<KresSinifController>(), std::nullopt);
    } else if (page == QLatin1String("on-kayit")) {
        for (auto *v : window.findChildren<KresOnKayitView *>())
            return KresOnKayitView::ekleSheet(v, Di::findShared<KresOnKayitController>());
    } else if (page == QLatin1String("gorusmeler")) {
        for (auto *v : window.findChildren<KresVeliGorusmeView *>())
            return KresVeliGorusmeView::ekleSheet(v, Di::findShared<KresVeliGorusmeController>());
    } else if (page == QLatin1String("aday")) {
        for (auto *v : window.findChildren<KresAdayView *>())
            return KresAdayView::form(v, Di::findShared<KresAdayController>(), v->controller().adaylar().value(1));
    }
}

} // namespace

int KayitScreens::render(const QString &out)
{
    struct Size {
        QString name;
        int w, h;
    };
    struct Page {
        QString key, route, title;
    };
    const QList<Size> sizes{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("desktop"), 1440, 900}};
    const QList<Page> pages{{QStringLiteral("veliler"), AppRoutes::kresVeliler, QStringLiteral("Veliler")},
                            {QStringLiteral("siniflar"), AppRoutes::kresSiniflar, QStringLiteral("Sınıflar")},
                            {QStringLiteral("on-kayit"), AppRoutes::kresOnKayit, QStringLiteral("Ön Kayıt")},
                            {QStringLiteral("gorusmeler"), AppRoutes::kresGorusmeler, QStringLiteral("Görüşmeler")},
                            {QStringLiteral("aday"), AppRoutes::kresAday, QString::fromUtf8(KresAdayView::kTitle)}};
    const QStringList durumlar{QStringLiteral("veri"), QStringLiteral("bos"), QStringLiteral("hata"), QStringLiteral("form")};
    int count = 0;
    for (const bool dark : {false, true}) {
        for (const Size &size : sizes) {
            for (const Page &page : pages) {
                for (const QString &durum : durumlar) {
                    Di::reset();
                    QWidget window;
                    Navigator *root = openHome(window, QSize(size.w, size.h), dark);
                    auto *home = qobject_cast<KresHomeView *>(root->currentPage());
                    if (!home) continue;
                    doldur(page.key, durum);
                    auto push = KresNav::push(home, page.route, page.title);
                    Q_UNUSED(push)
                    settle(300);
                    root->finishTransition();
                    if (durum == QLatin1String("form")) formAc(window, page.key);
                    settle(400);
                    window.grab().save(QStringLiteral("%1/kayit_%2_%3_%4_%5.png")
                                           .arg(out, page.key, durum, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
                    ++count;
                    Router::setRoot(nullptr);
                }
            }
        }
    }
    return count;
}
