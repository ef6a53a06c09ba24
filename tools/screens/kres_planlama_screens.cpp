/*
 * Pictures the planning pages by opening each one in a fresh signed-in window, waiting for its own
 * loads to fail and then writing demo or empty values into its controller. The lesson and meal
 * pages have a daily and a monthly mode and are filled by doldur, while the other four have one
 * mode and go through doldurDiger. For the monthly mode the order matters: the mode is switched
 * first, the data follows after a wait, and the template panel is opened last. The demo dates lie
 * in the current month, so they fall inside the month that a calendar opens on.
 */
#include "gallery_window.h"
#include "kres_planlama_screens.h"

#include "app/core/ui/kit/app_tint_box.h"
#include "app/modules/kres/controllers/kres_akademik_takvim_controller.h"
#include "app/modules/kres/controllers/kres_ders_controller.h"
#include "app/modules/kres/controllers/kres_egitim_plan_controller.h"
#include "app/modules/kres/controllers/kres_etkinlik_controller.h"
#include "app/modules/kres/controllers/kres_toplanti_controller.h"
#include "app/modules/kres/controllers/kres_yemek_controller.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/views/kres_home_view.h"
#include "app/routes/kres/kres_routes.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QAbstractButton>
#include <QDate>
#include <QCoreApplication>
#include <QMouseEvent>
#include <boost/json.hpp>

namespace json = boost::json;

namespace {

using GalleryWindow::settle;

// The first day of the current month, the base for the demo dates.
QDate ayIlk() { return QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1); }
// Turns a day of the month, counted from 1, into an ISO date: in March 2026, gunS(9) is
// "2026-03-09". A day beyond the month's end would run into the next month, so the demo rows stay
// at 28 or below, which exists even in February.
std::string gunS(int d) { return ayIlk().addDays(d - 1).toString(Qt::ISODate).toStdString(); }

// Opens the "Haftalık Şablon" panel as a tap would.
void sablonuAc(QWidget *root)
{
    // The accessible name alone isn't enough, as another widget may carry the same text, so the
    // match must also be a visible AppTintBox. isVisible needs the window itself to be shown.
    for (auto *w : root->findChildren<QWidget *>())
        if (w->accessibleName() == QStringLiteral("Haftalık Şablon") && w->isVisible() && qobject_cast<AppTintBox *>(w)) {
            // The release is aimed at the middle of the box, in local and global coordinates. The
            // button state is empty because after a release no button is held down.
            const QPointF at = QRectF(w->rect()).center();
            QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            // sendEvent delivers at once and doesn't take ownership, so the event can live on the
            // stack.
            QCoreApplication::sendEvent(w, &release);
            // Stops at the first match. The tap may rebuild the page, and going on would then use
            // widget pointers collected before it.
            return;
        }
}

