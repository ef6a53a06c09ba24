// The institution's contact card editor against the fake backend: the form only over a loaded
// card, what a save sends (coordinates as typed, refused when unreadable or out of range),
// the caches it drops, failures that keep the input, and the logo and cover uploads.
#include "kayit_sayfa.h"

#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/routes/kres/kres_routes.h"
#include "app/services/cache_service.h"
#include "platform/pickers/image_picker.h"

#include <QAbstractButton>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {

// The same paths register the fake replies and count the requests. If the two uses differed,
// checks that expect no request would pass without testing anything.
const QString kGet = QStringLiteral("iletisim/get");
const QString kUpdate = QStringLiteral("iletisim/update");
const QString kUpload = QStringLiteral("iletisim/logo_upload");

// The name must stay the one acVeBekle waits for, or tests that use that helper fail at their
// first check. The latitude is a whole number stored as a double, which is what makes the "41.0"
// display check meaningful.
json::object kart(qint64 id = 1, const char *ad = "Güneş Kreş")
{
    return {{"kres",
             {{"id", id}, {"ad", ad}, {"telefon", "02165550000"}, {"email", "info@gunes.test"}, {"adres", "Moda Cad. 5"},
              {"il", "İstanbul"}, {"ilce", "Kadıköy"}, {"latitude", 41.0}, {"longitude", 29.025}, {"hakkinda", "Sevgiyle."}}},
            {"destek", {{"ad", "Destek"}}}};
}

// A missing key, a value that is not text and an empty text all come back as an empty string.
// Where the difference matters, the caller has to check contains() as well, as
// saveSendsWhatIsTyped does for the phone.
QString metin(const json::object &o, const char *key)
{
    const auto *v = o.if_contains(key);
    return v && v->is_string() ? QString::fromStdString(std::string(v->as_string())) : QString();
}

// The cast to a reference throws std::bad_cast if another picker is installed, so this relies on
// initTestCase having set the fake one.
FakeImagePicker &picker() { return dynamic_cast<FakeImagePicker &>(ImagePicker::instance()); }

} // namespace

// Most tests follow one path: register replies, open the page through acVeBekle, type or click,
// then look at the recorded requests and the toast. The temporary directory lives as long as the
// test object and removes itself with its picture.
class tst_KresIletisim : public QObject, KayitSayfa {
    Q_OBJECT

    QTemporaryDir m_dir;

    QWidget *open() { return sayfaAc<QWidget>(AppRoutes::kresIletisimDuzenle); }
    // Gives null while the page has no such button, which failedLoadOffersNoEmptyForm relies on.
    // The tests that call isBusy() on it first wait for the loaded form.
    static AppActionButton *kaydet(QWidget *page) { return byName<AppActionButton>(page, QStringLiteral("Kaydet")); }
    // There are three outcomes: the error text, no value when the field has no error, and a marker
    // text when the field itself is not found. The marker keeps a mistyped label from looking like
    // a field without an error.
    static std::optional<QString> hataOf(QWidget *page, const QString &alan)
    {
        auto *f = byName<AppFormTextField>(page, alan);
        return f ? f->errorText() : std::optional<QString>(QStringLiteral("<alan yok>"));
    }
    // Writes a real PNG to disk, so the page has a readable image to upload. Repeated calls
    // overwrite the same file.
    QString resim()
    {
        const QString path = m_dir.filePath(QStringLiteral("logo.png"));
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::blue);
        img.save(path);
        return path;
    }
    // Waits until the name field shows the loaded card, so that later typing is not overwritten by
    // the first load. After 5 seconds it gives null and the caller's QVERIFY(page) fails. QTRY
    // macros cannot be used here, because on failure they return without a value and this method
    // returns a pointer.
    QWidget *acVeBekle()
    {
        QWidget *page = open();
        if (page && !QTest::qWaitFor([page] { return fieldText(page, QStringLiteral("Kurum Adı *")) == QStringLiteral("Güneş Kreş"); }, 5000))
            return nullptr;
        return page;
    }

