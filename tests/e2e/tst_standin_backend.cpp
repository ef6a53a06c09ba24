// The stand-in backend with its shipped data: every demo user signs in with its own role and
// the session answers "auth/me"; failures carry the Turkish messages the login page shows.
#include "support/standin_process.h"

#include <QTest>

#include <memory>

namespace {

// Gives an empty string for an absent key and for a value that is not a string, such as null, so
// an isEmpty() check at the caller covers both. The length is passed along, so a zero byte inside
// the text does not cut it short.
QString text(const boost::json::object &object, std::string_view key)
{
    const auto *value = object.if_contains(key);
    if (!value || !value->is_string())
        return {};
    return QString::fromUtf8(value->get_string().data(), qsizetype(value->get_string().size()));
}

boost::json::object credentials(const QString &email, const QString &password, const QString &role)
{
    return {{"email", email.toStdString()}, {"password", password.toStdString()}, {"role", role.toStdString()}};
}

} // namespace

class tst_StandinBackend : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void eachRoleSignsInAndReadsItself_data();
    void eachRoleSignsInAndReadsItself();
    void refusedSignIns_data();
    void refusedSignIns();
    void sessionNeedsAValidBearerToken_data();
    void sessionNeedsAValidBearerToken();
    void unknownRequestsAreJson();
    void passwordResetInThreeSteps();

private:
    // One server for the whole class, started once: the tests that use it only sign in and read,
    // so none disturbs another. The password reset changes an account and therefore starts servers
    // of its own.
    std::unique_ptr<StandinProcess> m_server;
};

void tst_StandinBackend::initTestCase()
{
    m_server = std::make_unique<StandinProcess>(QStringList{QStringLiteral("--quiet")});
    QVERIFY2(m_server->start(), qPrintable(m_server->error()));
}

// Besides a clean exit, the server must have written nothing to its error output while all the
// tests ran, so a complaint that no single answer showed still fails the class here.
void tst_StandinBackend::cleanupTestCase()
{
    QCOMPARE(m_server->stop(), 0);
    QVERIFY2(m_server->errorOutput().isEmpty(), m_server->errorOutput().constData());
}

void tst_StandinBackend::eachRoleSignsInAndReadsItself_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("inInstitution");   // kres_id 1 and its name, or none (admin)

    QTest::newRow("kres") << "kres@demo.zivezov" << "kres" << true;
    QTest::newRow("ogretmen") << "ogretmen@demo.zivezov" << "ogretmen" << true;
    QTest::newRow("veli") << "veli@demo.zivezov" << "veli" << true;
    QTest::newRow("sofor") << "sofor@demo.zivezov" << "sofor" << true;
    QTest::newRow("admin") << "admin@demo.zivezov" << "admin" << false;
    // Capitals and surrounding blanks in the identifier do not matter, unlike in the password,
    // where refusedSignIns_data expects one trailing blank to be refused. The next row reaches the
    // same role through a telephone number written with a leading zero and blanks.
    QTest::newRow("e-mail in capitals with blanks") << "  Veli@Demo.Zivezov " << "veli" << true;
    QTest::newRow("telephone number") << "0555 000 00 03" << "veli" << true;
}

void tst_StandinBackend::eachRoleSignsInAndReadsItself()
{
    QFETCH(QString, identifier);
    QFETCH(QString, role);
    QFETCH(bool, inInstitution);

    const auto login = m_server->post(QStringLiteral("auth/login"), credentials(identifier, QStringLiteral("demo1234"), role));
    QCOMPARE(login.status, 200);
    QVERIFY2(login.success(), login.raw.constData());
    const auto data = login.data();
    // The token is read through text(), so an absent one is an empty string and fails the length
    // check below instead of reading through a null pointer.
    const QString token = text(data, "token");
    QVERIFY(token.size() >= 32);
    QVERIFY(data.at("user").is_object());
    const auto user = data.at("user").as_object();
    QVERIFY(user.at("id").is_int64());
    QCOMPARE(text(user, "role"), role);
    QVERIFY(!text(user, "email").isEmpty());
    QVERIFY(!text(user, "ad").isEmpty());
    QVERIFY(!text(user, "soyad").isEmpty());
    QCOMPARE(user.at("aktif").as_int64(), 1);
    QVERIFY(user.at("son_giris").is_string());   // stamped by this login
    if (inInstitution) {
        QCOMPARE(user.at("kres_id").as_int64(), 1);
        QCOMPARE(text(user, "kres_ad"), QStringLiteral("Papatya Bahçesi Kreşi"));
    } else {
        QVERIFY(user.at("kres_id").is_null());
        QVERIFY(user.at("kres_ad").is_null());
    }
    for (const auto &field : user)
        QVERIFY2(!field.key().starts_with('_'), field.key().data());   // no password leaves

    const auto me = m_server->get(QStringLiteral("auth/me"), token);
    QCOMPARE(me.status, 200);
    QVERIFY(me.success());
    const auto meUser = me.data().at("user").as_object();
    // The session must lead back to the user who signed in. Comparing with the login's own answer
    // spares the table a column for ids, which the rows do not name.
    QCOMPARE(meUser.at("id"), user.at("id"));
    QCOMPARE(text(meUser, "role"), role);
    QCOMPARE(text(meUser, "email"), text(user, "email"));
    QCOMPARE(meUser.at("kres_ad"), user.at("kres_ad"));
}