// After the page's own loads failed (the gallery has no backend), puts the demo rows or an
// empty answer in; "hata" keeps the failure.
void doldur(const QString &page, bool aylik, bool veri)
{
    if (page == QLatin1String("ders")) {
        auto c = Di::findShared<KresDersController>();
        if (!c) return;
        // Both classes are present in the empty state as well; only the lessons are missing there.
        c->siniflar.setValue({SinifModel::fromJson({{"id", 1}, {"ad", "Papatyalar"}}), SinifModel::fromJson({{"id", 2}, {"ad", "Kelebekler"}})});
        const std::string bugun = QDate::currentDate().toString(Qt::ISODate).toStdString();
        // The day's list has three kinds of row: a plain lesson, one with a description, and one
        // marked _sablon with id 0, no class and no end time. The last stands for a lesson that
        // comes from the template and has no record of its own.
        QList<DersModel> gun;
        if (veri)
            gun << DersModel::fromJson({{"id", 1}, {"kres_id", 1}, {"sinif_id", 1}, {"tarih", bugun}, {"baslangic", "09:00:00"}, {"bitis", "09:40:00"}, {"baslik", "Sabah çemberi"}, {"sira", 0}})
                << DersModel::fromJson({{"id", 2}, {"kres_id", 1}, {"sinif_id", 2}, {"tarih", bugun}, {"baslangic", "10:00:00"}, {"bitis", "10:40:00"}, {"baslik", "Müzik"}, {"aciklama", "Ritim çalışması"}, {"sira", 1}})
                << DersModel::fromJson({{"id", 0}, {"kres_id", 1}, {"sinif_id", nullptr}, {"tarih", bugun}, {"baslangic", "11:00:00"}, {"baslik", "Bahçe oyunu"}, {"sira", 2}, {"_sablon", true}});
        c->dersler.setValue(gun);
        // The day's lessons are set in both modes; the month and the template are needed only in
        // the monthly one.
        if (!aylik) return;
        json::array ay, sablon;
        if (veri) {
            // Five days with two lessons each give ten rows. The second lesson changes with the
            // day: days 3, 5 and 9 are odd and get "Müzik", days 2 and 10 get "Drama". The days
            // between stay free, so the calendar shows filled and empty cells.
            for (int d : {2, 3, 5, 9, 10}) {
                ay.push_back(json::object{{"tarih", gunS(d)}, {"baslangic", "09:00"}, {"bitis", "09:40"}, {"baslik", "Sabah çemberi"}, {"sira", 0}});
                ay.push_back(json::object{{"tarih", gunS(d)}, {"baslangic", "10:00"}, {"bitis", "10:40"}, {"baslik", d % 2 ? "Müzik" : "Drama"}, {"sira", 1}});
            }
            sablon.push_back(json::object{{"hafta_gunu", 1}, {"baslangic", "09:00"}, {"bitis", "09:40"}, {"baslik", "Sabah çemberi"}});
            sablon.push_back(json::object{{"hafta_gunu", 3}, {"baslangic", "10:00"}, {"bitis", "10:40"}, {"baslik", "Sanat"}});
        }
        // Month and template pass through the controller's own parsers, so the rows must sit under
        // the keys those read, "dersler" and "sablon".
        c->ayDersleri.setValue(KresDersController::ayOku(json::object{{"dersler", ay}}));
        // The template is active only when there is data; the empty state has it switched off and
        // without rows.
        c->sablon.setValue(KresDersController::sablonOku(json::object{{"aktif", veri}, {"sablon", sablon}}));
    } else if (page == QLatin1String("yemek")) {
        auto c = Di::findShared<KresYemekController>();
        if (!c) return;
        // The last field is left blank even with data, and the empty state uses a default Menu
        // with no text at all.
        c->gun.setValue(veri ? KresYemekController::Menu{QStringLiteral("Peynir, zeytin, domates, ekmek"), QStringLiteral("Mercimek çorbası, tavuklu pilav, ayran"),
                                                          QStringLiteral("Elma"), QString()}
                             : KresYemekController::Menu{});
        if (!aylik) return;
        json::array ay, sablon;
        if (veri) {
            // Six days with one menu each. Lunch alternates in the same way: days 1, 3 and 7 get
            // the vegetable soup, days 2, 4 and 8 get "Ezogelin, pilav".
            for (int d : {1, 2, 3, 4, 7, 8})
                ay.push_back(json::object{{"tarih", gunS(d)}, {"kahvalti", "Simit, peynir, süt"}, {"ogle", d % 2 ? "Sebze çorbası, makarna" : "Ezogelin, pilav"}, {"ikindi", "Meyve"}, {"notlar", ""}});
            sablon.push_back(json::object{{"hafta_gunu", 1}, {"kahvalti", "Peynir, zeytin"}, {"ogle", "Mercimek çorbası, pilav"}, {"ikindi", "Meyve"}, {"notlar", ""}});
        }
        c->ayMenuleri.setValue(KresYemekController::ayOku(json::object{{"menuler", ay}}));
        // Unlike the lesson template, this one stays inactive even when it has a row, so the two
        // pages together show both settings of aktif.
        c->sablon.setValue(KresYemekController::sablonOku(json::object{{"aktif", false}, {"sablon", sablon}}));
    }
}

