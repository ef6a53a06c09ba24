// The staff module's controllers against the fake backend: the staff list (cache first, the
// incremental answer, another institution signing in, a failed answer), adding and changing a
// staff member with the salary setting, the record actions on rows whatever form their id
// has, seniority, the positions' holders, the leave saves and decisions, and the teacher
// requests' status changes.
#include "support/page_fixture.h"

#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/controllers/kres_ogretmen_talep_controller.h"
#include "app/records/kres/ogretmen_talebi.h"
#include "app/modules/kres/controllers/kres_personel_controller.h"
#include "app/modules/kres/controllers/kres_personel_izin_controller.h"
#include "app/modules/kres/services/personel_cache_service.h"
#include "app/records/ortak/user_model.h"
#include "platform/reactive/di.h"

#include <QCoroTask>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;
using Cache = PersonelCacheService;

namespace {
const QString kKayit = QStringLiteral("kurum/kurum_personel/kurum_personel.php");
const QString kModul = QStringLiteral("kurum/kurum_personel/kurum_personel_modulu.php");
const QString kListe = kKayit + QStringLiteral("?action=liste");
const QString kIzinler = kKayit + QStringLiteral("?action=izinler");
const QString kTalepList = QStringLiteral("ogretmen/talep/list");
const QString kTalepDurum = QStringLiteral("ogretmen/talep/durum");

// The id is a JSON value so that a case can hold it as number or text. The fixed salary and
// updated_at are relied on elsewhere: 10000 is the "unchanged" salary, and the stamp is what an
// incremental request sends as `since`.
json::object personel(json::value id, const char *ad, json::value aktif = 1, const char *departman = "egitim",
                      const char *pozisyon = "Öğretmen")
{
    return json::object{{"id", id},           {"ad_soyad", ad},        {"aktif", aktif},
                        {"departman", departman}, {"pozisyon", pozisyon}, {"maas", 10000},
                        {"updated_at", "2024-05-01 10:00:00"}};
}

// The POST endpoints serve several operations each, told apart by the body's "action". A body
// without one, or with one that is no string, gives an empty string.
QString actionOf(const FakeBackend::Request &r)
{
    const json::object body = r.jsonObject();
    const auto *a = body.if_contains("action");
    return a && a->is_string() ? QString::fromStdString(std::string(a->as_string())) : QString();
}
} // namespace

