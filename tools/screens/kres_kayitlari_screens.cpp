/*
 * Opens each record page by its route in a new signed-in window, lets its own loading end, and
 * then overwrites the controller's state with demo rows or an empty answer before taking the
 * picture. The page key ties the parts together: render takes it from its table, doldur uses it to
 * choose the controller, and it becomes part of the file name. The controllers are looked up in
 * the shared container, so a page has to be pushed before it can be filled. Dates are counted from
 * today, which keeps the records recent whenever the pictures are made.
 */
#include "demo_records.h"
#include "gallery_window.h"
#include "kres_kayitlari_screens.h"

#include "app/modules/kres/controllers/kres_aktivite_izin_controller.h"
#include "app/modules/kres/controllers/kres_devamsizlik_controller.h"
#include "app/modules/kres/controllers/kres_erken_uyari_controller.h"
#include "app/modules/kres/controllers/kres_gelisim_controller.h"
#include "app/modules/kres/controllers/kres_olay_defteri_controller.h"
#include "app/modules/kres/controllers/kres_portfolyo_controller.h"
#include "app/modules/kres/controllers/kres_rehberlik_controller.h"
#include "app/modules/kres/controllers/kres_saglik_controller.h"
#include "app/modules/kres/navigation/kres_nav.h"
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

// Gives the ISO date that lies offset days from today, with negative values in the past. Month
// ends are handled by QDate: on 2026-03-01, gun(-1) is "2026-02-28". gunS is the same date as a
// std::string, a form that Boost.JSON takes as a value.
QString gun(int offset) { return QDate::currentDate().addDays(offset).toString(Qt::ISODate); }
std::string gunS(int offset) { return gun(offset).toStdString(); }