void tst_StandinBackend::refusedSignIns_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("role");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    const QString wrong = QStringLiteral("E-posta/telefon veya şifre hatalı");
    QTest::newRow("wrong password") << "veli@demo.zivezov" << "demo12345" << "veli" << 400 << wrong;
    // The right password plus one blank. Together with the row above, which adds a digit, it shows
    // that the whole password is compared as typed, without trimming.
    QTest::newRow("password with a blank") << "veli@demo.zivezov" << "demo1234 " << "veli" << 400 << wrong;
    QTest::newRow("unknown account") << "kimse@demo.zivezov" << "demo1234" << "veli" << 400 << wrong;
    QTest::newRow("account without password") << "ayse.sahin@demo.zivezov" << "demo1234" << "veli" << 400 << wrong;
    QTest::newRow("empty password") << "veli@demo.zivezov" << "" << "veli" << 400
                                    << QStringLiteral("E-posta/telefon ve şifre zorunlu");
    // Here the password is right and the role is not, which gives 403 and its own message; a wrong
    // password gives 400. An empty role is treated like a role that does not fit.
    QTest::newRow("another role's login page") << "veli@demo.zivezov" << "demo1234" << "kres" << 403
                                               << QStringLiteral("Bu hesap bu giriş ekranı için yetkili değil");
    QTest::newRow("no role") << "sofor@demo.zivezov" << "demo1234" << "" << 403
                             << QStringLiteral("Bu hesap bu giriş ekranı için yetkili değil");
}

void tst_StandinBackend::refusedSignIns()
{
    QFETCH(QString, identifier);
    QFETCH(QString, password);
    QFETCH(QString, role);
    QFETCH(int, status);
    QFETCH(QString, message);

    const auto login = m_server->post(QStringLiteral("auth/login"), credentials(identifier, password, role));
    QCOMPARE(login.status, status);
    QVERIFY(!login.success());
    QCOMPARE(login.message(), message);
    // A refusal must not carry a "data" member at all, not even an empty one, so nothing about the
    // account comes with the message.
    QVERIFY(!login.body.contains("data"));
}

void tst_StandinBackend::sessionNeedsAValidBearerToken_data()
{
    QTest::addColumn<QByteArray>("authorization");   // empty: no header
    QTest::newRow("no header") << QByteArray();
    QTest::newRow("unknown token") << QByteArray("Bearer 0123456789abcdef");
    QTest::newRow("empty token") << QByteArray("Bearer ");
    QTest::newRow("other scheme") << QByteArray("Basic dmVsaTpkZW1vMTIzNA==");
}

void tst_StandinBackend::sessionNeedsAValidBearerToken()
{
    QFETCH(QByteArray, authorization);

    QNetworkAccessManager network;
    // The request is built by hand so that the header can be left out or hold something other than
    // a well-formed bearer token. The four rows must all end in the same 401.
    QNetworkRequest request(QUrl(m_server->baseUrl() + QStringLiteral("/auth/me")));
    if (!authorization.isEmpty())
        request.setRawHeader("Authorization", authorization);
    QNetworkReply *reply = network.get(request);
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 30000);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 401);
    // The body is compared byte for byte, so the order of the keys and the absence of blanks count
    // as well as the message.
    QCOMPARE(reply->readAll(), QByteArray(R"({"success":false,"message":"Oturum geçersiz"})"));
    delete reply;
}

void tst_StandinBackend::unknownRequestsAreJson()
{
    const auto unknown = m_server->get(QStringLiteral("boyle/bir/yol/yok"));
    QCOMPARE(unknown.status, 404);
    QVERIFY(!unknown.success());
    QCOMPARE(unknown.message(), QStringLiteral("İstek bulunamadı"));

    const auto wrongMethod = m_server->get(QStringLiteral("auth/login"));
    QCOMPARE(wrongMethod.status, 405);
    QVERIFY(!wrongMethod.success());

    // The body breaks off after the key, so it is no valid JSON. The server must answer this with
    // its own 400 and message, as JSON like the other refusals.
    const auto badBody = m_server->send("POST", QStringLiteral("auth/login"), "{\"email\":", "application/json");
    QCOMPARE(badBody.status, 400);
    QCOMPARE(badBody.message(), QStringLiteral("Geçersiz istek gövdesi"));
}

