// The management's attendance page against the fake backend: the day's rows and marks (an
// unmarked child stays unmarked and is not saved as present), marks that never travel to
// another class, the class list's failure, the month report's figures and the parents' notices.
#include "app/core/ui/kit/app_stat_card.h"
#include "kayit_sayfa.h"
#include "platform/reactive/di.h"

#include "app/core/page/load_combo.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/modules/kres/widgets/finans/finans_kit.h"
#include "app/modules/kres/controllers/kres_devamsizlik_controller.h"
#include "app/modules/kres/views/yonetim/kres_devamsizlik_view.h"
#include "app/modules/kres/widgets/kres_devam_listesi.h"
#include "app/routes/kres/kres_routes.h"

#include <QComboBox>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kGun = QStringLiteral("kres/devamsizlik/yoklama");
const QString kKaydet = QStringLiteral("kres/devamsizlik/kaydet");
const QString kRapor = QStringLiteral("kres/devamsizlik/rapor");
const QString kSiniflar = QStringLiteral("kres/siniflar/list");
const QString kIzinler = QStringLiteral("yoklama/izin/bekleyenler");
const QString kIzinDurum = QStringLiteral("yoklama/izin/durum");

json::object satir(json::value cocukId, const char *ad, json::value durum, json::value aciklama = nullptr)
{
    json::object o{{"cocuk_id", std::move(cocukId)}, {"cocuk_ad", ad}, {"cocuk_soyad", "Demir"}, {"sinif_ad", "Papatyalar"}};
    if (!durum.is_null()) o["durum"] = std::move(durum);
    if (!aciklama.is_null()) o["aciklama"] = std::move(aciklama);
    return o;
}

json::object gun(json::array rows) { return json::object{{"kayitlar", std::move(rows)}}; }

json::object siniflar(std::initializer_list<std::pair<int, const char *>> list)
{
    json::array a;
    for (const auto &[id, ad] : list) a.push_back(json::object{{"id", id}, {"ad", ad}});
    return json::object{{"siniflar", a}};
}

json::object izin(int id, int cocukId, const char *ad, const QString &baslangic, const char *durum)
{
    const std::string b = baslangic.toStdString();
    return json::object{{"id", id}, {"cocuk_id", cocukId}, {"veli_id", 4}, {"baslangic", b}, {"bitis", b},
                        {"sebep", "hastalik"}, {"durum", durum}, {"cocuk_ad", ad}, {"cocuk_soyad", "Kaya"},
                        {"veli_ad", "Ayşe"}, {"veli_soyad", "Kaya"}};
}
} // namespace

class tst_KresDevamsizlik : public QObject, KayitSayfa {
    Q_OBJECT

    KresDevamsizlikView *open() { return sayfaAc<KresDevamsizlikView>(AppRoutes::kresDevamsizlik); }

    void scriptBase(json::object classes = siniflar({{1, "Papatyalar"}}))
    {
        fake().on("GET", kSiniflar, R::ok(classes));
        fake().on("GET", kIzinler, R::ok(json::object{{"izinler", json::array{}}}));
        fake().on("GET", kRapor, R::ok(json::object{{"genel", json::object{}}, {"cocuk_rapor", json::array{}}}));
    }

