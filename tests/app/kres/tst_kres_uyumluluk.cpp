// The compliance and inspection report against the fake backend: a failed first load and a
// failed reload both shown, the ratio texts, the warning lines, the class and document states,
// and every document listed whatever the counts say.
#include "kayit_sayfa.h"

#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/modules/kres/controllers/kres_uyumluluk_controller.h"
#include "app/modules/kres/views/yonetim/kres_uyumluluk_view.h"
#include "app/routes/kres/kres_routes.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {

// The same string programs the fake's reply and picks out the recorded requests, so the reply and
// the request counts in these tests stay tied to one path.
const QString kRapor = QStringLiteral("kres/istatistik/uyumluluk.php");

// Builds one document row. Title and state are taken as UTF-8 text, while the type and expiry date
// are fixed, because the tests here vary only the state and the day count.
json::object belge(const char *baslik, const char *durum, std::optional<int> kalan = {})
{
    json::object o{{"baslik", baslik}, {"tip", "izin"}, {"son_gecerlilik", "2027-01-10"}, {"durum", durum}};
    // The key is left out altogether when no count is given, so "no day count" reaches the page as
    // something other than a count of 0.
    if (kalan) o["kalan_gun"] = *kalan;
    return o;
}

// Builds a complete, problem-free report that each test bends to its case. `ozet` is laid over the
// ratio summary key by key, whereas `belgeler` and `denetimOzet` replace their parts whole. By
// default 3 teachers are present and 3 are needed, so no shortage is due.
json::object rapor(json::object ozet = {}, json::array belgeler = {}, json::object denetimOzet = {{"toplam", 1}, {"gecerli", 1}})
{
    json::object temel{{"toplam_cocuk", 24}, {"toplam_ogretmen", 3}, {"gereken_ogretmen", 3}, {"genel_oran", 8}};
    // Keys not named by the caller keep their base value: passing only `gereken_ogretmen` = 5
    // leaves `toplam_ogretmen` at 3, which makes a shortage of 2.
    for (const auto &kv : ozet) temel[kv.key()] = kv.value();
    return {{"meb_oran",
             {{"ozet", temel},
              {"yas_gruplari", json::array{{{"ad", "3-6 yaş"}, {"cocuk_sayisi", 24}, {"onerilen_oran", 10}, {"gereken_ogretmen", 3}}}},
              {"siniflar", json::array{{{"ad", "Papatyalar"}, {"yas_grubu", "3-6 yaş"}, {"cocuk_sayisi", 12}, {"ogretmen_sayisi", 1},
                                        {"onerilen_oran", 10}, {"onerilen_max", 20}, {"oran", 12}, {"durum", "uyari"},
                                        {"notlar", json::array{"Oran önerinin üstünde"}}}}}}},
            {"denetim", {{"ozet", denetimOzet}, {"belgeler", belgeler}}},
            {"not", "Oranlar yönetmeliğe göre hesaplanır."}};
}

} // namespace

// Each test programs the fake first and opens the page second, since the page asks for the report
// as it opens. Qt Test runs init() and cleanup() around every data row, not only around every
// function, so each row starts with baslat() and ends with bitir().
class tst_KresUyumluluk : public QObject, KayitSayfa {
    Q_OBJECT

