// The parent's profile and password pages: what is sent, what the signed-in user becomes, and
// the checks of the fields; against the fake backend.
#include "support/page_fixture.h"

#include "app/modules/veli/controllers/veli_auth_controller.h"
#include "app/routes/veli/veli_routes.h"
#include "platform/reactive/di.h"

#include <QLineEdit>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;

// The cases drive the pages through their labelled fields and buttons, then compare three things:
// the request sent, the toast shown and the state left in the fields or in the signed-in user. The
// user starts as Murat Demir.
class tst_VeliProfil : public QObject {
    Q_OBJECT
    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }

    // Opens one of the two pages and returns once its form is there. The empty child list is
    // registered before the page is opened, so that read has its answer. The helper is void
    // because QVERIFY and QTRY_VERIFY leave the function with a bare return.
    void open(const QString &route)
    {
        fake().on("GET", "cocuklar/list", FakeBackend::Reply::ok(boost::json::object{{"cocuklar", boost::json::array{}}}));
        QVERIFY(m_app->openAs(QStringLiteral("veli"), route));
        // The field waited for depends on the route: "Ad" on the profile page, "Mevcut Şifre" on
        // the password page.
        QTRY_VERIFY(fieldOf(m_app->page(), route == AppRoutes::veliProfilDuzenle ? QStringLiteral("Ad") : QStringLiteral("Mevcut Şifre")));
    }
    // A field's error is read from its accessible description. A missing field gives "?", so the
    // comparison in the caller fails with a readable value instead of a null pointer being used.
    QString fieldError(const QString &name)
    {
        QLineEdit *e = fieldOf(m_app->page(), name);
        return e ? e->accessibleDescription() : QStringLiteral("?");
    }

