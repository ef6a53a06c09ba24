// The parent's card payment end to end against the stand-in's engine: "Kartla Öde" hands the
// stand-in's own payment page to the guarded link opener, paying there marks the instalment,
// and back on the page the payment is confirmed and the instalment reads as paid.
#include "app/veli/veli_cocuk_secimi.h"
#include "platform/system/link_opener.h"
#include "support/kart_listesi_surucu.h"
#include "support/page_fixture.h"
#include "support/standin_answers.h"

#include "app/modules/veli/controllers/veli_odemeler_controller.h"
#include "app/routes/core/app_routes.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
namespace json = boost::json;

class tst_StandinKartOdeme : public QObject {
    Q_OBJECT

    std::shared_ptr<StandinAnswers> m_answers;
    std::unique_ptr<AppWindow> m_app;
    QList<QUrl> m_opened;

    FakeBackend::Reply engine(const QByteArray &method, const QString &path, const QByteArray &body = {},
                              const QByteArray &authorization = {})
    {
        FakeBackend::Request request;
        request.method = method;
        request.path = path;
        request.body = body;
        if (!body.isEmpty())
            request.headers.append({QByteArray("Content-Type"), QByteArray("application/json")});
        if (!authorization.isEmpty())
            request.headers.append({QByteArray("Authorization"), authorization});
        return m_answers->answer(request);
    }

private Q_SLOTS:
    void init()
    {
        reset();
        m_answers = std::make_shared<StandinAnswers>();
        // The demo parent's own session on the engine stands for the fixture's signed-in one.
        const FakeBackend::Reply login = engine("POST", QStringLiteral("/api/auth/login"),
                                                R"({"email":"veli@demo.zivezov","password":"demo1234","role":"veli"})");
        const json::value body = json::parse(login.body.toStdString());
        const QByteArray bearer = "Bearer " + QByteArray::fromStdString(std::string(body.at("data").at("token").as_string()));
        FakeBackend::shared().on("*", QStringLiteral("/*"), [answers = m_answers, bearer](FakeBackend::Request request) {
            for (auto &header : request.headers) {
                if (header.first.compare("Authorization", Qt::CaseInsensitive) == 0)
                    header.second = bearer;
            }
            return answers->answer(request);
        });
        m_opened.clear();
        LinkOpener::setHook([this](const QUrl &url) {
            m_opened << url;
            return LinkOpener::isAllowed(url);
        });
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup()
    {
        m_app.reset();
        LinkOpener::setHook({});
        m_answers.reset();
    }

    void aCardPaymentIsPaidOnTheStandinsPage()
    {
        QWidget *page = m_app->openAs(QStringLiteral("veli"), AppRoutes::veliOdemeler, {}, VeliCocukSecimi::aktifCocukla(1));
        QVERIFY(page);
        QTRY_VERIFY(KartSurucu::alanVar(page, 401, QStringLiteral("Kartla Öde")));
        QVERIFY(KartSurucu::tiklaId(page, 401, QStringLiteral("Kartla Öde")));
        QTRY_COMPARE(m_opened.size(), 1);
        const QUrl address = m_opened.first();
        QVERIFY(LinkOpener::isAllowed(address));
        QCOMPARE(address.host(), QStringLiteral("127.0.0.1"));
        QVERIFY(address.path().startsWith(QLatin1String("/odeme/")));

        // In the browser: the stand-in's page, then its "Öde".
        const FakeBackend::Reply shown = engine("GET", address.path());
        QCOMPARE(shown.status, 200);
        QVERIFY(shown.body.contains(">Öde</button>"));
        const FakeBackend::Reply paid = engine("POST", address.path());
        QCOMPARE(paid.status, 200);
        QVERIFY(QString::fromUtf8(paid.body).contains(QStringLiteral("Ödeme tamamlandı")));

        // Back in the program: the page looks again and finds it paid.
        Di::find<VeliOdemelerController>().retry();
        QTRY_VERIFY(toastShows(QStringLiteral("Ödemeniz alındı")));
        // The instalment is shown again, paid: no card payment is offered on it.
        QTRY_VERIFY(KartSurucu::siraId(page, 401) >= 0 && !KartSurucu::alanVar(page, 401, QStringLiteral("Kartla Öde")));
        QVERIFY(!requests(QStringLiteral("odemeler/online/durum")).isEmpty());
    }
};

QTEST_MAIN(tst_StandinKartOdeme)
#include "tst_standin_kart_odeme.moc"
