/*
 * Renders ledger pages to PNG files, one pass for each combination of theme, window size, page and
 * state. A pass empties the Di container, opens the demo home, puts ready-made records into the
 * page's controller, pushes the page over the home and grabs the window. The records start as JSON
 * rows and go through their record type's own fromJson, so the pages get them in the same form as
 * parsed replies. Controllers are shared through Di: a page's binding must run before its
 * controller is looked up, and the fill must come before the push.
 */
#include "gallery_window.h"
#include "finans_defter_screens.h"

#include "app/modules/kres/bindings/kres_finans_sayfa_binding.h"
#include "app/modules/kres/controllers/kres_burs_controller.h"
#include "app/modules/kres/controllers/kres_finans_rapor_controller.h"
#include "app/modules/kres/controllers/kres_gelir_controller.h"
#include "app/modules/kres/controllers/kres_gider_controller.h"
#include "app/modules/kres/controllers/kres_harcama_controller.h"
#include "app/modules/kres/controllers/kres_kar_zarar_controller.h"
#include "app/modules/kres/controllers/kres_sozlesme_controller.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/views/finans/kres_burs_view.h"
#include "app/modules/kres/views/finans/kres_finans_kalem_view.h"
#include "app/modules/kres/views/finans/kres_harcama_view.h"
#include "app/modules/kres/views/finans/kres_sozlesme_view.h"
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

// Fixes the role, the start route and the sign-in step, so that render only varies the size and
// the theme.
Navigator *openHome(QWidget &window, QSize size, bool dark)
{
    return GalleryWindow::openHome(window, size, dark, AppRole::kres, AppRoutes::kresHome,
                                   GalleryWindow::signInDemoManager);
}

// ISO date counted from today, negative for the past. Rows that use it keep their distance from
// the current date whenever the gallery is run, unlike the rows with written-out dates.
QString gun(int offset) { return QDate::currentDate().addDays(offset).toString(Qt::ISODate); }

// Income rows. The third one carries its amount as the string "6750" while the others use numbers,
// so fromJson is given both forms; it is also the only row with a source and a child's name.
QList<json::object> gelirler()
{
    return {{{"id", 1}, {"baslik", "Aralık aidatları"}, {"kategori", "aidat"}, {"tutar", 52500}, {"tarih", "2026-12-03"}},
            {{"id", 2}, {"baslik", "Servis ücretleri"}, {"kategori", "servis"}, {"tutar", 8400}, {"tarih", "2026-12-07"}},
            {{"id", 3}, {"baslik", "Aidat tahsilatı - Ada Yılmaz"}, {"kategori", "aidat"}, {"tutar", "6750"}, {"tarih", "2026-12-02"},
             {"kaynak", "odeme"}, {"cocuk_adi", "Ada Yılmaz"}},
            {{"id", 4}, {"baslik", "Okul aile birliği bağışı"}, {"kategori", "bagis"}, {"tutar", 2500}, {"tarih", "2026-12-15"}}};
}

// Expense rows; they add up to 12000 + 2350 + 6200 = 20550, the expense total that ozet shows. The
// second row has no supplier, so the page also has a row with that key absent.
QList<json::object> giderler()
{
    return {{{"id", 1}, {"baslik", "Aralık kirası"}, {"kategori", "kira"}, {"tutar", 12000}, {"tarih", "2026-12-01"}, {"tedarikci", "Mehmet Demir"}},
            {{"id", 2}, {"baslik", "Elektrik faturası"}, {"kategori", "fatura"}, {"tutar", 2350}, {"tarih", "2026-12-09"}},
            {{"id", 3}, {"baslik", "Mutfak alışverişi"}, {"kategori", "yemek"}, {"tutar", 6200}, {"tarih", "2026-12-14"}, {"tedarikci", "Taze Gıda"}}};
}

// Purchase rows, one for each of four statuses: approved, waiting, paid and cancelled.
QList<json::object> harcamalar()
{
    return {{{"id", 1}, {"baslik", "Montessori seti"}, {"kategori", "egitim_malzemesi"}, {"tutar", 4200}, {"tarih", "2026-12-02"}, {"durum", "onaylandi"}},
            {{"id", 2}, {"baslik", "Bahçe oyuncakları"}, {"kategori", "oyuncak"}, {"tutar", 2850}, {"tarih", "2026-12-05"}, {"durum", "beklemede"}},
            {{"id", 3}, {"baslik", "Kırtasiye siparişi"}, {"kategori", "kirtasiye"}, {"tutar", 960}, {"tarih", "2026-12-06"}, {"durum", "odendi"}},
            {{"id", 4}, {"baslik", "Dezenfektan"}, {"kategori", "temizlik"}, {"tutar", 520}, {"tarih", "2026-12-15"}, {"durum", "iptal"}}};
}

