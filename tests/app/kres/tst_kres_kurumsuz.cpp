// A management user whose account names no institution: every list page of the institution
// says so as an error (with its retry) and asks the backend nothing, instead of showing an
// empty list.
#include "support/page_fixture.h"

#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/routes/kres/kres_routes.h"
#include "app/services/api_services/api_base.h"
#include "platform/overlay/dialog_host.h"
#include "platform/reactive/di.h"

#include <QTest>

using namespace PageFixture;
using R = FakeBackend::Reply;

// Signs in with an account lacking kres_id and then pushes each list route in turn. The page has
// to reach its error phase without any answer registered for its list.
class tst_KresKurumsuz : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }

    bool signInWithoutInstitution()
    {
        auto user = userOf(QStringLiteral("kres"));
        // Null instead of an id, so the login itself succeeds and only the institution is unknown.
        user["kres_id"] = nullptr;
        auto &auth = Di::put(std::make_shared<KresAuthController>(), {.permanent = true});
        fake().on("POST", "auth/login", R::ok(boost::json::object{{"token", "tok-kres"}, {"user", user}})).times(1);
        QCoro::waitFor(auth.login(QStringLiteral("kres@demo.zivezov"), QStringLiteral("demo1234")));
        // The held token shows that the login went through. Without this check a failed login
        // could also leave the list requests empty, and the test would pass for the wrong reason.
        return ApiBase::heldToken() == QStringLiteral("tok-kres");
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup()
    {
        DialogHost::closeAll();
        m_app.reset();
        finishPending();
    }

    void listPagesSayTheInstitutionIsMissing_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("list");
        // The pattern takes in every endpoint under the folder, so a request to a neighbouring one
        // is caught as well as the list.
        QTest::newRow("parents") << AppRoutes::kresVeliler << "kres/veliler/*";
        QTest::newRow("classes") << AppRoutes::kresSiniflar << "kres/siniflar/*";
        QTest::newRow("pre-registration") << AppRoutes::kresOnKayit << "kres/on_kayit/*";
        QTest::newRow("meetings") << AppRoutes::kresGorusmeler << "kres/gorusmeler/*";
        QTest::newRow("teachers") << AppRoutes::kresOgretmenler << "kres/ogretmen/*";
    }

    void listPagesSayTheInstitutionIsMissing()
    {
        QFETCH(QString, route);
        QFETCH(QString, list);
        QVERIFY(signInWithoutInstitution());
        m_app->settle();
        m_app->push(route);
        m_app->settle();
        // The error phase is awaited before the text is read, because the pushed page may still be
        // building.
        QTRY_COMPARE(loadPhaseOf(m_app->page()), QStringLiteral("loadError"));
        QVERIFY(showsText(m_app->page(), QStringLiteral("Kurum bilgisi bulunamadı")));
        QVERIFY(click(m_app->page(), QStringLiteral("Tekrar dene")));
        m_app->settle();
        // The retry changes nothing about the account, so the page has to come back to the same
        // error and not to an empty list or an endless loading state.
        QCOMPARE(loadPhaseOf(m_app->page()), QStringLiteral("loadError"));
        // Covers both attempts, the opening and the retry.
        QVERIFY(requests(list).isEmpty());
    }
};

QTEST_MAIN(tst_KresKurumsuz)
#include "tst_kres_kurumsuz.moc"
