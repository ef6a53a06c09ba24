// The teacher's announcements, bulletins and polls: a list that failed is an error even when
// another loaded, only the own class's items can be changed, an edited poll keeps its state and
// a cleared description, a bulletin waits for the PDF being uploaded, and the PDF opens only
// through the guarded opener.
#include "support/page_fixture.h"

#include "app/core/ui/components/app_action_button.h"
#include "app/modules/ogretmen/controllers/ogretmen_duyuru_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_routes.h"
#include "app/modules/ogretmen/views/ogretmen_duyurular_bulten_view.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/reactive/di.h"
#include "app/core/network/download_service.h"
#include "platform/pickers/file_picker.h"
#include "platform/system/file_opener.h"
#include "platform/system/safe_file_name.h"
#include "platform/system/link_opener.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// The class is a json::value so that a test can pass nullptr for an announcement that belongs to
// no class.
json::object duyuru(int id, json::value sinif, const char *baslik)
{
    return {{"id", id}, {"kres_id", 1}, {"sinif_id", sinif}, {"baslik", baslik}, {"icerik", "Metin"},
            {"created_at", "2026-12-10 09:00:00"}, {"okuyan_sayisi", 0}};
}
// An empty pdf gives a bulletin without a document, whose card offers no "PDF Aç". The five
// readers are what the page shows as "5 okudu".
json::object bulten(int id, json::value sinif, const char *baslik, const char *pdf)
{
    return {{"id", id}, {"kres_id", 1}, {"sinif_id", sinif}, {"baslik", baslik}, {"pdf_url", pdf},
            {"created_at", "2026-12-01 09:00:00"}, {"okuyan_sayisi", 5}};
}
// The votes are picked for the percentages the page derives: 3 of 4 votes for the first option is
// 75%, and 4 voters of 12 invited is a turnout of 33%.
json::object anket(int id, json::value sinif, bool aktif, const char *aciklama)
{
    return {{"id", id}, {"kres_id", 1}, {"sinif_id", sinif}, {"baslik", "Piknik günü"}, {"aciklama", aciklama},
            {"aktif", aktif ? 1 : 0}, {"coklu_secim", 0}, {"serbest_yorum_aktif", 0},
            {"secenekler", json::array{json::object{{"id", 1}, {"metin", "Cuma"}, {"oy_sayisi", 3}},
                                       json::object{{"id", 2}, {"metin", "Cumartesi"}, {"oy_sayisi", 1}}}},
            {"kullanici_oylari", json::array{}}, {"oy_veren_sayisi", 4}, {"hedef_sayisi", 12}, {"yorumlar", json::array{}}};
}
} // namespace

class tst_OgretmenDuyurular : public QObject {
    Q_OBJECT

    FakeBackend &fake() { return FakeBackend::shared(); }
    std::unique_ptr<Shell> m_shell;
    QWidget *win() const { return m_shell->window.get(); }

    // Replaces the teacher's class list. It has to be called before ac(), which waits for that
    // list to load.
    void siniflar(json::array s)
    {
        fake().on("GET", "ogretmen/siniflar.php", R::ok(json::object{{"siniflar", std::move(s)}}));
    }
    // Registers all three lists together. init() sets none of them, so a test calls this before it
    // opens a page; {} stands for an empty list. A single list can be replaced afterwards by
    // registering its path again.
    void listeler(json::array d, json::array b, json::array a)
    {
        fake().on("GET", "duyuru/list", R::ok(json::object{{"duyurular", std::move(d)}}));
        fake().on("GET", "bulten/list", R::ok(json::object{{"bultenler", std::move(b)}}));
        fake().on("GET", "anket/list", R::ok(json::object{{"anketler", std::move(a)}}));
    }
    // Builds one page straight from its route, without signing in through the shell, and places it
    // in the shell's window. It can be called several times in a test, and the earlier pages stay
    // alive next to the new one. The result is null when the class list doesn't load in time or
    // the route builds nothing, so callers check it first.
    QWidget *ac(const QString &route)
    {
        // The class list first: ownership follows it.
        auto &secim = OgretmenSinifSecimController::shared();
        if (!QTest::qWaitFor([&secim] { return secim.yuklendi(); })) return nullptr;
        auto *v = OgretmenContentRoutes::build(route, {});
        if (!v) return nullptr;
        // The window becomes the owner, so the page is deleted with the shell. setParent also
        // leaves a widget hidden, which is why show() has to follow it.
        v->setParent(win());
        v->resize(900, 800);
        v->show();
        return v;
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        // The shell exists before any page here, as ac() needs its window for a parent. The class
        // list below is a default that a test can still replace before its first ac().
        m_shell = std::make_unique<Shell>(QSize(900, 800));
        siniflar(json::array{json::object{{"id", 1}, {"ad", "Papatyalar"}}});
    }
    void cleanup()
    {
        // The hooks capture locals of the test by reference, and those are gone once the test
        // function has returned. They are therefore taken out before anything else is torn down.
        LinkOpener::setHook({});
        FilePicker::setInstance(nullptr);
        FileOpener::setHook({});
        DownloadService::_folderForTests.clear();
        // The pages go with the shell before the controllers they use are removed from Di.
        m_shell.reset();
        // A test may stop before a controller was created, hence the check. Removing both makes
        // the next test start with controllers that have loaded nothing yet.
        if (Di::isRegistered<OgretmenDuyuruController>()) Di::remove<OgretmenDuyuruController>();
        if (Di::isRegistered<OgretmenSinifSecimController>()) Di::remove<OgretmenSinifSecimController>();
    }