private Q_SLOTS:
    // Runs once before the first init(), whereas the reset there is repeated for each case and
    // row.
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup() { m_app.reset(); }

    // Saving an untouched form sends nothing. The toast is awaited first, so the count of zero is
    // taken after the click was handled.
    void degisiklikYok()
    {
        open(AppRoutes::veliProfilDuzenle);
        QCOMPARE(fieldText(m_app->page(), QStringLiteral("Ad")), QStringLiteral("Murat"));
        QVERIFY(click(m_app->page(), QStringLiteral("Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Değişiklik yapılmadı")));
        QCOMPARE(requests(QStringLiteral("profil/guncelle")).size(), 0);
    }

    void adKaydi_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("mesaj");   // the refusal's server message
        QTest::addColumn<QString>("uyari");   // the toast it gives
        QTest::newRow("saved") << true << QString() << QString();
        QTest::newRow("refused") << false << "Ad geçersiz" << "Ad geçersiz";
        // The server gives no reason here, so the page must supply its own text.
        QTest::newRow("refused without a message") << false << QString() << "Profil kaydedilemedi";
    }

    void adKaydi()
    {
        QFETCH(bool, ok);
        QFETCH(QString, mesaj);
        QFETCH(QString, uyari);
        fake().on("POST", "profil/guncelle", ok ? FakeBackend::Reply::ok() : FakeBackend::Reply::fail(mesaj));
        open(AppRoutes::veliProfilDuzenle);
        // The blanks around the name are there on purpose: the request must carry "Selim", while a
        // refused form must still show exactly what was typed.
        QVERIFY(type(m_app->page(), QStringLiteral("Ad"), QStringLiteral(" Selim ")));
        QVERIFY(click(m_app->page(), QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(QStringLiteral("profil/guncelle")).size(), 1);
        const auto body = boost::json::parse(requests(QStringLiteral("profil/guncelle")).first().body.toStdString()).as_object();
        QCOMPARE(QString::fromUtf8(body.at("ad").as_string().c_str()), QStringLiteral("Selim"));
        // The surname was not touched but is sent along, so the request holds the full name and
        // not only the changed part.
        QCOMPARE(QString::fromUtf8(body.at("soyad").as_string().c_str()), QStringLiteral("Demir"));
        // This is the controller that holds the signed-in user, which the page must update only
        // after the server has accepted the change.
        auto &auth = Di::find<VeliAuthController>();
        if (ok) {
            // Waiting for the toast makes sure the answer was processed before the user is read.
            QTRY_VERIFY(toastShows(QStringLiteral("Profil güncellendi")));
            QCOMPARE(auth.user.peek()->ad(), QStringLiteral("Selim"));
        } else {
            QTRY_VERIFY(toastShows(QStringLiteral("Hata|") + uyari));
            // After a refusal the user keeps the old name, and the field keeps the typed text with
            // its blanks, so nothing has to be entered again.
            QCOMPARE(auth.user.peek()->ad(), QStringLiteral("Murat"));
            QCOMPARE(fieldText(m_app->page(), QStringLiteral("Ad")), QStringLiteral(" Selim "));
        }
    }

    // A name made only of blanks counts as empty. The error belongs to the field, and no request
    // may leave.
    void zorunluAd()
    {
        open(AppRoutes::veliProfilDuzenle);
        QVERIFY(type(m_app->page(), QStringLiteral("Ad"), QStringLiteral("   ")));
        QVERIFY(click(m_app->page(), QStringLiteral("Kaydet")));
        // There is no toast or request to wait for, so the page gets a fixed number of rounds to
        // react before the checks.
        settle(4);
        QCOMPARE(fieldError(QStringLiteral("Ad")), QStringLiteral("Zorunlu"));
        QCOMPARE(requests(QStringLiteral("profil/guncelle")).size(), 0);
    }

    // Each row breaks one rule and leaves the other fields valid, so the expected message can only
    // come from the field named in it.
    void sifreKontrolleri_data()
    {
        QTest::addColumn<QString>("mevcut");
        QTest::addColumn<QString>("yeni");
        QTest::addColumn<QString>("tekrar");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("current empty") << "" << "abcdef" << "abcdef" << "Mevcut Şifre" << "Zorunlu";
        // Five characters are just below the limit of six, and the repetition matches, so only the
        // length is wrong.
        QTest::newRow("five characters") << "eski12" << "abcde" << "abcde" << "Yeni Şifre" << "En az 6 karakter";
        // "abcdef" and "abcdef " differ by one trailing blank and must not match: passwords are
        // compared as typed, unlike the name, which is trimmed.
        QTest::newRow("trailing blank differs") << "eski12" << "abcdef" << "abcdef " << "Yeni Şifre Tekrar"
                                                << "Yeni şifreler eşleşmiyor";
    }

    // The checks happen in the form: the error appears at the right field and the server is never
    // asked.
    void sifreKontrolleri()
    {
        QFETCH(QString, mevcut);
        QFETCH(QString, yeni);
        QFETCH(QString, tekrar);
        QFETCH(QString, field);
        QFETCH(QString, message);
        open(AppRoutes::veliSifreDegistir);
        type(m_app->page(), QStringLiteral("Mevcut Şifre"), mevcut);
        type(m_app->page(), QStringLiteral("Yeni Şifre"), yeni);
        type(m_app->page(), QStringLiteral("Yeni Şifre Tekrar"), tekrar);
        QVERIFY(click(m_app->page(), QStringLiteral("Kaydet")));
        settle(4);
        QCOMPARE(fieldError(field), message);
        QCOMPARE(requests(QStringLiteral("profil/sifre_degistir")).size(), 0);
    }

    void sifreKaydi_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("changed: fields emptied") << true;
        QTest::newRow("refused: fields kept") << false;
    }

    // One sequence serves both outcomes. The request is the same in each, and the reply decides
    // between emptied and kept fields.
    void sifreKaydi()
    {
        QFETCH(bool, ok);
        fake().on("POST", "profil/sifre_degistir",
                  ok ? FakeBackend::Reply::ok() : FakeBackend::Reply::fail(QStringLiteral("Mevcut şifre hatalı")));
        open(AppRoutes::veliSifreDegistir);
        type(m_app->page(), QStringLiteral("Mevcut Şifre"), QStringLiteral("eski123"));
        type(m_app->page(), QStringLiteral("Yeni Şifre"), QStringLiteral("yeni1234"));
        type(m_app->page(), QStringLiteral("Yeni Şifre Tekrar"), QStringLiteral("yeni1234"));
        QVERIFY(click(m_app->page(), QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(QStringLiteral("profil/sifre_degistir")).size(), 1);
        const auto body = boost::json::parse(requests(QStringLiteral("profil/sifre_degistir")).first().body.toStdString()).as_object();
        // The passwords go out under "mevcut" and "yeni", with exactly the characters typed.
        QCOMPARE(QString::fromUtf8(body.at("mevcut").as_string().c_str()), QStringLiteral("eski123"));
        QCOMPARE(QString::fromUtf8(body.at("yeni").as_string().c_str()), QStringLiteral("yeni1234"));
        // The toast marks the end of the handling; reading the field earlier could find it not yet
        // emptied.
        QTRY_VERIFY(toastShows(ok ? QStringLiteral("Şifreniz güncellendi") : QStringLiteral("Mevcut şifre hatalı")));
        // Comparing isEmpty() with ok covers both rows: the new password is cleared after a
        // success and still there after a refusal.
        QCOMPARE(fieldText(m_app->page(), QStringLiteral("Yeni Şifre")).isEmpty(), ok);
    }
};

QTEST_MAIN(tst_VeliProfil)
#include "tst_veli_profil.moc"
