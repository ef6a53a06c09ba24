// The teacher's child page against the fake backend: what it shows of the child's map, the
// parents, pick-up persons and today's permissions, a failed read shown as such with a retry,
// and the quick actions opening the child's pages with the same child.
#include "support/page_fixture.h"

#include "app/modules/ogretmen/views/ogretmen_cocuk_detay_view.h"
#include "app/modules/ortak/auth/base_auth_controller.h"
#include "app/routes/core/app_routes.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"

#include <QAbstractButton>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {

const QString kIzin = QStringLiteral("cocuklar/teslim_izin/list");

// The child as the list page would hand it over, with values that need care: a birth date with a
// time part, the gender as the raw code "kiz", and a "kronik" of blanks only. showsTheChild()
// expects "2022-03-04", "Kız" and no chronic illness warning from them.
QVariantMap ada()
{
    return {{"id", 1}, {"ad", QStringLiteral("Ada")}, {"soyad", QStringLiteral("Demir")}, {"sinif_ad", QStringLiteral("Papatyalar")},
            {"dogum_tarihi", QStringLiteral("2022-03-04 00:00:00")}, {"cinsiyet", QStringLiteral("kiz")}, {"kan_grubu", QStringLiteral("A Rh+")},
            {"alerjiler", QStringLiteral("Yer fıstığı")}, {"kronik", QStringLiteral("   ")}, {"acil_telefon", QStringLiteral("5550000099")}};
}

// One permission row for child 1, the id used in ada(). The state and the valid-today flag are
// separate arguments, so a row can be withdrawn and still be flagged as valid today.
json::object izin(int id, const char *ad, const char *bas, const char *bit, const char *durum, int gecerli)
{
    return json::object{{"id", id}, {"cocuk_id", 1}, {"ad_soyad", ad}, {"baslangic", bas}, {"bitis", bit}, {"durum", durum}, {"bugun_gecerli", gecerli}};
}

} // namespace

