/*
 * Photographs the pages in a real window, one fresh window per picture. render builds a list of
 * pages, then for every theme, width and state opens the demo manager's home, pushes the page and
 * lets its own loads run out. Only then do servisDoldur or digerDoldur write demo rows or empty
 * values straight into the controller of the view found in the window, so no request is needed.
 * The order matters: data written before the loads have ended could be replaced by their failure.
 * Rows are written as JSON and go through the models' own fromJson, so they need the same keys as
 * an answer from the server.
 */
#include "gallery_window.h"
#include "kres_servis_screens.h"

#include "app/modules/kres/controllers/kres_genel_controller.h"
#include "app/modules/kres/controllers/kres_kurum_zili_controller.h"
#include "app/modules/kres/controllers/kres_servis_controller.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/views/kres_genel_view.h"
#include "app/modules/kres/views/kres_home_view.h"
#include "app/modules/kres/views/kres_kurum_zili_view.h"
#include "app/modules/kres/views/kres_servis_view.h"
#include "app/routes/kres/kres_routes.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QDate>
#include <boost/json.hpp>

namespace json = boost::json;

namespace {

using GalleryWindow::settle;

// Dates are counted from the day of the run, so an expiry keeps its distance however late the
// pictures are made: run on 10 March, gunS(12) gives 22 March and gunS(-5) gives 5 March, both as
// yyyy-MM-dd.
std::string gunS(int offset) { return QDate::currentDate().addDays(offset).toString(Qt::ISODate).toStdString(); }

// T appears only in the return type, so the compiler can't deduce it and each call has to name the
// model. Row order is kept.
template<class T>
QList<T> kayitlar(std::initializer_list<json::object> rows)
{
    QList<T> out;
    for (const json::object &o : rows) out.append(T::fromJson(o));
    return out;
}

// Expects the bus page to be in the window already; when it isn't found, nothing is written and
// the picture shows whatever is there. The caller selects the tab first, but all seven values are
// set whichever tab is open.
void servisDoldur(QWidget &window, bool veri)
{
    auto *v = window.findChild<KresServisYonetimView *>();
    if (!v) return;
    KresServisController &c = v->controller();
    // Each value has to be replaced here, since one left out would keep the result of its failed
    // load and the empty picture would show an error on that tab.
    if (!veri) {
        c.guzergahlar.setValue({});
        c.araclar.setValue({});
        c.soforler.setValue({});
        c.loglar.setValue({});
        c.rapor.setValue({});
        c.seferler.setValue({});
        c.aracDurumlari.setValue({});
        return;
    }
    // The rows carry less and less: the first has region, vehicle, driver, both times and escort,
    // the second has no region, arrival time or escort, and the third has neither vehicle nor
    // driver and zero children. This shows how the tab copes with absent fields.
    c.guzergahlar.setValue(kayitlar<ServisGuzergah>(
        {{{"id", 1}, {"ad", "Kadıköy - Moda"}, {"bolge", "Kadıköy"}, {"yon", "her_iki"}, {"arac_plaka", "34 PBK 012"}, {"arac_kapasite", 16},
          {"sofor_ad", "Hasan Çelik"}, {"kalkis_saati", "07:40:00"}, {"varis_saati", "08:40:00"}, {"cocuk_sayisi", 12}, {"rehber_ad", "Gül Aydın"}},
         {{"id", 2}, {"ad", "Göztepe - Caddebostan"}, {"yon", "sabah"}, {"arac_plaka", "34 KRS 204"}, {"sofor_ad", "Mustafa Yıldız"},
          {"kalkis_saati", "07:15:00"}, {"cocuk_sayisi", 8}},
         {{"id", 3}, {"ad", "Bostancı (yeni)"}, {"yon", "aksam"}, {"cocuk_sayisi", 0}}}));
    // One vehicle has an inspection 12 days ahead and insurance 200 days ahead; the other is
    // inactive, its inspection ran out 5 days ago and it has no insurance date.
    c.araclar.setValue(kayitlar<ServisArac>({{{"id", 1}, {"plaka", "34 PBK 012"}, {"marka_model", "Ford Transit"}, {"kapasite", 16}, {"model_yili", 2021},
                                              {"muayene_tarihi", gunS(12)}, {"sigorta_tarihi", gunS(200)}},
                                             {{"id", 2}, {"plaka", "34 BHR 509"}, {"marka_model", "Ford Transit"}, {"kapasite", 14}, {"aktif", 0},
                                              {"muayene_tarihi", gunS(-5)}}}));
    c.soforler.setValue(kayitlar<ServisSofor>({{{"id", 1}, {"ad_soyad", "Hasan Çelik"}, {"telefon", "5550000004"}, {"ehliyet_sinifi", "D"}, {"giris_var", 1},
                                                {"ehliyet_tarihi", gunS(400)}},
                                               {{"id", 2}, {"ad_soyad", "İbrahim Ak"}, {"aktif", 0}, {"srcsbelge_no", "SRC-2 40981"}}}));
    // One child was picked up and has a time; the other didn't come, so that row has a note in
    // place of the time.
    c.loglar.setValue(kayitlar<kres::ServisGunlukLog>({{{"id", 1}, {"guzergah_id", 1}, {"cocuk_ad", "Ada"}, {"cocuk_soyad", "Demir"}, {"durum", "alindi"},
                                                        {"yon", "sabah"}, {"saat", "07:51:00"}, {"guzergah_ad", "Kadıköy - Moda"}, {"kayit_ad", "Hasan"},
                                                        {"kayit_soyad", "Çelik"}},
                                                       {{"id", 2}, {"guzergah_id", 1}, {"cocuk_ad", "Kerem"}, {"cocuk_soyad", "Demir"}, {"durum", "gelmedi"},
                                                        {"yon", "sabah"}, {"guzergah_ad", "Kadıköy - Moda"}, {"not_alani", "Veli aradı, hasta"}}}));
    // The occupancy row is over capacity, 18 children for 16 seats, and asim is set by hand to
    // match. Change the three numbers together, because nothing here works the flag out.
    c.rapor.setValue(ServisRapor::fromJson(json::object{{"baslangic", gunS(-30)}, {"bitis", gunS(0)},
                                  {"ozet", json::object{{"alindi", 412}, {"birakildi", 405}, {"gelmedi", 18}, {"mazeret", 6}}},
                                  {"guzergahlar", json::array{json::object{{"ad", "Kadıköy - Moda"}, {"toplam", 520}, {"gelmedi", 12}}}},
                                  {"doluluk", json::array{json::object{{"ad", "Kadıköy - Moda"}, {"cocuk", 18}, {"kapasite", 16}, {"asim", 1}}}}}));
    c.seferler.setValue(kayitlar<ServisSefer>({{{"id", 1}, {"guzergah_ad", "Kadıköy - Moda"}, {"yon", "sabah"}, {"durum", "tamamlandi"},
                                                {"baslangic_at", gunS(0) + " 07:40:00"}, {"sure_dk", 58}, {"mesafe_km", 14.26}, {"tasinan", 11}}}));
    c.aracDurumlari.setValue(kayitlar<ServisAracDurum>({{{"id", 1}, {"tip", "yakit"}, {"yakit_litre", 40.26}, {"yakit_tutar", 1820}, {"plaka", "34 PBK 012"},
                                                         {"created_at", gunS(-1) + " 18:10:00"}}}));
}

// Only the bell has a branch of its own. Any other key is taken to be a register shown by
// KresGenelListView, so a new page with a different view needs its own branch before the
// fall-through.
void digerDoldur(QWidget &window, const QString &key, bool veri)
{
    if (key == QLatin1String("kurum-zili")) {
        auto *v = window.findChild<KresKurumZiliView *>();
        if (!v) return;
        // Both arms of the conditional must have one type, which is why the empty list is spelled
        // out instead of written as {}.
        v->controller().kayitlar.setValue(veri ? kayitlar<KurumZiliBildirim>(
                                                     {{{"id", 1}, {"yon", "teslim"}, {"veli_ad", "Murat"}, {"veli_soyad", "Demir"}, {"cocuk_ad", "Ada"},
                                                       {"cocuk_soyad", "Demir"}, {"eta_dakika", 5}, {"created_at", gunS(0) + " 08:02:00"}},
                                                      {{"id", 2}, {"yon", "alma"}, {"durum", "goruldu"}, {"veli_ad", "Ayşe"}, {"veli_soyad", "Koç"},
                                                       {"cocuk_ad", "Mert"}, {"cocuk_soyad", "Koç"}, {"eta_dakika", 10}, {"aciklama", "Trafikteyim"},
                                                       {"created_at", gunS(0) + " 16:40:00"}}})
                                               : QList<KurumZiliBildirim>{});
        return;
    }
    auto *v = window.findChild<KresGenelListView *>();
    if (!v) return;
    // The inventory and the documents page get the same two rows, so each row carries the fields
    // of both, such as miktar beside son_gecerlilik. They sit inside the nested veri object, not
    // at the top of the row. One validity date is 14 days ahead, the other 3 days past.
    v->controller().kayitlar.setValue(
        veri ? kayitlar<KresGenelKayit>({{{"id", 1}, {"veri", json::object{{"ad", "Masa"}, {"baslik", "Çalışma Ruhsatı"}, {"miktar", "12"}, {"kategori", "Mobilya"},
                                                                            {"lokasyon", "Papatyalar"}, {"durum", "Kullanılıyor"}, {"tip", "Ruhsat (MEB)"},
                                                                            {"son_gecerlilik", gunS(14)}}}},
                                         {{"id", 2}, {"veri", json::object{{"ad", "Lego seti"}, {"baslik", "Yangın raporu"}, {"miktar", "4"}, {"kategori", "Oyuncak"},
                                                                            {"durum", "Yeni"}, {"tip", "Yangın/İtfaiye"}, {"son_gecerlilik", gunS(-3)}}}}})
             : QList<KresGenelKayit>{});
}

} // namespace