private Q_SLOTS:
    void initTestCase()
    {
        initSession();
        // The fake picker hands out queued files instead of opening a dialog, which would block
        // the run. It is installed once, before any page opens.
        ImagePicker::setInstance(std::make_unique<FakeImagePicker>());
    }
    void init() { baslat(); }
    void cleanup() { bitir(); }

    // The card fills the nine fields; coordinates keep a point and a whole one its ".0".
    void cardFillsTheForm()
    {
        fake().on("GET", kGet, R::ok(kart()));
        QWidget *page = acVeBekle();
        QVERIFY(page);
        QCOMPARE(fieldText(page, QStringLiteral("Telefon")), QStringLiteral("02165550000"));
        QCOMPARE(fieldText(page, QStringLiteral("E-posta")), QStringLiteral("info@gunes.test"));
        QCOMPARE(fieldText(page, QStringLiteral("İl")), QStringLiteral("İstanbul"));
        QCOMPARE(fieldText(page, QStringLiteral("İlçe")), QStringLiteral("Kadıköy"));
        QCOMPARE(fieldText(page, QStringLiteral("Enlem (latitude)")), QStringLiteral("41.0"));
        QCOMPARE(fieldText(page, QStringLiteral("Boylam (longitude)")), QStringLiteral("29.025"));
        QVERIFY(showsText(page, QStringLiteral("Veliler bu bilgileri uygulamadaki \"İletişim\" sayfasında görür.")));
    }

    // A card that never loaded offers no form to save over the stored one: an error with a
    // retry, and the form once the retry brings the card.
    void failedLoadOffersNoEmptyForm()
    {
        // Failing until the user asks again (the page may ask more than once on opening).
        auto bozuk = std::make_shared<bool>(true);
        // The handler holds its own share of the flag, so it sees the later change and stays valid
        // even if it is called after this function has returned.
        fake().on("GET", kGet, [bozuk](const FakeBackend::Request &) {
            return *bozuk ? R::fail(QStringLiteral("Sunucu hatası")) : R::ok(kart());
        });
        fake().on("POST", kUpdate, R::ok());
        QWidget *page = open();
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("İletişim bilgileri yüklenemedi")));
        // Both the field and the button must be absent: a visible empty form with a working
        // "Kaydet" could replace the stored card with blanks.
        QVERIFY(!fieldOf(page, QStringLiteral("Kurum Adı *")));
        QVERIFY(!kaydet(page));
        *bozuk = false;
        // The flag is flipped before this click; otherwise the retry would get the error again.
        QVERIFY(click(page, QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(fieldText(page, QStringLiteral("Kurum Adı *")), QStringLiteral("Güneş Kreş"));
        // Neither the failure nor the retry may have sent a save of its own.
        QCOMPARE(requests(kUpdate).size(), 0);
    }

    // What a save sends: every text trimmed (empty ones as empty text), a coordinate with a
    // comma as a number, an empty coordinate left out.
    void saveSendsWhatIsTyped_data()
    {
        QTest::addColumn<QString>("enlem");
        QTest::addColumn<QString>("boylam");
        // An invalid QVariant means that the key must be missing from the body, which differs from
        // sending 0 or null.
        QTest::addColumn<QVariant>("gidenEnlem");
        QTest::addColumn<QVariant>("gidenBoylam");
        // "40,5" is sent as 40.5, and " 29.1 " loses its spaces and is sent as 29.1, so comma and
        // point are both accepted.
        QTest::newRow("comma") << "40,5" << " 29.1 " << QVariant(40.5) << QVariant(29.1);
        // The coordinates are independent: the latitude is left out while the longitude still goes
        // as -73.98.
        QTest::newRow("empty") << "" << "-73,98" << QVariant() << QVariant(-73.98);
        // The limits themselves are allowed; refusedFieldsSendNothing covers values beyond them.
        QTest::newRow("limits") << "-90" << "180" << QVariant(-90.0) << QVariant(180.0);
    }
    void saveSendsWhatIsTyped()
    {
        QFETCH(QString, enlem);
        QFETCH(QString, boylam);
        QFETCH(QVariant, gidenEnlem);
        QFETCH(QVariant, gidenBoylam);
        fake().on("GET", kGet, R::ok(kart()));
        fake().on("POST", kUpdate, R::ok());
        QWidget *page = acVeBekle();
        QVERIFY(page);
        QVERIFY(typeText(page, QStringLiteral("Kurum Adı *"), QStringLiteral("  Ay Kreş  ")));
        QVERIFY(typeText(page, QStringLiteral("Telefon"), QString()));
        QVERIFY(typeText(page, QStringLiteral("Enlem (latitude)"), enlem));
        QVERIFY(typeText(page, QStringLiteral("Boylam (longitude)"), boylam));
        QVERIFY(click(page, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kUpdate).size(), 1);
        const json::object body = requests(kUpdate).first().jsonObject();
        QCOMPARE(metin(body, "ad"), QStringLiteral("Ay Kreş"));
        // Clearing the phone must send the key with an empty text. This check comes first because
        // metin() would give the same empty result for a missing key.
        QVERIFY(body.contains("telefon"));
        QCOMPARE(metin(body, "telefon"), QString());
        // The address and the description were not touched, yet they are sent too, since a save
        // carries the whole form and not only the changed fields.
        QCOMPARE(metin(body, "adres"), QStringLiteral("Moda Cad. 5"));
        QCOMPARE(metin(body, "hakkinda"), QStringLiteral("Sevgiyle."));
        QCOMPARE(body.contains("latitude"), gidenEnlem.isValid());
        // at() throws on a missing key, so the value is read only when one is expected.
        // to_number<double> also accepts an integer, so -90 passes whether it is sent as -90 or
        // -90.0.
        if (gidenEnlem.isValid()) QCOMPARE(body.at("latitude").to_number<double>(), gidenEnlem.toDouble());
        QCOMPARE(body.contains("longitude"), gidenBoylam.isValid());
        if (gidenBoylam.isValid()) QCOMPARE(body.at("longitude").to_number<double>(), gidenBoylam.toDouble());
        QTRY_VERIFY(toastShows(QStringLiteral("Bilgiler güncellendi")));
    }

    // A blank name, an unreadable coordinate or one outside its range is refused under its
    // field; nothing is sent.
    void refusedFieldsSendNothing_data()
    {
        // Each row spoils a single field and leaves the others as loaded, so the refusal can have
        // only that one cause.
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("blank name") << "Kurum Adı *" << "   " << "Zorunlu alan";
        QTest::newRow("latitude text") << "Enlem (latitude)" << "kırk" << "Geçerli bir sayı girin (ör. 41,0082)";
        // 123 would be a valid longitude, so this row also shows that the two fields do not share
        // a range.
        QTest::newRow("latitude range") << "Enlem (latitude)" << "123" << "Enlem -90 ile 90 arasında olmalı";
        // Half a degree past the limit, typed with a comma: the text must first be read as -180.5
        // and only then fail the range check.
        QTest::newRow("longitude range") << "Boylam (longitude)" << "-180,5" << "Boylam -180 ile 180 arasında olmalı";
        // A single comma is read as the decimal point, but two leave no number, so the message is
        // about the format and not the range.
        QTest::newRow("longitude two commas") << "Boylam (longitude)" << "29,0,1" << "Geçerli bir sayı girin (ör. 41,0082)";
    }
    void refusedFieldsSendNothing()
    {
        QFETCH(QString, alan);
        QFETCH(QString, deger);
        QFETCH(QString, mesaj);
        fake().on("GET", kGet, R::ok(kart()));
        fake().on("POST", kUpdate, R::ok());
        QWidget *page = acVeBekle();
        QVERIFY(page);
        QVERIFY(typeText(page, alan, deger));
        QVERIFY(click(page, QStringLiteral("Kaydet")));
        QTRY_COMPARE(hataOf(page, alan), std::optional<QString>(mesaj));
        // The error may appear before a wrongly sent request is recorded, so the test waits a
        // little before it checks that there is none.
        QTest::qWait(100);
        QCOMPARE(requests(kUpdate).size(), 0);
    }

    // After a save both cached copies are gone and the card is fetched again.
    void saveDropsBothCaches()
    {
        fake().on("GET", kGet, R::ok(kart()));
        fake().on("POST", kUpdate, R::ok());
        QWidget *page = acVeBekle();
        QVERIFY(page);
        // Loading the page has filled this key, so there is something to drop. The other key is
        // written by hand in the next step for the same reason.
        QVERIFY(CacheService::read(QStringLiteral("iletisim:kres-detay")).has_value());
        CacheService::write(QStringLiteral("iletisim:get"), json::object{{"kres", json::object{{"id", 1}}}});
        QVERIFY(click(page, QStringLiteral("Kaydet")));
        // One request comes from opening the page and one from after the save. The second shows
        // that the cached detail was not reused; its key is not checked for absence, because
        // loading the card fills it again.
        QTRY_COMPARE(requests(kGet).size(), 2);
        QVERIFY(!CacheService::read(QStringLiteral("iletisim:get")).has_value());
        QTRY_VERIFY(toastShows(QStringLiteral("Bilgiler güncellendi")));
    }

    // A refused save says why (or "Kaydedilemedi") and keeps what was typed.
    void failedSaveKeepsInput_data()
    {
        // The first column is what the backend answers and the second what the toast shows; an
        // empty answer falls back to the page's own text.
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("gorunen");
        QTest::newRow("server") << "E-posta geçersiz" << "E-posta geçersiz";
        QTest::newRow("fallback") << "" << "Kaydedilemedi";
    }
    void failedSaveKeepsInput()
    {
        QFETCH(QString, mesaj);
        QFETCH(QString, gorunen);
        fake().on("GET", kGet, R::ok(kart()));
        fake().on("POST", kUpdate, R::fail(mesaj));
        QWidget *page = acVeBekle();
        QVERIFY(page);
        QVERIFY(typeText(page, QStringLiteral("E-posta"), QStringLiteral("yeni@gunes")));
        QVERIFY(click(page, QStringLiteral("Kaydet")));
        QTRY_VERIFY(toastShows(gorunen));
        QCOMPARE(fieldText(page, QStringLiteral("E-posta")), QStringLiteral("yeni@gunes"));
        // Still only the opening request: a reload after the refusal could put the stored address
        // back over the typed one.
        QCOMPARE(requests(kGet).size(), 1);
    }

    // A double click saves once.
    void savesOnce()
    {
        fake().on("GET", kGet, R::ok(kart()));
        // The delay keeps the first save under way while the second click arrives; with an instant
        // reply the two clicks might simply follow one another.
        fake().on("POST", kUpdate, R::ok().delayed(300));
        QWidget *page = acVeBekle();
        QVERIFY(page);
        QVERIFY(click(page, QStringLiteral("Kaydet")));
        // The button must be busy as soon as the click returns, before any reply, or a fast second
        // click would slip through.
        QVERIFY(kaydet(page)->isBusy());
        // The result is ignored on purpose, since it does not matter whether the helper can press
        // a busy button. What counts is the single request at the end.
        click(page, QStringLiteral("Kaydet"));
        QTRY_VERIFY(toastShows(QStringLiteral("Bilgiler güncellendi")));
        QCOMPARE(requests(kUpdate).size(), 1);
    }

    // Each tile uploads its kind of picture (scaled to 1600 wide at quality 88); "Kaydet" waits
    // while it uploads; the reload of the same institution keeps what is being typed.
    void tileUploadsItsPicture_data()
    {
        // kutu is the caption to click, tip the form part that tells the backend which picture it
        // receives, and toast the confirmation.
        QTest::addColumn<QString>("kutu");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("toast");
        QTest::newRow("logo") << "Logo" << "logo" << "Logo yüklendi";
        QTest::newRow("kapak") << "Kapak" << "kapak" << "Kapak yüklendi";
    }
    void tileUploadsItsPicture()
    {
        QFETCH(QString, kutu);
        QFETCH(QString, tip);
        QFETCH(QString, toast);
        fake().on("GET", kGet, R::ok(kart()));
        // The 300 ms leave time to inspect the request and press "Kaydet" while the upload is
        // still running.
        fake().on("POST", kUpload, R::ok(json::object{{"url", "https://x.test/l.png"}}).delayed(300));
        QWidget *page = acVeBekle();
        QVERIFY(page);
        // Typed before the upload and never saved, so it differs from the name that the reload
        // brings back.
        QVERIFY(typeText(page, QStringLiteral("Kurum Adı *"), QStringLiteral("Yarım yazı")));
        // The picture is queued before the click, because the click is what makes the page ask the
        // picker.
        picker().enqueue({resim()});
        QVERIFY(click(page, kutu));
        QTRY_COMPARE(requests(kUpload).size(), 1);
        // The part is read through an optional, so the request has to contain "tip" for this
        // access to be valid.
        QCOMPARE(requests(kUpload).first().part(QStringLiteral("tip"))->body, tip.toUtf8());
        QVERIFY(requests(kUpload).first().part(QStringLiteral("file")).has_value());
        QCOMPARE(picker().calls().last().options.maxWidth, 1600);
        QCOMPARE(picker().calls().last().options.quality, 88);
        // "Kaydet" waits while the picture uploads: a press sends nothing.
        QVERIFY(kaydet(page)->isBusy());
        click(page, QStringLiteral("Kaydet"));
        QTRY_VERIFY(toastShows(toast));
        QTRY_COMPARE(requests(kGet).size(), 2);
        // The second load brings "Güneş Kreş" with the same id 1. The form must recognise the same
        // institution and not refill its fields.
        QCOMPARE(fieldText(page, QStringLiteral("Kurum Adı *")), QStringLiteral("Yarım yazı"));
        // The press made during the upload must be dropped, not kept back and sent once the upload
        // ends.
        QCOMPARE(requests(kUpdate).size(), 0);
    }

    // A refused upload says why, or "Yüklenemedi".
    void failedUploadIsReported()
    {
        fake().on("GET", kGet, R::ok(kart()));
        // An empty message forces the fallback text, as in the failed save.
        fake().on("POST", kUpload, R::fail(QString()));
        QWidget *page = acVeBekle();
        QVERIFY(page);
        picker().enqueue({resim()});
        QVERIFY(click(page, QStringLiteral("Logo")));
        QTRY_VERIFY(toastShows(QStringLiteral("Yüklenemedi")));
        // Nothing changed on the backend, so a failed upload does not fetch the card again.
        QCOMPARE(requests(kGet).size(), 1);
    }
};

QTEST_MAIN(tst_KresIletisim)
#include "tst_kres_iletisim.moc"
