// The parent's activity permissions against the fake backend: the list and its order, a decision
// that rolls back, a decision never sent for another child's activity, each activity's own
// progress row, and a change of child that fails.
#include "platform/reactive/di.h"
#include "support/page_fixture.h"
#include "veli_cocuk_secimi.h"

#include "app/modules/veli/controllers/veli_aktivite_controller.h"
#include "app/routes/core/app_routes.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kList = QStringLiteral("aktiviteler/list");
const QString kKarar = QStringLiteral("aktiviteler/karar_ver");

json::object aktivite(int id, const char *ad, int gun, const char *durum, std::optional<double> ucret = {})
{
    json::object o{{"id", id}, {"kres_id", 1}, {"ad", ad}, {"tarih", QDate::currentDate().addDays(gun).toString(Qt::ISODate).toStdString()},
                   {"izin_durum", durum}};
    if (ucret)
        o["ucret"] = *ucret;
    return o;
}

json::object liste(std::initializer_list<json::object> l)
{
    json::array a;
    for (const auto &o : l) a.push_back(o);
    return json::object{{"aktiviteler", a}};
}
} // namespace

class tst_VeliAktiviteIzinleri : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }
    VeliAktivitelerController &c() { return Di::find<VeliAktivitelerController>(); }

    QWidget *open()
    {
        VeliCocukSecimi::cocuklar({7, 8});
        return m_app->openAs(QStringLiteral("veli"), AppRoutes::veliAktiviteIzinleri, {}, VeliCocukSecimi::aktifCocukla(7));
    }

    AktiviteIzinDurum durumOf(qint64 id)
    {
        for (const AktiviteModel &a : c().aktiviteler.value())
            if (a.id() == id) return a.izinDurum();
        return AktiviteIzinDurum::beklemede;
    }