// The other planning pages: plans, meetings, the academic calendar and events.
void doldurDiger(const QString &page, bool veri)
{
    // A short name for gunS that keeps the rows below readable; its argument is a day of the
    // month, not an offset from today.
    const auto gun = [](int d) { return gunS(d); };
    if (page == QLatin1String("egitim-plan")) {
        auto c = Di::findShared<KresEgitimPlanController>();
        if (!c) return;
        QList<KresEgitimPlanController::Plan> planlar;
        QList<KresEgitimPlanController::Aktivite> aktiviteler;
        if (veri) {
            // The first plan belongs to a class and is active, running from the 7th to the 11th.
            // The second has a null class, no description and the draft status.
            planlar << kres::EgitimPlan::fromJson({{"id", 1}, {"kres_id", 1}, {"sinif_id", 1}, {"baslik", "Kış geldi"}, {"aciklama", "Kış mevsimi ve giysiler"},
                                                   {"hafta_baslangic", gun(7)}, {"hafta_bitis", gun(11)}, {"tema", "Mevsimler"}, {"durum", "aktif"},
                                                   {"aktivite_sayisi", 3}, {"uygulanan_sayisi", 1}})
                    << kres::EgitimPlan::fromJson({{"id", 2}, {"kres_id", 1}, {"sinif_id", nullptr}, {"baslik", "Yeni yıl haftası"}, {"hafta_baslangic", gun(14)},
                                                   {"hafta_bitis", gun(18)}, {"tema", "Kutlamalar"}, {"durum", "taslak"}, {"aktivite_sayisi", 1}, {"uygulanan_sayisi", 0}});
            // Both activities carry plan_id 1, the plan that is selected below. One is applied and
            // one is not, so both marks are drawn.
            aktiviteler << kres::EgitimPlanAktivite::fromJson({{"id", 1}, {"plan_id", 1}, {"gun", "pzt"}, {"saat_baslangic", "09:30:00"}, {"saat_bitis", "10:10:00"},
                                                                {"etkinlik_adi", "Kardan adam yapımı"}, {"gelisim_alani", "sanat"}, {"sira", 0}, {"uygulandi", 1}})
                        << kres::EgitimPlanAktivite::fromJson({{"id", 2}, {"plan_id", 1}, {"gun", "car"}, {"saat_baslangic", "10:00:00"}, {"saat_bitis", "10:40:00"},
                                                                {"etkinlik_adi", "Kış giysileri oyunu"}, {"gelisim_alani", "dil"}, {"sira", 0}, {"uygulandi", 0}});
        }
        c->planlar.setValue(planlar);
        // The check is needed because first() must not be called on an empty list. In the empty
        // state the selection is left as it was.
        if (!planlar.isEmpty()) c->seciliPlan = planlar.first();
        c->aktiviteler.setValue(aktiviteler);
    } else if (page == QLatin1String("toplantilar")) {
        auto c = Di::findShared<KresToplantiController>();
        if (!c) return;
        QList<Toplanti> list;
        // The meetings differ in type, class and status. The status is a fixed value and isn't
        // worked out from the date, so the meeting on the 20th stays planned even if the pictures
        // are made on the 25th.
        if (veri)
            list << Toplanti::fromJson({{"id", 1}, {"kres_id", 1}, {"sinif_id", 1}, {"baslik", "Papatyalar sınıfı veli toplantısı"}, {"aciklama", "İlk dönem değerlendirmesi."},
                                        {"tarih", gun(20)}, {"baslangic", "17:30:00"}, {"bitis", "18:30:00"}, {"lokasyon", "Papatyalar sınıfı"}, {"tip", "veli"},
                                        {"durum", "planlandi"}, {"olusturan_ad", "Elif"}, {"olusturan_soyad", "Kaya"}, {"olumlu_sayisi", 4}})
                 << Toplanti::fromJson({{"id", 2}, {"kres_id", 1}, {"sinif_id", nullptr}, {"baslik", "Öğretmenler kurulu"}, {"tarih", gun(3)}, {"baslangic", "16:00:00"},
                                        {"bitis", "17:00:00"}, {"lokasyon", "Toplantı odası"}, {"tip", "ogretmen"}, {"durum", "tamamlandi"}, {"olumlu_sayisi", 6}});
        c->toplantilar.setValue(list);
    } else if (page == QLatin1String("akademik-takvim")) {
        auto c = Di::findShared<KresAkademikTakvimController>();
        if (!c) return;
        QList<ortak::AkademikOlay> list;
        // Three shapes of calendar entry: a single full day, a day with hours (tum_gun 0), and a
        // span from the 22nd to the 26th.
        if (veri)
            list << ortak::AkademikOlay::fromJson({{"id", 1}, {"baslik", "Müze gezisi"}, {"baslangic", gun(9)}, {"tip", "gezi"}, {"tum_gun", 1}})
                 << ortak::AkademikOlay::fromJson({{"id", 2}, {"baslik", "Veli toplantısı"}, {"baslangic", gun(15)}, {"tip", "toplanti"}, {"tum_gun", 0},
                                                   {"baslangic_saati", "17:30:00"}, {"bitis_saati", "18:30:00"}})
                 << ortak::AkademikOlay::fromJson({{"id", 3}, {"baslik", "Ara tatil"}, {"baslangic", gun(22)}, {"bitis", gun(26)}, {"tip", "tatil"}, {"tum_gun", 1}});
        c->olaylarDurumu.setValue(list);
    } else if (page == QLatin1String("etkinlikler")) {
        auto c = Di::findShared<KresEtkinlikController>();
        if (!c) return;
        c->siniflar.setValue({SinifModel::fromJson({{"id", 1}, {"ad", "Papatyalar"}})});
        QList<Etkinlik> list;
        // One event is for the whole nursery, with a null class, a time and three guests coming.
        // The other is for class 1 and has no time, description or count.
        if (veri)
            list << Etkinlik::fromJson({{"id", 1}, {"kres_id", 1}, {"sinif_id", nullptr}, {"ad", "Yılbaşı şenliği"}, {"aciklama", "Velilerimiz davetlidir."},
                                        {"tarih", gun(28)}, {"saat", "15:00:00"}, {"ozel_gun", 0}, {"tip", "etkinlik"}, {"geliyor_sayisi", 3}})
                 << Etkinlik::fromJson({{"id", 2}, {"kres_id", 1}, {"sinif_id", 1}, {"ad", "Pijama günü"}, {"tarih", gun(12)}, {"ozel_gun", 0}, {"tip", "ozel_gun"}});
        c->etkinlikler.setValue(list);
    }
}

