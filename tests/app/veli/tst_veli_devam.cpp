// The parent's attendance page against the fake backend: records and statistic must both load,
// a change of child that fails leaves nothing of the previous child, notices are filed and
// withdrawn, and the trend helpers.
#include "platform/reactive/di.h"
#include "support/page_fixture.h"
#include "support/tarih_secimi.h"
#include "veli_cocuk_secimi.h"

#include "app/modules/veli/controllers/veli_devam_controller.h"
#include "app/modules/veli/views/veli_devam_view.h"
#include "app/routes/veli/veli_routes.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// These names serve both to stub a reply with on() and to look up what was sent with requests(),
// so a stub and the check on it speak of the same endpoint.
const QString kList = QStringLiteral("yoklama/list");
const QString kIst = QStringLiteral("yoklama/istatistik");
const QString kIzin = QStringLiteral("yoklama/izin/list");
const QString kOlustur = QStringLiteral("yoklama/izin/olustur");
const QString kSil = QStringLiteral("yoklama/izin/sil");

// One attendance record of child 7. The day is counted back from today, so 0 is today and 2 the
// day before yesterday, which keeps the record recent whenever the test runs.
json::object kayit(int id, int gunOnce, const char *durum)
{
    return json::object{{"id", id},
                        {"kres_id", 1},
                        {"sinif_id", 3},
                        {"cocuk_id", 7},
                        {"tarih", QDate::currentDate().addDays(-gunOnce).toString(Qt::ISODate).toStdString()},
                        {"durum", durum}};
}

// Wraps the records as the list endpoint's reply. With no records it still gives a "yoklamalar"
// key with an empty array: a successful reply without records, which is not the same case as a
// failed read.
json::object kayitlar(std::initializer_list<json::object> k)
{
    json::array a;
    for (const auto &o : k) a.push_back(o);
    return json::object{{"yoklamalar", a}};
}

// Only the rate varies. The day counts stay at 8, 1 and 1 whatever yuzde is, so a test must not
// expect the two to agree.
json::object istatistik(double yuzde)
{
    return json::object{{"durumlar", json::object{{"var", 8}, {"yok", 1}, {"gec", 1}, {"izinli", 0}, {"hasta", 0}}},
                        {"katilim_yuzdesi", yuzde}};
}

// Both own and foreign notices carry the same veli_id, so "benim" (sent as 1 or 0) is the one
// field that tells the page whose notice it is.
json::object izin(int id, bool benim)
{
    return json::object{{"id", id},       {"cocuk_id", 7},       {"veli_id", 4},
                        {"baslangic", "2026-12-20"}, {"bitis", "2026-12-22"}, {"sebep", "hastalik"},
                        {"aciklama", "Grip"}, {"durum", "bildirildi"}, {"benim", benim ? 1 : 0}};
}

// Builds the record through fromJson(), so the helpers under test get what a parsed reply would
// give. Every record has id 1; only day and status tell them apart.
YoklamaKaydi k(int gunOnce, const char *durum)
{
    return YoklamaKaydi::fromJson(kayit(1, gunOnce, durum));
}
} // namespace

// Each test registers its replies first and opens the page after that, because opening already
// sends the reads. Requests are then read back from the fake backend, while page and controller
// are checked for what they made of the replies.
class tst_VeliDevam : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }
    // Looked up on each call and not stored, as the window is built anew for every test.
    VeliDevamController &c() { return Di::find<VeliDevamController>(); }

    // Registers children 7 and 8 before the page opens with one of them active, so that a test can
    // later switch to 8. Replies must be in place before this call.
    QWidget *open(qint64 cocuk = 7)
    {
        VeliCocukSecimi::cocuklar({7, 8});
        return m_app->openAs(QStringLiteral("veli"), AppRoutes::veliDevamDurumu, {}, VeliCocukSecimi::aktifCocukla(cocuk));
    }

