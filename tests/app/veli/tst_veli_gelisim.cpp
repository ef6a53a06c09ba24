// The parent's development page against the fake backend: reports with their guidance notes,
// a change of child that fails, the period filter, confirming a report, and the PDF opener.
#include "platform/reactive/di.h"
#include "support/page_fixture.h"
#include "veli_cocuk_secimi.h"

#include "app/modules/veli/controllers/veli_gelisim_controller.h"
#include "app/modules/veli/views/veli_gelisim_view.h"
#include "app/routes/veli/veli_routes.h"
#include "app/core/network/download_service.h"
#include "platform/system/file_opener.h"
#include "platform/system/link_opener.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kList = QStringLiteral("gelisim/list");
const QString kRehber = QStringLiteral("rehberlik/veli_list");
const QString kOnay = QStringLiteral("gelisim/onayla");

// Leaving pdf null omits the pdf_url key altogether instead of sending a null. The strings are
// copied into the JSON object, so callers may pass pointers into temporary buffers.
json::object rapor(int id, const char *baslik, const char *donem, const char *pdf = nullptr)
{
    json::object o{{"id", id}, {"cocuk_id", 7}, {"paylasan_id", 3}, {"tarih", "2026-11-01"}, {"baslik", baslik},
                   {"donem", donem}, {"dil", 4}, {"motor", 5}, {"paylasan_ad", "Elif"}, {"paylasan_soyad", "Kaya"}};
    if (pdf)
        o["pdf_url"] = pdf;
    return o;
}

json::object raporlar(std::initializer_list<json::object> l)
{
    json::array a;
    for (const auto &r : l) a.push_back(r);
    return json::object{{"raporlar", a}};
}
} // namespace

// Page tests go through open() and watch both the screen and the controller's state, while
// donemler() and pdf() call static functions directly and need no page. The download folder and
// the opener hooks are set through static names, so they outlive a single test and have to be put
// back.
class tst_VeliGelisim : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }
    VeliGelisimController &c() { return Di::find<VeliGelisimController>(); }

    // Child 7 is active and child 8 is in the list too, which gives cocukDegisir() a second child
    // to switch to.
    QWidget *open()
    {
        VeliCocukSecimi::cocuklar({7, 8});
        return m_app->openAs(QStringLiteral("veli"), AppRoutes::veliGelisimRaporu, {}, VeliCocukSecimi::aktifCocukla(7));
    }

