// The teacher's development reports of one child against the fake backend: scores that came
// as text stay on an edit, a cleared score or text is sent cleared, a save waits for the PDF
// being uploaded, a failed refresh is reported over the shown reports, a PDF opens through the
// guarded opener, each child has its own controller, and an empty list opens a first report.
#include "support/page_fixture.h"

#include "app/core/ui/app_button.h"
#include "app/core/ui/components/empty_state.h"
#include "app/modules/ogretmen/controllers/ogretmen_cocuk_gelisim_controller.h"
#include "app/modules/ogretmen/views/ogretmen_cocuk_gelisim_view.h"
#include "app/modules/ortak/auth/base_auth_controller.h"
#include "app/records/ortak/model_okuma.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/pickers/file_picker.h"
#include "platform/reactive/di.h"
#include "platform/system/link_opener.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {

const QString kList = QStringLiteral("gelisim/list");
const QString kKaydet = QStringLiteral("gelisim/kaydet");
const QString kUpload = QStringLiteral("bulten/pdf_upload");

QVariantMap cocuk(int id) { return {{"id", id}, {"ad", QStringLiteral("Ada")}, {"soyad", QStringLiteral("Demir")}}; }

json::object rapor(json::object ek = {})
{
    json::object o{{"id", 9}, {"cocuk_id", 1}, {"tarih", "2026-10-15 10:00:00"}, {"baslik", "Ekim Raporu"},
                   {"dil", 3}, {"motor", "4"}, {"genel_yorum", "Uyum sağladı"}};
    for (auto &kv : ek) o[kv.key()] = kv.value();
    return o;
}

FakeFilePicker &files() { return static_cast<FakeFilePicker &>(FilePicker::instance()); }

} // namespace

class tst_OgretmenGelisim : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;
    QTemporaryDir m_dir;
    FakeBackend &fake() { return FakeBackend::shared(); }
    QWidget *win() const { return m_shell->window.get(); }

    QWidget *ac(const QVariantMap &args)
    {
        m_shell = std::make_unique<Shell>(QSize(1300, 900));
        BaseAuthController::pushClearLimit = std::chrono::milliseconds(200);
        BaseAuthController::themeClearDelay = std::chrono::milliseconds(10);
        return m_shell->openAs(QStringLiteral("ogretmen"), AppRoutes::ogretmenGelisimDetay, args);
    }

    QWidget *duzenle(QWidget *page)
    {
        [&] { QTRY_VERIFY(byName(page, QStringLiteral("Ekim Raporu"))); }();
        click(page, QStringLiteral("Ekim Raporu"));
        QWidget *form = nullptr;
        [&] { QTRY_VERIFY((form = win()->findChild<QWidget *>(QStringLiteral("gelisimRaporFormu"))) && form->isVisible()); }();
        return form;
    }