// After the page's own loads failed (the gallery has no backend), puts the demo rows or an
// empty answer in; "hata" keeps the failure.
void doldur(const QString &page, bool veri)
{
    // Each branch follows one pattern: find the controller that the page registered, leave quietly
    // if there is none, then set its values. An unknown key matches no branch and changes nothing.
    if (page == QLatin1String("devamsizlik")) {
        auto c = Di::findShared<KresDevamsizlikController>();
        if (!c) return;
        // The classes are set in the empty state too, so that picture shows a nursery with classes
        // but no attendance rows.
        c->siniflar.setValue({SinifModel::fromJson({{"id", 1}, {"ad", "Papatyalar"}}), SinifModel::fromJson({{"id", 2}, {"ad", "Kelebekler"}})});
        // Three children carry a different mark each and the fourth has no durum at all, which
        // covers a child not yet marked.
        const json::array rows = veri ? json::array{json::object{{"cocuk_id", 1}, {"cocuk_ad", "Ada"}, {"cocuk_soyad", "Demir"}, {"sinif_ad", "Papatyalar"}, {"durum", "var"}},
                                                    json::object{{"cocuk_id", 2}, {"cocuk_ad", "Kerem"}, {"cocuk_soyad", "Demir"}, {"sinif_ad", "Yıldızlar"}, {"durum", "gec"}},
                                                    json::object{{"cocuk_id", 3}, {"cocuk_ad", "Defne"}, {"cocuk_soyad", "Şahin"}, {"sinif_ad", "Kelebekler"}, {"durum", "hasta"}},
                                                    json::object{{"cocuk_id", 4}, {"cocuk_ad", "Mert"}, {"cocuk_soyad", "Koç"}, {"sinif_ad", "Kelebekler"}}}
                                      : json::array{};
        // The rows go through the controller's own parser, wrapped in "kayitlar" as it expects,
        // and with the date the controller currently holds, so the day that is shown and the data
        // agree.
        c->gun.setValue(KresDevamsizlikController::gunOku(json::object{{"kayitlar", rows}}, std::nullopt, c->tarihStr()));
        // The marks are held twice, in the parsed day and in the controller's own durumlar. The
        // copy has to come after setValue because it reads the parsed day back, and without it
        // durumlar would keep its earlier content.
        c->durumlar = c->gun.value().durumlar;
    } else if (page == QLatin1String("olay-defteri")) {
        auto c = Di::findShared<KresOlayDefteriController>();
        if (!c) return;
        // The list stays empty unless veri is set, and setValue is called either way; that call is
        // what turns the failed load into an empty page.
        QList<json::object> list;
        if (veri)
            list << json::object{{"cocuk_adi", "Kerem Demir"}, {"baslik", "Bahçede düştü"}, {"tip", "kaza"}, {"siddet", "dusuk"}, {"tarih", gunS(-2)}, {"saat", "10:45"}}
                 << json::object{{"cocuk_adi", "Mert Koç"}, {"baslik", "Oyuncak paylaşımı"}, {"tip", "davranis"}, {"siddet", "orta"}, {"tarih", gunS(-20)},
                                 {"saat", "14:10"}, {"veli_onay_tarihi", gunS(-20) + " 19:30:00"}}
                 << json::object{{"cocuk_adi", "Defne Şahin"}, {"baslik", "Ateşlendi"}, {"tip", "hastalik"}, {"siddet", "yuksek"}, {"tarih", gunS(-1)}};
        c->kayitlar.setValue(Demo::kayitlar<KresOlayKaydi>(list));
    } else if (page == QLatin1String("erken-uyari")) {
        auto c = Di::findShared<KresErkenUyariController>();
        if (!c) return;
        // This page takes one report object and not a list. The figures agree with each other: 5
        // missed days out of 20 is the 25 percent in oran, the single late payment of 7500 is also
        // the total, and each risk count is 1 for its one row. The empty report has only a blank
        // ozet, so fromJson must cope with the three lists being absent.
        const json::object rapor = veri ? json::object{{"churn", json::array{json::object{{"ad", "Emir Koç"}}}},
                                                       {"odeme", json::array{json::object{{"ad", "Mert Koç"}, {"geciken_tutar", 7500}, {"gecikme_gun", 17}}}},
                                                       {"devamsizlik", json::array{json::object{{"ad", "Defne Şahin"}, {"gun_yok", 5}, {"toplam", 20}, {"oran", 25}}}},
                                                       {"ozet", json::object{{"churn_riski", 1}, {"odeme_riski", 1}, {"devamsizlik_riski", 1}, {"toplam_geciken", 7500}}},
                                                       {"not", "Son 30 günün verilerine göre hesaplanmıştır."}}
                                        : json::object{{"ozet", json::object{}}};
        c->veri.setValue(ErkenUyari::fromJson(rapor));
    } else if (page == QLatin1String("saglik")) {
        auto c = Di::findShared<KresSaglikController>();
        if (!c) return;
        // Two independent lists feed this page, the health records and the vaccine reminders. Both
        // are set below in either state, as filling just one would leave the other with its failed
        // load.
        QList<json::object> list, asilar;
        if (veri) {
            // Three record types with different optional text: the first has aciklama, the second
            // has none, and the third uses not_metni instead.
            list << json::object{{"id", 1}, {"tip", "ilac"}, {"baslik", "Öksürük şurubu verildi"}, {"cocuk_adi", "Defne Şahin"}, {"tarih", gunS(-1)}, {"aciklama", "Öğle yemeğinden sonra"}}
                 << json::object{{"id", 2}, {"tip", "boy_kilo"}, {"baslik", "Aralık ölçümü"}, {"cocuk_adi", "Ada Demir"}, {"tarih", gunS(-8)}}
                 << json::object{{"id", 3}, {"tip", "ates"}, {"baslik", "Ateş 38,2 °C"}, {"cocuk_adi", "Defne Şahin"}, {"tarih", gunS(-2)}, {"not_metni", "Veliye haber verildi"}};
            // One reminder falls due today and the other in ten days, so both a due and a coming
            // date are drawn.
            asilar << json::object{{"asi_adi", "Suçiçeği"}, {"hatirlatma_tarihi", gunS(0)}} << json::object{{"asi_adi", "Hepatit A"}, {"hatirlatma_tarihi", gunS(10)}};
        }
        c->kayitlar.setValue(Demo::kayitlar<KresSaglikKaydi>(list));
        c->asilar.setValue(Demo::kayitlar<KresAsi>(asilar));
    } else if (page == QLatin1String("aktivite-izin")) {
        auto c = Di::findShared<KresAktiviteIzinController>();
        if (!c) return;
        QList<AktiviteModel> list;
        QList<AktiviteIstatistik> stats;
        if (veri) {
            // The first activity has a time and a place, the second only a date, so the card is
            // drawn with and without these details.
            list << AktiviteModel::fromJson({{"id", 1}, {"kres_id", 1}, {"ad", "Bilim Müzesi Gezisi"}, {"tarih", gunS(21)}, {"saat", "09:30:00"}, {"konum", "Bilim Müzesi"}})
                 << AktiviteModel::fromJson({{"id", 2}, {"kres_id", 1}, {"ad", "Yüzme tanışma dersi"}, {"tarih", gunS(3)}});
            // Statistics are joined to activities by aktivite_id. For the first, 3 approvals, 1
            // refusal and 2 waiting add up to the target of 6. For the second, 2 of 2 approved,
            // and the red and bekleme keys are left out, which tests the missing values.
            stats << AktiviteIstatistik::fromJson({{"aktivite_id", 1}, {"hedef", 6}, {"onay", 3}, {"red", 1}, {"bekleme", 2}})
                  << AktiviteIstatistik::fromJson({{"aktivite_id", 2}, {"hedef", 2}, {"onay", 2}});
        }
        c->aktiviteler.setValue(list);
        c->istatistikler.setValue(stats);
        // The class list is set to empty with data as well, so that it too no longer holds a
        // failed load.
        c->siniflar.setValue({});
    } else if (page == QLatin1String("gelisim")) {
        auto c = Di::findShared<KresGelisimController>();
        if (!c) return;
        QList<GelisimRapor> list;
        QList<CocukModel> cocuklar;
        if (veri) {
            // The only report belongs to child 1, and the names of child and author are in the row
            // itself. Child 2 is in the list below without any report.
            list << GelisimRapor::fromJson({{"id", 1}, {"cocuk_id", 1}, {"paylasan_id", 3}, {"tarih", gunS(-13)}, {"donem", "2026-2027/1"},
                                            {"baslik", "1. Dönem Gelişim Raporu"}, {"cocuk_ad", "Ada"}, {"cocuk_soyad", "Demir"},
                                            {"paylasan_ad", "Elif"}, {"paylasan_soyad", "Kaya"}});
            cocuklar << CocukModel::fromJson({{"id", 1}, {"ad", "Ada"}, {"soyad", "Demir"}, {"sinif_id", 1}})
                     << CocukModel::fromJson({{"id", 2}, {"ad", "Kerem"}, {"soyad", "Demir"}, {"sinif_id", 1}});
        }
        // Reports and children are separate states of the same controller, so both have to be
        // replaced.
        c->raporlar.setValue(list);
        c->cocuklar.setValue(cocuklar);
    } else if (page == QLatin1String("portfolyo")) {
        auto c = Di::findShared<KresPortfolyoController>();
        if (!c) return;
        QList<json::object> list;
        // The second entry has neither a description nor a development area, which shows the
        // shorter form of the card.
        if (veri)
            list << json::object{{"id", 1}, {"tip", "gozlem"}, {"baslik", "Renkleri ayırt ediyor"}, {"cocuk_adi", "Ada Demir"}, {"tarih", gunS(-3)},
                                 {"aciklama", "Beş temel rengi adlarıyla söyledi."}, {"gelisim_alani", "Bilişsel Gelişim"}}
                 << json::object{{"id", 2}, {"tip", "basari"}, {"baslik", "Düğmelerini kendi ilikledi"}, {"cocuk_adi", "Kerem Demir"}, {"tarih", gunS(-6)}};
        c->kayitlar.setValue(Demo::kayitlar<KresPortfolyoKaydi>(list));
    } else if (page == QLatin1String("rehberlik")) {
        auto c = Di::findShared<KresRehberlikController>();
        if (!c) return;
        QList<json::object> list;
        // The first note has a body text and the second just a title, again to show both heights.
        if (veri)
            list << json::object{{"id", 1}, {"gorusme_tipi", "davranis"}, {"baslik", "Sıra beklemede zorlanma"}, {"cocuk_adi", "Mert Koç"}, {"tarih", gunS(-4)},
                                 {"icerik", "Oyun sırasında beklemekte zorlanıyor; kum saatiyle çalışılacak."}}
                 << json::object{{"id", 2}, {"gorusme_tipi", "sosyal"}, {"baslik", "Yeni arkadaşlıklar"}, {"cocuk_adi", "Ela Şahin"}, {"tarih", gunS(-8)}};
        c->notlar.setValue(Demo::kayitlar<KresRehberlikNotu>(list));
    }
}

} // namespace