// init() scripts a normal answer for each read of the page, a test replaces the one it is about,
// and ac() then signs in and opens the page. The shell is a member, not a local, so that cleanup()
// can destroy it and wait for the delayed sign-out work before the next test starts.
class tst_OgretmenCocukDetay : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;
    FakeBackend &fake() { return FakeBackend::shared(); }

    // Opens the child page as a teacher with the given route arguments. Replies must be scripted
    // before the call, since the page starts its reads on opening. The result is checked with
    // QVERIFY(page) by each caller before use.
    QWidget *ac(const QVariant &args)
    {
        m_shell = std::make_unique<Shell>(QSize(1300, 900));
        // Both limits are static. They are cut to 200 ms and 10 ms so that the wait in cleanup()
        // stays short.
        BaseAuthController::pushClearLimit = std::chrono::milliseconds(200);
        BaseAuthController::themeClearDelay = std::chrono::milliseconds(10);
        return m_shell->openAs(QStringLiteral("ogretmen"), AppRoutes::ogretmenCocukDetay, args);
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        // These are the defaults; a later on() for the same method and path takes their place. The
        // two parents differ on purpose: one number is under "phone", the other under "telefon"
        // with blanks around it.
        fake().on("GET", QStringLiteral("ogretmen/siniflar.php"),
                  R::ok(json::object{{"siniflar", json::array{json::object{{"id", 1}, {"ad", "Papatyalar"}}}}}));
        fake().on("GET", QStringLiteral("cocuklar/veliler"),
                  R::ok(json::object{{"veliler", json::array{json::object{{"ad", "Murat"}, {"soyad", "Demir"}, {"phone", "5550000004"}},
                                                             json::object{{"ad", "Ayşe"}, {"soyad", "Demir"}, {"telefon", " 5550000005 "}}}}}));
        // An empty list of pick-up persons is a successful answer, and leads to the note that only
        // the parent may collect the child.
        fake().on("GET", QStringLiteral("cocuklar/teslim_yetkili/list"), R::ok(json::object{{"yetkililer", json::array{}}}));
        fake().on("GET", kIzin, R::ok(json::object{{"izinler", json::array{}}}));
    }
    void cleanup()
    {
        // The shell is missing if a test ended before ac(). Otherwise it goes first and the
        // pending theme clears are waited down to 0, so that none fires in the middle of the next
        // test.
        if (m_shell) {
            m_shell.reset();
            QTRY_COMPARE(BaseAuthController::_pendingThemeClears(), 0);
        }
    }

    // Four arguments that hold no child: an invalid variant, a map without keys, a list and a bare
    // number. The number 7 must not be taken for a child's id.
    void notAChild_data()
    {
        QTest::addColumn<QVariant>("args");
        QTest::newRow("nothing") << QVariant();
        QTest::newRow("empty map") << QVariant(QVariantMap());
        QTest::newRow("list") << QVariant(QVariantList{1, 2});
        QTest::newRow("number") << QVariant(7);
    }
    void notAChild()
    {
        QFETCH(QVariant, args);
        QWidget *page = ac(args);
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Çocuk bulunamadı")));
        QVERIFY(showsText(page, QStringLiteral("Lütfen listeden tekrar seçin.")));
        // Without a child there is no id to ask with, so the page must stop before its first read
        // of the parents.
        QCOMPARE(requests(QStringLiteral("cocuklar/veliler")).size(), 0);
    }

    // The card, the warnings and the information rows come from the child's map.
    void showsTheChild()
    {
        QWidget *page = ac(ada());
        QVERIFY(page);
        // The parents come from a request, while most of the page comes from the map. Waiting for
        // a parent's name first means the checks below see the page with its answer in.
        QTRY_VERIFY(showsText(page, QStringLiteral("Murat Demir")));
        QVERIFY(showsText(page, QStringLiteral("Ada Demir")));
        QVERIFY(showsText(page, QStringLiteral("Alerji")));
        // "kronik" holds three blanks, which count as nothing. A test for an empty string alone
        // would show an empty warning.
        QVERIFY(!showsText(page, QStringLiteral("Kronik Hastalık")));
        QVERIFY(showsText(page, QStringLiteral("2022-03-04")));
        // The raw value contains "2022-03-04" too, so the time part has to be ruled out
        // separately.
        QVERIFY(!showsText(page, QStringLiteral("2022-03-04 00:00:00")));
        QVERIFY(showsText(page, QStringLiteral("A Rh+")));
        // The gender by its label; each parent's telephone, under the account's `phone` or the older `telefon`.
        QVERIFY(showsText(page, QStringLiteral("Kız")));
        QVERIFY(!showsText(page, QStringLiteral("kiz")));
        QVERIFY(showsText(page, QStringLiteral("5550000004")));
        QVERIFY(showsText(page, QStringLiteral("5550000005")));
        QVERIFY(!showsText(page, QStringLiteral("Telefon kayıtlı değil")));
        QVERIFY(showsText(page, QStringLiteral("Acil İletişim")));
        QVERIFY(showsText(page, QStringLiteral("Tanımlı teslim yetkilisi yok. Çocuğu yalnızca velisi teslim alabilir.")));
        // The id 1 of the map must reach the server as the query value, since the permissions are
        // read per child.
        QCOMPARE(requests(kIzin).last().queryValue(QStringLiteral("cocuk_id")), QStringLiteral("1"));
    }

    // Only today's permissions that are not withdrawn are listed; one day shows one date.
    void todaysPermissions()
    {
        // Rows 1 and 2 pass. Row 3 is flagged valid today but is "iptal", and row 4 is "aktif" but
        // has the flag 0, so each fails one half of the filter. The dates are fixed, so the
        // server's flag has to decide and not a comparison with the clock.
        fake().on("GET", kIzin, R::ok(json::object{{"izinler", json::array{
                                          izin(1, "Seda Kurt", "2026-12-18", "2026-12-18", "aktif", 1),
                                          izin(2, "Cem Ak", "2026-12-17", "2026-12-19", "aktif", 1),
                                          izin(3, "İptal Edilen", "2026-12-18", "2026-12-18", "iptal", 1),
                                          izin(4, "Yarın Gelen", "2026-12-19", "2026-12-19", "aktif", 0)}}}));
        QWidget *page = ac(ada());
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Bugün Geçerli Geçici İzinler")));
        QVERIFY(showsText(page, QStringLiteral("Seda Kurt")));
        QVERIFY(visibleTexts(page).contains(QStringLiteral("2026-12-18")));
        QVERIFY(showsText(page, QStringLiteral("2026-12-17 → 2026-12-19")));
        QVERIFY(!showsText(page, QStringLiteral("İptal Edilen")));
        QVERIFY(!showsText(page, QStringLiteral("Yarın Gelen")));
    }

    // A failed read of today's permissions is an error with a retry, never "no permission".
    void failedPermissionsAreAnErrorWithRetry()
    {
        fake().on("GET", kIzin, R::fail(QStringLiteral("Sunucu hatası"), 500));
        QWidget *page = ac(ada());
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Geçici izinler yüklenemedi.")));
        // Replaced before the tap, so that the retry is answered with one valid permission.
        fake().on("GET", kIzin, R::ok(json::object{{"izinler", json::array{izin(1, "Seda Kurt", "2026-12-18", "2026-12-18", "aktif", 1)}}}));
        // The page has more than one card that can fail, so the visible retry is searched for
        // first. isVisibleTo() leaves out widgets hidden inside the window, even if the window
        // itself is not on screen. If several match, the last one is kept.
        QWidget *kart = nullptr;
        for (QWidget *w : page->findChildren<QWidget *>())
            if (w->accessibleName() == QStringLiteral("Tekrar dene") && w->isVisibleTo(page->window())) kart = w;
        QVERIFY(kart);
        // click() searches below the widget it is given, so it gets the parent of the button found
        // above and stays within that card.
        QVERIFY(click(kart->parentWidget(), QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(showsText(page, QStringLiteral("Seda Kurt")));
        QVERIFY(!showsText(page, QStringLiteral("Geçici izinler yüklenemedi.")));
    }

    // A failed parent list says so inside its card, and its retry loads it again.
    void failedParentsRetry()
    {
        fake().on("GET", QStringLiteral("cocuklar/veliler"), R::fail(QStringLiteral("Sunucu hatası"), 500));
        QWidget *page = ac(ada());
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Liste yüklenemedi.")));
        // The error must not be worded as an empty list: a teacher would read that as a child
        // without registered parents.
        QVERIFY(!showsText(page, QStringLiteral("Bu çocuğa bağlı kayıtlı veli bulunamadı.")));
        // The retry is answered with an empty list on purpose. The error text must then give way
        // to the "no parent" note, which shows that the two states are kept apart.
        fake().on("GET", QStringLiteral("cocuklar/veliler"), R::ok(json::object{{"veliler", json::array{}}}));
        QVERIFY(click(page, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(showsText(page, QStringLiteral("Bu çocuğa bağlı kayıtlı veli bulunamadı.")));
    }

    // Two quick taps on "Veliye Mesaj" start one chat flow: the parents are asked for once.
    void messageButtonStartsOneFlow()
    {
        QWidget *page = ac(ada());
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Murat Demir")));
        // The page has already asked for the parents to fill its card, so the taps are measured
        // against this count. If it is 1 here, it must be 2 at the end, not 3.
        const qsizetype once = requests(QStringLiteral("cocuklar/veliler")).size();
        // Parents without an account: the flow ends with its note, no chat opens.
        fake().on("GET", QStringLiteral("cocuklar/veliler"),
                  R::ok(json::object{{"veliler", json::array{json::object{{"ad", "Murat"}, {"soyad", "Demir"}}}}}).delayed(300));
        auto *mesaj = byName<QAbstractButton>(page, QStringLiteral("Veliye Mesaj"));
        QVERIFY(mesaj);
        // The two clicks run back to back with no event loop in between, and the answer takes 300
        // ms. The second tap therefore lands while the first flow is still waiting.
        mesaj->click();
        mesaj->click();
        QTRY_VERIFY(toastShows(QStringLiteral("Bu çocuğa bağlı (uygulamaya kayıtlı) veli bulunamadı.")));
        // Counted after the toast, when the flow has ended, so a second request would have been
        // recorded by now.
        QCOMPARE(requests(QStringLiteral("cocuklar/veliler")).size(), once + 1);
    }

    // A quick action opens the child's page with the same map.
    void quickActionOpensTheChildsPage()
    {
        // The health page that opens next reads both lists, so they need answers before the tap.
        fake().on("GET", QStringLiteral("saglik/list"), R::ok(json::object{{"kayitlar", json::array{}}}));
        fake().on("GET", QStringLiteral("saglik/talimat/list"), R::ok(json::object{{"talimatlar", json::array{}}}));
        QWidget *page = ac(ada());
        QVERIFY(page);
        QTRY_VERIFY(byName(page, QStringLiteral("Sağlık Kayıtları")));
        QVERIFY(click(page, QStringLiteral("Sağlık Kayıtları")));
        QTRY_COMPARE(m_shell->navigator->currentRoute(), AppRoutes::ogretmenSaglikDetay);
        // The route gets the whole child map as its arguments; the id shows that it is the same
        // child.
        QCOMPARE(m_shell->navigator->arguments().toMap().value(QStringLiteral("id")).toInt(), 1);
        // The path includes the query, so only reads for child 1 count. At least one is asked for,
        // since the page may read more than once.
        QTRY_VERIFY(requests(QStringLiteral("saglik/list?cocuk_id=1")).size() >= 1);
    }
};

QTEST_MAIN(tst_OgretmenCocukDetay)
#include "tst_ogretmen_cocuk_detay.moc"
