// The usage records of a parent who moves between two pages of the sidebar and signs out, when
// the backend's answer to their first batch fails: whatever the backend did not store goes again
// with a later batch, whatever it stored (the answer lost on the way after a 2xx head) is not.
// Every screen visit reaches the backend's store exactly once.
#include "app/routes/core/app_routes.h"
#include "app/routes/veli/veli_routes.h"
#include "app/services/aktivite_takip_service.h"
#include "support/page_fixture.h"

#include <QAbstractButton>
#include <QTest>

#include <map>

using namespace PageFixture;

namespace {

const QString kPath = QStringLiteral("istatistik/kaydet.php");

QDateTime g_now;

// A screen visit as the backend stores it.
QString visitOf(const boost::json::value &record)
{
    const auto &o = record.as_object();
    return QString::fromUtf8(o.at("ekran").as_string().c_str()) + QLatin1Char('@')
        + QString::fromUtf8(o.at("zaman").as_string().c_str());
}

// The screen visits of a batch, in the order sent.
QStringList visitsOf(const FakeBackend::Request &r)
{
    QStringList out;
    const boost::json::object body = r.jsonObject();
    for (const auto &record : body.at("ekranlar").as_array())
        out << visitOf(record);
    return out;
}

} // namespace

class tst_AktiviteGonderimi : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;

    QAbstractButton *sidebarEntry(const QString &label) const
    {
        for (auto *b : m_app->window->findChildren<QAbstractButton *>(QStringLiteral("sidebarItem")))
            if (b->accessibleName() == label && b->isVisibleTo(m_app->window.get()))
                return b;
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        initSession();
        AktiviteTakip::_nowForTests = [] { return g_now; };
    }

    void init()
    {
        reset();
        g_now = QDateTime(QDate(2025, 3, 4), QTime(9, 0), Qt::LocalTime);
        m_app = std::make_unique<AppWindow>();
    }

    void cleanup()
    {
        m_app.reset();
        finishPending();
    }

    void firstBatchFails_data()
    {
        QTest::addColumn<int>("fault");   // 0 refused, 1 a 500 page, 2 dropped, 3 cut short, 4 not JSON, 5 empty
        QTest::addColumn<bool>("stored");  // the backend stored the batch before the answer failed
        QTest::addColumn<bool>("sentAgain");

        QTest::newRow("refused") << 0 << false << true;
        QTest::newRow("a 500 without an envelope") << 1 << false << true;
        QTest::newRow("connection dropped before storing") << 2 << false << true;
        QTest::newRow("answer cut short after storing") << 3 << true << false;
        QTest::newRow("answer not JSON after storing") << 4 << true << false;
        QTest::newRow("empty answer after storing") << 5 << true << false;
    }

    void firstBatchFails()
    {
        QFETCH(int, fault);
        QFETCH(bool, stored);
        QFETCH(bool, sentAgain);
        auto &fake = FakeBackend::shared();
        std::map<QString, int> store;   // visit -> times stored
        const auto keep = [&store](const FakeBackend::Request &r) {
            for (const QString &visit : visitsOf(r))
                ++store[visit];
        };
        fake.on("POST", kPath, [&, fault, stored](const FakeBackend::Request &r) {
                const bool first = fake.requests(kPath).size() == 1;
                if (!first || stored)
                    keep(r);
                if (!first)
                    return FakeBackend::Reply::ok();
                switch (fault) {
                case 0: return FakeBackend::Reply::fail(QStringLiteral("Kaydedilemedi"));
                case 1: return FakeBackend::Reply::bytes("<h1>Internal Server Error</h1>", "text/html", 500);
                case 2: return FakeBackend::Reply::drop();
                case 3: return FakeBackend::Reply::ok(boost::json::object{{"ekran_sayisi", 20}}).cutShort(8);
                case 4: return FakeBackend::Reply::json(200, QByteArray("<b>Warning</b>: {\"success\":tr"));
                default: return FakeBackend::Reply::json(200, QByteArray());
                }
            });

        QWidget *home = m_app->openAs(QStringLiteral("veli"), AppRoutes::veliHome);
        QVERIFY(home);
        QVERIFY(AktiviteTakip::instance().aktif());
        // Twenty visits fill the first batch; ten more follow it.
        QStringList visited;
        for (int i = 0; i < 30; ++i) {
            g_now = g_now.addSecs(3);
            const QString entry = i % 2 ? QStringLiteral("Çocuklarım") : QStringLiteral("Günlük Akış");
            const qsizetype before = fake.requests(kPath).size();
            QTRY_VERIFY2(sidebarEntry(entry), qPrintable(entry));
            QTest::mouseClick(sidebarEntry(entry), Qt::LeftButton);
            // A batch that went out is answered before the next visit.
            m_app->settle(fake.requests(kPath).size() > before ? 200 : 5);
        }
        QVERIFY(!fake.requests(kPath).isEmpty());
        auto *logout = m_app->window->findChild<QAbstractButton *>(QStringLiteral("veliLogout"));
        QVERIFY(logout);
        g_now = g_now.addSecs(3);
        logout->click();
        QTRY_COMPARE(m_app->route(), AppRoutes::roleSelection);
        QVERIFY(!AktiviteTakip::instance().aktif());

        const QList<FakeBackend::Request> sent = fake.requests(kPath);
        QVERIFY(sent.size() >= 2);
        std::map<QString, int> everySent;
        for (const auto &r : sent)
            for (const QString &visit : visitsOf(r))
                everySent[visit] = 1;
        QCOMPARE(everySent.size(), std::size_t(31));   // the home and the thirty entries
        QCOMPARE(store, everySent);                     // none lost, none stored twice
        // The first batch's first visit (the home) went once more only when it was not stored.
        const QString firstVisit = visitsOf(sent.first()).value(0);
        int firstSent = 0;
        for (const auto &r : sent)
            firstSent += int(visitsOf(r).count(firstVisit));
        QCOMPARE(firstSent, sentAgain ? 2 : 1);
    }
};

QTEST_MAIN(tst_AktiviteGonderimi)
#include "tst_aktivite_gonderimi.moc"
