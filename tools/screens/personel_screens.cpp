/*
 * Pictures the staff module of the kres manager, tab by tab, in its data, empty and failed states,
 * and with its forms and detail sheet open. For each picture render() opens the manager's home,
 * pushes the staff page, selects a tab and lets doldur() replace the failed loads in three
 * controllers. Sheets and forms are opened after that, because the detail sheet needs a staff row
 * to start from. The detail record itself comes from detay() and is set once the sheet is open.
 */
#include "gallery_window.h"
#include "personel_screens.h"

#include "app/modules/kres/controllers/kres_ogretmen_talep_controller.h"
#include "app/modules/kres/controllers/kres_personel_controller.h"
#include "app/modules/kres/controllers/kres_personel_izin_controller.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/views/kres_home_view.h"
#include "app/modules/kres/views/personel/personel_formlari.h"
#include "app/modules/kres/views/personel/personel_modulu_view.h"
#include "app/modules/kres/views/personel/personel_tablari.h"
#include "app/routes/kres/kres_routes.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QDate>
#include <boost/json.hpp>

namespace json = boost::json;

namespace {

using GalleryWindow::settle;

// Builds one staff row as the JSON that Personel::fromJson reads. Phone and salary are the same
// for each row; detay() starts from the same function, so list and detail agree.
json::object personel(int id, const char *ad, const char *dep, const char *poz, int aktif, const char *giris)
{
    return {{"id", id},       {"ad_soyad", ad},  {"departman", dep}, {"pozisyon", poz},
            {"aktif", aktif}, {"telefon", "5550001122"}, {"ise_giris_tarihi", giris}, {"maas", 30000}};
}

// The gallery has no backend: the loads the page started have failed (the "hata" state);
// the other states put demo rows, or none, in their place.
void doldur(const QString &durum)
{
    if (durum == QLatin1String("hata")) return;
    // Tested against "bos" and not for "veri", because "form" and "detay" need the demo rows
    // behind them as well.
    const bool veri = durum != QLatin1String("bos");
    // Dates the approved leave on the day of the run, so someone is on leave today in whatever
    // week the pictures are made.
    const std::string bugun = QDate::currentDate().toString(Qt::ISODate).toStdString();
    auto &c = Di::find<KresPersonelController>();
    auto &z = Di::find<KresPersonelIzinController>();
    auto &t = Di::find<KresOgretmenTalepController>();
    PersonelSatir::Rows staff, izin, talep, poz;
    if (veri) {
        // Four active rows and one inactive, spread over four departments. The leave records below
        // point at ids 2 and 4 of this list.
        staff << personel(1, "Selin Yıldırım", "yonetim", "Kurucu Müdür", 1, "2012-09-01")
              << personel(2, "Elif Kaya", "egitim", "Okul Öncesi Öğretmeni", 1, "2023-08-25")
              << personel(3, "Zeynep Arslan", "egitim", "Okul Öncesi Öğretmeni", 1, "2023-08-28")
              << personel(4, "Gül Aydın", "temizlik", "Temizlik Görevlisi", 1, "2021-02-15")
              << personel(5, "Hasan Çelik", "sofor", "Şoför", 0, "2023-09-01");
        // gun_sayisi counts both ends: today to today is 1 day, and 6 to 7 January is 2.
        izin << json::object{{"id", 1}, {"personel_id", 2}, {"personel_adi", "Elif Kaya"}, {"izin_turu", "yillik"},
                             {"baslangic_tarihi", bugun}, {"bitis_tarihi", bugun}, {"gun_sayisi", 1}, {"durum", "onaylandi"}}
             << json::object{{"id", 2}, {"personel_id", 4}, {"personel_adi", "Gül Aydın"}, {"izin_turu", "mazeret"},
                             {"baslangic_tarihi", "2027-01-06"}, {"bitis_tarihi", "2027-01-07"}, {"gun_sayisi", 2},
                             {"aciklama", "Resmi işlem"}, {"durum", "bekliyor"}};
        // One request is still waiting and has dates; the other is approved, has a reply and no
        // dates. Between them they cover both forms of a request.
        talep << json::object{{"id", 1}, {"ogretmen_ad", "Elif"}, {"ogretmen_soyad", "Kaya"}, {"tip", "izin"}, {"baslik", "Yılbaşı izni"},
                              {"mesaj", "28-31 Aralık izin talep ediyorum."}, {"baslangic", "2026-12-28"}, {"bitis", "2026-12-31"},
                              {"durum", "beklemede"}, {"created_at", "2026-12-10 12:00:00"}}
              << json::object{{"id", 2}, {"ogretmen_ad", "Zeynep"}, {"ogretmen_soyad", "Arslan"}, {"tip", "oneri"},
                              {"baslik", "Bahçeye kum havuzu"}, {"durum", "onaylandi"}, {"yanit", "Bütçeye eklendi."},
                              {"created_at", "2026-11-02 09:00:00"}};
        poz << json::object{{"id", 1}, {"departman", "egitim"}, {"pozisyon", "Okul Öncesi Öğretmeni"}};
    }
    QList<Personel> personeller;
    for (const auto &r : staff) personeller << Personel::fromJson(r);
    // Set for "bos" too: the empty list replaces the load error, which is what separates the empty
    // picture from the failed one.
    c.personeller.setValue(personeller);
    // Written by hand to match the four demo rows with aktif 1; adding or deactivating a row means
    // changing this number too.
    c.aktifAdet = 4;
    QList<PersonelPozisyonu> pozlar;
    for (const auto &p : poz) pozlar << PersonelPozisyonu::fromJson(p);
    c.pozisyonlar.setValue(pozlar);
    QList<PersonelIzni> izinler;
    for (const auto &r : izin) izinler << PersonelIzni::fromJson(r);
    z.izinler.setValue(izinler);
    QList<OgretmenTalebi> talepler;
    for (const auto &r : talep) talepler << OgretmenTalebi::fromJson(r);
    t.talepler.setValue(talepler);
}

// What the backend's detail adds to the first staff row.
PersonelDetayi detay()
{
    // Repeats the first staff row with the same id, since that is the row the sheet is opened for;
    // the keys added below are the parts the list does not carry.
    json::object d = personel(1, "Selin Yıldırım", "yonetim", "Kurucu Müdür", 1, "2012-09-01");
    d["maas_ayar"] = json::object{{"brut_maas", 52000}, {"net_maas", 41250.4}, {"isveren_maliyet", 61100}};
    d["sigorta"] = json::object{{"sgk_no", "34-1234567"}, {"ise_giris_tarihi", "2012-09-01"}, {"sigorta_turu", "tam_zamanli"}, {"prim_gun", 30}};
    // 6 to 17 July 2026 runs from a Monday to the Friday of the next week: 12 calendar days, or 10
    // without the weekend. The summary below repeats that 10 as the total for yearly leave.
    d["izinler"] = json::array{json::object{{"izin_turu", "yillik"}, {"baslangic_tarihi", "2026-07-06"}, {"bitis_tarihi", "2026-07-17"},
                                            {"gun_sayisi", 10}, {"durum", "onaylandi"}}};
    d["izin_ozet"] = json::array{json::object{{"izin_turu", "yillik"}, {"toplam", 10}}};
    d["notlar"] = json::array{json::object{{"baslik", "Yıllık değerlendirme"}, {"icerik", "Ekip yönetimi çok iyi."},
                                           {"kayit_tarihi", "2026-06-30 10:00:00"}, {"onemli", 1}}};
    // Today's work is in minutes and the month's in hours: 245 is 4 hours 5 minutes, 142.5 is 142
    // hours 30 minutes.
    d["mesai_bugun_dakika"] = 245;
    d["mesai_aylik_saat"] = 142.5;
    return PersonelDetayi::fromJson(d);
}

} // namespace

