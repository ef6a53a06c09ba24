// The parent's payments page against the fake backend: failed reads are errors with a retry,
// the period strip, the card payment through the guarded opener and its outcome, the receipt
// upload, the cash-in receipt's date and the due-date classification.
#include "platform/pickers/file_picker.h"
#include "platform/pickers/image_picker.h"
#include "platform/print/print_share.h"
#include "platform/reactive/di.h"
#include "platform/system/link_opener.h"
#include "support/kart_listesi_surucu.h"
#include "support/page_fixture.h"
#include "veli_cocuk_secimi.h"

#include "app/core/theme/theme_controller.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/modules/veli/controllers/veli_odemeler_controller.h"
#include "app/modules/veli/views/veli_odemeler_view.h"
#include "app/routes/core/app_routes.h"

#include <QApplication>
#include <QBuffer>
#include <QMenu>
#include <QDir>
#include <QImage>
#include <QScopeGuard>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// Each path is used both to register a fake reply and to look up the recorded requests, so a
// test's answer and its assertions about what was sent refer to the same endpoint.
const QString kList = QStringLiteral("odemeler/list");
const QString kSoz = QStringLiteral("odemeler/sozlesmelerim");
const QString kBaslat = QStringLiteral("odemeler/online/baslat");
const QString kDurum = QStringLiteral("odemeler/online/durum");
const QString kDekont = QStringLiteral("odemeler/dekont_yukle");

// Dates are relative to today because the classes under test depend on the distance to today,
// which a fixed date would change as time passes. On 2026-12-10, gun(3) gives "2026-12-13" and
// gun(-1) gives "2026-12-09".
json::value gun(int fark)
{
    return json::string(QDate::currentDate().addDays(fark).toString(Qt::ISODate).toStdString());
}

// The amount is fixed at 7500, so a fully paid record must pass both "odendi" and 7500.0; the
// defaults describe an unpaid one. The due date is a json::value rather than text so that a test
// can hand over null for a missing date. The record names child 7 whatever child the request asked
// for.
json::object odeme(int id, const char *tur, json::value vade, const char *durum = "odenmedi", double odenen = 0)
{
    return json::object{{"id", id},          {"kres_id", 1},       {"cocuk_id", 7},         {"donem", "2026-12"},
                        {"tur", tur},        {"vade_tarihi", vade}, {"tutar", 7500.0},      {"odenen", odenen},
                        {"durum", durum},    {"online_aktif", 1},   {"cocuk_ad", "Ada"},     {"cocuk_soyad", "Demir"},
                        {"kres_adi", "Papatya Kreşi"}};
}

// Both periods are listed whatever instalments are passed, so the "2026-11" chip exists even
// though odeme() puts its records in 2026-12. There is no summary object here; a test that needs
// one adds it to the returned object.
json::object sayfa(std::initializer_list<json::object> k)
{
    json::array a;
    for (const auto &o : k) a.push_back(o);
    return json::object{{"odemeler", a}, {"donemler", json::array{"2026-12", "2026-11"}}};
}

// One active contract with a document address and an empty scholarship list. The title and the
// address are repeated literally in the tests that look for them, so change them together.
json::object sozlesmeler()
{
    return json::object{{"sozlesmeler", json::array{json::object{{"id", 1}, {"baslik", "Eğitim Sözleşmesi 2026"}, {"aylik_ucret", 7500.0},
                                                                 {"durum", "aktif"}, {"pdf_url", "https://x.test/s.pdf"}}}},
                        {"burslar", json::array{}}};
}

// The cast is to a reference, so it throws std::bad_cast when the installed picker is not the
// fake. It therefore works only between init(), which installs the fake, and cleanup(), which
// removes it.
FakeImagePicker &resimSecici() { return dynamic_cast<FakeImagePicker &>(ImagePicker::instance()); }
// init() sets no PrintShare itself, so this cast relies on the fake already being the instance.
// The receipt test counts from a baseline rather than assuming an empty list of presented
// documents.
FakePrintShare &yazdirma() { return dynamic_cast<FakePrintShare &>(PrintShare::instance()); }
} // namespace

// Each test registers its fake replies, then calls open(), then waits with the QTRY macros,
// because replies arrive through the event loop. Results are read from three places: the widgets,
// the requests the fake backend recorded, and the addresses caught by the link hook. Since one
// object runs all the tests, init() and cleanup() must rebuild and drop whatever state they share.
class tst_VeliOdemeler : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    // Filled by the hook that init() installs, in the order of opening. An empty list is how a
    // test shows that nothing was handed to the browser.
    QList<QUrl> m_acilan;
    FakeBackend &fake() { return FakeBackend::shared(); }
    // The controller is looked up anew on each call and not kept, since every test has its own
    // window. The tests call this only after open().
    VeliOdemelerController &c() { return Di::find<VeliOdemelerController>(); }

    // What a screen reader reads for the card of instalment `id`; empty when it is not shown.
    static QString aciklama(QWidget *page, qint64 id)
    {
        // The row is found by instalment id because the page sorts its cards, so a position in the
        // reply says nothing about the row. A negative row means not shown and must be caught
        // before it is used as a model index.
        const int r = KartSurucu::siraId(page, id);
        return r < 0 ? QString() : KartSurucu::liste(page)->model()->index(r, 0).data(Qt::AccessibleDescriptionRole).toString();
    }

    // The child list is set before navigation and the active child is passed along with it, so the
    // first request can already carry the child's id. Child 8 is there so that a test can switch
    // to it.
    QWidget *open(qint64 cocuk = 7)
    {
        VeliCocukSecimi::cocuklar({7, 8});
        return m_app->openAs(QStringLiteral("veli"), AppRoutes::veliOdemeler, {}, VeliCocukSecimi::aktifCocukla(cocuk));
    }

