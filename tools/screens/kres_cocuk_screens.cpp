/*
 * Renders the pictures by building a fresh window for each mix of theme, size and scene, then
 * putting demo models straight into the page's controller. A scene name such as detay_hata picks
 * the page by its prefix and the state by the part after the underscore. The children scenes
 * switch the home view to its list, while the detail and teacher scenes push a page from it. Each
 * scene runs in a fixed order: open, navigate, set the state, wait, grab, close dialogs, detach
 * the router. The waits between these steps let Qt deliver queued events, so moving or dropping
 * one can change what is drawn.
 */
#include "kres_cocuk_screens.h"

#include "kres_screens.h"

#include "app/modules/kres/bindings/kres_sayfa_binding.h"
#include "app/modules/kres/controllers/cocuklar_controller.h"
#include "app/modules/kres/controllers/kres_cocuk_detay_controller.h"
#include "app/modules/kres/controllers/kres_ogretmen_controller.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/navigation/kres_nav_controller.h"
#include "app/modules/kres/views/kres_cocuk_detay_view.h"
#include "app/modules/kres/views/kres_cocuk_form.h"
#include "app/modules/kres/views/kres_cocuklar_view.h"
#include "app/modules/kres/views/kres_home_view.h"
#include "app/modules/kres/views/kres_ogretmenler_view.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "platform/overlay/dialog_host.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <boost/json.hpp>

namespace json = boost::json;

