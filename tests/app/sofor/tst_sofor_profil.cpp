// The driver's profile against the fake backend: the route cards, the vehicle log, and the
// record form that reads Turkish numbers, sends only its kind's values for the chosen vehicle
// and keeps its input when the save fails.
#include "support/page_fixture.h"

#include "app/modules/ortak/auth/base_auth_controller.h"
#include "app/modules/sofor/controllers/sofor_profil_controller.h"
#include "app/modules/sofor/navigation/sofor_nav_controller.h"
#include "app/routes/sofor/sofor_routes.h"
#include "platform/location/konum_servisi.h"
#include "platform/reactive/di.h"

#include <QComboBox>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
namespace json = boost::json;

namespace {

// There is a departure time but no return time, so the card has to show a dash for the missing
// one.
json::object guzergah(int id, const char *ad, int arac, const char *plaka)
{
    return json::object{{"id", id}, {"ad", ad}, {"arac_id", arac}, {"arac_plaka", plaka}, {"aktif", 1}, {"cocuk_sayisi", 3},
                        {"arac_kapasite", 16}, {"kalkis_saati", "07:40:00"}};
}

// Wraps the records in an object under the given key, the form in which the scripted lists answer.
json::object liste(const char *key, std::initializer_list<json::object> list)
{
    json::array a;
    for (const auto &o : list) a.push_back(o);
    return json::object{{key, a}};
}

// Turns a value of the sent body into text, so that one table column can expect a number, a string
// or nothing. "<yok>" means the key was not sent at all, which differs from a key sent as null
// ("null") or as an empty string.
QString govde(const FakeBackend::Request &r, const char *key)
{
    // The object is kept in a local because `v` points into it.
    const json::object o = r.jsonObject();
    const auto *v = o.if_contains(key);
    if (!v) return QStringLiteral("<yok>");
    if (v->is_string()) return QString::fromStdString(std::string(v->as_string()));
    // Ten significant digits without trailing zeros: 87654.6 stays "87654.6", and 40.0 gives "40",
    // the same text as the integer 40.
    if (v->is_double()) return QString::number(v->as_double(), 'g', 10);
    return QString::fromStdString(json::serialize(*v));
}

} // namespace

class tst_SoforProfil : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;
    FakeBackend &fake() { return FakeBackend::shared(); }
    SoforProfilController &c() { return Di::find<SoforProfilController>(); }
    QWidget *window() { return m_shell->window.get(); }

    // Two active routes with different vehicles, one fuel record and a save that succeeds. Tests
    // that need another answer script the path again before opening the page.
    void scriptBase()
    {
        fake().setWarnUnscripted(false);
        fake().on("GET", "servis/guzergah_list.php",
                  FakeBackend::Reply::ok(liste("guzergahlar", {guzergah(1, "Kadıköy - Moda", 1, "34 PBK 012"),
                                                               guzergah(2, "Moda - Fenerbahçe", 2, "34 MDA 318")})));
        fake().on("GET", "servis/arac_durum_list.php",
                  FakeBackend::Reply::ok(liste("kayitlar", {json::object{{"id", 1}, {"tip", "yakit"}, {"km", 87654.6}, {"yakit_litre", 45.5},
                                                                         {"yakit_tutar", 1520}, {"created_at", "2025-03-14 08:00:00"}}})));
        fake().on("POST", "servis/arac_durum_kaydet.php", FakeBackend::Reply::ok(json::object{{"id", 9}}));
    }

    // The last wait covers the record's formatting as well: 87654.6 km is rounded to 87655, while
    // the litres keep their decimal. It needs the record scripted in scriptBase().
    void open()
    {
        QVERIFY(m_shell->openAs(QStringLiteral("sofor"), AppRoutes::soforHome));
        Di::find<SoforNavController>().goTo(SoforPage::profil);
        QTRY_VERIFY(Di::isRegistered<SoforProfilController>() && c().aracDurumlari.hasValue());
        QTRY_VERIFY(showsText(window(), QStringLiteral("Yakıt · 87655 km · 45.5 L · 1520 ₺")));
    }

    // Returns once the odometer field exists, so a test can type straight away.
    void formAc()
    {
        QVERIFY(click(window(), QStringLiteral("Kayıt Ekle")));
        QTRY_VERIFY(byName(window(), QStringLiteral("Km (odometre)")));
    }

