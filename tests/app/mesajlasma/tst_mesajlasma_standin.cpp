// Two demo users writing to each other through the stand-in backend's messaging endpoint:
// growing ids, unread counts and read marks, typing, chats and groups, and a caller that
// claims to be someone else.
#include "support/standin_process.h"

#include <QTest>
#include <boost/json.hpp>

namespace json = boost::json;

namespace {
// Both kinds of request go to this one path. A GET names its operation in the query as action=...,
// a POST in the "action" member of its JSON body.
const QString kYol = QStringLiteral("ortak/mesajlasma.php");
}

// Each case runs against its own server process, started in init() and dropped in cleanup(), with
// a fresh login for the parent (role veli, id 4) and the teacher (role ogretmen, id 3). The ids in
// the requests have to match the token sent with them. Fixed numbers in the cases, such as chat 1,
// message 2 or "above 10", lean on the data the process starts with, so a change to that seed can
// break them.
class tst_MesajlasmaStandin : public QObject {
    Q_OBJECT

    std::unique_ptr<StandinProcess> m_s;
    QString m_veli, m_ogretmen;

    // Logs a demo user in by role, which also forms the e-mail address, and returns the token for
    // the later calls. The lookup with at() throws when the answer holds no token, so a refused
    // login ends the case here instead of passing an empty token on.
    QString giris(const char *rol)
    {
        const auto a = m_s->post(QStringLiteral("auth/login"),
                                 json::object{{"email", std::string(rol) + "@demo.zivezov"}, {"password", "demo1234"}, {"role", rol}});
        return QString::fromStdString(std::string(a.data().at("token").as_string()));
    }
    StandinProcess::Answer oku(const QString &sorgu, const QString &token) { return m_s->get(kYol + QStringLiteral("?") + sorgu, token); }
    json::array satirlar(const StandinProcess::Answer &a) { return a.body.at("data").as_array(); }
    // Fetches the whole conversation list as the given user sees it and picks one chat by id. A
    // chat that is not listed gives an empty object, and the at() calls made on the result then
    // throw, so a missing chat cannot pass for a count of 0.
    json::object sohbetOf(const QString &token, const char *rol, int id, int sohbetId)
    {
        const auto a = oku(QStringLiteral("action=conversations&rol=%1&kullanici_id=%2").arg(QLatin1String(rol)).arg(id), token);
        for (const auto &r : satirlar(a))
            if (r.as_object().at("id").to_number<int>() == sohbetId) return r.as_object();
        return {};
    }

private Q_SLOTS:
    void init()
    {
        m_s = std::make_unique<StandinProcess>(QStringList{QStringLiteral("--quiet")});
        // A failed start leaves init() at once, with the process's own error text, before the two
        // logins that need a running server.
        QVERIFY2(m_s->start(), qPrintable(m_s->error()));
        m_veli = giris("veli");
        m_ogretmen = giris("ogretmen");
    }
    void cleanup() { m_s.reset(); }

    void ikiKullaniciYazisir()
    {
        // Taken before the send, because the seed may already hold unread messages for the
        // teacher. The check below is for one more than this, not for a fixed number.
        const int onceOkunmamis = sohbetOf(m_ogretmen, "ogretmen", 3, 1).at("okunmamis").to_number<int>();
        const auto g = m_s->post(kYol, json::object{{"action", "send_message"}, {"rol", "veli"}, {"kullanici_id", 4}, {"sohbet_id", 1},
                                                    {"mesaj_tipi", "metin"}, {"icerik", "Yarın geç geleceğiz."}}, m_veli);
        QVERIFY(g.success());
        const qint64 id = g.data().at("id").to_number<qint64>();
        QVERIFY(id > 10);   // above every seeded message
        // The teacher sees it as unread, and above the last id she had.
        QCOMPARE(sohbetOf(m_ogretmen, "ogretmen", 3, 1).at("okunmamis").to_number<int>(), onceOkunmamis + 1);
        // since_id=5 asks for the messages above 5. The one just sent has an id above 10, so a
        // single row is expected, which holds only while the seed has no message of chat 1
        // numbered over 5.
        const auto yeni = satirlar(oku(QStringLiteral("action=messages&rol=ogretmen&kullanici_id=3&sohbet_id=1&sayfa=1&limit=100&since_id=5"), m_ogretmen));
        QCOMPARE(yeni.size(), std::size_t(1));
        QCOMPARE(yeni.at(0).as_object().at("icerik").as_string(), "Yarın geç geleceğiz.");
        // She answers and reads: the parent's read mark and unread count follow.
        const auto cevap = m_s->post(kYol, json::object{{"action", "send_message"}, {"rol", "ogretmen"}, {"kullanici_id", 3}, {"sohbet_id", 1},
                                                        {"mesaj_tipi", "metin"}, {"icerik", "Tamam, not aldım."}}, m_ogretmen);
        // The next message gets the very next id, so nothing else may be sent between the two
        // posts.
        QCOMPARE(cevap.data().at("id").to_number<qint64>(), id + 1);
        // The teacher reads up to id + 1, which is the teacher's own answer and so also covers the
        // parent's message before it.
        QVERIFY(m_s->post(kYol, json::object{{"action", "mark_read"}, {"rol", "ogretmen"}, {"kullanici_id", 3}, {"sohbet_id", 1}, {"son_mesaj_id", id + 1}}, m_ogretmen).success());
        const json::object veliGorur = sohbetOf(m_veli, "veli", 4, 1);
        QCOMPARE(veliGorur.at("karsi_taraf").as_array().at(0).as_object().at("son_okuma_mesaj_id").to_number<qint64>(), id + 1);
        // The answer alone makes one unread message for the parent. The count before it was not
        // taken, so only a lower bound can be checked, here and for the total over the chats
        // below.
        QVERIFY(veliGorur.at("okunmamis").to_number<int>() >= 1);
        const auto toplam = oku(QStringLiteral("action=unread_count&rol=veli&kullanici_id=4"), m_veli);
        QVERIFY(toplam.data().at("toplam").to_number<int>() >= 1);
    }

