// The stand-in backend's notification centre and AI proxy with the shipped data: a user reads
// and deletes only their own notifications, one or all of them, and the proxy answers in the
// format the assistant reads.
#include "support/standin_process.h"

#include <QTest>
#include <boost/json.hpp>

#include <memory>

namespace json = boost::json;

class tst_StandinBildirim : public QObject {
    Q_OBJECT

    std::unique_ptr<StandinProcess> m_server;

    // Signs in with the demo password shared by the shipped accounts and gives an empty string
    // when no token comes back. The data is copied into a local first, because the token pointer
    // looks into it.
    QString signIn(const char *email, const char *role)
    {
        const auto a = m_server->post(QStringLiteral("auth/login"),
                                      json::object{{"email", email}, {"password", "demo1234"}, {"role", role}});
        const json::object data = a.data();
        const json::value *token = data.if_contains("token");
        if (!token || !token->is_string())
            return {};
        return QString::fromUtf8(token->get_string().c_str());
    }

    // Ids and read flags of the user's notifications, newest first: "101:1".
    QStringList list(const QString &token, const QString &query = {})
    {
        // The extra query is appended to one that already has parameters, so it has to begin with
        // "&", as in "&kategori=mesaj".
        const auto a = m_server->get(QStringLiteral("bildirim/list?limit=30&offset=0") + query, token);
        QStringList out;
        const json::object data = a.data();
        const json::value *rows = data.if_contains("bildirimler");
        // A marker instead of an empty list: the last checks expect an empty list after deleting
        // all, and an answer without any list must not pass for that.
        if (!rows || !rows->is_array())
            return {QStringLiteral("<no list>")};
        for (const json::value &b : rows->get_array())
            out << QStringLiteral("%1:%2").arg(b.at("id").to_number<qint64>()).arg(b.at("okundu").to_number<qint64>());
        return out;
    }

private Q_SLOTS:
    void init()
    {
        // A fresh server for every test: each one starts from the seed.
        m_server = std::make_unique<StandinProcess>(QStringList{QStringLiteral("--quiet")});
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
    }
    void cleanup() { QCOMPARE(m_server->stop(), 0); }

    void readAndDeleteOneOrAll()
    {
        const QString kres = signIn("kres@demo.zivezov", "kres");
        const QString veli = signIn("veli@demo.zivezov", "veli");
        QVERIFY(!kres.isEmpty() && !veli.isEmpty());
        // Taken before the nursery writes anything and compared at the end, so the two "tumu"
        // requests are shown to stop at the signed-in user's own notifications.
        const QStringList veliOnce = list(veli);
        QCOMPARE(list(kres, QStringLiteral("&kategori=mesaj")), QStringList{"101:0"});

        QCOMPARE(m_server->post(QStringLiteral("bildirim/oku"), json::object{{"id", 101}}, kres).status, 200);
        QCOMPARE(list(kres, QStringLiteral("&kategori=mesaj")), QStringList{"101:1"});
        // Someone else's notification is not found, and stays as it was.
        QCOMPARE(m_server->post(QStringLiteral("bildirim/sil"), json::object{{"id", 101}}, veli).status, 404);
        // Notification 102 is deleted while 101 stays, so the "tumu" requests below still have
        // rows to work on: first all are marked read, then all are deleted. In the other order the
        // read check would loop over nothing.
        QCOMPARE(m_server->post(QStringLiteral("bildirim/sil"), json::object{{"id", 102}}, kres).status, 200);
        QVERIFY(!list(kres).join(QLatin1Char(',')).contains(QStringLiteral("102:")));

        QCOMPARE(m_server->post(QStringLiteral("bildirim/oku"), json::object{{"tumu", true}}, kres).status, 200);
        for (const QString &row : list(kres))
            QVERIFY2(row.endsWith(QStringLiteral(":1")), qPrintable(row));
        QCOMPARE(m_server->post(QStringLiteral("bildirim/sil"), json::object{{"tumu", true}}, kres).status, 200);
        QCOMPARE(list(kres), QStringList{});
        QCOMPARE(list(veli), veliOnce);
    }

    void aiProxyAnswersInTheAnthropicFormat()
    {
        const QString kres = signIn("kres@demo.zivezov", "kres");
        const auto a = m_server->post(QStringLiteral("ai/anthropic.php"),
                                      json::object{{"model", "claude-haiku-4-5"}, {"messages", json::array{}}}, kres);
        QCOMPARE(a.status, 200);
        // This answer is not wrapped in "data" like the others: "content" stands at the top of the
        // body, a list whose first block has the type "text" and a text that is not empty.
        const json::array &content = a.body.at("content").as_array();
        QCOMPARE(content.at(0).at("type").as_string(), json::string("text"));
        QVERIFY(!content.at(0).at("text").as_string().empty());
        // Without a token the proxy refuses before the empty body matters, so the status is 401
        // and not one for a bad request.
        QCOMPARE(m_server->post(QStringLiteral("ai/anthropic.php"), json::object{}, QString()).status, 401);
    }
};

QTEST_GUILESS_MAIN(tst_StandinBildirim)
#include "tst_standin_bildirim.moc"