    // The widgets of that name on screen; a rebuilt region's old ones linger, hidden, until
    // their deferred deletion runs.
    static QList<QWidget *> onScreen(QWidget *page, const QString &name)
    {
        QList<QWidget *> out;
        for (auto *w : page->findChildren<QWidget *>(name))
            if (w->isVisibleTo(page)) out << w;
        return out;
    }
    // The day loaded for `sinif` has landed (not the institution-wide one that came first).
    static bool dayOf(QWidget *page, std::optional<qint64> sinif)
    {
        const auto &c = static_cast<KresDevamsizlikView *>(page)->controller();
        return c.gun.hasValue() && !c.gun.isLoading() && c.gun.value().sinifId == sinif && c.seciliSinifId.peek() == sinif;
    }
    // The day's painted list on screen (a rebuilt region's old one lingers, hidden).
    static KresDevamListesi *list(QWidget *page)
    {
        for (auto *l : page->findChildren<AppListView *>(QStringLiteral("devamListe")))
            if (l->isVisibleTo(page)) return dynamic_cast<KresDevamListesi *>(l);
        return nullptr;
    }
    static int rowCount(QWidget *page) { return list(page) ? list(page)->rowCount() : 0; }
    // The row of `ad` on screen, -1 when none.
    static int row(QWidget *page, const QString &ad) { return list(page) ? list(page)->satirOf(ad) : -1; }
    // What a screen reader reads after the row's name: the class and the mark.
    static QString description(QWidget *page, const QString &ad)
    {
        const int r = row(page, ad);
        return r < 0 ? QString() : list(page)->model()->index(r, 0).data(Qt::AccessibleDescriptionRole).toString();
    }
    // The mark the row shows, as its wire code ("" unmarked, "<none>" without the row).
    static QString markOf(QWidget *page, const QString &ad)
    {
        if (row(page, ad) < 0) return QStringLiteral("<none>");
        const QString d = description(page, ad);
        for (const auto &s : KresDevamsizlikController::durumStilleri())
            if (d.contains(QStringLiteral("Durum: ") + s.etiket + QLatin1Char('.'))) return s.kod;
        return QString();
    }
    // A click on the row's chip of that label, where the row paints it.
    static bool chip(QWidget *page, const QString &ad, const QString &label)
    {
        const int r = row(page, ad);
        if (r < 0) return false;
        for (const auto &s : KresDevamsizlikController::durumStilleri()) {
            if (s.etiket != label) continue;
            const QRect at = list(page)->cipAlani(r, s.kod);
            if (at.isEmpty()) return false;
            QTest::mouseClick(list(page)->viewport(), Qt::LeftButton, {}, at.center());
            return true;
        }
        return false;
    }
    static LoadCombo *classPicker(QWidget *page) { return page->findChild<LoadCombo *>(QStringLiteral("devamSinif")); }
    static void chooseClass(QWidget *page, int index)
    {
        QComboBox *combo = classPicker(page)->combo();
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }
    AppActionButton *saveButton(QWidget *page) const
    {
        return page->findChild<AppActionButton *>(QStringLiteral("yoklamaKaydet"));
    }
    void clickDialog(const QString &label) { QVERIFY(click(m_app->window.get(), label)); }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    void cleanup() { bitir(); }

    // Rows without a usable child id are not listed; a missing or unknown mark shows as
    // unmarked, is not counted, and is left out of the save (nobody said the child came).
    void unmarkedChildStaysUnmarked_data()
    {
        QTest::addColumn<QByteArray>("durumJson");   // as the backend sends it
        QTest::newRow("no mark") << QByteArray("null");
        QTest::newRow("unknown code") << QByteArray("\"geldi\"");
        QTest::newRow("empty text") << QByteArray("\"\"");
    }
    void unmarkedChildStaysUnmarked()
    {
        QFETCH(QByteArray, durumJson);
        const json::value durum = json::parse(durumJson.toStdString());
        scriptBase();
        fake().on("GET", kGun, R::ok(gun({satir(1, "Ada", "yok", "Ateşi vardı"), satir(2, "Can", durum), satir("12", "Metin", "var"),
                                          satir(0, "Sıfır", "var"), json::object{{"cocuk_ad", "Kimsiz"}}, satir(3, "Ela", "gec")})));
        fake().on("POST", kKaydet, R::ok());
        auto *page = open();
        QVERIFY(page);
        // The only class is chosen and the day loaded again for it.
        QTRY_VERIFY(!requests(kGun).isEmpty() && requests(kGun).last().queryValue(QStringLiteral("sinif_id")) == QStringLiteral("1"));
        QTRY_VERIFY(dayOf(page, 1));
        QTRY_COMPARE(rowCount(page), 3);
        QVERIFY(row(page, QStringLiteral("Can Demir")) >= 0);
        QVERIFY(row(page, QStringLiteral("Metin Demir")) < 0);
        QVERIFY(row(page, QStringLiteral("Sıfır Demir")) < 0);
        QCOMPARE(markOf(page, QStringLiteral("Can Demir")), QString());
        QVERIFY(description(page, QStringLiteral("Can Demir")).contains(QStringLiteral("İşaretlenmedi")));
        QTRY_COMPARE(tile(page, "devamGeldi"), QStringLiteral("1 / 3"));   // only Ela, who came late
        QCOMPARE(tile(page, "devamGelmedi"), QStringLiteral("1"));

        QVERIFY(click(page, QStringLiteral("Yoklama Kaydet")));
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        const json::object body = requests(kKaydet).first().jsonObject();
        QCOMPARE(body.at("sinif_id").as_int64(), 1);
        const json::array sent = body.at("kayitlar").as_array();
        QCOMPARE(sent.size(), std::size_t(2));
        QCOMPARE(sent.at(0).as_object(), (json::object{{"cocuk_id", 1}, {"durum", "yok"}, {"aciklama", "Ateşi vardı"}}));
        QCOMPARE(sent.at(1).as_object(), (json::object{{"cocuk_id", 3}, {"durum", "gec"}}));
        QTRY_VERIFY(toastShows(QStringLiteral("Yoklama kaydedildi")));

        // Marked by the user, the child is saved with that mark.
        QVERIFY(chip(page, QStringLiteral("Can Demir"), QStringLiteral("Hasta")));
        QTRY_COMPARE(markOf(page, QStringLiteral("Can Demir")), QStringLiteral("hasta"));
        QTRY_COMPARE(tile(page, "devamIzinli"), QStringLiteral("1"));
        QVERIFY(click(page, QStringLiteral("Yoklama Kaydet")));
        QTRY_COMPARE(requests(kKaydet).size(), 2);
        QCOMPARE(requests(kKaydet).last().jsonObject().at("kayitlar").as_array().size(), std::size_t(3));
    }