// Switches the controller to its monthly mode. Any key other than "ders" is treated as the meal
// page, so callers must pass only one of these two.
void aylikSec(const QString &page)
{
    if (page == QLatin1String("ders")) {
        if (auto c = Di::findShared<KresDersController>()) c->modSec(true);
    } else if (auto c = Di::findShared<KresYemekController>()) {
        c->modSec(true);
    }
}

} // namespace

// Lesson and meal pages give two modes by three states each, 12 in all, and the other four pages
// give another 12. With two sizes and two themes that makes 96 pictures when each home page opens.
int KresPlanlamaScreens::render(const QString &out)
{
    struct Size {
        QString name;
        int w, h;
    };
    struct Page {
        QString key, route, title;
    };
    const QList<Size> sizes{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("desktop"), 1440, 900}};
    const QList<Page> pages{{QStringLiteral("ders"), AppRoutes::kresDersProgrami, QStringLiteral("Ders Programı")},
                            {QStringLiteral("yemek"), AppRoutes::kresYemekMenu, QStringLiteral("Yemek Programı")},
                            {QStringLiteral("egitim-plan"), AppRoutes::kresEgitimPlani, QStringLiteral("Eğitim Planı")},
                            {QStringLiteral("toplantilar"), AppRoutes::kresToplantilar, QStringLiteral("Toplantılar")},
                            {QStringLiteral("akademik-takvim"), AppRoutes::kresAkademikTakvim, QStringLiteral("Akademik Takvim")},
                            {QStringLiteral("etkinlikler"), AppRoutes::kresEtkinlikler, QStringLiteral("Etkinlikler")}};
    const QStringList durumlar{QStringLiteral("veri"), QStringLiteral("bos"), QStringLiteral("hata")};
    int count = 0;
    for (const bool dark : {false, true}) {
        for (const Size &size : sizes) {
            for (const Page &page : pages) {
                // Decides three things below: whether a monthly round exists, which fill function
                // is used, and whether the file name gets a mode suffix.
                const bool programMi = page.key == QLatin1String("ders") || page.key == QLatin1String("yemek");
                for (const bool aylik : {false, true}) {
                    // Pages without a monthly mode run once. This also keeps other keys away from
                    // aylikSec.
                    if (aylik && !programMi) continue;
                    for (const QString &durum : durumlar) {
                        Di::reset();
                        QWidget window;
                        Navigator *root = GalleryWindow::openHome(window, QSize(size.w, size.h), dark, AppRole::kres, AppRoutes::kresHome,
                                                                  GalleryWindow::signInDemoManager);
                        auto *home = qobject_cast<KresHomeView *>(root->currentPage());
                        if (!home) continue;
                        auto push = KresNav::push(home, page.route, page.title);
                        Q_UNUSED(push)
                        settle(500);
                        root->finishTransition();
                        // Comes before the data, with a wait in between, so that loading started
                        // by the mode change has ended and can't overwrite the demo month.
                        if (aylik) aylikSec(page.key);
                        settle(400);
                        // For hata nothing is written, and the page keeps the error from its own
                        // loads.
                        if (durum != QLatin1String("hata")) {
                            if (programMi) doldur(page.key, aylik, durum == QLatin1String("veri"));
                            else doldurDiger(page.key, durum == QLatin1String("veri"));
                        }
                        settle(300);
                        // Only after the data is in and has had time to show. The error state is
                        // left out, so its picture shows the page without a tap.
                        if (aylik && durum != QLatin1String("hata")) sablonuAc(&window);
                        settle(400);
                        // Adds the mode for the two programme pages, giving names such as
                        // kres-planlama_ders-aylik_veri_mobile_light.png; without it the daily and
                        // monthly pictures would overwrite each other.
                        const QString ad = programMi ? page.key + (aylik ? QStringLiteral("-aylik") : QStringLiteral("-gunluk")) : page.key;
                        window.grab().save(QStringLiteral("%1/kres-planlama_%2_%3_%4_%5.png")
                                               .arg(out, ad, durum, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
                        ++count;
                        // The root is cleared while the window is still alive, as the window is
                        // destroyed when this round ends.
                        Router::setRoot(nullptr);
                    }
                }
            }
        }
    }
    return count;
}