void tst_StandinBackend::passwordResetInThreeSteps()
{
    // A server of its own: the new password must not leak into the other tests.
    StandinProcess server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    const QString veli = QStringLiteral("veli@demo.zivezov");
    const auto before = server.post(QStringLiteral("auth/login"), credentials(veli, QStringLiteral("demo1234"), QStringLiteral("veli")));
    QVERIFY(before.success());
    // Kept from before the reset, to show at the end that the change of password also closes
    // sessions opened earlier.
    const QString oldToken = text(before.data(), "token");

    const boost::json::object who{{"role", "veli"}, {"channel", "email"}, {"identifier", "veli@demo.zivezov"}};
    // An unknown account gets the same answer, and no code is sent.
    boost::json::object nobody = who;
    nobody["identifier"] = "kimse@demo.zivezov";
    const auto unknown = server.post(QStringLiteral("auth/forgot_password_request"), nobody);
    QVERIFY(unknown.success());
    QCOMPARE(unknown.message(), QStringLiteral("Doğrulama kodu gönderildi"));
    // The answer for an unknown account reads like success, so the difference can be seen only in
    // the server's output: no outbox line may name that address. It is checked before the real
    // request is made.
    QVERIFY(!server.output().contains("kimse@demo.zivezov"));

    const auto requested = server.post(QStringLiteral("auth/forgot_password_request"), who);
    QVERIFY(requested.success());
    const auto code = server.waitForOutput(QRegularExpression(QStringLiteral("outbox: .* veli email veli@demo\\.zivezov: (\\d{6})$")));
    QVERIFY(code);

    boost::json::object attempt = who;
    // Any fixed guess could happen to be the real code, so the guess switches to 111111 when the
    // code drawn is 000000. The wrong try must not use the code up: the right one is sent next and
    // has to work.
    attempt["code"] = (*code == QStringLiteral("000000") ? "111111" : "000000");
    const auto wrong = server.post(QStringLiteral("auth/forgot_password_verify"), attempt);
    QVERIFY(!wrong.success());
    QCOMPARE(wrong.message(), QStringLiteral("Kod hatalı"));

    attempt["code"] = code->toStdString();
    const auto verified = server.post(QStringLiteral("auth/forgot_password_verify"), attempt);
    QVERIFY2(verified.success(), verified.raw.constData());
    const QString resetToken = text(verified.data(), "reset_token");
    QVERIFY(!resetToken.isEmpty());
    // A code is good for one verification only.
    QVERIFY(!server.post(QStringLiteral("auth/forgot_password_verify"), attempt).success());

    // Five characters but six bytes in UTF-8, as the dotless ı takes two. A check that counted
    // bytes would let it pass the minimum of six, so this value proves that characters are
    // counted.
    const boost::json::object tooShort{{"reset_token", resetToken.toStdString()}, {"new_password", "kısa5"}};
    const auto refused = server.post(QStringLiteral("auth/forgot_password_reset"), tooShort);
    QVERIFY(!refused.success());
    QCOMPARE(refused.message(), QStringLiteral("Şifre en az 6 karakter olmalı"));

    // Uses the same reset token as the refused try, so a password that is too short must not spend
    // the token. The new password holds blanks and a non-ASCII letter, and ends in a blank.
    const boost::json::object reset{{"reset_token", resetToken.toStdString()}, {"new_password", "Yeni şifre 1 "}};
    const auto done = server.post(QStringLiteral("auth/forgot_password_reset"), reset);
    QVERIFY2(done.success(), done.raw.constData());
    QVERIFY(!server.post(QStringLiteral("auth/forgot_password_reset"), reset).success());   // used once

    // The old session ends; only the new password signs in.
    QCOMPARE(server.get(QStringLiteral("auth/me"), oldToken).status, 401);
    QVERIFY(!server.post(QStringLiteral("auth/login"), credentials(veli, QStringLiteral("demo1234"), QStringLiteral("veli"))).success());
    // The trailing blank is part of the password and has to be typed again; it must have been
    // stored just as it was sent.
    QVERIFY(server.post(QStringLiteral("auth/login"), credentials(veli, QStringLiteral("Yeni şifre 1 "), QStringLiteral("veli"))).success());
    QCOMPARE(server.stop(), 0);

    // A restart returns to the seed.
    StandinProcess restarted;
    QVERIFY2(restarted.start(), qPrintable(restarted.error()));
    QVERIFY(restarted.post(QStringLiteral("auth/login"), credentials(veli, QStringLiteral("demo1234"), QStringLiteral("veli"))).success());
}

QTEST_MAIN(tst_StandinBackend)
#include "tst_standin_backend.moc"