    // All rows are sent with the parent's token, which belongs to role veli and id 4. The first
    // two name a different id or role in the query and expect 403. The third names the parent
    // correctly, but with a chat the parent cannot open, and expects 404.
    void baskasiAdinaIstekReddedilir_data()
    {
        QTest::addColumn<QString>("sorgu");
        QTest::addColumn<int>("durum");
        QTest::newRow("another user id") << "action=conversations&rol=veli&kullanici_id=7" << 403;
        QTest::newRow("another role") << "action=conversations&rol=kres&kullanici_id=4" << 403;
        QTest::newRow("a chat of others") << "action=messages&rol=veli&kullanici_id=4&sohbet_id=99&sayfa=1&limit=50" << 404;
    }
    void baskasiAdinaIstekReddedilir()
    {
        QFETCH(QString, sorgu);
        QFETCH(int, durum);
        QCOMPARE(oku(sorgu, m_veli).status, durum);
    }

    // The caller's role and id match the token here, so the 403 is about who wrote the message and
    // not about a false identity.
    void baskasininMesajiSilinmez()
    {
        // Message 2 of the seed is the teacher's.
        const auto a = m_s->post(kYol, json::object{{"action", "delete_message"}, {"rol", "veli"}, {"kullanici_id", 4}, {"mesaj_id", 2}}, m_veli);
        QCOMPARE(a.status, 403);
    }

    void sohbetVeGrupBaslatma()
    {
        // Starting a chat with someone the user already talks to returns that chat: parent 4 and
        // teacher 3 get chat 1 back, not a second one.
        const auto ayni = m_s->post(kYol, json::object{{"action", "start_chat"}, {"rol", "veli"}, {"kullanici_id", 4}, {"hedef_rol", "ogretmen"}, {"hedef_id", 3}}, m_veli);
        QCOMPARE(ayni.data().at("sohbet_id").to_number<int>(), 1);   // the existing chat
        const auto yeni = m_s->post(kYol, json::object{{"action", "start_chat"}, {"rol", "veli"}, {"kullanici_id", 4}, {"hedef_rol", "ogretmen"}, {"hedef_id", 6}}, m_veli);
        // A pair without a chat gets a new id. Only "above 3" is asked, so the case does not
        // depend on the exact next number.
        QVERIFY(yeni.data().at("sohbet_id").to_number<int>() > 3);
        const auto grup = m_s->post(kYol, json::object{{"action", "create_group"}, {"rol", "ogretmen"}, {"kullanici_id", 3}, {"baslik", "Gezi"},
                                                       {"uyeler", json::array{json::object{{"rol", "veli"}, {"id", 4}}, json::object{{"rol", "veli"}, {"id", 8}}}}}, m_ogretmen);
        QVERIFY(grup.success());
        const int grupId = grup.data().at("sohbet_id").to_number<int>();
        // The group has three members: its creator 3 and the invited 4 and 8. The list of
        // counterparts leaves out whoever is asking, so parent 4 sees two of them, 3 and 8.
        QCOMPARE(sohbetOf(m_veli, "veli", 4, grupId).at("karsi_taraf").as_array().size(), std::size_t(2));
        // One invited member and the creator make only two people, which is refused as a group.
        const auto tek = m_s->post(kYol, json::object{{"action", "create_group"}, {"rol", "ogretmen"}, {"kullanici_id", 3}, {"baslik", "Tek"},
                                                      {"uyeler", json::array{json::object{{"rol", "veli"}, {"id", 4}}}}}, m_ogretmen);
        QVERIFY(!tek.success());
    }

    void yaziyorBildirimi()
    {
        QVERIFY(m_s->post(kYol, json::object{{"action", "typing_set"}, {"rol", "ogretmen"}, {"kullanici_id", 3}, {"sohbet_id", 1}}, m_ogretmen).success());
        // The typing teacher shows up for the parent but not in the teacher's own answer, so
        // nobody is told about their own typing.
        QCOMPARE(satirlar(oku(QStringLiteral("action=typing_status&rol=veli&kullanici_id=4&sohbet_id=1"), m_veli)).size(), std::size_t(1));
        QCOMPARE(satirlar(oku(QStringLiteral("action=typing_status&rol=ogretmen&kullanici_id=3&sohbet_id=1"), m_ogretmen)).size(), std::size_t(0));
    }
};

QTEST_MAIN(tst_MesajlasmaStandin)
#include "tst_mesajlasma_standin.moc"
