// The feed-post composer in the real window against the fake backend: how it is opened, the
// target children, the kind sent for each choice, the uploads one after another, and what the
// user reads when something fails.
#include "support/page_fixture.h"

#include "app/modules/akis_olustur/akis_olustur_view.h"
#include "app/routes/core/app_routes.h"
#include "app/routes/kres/kres_routes.h"
#include "platform/pickers/file_picker.h"
#include "platform/pickers/image_picker.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;
using Tip = AkisOlusturView::Tip;

// Drives the feed-post composer as a user would: each interactive test opens it through the app
// window, enqueues picker results, clicks by visible text and then checks the requests the fake
// backend recorded. The window is rebuilt and the backend reset for every test and data row, while
// one temporary directory serves the whole run. Answers and picks have to be registered before the
// click that consumes them. A final table test calls the static kind mapping with no window at
// all. The metatype declaration lets the kind enum travel through data columns and QFETCH.
Q_DECLARE_METATYPE(AkisOlusturView::Tip)

namespace {

const QString kCreate = QStringLiteral("akis/create");
const QString kMedya = QStringLiteral("akis/medya_ekle");
const QString kCocuklar = QStringLiteral("cocuklar/list");

// The casts are unchecked, so they hold only while the fakes are installed as the picker
// instances.
FakeImagePicker &images() { return static_cast<FakeImagePicker &>(ImagePicker::instance()); }
FakeFilePicker &files() { return static_cast<FakeFilePicker &>(FilePicker::instance()); }

// Two usable children and one deliberately malformed entry. Ada has a relative photo path and Can
// a null one, so one answer covers address completion, a missing photo and the skipping of a
// non-object; tests therefore expect 2 children from 3 entries.
json::object cocuklar()
{
    return json::object{{"cocuklar", json::array{json::object{{"id", 3}, {"ad", "Ada"}, {"foto_url", "/uploads/ada.jpg"}},
                                                 json::object{{"id", 4}, {"ad", "Can"}, {"foto_url", nullptr}},
                                                 "bozuk"}}};
}

} // namespace