namespace {

// Keeps the event loop turning for at least ms milliseconds, where a plain sleep would freeze
// timers and painting. The body runs before the time is checked, so even 0 gives one round of
// events, and a round may overrun the limit because it can last about 20 ms.
void bekle(int ms)
{
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (t.elapsed() < ms);
}

// Builds the models through fromJson, so the rows take the same path as parsed JSON. The last
// child has null for the class and enrolment date and no birth date, gender or blood group, which
// shows how a row looks with gaps. The first row, Ada, is also the child that the form scene
// edits.
QList<CocukModel> demoCocuklar()
{
    const json::array a{
        json::object{{"id", 1}, {"ad", "Ada"}, {"soyad", "Demir"}, {"sinif_ad", "Papatyalar"}, {"dogum_tarihi", "2022-03-14"},
                     {"cinsiyet", "kiz"}, {"kan_grubu", "A Rh+"}, {"kayit_tarihi", "2024-09-02"}},
        json::object{{"id", 2}, {"ad", "Kerem"}, {"soyad", "Demir"}, {"sinif_ad", "Güller"}, {"dogum_tarihi", "2020-11-02"},
                     {"cinsiyet", "erkek"}, {"kan_grubu", "0 Rh+"}, {"kayit_tarihi", "2023-09-04"}},
        json::object{{"id", 3}, {"ad", "Defne"}, {"soyad", "Şahin"}, {"sinif_ad", "Laleler"}, {"dogum_tarihi", "2021-06-20"},
                     {"cinsiyet", "kiz"}, {"kayit_tarihi", "2023-09-05"}},
        json::object{{"id", 4}, {"ad", "Mert"}, {"soyad", "Koç"}, {"sinif_ad", "Laleler"}, {"dogum_tarihi", "2021-01-09"},
                     {"cinsiyet", "erkek"}, {"kan_grubu", "B Rh-"}, {"kayit_tarihi", "2023-09-06"}},
        json::object{{"id", 5}, {"ad", "Ela"}, {"soyad", "Şahin"}, {"sinif_ad", nullptr}, {"kayit_tarihi", nullptr}},
    };
    QList<CocukModel> out;
    for (const auto &v : a) out.append(CocukModel::fromJson(v.as_object()));
    return out;
}

// The three teachers differ in their classes: one has a primary and a secondary class (birincil 1
// and 0), one has a single class, and one has an empty list and no phone or brans either.
QList<OgretmenModel> demoOgretmenler()
{
    const json::array a{
        json::object{{"id", 3}, {"ad", "Elif"}, {"soyad", "Kaya"}, {"email", "ogretmen@demo.zivezov"}, {"phone", "5550000002"},
                     {"brans", "Okul Öncesi Öğretmeni"}, {"aktif", 1},
                     {"siniflar", json::array{json::object{{"ad", "Papatyalar"}, {"birincil", 1}}, json::object{{"ad", "Güller"}, {"birincil", 0}}}}},
        json::object{{"id", 6}, {"ad", "Zeynep"}, {"soyad", "Arslan"}, {"email", "zeynep@demo.zivezov"}, {"phone", "5550000006"},
                     {"brans", "Sınıf Öğretmeni"}, {"aktif", 1}, {"siniflar", json::array{json::object{{"ad", "Laleler"}, {"birincil", 1}}}}},
        json::object{{"id", 9}, {"ad", "Deniz"}, {"soyad", "Acar"}, {"email", "deniz@demo.zivezov"}, {"aktif", 1}, {"siniflar", json::array{}}},
    };
    QList<OgretmenModel> out;
    for (const auto &v : a) out.append(OgretmenModel::fromJson(v.as_object()));
    return out;
}

// One child's whole summary in a single object. The attendance rows use four different durum
// values, and the payments cover a waiting and a paid one. The amounts come in two shapes on
// purpose of coverage, the number 6750 and the text "1.500,00", so fromJson has to accept both.
CocukOzeti demoOzet()
{
    const json::object data{
        {"cocuk", json::object{{"ad", "Ada"}, {"soyad", "Demir"}, {"sinif_ad", "Papatyalar"}, {"dogum_tarihi", "2022-03-14"},
                               {"kan_grubu", "A Rh+"}, {"alerjiler", "Yer fıstığı"}, {"ilaclar", "Astım spreyi (gerektiğinde)"},
                               {"acil_kisi", "Murat Demir"}, {"acil_telefon", "5550000003"}, {"cinsiyet", "kiz"},
                               {"kayit_tarihi", "2024-09-02"}}},
        {"saglik", json::array{json::object{{"baslik", "Yer fıstığı alerjisi"}, {"tarih", "2024-09-02"}, {"aciklama", "Fıstık içeren gıdalar verilmemeli."}}}},
        {"portfolyo", json::array{json::object{{"baslik", "Kış resmi"}, {"tarih", "2026-12-10"}, {"gelisim_alani", "sanat"}, {"aciklama", "Parmak boyasıyla kardan adam"}}}},
        {"devamsizlik", json::array{json::object{{"tarih", "2026-12-14"}, {"durum", "geldi"}}, json::object{{"tarih", "2026-12-11"}, {"durum", "gec_geldi"}},
                                    json::object{{"tarih", "2026-12-10"}, {"durum", "gelmedi"}}, json::object{{"tarih", "2026-12-09"}, {"durum", "izinli"}}}},
        {"odemeler", json::array{json::object{{"plan_adi", "Aralık Aidatı"}, {"vade_tarihi", "2026-12-05"}, {"tutar", 6750}, {"durum", "bekliyor"}},
                                 json::object{{"plan_adi", "Kırtasiye Ücreti"}, {"vade_tarihi", "2026-10-15"}, {"tutar", "1.500,00"}, {"durum", "odendi"}}}},
        {"veliler", json::array{json::object{{"ad", "Murat"}, {"soyad", "Demir"}, {"yakinlik", "Baba"}, {"telefon", "5550000003"}}}},
    };
    return CocukOzeti::fromJson(data);
}

// Picks a tab by its accessible name, which must equal the text given, and clicks each matching
// chip that would be visible within the window. With no match nothing is clicked and the page
// stays on its current tab.
void sekmeSec(QWidget &window, const QString &ad)
{
    for (auto *chip : window.findChildren<AppFilterChip *>())
        if (chip->accessibleName() == ad && chip->isVisibleTo(&window)) chip->click();
}

} // namespace