    // A day of 20,000 children opens with as few widgets as a small day: the rows are painted.
    // "Hepsi Geldi" reaches the last row, and so does a key on the keyboard's row.
    void twentyThousandChildrenOpen()
    {
        constexpr int n = 20000;
        json::array rows;
        for (int i = 0; i < n; ++i) rows.push_back(satir(i + 1, ("Çocuk" + std::to_string(i)).c_str(), nullptr));
        scriptBase();
        fake().on("GET", kGun, R::ok(gun(std::move(rows))));
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(dayOf(page, 1) && rowCount(page) == n, 30000);
        m_app->settle();
        QVERIFY2(page->findChildren<QWidget *>().size() < 600,
                 qPrintable(QString::number(page->findChildren<QWidget *>().size()) + QStringLiteral(" widgets")));
        const QString last = QStringLiteral("Çocuk%1 Demir").arg(n - 1);
        QCOMPARE(markOf(page, last), QString());
        QVERIFY(click(page, QStringLiteral("Hepsi Geldi")));
        QTRY_COMPARE(markOf(page, last), QStringLiteral("var"));
        QTRY_COMPARE(tile(page, "devamGeldi"), QStringLiteral("20000 / 20000"));
        list(page)->setFocus();
        list(page)->setCurrentRow(n - 1);
        QTest::keyClick(list(page), Qt::Key_5);   // the fifth chip: "Gelmedi"
        QTRY_COMPARE(markOf(page, last), QStringLiteral("yok"));
        QCOMPARE(page->controller().durumlar.peek().value(n), QStringLiteral("yok"));
    }