private Q_SLOTS:
    void initTestCase() { PageFixture::initSession(); }
    void init()
    {
        reset();
        // Set before the shell exists, so that no driver page starts with another location
        // service.
        KonumServisi::setInstance(std::make_unique<FakeKonumServisi>());
        m_shell = std::make_unique<Shell>(QSize(1280, 900));
        BaseAuthController::pushClearLimit = std::chrono::milliseconds(200);
        BaseAuthController::themeClearDelay = std::chrono::milliseconds(10);
    }
    void cleanup()
    {
        m_shell.reset();
        // A theme clearing that is still pending would reach into the next test, so the cleanup
        // waits until none is left.
        QTRY_COMPARE(BaseAuthController::_pendingThemeClears(), 0);
    }

    void showsRoutesAndRecords()
    {
        scriptBase();
        open();
        QVERIFY(showsText(window(), QStringLiteral("34 PBK 012")));
        QVERIFY(showsText(window(), QStringLiteral("16 kişilik · 3 öğrenci")));
        // The departure "07:40:00" loses its seconds, and the second dash stands for the return
        // time the route does not have.
        QVERIFY(showsText(window(), QStringLiteral("07:40 – —")));
        QVERIFY(showsText(window(), QStringLiteral("03-14")));
        QCOMPARE(requests(QStringLiteral("servis/arac_durum_list.php")).last().queryValue(QStringLiteral("limit")), QStringLiteral("30"));
    }

    // What the form sends for what the driver typed, or the message it shows instead.
    void theForm_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("km");
        QTest::addColumn<QString>("litre");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("gidenKm");
        QTest::addColumn<QString>("gidenLitre");
        QTest::addColumn<QString>("gidenTutar");
        QTest::addColumn<QString>("hata");
        // The comma is the decimal sign and the point groups thousands: "45,5" becomes 45.5 and
        // "1.520" becomes 1520, not 1.52. The empty odometer field is left out of the body.
        QTest::newRow("fuel, Turkish forms") << "Yakıt" << "" << "45,5" << "1.520" << "<yok>" << "45.5" << "1520" << "";
        // Both signs in one number: the point in "1.500,50" is dropped and the comma becomes the
        // decimal point, giving 1500.5.
        QTest::newRow("fuel, amount with decimals") << "Yakıt" << "87.654" << "40" << "1.500,50" << "87654" << "40" << "1500.5" << "";
        // One digit after the point cannot be a group of thousands. The form refuses the input,
        // where dropping the point would have recorded 455 litres.
        QTest::newRow("fuel, point as decimal refused") << "Yakıt" << "" << "45.5" << "" << "" << "" << "" << "Geçerli bir sayı girin (ö";
        QTest::newRow("fuel without litres refused") << "Yakıt" << "87654" << "" << "1.520" << "" << "" << "" << "Bu alan zorunlu";
        QTest::newRow("km without km refused") << "Km" << "" << "" << "" << "" << "" << "" << "Bu alan zorunlu";
        // Litres and amount are typed under fuel before the kind changes to "Km". They are valid
        // numbers but no longer belong to the record, so their keys must be missing from the body.
        QTest::newRow("km leaves hidden litres out") << "Km" << "87654,6" << "45,5" << "1.520" << "87654.6" << "<yok>" << "<yok>" << "";
        // This kind requires no number, so a note is enough to save it.
        QTest::newRow("fault with a note only") << "Arıza" << "" << "" << "" << "<yok>" << "<yok>" << "<yok>" << "";
    }
    void theForm()
    {
        QFETCH(QString, tip);
        QFETCH(QString, km);
        QFETCH(QString, litre);
        QFETCH(QString, tutar);
        QFETCH(QString, gidenKm);
        QFETCH(QString, gidenLitre);
        QFETCH(QString, gidenTutar);
        QFETCH(QString, hata);
        scriptBase();
        open();
        formAc();
        // The litre and amount fields are reached through the fuel kind, so it is chosen first
        // whatever the row's own kind is. The click on `tip` afterwards switches to that kind, and
        // the typed values may then be hidden.
        if (!litre.isEmpty() || !tutar.isEmpty()) {
            QVERIFY(click(window(), QStringLiteral("Yakıt")));
            QTRY_VERIFY(byName(window(), QStringLiteral("Yakıt (litre)")));
            QVERIFY(type(window(), QStringLiteral("Yakıt (litre)"), litre));
            QVERIFY(type(window(), QStringLiteral("Tutar (₺)"), tutar));
        }
        QVERIFY(click(window(), tip));
        if (!km.isEmpty()) QVERIFY(type(window(), QStringLiteral("Km (odometre)"), km));
        QVERIFY(typeText(window(), QStringLiteral("Not (opsiyonel)"), QStringLiteral("Sinyal lambası")));
        QVERIFY(click(window(), QStringLiteral("Kaydet")));
        if (!hata.isEmpty()) {
            QTRY_VERIFY(showsText(window(), hata));
            // Leaves time for a request sent in spite of the message. Checked at once, the empty
            // list would prove little.
            QTest::qWait(50);
            QVERIFY(requests(QStringLiteral("servis/arac_durum_kaydet.php")).isEmpty());
            QCOMPARE(fieldText(window(), QStringLiteral("Not (opsiyonel)")), QStringLiteral("Sinyal lambası"));
            return;
        }
        // Waits for exactly one save, so a second one already sent by then would fail the test.
        QTRY_COMPARE(requests(QStringLiteral("servis/arac_durum_kaydet.php")).size(), 1);
        const auto r = requests(QStringLiteral("servis/arac_durum_kaydet.php")).last();
        // No vehicle was chosen in this test, so the form's preselection counts: the vehicle of
        // the first route.
        QCOMPARE(govde(r, "arac_id"), QStringLiteral("1"));
        QCOMPARE(govde(r, "km"), gidenKm);
        QCOMPARE(govde(r, "yakit_litre"), gidenLitre);
        QCOMPARE(govde(r, "yakit_tutar"), gidenTutar);
        QCOMPARE(govde(r, "not_alani"), QStringLiteral("Sinyal lambası"));
        QTRY_VERIFY(toastShows(QStringLiteral("Araç durumu kaydedildi")));
        // A successful save closes the form, seen here by its odometer field disappearing.
        QTRY_VERIFY(!byName(window(), QStringLiteral("Km (odometre)")));
    }

    // The record goes to the vehicle the driver chose; a refused save keeps the form and input.
    void theChosenVehicleAndAFailedSave()
    {
        scriptBase();
        // Scripted after scriptBase(), so this refusal takes the place of the successful save.
        fake().on("POST", "servis/arac_durum_kaydet.php", FakeBackend::Reply::fail(QStringLiteral("Araç bulunamadı")));
        open();
        formAc();
        auto *arac = byName<QComboBox>(window(), QStringLiteral("Araç"));
        QVERIFY(arac);
        arac->setFocus();
        // One step down moves the selection from the first vehicle to the second, the one with id
        // 2.
        QTest::keyClick(arac, Qt::Key_Down);
        QVERIFY(type(window(), QStringLiteral("Km (odometre)"), QStringLiteral("90.100")));
        QVERIFY(click(window(), QStringLiteral("Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Araç bulunamadı")));
        // The request is inspected even though it was refused: it must have named the chosen
        // vehicle and carried "90.100" as 90100.
        const auto r = requests(QStringLiteral("servis/arac_durum_kaydet.php")).last();
        QCOMPARE(govde(r, "arac_id"), QStringLiteral("2"));
        QCOMPARE(govde(r, "km"), QStringLiteral("90100"));
        QVERIFY(byName(window(), QStringLiteral("Km (odometre)")));
        // The field still shows the text as typed, with its point, and not the number made from
        // it, so the driver can simply save again.
        QCOMPARE(fieldText(window(), QStringLiteral("Km (odometre)")), QStringLiteral("90.100"));
    }

    // Without an active route there is no vehicle to write for.
    void noRouteNoRecord()
    {
        scriptBase();
        fake().on("GET", "servis/guzergah_list.php",
                  FakeBackend::Reply::ok(liste("guzergahlar", {json::object{{"id", 1}, {"ad", "Eski"}, {"arac_id", 1}, {"aktif", 0}}})));
        QVERIFY(m_shell->openAs(QStringLiteral("sofor"), AppRoutes::soforHome));
        Di::find<SoforNavController>().goTo(SoforPage::profil);
        QTRY_VERIFY(showsText(window(), QStringLiteral("Atanmış güzergah yok")));
        auto *ekle = byName(window(), QStringLiteral("Kayıt Ekle"));
        // The button stays visible but disabled. The pointer is tested first, so a missing button
        // fails the check instead of crashing the run.
        QVERIFY(ekle && !ekle->isEnabled());
    }
};

// Generates main(). The moc include after it supplies the meta-object code for the class above,
// through which QtTest finds its slots.
QTEST_MAIN(tst_SoforProfil)
#include "tst_sofor_profil.moc"