// Two themes, two sizes and eleven scenes give 44 pictures when each home page opens. A scene
// without a KresHomeView is skipped and not counted, so a lower result means that some are
// missing.
int KresCocukScreens::render(const QString &out)
{
    struct Size {
        QString name;
        int w, h;
    };
    const QList<Size> sizes{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("desktop"), 1440, 900}};
    const QStringList scenes{QStringLiteral("cocuklar_veri"),  QStringLiteral("cocuklar_bos"),   QStringLiteral("cocuklar_hata"),
                             QStringLiteral("cocuklar_form"),  QStringLiteral("detay_veri"),     QStringLiteral("detay_odemeler"),
                             QStringLiteral("detay_hata"),     QStringLiteral("ogretmenler_veri"), QStringLiteral("ogretmenler_bos"),
                             QStringLiteral("ogretmenler_hata"), QStringLiteral("ogretmenler_form")};
    int count = 0;
    for (const bool dark : {false, true}) {
        for (const Size &size : sizes) {
            for (const QString &scene : scenes) {
                // Drops the controllers of the previous scene, so that an error or a list set
                // there can't show up in this one.
                Di::reset();
                // Takes what follows the first underscore: "ogretmenler_form" gives "form".
                const QString durum = scene.section(QLatin1Char('_'), 1);
                QWidget window;
                Navigator *root = KresScreens::openHome(window, QSize(size.w, size.h), dark);
                auto *home = qobject_cast<KresHomeView *>(root->currentPage());
                if (!home) continue;
                // Done for all scenes, so the detail and teacher pages are also pushed from a home
                // view that stands on the children list.
                Di::find<KresNavController>().goTo(KresPage::cocuklar);
                bekle(60);
                if (scene.startsWith(QLatin1String("cocuklar"))) {
                    auto &c = Di::find<CocuklarController>();
                    // Only hata and bos are told apart here; veri and form both get the demo
                    // children, since the form is opened over a filled list.
                    if (durum == QLatin1String("hata")) c.cocuklar.setError(QStringLiteral("İnternet bağlantısı yok"));
                    else if (durum == QLatin1String("bos")) c.cocuklar.setValue({});
                    else c.cocuklar.setValue(demoCocuklar());
                    if (durum == QLatin1String("form")) {
                        // Gives the list time to take in its new rows before the form opens on top
                        // of it.
                        bekle(100);
                        for (auto *v : window.findChildren<KresCocuklarView *>()) v->formuAc(demoCocuklar().first());
                    }
                } else if (scene.startsWith(QLatin1String("detay"))) {
                    auto push = KresNav::push(home, QStringLiteral("/kres/cocuk-detay"), QStringLiteral("Ada Demir"),
                                              {.builder = [] {
                                                  // The binding runs before the view is constructed,
                                                  // and both get id 1, the id of Ada in the demo list.
                                                  KresSayfaBinding::cocukDetay(1);
                                                  return new KresCocukDetayView(1, QStringLiteral("Ada Demir"));
                                              }});
                    Q_UNUSED(push)
                    root->finishTransition();
                    bekle(60);
                    // The controller is reached through the view that is now in the window, so the
                    // state goes to the one this page is using.
                    for (auto *v : window.findChildren<KresCocukDetayView *>()) {
                        if (durum == QLatin1String("hata")) {
                            v->controller().ozet.setError(QStringLiteral("Sunucu zaman aşımı"));
                        } else {
                            v->controller().ozet.setValue(demoOzet());
                            v->controller().gozlemler.setValue({});
                        }
                    }
                    bekle(60);
                    // Has to follow the summary and the wait, so that the chips are looked up only
                    // after the page has handled the new data.
                    if (durum == QLatin1String("odemeler")) sekmeSec(window, QStringLiteral("Ödemeler"));
                } else {
                    // Registered before the push so that it is in place when the builder creates
                    // the view. Keeping the shared pointer lets the code below set the state on
                    // this same object.
                    auto c = std::make_shared<KresOgretmenController>();
                    Di::put(c);
                    auto push = KresNav::push(home, QStringLiteral("/kres/ogretmenler"), QStringLiteral("Öğretmenler"),
                                              {.builder = [] { return new KresOgretmenlerView; }});
                    Q_UNUSED(push)
                    root->finishTransition();
                    bekle(60);
                    if (durum == QLatin1String("hata")) c->ogretmenler.setError(QStringLiteral("Bağlantı hatası"));
                    else if (durum == QLatin1String("bos")) c->ogretmenler.setValue({});
                    else c->ogretmenler.setValue(demoOgretmenler());
                    if (durum == QLatin1String("form")) {
                        bekle(100);
                        for (auto *v : window.findChildren<KresOgretmenlerView *>()) v->sheetAc();
                    }
                }
                // Gives the new state, an opened form or a changed tab time to be laid out and
                // painted before the grab.
                bekle(450);
                // Passing all values in one arg call fills the places in a single pass, so a
                // percent sign in the folder name isn't taken for a placeholder. A result is
                // kres_detay_hata_mobile_dark.png.
                window.grab().save(QStringLiteral("%1/kres_%2_%3_%4.png")
                                       .arg(out, scene, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
                ++count;
                // A form opened in this scene goes with its window.
                DialogHost::closeAll();
                bekle(20);
                // The router gives up its root while the window still exists; the window itself is
                // destroyed at the end of this round.
                Router::setRoot(nullptr);
            }
        }
    }
    // Clears the controllers of the last scene, which no later round would reset.
    Di::reset();
    return count;
}