private Q_SLOTS:
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
        LinkOpener::setHook({});
    }
    void cleanup()
    {
        m_app.reset();
        // pdf() installs a hook that captures a local list by reference. Dropping it here keeps a
        // later test from calling it after that list is gone.
        LinkOpener::setHook({});
    }

    // Another child whose loads fail: the first child's reports and notes leave the screen.
    void cocukDegisir()
    {
        // The lambda runs per request, so the answer follows the child asked for: 7 gets a report,
        // another id gets a failure. The guidance stub below splits the same way, so both loads
        // fail after the switch.
        fake().on("GET", kList, [](const FakeBackend::Request &r) {
            return r.queryValue(QStringLiteral("cocuk_id")) == QLatin1String("7") ? R::ok(raporlar({rapor(1, "Güz raporu", "2025-2026 Güz")}))
                                                                                   : R::fail(QStringLiteral("Bağlantı yok"));
        });
        fake().on("GET", kRehber, [](const FakeBackend::Request &r) {
            return r.queryValue(QStringLiteral("cocuk_id")) == QLatin1String("7")
                ? R::ok(json::object{{"kayitlar", json::array{json::object{{"id", 1}, {"tarih", "2026-11-02 10:00"}, {"baslik", "Uyum"}, {"icerik", "Uyum süreci iyi"}}}}})
                : R::fail(QStringLiteral("Bağlantı yok"));
        });
        QWidget *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("Güz raporu")));
        QVERIFY(showsText(page, QStringLiteral("Uyum süreci iyi")));
        // A period is picked before the switch so that there is a selection to lose; otherwise the
        // check on secilenDonem at the end would pass trivially.
        QVERIFY(click(page, QStringLiteral("2025-2026 Güz")));
        QTRY_COMPARE(c().secilenDonem.peek(), std::optional<QString>(QStringLiteral("2025-2026 Güz")));
        QVERIFY(VeliCocukSecimi::aktifSec(8));
        // The checks below look once and don't retry, so the failed load has to be on screen
        // before they run.
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        QVERIFY(!showsText(page, QStringLiteral("Güz raporu")));
        QVERIFY(!showsText(page, QStringLiteral("Uyum süreci iyi")));
        // The period belonged to the first child's reports. Kept, it would filter the next child's
        // list by a term that child may not have.
        QVERIFY(!c().secilenDonem.peek());
        QVERIFY(!c().rehberlik.hasValue());
    }

    void donemler_data()
    {
        QTest::addColumn<QStringList>("girilen");
        QTest::addColumn<QStringList>("beklenen");
        // " 2024 Güz " is trimmed and then equals "2024 Güz", so the two collapse into one; the
        // empty entry is dropped, and the rest is sorted, which puts 2024 before 2025.
        QTest::newRow("sıralı ve tekil") << QStringList{"2025 Bahar", " 2024 Güz ", "2024 Güz", ""} << QStringList{"2024 Güz", "2025 Bahar"};
        QTest::newRow("hiç yok") << QStringList{"", "  "} << QStringList{};
    }
    void donemler()
    {
        QFETCH(QStringList, girilen);
        QFETCH(QStringList, beklenen);
        QList<GelisimRapor> l;
        int id = 1;
        // The temporary from toUtf8() lives until the end of this statement, long enough for
        // rapor() to copy the text.
        for (const QString &d : girilen)
            l << GelisimRapor::fromJson(rapor(id++, "R", d.toUtf8().constData()));
        QCOMPARE(VeliGelisimController::donemlerOf(l), beklenen);
    }

    // Confirming: the card shows it at once, one request however often it is clicked, and a
    // refusal brings the button back.
    void onay_data()
    {
        QTest::addColumn<bool>("kabul");
        QTest::newRow("kabul") << true;
        QTest::newRow("ret") << false;
    }
    // Follows one confirmation through its two endings: the card is marked before the reply
    // arrives, then either takes the backend's timestamp or returns to its unconfirmed state.
    void onay()
    {
        QFETCH(bool, kabul);
        fake().on("GET", kList, R::ok(raporlar({rapor(1, "Güz raporu", "Güz")})));
        fake().on("GET", kRehber, R::ok(json::object{{"kayitlar", json::array{}}}));
        // The 200 ms delay on both replies leaves time to see the early mark and try a second
        // confirmation while the first is still in flight.
        fake().on("POST", kOnay, kabul ? R::ok(json::object{{"veli_onay_tarihi", "2026-12-17 10:15:00.000"}}).delayed(200)
                                       : R::fail(QStringLiteral("Rapor kilitli")).delayed(200));
        QWidget *page = open();
        QTRY_VERIFY(byName(page, QStringLiteral("Okudum, onaylıyorum: Güz raporu")));
        QVERIFY(click(page, QStringLiteral("Okudum, onaylıyorum: Güz raporu")));
        QTRY_VERIFY(c().raporlar.value().first().veliOnayladi());   // at once
        // waitFor() runs the coroutine to its end. It yields false for report 1 while that
        // report's first request is pending, and the count below stays at one request.
        QCOMPARE(QCoro::waitFor(c().onayla(1)), false);             // a second one is refused
        QTRY_COMPARE(requests(kOnay).size(), 1);
        if (kabul) {
            // The model keeps the timestamp as sent, "10:15:00.000", while the card shows it
            // without the fraction, "10:15:00".
            QTRY_COMPARE(c().raporlar.value().first().veliOnayTarihi(), std::optional<QString>(QStringLiteral("2026-12-17 10:15:00.000")));
            QTRY_VERIFY(showsText(page, QStringLiteral("Raporu okuduğunuzu onayladınız · 2026-12-17 10:15:00")));
        } else {
            QTRY_VERIFY(toastShows(QStringLiteral("Gelişim raporu|Rapor kilitli")));
            // The early mark has to be taken back on refusal, or the parent would see a
            // confirmation the backend never accepted.
            QVERIFY(!c().raporlar.value().first().veliOnayladi());
            QTRY_VERIFY(byName(page, QStringLiteral("Okudum, onaylıyorum: Güz raporu")));
        }
    }

    // "İndir" saves the PDF under a name made from the title; a blank title gives "belge.pdf";
    // a second click while it downloads does nothing.
    void pdfIndir_data()
    {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("dosya");
        QTest::newRow("başlık") << "Güz raporu" << "Güz raporu.pdf";
        QTest::newRow("boş başlık") << "  " << "belge.pdf";
    }
    void pdfIndir()
    {
        QFETCH(QString, baslik);
        QFETCH(QString, dosya);
        QTemporaryDir klasor;
        // Downloads go into a temporary folder, and the hook below answers true in place of
        // opening the saved file with a desktop program.
        DownloadService::_folderForTests = klasor.path();
        FileOpener::setHook([](const QString &) { return true; });
        const QByteArray b = baslik.toUtf8();
        fake().on("GET", kList, R::ok(raporlar({rapor(1, b.constData(), "Güz", "/uploads/raporlar/1.pdf")})));
        fake().on("GET", kRehber, R::ok(json::object{{"kayitlar", json::array{}}}));
        // The 150 ms delay keeps the first download running when the second click arrives.
        fake().on("GET", QStringLiteral("/uploads/*"), R::bytes(QByteArray("%PDF-1.4"), "application/pdf").delayed(150));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QVERIFY(click(page, QStringLiteral("İndir")));
        // The result is ignored on purpose: whether the button still takes a click doesn't matter
        // here, because the request count at the end is what proves there was one download.
        click(page, QStringLiteral("İndir"));
        QTRY_VERIFY(QFileInfo::exists(QDir(klasor.path()).filePath(dosya)));
        // The busy state is keyed by report id, here 1. Waiting for it to clear means the folder
        // is listed after the download has finished, not merely after the file has appeared.
        QTRY_VERIFY(!c().indirmeler.peekBusy(1));
        QCOMPARE(QDir(klasor.path()).entryList(QDir::Files), QStringList{dosya});
        QCOMPARE(requests(QStringLiteral("/uploads/raporlar/1.pdf")).size(), 1);
        // Both overrides are undone before klasor goes out of scope and deletes its folder.
        FileOpener::setHook({});
        DownloadService::_folderForTests.clear();
    }

    // "PDF Görüntüle" hands only web addresses to the guarded opener.
    void pdf_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("https") << "https://cdn.test/r/1.pdf" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
    }
    // No page is opened: pdfAc() gets a report built straight from JSON, and the hook records the
    // addresses that reach the opener.
    void pdf()
    {
        QFETCH(QString, adres);
        QFETCH(bool, acilir);
        initSession();
        QList<QUrl> acilan;
        LinkOpener::setHook([&acilan](const QUrl &u) { acilan << u; return true; });
        const GelisimRapor r = GelisimRapor::fromJson(rapor(1, "R", "Güz", adres.toUtf8().constData()));
        VeliGelisimRaporuView::pdfAc(r);
        // Compared once without waiting, so pdfAc() must reach the opener before it returns. The
        // https row expects one address, the file and javascript rows none.
        QCOMPARE(acilan.size(), acilir ? 1 : 0);
        if (!acilir)
            QTRY_VERIFY(toastShows(QStringLiteral("Hata|PDF adresi geçersiz")));
    }
};

// QTEST_MAIN supplies main(). The .moc include after it is needed because a class with Q_OBJECT is
// defined in a .cpp file.
QTEST_MAIN(tst_VeliGelisim)
#include "tst_veli_gelisim.moc"
