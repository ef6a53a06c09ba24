// The institution profile against the fake backend: what the form, the features and the
// gallery hold after each kind of answer, what the saves send (and refuse to send), uploads with
// the logo and cover, and the page as a user drives it.
#include "support/page_fixture.h"

#include "app/core/theme/app_text_style.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/controllers/kres_profil_controller.h"
#include "app/modules/kres/views/kres_profil_view.h"
#include "app/records/ortak/model_okuma.h"
#include "app/routes/kres/kres_routes.h"
#include "app/services/cache_service.h"
#include "platform/overlay/dialog_host.h"
#include "platform/overlay/modal_layer.h"
#include "platform/overlay/overlay_host.h"
#include "platform/pickers/image_picker.h"
#include "platform/reactive/di.h"
#include "platform/router/router.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;

namespace {
// These paths both script the fake's replies and count what was sent. A mistyped path would count
// zero requests, so the checks that nothing went out would pass for the wrong reason.
const QString kGet = QStringLiteral("kres/profil/get");
const QString kUpdate = QStringLiteral("kres/profil/update");
const QString kGaleri = QStringLiteral("kres/galeri/list");
const QString kEkle = QStringLiteral("kres/galeri/ekle");
const QString kSil = QStringLiteral("kres/galeri/sil");
const QString kKapak = QStringLiteral("kres/galeri/kapak_ayarla");
const QString kFoto = QStringLiteral("profil/foto");
const QString kOzet = QStringLiteral("kres/istatistik/ozet.php");

// The texts in detay are just a slogan and an Instagram name, so the short description and the
// founding year reach the form from the outer keys hakkinda and acilis_yili. Boost.JSON turns a
// brace list of key and value pairs into an object and other lists into an array, so the two bare
// feature names become an array.
boost::json::object profil(int kapasite = 0)
{
    return {{"ad", "Papatya Kreşi"},
            {"telefon", "2165550100"},
            {"email", "info@papatya.test"},
            {"adres", "Çiçek Sok. 1"},
            {"il", "İstanbul"},
            {"ilce", "Kadıköy"},
            {"hakkinda", "Bahçeli kreş"},
            {"kapasite", kapasite},
            {"acilis_yili", 2012},
            {"detay", {{"slogan", "Oyunla büyüyoruz"}, {"instagram", "papatya"}}},
            {"ozellikler", {"bahce", "servis"}}};
}

boost::json::object foto(int id, const char *url, const char *tip, int boyut = 1000)
{
    return {{"id", id}, {"foto_url", url}, {"foto_tipi", tip}, {"dosya_boyutu", boyut}};
}

// The cast is to a reference, so a picker that is not the fake throws std::bad_cast at once
// instead of handing a null pointer to the test.
FakeImagePicker &picker() { return dynamic_cast<FakeImagePicker &>(ImagePicker::instance()); }

// Swaps in a whole new user, because the controller holds the model as shared const and it cannot
// be edited in place. An option left as nullopt keeps what userOf() gave. Call it before make() or
// openPage(), since the gallery load takes its logo entry from this user's photo.
void userWith(std::optional<QString> foto, std::optional<QString> phone)
{
    auto &auth = Di::find<KresAuthController>();
    boost::json::object u = userOf(QStringLiteral("kres"));
    if (foto) u["foto_url"] = foto->toStdString();
    if (phone) u["phone"] = phone->toStdString();
    auth.user = std::make_shared<const UserModel>(UserModel::fromJson(u));
}

// Flattens the gallery to entries such as "bahce:3" in list order, so one comparison covers order,
// type and id. A gallery without a value gives an empty list, the same as an empty gallery, so
// tests of a failed load check hasValue() separately.
QStringList fotoTipleri(const KresDetayController &c)
{
    QStringList out;
    if (c.galeri.hasValue())
        for (const auto &f : c.galeri.value()) out << f.fotoTipi() + QLatin1Char(':') + QString::number(f.id());
    return out;
}
} // namespace

// Each test scripts the replies first and then works on one of two levels: make() gives the bare
// controller, whose coroutines are run to their end with QCoro::waitFor, and openPage() gives the
// real page, which is driven by clicks and polled with the QTRY macros. Scripting the same path
// again replaces its earlier reply, which is how a test turns a failing server into a working one.
class tst_KresProfil : public QObject {
    Q_OBJECT

    FakeBackend &fake() { return FakeBackend::shared(); }
    // Rebuilt in init() and dropped in cleanup(), so view and widget pointers taken from the page
    // must not be kept from one test or data row to the next.
    std::unique_ptr<AppWindow> m_app;
    // A member, so that the picture's path stays valid while an upload reads it. The directory is
    // removed when the test object goes.
    QTemporaryDir m_dir;

    // Writes a real PNG, since an upload of a path without a file is refused before anything is
    // sent. QImage takes the format from the suffix, and a later call writes over the same file.
    QString resim()
    {
        const QString path = m_dir.filePath(QStringLiteral("foto.png"));
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::green);
        img.save(path);
        return path;
    }

    // Nothing here asks for a load: creating and registering the controller starts it, so replies
    // must be scripted before this call. The wait ends on success and on error alike, and it
    // covers the profile and the gallery but not the counts, which a test has to poll for itself.
    std::shared_ptr<KresDetayController> make()
    {
        auto c = std::make_shared<KresDetayController>();
        Di::put(c);
        // A load that never ends fails the checks on what it shows.
        (void)QTest::qWaitFor([&c] { return c->profil.peekPhase() != LoadPhase::loading && c->galeri.peekPhase() != LoadPhase::loading; });
        return c;
    }

    // The usual good server, limited to the three GET requests. Other tests rely on its numbers:
    // photo 3 is the garden picture, there are 12 children and 2 classes, and the capacity is 0. A
    // second call in the middle of a test puts the good replies back over a failing one.
    void answerAll()
    {
        fake().on("GET", kGet, R::ok(profil()));
        fake().on("GET", kGaleri, R::ok(boost::json::object{{"fotograflar", {foto(3, "/uploads/a.jpg", "bahce")}}}));
        fake().on("GET", kOzet, R::ok(boost::json::object{{"aktif_cocuk_sayisi", 12}, {"aktif_ogretmen_sayisi", 3},
                                                          {"aktif_veli_sayisi", 20}, {"aktif_sinif_sayisi", 2}}));
    }

    // Resizes before opening, so the page is built at the width under test. Returns null, with a
    // warning that names the route and the page class, when the profile view did not open.
    KresProfilView *openPage(QSize size = {1280, 800})
    {
        m_app->window->resize(size);
        m_app->open(AppRoutes::kresProfilDuzenle);
        // findChild() looks at descendants and never at the object itself, so the cast below
        // covers the case where the page is the view.
        auto *view = m_app->page()->findChild<KresProfilView *>();
        if (!view) view = qobject_cast<KresProfilView *>(m_app->page());
        if (!view)
            qWarning() << "route" << m_app->route() << "page" << (m_app->page() ? m_app->page()->metaObject()->className() : "none");
        return view;
    }

