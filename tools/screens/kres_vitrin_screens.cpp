/*
 * Takes pictures of four nursery pages, each in a window of its own for every theme, width and
 * state. render opens the demo manager's home, pushes a page and waits until its loads have ended;
 * doldur then puts an answer into the page's controller, and the window is grabbed after a short
 * wait. Controllers are looked up in the Di container, not through the views, so a page must have
 * been pushed before it can be filled, and the container is reset before each picture. The page
 * key ties the steps together: it picks the branch in doldur and names the file.
 */
#include "gallery_window.h"
#include "kres_vitrin_screens.h"

#include "app/modules/kres/controllers/kres_audit_log_controller.h"
#include "app/modules/kres/controllers/kres_iletisim_controller.h"
#include "app/modules/kres/controllers/kres_kadromuz_controller.h"
#include "app/modules/kres/controllers/kres_uyumluluk_controller.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/views/kres_home_view.h"
#include "app/routes/kres/kres_routes.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <boost/json.hpp>

namespace json = boost::json;

namespace {

using GalleryWindow::settle;

// After the page's own loads failed (the gallery has no backend), puts the demo data or an
// empty answer in; "hata" keeps the failure.
void doldur(const QString &page, bool veri)
{
    // The keys must match those in the page list of render. A key without a branch fills nothing,
    // and its "veri" and "bos" pictures would then look like the failed one. Each branch also
    // gives up quietly when the page's controller isn't in the container.
    if (page == QLatin1String("iletisim")) {
        auto c = Di::findShared<KresIletisimController>();
        if (!c) return;
        // The empty state is an object without the kres key, and it goes through the same oku as
        // the full card, so the picture shows what the reader makes of an empty answer. Boost.JSON
        // turns a braced list of string-and-value pairs into an object, so the inner card needs no
        // type name.
        const json::object kart = veri ? json::object{{"kres", {{"id", 1}, {"ad", "Papatya Bahçesi Kreşi"}, {"telefon", "02165550100"},
                                                                 {"email", "iletisim@papatya.demo"}, {"adres", "Çiçekli Sokak No: 12"},
                                                                 {"il", "İstanbul"}, {"ilce", "Kadıköy"}, {"latitude", 40.9903},
                                                                 {"longitude", 29.029}, {"hakkinda", "Bahçeli, oyun temelli bir okul öncesi kurumu."}}}}
                                       : json::object{};
        c->kart.setValue(KresIletisimVerisi::oku(kart));
    } else if (page == QLatin1String("kadromuz")) {
        auto c = Di::findShared<KresKadromuzController>();
        if (!c) return;
        // With no data the array stays empty but is still sent under the kadro key. The demo staff
        // cover three cases: a title of their own, no title at all, and a title on a member with
        // kadromuz_gizle set.
        json::array kadro;
        if (veri)
            kadro = json::array{json::object{{"id", 2}, {"role", "kres"}, {"ad", "Selin"}, {"soyad", "Yıldırım"}, {"kadromuz_unvan", "Müdür"}},
                                json::object{{"id", 3}, {"role", "ogretmen"}, {"ad", "Elif"}, {"soyad", "Kaya"}},
                                json::object{{"id", 6}, {"role", "ogretmen"}, {"ad", "Zeynep"}, {"soyad", "Arslan"}, {"kadromuz_gizle", 1},
                                             {"kadromuz_unvan", "Branş Öğretmeni"}}};
        c->kadro.setValue(KresKadromuzController::oku(json::object{{"kadro", kadro}}));
    } else if (page == QLatin1String("audit-log")) {
        auto c = Di::findShared<KresAuditLogController>();
        if (!c) return;
        // The rows are worked out from i: ids fall from 200 to 101, the day runs from 10 to 17 and
        // the minute from 10 to 15. For i = 9 this gives id 191, 2026-12-11 09:13:00,
        // yoklama.kaydet because 9 is odd, and hedef_id 49. The remainders keep the appended digit
        // to one place, so the date stays well formed.
        json::array rows;
        if (veri)
            for (int i = 0; i < 100; ++i)
                rows.push_back(json::object{{"id", 200 - i}, {"aksiyon", i % 2 ? "yoklama.kaydet" : "odeme.ekle"},
                                            {"olusturma_tarihi", "2026-12-1" + std::to_string(i % 8) + " 09:1" + std::to_string(i % 6) + ":00"},
                                            {"kullanici_ad", "Selin Yıldırım"}, {"kullanici_rol", "kres"}, {"hedef_tablo", "odemeler"},
                                            {"hedef_id", 40 + i}, {"detay", {{"tutar", "4.500,00"}}}});
        // The total of 126 is larger than the 100 rows given, so the log reads as having 26 more
        // to load. In the empty state both the list and the total are zero.
        c->kayitlar.first.setValue(KresAuditLogController::oku(json::object{{"kayitlar", rows}, {"toplam", veri ? 126 : 0}}, 0));
    } else if (page == QLatin1String("uyumluluk")) {
        auto c = Di::findShared<KresUyumlulukController>();
        if (!c) return;
        // The figures are typed in and have to agree with each other. 24 children with 2 teachers
        // make a ratio of 12, and at 10 children a teacher 24 needs 3. The classes hold 12 and 11,
        // which with 1 child outside any class makes 24. The days left are fixed too and fit one
        // reference day: -18 for 2026-11-30 and 23 for 2027-01-10 both count from 18 December
        // 2026, so a changed date needs a new kalan_gun.
        const json::object rapor =
            veri ? json::object{{"meb_oran",
                                 {{"ozet", {{"toplam_cocuk", 24}, {"toplam_ogretmen", 2}, {"gereken_ogretmen", 3}, {"genel_oran", 12},
                                            {"sinifsiz_cocuk", 1}, {"uyumlu_sinif", 1}, {"uyari_sinif", 1}}},
                                  {"yas_gruplari", json::array{{{"ad", "3-6 yaş"}, {"cocuk_sayisi", 24}, {"onerilen_oran", 10}, {"gereken_ogretmen", 3}}}},
                                  {"siniflar", json::array{{{"ad", "Papatyalar"}, {"yas_grubu", "3-6 yaş"}, {"cocuk_sayisi", 12}, {"ogretmen_sayisi", 1},
                                                            {"kapasite", 16}, {"onerilen_oran", 10}, {"onerilen_max", 20}, {"oran", 12}, {"durum", "uyari"},
                                                            {"notlar", json::array{"Oran önerinin üstünde"}}},
                                                           {{"ad", "Kelebekler"}, {"yas_grubu", "3-6 yaş"}, {"cocuk_sayisi", 11}, {"ogretmen_sayisi", 1},
                                                            {"onerilen_oran", 10}, {"onerilen_max", 20}, {"oran", 11}, {"durum", "uyumlu"}}}}}},
                                {"denetim", {{"ozet", {{"toplam", 3}, {"dolmus", 1}, {"yaklasan_30", 1}, {"gecerli", 1}}},
                                             {"belgeler", json::array{{{"baslik", "Yangın güvenlik raporu"}, {"tip", "itfaiye"}, {"son_gecerlilik", "2026-11-30"},
                                                                        {"kalan_gun", -18}, {"durum", "dolmus"}},
                                                                       {{"baslik", "Gıda işletme kaydı"}, {"tip", "gida"}, {"son_gecerlilik", "2027-01-10"},
                                                                        {"kalan_gun", 23}, {"durum", "yaklasan_30"}},
                                                                       {{"baslik", "MEB kurum açma izni"}, {"tip", "izin"}, {"son_gecerlilik", "2030-09-01"},
                                                                        {"durum", "gecerli"}}}}}},
                                {"not", "Oranlar yönetmelikteki önerilere göre hesaplanır."}}
                 : json::object{};
        c->rapor.setValue(KresUyumluluk::fromJson(rapor));
    }
}

} // namespace