// Contract rows chosen around their end date. The second ends 28 days from today and the third
// ended 8 days ago though its status is still "aktif"; both use gun so they stay that way on later
// runs. The fourth is closed and has neither an amount nor another party, so these keys are absent
// for fromJson.
QList<json::object> sozlesmeler()
{
    return {{{"id", 1}, {"baslik", "2026-2027 Kayıt Sözleşmesi"}, {"tip", "kayit"}, {"cocuk_adi", "Ada Yılmaz"}, {"tutar", 7500},
             {"baslangic", "2026-09-01"}, {"bitis", "2027-08-31"}, {"durum", "aktif"}},
            {{"id", 2}, {"baslik", "Yemek hizmeti"}, {"tip", "hizmet"}, {"taraf_adi", "Taze Gıda Ltd."}, {"tutar", 18000},
             {"baslangic", "2026-01-15"}, {"bitis", gun(28).toStdString()}, {"durum", "aktif"}},
            {{"id", 3}, {"baslik", "Servis sözleşmesi"}, {"tip", "servis"}, {"taraf_adi", "Güven Turizm"}, {"tutar", 8400},
             {"baslangic", "2025-12-01"}, {"bitis", gun(-8).toStdString()}, {"durum", "aktif"}},
            {{"id", 4}, {"baslik", "Aşçı hizmet sözleşmesi"}, {"tip", "personel"}, {"baslangic", "2025-09-01"}, {"bitis", "2026-08-31"},
             {"durum", "sonlandi"}}};
}

// Scholarship rows; the last is passive and gives its percentage as the string "15" instead of a
// number.
QList<json::object> burslar()
{
    return {{{"id", 1}, {"cocuk_ad", "Ada"}, {"cocuk_soyad", "Yılmaz"}, {"oran_yuzde", 25}, {"neden", "Kardeş indirimi"}, {"durum", "aktif"}},
            {{"id", 2}, {"cocuk_ad", "Kerem"}, {"cocuk_soyad", "Demir"}, {"oran_yuzde", 50}, {"neden", "Personel çocuğu"}, {"durum", "aktif"}},
            {{"id", 3}, {"cocuk_ad", "Defne"}, {"cocuk_soyad", "Kaya"}, {"oran_yuzde", "15"}, {"neden", "Erken kayıt"}, {"durum", "pasif"}}};
}

KarZarar karZarar()
{
    // The figures are written out, not computed, so a change to one has to be carried through the
    // rest. Expenses are 168000 + 26400 + 480000 = 674400, the net is 517500 - 674400 = -156900,
    // and the margin is -156900 / 517500, about -30.3 percent. The per-child values divide by the
    // 6 active children: 517500 / 6 = 86250 and 674400 / 6 = 112400. The two cash flow months give
    // one negative and one positive net.
    return KarZarar::fromJson({{"gelir", 517500.0}, {"verilen_indirim", 22500.0},
                               {"gider", {{"kalem", 168000.0}, {"harcama", 26400.0}, {"maas", 480000.0}, {"toplam", 674400.0}}},
                               {"net_kar", -156900.0}, {"kar_marji", -30.3}, {"aktif_cocuk", 6},
                               {"cocuk_basina", {{"gelir", 86250.0}, {"gider", 112400.0}, {"net", -26150.0}}},
                               {"nakit_akis", json::array{{{"ay", 1}, {"beklenen_gelir", 45000.0}, {"sabit_gider", 54000.0}, {"net", -9000.0}},
                                                          {{"ay", 2}, {"beklenen_gelir", 52500.0}, {"sabit_gider", 50000.0}, {"net", 2500.0}}}},
                               {"not", "Maaşlar bordrodan, kira ve faturalar gider kalemlerinden."}});
}

FinansOzet ozet(bool veri)
{
    // The empty state goes through fromJson with no keys at all, so the page shows whatever the
    // record falls back to.
    if (!veri) return FinansOzet::fromJson(json::object{});
    // These totals follow the row lists above. Income 63400 is 52500 + 8400 + 2500, without the
    // 6750 row that comes from a payment. The last trend month has expenses of 20550 + 7530 +
    // 40000 = 68080, that is expenses, purchases and salaries together. Keep them in step when a
    // row changes.
    return FinansOzet::fromJson(json::object{
        {"gelir", 63400.0}, {"gider", 20550.0}, {"toplam_harcama", 7530.0}, {"maas_gideri", 40000.0}, {"verilen_indirim", 1875.0},
        {"bekleyen_aidat", 15000.0},
        {"aylik_trend", json::array{{{"ay", 9}, {"gelir", 52000}, {"gider", 61000}}, {{"ay", 10}, {"gelir", 58000}, {"gider", 60500}},
                                    {{"ay", 11}, {"gelir", 61000}, {"gider", 59000}}, {{"ay", 12}, {"gelir", 63400}, {"gider", 68080}}}},
        {"gelir_kategori", json::array{{{"kategori_adi", "Aidat"}, {"toplam", 52500}}, {{"kategori_adi", "Servis Ücreti"}, {"toplam", 8400}}}},
        {"gider_kategori", json::array{{{"kategori_adi", "Kira"}, {"toplam", 12000}}, {{"kategori_adi", "Yemek/Mutfak"}, {"toplam", 6200}},
                                       {{"kategori_adi", "Fatura"}, {"toplam", 2350}}}}});
}