    // After another class is chosen, the marks of the first are never sent under it: not while
    // the new class loads, nor after its load failed (which says so and offers a retry).
    void marksNeverTravelToAnotherClass_data()
    {
        QTest::addColumn<bool>("hangs");
        QTest::newRow("second class still loading") << true;
        QTest::newRow("second class failed") << false;
    }
    void marksNeverTravelToAnotherClass()
    {
        QFETCH(bool, hangs);
        scriptBase(siniflar({{1, "Papatyalar"}, {2, "Kelebekler"}}));
        fake().on("GET", kGun, R::ok(gun({satir(1, "Ada", "var"), satir(3, "Ela", "var")})));
        fake().on("GET", kGun + QStringLiteral("?sinif_id=2"), hangs ? R::hang() : R::fail(QStringLiteral("Sunucu hatası"), 500));
        fake().on("POST", kKaydet, R::ok());
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(row(page, QStringLiteral("Ada Demir")) >= 0);
        QCOMPARE(classPicker(page)->combo()->currentIndex(), -1);   // two classes: none chosen
        chooseClass(page, 0);
        QTRY_VERIFY(requests(kGun).size() >= 2 && requests(kGun).last().queryValue(QStringLiteral("sinif_id")) == QStringLiteral("1"));
        QTRY_VERIFY(dayOf(page, 1));
        QTRY_VERIFY(row(page, QStringLiteral("Ada Demir")) >= 0);
        QVERIFY(chip(page, QStringLiteral("Ada Demir"), QStringLiteral("Gelmedi")));
        QTRY_COMPARE(markOf(page, QStringLiteral("Ada Demir")), QStringLiteral("yok"));

        chooseClass(page, 1);
        QTRY_VERIFY(DialogHost::isDialogOpen());
        QVERIFY(showsText(m_app->window.get(), QStringLiteral("Kaydedilmemiş yoklama")));
        clickDialog(QStringLiteral("Değişiklikleri at"));
        QTRY_VERIFY(!requests(kGun).isEmpty() && requests(kGun).last().queryValue(QStringLiteral("sinif_id")) == QStringLiteral("2"));
        QTRY_VERIFY(row(page, QStringLiteral("Ada Demir")) < 0);
        if (!hangs) {
            QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
            QTRY_VERIFY(showsText(page, QStringLiteral("Yoklama yüklenemedi")));
            QTRY_COMPARE(tile(page, "devamGeldi"), QStringLiteral("–"));   // no zeros for a day that did not load
            QVERIFY(byName(page, QStringLiteral("Tekrar dene")));
        }
        QVERIFY(click(page, QStringLiteral("Yoklama Kaydet")) || !saveButton(page)->isEnabled());
        QTest::qWait(100);
        QCOMPARE(requests(kKaydet).size(), 0);
    }

    // Refusing to drop the marks keeps the class, the mode and the marks.
    void refusedGuardKeepsEverything()
    {
        scriptBase(siniflar({{1, "Papatyalar"}, {2, "Kelebekler"}}));
        fake().on("GET", kGun, R::ok(gun({satir(1, "Ada", "var")})));
        auto *page = open();
        QVERIFY(page);
        chooseClass(page, 0);
        QTRY_VERIFY(requests(kGun).size() >= 2);
        QTRY_VERIFY(dayOf(page, 1));
        QTRY_VERIFY(row(page, QStringLiteral("Ada Demir")) >= 0);
        QVERIFY(chip(page, QStringLiteral("Ada Demir"), QStringLiteral("Geç")));
        const int loads = requests(kGun).size();
        chooseClass(page, 1);
        QTRY_VERIFY(DialogHost::isDialogOpen());
        clickDialog(QStringLiteral("İptal"));
        QTRY_VERIFY(!DialogHost::isDialogOpen());
        QTRY_COMPARE(classPicker(page)->combo()->currentIndex(), 0);
        QVERIFY(click(page, QStringLiteral("Rapor")));
        QTRY_VERIFY(DialogHost::isDialogOpen());
        clickDialog(QStringLiteral("İptal"));
        QTRY_VERIFY(!DialogHost::isDialogOpen());
        QCOMPARE(page->controller().mod.peek(), KresDevamsizlikController::kYoklama);
        QCOMPARE(requests(kGun).size(), loads);
        QCOMPARE(markOf(page, QStringLiteral("Ada Demir")), QStringLiteral("gec"));
    }

    // A second click while the save runs sends nothing more; the button is off meanwhile.
    void saveRunsOnce()
    {
        scriptBase();
        fake().on("GET", kGun, R::ok(gun({satir(1, "Ada", "var")})));
        fake().on("POST", kKaydet, R::ok().delayed(400));
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(dayOf(page, 1));
        QTRY_VERIFY(row(page, QStringLiteral("Ada Demir")) >= 0);
        QVERIFY(click(page, QStringLiteral("Yoklama Kaydet")));
        // Checked while the save still runs, and pressed again at once.
        QTRY_VERIFY(!saveButton(page)->isEnabled());
        saveButton(page)->click();
        QTest::mouseClick(saveButton(page), Qt::LeftButton);
        QTRY_VERIFY(toastShows(QStringLiteral("Yoklama kaydedildi")));
        QCOMPARE(requests(kKaydet).size(), 1);
    }