    // One list failing next to one that loaded is reported, not shown as "no announcements".
    void aFailedListIsAnErrorBesideALoadedOne()
    {
        listeler({}, json::array{bulten(1, 1, "Aralık", "https://ornek.test/a.pdf")}, {});
        // Registered after listeler(), so it replaces the empty announcement list set there, while
        // the bulletin list keeps its good answer.
        fake().on("GET", "duyuru/list", R::fail(QStringLiteral("Sunucu hatası"), 500));
        auto *d = ac(AppRoutes::ogretmenDuyurularBulten);
        QVERIFY(d);
        QTRY_COMPARE(innermostLoadPhaseOf(d), QStringLiteral("loadError"));
        // A failure must not pass for an empty list: the two would look alike to a teacher if the
        // error were swallowed.
        QVERIFY(!showsText(d, QStringLiteral("Henüz duyuru yok")));
        // The second page opens beside the failed one, which stays on show in its error state and
        // is retried further down.
        auto *b = ac(AppRoutes::ogretmenBultenler);
        QVERIFY(b);
        QTRY_VERIFY(showsText(b, QStringLiteral("Aralık")));
        QVERIFY(showsText(b, QStringLiteral("5 okudu")));
        // The backend recovers before the retry is clicked, so "Tekrar dene" has to send a new
        // request to get this announcement.
        fake().on("GET", "duyuru/list", R::ok(json::object{{"duyurular", json::array{duyuru(3, 1, "Önlük")}}}));
        QVERIFY(click(d, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(showsText(d, QStringLiteral("Önlük")));
    }

    // The teacher has class 1 only. Of the three announcements, one is for class 1, one has no
    // class and one is for class 2; all three are shown, but just the first can be deleted.
    void onlyOwnClassItemsCanBeDeleted()
    {
        listeler(json::array{duyuru(1, 1, "Kendi"), duyuru(2, nullptr, "Kurum"), duyuru(3, 2, "Başka")}, {}, {});
        fake().on("POST", "duyuru/sil", R::ok());
        auto *d = ac(AppRoutes::ogretmenDuyurularBulten);
        QVERIFY(d);
        QTRY_COMPARE(d->findChildren<QWidget *>(QStringLiteral("duyuruKart")).size(), 3);
        // Counts every widget with that accessible name, because finding one by name wouldn't
        // reveal a second delete button on another card.
        int sil = 0;
        for (auto *w : d->findChildren<QWidget *>())
            sil += w->accessibleName() == QLatin1String("Sil");
        QCOMPARE(sil, 1);
        QVERIFY(click(d, QStringLiteral("Sil")));
        QWidget *ok = nullptr;
        // The confirmation belongs to the window and not to the page, and it appears some time
        // after the click, so it is looked up on each poll.
        QTRY_VERIFY((ok = win()->findChild<QWidget *>(QStringLiteral("confirmOk"))));
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(fake().waitForRequest(QStringLiteral("duyuru/sil")));
        QCOMPARE(requests(QStringLiteral("duyuru/sil")).last().jsonObject().at("id").as_int64(), 1);
        // The list reply still holds three announcements, so the card count of two can't come from
        // a fresh answer: the page has to take the deleted one out itself.
        QTRY_COMPARE(d->findChildren<QWidget *>(QStringLiteral("duyuruKart")).size(), 2);
    }

    // Each page asks only for the list it shows: the announcements page reads no bulletins and
    // no polls; the polls page reads the polls, and their actions open on the page.
    void eachPageReadsTheListItShows()
    {
        listeler({}, {}, json::array{anket(7, 1, true, "")});
        fake().on("POST", "anket/kaydet", R::ok());
        auto *d = ac(AppRoutes::ogretmenDuyurularBulten);
        QVERIFY(d);
        QTRY_VERIFY(showsText(d, QStringLiteral("Henüz duyuru yok")));
        // Gives a stray request time to go out; without it the two checks below could pass simply
        // because they ran too early.
        settle();
        QVERIFY(requests(QStringLiteral("anket/list")).isEmpty());
        QVERIFY(requests(QStringLiteral("bulten/list")).isEmpty());
        auto *a = ac(AppRoutes::ogretmenAnketler);
        QVERIFY(a);
        QTRY_VERIFY(showsText(a, QStringLiteral("Piknik günü")));
        // Still the single request of the first page: opening the polls didn't read the
        // announcements again.
        QCOMPARE(requests(QStringLiteral("duyuru/list")).size(), 1);
        QVERIFY(click(a, QStringLiteral("Düzenle")));
        // The edit form is searched in the window, since it doesn't have to be a child of the
        // page.
        QTRY_VERIFY(byName(win(), QStringLiteral("Kaydet")));
    }

    // A closed poll stays closed after an edit, and a description and a deadline the teacher
    // cleared are sent as cleared.
    void editingAPollKeepsItsStateAndClearedText_data()
    {
        QTest::addColumn<bool>("aktif");
        QTest::newRow("closed") << false;
        QTest::newRow("open") << true;
    }
    void editingAPollKeepsItsStateAndClearedText()
    {
        QFETCH(bool, aktif);
        json::object a7 = anket(7, 1, aktif, "Eski açıklama");
        // Adds a deadline to the poll, far enough ahead not to have passed, so that there is one
        // to clear.
        a7["son_oy_tarihi"] = "2099-12-31";
        listeler({}, {}, json::array{a7});
        fake().on("POST", "anket/kaydet", R::ok());
        auto *a = ac(AppRoutes::ogretmenAnketler);
        QVERIFY(a);
        QTRY_VERIFY(showsText(a, QStringLiteral("Piknik günü")));
        // 4 of 12 is 33.3 percent, shown as 33. The 75% below is the first option, 3 of the 4
        // votes.
        QVERIFY(showsText(a, QStringLiteral("Katılım: 4/12 (%33)")));
        QVERIFY(showsText(a, QStringLiteral("75%")));
        QVERIFY(click(a, QStringLiteral("Düzenle")));
        QTRY_VERIFY(byName(win(), QStringLiteral("Kaydet")));
        // An empty text replaces the stored "Eski açıklama".
        QVERIFY(typeLines(win(), QStringLiteral("Açıklama (opsiyonel)"), QString()));
        QVERIFY(showsText(win(), QStringLiteral("Son oy: 31.12.2099")));
        QVERIFY(click(win(), QStringLiteral("Temizle")));
        // Once the deadline is cleared, its button offers to pick a date again, which shows that
        // the form took the change before it is saved.
        QTRY_VERIFY(byName(win(), QStringLiteral("Tarih seç")));
        QVERIFY(click(win(), QStringLiteral("Kaydet")));
        QVERIFY(fake().waitForRequest(QStringLiteral("anket/kaydet")));
        const auto body = requests(QStringLiteral("anket/kaydet")).last().jsonObject();
        QCOMPARE(body.at("id").as_int64(), 7);
        // The state goes out as the number 1 or 0, the same as it came in. A form that always sent
        // 1 would reopen the closed poll of the first row.
        QCOMPARE(body.at("aktif").as_int64(), aktif ? 1 : 0);
        // The keys themselves must be in the body, since a field left out would not tell the
        // backend that it was cleared. A cleared description is an empty string and a cleared
        // deadline is null.
        QVERIFY(body.contains("aciklama"));
        QCOMPARE(body.at("aciklama").as_string(), "");
        QVERIFY(body.contains("son_oy_tarihi") && body.at("son_oy_tarihi").is_null());
        QTRY_VERIFY(toastShows(QStringLiteral("Anket güncellendi")));
    }

    // While a newly picked PDF uploads, "Yayımla" waits; the bulletin then goes out with it.
    void aBulletinWaitsForTheNewPdf()
    {
        listeler({}, {}, {});
        QTemporaryDir dir;
        const QString ilk = dir.filePath(QStringLiteral("ilk.pdf")), yeni = dir.filePath(QStringLiteral("yeni.pdf"));
        // The picked files really exist on disk, each with just a PDF header line, because the
        // upload has to read them.
        for (const QString &p : {ilk, yeni}) {
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\n");
        }
        // The first upload is answered at once and only one time. The second takes 1500 ms, which
        // leaves room to look at the form while the upload is running.
        fake().on("POST", "bulten/pdf_upload", R::ok(json::object{{"url", "https://ornek.test/ilk.pdf"}}))
            .times(1)
            .then(R::ok(json::object{{"url", "https://ornek.test/yeni.pdf"}}).delayed(1500));
        fake().on("POST", "bulten/kaydet", R::ok());
        auto secici = std::make_unique<FakeFilePicker>();
        // One entry for each time the picker is opened, in order: first ilk.pdf, then yeni.pdf.
        secici->enqueue({ilk});
        secici->enqueue({yeni});
        // Kept before the move below hands the picker over. The pointer stays usable until
        // cleanup() sets the instance to null.
        FakeFilePicker *dosyalar = secici.get();
        FilePicker::setInstance(std::move(secici));
        auto *b = ac(AppRoutes::ogretmenBultenler);
        QVERIFY(b);
        QTRY_COMPARE(innermostLoadPhaseOf(b), QStringLiteral("loadEmpty"));
        QVERIFY(click(b, QStringLiteral("Bülten")));
        QTRY_VERIFY(win()->findChild<OgretmenBultenFormu *>());
        QVERIFY(typeText(win(), QStringLiteral("Başlık *"), QStringLiteral("Aralık Bülteni")));
        QVERIFY(click(win(), QStringLiteral("PDF dosyası seç *")));
        QTRY_VERIFY(byName(win(), QStringLiteral("ilk.pdf")));
        // The second pick replaces the first; while it uploads the earlier address is not sent.
        QVERIFY(click(win(), QStringLiteral("ilk.pdf")));
        // The button must be there and disabled, not missing: the form stays open while the file
        // uploads.
        QTRY_VERIFY(byName(win(), QStringLiteral("Yayımla")) && !byName(win(), QStringLiteral("Yayımla"))->isEnabled());
        // click() reports false for a button that can't be pressed, so a refused click is the
        // expected result here.
        QVERIFY(!click(win(), QStringLiteral("Yayımla")));
        QTRY_VERIFY(byName(win(), QStringLiteral("yeni.pdf")));
        QCOMPARE(dosyalar->calls().size(), 2);
        QCOMPARE(requests(QStringLiteral("bulten/kaydet")).size(), 0);
        QTRY_VERIFY(click(win(), QStringLiteral("Yayımla")));
        QVERIFY(fake().waitForRequest(QStringLiteral("bulten/kaydet")));
        QCOMPARE(requests(QStringLiteral("bulten/kaydet")).size(), 1);
        const auto body = requests(QStringLiteral("bulten/kaydet")).last().jsonObject();
        // The address of the second upload. Sending the one from the first pick would publish the
        // file that the teacher had replaced.
        QCOMPARE(body.at("pdf_url").as_string(), "https://ornek.test/yeni.pdf");
        QCOMPARE(body.at("sinif_id").as_int64(), 1);
        QTRY_VERIFY(!byName(win(), QStringLiteral("Yayımla")));
    }

    void pdfOpensThroughTheGuardedOpener()
    {
        QList<QUrl> acilan;
        // Stands in for the system's browser: it records the address and reports success, so
        // nothing is opened on the machine running the test.
        LinkOpener::setHook([&acilan](const QUrl &u) { acilan << u; return true; });
        listeler({}, json::array{bulten(1, 1, "Aralık", "https://ornek.test/a.pdf"), bulten(2, 1, "Boş", "")}, {});
        auto *b = ac(AppRoutes::ogretmenBultenler);
        QVERIFY(b);
        QTRY_COMPARE(b->findChildren<QWidget *>(QStringLiteral("bultenKart")).size(), 2);
        // This local hides the ac() method from here on, so the page has to be opened above it.
        int ac = 0;
        for (auto *w : b->findChildren<QWidget *>())
            ac += w->accessibleName() == QStringLiteral("PDF Aç");
        QCOMPARE(ac, 1);
        QVERIFY(click(b, QStringLiteral("PDF Aç")));
        // Read without waiting: the hook has already been called when click() returns.
        QCOMPARE(acilan.size(), 1);
        QCOMPARE(acilan.last().toString(), QStringLiteral("https://ornek.test/a.pdf"));
    }

    // "İndir" keeps the bulletin under a file name made safe from its title and opens nothing.
    void downloadKeepsASafeName()
    {
        QTemporaryDir dir;
        DownloadService::_folderForTests = dir.path();
        int acilan = 0;
        FileOpener::setHook([&acilan](const QString &) { ++acilan; return true; });
        // Points at the fake backend itself, so the download is a real request to it. The byte
        // array is a named local because constData() is used further down and must not outlive its
        // owner.
        const QByteArray adres = (fake().baseUrl() + QStringLiteral("/dosya/b.pdf")).toUtf8();
        fake().on("GET", QStringLiteral("dosya/*"), R::bytes("%PDF-1.4\n", "application/pdf"));
        // The title holds "../" and another slash, which would lead out of the folder or into a
        // subfolder if it were used as a path.
        listeler({}, json::array{bulten(1, 1, "../Aralık/Bülten", adres.constData())}, {});
        auto *b = ac(AppRoutes::ogretmenBultenler);
        QVERIFY(b);
        QTRY_VERIFY(byName(b, QStringLiteral("İndir")));
        QVERIFY(click(b, QStringLiteral("İndir")));
        // The expected name comes from safeFileName itself, so the test doesn't depend on what it
        // puts in place of a slash; the next line pins down only that none is left.
        const QString beklenen = safeFileName(QStringLiteral("../Aralık/Bülten.pdf"));
        QVERIFY(!beklenen.contains(QLatin1Char('/')));
        QTRY_VERIFY(QFileInfo::exists(QDir(dir.path()).filePath(beklenen)));
        // Exactly one file: no partial download or second copy stays beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{beklenen});
        settle(10);
        QCOMPARE(acilan, 0);
    }

    // Replaces the default class list with an empty one. The page still loads and offers "Duyuru",
    // but clicking it gives a message in place of the form, as there is no class to publish to.
    void aTeacherWithoutClassesIsTold()
    {
        siniflar(json::array{});
        listeler({}, {}, {});
        auto *d = ac(AppRoutes::ogretmenDuyurularBulten);
        QVERIFY(d);
        QTRY_COMPARE(innermostLoadPhaseOf(d), QStringLiteral("loadEmpty"));
        QVERIFY(click(d, QStringLiteral("Duyuru")));
        QTRY_VERIFY(toastShows(QStringLiteral("Henüz bir sınıfa atanmadınız.")));
        QVERIFY(!byName(win(), QStringLiteral("Yayımla")));
    }

    // Follows one announcement from the empty page to the list: a refused empty form, the typed
    // text, the request and the reloaded page.
    void anAnnouncementIsPublishedToTheClass()
    {
        listeler({}, {}, {});
        fake().on("POST", "duyuru/kaydet", R::ok());
        auto *d = ac(AppRoutes::ogretmenDuyurularBulten);
        QVERIFY(d);
        QTRY_COMPARE(innermostLoadPhaseOf(d), QStringLiteral("loadEmpty"));
        QVERIFY(click(d, QStringLiteral("Duyuru")));
        QTRY_VERIFY(byName(win(), QStringLiteral("Yayımla")));
        QVERIFY(showsText(win(), QStringLiteral("Hedef sınıf: Papatyalar")));
        QVERIFY(click(win(), QStringLiteral("Yayımla")));
        QTRY_VERIFY(toastShows(QStringLiteral("Başlık ve içerik zorunlu")));
        // The blanks around the title are deliberate: the body below must carry it trimmed, as
        // "Önlük".
        QVERIFY(typeText(win(), QStringLiteral("Başlık *"), QStringLiteral(" Önlük ")));
        // The text takes lines: Return starts a new one and publishes nothing.
        QVERIFY(typeLines(win(), QStringLiteral("İçerik *"), QStringLiteral("Yarın önlük getiriniz\nTeşekkürler")));
        m_shell->settle();
        QCOMPARE(requests(QStringLiteral("duyuru/kaydet")).size(), 0);
        // Swapped in before publishing, since the page shows the new announcement only by asking
        // for the list again after the save.
        fake().on("GET", "duyuru/list", R::ok(json::object{{"duyurular", json::array{duyuru(9, 1, "Önlük")}}}));
        QVERIFY(click(win(), QStringLiteral("Yayımla")));
        QVERIFY(fake().waitForRequest(QStringLiteral("duyuru/kaydet")));
        const auto body = requests(QStringLiteral("duyuru/kaydet")).last().jsonObject();
        QCOMPARE(body.at("baslik").as_string(), "Önlük");
        QCOMPARE(body.at("icerik").as_string(), "Yarın önlük getiriniz\nTeşekkürler");
        QCOMPARE(body.at("sinif_id").as_int64(), 1);
        QTRY_VERIFY(showsText(d, QStringLiteral("Önlük")));
        QTRY_VERIFY(!byName(win(), QStringLiteral("Yayımla")));
    }
};

QTEST_MAIN(tst_OgretmenDuyurular)
#include "tst_ogretmen_duyurular.moc"
