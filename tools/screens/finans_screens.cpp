/*
 * Renders the payments page to PNG files in eight states, at two sizes and in both themes. Each
 * pass opens the demo home, refills the payments controller that home and page share through Di,
 * pushes the page, opens a sheet if the state asks for one, and grabs the window. Sheets that load
 * their own settings are given values only after that load has had time to fail.
 */
#include "finans_screens.h"
#include "gallery_window.h"

#include "app/modules/kres/controllers/finans/kres_odeme_takip_controller.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/views/finans/kres_odeme_dialoglari.h"
#include "app/modules/kres/views/finans/kres_odeme_takip_view.h"
#include "app/modules/kres/views/kres_home_view.h"
#include "app/routes/kres/kres_routes.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QDate>
#include <boost/json.hpp>

namespace json = boost::json;

namespace {

using GalleryWindow::settle;

// Builds one payment row. The id also serves as the child's id, so each row belongs to a different
// child. gunSonra is the due date in days from today: -4 means four days overdue, on whatever day
// the gallery runs.
json::object odeme(int id, const char *ad, double tutar, double odenen, const char *durum, int gunSonra, const char *tur = "Aidat")
{
    return {{"id", id},       {"cocuk_id", id},     {"cocuk_adi", ad},   {"donem", "2026-2027"},
            {"tur", tur},     {"tutar", tutar},     {"odenen", odenen}, {"durum", durum},
            {"vade_tarihi", QDate::currentDate().addDays(gunSonra).toString(Qt::ISODate).toStdString()}};
}

// The gallery has no backend: the loads the page starts fail and keep what is set here.
void doldur(const QString &durum)
{
    // The home's Finans tab has registered the one controller the payments page shares.
    auto c = Di::findShared<KresOdemeTakipController>();
    if (!c) {
        c = std::make_shared<KresOdemeTakipController>();
        Di::put(c);
    }
    // Clears what the shared controller already held from the home before the state for this
    // picture is set.
    c->odemeler.reset();
    if (durum == QLatin1String("hata")) return c->odemeler.setError(QStringLiteral("İnternet bağlantısı yok"));
    QList<json::object> list;
    // Every state except "bos" and "hata" gets the rows, so the sheet states open over a filled
    // page.
    if (durum != QLatin1String("bos")) {
        json::object dekont = odeme(4, "Mert Kaya", 1850, 0, "odenmedi", 6, "Yemek");
        dekont["dekont_url"] = "/uploads/demo/dekont.jpg";
        dekont["dekont_durum"] = "beklemede";
        // Together the rows cover a payment not yet due, one partly paid (3000 of 6750) and four
        // days late, one paid in full, one unpaid with a receipt waiting, and one nine days late
        // with nothing paid.
        list << odeme(1, "Ada Yılmaz", 6750, 0, "odenmedi", 12) << odeme(2, "Kerem Demir", 6750, 3000, "kismi", -4)
             << odeme(3, "Defne Ak", 6750, 6750, "odendi", -20) << dekont << odeme(5, "Ela Şahin", 6750, 0, "odenmedi", -9);
    }
    QList<KresOdeme> kayitlar;
    for (const json::object &o : list) kayitlar.append(KresOdeme::fromJson(o));
    c->odemeler.setValue(kayitlar);
}

} // namespace

int FinansScreens::render(const QString &out)
{
    struct Size {
        QString name;
        int w, h;
    };
    const QList<Size> sizes{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("desktop"), 1440, 900}};
    const QStringList durumlar{QStringLiteral("veri"),       QStringLiteral("bos"),  QStringLiteral("hata"),
                               QStringLiteral("odeme-al"),   QStringLiteral("hatirlatma"), QStringLiteral("form"),
                               QStringLiteral("plan"),       QStringLiteral("online")};
    // Eight states, two sizes and two themes give 32 pictures when every pass finds its home.
    int count = 0;
    for (const bool dark : {false, true}) {
        for (const Size &size : sizes) {
            for (const QString &durum : durumlar) {
                Di::reset();
                QWidget window;
                Navigator *root = GalleryWindow::openHome(window, QSize(size.w, size.h), dark, AppRole::kres, AppRoutes::kresHome,
                                                          GalleryWindow::signInDemoManager);
                auto *home = qobject_cast<KresHomeView *>(root->currentPage());
                if (!home) continue;
                // Lets the home settle first, so that its Finans tab can register the controller
                // before doldur looks for it.
                settle(100);
                doldur(durum);
                auto push = KresNav::push(home, AppRoutes::kresOdemeler, QStringLiteral("Veli Ödemeleri"));
                Q_UNUSED(push)
                settle(300);
                root->finishTransition();
                // The same instance doldur filled, so the sheets below work on the rows set there.
                auto c = Di::findShared<KresOdemeTakipController>();
                for (auto *v : window.findChildren<KresOdemeTakipView *>()) {
                    if (durum == QLatin1String("odeme-al")) KresOdemeDialog::odemeSheet(v, c, 2);
                    if (durum == QLatin1String("hatirlatma")) {
                        // Order matters here: open, wait, then set. A value set before the sheet's
                        // load has failed could be replaced by that failure.
                        KresOdemeDialog::hatirlatmaAyarSheet(v, c);
                        settle(200);   // its load fails here: show what the backend would have sent
                        c->hatirlatmaAyar.setValue(KresHatirlatmaAyar::fromJson(json::object{{"aktif", 1}, {"gun_once", 3}, {"push_acik", 1},
                                                                                                {"sms_acik", 0}, {"gecikme_tekrar_gun", 7}}));
                    }
                    if (durum == QLatin1String("form")) KresOdemeDialog::odemeFormSheet(v, c, c->satirBul(3));
                    if (durum == QLatin1String("plan")) KresOdemeDialog::planSheet(v, c);
                    if (durum == QLatin1String("online")) {
                        // Same order as for the reminder settings. The sample lists two fields for
                        // the chosen provider but marks only one as filled, so the sheet has both
                        // a filled and an unfilled field to show.
                        KresOdemeDialog::onlineOdemeAyarSheet(v, c);
                        settle(200);
                        c->onlineAyar.setValue(KresOnlineOdemeAyar::fromJson(json::object{
                            {"saglayici", "iyzico"}, {"aktif", 1}, {"test_modu", 1}, {"komisyon_oran", 2.5},
                            {"saglayicilar", json::array{"manuel", "iyzico", "paytr"}},
                            {"alan_semasi", json::object{{"iyzico", json::array{json::object{{"key", "api_key"}, {"label", "API Anahtarı"}},
                                                                                json::object{{"key", "secret_key"}, {"label", "Gizli Anahtar"}}}}}},
                            {"dolu_alanlar", json::array{"api_key"}}}));
                    }
                    // Only the first view found is used, so no second sheet is opened on top.
                    break;
                }
                settle(400);
                // For example finans_odemeler_plan_desktop_light.png.
                window.grab().save(QStringLiteral("%1/finans_odemeler_%2_%3_%4.png")
                                       .arg(out, durum, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
                ++count;
                // Clears the router's root before this pass's window is destroyed.
                Router::setRoot(nullptr);
            }
        }
    }
    return count;
}