    // A press that cannot save says why and sends nothing: nobody marked, the day still
    // loading, the day failed to load.
    void aSaveThatCannotRunSaysWhy_data()
    {
        QTest::addColumn<QByteArray>("durumJson");   // the one child's mark as the backend sends it
        QTest::addColumn<int>("gecikme");            // ms the day's answer takes
        QTest::addColumn<bool>("basarisiz");
        QTest::addColumn<QString>("uyari");
        QTest::newRow("nobody marked") << QByteArray("null") << 0 << false << QStringLiteral("Kaydedilecek yoklama yok");
        QTest::newRow("day loading") << QByteArray("\"var\"") << 1500 << false << QStringLiteral("Yoklama yükleniyor; bitince kaydedin");
        QTest::newRow("day failed") << QByteArray("\"var\"") << 0 << true << QStringLiteral("Gün alınamadı");
    }
    void aSaveThatCannotRunSaysWhy()
    {
        QFETCH(QByteArray, durumJson);
        QFETCH(int, gecikme);
        QFETCH(bool, basarisiz);
        QFETCH(QString, uyari);
        scriptBase();
        const R day = basarisiz ? R::fail(QStringLiteral("Gün alınamadı"), 500)
                                : R::ok(gun({satir(1, "Ada", json::parse(durumJson.toStdString()))})).delayed(gecikme);
        fake().on("GET", kGun, day);
        fake().on("POST", kKaydet, R::ok());
        auto *page = open();
        QVERIFY(page);
        if (basarisiz) {
            QTRY_VERIFY(requests(kGun).size() >= 1 && page->controller().gun.phase() == LoadPhase::error);
        } else if (gecikme > 0) {
            QTRY_VERIFY(requests(kGun).size() >= 1);
            QVERIFY(page->controller().gun.isLoading());
        } else {
            QTRY_VERIFY(dayOf(page, 1));
            QTRY_VERIFY(row(page, QStringLiteral("Ada Demir")) >= 0);
        }
        QVERIFY(click(page, QStringLiteral("Yoklama Kaydet")));
        QTRY_VERIFY(toastShows(uyari));
        QTest::qWait(50);
        QCOMPARE(requests(kKaydet).size(), 0);
    }

