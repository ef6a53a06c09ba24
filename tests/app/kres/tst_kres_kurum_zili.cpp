// The arrival bell page against the fake backend: a failed load is an error with a retry,
// an empty answer says nobody is waiting, and the status buttons send the next status.
#include "kayit_sayfa.h"

#include "app/core/shell/adaptive_shell.h"
#include "app/modules/kres/views/kres_home_view.h"
#include "app/modules/kres/views/kres_islemler_view.h"
#include "app/modules/kres/views/kres_kurum_zili_view.h"
#include "app/routes/kres/kres_routes.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kList = QStringLiteral("kurum_zili/list");
const QString kDurum = QStringLiteral("kurum_zili/durum_guncelle");
} // namespace

// Every test registers its answers first and then calls open(), which goes through the home's
// rail, so the page is reached as a user reaches it.
class tst_KresKurumZili : public QObject, KayitSayfa {
    Q_OBJECT

    KresKurumZiliView *open()
    {
        auto *home = qobject_cast<KresHomeView *>(m_app->openAs(QStringLiteral("kres"), AppRoutes::kresHome));
        if (!home) return nullptr;
        // The destination is found by its visible label. Should none match, nothing is tapped, no
        // bell page is found and open() returns null.
        for (const NavDestination &d : KresIslemlerView::buildRailDestinations(home))
            if (d.label == QStringLiteral("Kurum Zili")) d.onTap();
        m_app->settle();
        return m_app->window->findChild<KresKurumZiliView *>();
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    void cleanup() { bitir(); }

    // A failed first load, even with no message, is an error with a retry; never "no notice".
    void loadStates_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("notShown");
        // Each row expects one text and forbids the other row's text, so an error cannot pass as
        // an empty list, nor an empty list as an error.
        QTest::newRow("failed without message") << QByteArray(R"({"success":false,"message":""})") << "Bildirimler yüklenemedi"
                                                << "Bekleyen bildirim yok";
        QTest::newRow("empty") << QByteArray(R"({"success":true,"data":{"kayitlar":[]}})") << "Bekleyen bildirim yok"
                               << "Bildirimler yüklenemedi";
    }
    void loadStates()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, shown);
        QFETCH(QString, notShown);
        fake().on("GET", kList, 200, answer);
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, shown));
        // Checked after the expected text has appeared; before that, the absence of the other text
        // would prove nothing.
        QVERIFY(!showsText(page, notShown));
        QCOMPARE(requests(kList).first().queryValue(QStringLiteral("limit")), QStringLiteral("50"));
    }

    // Each status offers the next one; done offers nothing; a notice without an id sends nothing.
    void statusButtons()
    {
        // Notice 7 has no status and counts as waiting, 8 is seen, 9 is done, and the last has
        // neither a status nor an id.
        const json::array kayitlar{
            json::object{{"id", 7}, {"yon", "teslim"}, {"veli_ad", "Murat"}, {"veli_soyad", "Demir"}, {"cocuk_ad", "Ada"},
                         {"cocuk_soyad", "Demir"}, {"eta_dakika", 5}, {"created_at", "2026-03-05 09:07:00"}},
            json::object{{"id", 8}, {"yon", "alma"}, {"durum", "goruldu"}, {"cocuk_ad", "Kerem"}, {"created_at", "dün"}},
            json::object{{"id", 9}, {"yon", "alma"}, {"durum", "tamamlandi"}, {"cocuk_ad", "Defne"}},
            json::object{{"yon", "alma"}, {"cocuk_ad", "Mert"}}};
        fake().on("GET", kList, R::ok(json::object{{"kayitlar", kayitlar}}));
        fake().on("POST", kDurum, R::ok());
        auto *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("Ada Demir")));
        // A status left out reads "beklemede", and the time 2026-03-05 09:07:00 is shortened to
        // day, month, hour and minute: "05.03 09:07".
        QVERIFY(showsText(page, QStringLiteral("Murat Demir • ~5 dk • 05.03 09:07 • beklemede")));
        // Notice 8 shows the gaps: no parent name leaves the start empty, a missing estimate
        // becomes "?", and a date that cannot be read is shown as it was sent.
        QVERIFY(showsText(page, QStringLiteral(" • ~? dk • dün • goruldu")));
        QVERIFY(!byName<QAbstractButton>(page, QStringLiteral("Tamamlandı işaretle: Defne")));
        QVERIFY(click(page, QStringLiteral("Gördüm: Ada Demir")));
        QTRY_COMPARE(requests(kDurum).size(), 1);
        json::object body = requests(kDurum).first().jsonObject();
        QCOMPARE(body.at("id"), json::value(7));
        QCOMPARE(body.at("durum"), json::value("goruldu"));
        // A status change is followed by a fresh list, so the second GET shows that the update was
        // answered and acted upon.
        QTRY_COMPARE(requests(kList).size(), 2);
        // Retried because the reload may still be replacing the rows. The loop ends with the first
        // successful click, so only one press is made.
        QTRY_VERIFY(click(page, QStringLiteral("Tamamlandı işaretle: Kerem")));
        QTRY_COMPARE(requests(kDurum).size(), 2);
        QCOMPARE(requests(kDurum).last().jsonObject().at("durum"), json::value("tamamlandi"));
        // Without a status this notice does offer "Gördüm", so the button is really pressed; it is
        // the missing id that keeps the request back.
        QTRY_VERIFY(click(page, QStringLiteral("Gördüm: Mert")));
        m_app->settle();
        // settle() above gives a wrongly sent request the chance to show up; the count has to stay
        // at the two from Ada and Kerem.
        QCOMPARE(requests(kDurum).size(), 2);
    }
};

QTEST_MAIN(tst_KresKurumZili)
#include "tst_kres_kurum_zili.moc"