// Puts one list state into a registered controller. C is named by the caller and is the type
// looked up in Di; B and T are deduced from the member pointer. B is separate because a pointer to
// an inherited member has the base class as its class type, so B may be a base of C.
template<class C, class B, class T>
void listeDoldur(LoadState<QList<T>> B::*state, const QList<json::object> &rows, const QString &durum)
{
    B &c = Di::find<C>();
    if (durum == QLatin1String("hata")) return (c.*state).setError(QStringLiteral("İnternet bağlantısı yok"));
    QList<T> kayitlar;
    // "bos" still reaches setValue, with an empty list: the page is then loaded with nothing to
    // show, which is a different state from failed. Any state other than "hata" and "bos" gets the
    // rows.
    if (durum != QLatin1String("bos"))
        for (const json::object &o : rows) kayitlar.append(T::fromJson(o));
    (c.*state).setValue(kayitlar);
}

// Registers the page's controller and fills it as the demo institution would show it, or
// leaves it empty or failed; the gallery has no backend, so the loads the page starts fail and
// keep these.
void doldur(const QString &page, const QString &durum)
{
    const QString hata = QStringLiteral("İnternet bağlantısı yok");
    if (page == QLatin1String("gelir")) {
        KresFinansSayfaBinding::gelir();
        listeDoldur<KresGelirController>(&KresGelirController::kayitlar, gelirler(), durum);
    } else if (page == QLatin1String("gider")) {
        KresFinansSayfaBinding::gider();
        listeDoldur<KresGiderController>(&KresGiderController::kayitlar, giderler(), durum);
    } else if (page == QLatin1String("harcama")) {
        KresFinansSayfaBinding::harcama();
        listeDoldur<KresHarcamaController>(&KresHarcamaController::kayitlar, harcamalar(), durum);
    } else if (page == QLatin1String("sozlesme") || page == QLatin1String("donem-yenileme")) {
        // Contracts and term renewal share one controller, so both of its lists are filled
        // whichever of the two pages is shown. The child list is set to an empty value in every
        // state, even when the contract lists failed.
        KresFinansSayfaBinding::sozlesme();
        listeDoldur<KresSozlesmeController>(&KresSozlesmeController::sozlesmeler, sozlesmeler(), durum);
        listeDoldur<KresSozlesmeController>(&KresSozlesmeController::tumSozlesmeler, sozlesmeler(), durum);
        Di::find<KresSozlesmeController>().cocuklar.setValue({});
    } else if (page == QLatin1String("burs")) {
        KresFinansSayfaBinding::burs();
        listeDoldur<KresBursController>(&KresBursController::burslar, burslar(), durum);
        // The child list is failed in every state of this page, including the one with data; only
        // the scholarship list follows durum.
        Di::find<KresBursController>().cocuklar.setError(hata);
    } else if (page == QLatin1String("kar-zarar")) {
        KresFinansSayfaBinding::karZarar();
        auto &c = Di::find<KresKarZararController>();
        if (durum == QLatin1String("hata")) return c.kayit.setError(KresKarZararController::kHata);
        // Here the empty state is a default-constructed record, not one parsed from an empty
        // object as in ozet.
        c.kayit.setValue(durum == QLatin1String("bos") ? KarZarar() : karZarar());
    } else if (page == QLatin1String("finans-rapor")) {
        KresFinansSayfaBinding::finansRapor();
        auto &c = Di::find<KresFinansRaporController>();
        if (durum == QLatin1String("hata")) return c.ozet.setError(hata);
        c.ozet.setValue(ozet(durum != QLatin1String("bos")));
    }
}