private Q_SLOTS:
    void initTestCase() { PageFixture::initSession(); }
    // Qt Test runs this before each test function and each data row, which lets the tests compare
    // request counts with exact numbers. If the sign-in fails here, the test itself is not run.
    void init()
    {
        reset();
        QVERIFY(signIn(QStringLiteral("kres")));
        m_app = std::make_unique<AppWindow>();   // toasts need the root window
    }
    // Runs after a failed test too, so the old window is gone before the next init() resets the
    // fixture.
    void cleanup() { m_app.reset(); }

    // ---- Loading ------------------------------------------------------------------------------

    void loadFillsFormValuesAndFeatures()
    {
        answerAll();
        auto c = make();
        QCOMPARE(c->ad.peek(), QStringLiteral("Papatya Kreşi"));
        // A capacity of 0 is no capacity among the values, yet the form shows "0".
        QCOMPARE(c->kapasite.peek(), QString());
        QCOMPARE(c->alan(QStringLiteral("ogrenci_kapasitesi"))->text(), QStringLiteral("0"));
        // The form's keys are not the server's: hakkinda fills kisa_aciklama, acilis_yili fills
        // kurulus_yili and kapasite fills ogrenci_kapasitesi.
        QCOMPARE(c->alan(QStringLiteral("kisa_aciklama"))->text(), QStringLiteral("Bahçeli kreş"));
        QCOMPARE(c->alan(QStringLiteral("kurulus_yili"))->text(), QStringLiteral("2012"));
        // The active keys come out in the controller's own order, not the server's: the reply has
        // "bahce" before "servis", and here "servis" is first. The saves send this same order.
        QStringList aktif;
        for (const auto &o : c->ozellikler.peek()) if (o.aktif()) aktif << o.key();
        QCOMPARE(aktif, (QStringList{QStringLiteral("servis"), QStringLiteral("bahce")}));
        // All 12 features stay in the list whatever the reply holds. The ones it does not name are
        // there as inactive, so the tab can offer them.
        QCOMPARE(c->ozellikler.peek().size(), 12);
        QCOMPARE(c->kategoriler().first().first, QStringLiteral("Güvenlik"));
        QCOMPARE(c->kategoriler().size(), 7);
        // The counts come from their own request.
        QTRY_VERIFY(c->istatistik.hasValue());
        QCOMPARE(c->istatistik.value().aktifCocukSayisi(), 12);
        QCOMPARE(c->istatistik.value().aktifSinifSayisi(), 2);
    }

    // A profile that never arrived is never saved: the saves send nothing over the stored data.
    void failedLoadRefusesBothSaves_data()
    {
        // Three ways for a profile not to arrive: a refusal inside a 200 answer, a server error,
        // and a success whose data is null. The last matters because a check of the success flag
        // alone would let an empty form count as loaded.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"message":"Yetkisiz"})");
        QTest::newRow("server error") << 500 << QByteArray(R"({"success":false})");
        QTest::newRow("no institution") << 200 << QByteArray(R"({"success":true,"data":null})");
    }
    void failedLoadRefusesBothSaves()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        fake().on("GET", kGet, status, body);
        auto c = make();
        QCOMPARE(c->profil.phase(), LoadPhase::error);
        QVERIFY(logged(QStringLiteral("kres.profil|kres profil yukle hata")));
        // Both saves are awaited to their end, so the zero requests counted below are final and
        // not just early.
        QCoro::waitFor(c->detayBilgileriKaydet());
        QCoro::waitFor(c->ozelliklerTopluKaydet());
        QCOMPARE(requests(kUpdate).size(), 0);
        QVERIFY(toastShows(QStringLiteral("yüklenmeden kaydedilemez")));

        // Once a load succeeds, the saves go out with what it brought.
        fake().on("GET", kGet, R::ok(profil()));
        // The same controller loads again, which shows that the refusal is tied to the missing
        // profile and is lifted by the first good load.
        QCoro::waitFor(c->yukle());
        QCoro::waitFor(c->ozelliklerTopluKaydet());
        QCOMPARE(requests(kUpdate).size(), 1);
        // Compares the whole serialized body, so an extra key would fail as well. A features save
        // must carry the features alone and leave the stored details untouched.
        QCOMPARE(boost::json::serialize(requests(kUpdate).first().jsonObject()),
                 std::string(R"({"ozellikler":["servis","bahce"]})"));
    }

    void aFailedReloadKeepsTextsAndSwitches()
    {
        answerAll();
        auto c = make();
        fake().on("GET", kGet, R::fail(QStringLiteral("x"), 500));
        QCoro::waitFor(c->yukle());
        QCOMPARE(c->alan(QStringLiteral("slogan"))->text(), QStringLiteral("Oyunla büyüyoruz"));
        QCOMPARE(std::count_if(c->ozellikler.peek().begin(), c->ozellikler.peek().end(), [](auto &o) { return o.aktif(); }), 2);
        // After one good load a failed reload does not block saving, so the switches must still
        // hold the earlier values. Had the failure cleared them, this save would send an empty
        // list over the stored features.
        QCoro::waitFor(c->ozelliklerTopluKaydet());
        QCOMPARE(requests(kUpdate).first().jsonObject().at("ozellikler").as_array().size(), 2u);
    }

    // ---- Saving the details -------------------------------------------------------------------

    void detailSave_data()
    {
        // The year rows sit on both edges of the accepted range: 1901 passes and 1900 does not,
        // and 3000 is the first year too high. In the expected numbers -1 means that the key must
        // be absent from the body. The spaces around 2005 check the trimming.
        QTest::addColumn<QString>("yil");
        QTest::addColumn<QString>("kapasite");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<int>("acilis");     // -1: not sent
        QTest::addColumn<int>("kapasiteInt");
        QTest::newRow("both good") << " 2005 " << "40" << true << 2005 << 40;
        QTest::newRow("both empty") << "" << "" << true << -1 << -1;
        QTest::newRow("year 1901") << "1901" << "" << true << 1901 << -1;
        QTest::newRow("year 1900") << "1900" << "40" << false << -1 << -1;
        QTest::newRow("year 3000") << "3000" << "40" << false << -1 << -1;
        QTest::newRow("year text") << "iki bin" << "" << false << -1 << -1;
        QTest::newRow("capacity 0") << "2005" << "0" << false << -1 << -1;
        QTest::newRow("capacity negative") << "2005" << "-3" << false << -1 << -1;
        QTest::newRow("capacity decimal") << "2005" << "12,5" << false << -1 << -1;
    }
    void detailSave()
    {
        QFETCH(QString, yil);
        QFETCH(QString, kapasite);
        QFETCH(bool, sent);
        QFETCH(int, acilis);
        QFETCH(int, kapasiteInt);
        // Loads a capacity of 46, so the 0 in one row is a changed value and is refused. Tests
        // that load a capacity of 0 and leave it in the field do get their save through to the
        // server.
        fake().on("GET", kGet, R::ok(profil(46)));
        auto c = make();
        c->alan(QStringLiteral("kurulus_yili"))->setText(yil);
        c->alan(QStringLiteral("ogrenci_kapasitesi"))->setText(kapasite);
        c->alan(QStringLiteral("kisa_aciklama"))->setText(QStringLiteral("  Kısa  "));
        QCoro::waitFor(c->detayBilgileriKaydet());
        QCOMPARE(requests(kUpdate).size(), sent ? 1 : 0);
        if (!sent) {
            // The refused rows whose year is exactly "2005" are the capacity rows, so the year
            // tells which of the two messages to expect.
            QVERIFY(toastShows(yil == QLatin1String("2005") ? QStringLiteral("kapasitesi") : QStringLiteral("Kuruluş yılı")));
            // The input stays as typed.
            QCOMPARE(c->alan(QStringLiteral("kurulus_yili"))->text(), yil);
            return;
        }
        const boost::json::object body = requests(kUpdate).first().jsonObject();
        // One field feeds two keys, hakkinda and detay.kisa_aciklama, and both must get the
        // trimmed text.
        QCOMPARE(body.at("hakkinda").as_string(), "Kısa");
        QCOMPARE(body.at("detay").as_object().at("kisa_aciklama").as_string(), "Kısa");
        // The detail texts go out as a full set of 17 keys, including the fields left empty. A
        // field added to or taken from the form changes this number.
        QCOMPARE(body.at("detay").as_object().size(), 17u);
        QCOMPARE(body.at("detay").as_object().at("kurulus_yili").as_string(), yil.trimmed().toStdString());
        // Year and capacity travel as text inside detay and as numbers beside it. For an empty
        // field the text is sent empty but the number key is left out, so no invented 0 reaches
        // the server. With " 2005 " the text is "2005" and the number 2005.
        QCOMPARE(body.contains("acilis_yili") ? int(body.at("acilis_yili").as_int64()) : -1, acilis);
        QCOMPARE(body.contains("kapasite") ? int(body.at("kapasite").as_int64()) : -1, kapasiteInt);
        QVERIFY(toastShows(QStringLiteral("Kreş bilgileri güncellendi")));
    }

    void refusedSaveKeepsInputAndSaysWhy()
    {
        answerAll();
        auto c = make();
        // The refusal carries no message, so the toast has to be the controller's own wording.
        fake().on("POST", kUpdate, R::fail(QString()));
        c->alan(QStringLiteral("slogan"))->setText(QStringLiteral("Yeni"));
        QCoro::waitFor(c->detayBilgileriKaydet());
        QVERIFY2(toastShows(QStringLiteral("Kaydedilemedi")), qPrintable(toastTexts().join(u';')));
        QCOMPARE(c->alan(QStringLiteral("slogan"))->text(), QStringLiteral("Yeni"));
        // The busy mark must be released after a failure too, because the save button is disabled
        // while a save runs.
        QVERIFY(!c->kaydetme.peekBusy());
    }

    void completeness_data()
    {
        // Thirteen items count: eleven form entries, the account photo and the phone. Seven filled
        // give 7 / 13 = 53.8, shown as 54. The social networks share one item, which is why
        // LinkedIn fills it in one row and YouTube in another, and the full row reaches 100
        // without LinkedIn. Accreditation and the number of graduates do not count.
        QTest::addColumn<QStringList>("filled");
        QTest::addColumn<bool>("photoAndPhone");
        QTest::addColumn<int>("percent");
        QTest::newRow("nothing") << QStringList{} << false << 0;
        QTest::newRow("accreditation only") << QStringList{"akreditasyon", "mezun_sayisi"} << false << 0;
        QTest::newRow("seven") << QStringList{"slogan", "kisa_aciklama", "tanitim_yazisi", "kurulus_yili", "egitim_dili",
                                              "sinif_sayisi", "linkedin"}
                               << false << 54;
        QTest::newRow("all") << QStringList{"slogan", "kisa_aciklama", "tanitim_yazisi", "kurulus_yili", "egitim_dili",
                                            "ogrenci_kapasitesi", "sinif_sayisi", "egitim_kadro_sayisi", "web_sitesi",
                                            "whatsapp", "youtube"}
                             << true << 100;
    }
    void completeness()
    {
        QFETCH(QStringList, filled);
        QFETCH(bool, photoAndPhone);
        QFETCH(int, percent);
        // An empty detay is still a profile that arrived, so the form is loaded and its detail
        // texts start out blank.
        fake().on("GET", kGet, R::ok(boost::json::object{{"detay", boost::json::object{}}}));
        if (photoAndPhone) userWith(QStringLiteral("/u/logo.png"), QStringLiteral("5550001122"));
        auto c = make();
        for (const QString &k : filled) c->alan(k)->setText(QStringLiteral("x"));
        // Spaces alone are not a filled field: in the row with nothing filled the result must stay
        // 0.
        c->alan(QStringLiteral("instagram"))->setText(QStringLiteral("   "));
        // The percentage is a stored value, so it is computed again over the texts set above
        // before it is read.
        c->_recomputeProfilTamamlanma();
        QCOMPARE(c->profilTamamlanma.peek(), percent);
    }

    // ---- Gallery --------------------------------------------------------------------------------

    void sizesAndTypes_data()
    {
        // The steps are 1024 and 1024 * 1024. KB is rounded to a whole number, so 1536 / 1024 =
        // 1.5 gives "2 KB", and one byte below a megabyte still reads "1024 KB". MB keeps one
        // decimal: 1572864 / 1048576 = 1.5. A size of 0 gives no text.
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "";
        QTest::newRow("1023") << qint64(1023) << "1023 B";
        QTest::newRow("1024") << qint64(1024) << "1 KB";
        QTest::newRow("1536") << qint64(1536) << "2 KB";
        QTest::newRow("1048575") << qint64(1048575) << "1024 KB";
        QTest::newRow("1048576") << qint64(1048576) << "1.0 MB";
        QTest::newRow("1572864") << qint64(1572864) << "1.5 MB";
    }
    void sizesAndTypes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(KresFotografModel::dosyaBoyutuText(bytes), text);
        QCOMPARE(KresFotografModel::fotoTipiText(QStringLiteral("uyku_odasi")), QStringLiteral("Uyku Odası"));
        // A type outside the known ones is labelled as a plain gallery photo instead of showing
        // its raw key.
        QCOMPARE(KresFotografModel::fotoTipiText(QStringLiteral("havuz")), QStringLiteral("Galeri"));
    }

    void galleryListsLogoFirstWithAbsoluteAddresses()
    {
        userWith(QStringLiteral("uploads/logo.png"), std::nullopt);
        // The list mixes good and odd entries: the bare 7 is no photo and is dropped without
        // failing the load, and the empty type becomes "galeri". This is milder than an id of the
        // wrong type, which fails the whole load.
        fake().on("GET", kGaleri, R::ok(boost::json::object{{"fotograflar", {foto(3, "uploads/a.jpg", "bahce"),
                                                                              foto(4, "/uploads/b.jpg", ""), 7}}}));
        auto c = make();
        QCOMPARE(fotoTipleri(*c), (QStringList{"logo:-1", "bahce:3", "galeri:4"}));
        // Stored addresses come with and without a leading slash, and both must join the origin
        // with exactly one. The origin has no /api at its end, because the photos are not served
        // from below it.
        const QString origin = ModelOkuma::backendOrigin();
        QCOMPARE(c->galeri.value().at(0).fotoUrl(), origin + QStringLiteral("/uploads/logo.png"));
        QCOMPARE(c->galeri.value().at(1).fotoUrl(), origin + QStringLiteral("/uploads/a.jpg"));
        QCOMPARE(c->galeri.value().at(2).fotoUrl(), origin + QStringLiteral("/uploads/b.jpg"));
        QVERIFY(!origin.endsWith(QLatin1String("/api")));

        // The logo entry cannot be the cover and is deleted here only; it returns with the next load.
        QCoro::waitFor(c->kapakFotoAyarla(-1));
        QVERIFY(toastShows(QStringLiteral("Bu fotoğraf kapak yapılamaz")));
        QCoro::waitFor(c->fotografSil(-1));
        QCOMPARE(fotoTipleri(*c), (QStringList{"bahce:3", "galeri:4"}));
        // Neither call for the logo may reach the server, since -1 is the controller's own id and
        // belongs to no stored photo.
        QCOMPARE(requests(kKapak).size() + requests(kSil).size(), 0);
        QVERIFY(QCoro::waitFor(c->galeriYukle()));
        QCOMPARE(fotoTipleri(*c).first(), QStringLiteral("logo:-1"));
    }

    // A gallery that did not arrive is an error, never a gallery of the logo alone; one that
    // fails later is reported while the photos stay.
    void failedGalleryLoad_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("refused") << QByteArray(R"({"success":false,"message":"Sunucu meşgul"})");
        QTest::newRow("id not a number") << QByteArray(R"({"success":true,"data":{"fotograflar":[{"id":"3"}]}})");
        QTest::newRow("no data") << QByteArray(R"({"success":true,"data":null})");
    }
    void failedGalleryLoad()
    {
        QFETCH(QByteArray, body);
        // With a logo on the account the controller has something it could show, so the missing
        // value below proves that the logo is not passed off as the whole gallery.
        userWith(QStringLiteral("/uploads/logo.png"), std::nullopt);
        fake().on("GET", kGaleri, 200, body);
        auto c = make();
        QCOMPARE(c->galeri.phase(), LoadPhase::error);
        QVERIFY(!c->galeri.hasValue());

        fake().on("GET", kGaleri, R::ok(boost::json::object{{"fotograflar", {foto(3, "/a.jpg", "bahce")}}}));
        QVERIFY(QCoro::waitFor(c->galeriYukle()));
        // Good, then bad again: once there is a value, a failed load returns false and raises a
        // toast, and the earlier list stays in place.
        fake().on("GET", kGaleri, 200, body);
        QVERIFY(!QCoro::waitFor(c->galeriYukle()));
        QCOMPARE(fotoTipleri(*c), (QStringList{"logo:-1", "bahce:3"}));
        QVERIFY(!toastTexts().isEmpty());
    }

    void deleteAndCover()
    {
        fake().on("GET", kGaleri, R::ok(boost::json::object{{"fotograflar", {foto(3, "/a.jpg", "bahce"), foto(5, "/b.jpg", "sinif")}}}));
        auto c = make();
        // The first delete is refused and later ones succeed, so the same photo can be tried
        // twice. The refused try must leave both photos in the list.
        fake().on("POST", kSil, R::fail(QString())).times(1).then(R::ok());
        QCoro::waitFor(c->fotografSil(3));
        QVERIFY(toastShows(QStringLiteral("Silinemedi")));
        QCOMPARE(fotoTipleri(*c).size(), 2);
        QCoro::waitFor(c->fotografSil(3));
        QVERIFY(toastShows(QStringLiteral("Silindi")));
        // The fake's gallery reply still contains photo 3, so its absence here shows that the
        // entry was taken out of the held list and not through a new load.
        QCOMPARE(fotoTipleri(*c), QStringList{"sinif:5"});
        QCOMPARE(requests(kSil).last().jsonObject().at("id").as_int64(), 3);

        // Counted after the deletes, so the difference below is the cover's doing alone: setting a
        // cover loads the gallery once more.
        const int listed = int(requests(kGaleri).size());
        QCoro::waitFor(c->kapakFotoAyarla(5));
        QVERIFY(toastShows(QStringLiteral("Kapak fotoğrafı olarak ayarlandı")));
        QCOMPARE(int(requests(kGaleri).size()), listed + 1);
    }

    // ---- Uploads --------------------------------------------------------------------------------

    // The account photo of a logo or cover upload that fails is reported and nothing is added.
    void upload_data()
    {
        // A logo or cover goes to the account first and to the gallery second, and a refusal at
        // the first step stops the second. Other types skip the account, which the garden row
        // proves by having the account request set to fail while the upload still succeeds.
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("accountFails");
        QTest::addColumn<bool>("galleryFails");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("added");
        QTest::newRow("logo") << "logo" << false << false << "Fotoğraf eklendi" << true;
        QTest::newRow("cover") << "kapak" << false << false << "Fotoğraf eklendi" << true;
        QTest::newRow("garden") << "bahce" << true << false << "Fotoğraf eklendi" << true;
        QTest::newRow("logo account refused") << "logo" << true << false << "Logo yüklenemedi" << false;
        QTest::newRow("cover account refused") << "kapak" << true << false << "Kapak fotoğrafı yüklenemedi" << false;
        QTest::newRow("gallery refused") << "bahce" << false << true << "Yüklenemedi" << false;
    }
    void upload()
    {
        QFETCH(QString, tip);
        QFETCH(bool, accountFails);
        QFETCH(bool, galleryFails);
        QFETCH(QString, toast);
        QFETCH(bool, added);
        // Puts the user into the cache beforehand, so the test can see whether an upload updates
        // the cached copy along with the live user.
        CacheService::write(QString::fromUtf8(BaseAuthController::kMeCacheKey),
                            boost::json::object{{"user", userOf(QStringLiteral("kres"))}});
        fake().on("POST", kFoto, accountFails ? R::fail(QString(), 500)
                                              : R::ok(boost::json::object{{"user", {{"foto_url", "uploads/yeni.png"}}}}));
        fake().on("POST", kEkle, galleryFails ? R::fail(QString()) : R::ok());
        auto c = make();
        const int listed = int(requests(kGaleri).size());
        QCoro::waitFor(c->fotografYukle(resim(), tip));
        QVERIFY2(toastShows(toast), qPrintable(toastTexts().join(QLatin1Char(';'))));
        // The success toast must be absent from the failing rows, even when the right failure
        // toast has appeared.
        QCOMPARE(toastShows(QStringLiteral("Fotoğraf eklendi")), added);
        const bool account = tip == QLatin1String("logo") || tip == QLatin1String("kapak");
        QCOMPARE(requests(kFoto).size(), account ? 1 : 0);
        // A logo whose account step is refused makes one account request and no gallery request. A
        // garden photo makes none and one.
        const bool galleryAsked = !(account && accountFails);
        QCOMPARE(requests(kEkle).size(), galleryAsked ? 1 : 0);
        if (galleryAsked)
            QCOMPARE(requests(kEkle).first().part(QStringLiteral("foto_tipi"))->body, tip.toUtf8());
        QCOMPARE(int(requests(kGaleri).size()), listed + (added ? 1 : 0));
        QVERIFY(!c->fotoYukleme.peekBusy());
        // The progress returns to 0 after a failure as well, so the next upload does not start
        // from an old figure.
        QCOMPARE(c->yuklemeIlerleme.peek(), 0.0);
        const auto user = Di::find<KresAuthController>().user.peek();
        const bool photoChanged = account && !accountFails;
        // The live user holds the full address, while the cache keeps the path as the server sent
        // it. For types other than logo and cover, and after a refused account step, both must
        // still be without a photo.
        QCOMPARE(user->fotoUrl().value_or(QString()),
                 photoChanged ? ModelOkuma::backendOrigin() + QStringLiteral("/uploads/yeni.png") : QString());
        const auto cached = CacheService::read(QString::fromUtf8(BaseAuthController::kMeCacheKey));
        const auto &cachedFoto = cached->v.as_object().at("user").as_object().at("foto_url");
        QCOMPARE(cachedFoto.is_string() ? QString::fromStdString(std::string(cachedFoto.as_string())) : QString(),
                 photoChanged ? QStringLiteral("uploads/yeni.png") : QString());
    }

    void uploadOfAMissingFile()
    {
        auto c = make();
        // Uses the logo type because it would otherwise send both requests, so the sum of zero
        // below covers the two endpoints.
        QCoro::waitFor(c->fotografYukle(m_dir.filePath(QStringLiteral("yok.png")), QStringLiteral("logo")));
        QVERIFY(toastShows(QStringLiteral("Seçilen dosya bulunamadı")));
        QCOMPARE(requests(kFoto).size() + requests(kEkle).size(), 0);
        QVERIFY(!c->fotoYukleme.peekBusy());
    }

    // ---- The page ---------------------------------------------------------------------------------

    void pageShowsTheInstitution_data()
    {
        // The widths lie on either side of the switch: up to 1024 the header leaves the figures
        // out, and from 1025 it shows them.
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("figuresInHeader");
        QTest::newRow("1024 is narrow") << 1024 << false;
        QTest::newRow("1025 is wide") << 1025 << true;
    }
    void pageShowsTheInstitution()
    {
        QFETCH(int, width);
        QFETCH(bool, figuresInHeader);
        answerAll();
        auto *view = openPage({width, 800});
        QVERIFY(view);
        auto &c = view->controller();
        QTRY_VERIFY(c.profil.peekPhase() != LoadPhase::loading);
        QTRY_VERIFY(showsText(view, QStringLiteral("Papatya Kreşi")));
        auto *header = view->findChild<QWidget *>(QStringLiteral("kresProfilBaslik"));
        QVERIFY(header);
        QTRY_COMPARE(byName(header, QStringLiteral("Çocuk: 12")) != nullptr, figuresInHeader);
        QTRY_VERIFY(showsText(view, QStringLiteral("Çiçek Sok. 1\nKadıköy / İstanbul")));
        QVERIFY(showsText(view, QStringLiteral("\"Oyunla büyüyoruz\"")));
        QVERIFY(showsText(view, QStringLiteral("Instagram")));
        QVERIFY(!showsText(view, QStringLiteral(" öğrenci")));   // capacity 0: no row
        for (const QString &tab : KresProfilView::sekmeler()) QVERIFY2(byName(view, tab), qPrintable(tab));
        // Nothing is compared here. Each tab is shown in turn and captured under a name made of
        // width and tab, such as kres_profil_1024_0.
        for (int i = 0; i < 4; ++i) {
            view->setCurrentTab(i);
            shot(m_app->window.get(), QStringLiteral("kres_profil_%1_%2").arg(width).arg(i));
        }
    }

    // A line break written into the address starts a new line, as the district line does.
    void addressLinesStartNewLines_data()
    {
        // The expected number includes the line with district and province that the page adds, so
        // one written line gives 2 and two give 3.
        QTest::addColumn<QString>("adres");
        QTest::addColumn<int>("lines");
        QTest::newRow("one written line") << QStringLiteral("Çiçek Sok. 1") << 2;
        QTest::newRow("two written lines") << QStringLiteral("Çiçek Sok. 1\nBahçe kapısı") << 3;
    }
    void addressLinesStartNewLines()
    {
        QFETCH(QString, adres);
        QFETCH(int, lines);
        boost::json::object p = profil();
        p["adres"] = adres.toStdString();
        fake().on("GET", kGet, R::ok(p));
        fake().on("GET", kGaleri, R::ok(boost::json::object{{"fotograflar", boost::json::array{}}}));
        // Short enough that the page scrolls: the card is not stretched past what it asks for.
        auto *view = openPage({1280, 500});
        QVERIFY(view);
        QTRY_VERIFY(showsText(view, adres + QStringLiteral("\nKadıköy / İstanbul")));
        auto *value = view->findChild<AppText *>(QStringLiteral("bilgi:Adres"));
        QVERIFY(value);
        // A height for a given width means nothing until the layout has given the label a width.
        QTRY_VERIFY(value->width() > 0);
        const TextStyle st = value->resolvedStyle();
        // The taller of the style's line height and the font's own height is what one line takes
        // up. Dividing the needed height by it and rounding gives the number of lines: with lines
        // of 20 pixels, a height of 60 counts as 3.
        const double lineH = std::max(st.lineHeight(), QFontMetricsF(st.font()).height());
        QCOMPARE(qRound(value->heightForWidth(value->width()) / lineH), lines);
        // The layout settles from the event loop.
        QTRY_VERIFY(value->height() >= value->heightForWidth(value->width()));
    }

    void editTabAfterFailedLoadOffersRetryNotAnEmptyForm()
    {
        // The page's first load gets the error and the next one the profile, so pressing retry is
        // enough to recover.
        fake().on("GET", kGet, R::fail(QStringLiteral("Sunucu hatası"), 500)).times(1).then(R::ok(profil()));
        auto *view = openPage();
        QVERIFY(click(view, QStringLiteral("Düzenle")));
        QTRY_COMPARE(loadPhaseOf(view->findChild<QStackedWidget *>()->currentWidget()), QStringLiteral("loadError"));
        QVERIFY(!byName(view, QStringLiteral("Bilgileri Kaydet")));
        // The tab's own retry (the gallery, unscripted here, fails in a banner of its own).
        QVERIFY(click(view->findChild<QStackedWidget *>()->currentWidget(), QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(fieldText(view, QStringLiteral("Slogan")), QStringLiteral("Oyunla büyüyoruz"));

        // A year out of range is refused with its reason; a good one goes out.
        QVERIFY(type(view, QStringLiteral("Kuruluş Yılı"), QStringLiteral("1900")));
        QVERIFY(click(view, QStringLiteral("Bilgileri Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Kuruluş yılı 1901 ile 2999")));
        QCOMPARE(requests(kUpdate).size(), 0);
        QVERIFY(type(view, QStringLiteral("Kuruluş Yılı"), QStringLiteral("2005")));
        auto *kisa = byName<QPlainTextEdit>(view, QStringLiteral("Kısa Açıklama"));
        QVERIFY(kisa);
        kisa->setFocus();
        kisa->selectAll();
        // Types one character more than the field takes. They go in key by key, as a user would
        // enter them, so the limit has to hold while typing and the last one is dropped.
        QTest::keyClicks(kisa, QString(501, QLatin1Char('a')));
        QCOMPARE(kisa->toPlainText().size(), 500);
        // The delay keeps the save running long enough for its label to be seen. Meanwhile the
        // button goes by another name and is disabled, so a second press cannot send the form
        // twice.
        fake().on("POST", kUpdate, R::ok().delayed(200));
        QVERIFY(click(view, QStringLiteral("Bilgileri Kaydet")));
        QTRY_VERIFY(byName(view, QStringLiteral("Kaydediliyor...")));
        QVERIFY(!byName(view, QStringLiteral("Kaydediliyor..."))->isEnabled());
        QTRY_VERIFY(byName(view, QStringLiteral("Bilgileri Kaydet")));
        QCOMPARE(requests(kUpdate).size(), 1);
        const auto body = requests(kUpdate).first().jsonObject();
        QCOMPARE(body.at("acilis_yili").as_int64(), 2005);
        // Boost.JSON counts bytes, which equals the number of characters here because the text is
        // plain ASCII. A letter such as "ş" takes two bytes in UTF-8.
        QCOMPARE(body.at("hakkinda").as_string().size(), 500u);

        // Unsaved slogan edits show on the information tab.
        QVERIFY(type(view, QStringLiteral("Slogan"), QStringLiteral("Yeni motto")));
        QVERIFY(click(view, QStringLiteral("Kreş Bilgisi")));
        QTRY_VERIFY(showsText(view, QStringLiteral("\"Yeni motto\"")));
    }

    void featuresTabSavesTheSwitches()
    {
        answerAll();
        auto *view = openPage();
        QVERIFY(click(view, QStringLiteral("Özellikler")));
        QTRY_VERIFY(showsText(view, QStringLiteral("2 / 12 özellik aktif")));
        // One feature goes on and the other off, so the counter reads 2 before and after. That is
        // why the switches and the sent list are checked as well: servis and bahce become kamera
        // and bahce.
        for (const QString &name : {QStringLiteral("Güvenlik Kamerası"), QStringLiteral("Okul Servisi")}) {
            auto *sw = byName<QAbstractButton>(view, name);
            QVERIFY(sw);
            QTest::mouseClick(sw, Qt::LeftButton);
        }
        QVERIFY(byName<QAbstractButton>(view, QStringLiteral("Güvenlik Kamerası"))->isChecked());
        QVERIFY(!byName<QAbstractButton>(view, QStringLiteral("Okul Servisi"))->isChecked());
        QTRY_VERIFY(showsText(view, QStringLiteral("2 / 12 özellik aktif")));
        QVERIFY(click(view, QStringLiteral("Özellikleri Kaydet")));
        QTRY_COMPARE(requests(kUpdate).size(), 1);
        QCOMPARE(QString::fromStdString(boost::json::serialize(requests(kUpdate).first().jsonObject())),
                 QStringLiteral(R"({"ozellikler":["kamera","bahce"]})"));
        QTRY_VERIFY(toastShows(QStringLiteral("Özellikler güncellendi")));
    }

    void galleryTabUploadsTheChosenType()
    {
        answerAll();
        userWith(QStringLiteral("/uploads/logo.png"), std::nullopt);
        auto *view = openPage();
        QVERIFY(click(view, QStringLiteral("Galeri")));
        // The logo counts towards the 20 along with the one photo in the gallery reply.
        QTRY_VERIFY(showsText(view, QStringLiteral("2 / 20 fotoğraf yüklendi")));
        QVERIFY(byName(view, QStringLiteral("Fotoğraf: Logo")));
        QVERIFY(byName(view, QStringLiteral("Fotoğraf: Bahçe")));

        QWidget *root = m_app->window.get();
        // Searches from the window, because the sheet does not lie inside the view, and skips
        // hidden chips. It returns null once the sheet has closed. The tests look a chip up again
        // at each use instead of keeping a pointer across a selection.
        const auto chip = [root](const QString &label) -> AppFilterChip * {
            for (auto *c : root->findChildren<AppFilterChip *>())
                if (c->label() == label && c->isVisibleTo(root)) return c;
            return nullptr;
        };
        // One file is queued for two picks, so the second pick finds none left and ends as
        // cancelled.
        picker().enqueue({resim()});
        QVERIFY(click(view, QStringLiteral("Fotoğraf Ekle")));
        QTRY_VERIFY(chip(QStringLiteral("Sınıf")));
        QVERIFY(chip(QStringLiteral("Galeri"))->isSelected());
        QTest::mouseClick(chip(QStringLiteral("Sınıf")), Qt::LeftButton);
        QTRY_VERIFY(chip(QStringLiteral("Sınıf")) && chip(QStringLiteral("Sınıf"))->isSelected());
        QVERIFY(click(root, QStringLiteral("Kamera")));
        QTRY_COMPARE(requests(kEkle).size(), 1);
        QCOMPARE(requests(kEkle).first().part(QStringLiteral("foto_tipi"))->body, QByteArray("sinif"));
        // Gallery photos are asked for at up to 1920 pixels wide, while the logo taken from the
        // header is limited to 1024.
        QCOMPARE(picker().calls().last().options.maxWidth, 1920);
        QTRY_VERIFY(toastShows(QStringLiteral("Fotoğraf eklendi")));
        QTRY_VERIFY(!chip(QStringLiteral("Sınıf")));

        // The sheet starts at "Galeri" again; a cancelled pick sends nothing.
        QTRY_VERIFY(click(view, QStringLiteral("Fotoğraf Ekle")));
        QTRY_VERIFY(chip(QStringLiteral("Galeri")) && chip(QStringLiteral("Galeri"))->isSelected());
        QVERIFY(click(root, QStringLiteral("Kamera")));
        // The count is already 1, so a polling check would pass at once. The fixed wait gives a
        // wrongly sent upload time to show.
        QTest::qWait(100);
        QCOMPARE(requests(kEkle).size(), 1);
    }

    void galleryTabReportsAFailedLoad()
    {
        fake().on("GET", kGet, R::ok(profil()));
        fake().on("GET", kGaleri, R::fail(QStringLiteral("Sunucu meşgul"))).times(1).then(R::ok(boost::json::object{{"fotograflar", boost::json::array{}}}));
        userWith(QStringLiteral("/uploads/logo.png"), std::nullopt);
        auto *view = openPage();
        QVERIFY(click(view, QStringLiteral("Galeri")));
        // Later lookups stay inside this tab, so a text or retry button elsewhere on the page
        // cannot satisfy them.
        auto *tab = view->findChild<QStackedWidget *>()->currentWidget();
        QTRY_COMPARE(loadPhaseOf(tab), QStringLiteral("loadError"));
        QVERIFY(showsText(tab, QStringLiteral("Sunucu meşgul")));
        QVERIFY(!byName(tab, QStringLiteral("Fotoğraf: Logo")));
        // No count beside a gallery that did not arrive.
        QVERIFY(!showsText(tab, QStringLiteral("fotoğraf yüklendi")));
        QVERIFY(click(tab, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(byName(tab, QStringLiteral("Fotoğraf: Logo")));
        // An empty gallery that did arrive is different from a failed one: the logo is shown now
        // and counted as 1.
        QTRY_VERIFY(showsText(tab, QStringLiteral("1 / 20 fotoğraf yüklendi")));
    }

    // A photo's delete asks first: "İptal" sends nothing and keeps the tile, "Sil" sends the
    // photo's id and the tile goes.
    void galleryDeleteAsksFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("cancelled") << QStringLiteral("İptal") << false;
        QTest::newRow("confirmed") << QStringLiteral("Sil") << true;
    }
    void galleryDeleteAsksFirst()
    {
        QFETCH(QString, answer);
        QFETCH(bool, deleted);
        answerAll();
        fake().on("POST", kSil, R::ok());
        auto *view = openPage();
        QVERIFY(click(view, QStringLiteral("Galeri")));
        QWidget *tile = nullptr;
        // The assignment sits inside the polled condition, so the lookup is repeated until the
        // tile has been built and the pointer is then kept.
        QTRY_VERIFY((tile = byName(view, QStringLiteral("Fotoğraf: Bahçe"))));
        // Clicks within the tile, since the same button name may be found on other photos.
        QVERIFY(click(tile, QStringLiteral("Fotoğrafı sil")));
        OverlayHost *overlay = OverlayHost::of(view);
        QVERIFY(overlay);
        ModalLayer *dialog = nullptr;
        QTRY_VERIFY((dialog = overlay->topModal()));
        QVERIFY(showsText(dialog->content(), QStringLiteral("Bu fotoğrafı silmek istediğinize emin misiniz?")));
        QVERIFY(click(dialog->content(), answer));
        QTRY_VERIFY(!DialogHost::isOpen());
        QTRY_COMPARE(requests(kSil).size(), deleted ? 1 : 0);
        if (deleted) {
            QCOMPARE(requests(kSil).first().jsonObject().at("id").as_int64(), 3);
            QTRY_VERIFY(!byName(view, QStringLiteral("Fotoğraf: Bahçe")));
        } else {
            // With an expected count of 0 the polling check above passes at once, so the cancelled
            // row waits a little and counts again to catch a late request.
            QTest::qWait(50);
            QCOMPARE(requests(kSil).size(), 0);
            QVERIFY(byName(view, QStringLiteral("Fotoğraf: Bahçe")));
        }
    }

    // The page's sign-out asks first: "İptal" keeps the session, the dialog's "Çıkış Yap" ends it.
    void signOutAsksFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("signedOut");
        QTest::newRow("cancelled") << QStringLiteral("İptal") << false;
        QTest::newRow("confirmed") << QStringLiteral("Çıkış Yap") << true;
    }
    void signOutAsksFirst()
    {
        QFETCH(QString, answer);
        QFETCH(bool, signedOut);
        answerAll();
        auto *view = openPage();
        QTRY_VERIFY(showsText(view, QStringLiteral("Papatya Kreşi")));
        QVERIFY(click(view, QStringLiteral("Çıkış Yap")));
        OverlayHost *overlay = OverlayHost::of(view);
        QVERIFY(overlay);
        ModalLayer *dialog = nullptr;
        QTRY_VERIFY((dialog = overlay->topModal()));
        QVERIFY(showsText(dialog->content(), QStringLiteral("Kreş hesabınızdan çıkış yapmak istediğinize emin misiniz?")));
        // The dialog may be destroyed as it closes. QPointer turns null in that case, where the
        // raw pointer would dangle, so the wait below accepts a dialog that is either gone or
        // hidden.
        const QPointer<ModalLayer> asked(dialog);
        // The dialog bears its title as its name too, so the button is found by its text.
        QAbstractButton *button = nullptr;
        for (auto *b : dialog->content()->findChildren<QAbstractButton *>())
            if (b->text() == answer) button = b;
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(!asked || !asked->isVisible());
        QTRY_COMPARE(Di::find<KresAuthController>().isAuthed(), !signedOut);
    }

    // The institution tab follows its two loads: a failed profile is the tab's error, failed
    // counts are an error in their place (never zeros); each retry asks again.
    void infoTabFollowsItsLoads_data()
    {
        QTest::addColumn<bool>("profileFails");
        QTest::addColumn<QString>("retried");
        QTest::addColumn<QString>("message");
        QTest::newRow("profile fails") << true << kGet << "Sunucu meşgul";
        QTest::newRow("counts fail") << false << kOzet << "Sayılar yüklenemedi";
    }
    void infoTabFollowsItsLoads()
    {
        QFETCH(bool, profileFails);
        QFETCH(QString, retried);
        QFETCH(QString, message);
        answerAll();
        // Replaces one of the good replies and leaves the rest, so each row has exactly one
        // failing load.
        fake().on("GET", retried, R::fail(QStringLiteral("Sunucu meşgul"), 500));
        auto *view = openPage({1280, 800});
        QVERIFY(view);
        auto *tab = view->findChild<QStackedWidget *>()->currentWidget();
        if (profileFails) {
            QTRY_COMPARE(loadPhaseOf(tab), QStringLiteral("loadError"));
            QVERIFY(!showsText(tab, QStringLiteral("Kurum Bilgileri")));
        } else {
            QTRY_VERIFY(showsText(tab, QStringLiteral("Papatya Kreşi")));
            // The failure of the counts stays in their own box. The institution's texts remain
            // visible, and the header shows a dash where the number would be.
            QTRY_COMPARE(loadPhaseOf(tab->findChild<QWidget *>(QStringLiteral("profilSayilari"))), QStringLiteral("loadError"));
            QVERIFY(byName(view, QStringLiteral("Çocuk: —")));
        }
        QVERIFY(showsText(tab, message));
        QVERIFY(!byName(tab, QStringLiteral("Çocuk: 0")));
        // The count before the retry is the baseline: pressing retry must send exactly one more
        // request to the path that failed, after the good replies are back.
        const int asked = int(requests(retried).size());
        answerAll();
        QVERIFY(click(tab, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(byName(tab, QStringLiteral("Çocuk: 12")));
        QVERIFY(byName(tab, QStringLiteral("Sınıf: 2")));
        QVERIFY(showsText(tab, QStringLiteral("Papatya Kreşi")));
        QCOMPARE(int(requests(retried).size()), asked + 1);
    }

    // The tabs are buttons to assistive tools, the shown one selected; the press action and the
    // keyboard switch them.
    void tabsAreButtons()
    {
        answerAll();
        auto *view = openPage();
        QVERIFY(view);
        for (int i = 0; i < KresProfilView::sekmeler().size(); ++i) {
            const QString name = KresProfilView::sekmeler().at(i);
            auto *tab = byName<QAbstractButton>(view, name);
            QVERIFY2(tab, qPrintable(name));
            QVERIFY(tab->focusPolicy() & Qt::TabFocus);
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(tab);
            QCOMPARE(a->role(), QAccessible::Button);
            QCOMPARE(a->text(QAccessible::Name), name);
            QCOMPARE(bool(a->state().selected), i == 0);
        }
        QAccessibleInterface *galeri = QAccessible::queryAccessibleInterface(byName<QAbstractButton>(view, QStringLiteral("Galeri")));
        // Goes through the accessibility interface as a screen reader would, without a mouse
        // event. The view's index changes at once, while the selected state is polled because it
        // may follow later.
        galeri->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(view->currentTab(), 2);
        QTRY_VERIFY(galeri->state().selected);
        auto *ozellikler = byName<QAbstractButton>(view, QStringLiteral("Özellikler"));
        ozellikler->setFocus();
        QTest::keyClick(ozellikler, Qt::Key_Space);
        QCOMPARE(view->currentTab(), 3);
        QTRY_VERIFY(!galeri->state().selected);
    }

    // What the edit tab saved shows on the institution tab at once, not after the next load.
    void savedTextsShowOnTheInfoTab()
    {
        answerAll();
        fake().on("POST", kUpdate, R::ok());
        auto *view = openPage();
        QVERIFY(view);
        QTRY_VERIFY(showsText(view, QStringLiteral("Papatya Kreşi")));
        QVERIFY(click(view, QStringLiteral("Düzenle")));
        // The fields are filled by the load, so typing starts after the loaded slogan is there.
        // Texts typed earlier could be overwritten when the profile arrives.
        QTRY_COMPARE(fieldText(view, QStringLiteral("Slogan")), QStringLiteral("Oyunla büyüyoruz"));
        QVERIFY(type(view, QStringLiteral("Kuruluş Yılı"), QStringLiteral("2005")));
        QVERIFY(type(view, QStringLiteral("Çocuk Kapasitesi"), QStringLiteral("40")));
        auto *kisa = byName<QPlainTextEdit>(view, QStringLiteral("Kısa Açıklama"));
        QVERIFY(kisa);
        kisa->setFocus();
        kisa->selectAll();
        QTest::keyClicks(kisa, QStringLiteral("Yeni tanitim"));
        QVERIFY(click(view, QStringLiteral("Bilgileri Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Kreş bilgileri güncellendi")));
        // With a single profile request, the texts checked next can have come from the save alone.
        QCOMPARE(requests(kGet).size(), 1);   // no second load
        QVERIFY(click(view, QStringLiteral("Kreş Bilgisi")));
        auto *tab = view->findChild<QStackedWidget *>()->currentWidget();
        QTRY_VERIFY(showsText(tab, QStringLiteral("Yeni tanitim")));
        // The loaded capacity was 0, which shows no row, so this text appears because of the saved
        // 40.
        QVERIFY(showsText(tab, QStringLiteral("40 öğrenci")));
        QVERIFY(showsText(tab, QStringLiteral("2005")));
    }

    void headerLogoUploadsTheLogo()
    {
        answerAll();
        // The new address is at the top of the data here, while the upload test nests it under the
        // user. The gallery upload must follow in both cases.
        fake().on("POST", kFoto, R::ok(boost::json::object{{"foto_url", "uploads/logo2.png"}}));
        auto *view = openPage();
        QWidget *root = m_app->window.get();
        picker().enqueue({resim()});
        QVERIFY(click(view, QStringLiteral("Kreş Fotoğrafı")));
        QTRY_VERIFY(byName(root, QStringLiteral("Galeri")) && byName(root, QStringLiteral("Kamera")));
        QVERIFY(click(root, QStringLiteral("Kamera")));
        QTRY_COMPARE(requests(kEkle).size(), 1);
        QCOMPARE(requests(kEkle).first().part(QStringLiteral("foto_tipi"))->body, QByteArray("logo"));
        // The header asks the picker for a smaller picture than the gallery tab does, 1024 pixels
        // against 1920.
        QCOMPARE(picker().calls().last().options.maxWidth, 1024);
        QCOMPARE(picker().calls().last().options.quality, 85);
        QTRY_VERIFY(toastShows(QStringLiteral("Fotoğraf eklendi")));
    }
};

// Supplies main() with an application object and runs the private slots as tests. The class with
// Q_OBJECT is declared in a .cpp, so its generated moc code has to be included after it.
QTEST_MAIN(tst_KresProfil)
#include "tst_kres_profil.moc"