private Q_SLOTS:
    void initTestCase()
    {
        initSession();
        FilePicker::setInstance(std::make_unique<FakeFilePicker>());
    }
    void init()
    {
        reset();
        fake().on("GET", QStringLiteral("ogretmen/siniflar.php"),
                  R::ok(json::object{{"siniflar", json::array{json::object{{"id", 1}, {"ad", "Papatyalar"}}}}}));
        fake().on("GET", kList, R::ok(json::object{{"raporlar", json::array{rapor()}}}));
        fake().on("POST", kKaydet, R::ok());
    }
    void cleanup()
    {
        LinkOpener::setHook({});
        if (m_shell) {
            m_shell.reset();
            QTRY_COMPARE(BaseAuthController::_pendingThemeClears(), 0);
        }
    }

    // A score that came as text opens as that score and is sent back as a number; the row
    // shows it as sent. The edit keeps the report's own day.
    void textScoreStaysOnEdit()
    {
        QWidget *page = ac(cocuk(1));
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Motor: 4/5")));
        QWidget *form = duzenle(page);
        QVERIFY(form);
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        const json::object body = requests(kKaydet).last().jsonObject();
        QCOMPARE(body.at("motor").to_number<int>(), 4);
        QCOMPARE(body.at("dil").to_number<int>(), 3);
        QCOMPARE(body.at("tarih").as_string(), "2026-10-15");
        QCOMPARE(body.at("cocuk_id").to_number<int>(), 1);
        QCOMPARE(body.at("id").to_number<int>(), 9);
    }

    // An empty list says so, and its own button opens the form of a first report.
    void emptyListOpensTheFirstReport()
    {
        fake().on("GET", kList, R::ok(json::object{{"raporlar", json::array{}}}));
        QWidget *page = ac(cocuk(1));
        QVERIFY(page);
        EmptyState *bos = nullptr;
        QTRY_VERIFY((bos = page->findChild<EmptyState *>()) && bos->isVisible());
        QVERIFY(showsText(bos, QStringLiteral("Henüz rapor yok")));
        QVERIFY(click(bos, QStringLiteral("Yeni Rapor")));
        QWidget *form = nullptr;
        QTRY_VERIFY((form = win()->findChild<QWidget *>(QStringLiteral("gelisimRaporFormu"))) && form->isVisible());
        QVERIFY(!showsText(form, QStringLiteral("Ekim Raporu")));
    }

    // A second tap on the current star clears the score, and an emptied comment is sent
    // empty: the stored values go.
    void clearedScoreAndTextAreSentCleared()
    {
        QWidget *page = ac(cocuk(1));
        QVERIFY(page);
        QWidget *form = duzenle(page);
        QVERIFY(form);
        QVERIFY(click(form, QStringLiteral("Dil: 3 yıldız")));
        byName<QPlainTextEdit>(form, QStringLiteral("Genel yorum (opsiyonel)"))->setPlainText(QString());
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        const json::object body = requests(kKaydet).last().jsonObject();
        QVERIFY(body.at("dil").is_null());
        QVERIFY(body.at("sosyal").is_null());
        QCOMPARE(body.at("genel_yorum").as_string(), "");
        QTRY_VERIFY(toastShows(QStringLiteral("Rapor güncellendi")));
    }

    // "Kaydet" pressed while the picked PDF uploads waits for it and saves with it; after a
    // failed upload nothing is saved.
    void saveWaitsForTheUpload_data()
    {
        QTest::addColumn<bool>("uploadOk");
        QTest::newRow("upload succeeds") << true;
        QTest::newRow("upload fails") << false;
    }
    void saveWaitsForTheUpload()
    {
        QFETCH(bool, uploadOk);
        QVERIFY(m_dir.isValid());
        const QString pdf = m_dir.filePath(QStringLiteral("rapor.pdf"));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
        f.close();
        files().enqueue({pdf});
        fake().on("POST", kUpload, (uploadOk ? R::ok(json::object{{"url", "/uploads/rapor.pdf"}}) : R::fail(QStringLiteral("Dosya çok büyük")))
                                       .delayed(400));
        QWidget *page = ac(cocuk(1));
        QVERIFY(page);
        QWidget *form = duzenle(page);
        QVERIFY(form);
        QVERIFY(click(form, QStringLiteral("PDF Seç")));
        QTRY_COMPARE(requests(kUpload).size(), 1);
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        // Waiting: the button is busy and nothing went out.
        QTRY_VERIFY(!byName(form, QStringLiteral("Kaydet"))->isEnabled());
        QCOMPARE(requests(kKaydet).size(), 0);
        auto &c = Di::find<OgretmenCocukGelisimController>(OgretmenCocukGelisimController::tagOf(1));
        if (!uploadOk) {
            QTRY_VERIFY(toastShows(QStringLiteral("Dosya çok büyük")));
            // No save runs and the form takes a new try.
            QTRY_VERIFY(byName(form, QStringLiteral("Kaydet"))->isEnabled());
            QVERIFY(!c.kaydetme.peekBusy());
            QCOMPARE(requests(kKaydet).size(), 0);
            return;
        }
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        QCOMPARE(requests(kKaydet).last().jsonObject().at("pdf_url").as_string(), "/uploads/rapor.pdf");
    }

    // A refresh that fails while reports are shown keeps them and says the list could not be
    // refreshed.
    void failedRefreshIsReported()
    {
        QWidget *page = ac(cocuk(1));
        QVERIFY(page);
        QTRY_VERIFY(byName(page, QStringLiteral("Ekim Raporu")));
        fake().on("GET", kList, R::fail(QStringLiteral("Sunucu hatası"), 500));
        Di::find<OgretmenCocukGelisimController>(OgretmenCocukGelisimController::tagOf(1)).retry();
        QTRY_VERIFY(showsText(page, QStringLiteral("Liste yenilenemedi: Sunucu hatası")));
        QVERIFY(byName(page, QStringLiteral("Ekim Raporu")));
    }

    // The report's PDF opens through the guarded opener, a path resolved against the backend.
    void pdfOpensThroughTheGuardedOpener_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("opened");
        QTest::newRow("path") << QStringLiteral("uploads/r.pdf") << ModelOkuma::absoluteFotoUrl(QStringLiteral("/uploads/r.pdf"));
        QTest::newRow("absolute") << QStringLiteral("https://cdn.example.org/r.pdf") << QStringLiteral("https://cdn.example.org/r.pdf");
    }
    void pdfOpensThroughTheGuardedOpener()
    {
        QFETCH(QString, stored);
        QFETCH(QString, opened);
        QList<QUrl> acilan;
        LinkOpener::setHook([&acilan](const QUrl &u) { acilan << u; return true; });
        fake().on("GET", kList, R::ok(json::object{{"raporlar", json::array{rapor({{"pdf_url", stored.toStdString()}})}}}));
        QWidget *page = ac(cocuk(1));
        QVERIFY(page);
        QTRY_VERIFY(byName(page, QStringLiteral("PDF aç")));
        QVERIFY(click(page, QStringLiteral("PDF aç")));
        QTRY_COMPARE(acilan.size(), 1);
        QCOMPARE(acilan.first().toString(), opened);
    }

    // Pages of one child share its controller; another child's page has its own.
    void eachChildHasItsOwnController()
    {
        Shell shell;
        using G = OgretmenCocukGelisimController;
        auto *a = new OgretmenCocukGelisimView(cocuk(1));
        auto *b = new OgretmenCocukGelisimView(cocuk(2));
        auto *a2 = new OgretmenCocukGelisimView(cocuk(1));
        QCOMPARE(Di::find<G>(G::tagOf(1)).cocukId, std::optional<int>(1));
        QCOMPARE(Di::find<G>(G::tagOf(2)).cocukId, std::optional<int>(2));
        delete a;
        QVERIFY(Di::isRegistered<G>(G::tagOf(1)));
        delete a2;
        QVERIFY(!Di::isRegistered<G>(G::tagOf(1)));
        QVERIFY(Di::isRegistered<G>(G::tagOf(2)));
        delete b;
    }
};

QTEST_MAIN(tst_OgretmenGelisim)
#include "tst_ogretmen_gelisim.moc"