private Q_SLOTS:
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup() { m_app.reset(); }

    void liste_()
    {
        fake().on("GET", kList, R::ok(liste({aktivite(1, "Müze gezisi", 7, "beklemede", 150.5), aktivite(2, "Tiyatro", -1, "onaylandi"),
                                             aktivite(3, "Piknik", -2, "reddedildi")})));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QVERIFY(byName(page, QStringLiteral("Bekleyen: 1")));
        QVERIFY(showsText(page, QStringLiteral("3 aktivite")));
        QVERIFY(showsText(page, QStringLiteral("150.50 ₺")));
        const QList<AktiviteModel> sirali = VeliAktivitelerController::sirali(c().aktiviteler.value());
        QCOMPARE(sirali.at(0).id(), 1);
        QCOMPARE(sirali.at(1).id(), 3);
        QCOMPARE(requests(kList).last().queryValue(QStringLiteral("cocuk_id")), QStringLiteral("7"));
    }

    // An answer whose record has its id as text ends in an error with a retry, never on the
    // skeletons for good.
    void okunamayanKayitHataOlur()
    {
        json::object bozuk = aktivite(1, "Müze gezisi", 7, "beklemede");
        bozuk["id"] = "1";
        fake().on("GET", kList, R::ok(liste({bozuk})));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        QVERIFY(showsText(page, QStringLiteral("Tekrar dene")));
        fake().on("GET", kList, R::ok(liste({aktivite(1, "Müze gezisi", 7, "beklemede")})));
        QVERIFY(click(page, QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
    }

    void ucret_data()
    {
        QTest::addColumn<double>("ucret");
        QTest::addColumn<QString>("metin");
        QTest::newRow("tam") << 150.0 << "150";
        QTest::newRow("kesirli") << 150.5 << "150.50";
    }
    void ucret()
    {
        QFETCH(double, ucret);
        QFETCH(QString, metin);
        QCOMPARE(VeliAktivitelerController::ucretMetni(ucret), metin);
    }

    // The card flips at once and back on a refusal; the other activity's decision runs beside
    // it without freeing its row.
    void karar()
    {
        fake().on("GET", kList, R::ok(liste({aktivite(1, "Müze gezisi", 7, "beklemede"), aktivite(2, "Tiyatro", 8, "beklemede")})));
        fake().on("POST", kKarar, [](const FakeBackend::Request &r) {
            return r.jsonObject().at("aktivite_id").to_number<qint64>() == 1 ? R::fail(QStringLiteral("Süre doldu")).delayed(400) : R::ok().delayed(100);
        });
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        bool bir = true, iki = false;
        c().spawn([](VeliAktivitelerController &c, bool &s) -> QCoro::Task<> { s = co_await c.kararVer(7, 1, QStringLiteral("onaylandi")); }(c(), bir));
        QCOMPARE(durumOf(1), AktiviteIzinDurum::onaylandi);
        c().spawn([](VeliAktivitelerController &c, bool &s) -> QCoro::Task<> { s = co_await c.kararVer(7, 2, QStringLiteral("reddedildi")); }(c(), iki));
        QTRY_VERIFY(!c().kararlar.peekBusy(2));
        QVERIFY(c().kararlar.peekBusy(1));
        QTRY_VERIFY(!c().kararlar.peekBusy(1));
        QTRY_VERIFY(toastShows(QStringLiteral("Karar kaydedilemedi|Süre doldu")));
        QCOMPARE(durumOf(1), AktiviteIzinDurum::beklemede);
        QCOMPARE(durumOf(2), AktiviteIzinDurum::reddedildi);
        QVERIFY(!bir);
        QVERIFY(iki);
        const json::object body = requests(kKarar).first().jsonObject();
        QCOMPARE(body.at("cocuk_id").to_number<qint64>(), 7);
    }

    // After a switch to another child whose list has not come, no decision goes out for the
    // previous child's activity; the failed load is an error.
    void cocukDegisir()
    {
        fake().on("GET", kList, [](const FakeBackend::Request &r) {
            return r.queryValue(QStringLiteral("cocuk_id")) == QLatin1String("7") ? R::ok(liste({aktivite(1, "Müze gezisi", 7, "beklemede")}))
                                                                                   : R::fail(QStringLiteral("Bağlantı yok"));
        });
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QVERIFY(VeliCocukSecimi::aktifSec(8));
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        QVERIFY(!showsText(page, QStringLiteral("Müze gezisi")));
        QCOMPARE(QCoro::waitFor(c().kararVer(8, 1, QStringLiteral("onaylandi"))), false);
        QCOMPARE(requests(kKarar).size(), 0);
    }

    // A decision confirmed after the active child changed is still sent for the child whose
    // card it was given on, and the other child's list is left as it is.
    void kararKartinCocugunaGider()
    {
        // Siblings in one class: both lists hold the same activity.
        fake().on("GET", kList, R::ok(liste({aktivite(1, "Müze gezisi", 7, "beklemede")})));
        fake().on("POST", kKarar, R::ok());
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QVERIFY(click(page, QStringLiteral("Onayla: Müze gezisi")));
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("Katılımı onayla")));
        const int listeler = int(requests(kList).size());
        QVERIFY(VeliCocukSecimi::aktifSec(8));
        QTRY_VERIFY(int(requests(kList).size()) > listeler);
        QTRY_COMPARE(requests(kList).last().queryValue(QStringLiteral("cocuk_id")), QStringLiteral("8"));
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QVERIFY(click(m_app->window.get(), QStringLiteral("Onayla")));
        QTRY_COMPARE(requests(kKarar).size(), 1);
        const json::object body = requests(kKarar).first().jsonObject();
        QCOMPARE(body.at("cocuk_id").to_number<qint64>(), 7);
        QCOMPARE(body.at("aktivite_id").to_number<qint64>(), 1);
        QTRY_VERIFY(toastShows(QStringLiteral("Onayınız kaydedildi.")));
        // Child 8 has decided nothing.
        QCOMPARE(durumOf(1), AktiviteIzinDurum::beklemede);
    }

    // Declining asks first; cancelling sends nothing.
    void reddetOnayIster()
    {
        fake().on("GET", kList, R::ok(liste({aktivite(1, "Müze gezisi", 7, "beklemede")})));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QVERIFY(click(page, QStringLiteral("Reddet: Müze gezisi")));
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("Katılımı reddet")));
        QVERIFY(click(m_app->window.get(), QStringLiteral("Vazgeç")));
        QTest::qWait(100);
        QCOMPARE(requests(kKarar).size(), 0);
        QCOMPARE(durumOf(1), AktiviteIzinDurum::beklemede);
    }
};

QTEST_MAIN(tst_VeliAktiviteIzinleri)
#include "tst_veli_aktivite_izinleri.moc"
