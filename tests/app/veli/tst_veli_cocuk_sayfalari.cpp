// The pages of the active child when the parent's children could not be read: the failure with
// its retry, never the page's "no child"; the retry asks for the children again and the page
// then loads for the active child. Against the fake backend.
#include "support/page_fixture.h"
#include "veli_cocuk_secimi.h"

#include "app/routes/app_routes.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;

class tst_VeliCocukSayfalari : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }

private Q_SLOTS:
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup() { m_app.reset(); }

    void cocukListesiHatasi_data()
    {
        QTest::addColumn<QString>("rota");
        QTest::addColumn<QString>("yol");   // the page's own read, asked for the child once the list came
        QTest::newRow("devam") << AppRoutes::veliDevamDurumu << "yoklama/izin/list";
        QTest::newRow("aktivite izinleri") << AppRoutes::veliAktiviteIzinleri << "aktiviteler/list";
        QTest::newRow("gelişim") << AppRoutes::veliGelisimRaporu << "gelisim/list";
        QTest::newRow("foto video") << AppRoutes::veliFotoVideo << "galeri/list";
        QTest::newRow("gün sonu") << AppRoutes::veliGunSonu << "gun_sonu/get";
        QTest::newRow("ders programı") << AppRoutes::veliDersProgrami << "ders/list";
    }
    void cocukListesiHatasi()
    {
        QFETCH(QString, rota);
        QFETCH(QString, yol);
        fake().on("GET", "cocuklar/list", R::fail(QStringLiteral("Bağlantı yok"), 500));
        QVERIFY(signIn(QStringLiteral("veli")));
        QTRY_COMPARE(m_app->route(), QStringLiteral("/veli/home"));
        m_app->push(rota);
        m_app->settle();
        QWidget *page = m_app->page();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        QVERIFY(showsText(page, QStringLiteral("Bağlantı yok")));
        for (const auto &r : requests(yol))   // nothing asked for a child yet
            QVERIFY(r.queryValue(QStringLiteral("cocuk_id")).isEmpty());
        const int once = int(requests(QStringLiteral("cocuklar/list")).size());
        VeliCocukSecimi::cocuklar({7});
        QVERIFY(click(page, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(int(requests(QStringLiteral("cocuklar/list")).size()) > once);
        QTRY_VERIFY(!requests(yol).isEmpty() && requests(yol).last().queryValue(QStringLiteral("cocuk_id")) == QLatin1String("7"));
    }
};

QTEST_MAIN(tst_VeliCocukSayfalari)
#include "tst_veli_cocuk_sayfalari.moc"