private Q_SLOTS:
    void init()
    {
        // The shared fixture state is cleared before the window is built, so the new window starts
        // without the previous test's replies and recorded requests.
        reset();
        m_app = std::make_unique<AppWindow>();
        m_acilan.clear();
        // Returning true tells the page that the address was opened, so the success path runs
        // without starting a browser. The hook captures this test object and stays in force until
        // cleanup() clears it or a test replaces it.
        LinkOpener::setHook([this](const QUrl &u) {
            m_acilan << u;
            return true;
        });
        // Fresh fakes for every test mean that the recorded calls start empty and no queued file
        // is left over from an earlier data row.
        ImagePicker::setInstance(std::make_unique<FakeImagePicker>());
        FilePicker::setInstance(std::make_unique<FakeFilePicker>());
    }
    void cleanup()
    {
        // The window goes first, while the hook and the fake pickers are still in place, so
        // nothing the page does while closing can reach the real ones.
        m_app.reset();
        LinkOpener::setHook({});
        ImagePicker::setInstance({});
        FilePicker::setInstance({});
    }

    // A failed read of the instalments is the page's error with a retry, never "no instalments";
    // a failed read of the contracts is said so with a retry, never shown as no contract.
    void yukleme_data()
    {
        QTest::addColumn<bool>("listeOk");
        QTest::addColumn<bool>("sozOk");
        QTest::addColumn<QString>("faz");
        QTest::addColumn<QByteArray>("hataliCevap");   // the failed list's answer; empty: a refusal
        QTest::newRow("ikisi de") << true << true << "loadContent" << QByteArray();
        QTest::newRow("ödemeler hatalı") << false << true << "loadError" << QByteArray();
        QTest::newRow("sözleşmeler hatalı") << true << false << "loadContent" << QByteArray();
        // A success answer whose data is null must count as a failed read. Treated as an empty
        // list, it would tell the parent there is nothing to pay.
        QTest::newRow("ödemeler verisiz") << false << true << "loadError" << QByteArray(R"({"success":true,"data":null})");
    }
    void yukleme()
    {
        QFETCH(bool, listeOk);
        QFETCH(bool, sozOk);
        QFETCH(QString, faz);
        QFETCH(QByteArray, hataliCevap);
        // Empty bytes select the refusal with a message; anything else is sent raw with status
        // 200, so the null-data row fails on its content and not on its status.
        const R hatali = hataliCevap.isEmpty() ? R::fail(QStringLiteral("Sunucu hatası")) : R::json(200, hataliCevap);
        fake().on("GET", kList, listeOk ? R::ok(sayfa({odeme(1, "Aidat", gun(3))})) : hatali);
        fake().on("GET", kSoz, sozOk ? R::ok(sozlesmeler()) : R::fail(QStringLiteral("Sözleşmeler okunamadı")));
        QWidget *page = open();
        QVERIFY(page);
        QTRY_COMPARE(loadPhaseOf(page), faz);
        // Checked in every row: the loaded rows have an instalment, and the failed ones must not
        // pass for an empty period.
        QVERIFY(!showsText(page, QStringLiteral("Bu dönem için ödeme kaydı yok")));
        if (!listeOk) {
            QVERIFY(byName(page, QStringLiteral("Tekrar dene")));
            // The good reply replaces the failing one before the click, because the retry sends
            // its request at once and must find the new answer.
            fake().on("GET", kList, R::ok(sayfa({odeme(1, "Aidat", gun(3))})));
            QVERIFY(click(page, QStringLiteral("Tekrar dene")));
            QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        } else if (!sozOk) {
            // The phase is still loadContent here, as the row's data demands: losing the contracts
            // must not hide the instalments, so the failure gets its own message and its own retry
            // button.
            QTRY_VERIFY(showsText(page, QStringLiteral("Sözleşmeler okunamadı")));
            QVERIFY(byName(page, QStringLiteral("Sözleşme bilgilerini tekrar yükle")));
        } else {
            QTRY_VERIFY(showsText(page, QStringLiteral("Eğitim Sözleşmesi 2026")));
            QVERIFY(aciklama(page, 1).contains(QStringLiteral("Son 3 gün")));
        }
        // Looking at the last request covers the retry as well: after a failure the page must
        // still ask for child 7.
        QCOMPARE(requests(kList).last().queryValue(QStringLiteral("cocuk_id")), QStringLiteral("7"));
    }

    // The summary's total is drawn in the theme's text colour: dark on the light card, light
    // on the dark one.
    void ozetToplamiOkunur_data()
    {
        QTest::addColumn<bool>("koyu");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void ozetToplamiOkunur()
    {
        QFETCH(bool, koyu);
        ThemeController &tema = ThemeController::registerPermanent();
        const ThemeMode onceki = tema.mode.peek();
        // A failing QVERIFY returns from the function at once, so the theme is put back by a scope
        // guard. The controller is registered permanently, and a mode left behind would carry over
        // into later tests.
        const auto geriAl = qScopeGuard([&tema, onceki] { tema.setMode(onceki); });
        tema.setMode(koyu ? ThemeMode::dark : ThemeMode::light);
        json::object cevap = sayfa({odeme(1, "Aidat", gun(3))});
        // The figures agree with each other, 2500 paid and 5000 left of 7500. sayfa() has no
        // summary, so without this object there would be no total to look for.
        cevap["ozet"] = json::object{{"toplam_tutar", 7500.0}, {"odenen", 2500.0}, {"kalan", 5000.0}};
        fake().on("GET", kList, R::ok(cevap));
        fake().on("GET", kSoz, R::ok(sozlesmeler()));
        QWidget *page = open();
        QTRY_VERIFY(PageFixture::findChild<AppText>(page, QStringLiteral("ozetToplam")));
        const QColor renk = PageFixture::findChild<AppText>(page, QStringLiteral("ozetToplam"))->resolvedStyle().color;
        // The two limits leave a wide gap between them: a mid grey with lightness 0.5 fails in
        // both themes, so one fixed colour cannot satisfy both rows.
        if (koyu) QVERIFY2(renk.lightnessF() > 0.7, qPrintable(renk.name()));
        else QVERIFY2(renk.lightnessF() < 0.3, qPrintable(renk.name()));
    }

    // A chosen period is sent as labelled; "Tümü" sends none.
    void donemSecimi()
    {
        fake().on("GET", kList, R::ok(sayfa({odeme(1, "Aidat", gun(3))})));
        fake().on("GET", kSoz, R::ok(sozlesmeler()));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QTRY_VERIFY(byName(page, QStringLiteral("2026-11")));
        QVERIFY(click(page, QStringLiteral("2026-11")));
        QTRY_COMPARE(requests(kList).last().queryValue(QStringLiteral("donem")), QStringLiteral("2026-11"));
        QVERIFY(click(page, QStringLiteral("Tümü")));
        // The selection is waited for rather than a new request, since going back to all periods
        // need not send one. No value means all periods.
        QTRY_VERIFY(c().seciliDonem.peek() == std::nullopt);
        // All periods come back from the first load's stored answer; "tum" is never sent.
        QVERIFY(!requests(kList).first().hasQuery(QStringLiteral("donem")));
        QTRY_VERIFY(KartSurucu::siraId(page, 1) >= 0);
    }

    // Another period shows nothing of the previous period's instalments while it loads or
    // after it failed (no "Kartla Öde" under the new chip); the chips stay to choose again.
    void donemDegisir_data()
    {
        QTest::addColumn<bool>("basarisiz");
        QTest::newRow("loading") << false;
        QTest::newRow("failed") << true;
    }
    void donemDegisir()
    {
        QFETCH(bool, basarisiz);
        // The reply depends on the query: the first load has no period and gets the instalment,
        // while a request for a period fails or stays open. This way the card is certain to have
        // been shown before the period changes.
        fake().on("GET", kList, [basarisiz](const FakeBackend::Request &r) {
            if (!r.hasQuery(QStringLiteral("donem"))) return R::ok(sayfa({odeme(1, "Aidat", gun(3))}));
            return basarisiz ? R::fail(QStringLiteral("Sunucu hatası"), 500) : R::hang();
        });
        fake().on("GET", kSoz, R::ok(sozlesmeler()));
        QWidget *page = open();
        QTRY_VERIFY(KartSurucu::siraId(page, 1) >= 0);
        QVERIFY(KartSurucu::alanVar(page, 1, QStringLiteral("Kartla Öde")));
        QVERIFY(click(page, QStringLiteral("2026-11")));
        QTRY_COMPARE(requests(kList).last().queryValue(QStringLiteral("donem")), QStringLiteral("2026-11"));
        // A request left hanging keeps the page in its skeleton phase for as long as the checks
        // need, whereas the refused one ends in the error phase. The checks below hold for both.
        QTRY_COMPARE(loadPhaseOf(page), basarisiz ? QStringLiteral("loadError") : QStringLiteral("loadSkeleton"));
        QTRY_VERIFY(KartSurucu::siraId(page, 1) < 0);
        QVERIFY(!KartSurucu::alanVar(page, 1, QStringLiteral("Kartla Öde")));
        QVERIFY(byName(page, QStringLiteral("Tümü")));
        QVERIFY(byName(page, QStringLiteral("2026-12")));
    }

    // Another child: the period goes back to all, nothing of the first child stays.
    void cocukDegisir()
    {
        fake().on("GET", kList, [](const FakeBackend::Request &r) {
            // The second child's read fails on purpose. With no new instalments to draw over the
            // old ones, any card still visible must be a leftover of the first child.
            return r.queryValue(QStringLiteral("cocuk_id")) == QLatin1String("7") ? R::ok(sayfa({odeme(1, "Yemek Ücreti", gun(3))}))
                                                                                   : R::fail(QStringLiteral("Sunucu hatası"));
        });
        fake().on("GET", kSoz, R::ok(sozlesmeler()));
        QWidget *page = open();
        QTRY_VERIFY(KartSurucu::sira(page, QStringLiteral("Yemek Ücreti")) >= 0);
        QVERIFY(click(page, QStringLiteral("2026-11")));
        // The period must really be set before the child is switched; otherwise the later check
        // that it went back to none would pass without anything having been reset.
        QTRY_COMPARE(c().seciliDonem.peek(), std::optional<QString>(QStringLiteral("2026-11")));
        // Taken before the switch so that only later requests are searched. That part of the list
        // may hold requests for either child, so the test looks for any with child 8 and not at
        // the last one.
        const qsizetype once = requests(kList).size();
        QVERIFY(VeliCocukSecimi::aktifSec(8));
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        QVERIFY(KartSurucu::sira(page, QStringLiteral("Yemek Ücreti")) < 0);
        QCOMPARE(c().seciliDonem.peek(), std::nullopt);
        // The period's request for the first child may still arrive after the switch's own.
        const auto sonra = requests(kList).mid(once);
        QVERIFY(std::any_of(sonra.cbegin(), sonra.cend(), [](const FakeBackend::Request &r) {
            return r.queryValue(QStringLiteral("cocuk_id")) == QLatin1String("8");
        }));
    }

    // Only a web address from the backend reaches the browser.
    void kartlaOde_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("https") << "https://odeme.test/3d?islem=9" << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("dosya") << "file:///etc/passwd" << false;
        QTest::newRow("boş") << "" << false;
    }
    void kartlaOde()
    {
        QFETCH(QString, adres);
        QFETCH(bool, acilir);
        fake().on("GET", kList, R::ok(sayfa({odeme(5, "Aidat", gun(3))})));
        fake().on("GET", kSoz, R::ok(sozlesmeler()));
        // The transaction id is a JSON number here and a string in onlineSonuc(), and both must
        // come out of the controller as the text "91".
        fake().on("POST", kBaslat, R::ok(json::object{{"redirect_url", adres.toStdString()}, {"islem_id", 91}}));
        QWidget *page = open();
        QTRY_VERIFY(KartSurucu::alanVar(page, 5, QStringLiteral("Kartla Öde")));
        QVERIFY(KartSurucu::tiklaId(page, 5, QStringLiteral("Kartla Öde")));
        // The start request goes out in every row, because the address is known only from its
        // answer. What the rows differ in is whether that address is then opened.
        QTRY_COMPARE(requests(kBaslat).size(), 1);
        if (acilir) {
            QTRY_COMPARE(m_acilan.size(), 1);
            QCOMPARE(m_acilan.first(), QUrl(adres));
            QCOMPARE(c().bekleyenIslemId(), std::optional<QString>(QStringLiteral("91")));
        } else {
            QTRY_VERIFY(toastShows(QStringLiteral("Ödeme sayfası alınamadı")));
            QVERIFY(m_acilan.isEmpty());
            // A refused address must leave no pending transaction, or the next refresh would ask
            // about a payment the parent never got to see.
            QCOMPARE(c().bekleyenIslemId(), std::nullopt);
        }
    }

    // A card payment start whose answer never came may have gone through: the instalment is read
    // back before anything is offered again, and shown paid when the backend holds it paid; the
    // start went once and no payment page opened.
    void kartlaOdeYanitsiz_data()
    {
        QTest::addColumn<bool>("odenmis");
        QTest::newRow("bağlantı kaydetmeden koptu") << false;
        QTest::newRow("bağlantı kaydettikten sonra koptu") << true;
    }
    void kartlaOdeYanitsiz()
    {
        QFETCH(bool, odenmis);
        fake().on("GET", kList, R::ok(sayfa({odeme(5, "Aidat", gun(3))})));
        fake().on("GET", kSoz, R::ok(sozlesmeler()));
        // The request is recorded but gets no answer, which is why the count at the end can still
        // be exactly one.
        fake().drop("POST", kBaslat);
        QWidget *page = open();
        QTRY_VERIFY(KartSurucu::alanVar(page, 5, QStringLiteral("Kartla Öde")));
        // What the backend holds when the page reads the instalment back.
        fake().on("GET", kList, R::ok(sayfa({odeme(5, "Aidat", gun(3), odenmis ? "odendi" : "odenmedi", odenmis ? 7500.0 : 0.0)})));
        // Taken after the page has loaded and before the click, so a higher count can only come
        // from a read that followed the payment attempt.
        const qsizetype okumalar = requests(kList).size();
        QVERIFY(KartSurucu::tiklaId(page, 5, QStringLiteral("Kartla Öde")));
        QTRY_VERIFY(toastShows(QStringLiteral("İşlem durumu doğrulanıyor…")));
        QTRY_VERIFY(requests(kList).size() > okumalar);
        if (odenmis) {
            QTRY_VERIFY(toastShows(QStringLiteral("Ödemeniz alındı")));
            // The card must still be there and only its pay button gone. Testing the button alone
            // would also pass if the whole card had vanished.
            QTRY_VERIFY(KartSurucu::siraId(page, 5) >= 0 && !KartSurucu::alanVar(page, 5, QStringLiteral("Kartla Öde")));
        } else {
            QTRY_VERIFY(toastShows(QStringLiteral("İnternet bağlantısı yok")));
            // Offered again, and pressable: not the busy "Açılıyor…".
            QTRY_VERIFY(KartSurucu::alanVar(page, 5, QStringLiteral("Kartla Öde")));
            QVERIFY(!toastShows(QStringLiteral("Ödemeniz alındı")));
        }
        // Exactly one start in both rows: sending it again after a lost answer could begin a
        // second payment for the same instalment.
        QCOMPARE(requests(kBaslat).size(), 1);
        QVERIFY(m_acilan.isEmpty());
        // The transaction id travels in the answer that was lost, so there is nothing to wait for,
        // even when the instalment turns out to be paid.
        QCOMPARE(c().bekleyenIslemId(), std::nullopt);
    }

    // The contract's document goes to the browser through the guarded opener.
    void sozlesmeBelgesi()
    {
        fake().on("GET", kList, R::ok(sayfa({odeme(5, "Aidat", gun(3))})));
        fake().on("GET", kSoz, R::ok(sozlesmeler()));
        QWidget *page = open();
        QTRY_VERIFY(byName(page, QStringLiteral("Sözleşmeyi Görüntüle")));
        QVERIFY(click(page, QStringLiteral("Sözleşmeyi Görüntüle")));
        QTRY_COMPARE(m_acilan.size(), 1);
        QCOMPARE(m_acilan.first(), QUrl(QStringLiteral("https://x.test/s.pdf")));
        // This replacement reports that nothing could be opened, which the page has to tell the
        // parent. It does not record the address, so m_acilan keeps its single entry from the
        // first click.
        LinkOpener::setHook([](const QUrl &) { return false; });
        QVERIFY(click(page, QStringLiteral("Sözleşmeyi Görüntüle")));
        QTRY_VERIFY(toastShows(QStringLiteral("Belge açılamadı")));
    }

    // Only the JSON true clears a started payment; a refresh asks for it.
    void onlineSonuc_data()
    {
        // The column holds JSON text that is parsed into the reply, so each row keeps its type: 1
        // is a number, "1" in quotes is a string, and only true is a boolean.
        QTest::addColumn<QString>("odendi");
        QTest::addColumn<bool>("alindi");
        QTest::newRow("true") << "true" << true;
        QTest::newRow("1") << "1" << false;
        QTest::newRow("\"1\"") << "\"1\"" << false;
        QTest::newRow("false") << "false" << false;
    }
    void onlineSonuc()
    {
        QFETCH(QString, odendi);
        QFETCH(bool, alindi);
        fake().on("GET", kList, R::ok(sayfa({odeme(5, "Aidat", gun(3))})));
        fake().on("GET", kSoz, R::ok(sozlesmeler()));
        fake().on("POST", kBaslat, R::ok(json::object{{"redirect_url", "https://odeme.test/3d"}, {"islem_id", "91"}}));
        fake().on("GET", kDurum, R::ok(json::object{{"odendi", json::parse(odendi.toStdString())}}));
        QWidget *page = open();
        QTRY_VERIFY(KartSurucu::alanVar(page, 5, QStringLiteral("Kartla Öde")));
        QVERIFY(KartSurucu::tiklaId(page, 5, QStringLiteral("Kartla Öde")));
        // The refresh asks about a payment only when one is pending, so the id must have arrived
        // before retry() is called; otherwise no status request would follow.
        QTRY_VERIFY(c().bekleyenIslemId().has_value());
        const qsizetype once = requests(kList).size();
        c().retry();
        QTRY_COMPARE(requests(kDurum).size(), 1);
        QCOMPARE(requests(kDurum).first().queryValue(QStringLiteral("islem_id")), QStringLiteral("91"));
        if (alindi) {
            QTRY_VERIFY(toastShows(QStringLiteral("Ödemeniz alındı")));
            // Two more reads are required because a single one could have been answered before the
            // payment was confirmed and so show the old state. If the list had been read once, the
            // count must reach at least 3.
            QTRY_VERIFY(requests(kList).size() >= once + 2);
            QCOMPARE(c().bekleyenIslemId(), std::nullopt);
        } else {
            // The absence of a message cannot be waited for, so the page is given time to finish
            // with the answer before the test checks that nothing was announced and the
            // transaction is still pending.
            settle();
            QVERIFY(!toastShows(QStringLiteral("Ödemeniz alındı")));
            QVERIFY(c().bekleyenIslemId().has_value());
        }
    }

    // The photo, from the source the parent chose, reaches the backend with the instalment;
    // the list is read again. Closing the source sheet sends nothing.
    void dekontYukle_data()
    {
        QTest::addColumn<QString>("kaynak");
        QTest::newRow("kamera") << QStringLiteral("Kamera");
        QTest::newRow("galeri") << QStringLiteral("Galeriden Seç");
    }
    void dekontYukle()
    {
        QFETCH(QString, kaynak);
        fake().on("GET", kList, R::ok(sayfa({odeme(5, "Aidat", gun(3))})));
        fake().on("GET", kSoz, R::ok(sozlesmeler()));
        fake().on("POST", kDekont, R::ok(json::object{{"dekont_url", "/uploads/d.jpg"}}));
        const QString yol = QDir::temp().filePath(QStringLiteral("vpay_dekont.jpg"));
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::white);
        // The picker hands over a path, not image data, so a real file has to exist there for the
        // upload to read.
        QVERIFY(img.save(yol));
        // Only one pick is queued. The first sheet is closed without choosing, so the file must
        // still be waiting when the second sheet is used.
        resimSecici().enqueue({yol});
        QWidget *page = open();
        QTRY_VERIFY(KartSurucu::alanVar(page, 5, QStringLiteral("Dekont Yükle")));
        const qsizetype once = requests(kList).size();
        QVERIFY(KartSurucu::tiklaId(page, 5, QStringLiteral("Dekont Yükle")));
        QTRY_VERIFY(byName(page->window(), QStringLiteral("Galeriden Seç")));
        QVERIFY(byName(page->window(), QStringLiteral("Kamera")));
        // Any widget inside the sheet can be used to close it. The checks that follow wait for the
        // sheet to go and then confirm that the picker was never asked.
        QVERIFY(AdaptiveModal::close(byName(page->window(), QStringLiteral("Galeriden Seç"))));
        QTRY_VERIFY(!byName(page->window(), QStringLiteral("Galeriden Seç")));
        QVERIFY(resimSecici().calls().isEmpty());
        // The card's menu reaches the same upload.
        KartListesi *l = KartSurucu::liste(page);
        l->setFocus();
        // The menu key acts on the current row of the focused list, so both focus and row are set
        // first; the row comes from the id, not from a fixed position.
        l->setCurrentRow(KartSurucu::siraId(page, 5));
        QTest::keyClick(l, Qt::Key_Menu);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        QAction *yukle = nullptr;
        for (QAction *a : qobject_cast<QMenu *>(QApplication::activePopupWidget())->actions())
            if (a->text() == QStringLiteral("Dekont Yükle")) yukle = a;
        QVERIFY(yukle);
        // The menu is closed before the action is triggered so that the source sheet does not open
        // underneath an active popup. The action is still usable because the event loop does not
        // run between the two calls.
        QApplication::activePopupWidget()->close();
        yukle->trigger();
        QTRY_VERIFY(byName(page->window(), kaynak));
        QVERIFY(click(page->window(), kaynak));
        QTRY_COMPARE(requests(kDekont).size(), 1);
        QCOMPARE(resimSecici().calls().size(), 1);
        QCOMPARE(resimSecici().calls().first().source, kaynak == QLatin1String("Kamera") ? ImageSource::Camera : ImageSource::Gallery);
        // The picker is asked to limit the width to 1600 pixels, for the camera and the gallery
        // alike, so full-size photos are not what gets uploaded.
        QCOMPARE(resimSecici().calls().first().options.maxWidth, 1600);
        // The part is checked before it is dereferenced, since a missing field would otherwise
        // crash the test instead of failing it. Form fields travel as text, hence "5" and not a
        // number.
        const auto id = requests(kDekont).first().part(QStringLiteral("odeme_id"));
        QVERIFY(id);
        QCOMPARE(id->body, QByteArray("5"));
        QVERIFY(requests(kDekont).first().part(QStringLiteral("file")));
        QTRY_VERIFY(toastShows(QStringLiteral("Dekont yüklendi")));
        QVERIFY(requests(kList).size() > once);
    }

    // "Dekont görüntüle" opens the receipt inside the program, never in the browser: while it
    // loads a spinner, then the picture (which zooms), or "Dekont görüntülenemedi".
    void dekontGoruntule_data()
    {
        QTest::addColumn<bool>("yuklenir");
        QTest::newRow("resim") << true;
        QTest::newRow("yüklenemez") << false;
    }
    void dekontGoruntule()
    {
        QFETCH(bool, yuklenir);
        // The two rows use different paths, so a picture loaded in the first row cannot stand in
        // for the one that must fail in the second.
        const QString yol = yuklenir ? QStringLiteral("/uploads/dekont_ok.png") : QStringLiteral("/uploads/dekont_yok.png");
        json::object o = odeme(5, "Aidat", gun(3));
        // The address is absolute and built on the fake backend's own origin, so the viewer's
        // request for the picture is answered by the reply registered below.
        o["dekont_url"] = QString(fake().origin() + yol).toStdString();
        o["dekont_durum"] = "beklemede";
        fake().on("GET", kList, R::ok(sayfa({o})));
        fake().on("GET", kSoz, R::ok(sozlesmeler()));
        QByteArray png;
        {
            // The picture is truly encoded as PNG because the viewer has to decode it. The buffer
            // writes into the byte array and is destroyed at the end of the block, before the
            // bytes are used.
            QImage img(40, 30, QImage::Format_RGB32);
            img.fill(Qt::blue);
            QBuffer b(&png);
            b.open(QIODevice::WriteOnly);
            img.save(&b, "PNG");
        }
        // The 300 ms delay leaves a moment in which the viewer is open but the picture has not
        // come; the check that no picture is shown yet depends on it. The other row answers 404
        // with plain text.
        fake().on("GET", yol, yuklenir ? R::bytes(png, "image/png").delayed(300) : R::bytes("yok", "text/plain", 404));
        QWidget *page = open();
        QTRY_VERIFY(KartSurucu::alanVar(page, 5, QStringLiteral("Dekont görüntüle")));
        QVERIFY(aciklama(page, 5).contains(QStringLiteral("Dekont: Beklemede")));
        QVERIFY(KartSurucu::alanVar(page, 5, QStringLiteral("Değiştir")));
        QVERIFY(KartSurucu::tiklaId(page, 5, QStringLiteral("Dekont görüntüle")));
        // The search starts at the window because the viewer is opened over the page and not
        // inside it.
        QTRY_VERIFY(page->window()->findChild<QWidget *>(QStringLiteral("dekontGoruntuleyici")));
        QVERIFY(m_acilan.isEmpty());
        QWidget *g = page->window()->findChild<QWidget *>(QStringLiteral("dekontGoruntuleyici"));
        if (yuklenir) {
            QVERIFY(!byName(g, QStringLiteral("Dekont")));
            QTRY_VERIFY(byName(g, QStringLiteral("Dekont")));
            QWidget *resim = byName(g, QStringLiteral("Dekont"));
            QVERIFY(resim->height() <= 600);
            QTest::keyClick(resim, Qt::Key_Plus);
            QVERIFY(!showsText(g, QStringLiteral("Dekont görüntülenemedi")));
        } else {
            QTRY_VERIFY(showsText(g, QStringLiteral("Dekont görüntülenemedi")));
            QVERIFY(!byName(g, QStringLiteral("Dekont")));
        }
        QVERIFY(m_acilan.isEmpty());
        QVERIFY(AdaptiveModal::close(g));
    }

    // An overdue instalment carries a red stripe along its left edge; others none.
    void gecikmisSerit()
    {
        fake().on("GET", kList, R::ok(sayfa({odeme(1, "Aidat", gun(-1)), odeme(2, "Yemek", gun(3))})));
        fake().on("GET", kSoz, R::ok(sozlesmeler()));
        QWidget *page = open();
        QTRY_VERIFY(KartSurucu::siraId(page, 2) >= 0);
        KartListesi *l = KartSurucu::liste(page);
        // Layout and painting must be finished before the grab, since the image is a single
        // snapshot and is not taken again if the stripe appears later.
        m_app->settle();
        const QImage resim = l->viewport()->grab().toImage();
        // Red within the card's first pixels, along the middle of its row.
        const auto kirmiziKenar = [l, &resim, page](qint64 id) {
            // The row rectangle and the grabbed image both belong to the viewport, so the row's
            // centre can be used directly as the image's y coordinate.
            const int y = l->rowRect(KartSurucu::siraId(page, id)).center().y();
            for (int x = 0; x < 40 && x < resim.width(); ++x) {
                const QColor c = resim.pixelColor(x, y);
                // Both limits are needed: white has a red value of 255 but also a green one of
                // 255, so it is rejected, while a colour such as (220, 40, 40) passes.
                if (c.red() > 150 && c.green() < 120) return true;
            }
            return false;
        };
        QVERIFY(kirmiziKenar(1));
        QVERIFY(!kirmiziKenar(2));
        QVERIFY(aciklama(page, 1).contains(QStringLiteral("1 gün gecikti")));
    }

    // The cash-in receipt carries the backend's payment date, never the day it is printed.
    void makbuzTarihi_data()
    {
        QTest::addColumn<bool>("tarihVar");
        QTest::newRow("tarihli") << true;
        QTest::newRow("tarihsiz") << false;
    }
    void makbuzTarihi()
    {
        QFETCH(bool, tarihVar);
        // Paid, and due 40 days ago, so the record holds no date equal to today. If today's date
        // turns up in the receipt's name, it can only have come from the clock.
        json::object o = odeme(5, "Aidat", gun(-40), "odendi", 7500.0);
        if (tarihVar)
            o["odeme_tarihi"] = "2026-10-03";
        fake().on("GET", kList, R::ok(sayfa({o})));
        fake().on("GET", kSoz, R::ok(sozlesmeler()));
        QWidget *page = open();
        QTRY_VERIFY(KartSurucu::alanVar(page, 5, QStringLiteral("Makbuz al")));
        // Documents are counted from here, so ones presented earlier do not matter and exactly one
        // more is expected.
        const qsizetype once = yazdirma().presented.size();
        QVERIFY(KartSurucu::tiklaId(page, 5, QStringLiteral("Makbuz al")));
        QTRY_COMPARE(yazdirma().presented.size(), once + 1);
        const QString ad = yazdirma().presented.last().suggestedName;
        QVERIFY2(!ad.contains(QDate::currentDate().toString(Qt::ISODate)), qPrintable(ad));
        // Compared with the flag so that both directions are tested: the payment date must be in
        // the name when the backend sent it, and must be absent when it did not.
        QCOMPARE(ad.contains(QStringLiteral("2026-10-03")), tarihVar);
    }

    // Due-date classes: an instalment without a readable due date is neither due today nor
    // sorted among the dated ones.
    void vade_data()
    {
        QTest::addColumn<QString>("vade");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<int>("fark");     // -99: none
        QTest::addColumn<bool>("gecikmis");
        QTest::addColumn<bool>("yaklasiyor");
        // The rows sit on the edges of the classes: -1 is overdue, 0 to 7 is approaching and 8 is
        // neither. A partly paid instalment still counts as owed, while a paid one keeps its
        // difference of -5 but belongs to neither class.
        const QDate b = QDate::currentDate();
        QTest::newRow("bugün") << b.toString(Qt::ISODate) << "odenmedi" << 0 << false << true;
        QTest::newRow("dün") << b.addDays(-1).toString(Qt::ISODate) << "odenmedi" << -1 << true << false;
        QTest::newRow("7 gün") << b.addDays(7).toString(Qt::ISODate) << "kismi" << 7 << false << true;
        QTest::newRow("8 gün") << b.addDays(8).toString(Qt::ISODate) << "odenmedi" << 8 << false << false;
        QTest::newRow("ödenmiş geçmiş") << b.addDays(-5).toString(Qt::ISODate) << "odendi" << -5 << false << false;
        QTest::newRow("okunamaz") << "yarın" << "odenmedi" << -99 << false << false;
        QTest::newRow("yok") << "" << "odenmedi" << -99 << false << false;
    }
    void vade()
    {
        QFETCH(QString, vade);
        QFETCH(QString, durum);
        QFETCH(int, fark);
        QFETCH(bool, gecikmis);
        QFETCH(bool, yaklasiyor);
        // The row without a date becomes JSON null instead of empty text. The pointer from
        // constData() stays valid because the temporary bytes live until the end of this
        // statement, by which time odeme() has stored its own copy.
        json::object j = odeme(1, "Aidat", vade.isEmpty() ? json::value(nullptr) : json::value(vade.toStdString()), durum.toUtf8().constData());
        const OdemeModel o = OdemeModel::fromJson(j);
        const auto g = VeliOdemelerController::vadeFarkGun(o);
        // A missing difference is mapped to -99, a value no dated row uses, so it cannot be
        // confused with 0, which means due today.
        QCOMPARE(g.value_or(-99), fark);
        QCOMPARE(VeliOdemelerController::gecikmis(o), gecikmis);
        QCOMPARE(VeliOdemelerController::vadeYaklasiyor(o), yaklasiyor);
    }

    void siralama()
    {
        QList<OdemeModel> l;
        l << OdemeModel::fromJson(odeme(1, "Sonra", gun(20))) << OdemeModel::fromJson(odeme(2, "Tarihsiz", nullptr))
          << OdemeModel::fromJson(odeme(3, "Bugün", gun(0))) << OdemeModel::fromJson(odeme(4, "Gecikmiş", gun(-2)))
          << OdemeModel::fromJson(odeme(5, "Ödendi", gun(-30), "odendi", 7500));
        QList<qint64> ids;
        for (const OdemeModel &o : VeliOdemelerController::sirala(l)) ids << o.id();
        // Unpaid instalments come first by due date: -2, 0 and 20 days give 4, 3, 1. The one
        // without a date follows them, and the paid one is last although its due date is the
        // earliest of all.
        QCOMPARE(ids, (QList<qint64>{4, 3, 1, 2, 5}));
    }

    // The page shows the instalments in that order, as the answer was read.
    void sayfaSiralar()
    {
        fake().on("GET", kList, R::ok(sayfa({odeme(1, "Sonra", gun(20)), odeme(2, "Tarihsiz", nullptr), odeme(4, "Gecikmiş", gun(-2))})));
        fake().on("GET", kSoz, R::ok(sozlesmeler()));
        QWidget *page = open();
        // Waiting for one row is enough, since all three instalments arrive in the same reply.
        QTRY_VERIFY(KartSurucu::siraId(page, 2) >= 0);
        QList<qint64> ids;
        // The ids are read from the list's own rows from top to bottom. The reply had them as 1,
        // 2, 4, so the expected 4, 1, 2 cannot come from showing them unsorted.
        for (int i = 0; i < KartSurucu::liste(page)->count(); ++i) ids << KartSurucu::liste(page)->row(i).id;
        QCOMPARE(ids, (QList<qint64>{4, 1, 2}));
    }

    // On the page: a missing due date is not "Bugün son gün".
    void tarihsizKart()
    {
        fake().on("GET", kList, R::ok(sayfa({odeme(1, "Aidat", nullptr)})));
        fake().on("GET", kSoz, R::ok(sozlesmeler()));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        // The due-date text is waited for first, so the check after it looks at a card that is
        // really there; the description of a card not shown is empty and would pass it for
        // nothing.
        QTRY_VERIFY(aciklama(page, 1).contains(QStringLiteral("Vade: belirtilmemiş")));
        QVERIFY(!aciklama(page, 1).contains(QStringLiteral("Bugün son gün")));
    }
};

// The macro supplies main() with the application object that widgets need. The .moc include after
// it is required because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(tst_VeliOdemeler)
#include "tst_veli_odemeler.moc"