int KresServisScreens::render(const QString &out)
{
    struct Size {
        QString name;
        int w, h;
    };
    // sekme is the tab to select and stays empty for pages without tabs; that emptiness also
    // decides how the picture is named.
    struct Page {
        QString key, route, title, sekme;
    };
    const QList<Size> sizes{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("desktop"), 1440, 900}};
    QList<Page> pages;
    // Every tab of the bus page becomes an entry of its own with the same key and route, except
    // the live map, which is left out.
    for (const QString &s : KresServisYonetimView::sekmeler())
        if (s != QStringLiteral("Canlı Harita")) pages.append({QStringLiteral("servis"), AppRoutes::kresServis, QStringLiteral("Servis"), s});
    pages << Page{QStringLiteral("kurum-zili"), AppRoutes::kresKurumZili, QStringLiteral("Kurum Zili"), {}}
          << Page{QStringLiteral("envanter"), AppRoutes::kresEnvanter, QStringLiteral("Envanter"), {}}
          << Page{QStringLiteral("belgeler"), AppRoutes::kresBelgeler, QStringLiteral("Belgeler"), {}};
    const QStringList durumlar{QStringLiteral("veri"), QStringLiteral("bos"), QStringLiteral("hata")};
    int count = 0;
    for (const bool dark : {false, true}) {
        for (const Size &size : sizes) {
            for (int i = 0; i < pages.size(); ++i) {
                const Page &page = pages.at(i);
                for (const QString &durum : durumlar) {
                    // Drops the controllers of the pass before, so that data written for one state
                    // can't show up in the next picture.
                    Di::reset();
                    QWidget window;
                    Navigator *root = GalleryWindow::openHome(window, QSize(size.w, size.h), dark, AppRole::kres, AppRoutes::kresHome,
                                                              GalleryWindow::signInDemoManager);
                    // If anything but the nursery home is on top, the cast gives null and the
                    // combination is skipped without being counted.
                    auto *home = qobject_cast<KresHomeView *>(root->currentPage());
                    if (!home) continue;
                    // The result of the push isn't waited for; the event loop runs for a fixed
                    // time instead, which also lets the page's first loads end.
                    auto push = KresNav::push(home, page.route, page.title);
                    Q_UNUSED(push)
                    settle(500);
                    root->finishTransition();
                    // The tab is chosen before the data goes in, so a load that the switch may
                    // start has the next 300 ms to end and can't overwrite the demo rows.
                    if (auto *v = window.findChild<KresServisYonetimView *>(); v && !page.sekme.isEmpty()) v->sekmeSec(page.sekme);
                    settle(300);
                    // For "hata" nothing is written, so the page keeps the outcome of its own
                    // loads.
                    if (durum != QLatin1String("hata")) {
                        if (page.key == QLatin1String("servis")) servisDoldur(window, durum == QLatin1String("veri"));
                        else digerDoldur(window, page.key, durum == QLatin1String("veri"));
                    }
                    settle(400);
                    // All tabs share the key "servis", so the index in pages keeps their files
                    // apart: the first tab gives servis-0, while the bell page stays kurum-zili.
                    // Reordering or adding tabs therefore renames pictures.
                    const QString key = page.sekme.isEmpty() ? page.key : page.key + QLatin1Char('-') + QString::number(i);
                    // A first-tab picture becomes kres-servis_servis-0_veri_mobile_light.png.
                    // Passing all the parts to one arg call fills the places in a single pass, so
                    // a percent sign in the folder name does no harm.
                    window.grab().save(QStringLiteral("%1/kres-servis_%2_%3_%4_%5.png")
                                           .arg(out, key, durum, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
                    ++count;
                    // The window dies at the end of this pass, so the router lets go of its
                    // navigator first.
                    Router::setRoot(nullptr);
                }
            }
        }
    }
    return count;
}