private Q_SLOTS:
    void init()
    {
        // The backend is shared by all tests, so replies and recorded requests of the previous
        // test have to go before a new window can send anything.
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup() { m_app.reset(); }

    // A failed read of the records or of the statistic is the page's error, never
    // "Devam kaydı yok" or a rate of 0.
    void yukleme_data()
    {
        QTest::addColumn<bool>("kayitOk");
        QTest::addColumn<bool>("istOk");
        QTest::addColumn<QString>("faz");
        QTest::newRow("ikisi de") << true << true << "loadContent";
        // One failure is enough: the other read succeeds in this row and the next, and the page
        // must still end in the error phase.
        QTest::newRow("kayıtlar hatalı") << false << true << "loadError";
        QTest::newRow("istatistik hatalı") << true << false << "loadError";
    }
    void yukleme()
    {
        QFETCH(bool, kayitOk);
        QFETCH(bool, istOk);
        QFETCH(QString, faz);
        fake().on("GET", kList, kayitOk ? R::ok(kayitlar({kayit(1, 1, "var"), kayit(2, 2, "gec")})) : R::fail(QStringLiteral("Sunucu hatası")));
        fake().on("GET", kIst, istOk ? R::ok(istatistik(92.4)) : R::fail(QStringLiteral("Sunucu hatası")));
        // The notices load in every row, so the phase depends on the records and the statistic
        // alone.
        fake().on("GET", kIzin, R::ok(json::object{{"izinler", json::array{}}}));
        QWidget *page = open();
        QVERIFY(page);
        QTRY_COMPARE(loadPhaseOf(page), faz);
        if (faz == QLatin1String("loadContent")) {
            // The rate of 92.4 appears without its decimals and with the percent sign in front.
            QVERIFY(showsText(page, QStringLiteral("%92")));
            QVERIFY(!showsText(page, QStringLiteral("Devam kaydı yok")));
        } else {
            QVERIFY(!showsText(page, QStringLiteral("Devam kaydı yok")));
            // A rate of 0 is what an unread statistic would look like if its missing value were
            // drawn as a number.
            QVERIFY(!showsText(page, QStringLiteral("%0")));
            QVERIFY(byName(page, QStringLiteral("Tekrar dene")));
        }
        // Holds for the failing rows too, since the query is sent before the outcome is known: it
        // names the active child and ends the period today.
        const auto istek = requests(kList).last();
        QCOMPARE(istek.queryValue(QStringLiteral("cocuk_id")), QStringLiteral("7"));
        QCOMPARE(istek.queryValue(QStringLiteral("bitis")), QDate::currentDate().toString(Qt::ISODate));
    }

    // Another child whose reads fail: nothing of the first child stays.
    void cocukDegisir()
    {
        // The reply is chosen per request by the child it asks for, so the same stub serves the
        // first load and fails the one after the switch.
        fake().on("GET", kList, [](const FakeBackend::Request &r) {
            return r.queryValue(QStringLiteral("cocuk_id")) == QLatin1String("7") ? R::ok(kayitlar({kayit(1, 1, "var")}))
                                                                                   : R::fail(QStringLiteral("Bağlantı yok"));
        });
        // The statistic succeeds for both children, so the error after the switch comes from the
        // records.
        fake().on("GET", kIst, R::ok(istatistik(80)));
        fake().on("GET", kIzin, [](const FakeBackend::Request &r) {
            return r.queryValue(QStringLiteral("cocuk_id")) == QLatin1String("7") ? R::ok(json::object{{"izinler", json::array{izin(3, true)}}})
                                                                                   : R::fail(QStringLiteral("Bağlantı yok"));
        });
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        // The notices have a request of their own, so they may arrive after the content phase.
        // Seeing them here gives the later check that they are gone its meaning.
        QTRY_VERIFY(showsText(page, QStringLiteral("İzin Bildirimlerim")));
        QVERIFY(VeliCocukSecimi::aktifSec(8));
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        QVERIFY(!showsText(page, QStringLiteral("İzin Bildirimlerim")));
        // The value must be dropped in the controller as well, not just hidden by the error view.
        QVERIFY(!c().izinler.hasValue());
    }

    // Withdrawing one's own notice: one request however often it is clicked; a refusal keeps it.
    void izinSil_data()
    {
        QTest::addColumn<bool>("kabul");
        QTest::newRow("kabul") << true;
        QTest::newRow("ret") << false;
    }
    void izinSil()
    {
        QFETCH(bool, kabul);
        fake().on("GET", kList, R::ok(kayitlar({})));
        fake().on("GET", kIst, R::ok(istatistik(0)));
        // The first read gives two notices, later reads only notice 4. After an accepted
        // withdrawal the reload therefore leaves one; after a refusal two must remain, and a
        // reload would show up as one.
        fake().on("GET", kIzin, R::ok(json::object{{"izinler", json::array{izin(3, true), izin(4, false)}}}))
            .times(1)
            .then(R::ok(json::object{{"izinler", json::array{izin(4, false)}}}));
        // The delay keeps the first request unanswered while the second call is made; with an
        // instant reply the two calls might not overlap.
        fake().on("POST", kSil, kabul ? R::ok().delayed(150) : R::fail(QStringLiteral("Okundu, silinemez")).delayed(150));
        QWidget *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("İzin Bildirimlerim")));
        // Only one's own notice can be withdrawn.
        int silButonlari = 0;
        // Counts the buttons a user can see, so one that exists but is hidden does not count.
        // Notice 3 is one's own and notice 4 is not, which gives 1.
        for (QWidget *w : page->findChildren<QWidget *>())
            if (w->accessibleName().startsWith(QStringLiteral("Sil: ")) && w->isVisibleTo(page->window())) ++silButonlari;
        QCOMPARE(silButonlari, 1);
        QWidget *sil = nullptr;
        for (QWidget *w : page->findChildren<QWidget *>())
            if (w->accessibleName().startsWith(QStringLiteral("Sil: ")) && w->isVisibleTo(page->window())) sil = w;
        QVERIFY(sil);
        // Starts as true, so the check below passes only if the second call really returned false.
        bool ikinci = true;
        // Controller and flag are passed as parameters, because a coroutine lambda's captures live
        // in the lambda object and not in the coroutine's own frame.
        QCoro::waitFor([](VeliDevamController &c, bool &ikinci) -> QCoro::Task<> {
            // A QCoro task runs as soon as it is called, up to its first suspension. So the first
            // call has its request under way when the second begins, as with two quick clicks.
            auto a = c.izinSil(3);
            auto b = c.izinSil(3);
            ikinci = co_await std::move(b);
            // The first call is awaited as well, so its reply has been handled before the checks
            // start.
            co_await std::move(a);
        }(c(), ikinci));
        QVERIFY(!ikinci);
        QCOMPARE(requests(kSil).size(), 1);
        QCOMPARE(requests(kSil).first().jsonObject().at("id").to_number<qint64>(), 3);
        if (kabul) {
            QTRY_VERIFY(toastShows(QStringLiteral("İzin bildirimi silindi.")));
            QTRY_COMPARE(c().izinler.value().size(), 1);
        } else {
            // The server's own reason for the refusal must reach the user, not a general message.
            QTRY_VERIFY(toastShows(QStringLiteral("İzin|Okundu, silinemez")));
            QCOMPARE(c().izinler.value().size(), 2);
        }
        QVERIFY(!c().silme.peekAny());
    }

    // Filing a notice from the form: what reaches the backend; a blank note is not sent.
    void izinBildir_data()
    {
        // The underscore is needed: "not" is a reserved word in C++, another spelling of "!".
        QTest::addColumn<QString>("not_");
        QTest::addColumn<bool>("aciklamaVar");
        QTest::newRow("notlu") << "Doktor randevusu" << true;
        // Three spaces count as no note. The "aciklama" key must then be missing from the body
        // altogether, not sent as an empty text.
        QTest::newRow("boş not") << "   " << false;
    }
    void izinBildir()
    {
        QFETCH(QString, not_);
        QFETCH(bool, aciklamaVar);
        fake().on("GET", kList, R::ok(kayitlar({})));
        fake().on("GET", kIst, R::ok(istatistik(0)));
        fake().on("GET", kIzin, R::ok(json::object{{"izinler", json::array{}}}));
        fake().on("POST", kOlustur, R::ok());
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QVERIFY(click(page, QStringLiteral("İzin Bildir")));
        VeliIzinFormu *form = nullptr;
        // The form is searched from the window, not the page, and the assignment sits inside the
        // macro so that the search is repeated until the form exists.
        QTRY_VERIFY((form = m_app->window->findChild<VeliIzinFormu *>()) != nullptr);
        // The days are picked in the kit's own dialog over the form, by keyboard.
        QTRY_VERIFY(byName(form, QStringLiteral("Başlangıç tarihi")));
        QVERIFY(click(form, QStringLiteral("Başlangıç tarihi")));
        TarihSecimi::sec(m_app->window.get(), QDate::currentDate().addDays(3));
        QTRY_COMPARE(form->bitis(), QDate::currentDate().addDays(3));   // the end follows the start
        QVERIFY(click(form, QStringLiteral("Bitiş tarihi")));
        // Today lies three days before the chosen start, so this pick must leave the end at today
        // + 3.
        TarihSecimi::sec(m_app->window.get(), QDate::currentDate());
        QCOMPARE(form->bitis(), QDate::currentDate().addDays(3));   // never before the start
        QVERIFY(type(form, QStringLiteral("Açıklama (opsiyonel)"), not_));
        QVERIFY(click(form, QStringLiteral("Bildir")));
        QTRY_COMPARE(requests(kOlustur).size(), 1);
        const json::object body = requests(kOlustur).first().jsonObject();
        // The test never touches the reason, so this is the one the form starts with.
        QCOMPARE(QString::fromStdString(std::string(body.at("sebep").as_string())), QStringLiteral("izin"));
        QCOMPARE(QString::fromStdString(std::string(body.at("baslangic").as_string())), QDate::currentDate().addDays(3).toString(Qt::ISODate));
        QCOMPARE(body.contains("aciklama"), aciklamaVar);
        QTRY_VERIFY(toastShows(QStringLiteral("İzin bildiriminiz iletildi.")));
    }

    // The notice goes for the child the form was opened for, also when another child became
    // active while the form was open.
    void izinFormunCocugu()
    {
        fake().on("GET", kList, R::ok(kayitlar({})));
        fake().on("GET", kIst, R::ok(istatistik(0)));
        fake().on("GET", kIzin, R::ok(json::object{{"izinler", json::array{}}}));
        fake().on("POST", kOlustur, R::ok());
        QWidget *page = open(7);
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QVERIFY(click(page, QStringLiteral("İzin Bildir")));
        VeliIzinFormu *form = nullptr;
        QTRY_VERIFY((form = m_app->window->findChild<VeliIzinFormu *>()) != nullptr);
        QVERIFY(VeliCocukSecimi::aktifSec(8));
        // Waits until the page has asked for child 8's notices, so the switch has taken effect
        // before the form is sent.
        QTRY_COMPARE(requests(kIzin).last().queryValue(QStringLiteral("cocuk_id")), QStringLiteral("8"));
        QVERIFY(click(form, QStringLiteral("Bildir")));
        QTRY_COMPARE(requests(kOlustur).size(), 1);
        // Child 7 was active when the form opened; reading the active child only on sending would
        // give 8 here.
        QCOMPARE(requests(kOlustur).first().jsonObject().at("cocuk_id").to_number<qint64>(), 7);
        QTRY_VERIFY(toastShows(QStringLiteral("İzin bildiriminiz iletildi.")));
    }

    void ardisik_data()
    {
        QTest::addColumn<QStringList>("durumlar");   // newest first
        QTest::addColumn<int>("beklenen");
        // Counting runs from the newest day back. "yok", "hasta" and "yok" make 3, then "izinli"
        // ends the run and the last "yok" is not reached. Sickness counts as absence, excused
        // leave does not.
        QTest::newRow("üç") << QStringList{"yok", "hasta", "yok", "izinli", "yok"} << 3;
        QTest::newRow("izinli keser") << QStringList{"yok", "izinli", "yok"} << 1;
        // Presence on the newest day gives 0 at once, whatever lies before it.
        QTest::newRow("geldi") << QStringList{"var", "yok"} << 0;
    }
    void ardisik()
    {
        QFETCH(QStringList, durumlar);
        QFETCH(int, beklenen);
        QList<YoklamaKaydi> l;
        // The index is also the age in days: durumlar[0] becomes today's record and is appended
        // last.
        for (int i = durumlar.size() - 1; i >= 0; --i)   // given oldest first: the order must not matter
            l << k(i, durumlar[i].toUtf8().constData());
        QCOMPARE(VeliDevamController::ardisikDevamsizlik(l), beklenen);
    }

    void trend_data()
    {
        QTest::addColumn<int>("kayitSayisi");
        QTest::addColumn<bool>("eskiVar");
        QTest::addColumn<bool>("var");
        // Five records are too few even though both periods are covered. Six are enough, but only
        // if some are old, as the next two rows show.
        QTest::newRow("beş kayıt") << 5 << true << false;
        QTest::newRow("yalnız yeni") << 6 << false << false;
        QTest::newRow("ikisi de") << 6 << true << true;
    }
    void trend()
    {
        QFETCH(int, kayitSayisi);
        QFETCH(bool, eskiVar);
        QFETCH(bool, var);
        QList<YoklamaKaydi> l;
        // With eskiVar every odd index is moved more than 40 days back: six records give ages 0,
        // 41, 2, 43, 4 and 45, three recent and three old. Without it they lie 0 to 5 days back.
        // Indexes divisible by 3 are absences, so both statuses occur.
        for (int i = 0; i < kayitSayisi; ++i)
            l << k(eskiVar && i % 2 ? 40 + i : i, i % 3 ? "var" : "yok");
        // Only whether a trend exists is checked, not its size or direction.
        QCOMPARE(VeliDevamController::katilimTrendi(l, QDateTime::currentDateTime()).has_value(), var);
    }
};

// The pages are widgets, so a GUI application object is needed. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_VeliDevam)
#include "tst_veli_devam.moc"