// The add sheet of the page shown in `window`.
void formAc(QWidget &window, const QString &page)
{
    if (page == QLatin1String("gelir") || page == QLatin1String("gider")) {
        const bool gelir = page == QLatin1String("gelir");
        // Held as the common base type, because income and expenses have different controllers but
        // open the same sheet; only the texts differ.
        std::shared_ptr<KresFinansKalemController> c;
        if (gelir)
            c = Di::findShared<KresGelirController>();
        else
            c = Di::findShared<KresGiderController>();
        // The loop serves to take the first match: it returns after opening one sheet, and opens
        // none if the window holds no such view.
        for (auto *v : window.findChildren<KresFinansKalemView *>())
            return KresFinansKalemView::ekleSheet(v, c, gelir ? KresGelirView::metinler() : KresGiderView::metinler());
    } else if (page == QLatin1String("harcama")) {
        for (auto *v : window.findChildren<KresHarcamaView *>())
            return KresHarcamaView::ekleSheet(v, Di::findShared<KresHarcamaController>());
    } else if (page == QLatin1String("sozlesme")) {
        // This sheet also takes a record, and is given the first demo contract. value(0) yields an
        // empty object if the list is ever emptied, where indexing would be out of range.
        for (auto *v : window.findChildren<KresSozlesmeView *>())
            return KresSozlesmeView::ekleSheet(v, Di::findShared<KresSozlesmeController>(), KresSozlesme::fromJson(sozlesmeler().value(0)));
    } else if (page == QLatin1String("burs")) {
        for (auto *v : window.findChildren<KresBursView *>())
            return KresBursView::ekleSheet(v, Di::findShared<KresBursController>());
    }
}

} // namespace

int FinansDefterScreens::render(const QString &out)
{
    struct Size {
        QString name;
        int w, h;
    };
    struct Page {
        QString key, route, title;
        bool form;
    };
    // Logical window sizes; the name becomes part of the file name.
    const QList<Size> sizes{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("desktop"), 1440, 900}};
    // The key selects the branch in doldur and formAc and names the picture, so a new page needs
    // the same key in all of them. The flag says whether formAc has a sheet for the page.
    const QList<Page> pages{{QStringLiteral("gelir"), AppRoutes::kresGelir, QStringLiteral("Gelir"), true},
                            {QStringLiteral("gider"), AppRoutes::kresGider, QStringLiteral("Gider"), true},
                            {QStringLiteral("harcama"), AppRoutes::kresHarcama, QStringLiteral("Harcama"), true},
                            {QStringLiteral("sozlesme"), AppRoutes::kresSozlesme, QStringLiteral("Sözleşme"), true},
                            {QStringLiteral("donem-yenileme"), AppRoutes::kresDonemYenileme, QStringLiteral("Dönem / Kayıt Yenileme"), false},
                            {QStringLiteral("burs"), AppRoutes::kresBurs, QStringLiteral("Burs"), true},
                            {QStringLiteral("kar-zarar"), AppRoutes::kresKarZarar, QStringLiteral("Kâr-Zarar & Nakit Akış"), false},
                            {QStringLiteral("finans-rapor"), AppRoutes::kresFinansRapor, QStringLiteral("Finans Raporu"), false}};
    const QStringList durumlar{QStringLiteral("veri"), QStringLiteral("bos"), QStringLiteral("hata"), QStringLiteral("form")};
    int count = 0;
    // Five pages have four states and three pages have three, so 5 * 4 + 3 * 3 = 29 pictures per
    // size and theme, and 116 when every pass finds its home.
    for (const bool dark : {false, true}) {
        for (const Size &size : sizes) {
            for (const Page &page : pages) {
                for (const QString &durum : durumlar) {
                    if (durum == QLatin1String("form") && !page.form) continue;
                    // Drops the controllers of the previous pass, so that no state is carried from
                    // one picture to the next. It comes before the window is built, since opening
                    // the home may register new ones.
                    Di::reset();
                    QWidget window;
                    Navigator *root = openHome(window, QSize(size.w, size.h), dark);
                    auto *home = qobject_cast<KresHomeView *>(root->currentPage());
                    // Without a home view there is nothing to push from, so the pass gives no
                    // picture and is not counted.
                    if (!home) continue;
                    // The sheet is shown over a page with data, so "form" is filled as "veri".
                    doldur(page.key, durum == QLatin1String("form") ? QStringLiteral("veri") : durum);
                    auto push = KresNav::push(home, page.route, page.title);
                    Q_UNUSED(push)
                    settle(300);
                    // Ends the page transition, so that the sheet opens over the page at rest and
                    // the grab does not catch it halfway.
                    root->finishTransition();
                    if (durum == QLatin1String("form")) formAc(window, page.key);
                    settle(400);
                    // For example finans_gelir_bos_mobile_dark.png; all five parts are needed to
                    // keep the passes from overwriting each other.
                    window.grab().save(QStringLiteral("%1/finans_%2_%3_%4_%5.png")
                                           .arg(out, page.key, durum, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
                    ++count;
                    // Clears the router's root while the window still exists; the window is
                    // destroyed at the end of this pass.
                    Router::setRoot(nullptr);
                }
            }
        }
    }
    return count;
}