// Each case scripts the fake backend, calls start() to sign in and open the controllers, then
// drives them and checks three places: the shown state, the requests sent and the rows in the
// cache. Replies have to be scripted before start(), because the first loads run inside it.
class tst_KresPersonelKayit : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    // Replies to POSTs, keyed by the body's action. An action without an entry is answered with a
    // plain success.
    QHash<QString, R> m_post;
    FakeBackend &fake() { return FakeBackend::shared(); }
    // Looked up on each call instead of being kept, since start() registers the controllers anew
    // for each case.
    KresPersonelController &c() { return Di::find<KresPersonelController>(); }
    KresPersonelIzinController &izin() { return Di::find<KresPersonelIzinController>(); }

    // Matches on the action alone, so a request counts whichever of the two POST endpoints it went
    // to.
    QList<FakeBackend::Request> posts(const QString &action)
    {
        QList<FakeBackend::Request> out;
        for (const auto &r : fake().requests()) {
            if (r.method == "POST" && actionOf(r) == action) out << r;
        }
        return out;
    }
    void scriptPosts()
    {
        // m_post is read when a request arrives, not when the handler is registered, so a case may
        // insert its replies before or after this runs.
        const auto handler = [this](const FakeBackend::Request &r) { return m_post.value(actionOf(r), R::ok()); };
        fake().on("POST", kKayit, handler);
        fake().on("POST", kModul, handler);
    }
    // Answers each list the controllers open with; only the staff list has rows, marked as a full
    // answer and not an increment. A case that needs another reply calls fake().on() for the same
    // path afterwards, which takes the place of this one.
    void scriptReads(json::array staff)
    {
        fake().on("GET", kListe, R::ok(json::object{{"liste", staff}, {"is_delta", false}}));
        fake().on("GET", kKayit + QStringLiteral("?action=departman_liste"), R::ok(json::object{{"liste", json::array{}}}));
        fake().on("GET", kKayit + QStringLiteral("?action=pozisyon_liste"), R::ok(json::object{{"liste", json::array{}}}));
        fake().on("GET", kIzinler, R::ok(json::object{{"liste", json::array{}}}));
        fake().on("GET", kTalepList, R::ok(json::object{{"talepler", json::array{}}}));
    }
    // Signs in and registers the module's controllers; their first loads have landed.
    // `seed` runs after the sign-in (which empties the staff cache of the previous account).
    void start(const std::function<void()> &seed = {})
    {
        scriptPosts();
        QVERIFY(signIn(QStringLiteral("kres")));
        if (seed) seed();
        Di::put<KresPersonelIzinController>();
        Di::put<KresPersonelController>();
        Di::put<KresOgretmenTalepController>();
        // Opened as the staff list tab opens them.
        c().ac();
        izin().ac();
        Di::find<KresOgretmenTalepController>().ac();
        // The teacher requests are not waited for here, so cases about them wait with QTRY_COMPARE
        // on their own counts first.
        QTRY_VERIFY(c().personeller.peekPhase() != LoadPhase::loading && izin().izinler.peekPhase() != LoadPhase::loading);
    }
    // Replaces the signed-in user by one with another kres_id, as a change of institution in a
    // running app would; 0 stands for no institution.
    void setKurum(qint64 kurum)
    {
        json::object u = userOf(QStringLiteral("kres"));
        u["kres_id"] = kurum;
        Di::find<KresAuthController>().user = std::make_shared<const UserModel>(UserModel::fromJson(u));
    }
    // Ids in the order shown, so comparisons check the order too. A list without a value gives an
    // empty result.
    QList<qint64> ids()
    {
        QList<qint64> out;
        for (const Personel &r : c().personeller.valueOr().value_or(QList<Personel>{})) out << r.id;
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        PageFixture::initSession();
        QCoro::waitFor(Cache::init());
    }
    // The cache is static and outlives a case, so it is emptied along with the scripted replies;
    // otherwise rows of the last case could answer the next one's first load.
    void init()
    {
        reset();
        QCoro::waitFor(Cache::clearAll());
        m_post.clear();
        m_app = std::make_unique<AppWindow>();
    }
    // The window goes first, and only then is the work it left behind brought to its end, so
    // nothing runs on into the next case.
    void cleanup()
    {
        m_app.reset();
        finishPending();
    }

    // ---- The staff list -----------------------------------------------------------------

    void aFreshCacheAsksNothingAndARefreshAsksTheBackend()
    {
        scriptReads({personel(5, "Elif Kaya"), personel(6, "Ayşe Demir")});
        // The cache holds only row 5 while the backend would give 5 and 6, so the ids show which
        // source was used. The fetch mark is what keeps the first load from asking.
        start([] {
            Cache::setList(1, {personel(5, "Elif Kaya")}, KresPersonelController::kDataset);
            Cache::markFetch(1, KresPersonelController::kDataset);
        });
        QCOMPARE(ids(), (QList<qint64>{5}));
        QCOMPARE(fake().requests(kListe).size(), 0);
        // A pull-to-refresh within the minute still asks, without a stamp.
        QCoro::waitFor(c().reload());
        QCOMPARE(fake().requests(kListe).size(), 1);
        QVERIFY(!fake().requests(kListe).first().hasQuery(QStringLiteral("since")));
        QCOMPARE(ids(), (QList<qint64>{5, 6}));
    }

    // After merging, the number of held rows is checked against toplam_aktif. 5 and 7 plus the new
    // 9 make 3, equal to the answer's 3, so no further request is needed; in the last row 2 are
    // held against 1, and one full request follows.
    void incrementalAnswers_data()
    {
        QTest::addColumn<json::array>("delta");
        QTest::addColumn<json::value>("toplamAktif");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::addColumn<int>("fullRequests");
        // Held: 5 and 7 (row 5 held with a text id).
        QTest::newRow("merged by numeric id, new row appended")
            << json::array{personel(5, "Elif Yılmaz"), personel(9, "Deniz Ak")} << json::value(3)
            << QList<qint64>{5, 7, 9} << 0;
        QTest::newRow("nothing changed") << json::array{} << json::value(2) << QList<qint64>{5, 7} << 0;
        // Row 7 was deleted on the server: the counts differ, the whole list is asked for.
        QTest::newRow("a deleted row leaves") << json::array{} << json::value(1) << QList<qint64>{5} << 1;
    }
    void incrementalAnswers()
    {
        QFETCH(json::array, delta);
        QFETCH(json::value, toplamAktif);
        QFETCH(QList<qint64>, expected);
        QFETCH(int, fullRequests);
        scriptReads({});
        fake().on("GET", kListe, [=](const FakeBackend::Request &r) {
            // Only a request carrying the held rows' own stamp gets the increment. Anything else,
            // including the full request after a count mismatch, gets the complete list with row 5
            // alone.
            if (r.queryValue(QStringLiteral("since")) == QLatin1String("2024-05-01 10:00:00"))
                return R::ok(json::object{{"liste", delta}, {"is_delta", true}, {"toplam_aktif", toplamAktif}});
            return R::ok(json::object{{"liste", json::array{personel(5, "Elif Kaya")}}, {"toplam_aktif", 1}});
        });
        // Seeded without markFetch(), so the rows are shown but stale, and the load goes on to ask
        // with their stamp.
        start([] { Cache::setList(1, {personel("5", "Elif Kaya"), personel(7, "Zeynep Ak")}, KresPersonelController::kDataset); });
        QTRY_COMPARE(ids(), expected);
        int full = 0;
        // Requests without `since` are the ones for the whole list.
        for (const auto &r : fake().requests(kListe)) full += r.hasQuery(QStringLiteral("since")) ? 0 : 1;
        QCOMPARE(full, fullRequests);
        // The cache must end with the same number of rows as the screen; a row dropped only from
        // view would come back at the next start.
        QCOMPARE(Cache::getList(1, KresPersonelController::kDataset).size(), expected.size());
        // Row 5 was held under the text id "5", so the new name shows that the increment was
        // merged into it.
        if (!delta.empty()) QCOMPARE(c().personelBul(5)->adSoyad, QStringLiteral("Elif Yılmaz"));
    }

    void aLoadForThePreviousInstitutionIsDropped()
    {
        scriptReads({});
        start();
        // The delay keeps this answer on its way while the institution changes below.
        fake().on("GET", kListe, R::ok(json::object{{"liste", json::array{personel(1, "Eski Kurum")}}}).delayed(400));
        auto task = c().load(true);
        // The first list request came from start(); the second is the load just begun. The switch
        // must not happen before it has gone out.
        QVERIFY(fake().waitForRequests(kListe, 2));
        setKurum(2);
        fake().on("GET", kListe, R::ok(json::object{{"liste", json::array{personel(2, "Yeni Kurum")}}}));
        QCoro::waitFor(std::move(task));
        QTRY_COMPARE(ids(), (QList<qint64>{2}));
        // Waits beyond the 400 ms delay, so that the late answer has had its chance to overwrite
        // the new list.
        QTest::qWait(500);
        QCOMPARE(ids(), (QList<qint64>{2}));
        // The late rows may not be stored either: under institution 1 they would be outdated, and
        // under 2 they would be another institution's staff.
        QVERIFY(Cache::getList(1, KresPersonelController::kDataset).isEmpty());
        QCOMPARE(Cache::getList(2, KresPersonelController::kDataset).size(), 1);
    }

    void aFailedListAnswerIsReported()
    {
        scriptReads({});
        // Replaces the empty answer set by scriptReads(), so the very first load fails with
        // nothing to show; that case ends in the error phase.
        fake().on("GET", kListe, R::fail(QStringLiteral("Sunucu hatası"), 500));
        start();
        QCOMPARE(c().personeller.peekPhase(), LoadPhase::error);
        // With rows shown, a failed renewal keeps them and says so.
        Cache::setList(1, {personel(5, "Elif Kaya")}, KresPersonelController::kDataset);
        QCoro::waitFor(c().load());
        QCOMPARE(ids(), (QList<qint64>{5}));
        QTRY_VERIFY(toastShows(QStringLiteral("Sunucu hatası")));
    }

    // ---- Adding and changing a staff member -----------------------------------------------

    void salaryFollowUpOfANewMember_data()
    {
        QTest::addColumn<bool>("ayarOk");
        QTest::addColumn<int>("bordroRequests");
        QTest::newRow("setting and payslip") << true << 1;
        QTest::newRow("setting refused, reported") << false << 0;
    }
    void salaryFollowUpOfANewMember()
    {
        QFETCH(bool, ayarOk);
        QFETCH(int, bordroRequests);
        scriptReads({});
        // The new id comes back as text. It must go out as 42 in the setting's personel_id and be
        // stored as the number 42 in the cache.
        m_post.insert(QStringLiteral("ekle"), R::ok(json::object{{"id", "42"}, {"ad_soyad", "Elif Kaya"}}));
        if (!ayarOk) m_post.insert(QStringLiteral("maas_ayar_kaydet"), R::fail(QStringLiteral("Ayar reddedildi")));
        start();
        // True in both rows of the table: the member was added, and a refused salary setting does
        // not turn that into a failure.
        QVERIFY(QCoro::waitFor(c().ekle({.adSoyad = QStringLiteral("Elif Kaya"), .departman = QStringLiteral("egitim"), .maas = 15000.0})));
        const auto ayar = posts(QStringLiteral("maas_ayar_kaydet"));
        QCOMPARE(ayar.size(), 1);
        const json::object body = ayar.first().jsonObject();
        QCOMPARE(JsonParse::asDouble(body.if_contains("brut_maas")), 15000.0);
        QCOMPARE(JsonParse::asInt(body.if_contains("personel_id")), 42);
        // The net is the backend's to work out, never the gross copied over.
        QVERIFY(!body.contains("net_maas"));
        QCOMPARE(posts(QStringLiteral("bordro_olustur")).size(), bordroRequests);
        QCOMPARE(toastShows(QStringLiteral("Ayar reddedildi")), !ayarOk);
        QCOMPARE(Cache::getList(1, KresPersonelController::kDataset).first().at("id"), json::value(42));
    }

    // The new salary is compared with the held row's 10000: 12500.5 sends the setting once, 10000
    // sends none. The half also shows that the fraction is not cut off.
    void aChangedSalaryReachesTheSetting_data()
    {
        QTest::addColumn<double>("maas");
        QTest::addColumn<int>("ayarRequests");
        QTest::newRow("changed") << 12500.5 << 1;
        QTest::newRow("unchanged") << 10000.0 << 0;
    }
    void aChangedSalaryReachesTheSetting()
    {
        QFETCH(double, maas);
        QFETCH(int, ayarRequests);
        scriptReads({personel(5, "Elif Kaya")});
        start();
        QVERIFY(QCoro::waitFor(c().guncelle({.id = 5, .adSoyad = QStringLiteral("Elif Kaya"), .maas = maas})));
        const auto ayar = posts(QStringLiteral("maas_ayar_kaydet"));
        QCOMPARE(ayar.size(), ayarRequests);
        // first() may not be called on an empty list, which is what the "unchanged" row leaves.
        if (ayarRequests) QCOMPARE(JsonParse::asDouble(ayar.first().jsonObject().if_contains("brut_maas")), maas);
    }

    // Without an id the edit is turned down before any request, with a message to the user instead
    // of a silent false.
    void anEditWithoutIdSendsNothing()
    {
        scriptReads({});
        start();
        QVERIFY(!QCoro::waitFor(c().guncelle({.adSoyad = QStringLiteral("Elif")})));
        QCOMPARE(posts(QStringLiteral("guncelle")).size(), 0);
        QTRY_VERIFY(toastShows(QStringLiteral("ID eksik")));
    }

    // ---- Record actions ------------------------------------------------------------------

    void actionsFindRowsHeldWithTextIds()
    {
        scriptReads({personel("7", "Elif Kaya"), personel(8, "Zeynep Ak")});
        // The new state is taken from the answer's yeni_durum, here 0, which makes row 7 inactive.
        m_post.insert(QStringLiteral("aktif_pasif"), R::ok(json::object{{"yeni_durum", 0}}));
        start();
        QCoro::waitFor(c().aktifPasifDegistir(7));
        QVERIFY(!c().personelBul(7)->aktif);
        // Row 8 is the one active member left after row 7 was switched off.
        QCOMPARE(c().aktifAdet.peek(), 1);
        // The delete has to find the text id "7" in the shown list as well as in the cached one;
        // both are checked below.
        QVERIFY(QCoro::waitFor(c().sil(7)));
        QCOMPARE(ids(), (QList<qint64>{8}));
        QCOMPARE(Cache::getList(1, KresPersonelController::kDataset).size(), 1);
    }

    void aPhotoAddressUnderUrlIsKept()
    {
        scriptReads({personel("7", "Elif Kaya")});
        // The address comes under "url" here, while the cached row keeps it as foto_url.
        fake().on("POST", QStringLiteral("kurum/kurum_personel/kurum_personel_foto_yukle.php"),
                  R::ok(json::object{{"url", "/uploads/personel/7.jpg"}}));
        start();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("foto.png"));
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(path));
        QVERIFY(QCoro::waitFor(c().fotoYukle(7, path)));
        QVERIFY(c().personelBul(7)->fotoUrl);
        // Only the end is compared, because the model may hold a full address; the cached row is
        // compared whole and keeps the path just as the backend sent it.
        QVERIFY(c().personelBul(7)->fotoUrl->endsWith(QStringLiteral("/uploads/personel/7.jpg")));
        QCOMPARE(Cache::getList(1, KresPersonelController::kDataset).first().at("foto_url"), json::value("/uploads/personel/7.jpg"));
    }

    // Years are counted by calendar date and not as days divided by 365. From 2020-03-02 to
    // 2025-03-01 is 1825 days, exactly 5 x 365, yet the fifth anniversary is a day away, so the
    // result is 4. The leave follows the years: 0 below one, 14 from one, 20 from five, 26 from
    // fifteen.
    void seniorityFollowsCalendarAnniversaries_data()
    {
        QTest::addColumn<QString>("giris");
        QTest::addColumn<int>("kidem");
        QTest::addColumn<int>("hak");
        // Today is 2025-03-01: four leap-free blocks of 365 days would reach earlier.
        QTest::newRow("a day before the first anniversary") << "2024-03-02" << 0 << 0;
        QTest::newRow("the first anniversary") << "2024-03-01" << 1 << 14;
        QTest::newRow("a day before five years") << "2020-03-02" << 4 << 14;
        QTest::newRow("five years") << "2020-03-01" << 5 << 20;
        QTest::newRow("a day before fifteen years") << "2010-03-02" << 14 << 20;
        // The time after the date must not make the value unreadable or delay the anniversary.
        QTest::newRow("fifteen years") << "2010-03-01 08:30:00" << 15 << 26;
        // A future hiring date gives -1 years, and the leave must then be 0 and not fall into one
        // of the paid steps.
        QTest::newRow("hired tomorrow") << "2025-03-02" << -1 << 0;
        // Text that is no date gives 0 years and 0 days, the same as a member in the first year.
        QTest::newRow("no date") << "belirsiz" << 0 << 0;
    }
    void seniorityFollowsCalendarAnniversaries()
    {
        QFETCH(QString, giris);
        QFETCH(int, kidem);
        QFETCH(int, hak);
        const json::object row{{"ise_giris_tarihi", json::string(giris.toStdString())}};
        // Today is passed in, so the expected values hold on whatever day the test runs.
        const QDate bugun(2025, 3, 1);
        QCOMPARE(KresPersonelController::kidemYili(row, bugun), kidem);
        QCOMPARE(KresPersonelController::yillikIzinHakki(row, bugun), hak);
    }

    // The same position name exists in both departments, so counting by name alone would mix them.
    // Row 4 is inactive and left out, which is why "idari" gives 1 and not 2.
    void positionHoldersAreCountedPerDepartment()
    {
        scriptReads({personel(1, "A", 1, "egitim", "Öğretmen"), personel(2, "B", 1, "egitim", "Öğretmen"),
                     personel(3, "C", 1, "idari", "Öğretmen"), personel(4, "D", 0, "idari", "Öğretmen")});
        start();
        QCOMPARE(c().departmanPozisyonSayisi(QStringLiteral("egitim"), QStringLiteral("Öğretmen")), 2);
        QCOMPARE(c().departmanPozisyonSayisi(QStringLiteral("idari"), QStringLiteral("Öğretmen")), 1);
    }

    // ---- Leave ---------------------------------------------------------------------------

    void aLeaveSaveWhileOneRunsDoesNothing()
    {
        scriptReads({});
        // The delay keeps the first save open long enough for the second call to meet it.
        m_post.insert(QStringLiteral("izin_ekle"), R::ok(json::object{{"id", 3}}).delayed(300));
        start();
        const IzinFormu form{.personelId = 5, .baslangic = QStringLiteral("2025-03-10"), .bitis = QStringLiteral("2025-03-10"), .gunSayisi = 1};
        auto first = izin().ekle(form);
        // Busy is set as soon as ekle() is called, before the event loop runs; a second press in
        // the same moment is therefore already refused.
        QVERIFY(izin().kaydetme.peekBusy());
        QVERIFY(!QCoro::waitFor(izin().ekle(form)));
        QVERIFY(QCoro::waitFor(std::move(first)));
        QCOMPARE(posts(QStringLiteral("izin_ekle")).size(), 1);
    }

    void nothingIsSentWithoutAnInstitution()
    {
        scriptReads({});
        start();
        // The institution is taken away after the controllers have loaded, so the check has to be
        // made at the time of saving.
        setKurum(0);
        QVERIFY(!QCoro::waitFor(izin().ekle({.personelId = 5})));
        QVERIFY(!QCoro::waitFor(izin().guncelle({.id = 3, .personelId = 5})));
        QCOMPARE(posts(QStringLiteral("izin_ekle")).size() + posts(QStringLiteral("izin_guncelle")).size(), 0);
    }

    // The leave row is held as "17" and decided on by the number 17. Once the answer is in, it
    // moves from the waiting count to the approved one.
    void aDecisionIsSentOnceAndFindsATextId()
    {
        scriptReads({});
        fake().on("GET", kIzinler, R::ok(json::object{{"liste", json::array{json::object{{"id", "17"}, {"durum", "bekliyor"}}}}}));
        m_post.insert(QStringLiteral("izin_durum"), R::ok().delayed(200));
        start();
        QCOMPARE(izin().bekleyenSayisi(), 1);
        auto first = izin().durumGuncelle(17, QStringLiteral("onaylandi"));
        // Awaited while the first decision is still in its 200 ms delay; it returns without a
        // request of its own.
        QCoro::waitFor(izin().durumGuncelle(17, QStringLiteral("onaylandi")));
        QCoro::waitFor(std::move(first));
        QCOMPARE(posts(QStringLiteral("izin_durum")).size(), 1);
        QCOMPARE(izin().onaylananSayisi(), 1);
        QCOMPARE(izin().bekleyenSayisi(), 0);
    }

    // ---- Teacher requests ------------------------------------------------------------------

    void statusChangesOnTwoCardsBothGoThrough()
    {
        scriptReads({});
        fake().on("GET", kTalepList,
                  R::ok(json::object{{"talepler", json::array{json::object{{"id", 11}, {"durum", "beklemede"}},
                                                              json::object{{"id", "12"}, {"durum", "beklemede"}}}}}));
        // The delay makes the three calls below overlap, so the cards are really in progress
        // together.
        fake().on("POST", kTalepDurum, R::ok().delayed(200));
        start();
        auto &t = Di::find<KresOgretmenTalepController>();
        QTRY_COMPARE(t.bekleyenSayisi(), 2);
        // The running state is kept per request id: 11 and 12 go out side by side, while the
        // repeated 11 is held back. That leaves 2 requests from 3 calls; one flag for the whole
        // controller would have lost the second card's decision.
        auto first = t.durumGuncelle(11, QStringLiteral("onaylandi"), QStringLiteral("Uygun"));
        auto second = t.durumGuncelle(12, QStringLiteral("reddedildi"), std::nullopt);
        // The same card pressed again while it runs does nothing.
        QCoro::waitFor(t.durumGuncelle(11, QStringLiteral("onaylandi"), std::nullopt));
        QCoro::waitFor(std::move(first));
        QCoro::waitFor(std::move(second));
        QCOMPARE(fake().requests(kTalepDurum).size(), 2);
        QCOMPARE(t.onaylananSayisi(), 1);
        // Request 12 is held under a text id, so this count also shows that the number found it.
        QCOMPARE(t.reddedilenSayisi(), 1);
    }

    void anotherAccountNeverSeesTheRequests()
    {
        scriptReads({});
        fake().on("GET", kTalepList, R::ok(json::object{{"talepler", json::array{json::object{{"id", 11}, {"durum", "beklemede"}}}}}));
        start();
        auto &t = Di::find<KresOgretmenTalepController>();
        QTRY_COMPARE(t.bekleyenSayisi(), 1);
        // Delayed so that the next check runs before the new account's answer can arrive; the old
        // answer was immediate and would hide the difference.
        fake().on("GET", kTalepList, R::ok(json::object{{"talepler", json::array{}}}).delayed(300));
        json::object u = userOf(QStringLiteral("kres"), 9);
        u["kres_id"] = 2;
        Di::find<KresAuthController>().user = std::make_shared<const UserModel>(UserModel::fromJson(u));
        // Read straight after the user changes, without waiting: the old rows must be gone at
        // once, not when the new list lands.
        QCOMPARE(t.bekleyenSayisi(), 0);
        QTRY_VERIFY(t.talepler.peekPhase() == LoadPhase::empty);
    }

    // The whole value has to be a number: "7a" gives 0, not the 7 it starts with. Null gives 0 as
    // well, so 0 means no usable id.
    void intIdReadsWholeNumbers_data()
    {
        QTest::addColumn<json::value>("value");
        QTest::addColumn<qint64>("id");
        QTest::newRow("7") << json::value(7) << qint64(7);
        QTest::newRow("\"7\"") << json::value("7") << qint64(7);
        QTest::newRow("7.0") << json::value(7.0) << qint64(7);
        QTest::newRow("\"7a\"") << json::value("7a") << qint64(0);
        QTest::newRow("null") << json::value(nullptr) << qint64(0);
    }
    void intIdReadsWholeNumbers()
    {
        QFETCH(json::value, value);
        QFETCH(qint64, id);
        QCOMPARE(OgretmenTalebi::fromJson(json::object{{"id", value}}).id, id);
    }
};

QTEST_MAIN(tst_KresPersonelKayit)
#include "tst_kres_personel_kayit.moc"