    QWidget *open() { return sayfaAc<QWidget>(AppRoutes::kresUyumluluk); }
    // Gives an empty string while the text is not there yet, so QTRY_COMPARE can keep polling
    // through the load instead of meeting a null pointer.
    static QString yazisi(QWidget *page, const char *name)
    {
        auto *t = page->findChild<AppText *>(QString::fromLatin1(name));
        return t ? t->text() : QString();
    }
    // Collects the labels of the visible badges with this object name. Comparing the whole list
    // checks the number as well as the wording: a second badge fails the test just as a wrong
    // label does.
    static QStringList rozetler(QWidget *page, const char *name)
    {
        QStringList out;
        for (auto *b : page->findChildren<AppStatusBadge *>(QString::fromLatin1(name)))
            if (b->isVisible()) out << b->label();
        return out;
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    void cleanup() { bitir(); }

    // A failed first load is the error with its retry; the retry brings the report.
    void failedFirstLoadOffersRetry()
    {
        // The flag is shared with the handler, which the fake keeps and calls on later requests.
        // Flipping it changes the next answer without programming the path again, and the
        // handler's own copy of the pointer keeps the flag alive.
        auto bozuk = std::make_shared<bool>(true);
        fake().on("GET", kRapor, [bozuk](const FakeBackend::Request &) {
            return *bozuk ? R::fail(QStringLiteral("Sunucu hatası")) : R::ok(rapor());
        });
        QWidget *page = open();
        QVERIFY(page);
        // The handler's own message is "Sunucu hatası", but the text looked for is the page's own
        // sentence about the compliance data.
        QTRY_VERIFY(showsText(page, QStringLiteral("Uyumluluk verileri yüklenemedi")));
        *bozuk = false;
        QVERIFY(click(page, QStringLiteral("Tekrar dene")));
        // The section exists only once the retry's answer has been drawn, so it is polled for; the
        // note below it can then be checked at once.
        QTRY_VERIFY(page->findChild<QWidget *>(QStringLiteral("mebBolum")));
        QVERIFY(showsText(page, QStringLiteral("Oranlar yönetmeliğe göre hesaplanır.")));
    }

    // A failed reload keeps the report and says so, with its retry.
    void failedReloadIsShown()
    {
        auto bozuk = std::make_shared<bool>(false);
        fake().on("GET", kRapor, [bozuk](const FakeBackend::Request &) {
            return *bozuk ? R::fail(QStringLiteral("Sunucu hatası")) : R::ok(rapor());
        });
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(page->findChild<QWidget *>(QStringLiteral("mebBolum")));
        // Waits for the controller to finish loading before requests are counted. findChild looks
        // at descendants only, so when no such view lies under the page the condition holds at
        // once.
        QTRY_VERIFY(!page->findChild<KresUyumlulukView *>() || !page->findChild<KresUyumlulukView *>()->controller().rapor.isLoading());
        // Later counts are taken relative to this number, because more than one read of the report
        // may already have happened by now.
        const qsizetype once = requests(kRapor).size();
        *bozuk = true;
        // Goes through the platform's standard refresh key rather than a controller call, so the
        // page's shortcut handling is tested too.
        QTest::keySequence(page, QKeySequence::Refresh);
        // The home behind the page reads the same report, so its own read may land here too.
        QTRY_VERIFY(requests(kRapor).size() > once);
        QTRY_VERIFY(page->findChild<QWidget *>(QStringLiteral("yenilemeHatasi")));
        QVERIFY(showsText(page, QStringLiteral("Uyumluluk verileri yüklenemedi")));
        // The old report has to stay on screen next to the error; a page that fell back to the
        // full error state would fail here.
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("mebBolum"))->isVisible());
        *bozuk = false;
        // The search for the button starts at the error strip, so the retry pressed is the one
        // that belongs to the failed reload.
        QVERIFY(click(page->findChild<QWidget *>(QStringLiteral("yenilemeHatasi")), QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(requests(kRapor).size(), once + 2);
        QTRY_VERIFY(!page->findChild<QWidget *>(QStringLiteral("yenilemeHatasi")));
    }

    // A whole ratio is shown without decimals and any other with exactly one. Whether it is whole
    // is judged before rounding: 4.04 rounds to 4.0 and keeps its zero, while 7.0 is shown as 7.
    void overallRatio_data()
    {
        QTest::addColumn<QVariant>("oran");
        QTest::addColumn<QString>("yazi");
        QTest::newRow("whole") << QVariant(7.0) << "1:7";
        QTest::newRow("half") << QVariant(6.5) << "1:6.5";
        QTest::newRow("rounded") << QVariant(6.47) << "1:6.5";
        QTest::newRow("keeps zero") << QVariant(4.04) << "1:4.0";
        // An invalid QVariant means that the key is missing from the reply, which the page shows
        // as a dash.
        QTest::newRow("absent") << QVariant() << "—";
    }
    void overallRatio()
    {
        QFETCH(QVariant, oran);
        QFETCH(QString, yazi);
        json::object r = rapor();
        // This is a reference into `r`, so the change below lands in the report itself; it has to
        // be made before `r` is handed to the fake.
        json::object &ozet = r["meb_oran"].as_object()["ozet"].as_object();
        if (oran.isValid())
            ozet["genel_oran"] = oran.toDouble();
        else
            ozet.erase("genel_oran");
        fake().on("GET", kRapor, R::ok(r));
        QWidget *page = open();
        QVERIFY(page);
        QTRY_COMPARE(yazisi(page, "mebGenelOranDeger"), yazi);
    }

    // The shortage line only when more teachers are needed; the other warnings only above 0.
    void warningLines_data()
    {
        QTest::addColumn<int>("gereken");
        QTest::addColumn<int>("sinifsiz");
        QTest::addColumn<QString>("eksik");
        QTest::newRow("equal") << 3 << 0 << "";
        // The base report has 3 teachers, so needing 5 leaves 2 to find. The 2 children without a
        // class are a separate warning that happens to use the same number.
        QTest::newRow("short") << 5 << 2 << "Önerilen orana göre 2 öğretmen daha gerekiyor (gereken 5, mevcut 3).";
    }
    void warningLines()
    {
        QFETCH(int, gereken);
        QFETCH(int, sinifsiz);
        QFETCH(QString, eksik);
        fake().on("GET", kRapor, R::ok(rapor({{"gereken_ogretmen", gereken}, {"sinifsiz_cocuk", sinifsiz}})));
        QWidget *page = open();
        QVERIFY(page);
        // The section must be there before anything is checked as missing, otherwise the "equal"
        // row would pass on a page that has not loaded.
        QTRY_VERIFY(page->findChild<QWidget *>(QStringLiteral("mebBolum")));
        // Compares presence with expectation in both directions, so a shortage line that appears
        // with 3 needed and 3 present fails as well.
        QCOMPARE(bool(page->findChild<QWidget *>(QStringLiteral("mebEksik"))), !eksik.isEmpty());
        if (!eksik.isEmpty()) QVERIFY(showsText(page, eksik));
        QCOMPARE(showsText(page, QStringLiteral("2 çocuk hiçbir sınıfa atanmamış.")), sinifsiz > 0);
    }

    void ageGroupsHiddenWhenAllEmpty()
    {
        json::object r = rapor();
        // The base report holds a single age group, so emptying this one makes all of them empty.
        r["meb_oran"].as_object()["yas_gruplari"].as_array()[0].as_object()["cocuk_sayisi"] = 0;
        fake().on("GET", kRapor, R::ok(r));
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(page->findChild<QWidget *>(QStringLiteral("mebBolum")));
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("yasGrubuDagilimi")));
    }

    // A class's state from its `durum` (anything unknown is compliant), its ratio and tags.
    void classState_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("etiket");
        QTest::newRow("ihlal") << "ihlal" << "İhlal";
        QTest::newRow("uyari") << "uyari" << "Uyarı";
        QTest::newRow("other") << "bilinmiyor" << "Uyumlu";
    }
    void classState()
    {
        QFETCH(QString, durum);
        QFETCH(QString, etiket);
        json::object r = rapor();
        r["meb_oran"].as_object()["siniflar"].as_array()[0].as_object()["durum"] = durum.toStdString();
        fake().on("GET", kRapor, R::ok(r));
        QWidget *page = open();
        QVERIFY(page);
        // Only the badge is polled for. The ratio, the size tag and the note belong to the same
        // class card, so they are compared directly afterwards.
        QTRY_COMPARE(rozetler(page, "sinifDurum"), QStringList{etiket});
        QCOMPARE(yazisi(page, "sinifOran"), QStringLiteral("1:12"));
        QCOMPARE(rozetler(page, "sinifBoyut"), QStringList{QStringLiteral("Önerilen mevcut ≤ 20")});
        QVERIFY(showsText(page, QStringLiteral("Oran önerinin üstünde")));
    }

    // A document's label; one due soon without its day count names its window, not "0 gün".
    void documentLabel_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<int>("kalan");   // -1: absent
        QTest::addColumn<QString>("etiket");
        // The count of -3 is a real value that gets sent; only exactly -1 is taken to mean
        // "absent", so a row cannot test a count of -1.
        QTest::newRow("expired") << "dolmus" << -3 << "Süresi doldu";
        QTest::newRow("30 with days") << "yaklasan_30" << 12 << "12 gün kaldı";
        QTest::newRow("30 without days") << "yaklasan_30" << -1 << "30 gün içinde doluyor";
        QTest::newRow("90 without days") << "yaklasan_90" << -1 << "90 gün içinde doluyor";
        QTest::newRow("valid") << "gecerli" << 400 << "Geçerli";
        // The state decides the label, not the count: an unknown state with 24 days left still
        // reads as having no date.
        QTest::newRow("other") << "yaklasan" << 24 << "Tarih girilmemiş";
    }
    void documentLabel()
    {
        QFETCH(QString, durum);
        QFETCH(int, kalan);
        QFETCH(QString, etiket);
        // belge() takes a plain pointer, so the UTF-8 bytes need a named owner that lives through
        // the call.
        const QByteArray d = durum.toUtf8();
        fake().on("GET", kRapor, R::ok(rapor({}, json::array{belge("Ruhsat", d.constData(), kalan == -1 ? std::nullopt : std::optional<int>(kalan))})));
        QWidget *page = open();
        QVERIFY(page);
        QTRY_COMPARE(rozetler(page, "belgeDurum"), QStringList{etiket});
    }

    // Every document received is listed, also under a total of 0; the "no documents" card
    // only when none came; counters only above 0.
    void documentsListed_data()
    {
        QTest::addColumn<int>("toplam");
        QTest::addColumn<int>("belgeSayisi");
        QTest::addColumn<bool>("belgeYok");
        QTest::newRow("zero total, documents") << 0 << 2 << false;
        // The "no documents" card stays away here although nothing is listed, because the summary
        // still claims 2; the counter then reads "2 Geçerli".
        QTest::newRow("total, no documents") << 2 << 0 << false;
        QTest::newRow("none") << 0 << 0 << true;
    }
    void documentsListed()
    {
        QFETCH(int, toplam);
        QFETCH(int, belgeSayisi);
        QFETCH(bool, belgeYok);
        json::array belgeler;
        for (int i = 0; i < belgeSayisi; ++i) belgeler.push_back(belge("Sigorta", "gecerli", 100));
        // The valid count is set equal to the total, so a total of 0 leaves no counter above 0 and
        // the badge list must be empty.
        fake().on("GET", kRapor, R::ok(rapor({}, belgeler, json::object{{"toplam", toplam}, {"gecerli", toplam}})));
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(page->findChild<QWidget *>(QStringLiteral("denetimBolum")));
        int kartlar = 0;
        // Each visible card adds 1 and each hidden one 0, so cards that exist but are not shown do
        // not count as listed.
        for (auto *w : page->findChildren<QWidget *>(QStringLiteral("belgeKart"))) kartlar += w->isVisible();
        QCOMPARE(kartlar, belgeSayisi);
        QCOMPARE(bool(page->findChild<QWidget *>(QStringLiteral("belgeYok"))), belgeYok);
        QCOMPARE(rozetler(page, "belgeSayaci"), toplam > 0 ? QStringList{QString::number(toplam) + QStringLiteral(" Geçerli")} : QStringList{});
    }
};

// Supplies main() with the application object. The moc file is included below it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_KresUyumluluk)
#include "tst_kres_uyumluluk.moc"
