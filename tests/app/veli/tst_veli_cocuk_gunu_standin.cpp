// The demo parent against the stand-in backend: every read of the child's-day pages answers
// with data the pages can read, a day without a report is no error, and the saves go through.
#include "support/standin_process.h"

#include "app/records/ortak/egitim_plan_model.h"
#include "app/modules/veli/controllers/veli_akis_controller.h"
#include "app/modules/veli/controllers/veli_devam_controller.h"
#include "app/modules/veli/controllers/veli_portfolyo_controller.h"
#include "app/records/veli/galeri_medya.h"

#include <QTest>
#include <boost/json.hpp>

namespace json = boost::json;

class tst_VeliCocukGunuStandin : public QObject {
    Q_OBJECT

    std::unique_ptr<StandinProcess> m_server;
    QString m_token;

    json::object okuBasarili(const QString &path)
    {
        const StandinProcess::Answer a = m_server->get(path, m_token);
        // QVERIFY2 leaves its function with a plain return, which does not compile in one that
        // returns an object, hence the lambda. A failed read is recorded with its path and
        // message, but this helper still goes on and returns the data.
        [&] { QVERIFY2(a.success(), qPrintable(path + QStringLiteral(": ") + a.message())); }();
        return a.data();
    }

private Q_SLOTS:
    // A failure in here keeps Qt Test from running the test functions, so none of them has to
    // check the server or the token again.
    void initTestCase()
    {
        m_server = std::make_unique<StandinProcess>(QStringList{QStringLiteral("--quiet")});
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        const StandinProcess::Answer a = m_server->post(
            QStringLiteral("auth/login"), json::object{{"email", "veli@demo.zivezov"}, {"password", "demo1234"}, {"role", "veli"}});
        QVERIFY2(a.success(), qPrintable(a.message()));
        // at() throws when the answer has no token. The JSON string is not a std::string, so it is
        // copied into one before Qt converts it.
        m_token = QString::fromStdString(std::string(a.data().at("token").as_string()));
    }
    void cleanupTestCase() { QCOMPARE(m_server->stop(), 0); }

    // The demo child's feed, gallery and attendance read as the pages read them, with rows.
    void okumalar()
    {
        // The lower bounds here and below leave room for more demo rows without touching the test.
        const AkisSayfasi akis = AkisSayfasi::oku(okuBasarili(QStringLiteral("akis/list?cocuk_id=1&limit=20&offset=0")));
        QVERIFY(akis.posts.size() >= 3);
        const QList<GaleriMedya> galeri = GaleriMedya::listFromData(okuBasarili(QStringLiteral("galeri/list?cocuk_id=1&tarih=2026-12-17")));
        QVERIFY(galeri.size() >= 2);
        const json::object kayitlar = okuBasarili(QStringLiteral("yoklama/list?cocuk_id=1&baslangic=2026-10-18&bitis=2026-12-17"));
        const json::object ist = okuBasarili(QStringLiteral("yoklama/istatistik?cocuk_id=1&baslangic=2026-10-18&bitis=2026-12-17"));
        // The parser takes both reads as one object: the bare array goes under "yoklamalar", while
        // the whole statistics answer goes under "istatistik".
        const VeliDevamVerisi devam = VeliDevamVerisi::oku(json::object{{"yoklamalar", kayitlar.at("yoklamalar")}, {"istatistik", ist}});
        QVERIFY(!devam.kayitlar.isEmpty());
        QVERIFY(okuBasarili(QStringLiteral("gelisim/list?cocuk_id=1")).at("raporlar").as_array().size() >= 1);
        QVERIFY(okuBasarili(QStringLiteral("aktiviteler/list?cocuk_id=1")).at("aktiviteler").as_array().size() >= 1);
        QVERIFY(okuBasarili(QStringLiteral("egitim_plan/list.php")).at("planlar").as_array().size() >= 1);
        QVERIFY(okuBasarili(QStringLiteral("etkinlik/list.php?ay=2026-12")).at("etkinlikler").as_array().size() >= 1);
        // From here on the key alone is checked, so an empty list passes too.
        QVERIFY(okuBasarili(QStringLiteral("ders/list?tarih=2026-12-16&cocuk_id=1")).contains("dersler"));
        QVERIFY(okuBasarili(QStringLiteral("yemek/get?tarih=2026-12-16")).contains("menu"));
        QVERIFY(okuBasarili(QStringLiteral("rehberlik/veli_list?cocuk_id=1")).contains("kayitlar"));
    }

    // A day without a report or a menu answers as such, not as a failure.
    void raporsuzGun()
    {
        const json::object menu = okuBasarili(QStringLiteral("yemek/get?tarih=2031-01-05"));
        // Nothing for the day may come as a missing key or as null. The missing key is tested
        // first because at() would throw on it.
        QVERIFY(!menu.contains("menu") || menu.at("menu").is_null());
        const json::object d = okuBasarili(QStringLiteral("gun_sonu/get?cocuk_id=1&tarih=2026-12-10"));
        QVERIFY(!d.contains("gun_sonu") || d.at("gun_sonu").is_null());
        // The same child seven days later does have a report, which shows that the empty answer
        // above belongs to the day and not to the child.
        QVERIFY(okuBasarili(QStringLiteral("gun_sonu/get?cocuk_id=1&tarih=2026-12-17")).at("gun_sonu").is_object());
    }

    // The parent's saves of these pages go through.
    void kayitlar()
    {
        QVERIFY(m_server->post(QStringLiteral("gun_sonu/veli_geri_bildirim"), json::object{{"cocuk_id", 1}, {"tarih", "2026-12-17"}, {"reaksiyon", "alkis"}}, m_token).success());
        // The reaction is sent as "reaksiyon" and comes back as "veli_reaksiyon" inside the day's
        // report.
        QCOMPARE(okuBasarili(QStringLiteral("gun_sonu/get?cocuk_id=1&tarih=2026-12-17")).at("gun_sonu").at("veli_reaksiyon").as_string(), "alkis");
        QVERIFY(m_server->post(QStringLiteral("akis/begen"), json::object{{"akis_id", 202}}, m_token).success());
        QVERIFY(m_server->post(QStringLiteral("akis/yorum_ekle"), json::object{{"akis_id", 202}, {"yorum", "Harika!"}}, m_token).success());
        QVERIFY(m_server->post(QStringLiteral("yoklama/izin/olustur"),
                               json::object{{"cocuk_id", 1}, {"baslangic", "2026-12-28"}, {"bitis", "2026-12-29"}, {"sebep", "izin"}}, m_token).success());
    }
};

// The guiless main runs a QCoreApplication: there is an event loop for the process and its
// answers, but widgets cannot be created here.
QTEST_GUILESS_MAIN(tst_VeliCocukGunuStandin)
#include "tst_veli_cocuk_gunu_standin.moc"