// Eight pages in three states, two sizes and two themes make 96 pictures when each home page
// opens; a round without a KresHomeView adds none.
int KresKayitlariScreens::render(const QString &out)
{
    struct Size {
        QString name;
        int w, h;
    };
    struct Page {
        QString key, route, title;
    };
    const QList<Size> sizes{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("desktop"), 1440, 900}};
    // The key is used for doldur and the file name, while the route and title go to the navigator.
    // A new page needs a row here and a branch in doldur with the same key, or its data and empty
    // pictures will both show the failed load.
    const QList<Page> pages{{QStringLiteral("devamsizlik"), AppRoutes::kresDevamsizlik, QStringLiteral("Devamsızlık")},
                            {QStringLiteral("olay-defteri"), AppRoutes::kresOlayDefteri, QStringLiteral("Olay / Kaza Defteri")},
                            {QStringLiteral("erken-uyari"), AppRoutes::kresErkenUyari, QStringLiteral("Erken Uyarı")},
                            {QStringLiteral("saglik"), AppRoutes::kresSaglik, QStringLiteral("Sağlık Takibi")},
                            {QStringLiteral("aktivite-izin"), AppRoutes::kresAktiviteIzin, QStringLiteral("Aktivite İzinleri")},
                            {QStringLiteral("gelisim"), AppRoutes::kresGelisimRaporlari, QStringLiteral("Gelişim Raporları")},
                            {QStringLiteral("portfolyo"), AppRoutes::kresPortfolyo, QStringLiteral("Portfolyo")},
                            {QStringLiteral("rehberlik"), AppRoutes::kresRehberlik, QStringLiteral("Rehberlik Notları")}};
    const QStringList durumlar{QStringLiteral("veri"), QStringLiteral("bos"), QStringLiteral("hata")};
    int count = 0;
    for (const bool dark : {false, true}) {
        for (const Size &size : sizes) {
            for (const Page &page : pages) {
                for (const QString &durum : durumlar) {
                    // Each picture starts with an empty container, so doldur can only find
                    // controllers created for this window.
                    Di::reset();
                    QWidget window;
                    Navigator *root = GalleryWindow::openHome(window, QSize(size.w, size.h), dark, AppRole::kres, AppRoutes::kresHome,
                                                              GalleryWindow::signInDemoManager);
                    auto *home = qobject_cast<KresHomeView *>(root->currentPage());
                    if (!home) continue;
                    // No builder is given, so the page comes from the route alone.
                    auto push = KresNav::push(home, page.route, page.title);
                    Q_UNUSED(push)
                    settle(500);
                    // The wait before this gives the page's loads time to fail. If doldur ran
                    // sooner, a late failure could replace the demo rows. Ending the transition
                    // here makes sure that the page isn't caught halfway through it.
                    root->finishTransition();
                    if (durum != QLatin1String("hata")) doldur(page.key, durum == QLatin1String("veri"));
                    settle(400);
                    // The state is part of the name, for example
                    // kres-kayit_saglik_bos_desktop_dark.png, so no two rounds write to the same
                    // file.
                    window.grab().save(QStringLiteral("%1/kres-kayit_%2_%3_%4_%5.png")
                                           .arg(out, page.key, durum, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
                    ++count;
                    // Detaches the router before the window leaves scope at the end of this round.
                    Router::setRoot(nullptr);
                }
            }
        }
    }
    return count;
}