// Each theme and size gives 6 tabs x 3 plain states = 18 pictures, plus 2 forms and 1 detail
// sheet, so 21. Over 2 themes and 2 sizes that makes 84, less any round skipped by the checks
// inside the loop.
int PersonelScreens::render(const QString &out)
{
    struct Size {
        QString name;
        int w, h;
    };
    const QList<Size> sizes{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("desktop"), 1440, 900}};
    // The position in this list is the value given to aktifSekme, and the conditions below test 1
    // (liste) and 4 (izinler) by number. Keep the order in step with the page's tabs.
    const QStringList tabs{QStringLiteral("dashboard"), QStringLiteral("liste"),  QStringLiteral("departmanlar"),
                           QStringLiteral("pozisyonlar"), QStringLiteral("izinler"), QStringLiteral("talepler")};
    const QStringList durumlar{QStringLiteral("veri"), QStringLiteral("bos"), QStringLiteral("hata"), QStringLiteral("form"),
                               QStringLiteral("detay")};
    int count = 0;
    for (const bool dark : {false, true}) {
        for (const Size &size : sizes) {
            for (int tab = 0; tab < tabs.size(); ++tab) {
                for (const QString &durum : durumlar) {
                    // The form is the staff list's and the leave tab's.
                    if (durum == QLatin1String("form") && tab != 1 && tab != 4) continue;
                    // The detail sheet opens from the staff list.
                    if (durum == QLatin1String("detay") && tab != 1) continue;
                    // Clears what the previous round registered, so the check for the staff
                    // controller further down speaks for this round's page.
                    Di::reset();
                    QWidget window;
                    Navigator *root = GalleryWindow::openHome(window, QSize(size.w, size.h), dark, AppRole::kres,
                                                              AppRoutes::kresHome, GalleryWindow::signInDemoManager);
                    // The cast gives null when the current page is not the manager's home. There
                    // is then nothing to push from, and the round is left without a picture or a
                    // count.
                    auto *home = qobject_cast<KresHomeView *>(root->currentPage());
                    if (!home) continue;
                    auto push = KresNav::push(home, AppRoutes::kresPersonel, QStringLiteral("Personel"));
                    Q_UNUSED(push)
                    settle(400);
                    root->finishTransition();
                    // Shows whether the staff page really opened: without its controller there is
                    // no tab to select and nothing to fill.
                    if (!Di::isRegistered<KresPersonelController>()) continue;
                    // Selected before the values are set, so the wait that follows covers both the
                    // tab change and the new data.
                    Di::find<KresPersonelController>().aktifSekme = tab;
                    doldur(durum);
                    settle(300);
                    if (durum == QLatin1String("detay")) {
                        // The loop with a break takes the first module view as the host of the
                        // sheet, and does nothing when the window has none.
                        for (auto *v : window.findChildren<PersonelModuluView *>()) {
                            auto c = Di::findShared<KresPersonelController>();
                            // first() needs a non-empty list. That holds because doldur() has just
                            // put in the demo rows for "detay".
                            PersonelTablari::detaySheet(v, c, c->kayitlar().first());
                            // The sheet is given time to open before its record is set, so a load
                            // it starts and fails cannot overwrite the demo detail.
                            settle(400);
                            c->detayKaydi.setValue(detay());
                            break;
                        }
                        settle(400);
                    }
                    if (durum == QLatin1String("form")) {
                        for (auto *v : window.findChildren<PersonelModuluView *>()) {
                            // The filter at the top of the loop lets "form" through for tabs 1 and
                            // 4, so the else branch is the leave tab. Its form takes the staff
                            // controller as well as the leave controller.
                            if (tab == 1) PersonelFormlari::personelFormu(v, Di::findShared<KresPersonelController>());
                            else PersonelFormlari::izinFormu(v, Di::findShared<KresPersonelIzinController>(),
                                                             Di::findShared<KresPersonelController>());
                            break;
                        }
                        settle(400);
                    }
                    // The staff form on desktop in dark becomes
                    // "personel_liste_form_desktop_dark.png". The folder `out` must already exist,
                    // as save() does not create it.
                    window.grab().save(QStringLiteral("%1/personel_%2_%3_%4_%5.png")
                                           .arg(out, tabs[tab], durum, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
                    ++count;
                    // Comes after the grab, which still needs the pages, and before the local
                    // window is destroyed together with them.
                    Router::setRoot(nullptr);
                }
            }
        }
    }
    return count;
}