// Qt Test runs init and cleanup around each test function and each data row, so no test may rely
// on what an earlier one left in the window or in the backend.
class tst_AkisOlustur : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    qsizetype m_evvel = 0;   // reads of the children list before the composer opened
    QTemporaryDir m_dir;
    FakeBackend &fake() { return FakeBackend::shared(); }

    // Writes a small real PNG and returns its path. The number goes into both the name and the red
    // channel, so image(1) and image(2) differ in path and content. Red is 10 * n, so n must stay
    // at 25 or below to remain a valid colour.
    QString image(int n)
    {
        const QString path = m_dir.filePath(QStringLiteral("resim%1.png").arg(n));
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(QColor(10 * n, 100, 200));
        img.save(path);
        return path;
    }
    // The content is 2048 filler bytes, not a playable clip, so this suits only code that does not
    // decode the video. The file object closes on return, which flushes the bytes before the path
    // is used.
    QString videoFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("klip.mp4"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(2048, 'v'));
        return path;
    }

    // Signs in as "kres", pushes the route and returns the composer once its children read has
    // finished, whether it succeeded or failed. Returns null if another kind of page came up or
    // loading never ended, so callers must verify the pointer before using it.
    AkisOlusturView *open(const QString &route, const QVariant &args = {})
    {
        // The nursery home lists its children too; only the composer's own reads count below.
        const auto homeRead = [this] {
            (void)QTest::qWaitFor([] { return !requests(kCocuklar).isEmpty(); }, 2000);
            // Taken before the composer's own read, this count is the offset for composerReads().
            // If the home page read the list once, the offset is 1 and the composer's first read
            // is the one at index 1.
            m_evvel = requests(kCocuklar).size();
        };
        auto *v = qobject_cast<AkisOlusturView *>(
            m_app->openAs(QStringLiteral("kres"), route, args, {.push = true, .signedIn = homeRead}));
        // Polls for up to 300 turns of 10 ms, about three seconds. qWait keeps the event loop
        // running, without which the reply could not arrive.
        for (int i = 0; v && v->cocuklarYukleniyor() && i < 300; ++i)
            QTest::qWait(10);
        // The target choices rebuilt with the children show on the loop's next turn.
        QCoreApplication::processEvents();
        return v && !v->cocuklarYukleniyor() ? v : nullptr;
    }

    auto composerReads() const { return requests(kCocuklar).mid(m_evvel); }

    // Flattens the recorded uploads to "tip/sira" strings, so one list comparison checks count,
    // order, medium and index together. A missing part becomes an empty half, which makes the
    // comparison fail readably instead of dereferencing an empty optional.
    static QStringList uploads()
    {
        QStringList out;
        for (const auto &r : requests(kMedya)) {
            const auto tip = r.part(QStringLiteral("tip"));
            const auto sira = r.part(QStringLiteral("sira"));
            out << QString::fromUtf8(tip ? tip->body : QByteArray()) + QLatin1Char('/') + QString::fromUtf8(sira ? sira->body : QByteArray());
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        initSession();
        QVERIFY(m_dir.isValid());
    }
    void init()
    {
        // The reset comes before the new window and before the default children answer, so the
        // window starts against a clean backend and the answer is not wiped.
        reset();
        m_app = std::make_unique<AppWindow>();
        fake().on("GET", kCocuklar, R::ok(cocuklar()));
    }
    // Runs after a failed test too, so a window left open by an early QVERIFY return does not
    // reach the next test. Composer pointers from open() are dead after this.
    void cleanup() { m_app.reset(); }

    void openedForTheNursery()
    {
        auto *v = open(AppRoutes::kresAkisOlustur);
        QVERIFY(v);
        QCOMPARE(composerReads().size(), 1);
        // Opened without arguments, the composer must leave the class filter out of the query
        // altogether, not send it empty.
        QVERIFY(!composerReads()[0].hasQuery(QStringLiteral("sinif_id")));
        QCOMPARE(v->cocuklar().size(), 2);
        QCOMPARE(v->cocuklar()[0].fotoUrl, fake().origin() + QStringLiteral("/uploads/ada.jpg"));
        QCOMPARE(v->cocuklar()[1].fotoUrl, QString());
        QVERIFY(showsText(v, QStringLiteral("Tüm sınıf · velilerin hepsi görür")));
        QCOMPARE(byName(v, QStringLiteral("Tüm sınıf"))->accessibleDescription(), QStringLiteral("seçili"));
        QCOMPARE(v->tip(), Tip::resim);
        QVERIFY(showsText(v, QStringLiteral("Yeni Paylaşım")));

        fake().on("POST", kCreate, R::ok(json::object{{"id", 41}}));
        v->textField()->setPlainText(QStringLiteral("  Bugün bahçedeydik  "));
        // Choosing Ada and then going back to the whole class proves the child target is really
        // cleared: the body compared below is exact, so a leftover "cocuk_id" would fail it.
        QVERIFY(click(v, QStringLiteral("Ada")));
        QTRY_VERIFY(showsText(v, QStringLiteral("Tek çocuk · sadece o çocuğun ailesi görür")));
        QVERIFY(click(v, QStringLiteral("Tüm sınıf")));
        // The spy has to exist before the click, since it records only signals emitted after its
        // construction.
        QSignalSpy closed(v, &AkisOlusturView::closed);
        QVERIFY(click(v, QStringLiteral("Paylaş")));
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(closed[0][0].toBool(), true);
        // Text only with the initial "Foto": a text post, for the whole nursery.
        QCOMPARE(requests(kCreate)[0].jsonObject(), (json::object{{"tip", "metin"}, {"metin", "Bugün bahçedeydik"}}));
        QTRY_VERIFY(toastShows(QStringLiteral("Paylaşıldı|Velilere bildirildi")));
        QTRY_VERIFY(m_app->route() != AppRoutes::kresAkisOlustur);
    }

    void openedWithArguments_data()
    {
        QTest::addColumn<QVariant>("args");
        QTest::addColumn<QString>("sinif");   // query of cocuklar/list; empty: none
        QTest::addColumn<bool>("tekCocuk");
        // The class id arrives as text but must leave as the number 7 in the create body. Child 12
        // is not among the loaded children 3 and 4, yet it must still be the target.
        QTest::newRow("class as text, child not loaded")
            << QVariant(QVariantMap{{"role", "kres"}, {"sinif_id", "7"}, {"cocuk_id", 12}}) << QStringLiteral("7") << true;
        // A floating-point 5.0 has to reach the query as "5", with no decimal part.
        QTest::newRow("teacher, class number") << QVariant(QVariantMap{{"role", "ogretmen"}, {"sinif_id", 5.0}})
                                               << QStringLiteral("5") << false;
        // Arguments of the wrong type must open the composer as if none were given: no class
        // filter and no single child.
        QTest::newRow("not a map") << QVariant(QStringLiteral("x")) << QString() << false;
    }
    void openedWithArguments()
    {
        QFETCH(QVariant, args);
        QFETCH(QString, sinif);
        QFETCH(bool, tekCocuk);
        auto *v = open(AppRoutes::akisOlustur, args);
        QVERIFY(v);
        const auto r = composerReads();
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0].queryValue(QStringLiteral("sinif_id")), sinif);
        QCOMPARE(showsText(v, QStringLiteral("Tek çocuk · sadece o çocuğun ailesi görür")), tekCocuk);
        if (tekCocuk) {
            // The preselected child is not among the loaded ones: nothing is highlighted.
            QCOMPARE(byName(v, QStringLiteral("Tüm sınıf"))->accessibleDescription(), QString());
            QCOMPARE(byName(v, QStringLiteral("Ada"))->accessibleDescription(), QString());
            fake().on("POST", kCreate, R::ok(json::object{{"id", 9}}));
            v->textField()->setPlainText(QStringLiteral("Merhaba"));
            QVERIFY(click(v, QStringLiteral("Paylaş")));
            // Only the request matters here, so the test waits for it and not for the composer to
            // close.
            QTRY_COMPARE(requests(kCreate).size(), 1);
            QCOMPARE(requests(kCreate)[0].jsonObject(),
                     (json::object{{"tip", "metin"}, {"metin", "Merhaba"}, {"sinif_id", 7}, {"cocuk_id", 12}}));
        }
    }

    void nothingToShare()
    {
        auto *v = open(AppRoutes::kresAkisOlustur);
        QVERIFY(v);
        // Spaces and a line break alone count as no text. No create request may go out, and the
        // form must not be left in its sending state.
        v->textField()->setPlainText(QStringLiteral("   \n  "));
        QVERIFY(click(v, QStringLiteral("Paylaş")));
        QTRY_VERIFY(toastShows(QStringLiteral("Eksik|Yazı, görsel veya video ekleyin")));
        QCOMPARE(requests(kCreate).size(), 0);
        QVERIFY(!v->isSending());
    }

    // Children that could not be read are an error with a retry, never "no children".
    void failedChildrenReadCanBeRetried()
    {
        // Replaces the good answer registered by init(), and must do so before open(), which
        // triggers the read.
        fake().on("GET", kCocuklar, R::fail(QStringLiteral("Sunucu"), 500));
        auto *v = open(AppRoutes::kresAkisOlustur);
        QVERIFY(v);
        QTRY_VERIFY(byName(v, QStringLiteral("Tekrar dene")));
        QVERIFY(v->cocuklar().isEmpty());
        // The whole-class target does not depend on the list, so it stays available while the read
        // has failed.
        QVERIFY(byName(v, QStringLiteral("Tüm sınıf")));
        fake().on("GET", kCocuklar, R::ok(cocuklar()));
        QVERIFY(click(v, QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(v->cocuklar().size(), 2);
        QTRY_VERIFY(byName(v, QStringLiteral("Ada")));
        QVERIFY(!byName(v, QStringLiteral("Tekrar dene")));
    }

    // Each row sets what is picked, which kind is tapped afterwards, the kind the post carries and
    // the uploads expected. The upload's own kind follows the medium, not the post: a "duyuru"
    // with a video still uploads "video/0".
    void kindSentAndMediaUploaded_data()
    {
        QTest::addColumn<int>("imageCount");
        QTest::addColumn<bool>("withVideo");
        QTest::addColumn<Tip>("kind");          // chosen after picking
        QTest::addColumn<QString>("tip");       // what "akis/create" carries
        QTest::addColumn<QStringList>("sent");  // uploads as "tip/sira"
        QTest::newRow("photos") << 3 << false << Tip::resim << QStringLiteral("resim")
                                << QStringList{"resim/0", "resim/1", "resim/2"};
        // Photos picked and then "Mesaj": a text post that still carries every picked photo.
        QTest::newRow("photos, then Mesaj") << 2 << false << Tip::metin << QStringLiteral("metin")
                                            << QStringList{"resim/0", "resim/1"};
        QTest::newRow("video") << 0 << true << Tip::video << QStringLiteral("video") << QStringList{"video/0"};
        QTest::newRow("Duyuru with a video") << 0 << true << Tip::duyuru << QStringLiteral("duyuru") << QStringList{"video/0"};
        QTest::newRow("Duyuru with photos") << 2 << false << Tip::duyuru << QStringLiteral("duyuru")
                                            << QStringList{"resim/0", "resim/1"};
        // The chosen kind has no matching medium, so the post falls back to "metin", yet the
        // picked photo is still uploaded.
        QTest::newRow("Video chosen, photos picked") << 1 << false << Tip::video << QStringLiteral("metin") << QStringList{"resim/0"};
    }
    void kindSentAndMediaUploaded()
    {
        QFETCH(int, imageCount);
        QFETCH(bool, withVideo);
        QFETCH(Tip, kind);
        QFETCH(QString, tip);
        QFETCH(QStringList, sent);
        auto *v = open(AppRoutes::kresAkisOlustur);
        QVERIFY(v);
        if (imageCount) {
            QStringList picked;
            for (int i = 0; i < imageCount; ++i)
                picked << image(i);
            images().enqueue(picked);
            QVERIFY(click(v, QStringLiteral("Galeri")));
            QTRY_COMPARE(v->images().size(), imageCount);
            // The picker is asked for images at most 1920 wide at quality 88, so changing either
            // value in the composer means changing it here.
            QCOMPARE(images().calls().last().options.maxWidth, 1920);
            QCOMPARE(images().calls().last().options.quality, 88);
        }
        if (withVideo) {
            files().enqueue({videoFile()});
            QVERIFY(click(v, QStringLiteral("Video seç")));
            QTRY_VERIFY(v->video().has_value());
            // Picking a video switches the kind by itself. That is why the chip is tapped only
            // after picking: an earlier choice would be overwritten.
            QCOMPARE(v->tip(), Tip::video);
        }
        // The kind's chip, as the user taps it.
        const QString chip = kind == Tip::metin ? QStringLiteral("Mesaj")
                             : kind == Tip::resim ? QStringLiteral("Foto")
                             : kind == Tip::video ? QStringLiteral("Video")
                                                  : QStringLiteral("Duyuru");
        QVERIFY(click(v, chip));
        QCOMPARE(v->tip(), kind);
        // The id comes back as text here and as a number in other tests; both forms must be
        // accepted. Each upload is then checked for carrying 17 as its "akis_id".
        fake().on("POST", kCreate, R::ok(json::object{{"id", "17"}}));
        fake().on("POST", kMedya, R::ok());
        QSignalSpy closed(v, &AkisOlusturView::closed);
        QVERIFY(click(v, QStringLiteral("Paylaş")));
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(requests(kCreate)[0].jsonObject().at("tip").as_string(), json::string(tip.toStdString()));
        // Compared straight after the close signal with no further waiting, so the composer may
        // close only once its last upload has been requested.
        QCOMPARE(uploads(), sent);
        for (const auto &r : requests(kMedya)) {
            QCOMPARE(r.part(QStringLiteral("akis_id"))->body, QByteArray("17"));
            QVERIFY(r.part(QStringLiteral("dosya")).has_value());
        }
    }

    // Photos and a video exclude each other, and the latest pick wins. Two photos give way to the
    // video, then a single camera photo replaces the video and moves the kind back to "resim".
    void pickingOneKindDropsTheOther()
    {
        auto *v = open(AppRoutes::kresAkisOlustur);
        QVERIFY(v);
        images().enqueue({image(1), image(2)});
        QVERIFY(click(v, QStringLiteral("Galeri")));
        QTRY_COMPARE(v->images().size(), 2);
        files().enqueue({videoFile()});
        QVERIFY(click(v, QStringLiteral("Video seç")));
        QTRY_VERIFY(v->video().has_value());
        QVERIFY(v->images().isEmpty());
        images().enqueue({image(3)});
        QVERIFY(click(v, QStringLiteral("Kamera")));
        QTRY_COMPARE(v->images().size(), 1);
        QVERIFY(!v->video().has_value());
        QCOMPARE(v->tip(), Tip::resim);
        QCOMPARE(images().calls().last().source, ImageSource::Camera);
        // A cancelled pick changes nothing.
        QVERIFY(click(v, QStringLiteral("Galeri")));
        // A cancelled pick gives no signal to wait for, so a fixed pause gives any wrong change
        // time to appear before the count is checked.
        QTest::qWait(50);
        QCOMPARE(v->images().size(), 1);
        QVERIFY(click(v, QStringLiteral("Kaldır")));
        QTRY_VERIFY(v->images().isEmpty());
    }

    void partialUpload()
    {
        auto *v = open(AppRoutes::kresAkisOlustur);
        QVERIFY(v);
        images().enqueue({image(1), image(2), image(3)});
        QVERIFY(click(v, QStringLiteral("Galeri")));
        QTRY_COMPARE(v->images().size(), 3);
        fake().on("POST", kCreate, R::ok(json::object{{"id", 5}}));
        int n = 0;
        // Only the second of three uploads succeeds. A failure on the first must not stop the
        // rest, so all three are still requested and the toast reports 2 of 3 as failed. The post
        // itself exists, so the composer closes with true.
        fake().on("POST", kMedya, [&n](const FakeBackend::Request &) {
            return ++n == 2 ? R::ok() : R::fail(QStringLiteral("Dosya reddedildi"));
        });
        QSignalSpy closed(v, &AkisOlusturView::closed);
        QVERIFY(click(v, QStringLiteral("Paylaş")));
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(closed[0][0].toBool(), true);
        QCOMPARE(uploads(), (QStringList{"resim/0", "resim/1", "resim/2"}));
        QTRY_VERIFY(toastShows(QStringLiteral("Kısmi paylaşıldı|3 medyadan 2 tanesi yüklenemedi")));
    }

    // Both answers arrive with HTTP status 200, so the outcome has to be read from the body. A
    // refusal keeps the form open for another try; a success with the unusable id "x" closes it,
    // because the post already exists and sending again would create a second one.
    void createFailures_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("closes");
        QTest::newRow("refused") << QByteArray(R"({"success":false,"message":"Sınıf bulunamadı"})")
                                 << QStringLiteral("Hata|Sınıf bulunamadı") << false;
        QTest::newRow("no id") << QByteArray(R"({"success":true,"data":{"id":"x"}})")
                               << QStringLiteral("Hata|Paylaşım oluşturuldu ancak medya eklenemedi") << true;
    }
    void createFailures()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, toast);
        QFETCH(bool, closes);
        auto *v = open(AppRoutes::kresAkisOlustur);
        QVERIFY(v);
        images().enqueue({image(1)});
        QVERIFY(click(v, QStringLiteral("Galeri")));
        QTRY_COMPARE(v->images().size(), 1);
        v->textField()->setPlainText(QStringLiteral("Resimli"));
        fake().on("POST", kCreate, R::json(200, answer));
        QSignalSpy closed(v, &AkisOlusturView::closed);
        QVERIFY(click(v, QStringLiteral("Paylaş")));
        QTRY_VERIFY(toastShows(toast));
        // With no valid post id there is nothing to attach the photo to, so no upload may be
        // attempted in either case.
        QCOMPARE(requests(kMedya).size(), 0);
        QCOMPARE(closed.size(), closes ? 1 : 0);
        if (!closes) {
            // The form keeps everything and can be sent again.
            QVERIFY(!v->isSending());
            QCOMPARE(v->textField()->toPlainText(), QStringLiteral("Resimli"));
            QCOMPARE(v->images().size(), 1);
            QCOMPARE(v->shareCaption(), QStringLiteral("Paylaş"));
        }
    }

    // Checks the mapping from chosen kind to sent kind directly. Photo and video kinds need their
    // own medium and otherwise become "metin", even when the other medium is present; "metin" and
    // "duyuru" stay as chosen whatever is attached.
    void wireKind_data()
    {
        QTest::addColumn<Tip>("kind");
        QTest::addColumn<bool>("hasImages");
        QTest::addColumn<bool>("hasVideo");
        QTest::addColumn<QString>("wire");
        QTest::newRow("Mesaj") << Tip::metin << true << false << QStringLiteral("metin");
        QTest::newRow("Foto without photos") << Tip::resim << false << false << QStringLiteral("metin");
        QTest::newRow("Video without video") << Tip::video << true << false << QStringLiteral("metin");
        QTest::newRow("Duyuru") << Tip::duyuru << false << false << QStringLiteral("duyuru");
    }
    void wireKind()
    {
        QFETCH(Tip, kind);
        QFETCH(bool, hasImages);
        QFETCH(bool, hasVideo);
        QFETCH(QString, wire);
        QCOMPARE(AkisOlusturView::wireTip(kind, hasImages, hasVideo), wire);
    }
};

// Generates main() with the Qt application object and runs the class. The moc include after it is
// needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_AkisOlustur)
#include "tst_akis_olustur.moc"