// Two themes, two widths, four pages and three states make 48 pictures when the home opens each
// time.
int KresVitrinScreens::render(const QString &out)
{
    struct Size {
        QString name;
        int w, h;
    };
    struct Page {
        QString key, route, title;
    };
    const QList<Size> sizes{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("desktop"), 1440, 900}};
    // The first field is the key that doldur compares and the file name uses; the title is what
    // the pushed page is given.
    const QList<Page> pages{{QStringLiteral("iletisim"), AppRoutes::kresIletisimDuzenle, QStringLiteral("İletişim Bilgileri")},
                            {QStringLiteral("kadromuz"), AppRoutes::kresKadromuz, QStringLiteral("Kadromuz")},
                            {QStringLiteral("audit-log"), AppRoutes::kresAuditLog, QStringLiteral("Audit Log")},
                            {QStringLiteral("uyumluluk"), AppRoutes::kresUyumluluk, QStringLiteral("Uyumluluk & Denetim")}};
    const QStringList durumlar{QStringLiteral("veri"), QStringLiteral("bos"), QStringLiteral("hata")};
    int count = 0;
    for (const bool dark : {false, true}) {
        for (const Size &size : sizes) {
            for (const Page &page : pages) {
                for (const QString &durum : durumlar) {
                    // Has to come before the home is opened, since doldur looks controllers up by
                    // type and must find the one made for this window.
                    Di::reset();
                    QWidget window;
                    Navigator *root = GalleryWindow::openHome(window, QSize(size.w, size.h), dark, AppRole::kres, AppRoutes::kresHome,
                                                              GalleryWindow::signInDemoManager);
                    auto *home = qobject_cast<KresHomeView *>(root->currentPage());
                    // Without the nursery home there is nothing to push from, so this combination
                    // gives no picture and doesn't raise the count.
                    if (!home) continue;
                    auto push = KresNav::push(home, page.route, page.title);
                    Q_UNUSED(push)
                    settle(500);
                    // Ends the page change at once, so the grab can't catch the page halfway in.
                    root->finishTransition();
                    if (durum != QLatin1String("hata")) doldur(page.key, durum == QLatin1String("veri"));
                    // Gives the page time to rebuild itself from the new values; a grab right
                    // after doldur could still show the failure.
                    settle(400);
                    // For example kres-vitrin_audit-log_bos_desktop_dark.png: page, state, width,
                    // theme.
                    window.grab().save(QStringLiteral("%1/kres-vitrin_%2_%3_%4_%5.png")
                                           .arg(out, page.key, durum, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
                    ++count;
                    Router::setRoot(nullptr);
                }
            }
        }
    }
    return count;
}