    // A failed class list is an error with a retry, not an empty picker.
    void failedClassListOffersRetry()
    {
        scriptBase();
        fake().on("GET", kSiniflar, R::fail(QStringLiteral("Sınıflar alınamadı"), 500)).times(1).then(R::ok(siniflar({{1, "Papatyalar"}, {2, "Kelebekler"}})));
        fake().on("GET", kGun, R::ok(gun({satir(1, "Ada", "var")})));
        auto *page = open();
        QVERIFY(page);
        QTRY_COMPARE(classPicker(page)->shownPhase(), LoadPhase::error);
        QVERIFY(!classPicker(page)->combo()->isEnabled());
        QVERIFY(showsText(classPicker(page), QStringLiteral("Sınıflar alınamadı")));
        QVERIFY(click(classPicker(page), QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(classPicker(page)->shownPhase(), LoadPhase::data);
        QCOMPARE(classPicker(page)->combo()->count(), 2);
    }

    // The month report: counts sent as numbers or text, the average sent as text too.
    void reportFigures_data()
    {
        QTest::addColumn<QByteArray>("oranJson");   // as the backend sends it; null: left out
        QTest::addColumn<QString>("shown");
        QTest::newRow("number") << QByteArray("87.3") << "%87";
        QTest::newRow("text") << QByteArray("\"87.3\"") << "%87";
        QTest::newRow("text with a comma") << QByteArray("\"87,6\"") << "%88";
        QTest::newRow("missing") << QByteArray("null") << "%0";
    }
    void reportFigures()
    {
        QFETCH(QByteArray, oranJson);
        QFETCH(QString, shown);
        const json::value oran = json::parse(oranJson.toStdString());
        scriptBase();
        fake().on("GET", kGun, R::ok(gun({})));
        json::object genel{{"var_", 10}, {"gec", "2"}, {"yok", 3}, {"izinli", 1}, {"hasta", 1}};
        if (!oran.is_null()) genel["katilim_yuzdesi"] = oran;
        const json::array rows{json::object{{"ad", "Ada"}, {"soyad", "Demir"}, {"var_", "3"}, {"gec", 2}, {"yok", 0}, {"izinli", 0}, {"hasta", 0}},
                               json::object{{"ad", "Can"}, {"soyad", "Kaya"}, {"var_", 0}, {"gec", 0}, {"yok", 0}, {"izinli", 0}, {"hasta", 4}},
                               json::object{{"ad", "Ela"}, {"soyad", "Su"}}};
        fake().on("GET", kRapor, R::ok(json::object{{"genel", genel}, {"cocuk_rapor", rows}}));
        auto *page = open();
        QVERIFY(page);
        QVERIFY(click(page, QStringLiteral("Rapor")));
        QTRY_VERIFY(page->findChild<AppStatCard *>(QStringLiteral("raporOrtalama")));
        QCOMPARE(tile(page, "raporOrtalama"), shown);
        QCOMPARE(tile(page, "raporGeldi"), QStringLiteral("12"));
        QCOMPARE(tile(page, "raporIzinli"), QStringLiteral("2"));
        // The month the page opened at, whatever the clock says by now.
        const QDate first(page->controller().raporYil.peek(), page->controller().raporAy.peek(), 1);
        const auto asked = requests(kRapor).last();
        QCOMPARE(asked.queryValue(QStringLiteral("baslangic")), first.toString(Qt::ISODate));
        QCOMPARE(asked.queryValue(QStringLiteral("bitis")), first.addMonths(1).addDays(-1).toString(Qt::ISODate));
        // The painted cards, as a screen reader reads them: the share first, then the counts.
        AppListView *cards = nullptr;
        QTRY_VERIFY((cards = page->findChild<AppListView *>(QStringLiteral("raporListe"))) && cards->rowCount() == 3);
        QStringList oranlar, sayilar;
        for (int i = 0; i < cards->rowCount(); ++i) {
            const QString d = cards->model()->index(i, 0).data(Qt::AccessibleDescriptionRole).toString();
            oranlar << d.section(QLatin1Char('.'), 0, 0);
            sayilar << d.section(QStringLiteral(". "), 1);
        }
        QCOMPARE(oranlar, (QStringList{QStringLiteral("%100"), QStringLiteral("%0"), QStringLiteral("%0")}));
        QCOMPARE(sayilar.first(), QStringLiteral("Geldi: 5, Gelmedi: 0, İzinli: 0"));
    }

    // Another month asks for its first to last day; an answer still under way for the month
    // left never lands on the new one.
    void reportMonthChange()
    {
        scriptBase();
        fake().on("GET", kGun, R::ok(gun({})));
        auto *page = open();
        QVERIFY(page);
        // The month the page opened at (the report loads only once its tab is chosen).
        const QDate first(page->controller().raporYil.peek(), page->controller().raporAy.peek(), 1);
        const QDate prev = first.addMonths(-1);
        const json::object genelEski{{"var_", 99}};
        fake().on("GET", kRapor, R::ok(json::object{{"genel", genelEski}, {"cocuk_rapor", json::array{}}}).delayed(600));
        fake().on("GET", kRapor + QStringLiteral("?baslangic=") + prev.toString(Qt::ISODate),
                  R::ok(json::object{{"genel", json::object{{"var_", 7}}}, {"cocuk_rapor", json::array{}}}));
        QVERIFY(click(page, QStringLiteral("Rapor")));
        QTRY_VERIFY(!requests(kRapor).isEmpty());
        auto *ay = page->findChild<AppMonthStrip *>(QStringLiteral("raporAy"));
        QVERIFY(ay);
        ay->prevButton()->click();
        QTRY_COMPARE(requests(kRapor).last().queryValue(QStringLiteral("baslangic")), prev.toString(Qt::ISODate));
        QCOMPARE(requests(kRapor).last().queryValue(QStringLiteral("bitis")), first.addDays(-1).toString(Qt::ISODate));
        QTRY_COMPARE(tile(page, "raporGeldi"), QStringLiteral("7"));
        QTest::qWait(800);
        QCOMPARE(tile(page, "raporGeldi"), QStringLiteral("7"));
        QCOMPARE(ay->text(), FinansUtils::ayAdi(prev.month()) + QLatin1Char(' ') + QString::number(prev.year()));
    }

    // Notices: the unread first, one request however often "Okundu" is pressed, and the
    // badge of the mode bar follows.
    void noticesMarkedRead()
    {
        scriptBase();
        fake().on("GET", kGun, R::ok(gun({})));
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        const QString nextWeek = QDate::currentDate().addDays(7).toString(Qt::ISODate);
        fake().on("GET", kIzinler, R::ok(json::object{{"izinler", json::array{izin(1, 1, "Okunmuş", today, "okundu"),
                                                                               izin(2, 2, "Yeni", nextWeek, "bildirildi")}}}));
        fake().on("POST", kIzinDurum, R::ok().delayed(300));
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(page->findChild<QWidget *>(QStringLiteral("izinRozeti")));
        QVERIFY(click(page, QStringLiteral("Veli İzinleri")));
        QTRY_COMPARE(onScreen(page, QStringLiteral("izinKarti")).size(), 2);
        QStringList order;
        for (auto *card : onScreen(page, QStringLiteral("izinKarti"))) order << card->accessibleName();
        QCOMPARE(order, (QStringList{QStringLiteral("Yeni Kaya"), QStringLiteral("Okunmuş Kaya")}));
        QVERIFY(showsText(page, QStringLiteral("1 okunmamış bildirim")));
        auto *okundu = page->findChild<AppActionButton *>(QStringLiteral("izinOkundu"));
        QVERIFY(okundu);
        okundu->click();
        okundu->click();
        QTRY_VERIFY(toastShows(QStringLiteral("Okundu olarak işaretlendi")));
        QCOMPARE(requests(kIzinDurum).size(), 1);
        QCOMPARE(requests(kIzinDurum).first().jsonObject().at("id").as_int64(), 2);
        QTRY_VERIFY(!page->findChild<AppActionButton *>(QStringLiteral("izinOkundu")));
        QTRY_VERIFY(showsText(page, QStringLiteral("Okunmamış bildirim yok")));
        QTRY_VERIFY(onScreen(page, QStringLiteral("izinRozeti")).isEmpty());
        QTRY_COMPARE(onScreen(page, QStringLiteral("izinKarti")).size(), 2);
        QCOMPARE(onScreen(page, QStringLiteral("izinKarti")).first()->accessibleName(), QStringLiteral("Yeni Kaya"));
    }

    // A failed notice load is an error with a retry, never "no notices"; a failed refresh
    // keeps the notices and says so.
    void failedNoticesAreAnError()
    {
        scriptBase();
        fake().on("GET", kGun, R::ok(gun({})));
        fake().on("GET", kIzinler, R::fail(QStringLiteral("Bağlantı yok"), 500)).times(2)
            .then(R::ok(json::object{{"izinler", json::array{izin(1, 1, "Yeni", QDate::currentDate().toString(Qt::ISODate), "bildirildi")}}}))
            .times(1)
            .then(R::fail(QStringLiteral("Sunucu meşgul"), 500));
        auto *page = open();
        QVERIFY(page);
        QVERIFY(click(page, QStringLiteral("Veli İzinleri")));
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        QTRY_VERIFY(showsText(page, QStringLiteral("İzinler yüklenemedi")));
        QVERIFY(!showsText(page, QStringLiteral("Bekleyen izin bildirimi yok")));
        QVERIFY(!showsText(page, QStringLiteral("Okunmamış bildirim yok")));
        QVERIFY(click(page, QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(onScreen(page, QStringLiteral("izinKarti")).size(), 1);
        page->controller().retry();
        QTRY_VERIFY(toastShows(QStringLiteral("Sunucu meşgul")));
        QTRY_COMPARE(onScreen(page, QStringLiteral("izinKarti")).size(), 1);
    }
};

QTEST_MAIN(tst_KresDevamsizlik)
#include "tst_kres_devamsizlik.moc"
