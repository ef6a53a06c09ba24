// The messaging protocol on the wire: query texts of the reads, bodies of the writes, and the
// failure value of each operation.
#include "support/page_fixture.h"

#include "app/modules/mesajlasma/services/mesajlasma_api_service.h"

#include <QTemporaryDir>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kYol = QStringLiteral("ortak/mesajlasma.php");
}

class tst_MesajlasmaApi : public QObject {
    Q_OBJECT

    FakeBackend &fake() { return FakeBackend::shared(); }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { reset(); }

    void sohbetlerSorgusu_data()
    {
        QTest::addColumn<QString>("since");
        QTest::addColumn<QByteArray>("sorgu");
        QTest::newRow("with stamp") << "2024-05-01 14:03:00"
                                    << QByteArray("action=conversations&rol=veli&kullanici_id=42&since=2024-05-01%2014%3A03%3A00");
        QTest::newRow("empty stamp") << "" << QByteArray("action=conversations&rol=veli&kullanici_id=42");
    }
    void sohbetlerSorgusu()
    {
        QFETCH(QString, since);
        QFETCH(QByteArray, sorgu);
        QCoro::waitFor(MesajlasmaApiService::sohbetlerRaw(42, QStringLiteral("veli"), since));
        QCOMPARE(fake().lastRequest(kYol)->rawQuery, sorgu);
    }

    void mesajlarSorgusu_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<qint64>("sinceId");
        QTest::addColumn<QByteArray>("sorgu");
        QTest::newRow("first page") << 50 << qint64(0)
                                    << QByteArray("action=messages&rol=kres&kullanici_id=2&sohbet_id=15&sayfa=1&limit=50");
        QTest::newRow("above the newest") << 100 << qint64(57)
                                          << QByteArray("action=messages&rol=kres&kullanici_id=2&sohbet_id=15&sayfa=1&limit=100&since_id=57");
    }
    void mesajlarSorgusu()
    {
        QFETCH(int, limit);
        QFETCH(qint64, sinceId);
        QFETCH(QByteArray, sorgu);
        QCoro::waitFor(MesajlasmaApiService::mesajlarRaw(2, QStringLiteral("kres"), 15, limit, sinceId));
        QCOMPARE(fake().lastRequest(kYol)->rawQuery, sorgu);
    }

    void kisiAramaSorgusu_data()
    {
        QTest::addColumn<QString>("q");
        QTest::addColumn<QStringList>("roller");
        QTest::addColumn<QByteArray>("sorgu");
        QTest::newRow("turkish text") << "çiçek 2" << QStringList{}
                                      << QByteArray("action=search_users&rol=veli&kullanici_id=4&q=%C3%A7i%C3%A7ek+2&kurum_id=1");
        QTest::newRow("empty text, no q") << "" << QStringList{} << QByteArray("action=search_users&rol=veli&kullanici_id=4&kurum_id=1");
        QTest::newRow("roles joined") << "" << QStringList{"kres", "ogretmen"}
                                      << QByteArray("action=search_users&rol=veli&kullanici_id=4&kurum_id=1&roller=kres%2Cogretmen");
    }
    void kisiAramaSorgusu()
    {
        QFETCH(QString, q);
        QFETCH(QStringList, roller);
        QFETCH(QByteArray, sorgu);
        QCoro::waitFor(MesajlasmaApiService::kisiAra(4, QStringLiteral("veli"), q, 1, roller));
        QCOMPARE(fake().lastRequest(kYol)->rawQuery, sorgu);
    }

    void okunmamisSayisi_data()
    {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<qint64>("sayi");
        QTest::newRow("number") << QByteArray(R"({"success":true,"data":{"toplam":7}})") << qint64(7);
        QTest::newRow("text") << QByteArray(R"({"success":true,"data":{"toplam":"4"}})") << qint64(4);
        QTest::newRow("null") << QByteArray(R"({"success":true,"data":{"toplam":null}})") << qint64(0);
        QTest::newRow("array data") << QByteArray(R"({"success":true,"data":[1,2]})") << qint64(0);
        QTest::newRow("failure") << QByteArray(R"({"success":false,"message":"x"})") << qint64(0);
    }
    void okunmamisSayisi()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(qint64, sayi);
        fake().on("GET", kYol + QStringLiteral("?action=unread_count"), 200, cevap);
        QCOMPARE(QCoro::waitFor(MesajlasmaApiService::okunmamisSayisi(4, QStringLiteral("veli"))), sayi);
    }

    void sohbetBaslat_data()
    {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<qint64>("id");
        QTest::newRow("text id") << QByteArray(R"({"success":true,"data":{"sohbet_id":"15"}})") << qint64(15);
        QTest::newRow("empty array") << QByteArray(R"({"success":true,"data":[]})") << qint64(-1);
        QTest::newRow("refused") << QByteArray(R"({"success":false,"message":"Yetki yok"})") << qint64(-1);
    }
    void sohbetBaslat()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(qint64, id);
        fake().on("POST", kYol, 200, cevap);
        const auto sonuc = QCoro::waitFor(MesajlasmaApiService::sohbetBaslat(9, QStringLiteral("veli"), 2, QStringLiteral("kres")));
        QCOMPARE(sonuc.value_or(-1), id);
        const json::object body = fake().lastRequest(kYol)->jsonObject();
        QCOMPARE(json::serialize(body), std::string(R"({"action":"start_chat","rol":"kres","kullanici_id":2,"hedef_rol":"veli","hedef_id":9})"));
    }

    void listeCevabiYalnizNesneler()
    {
        fake().on("GET", kYol, R::ok(json::array{json::object{{"id", 1}}, 3, "x"}));
        QCOMPARE(QCoro::waitFor(MesajlasmaApiService::sohbetlerRaw(4, QStringLiteral("veli"))).size(), std::size_t(1));
    }

    // A failed read is told apart from an empty one; the lenient forms give an empty list for both.
    void okumaHatasiBostanAyrilir_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<int>("satir");   // -1: failed
        QTest::newRow("empty list") << 200 << QByteArray(R"({"success":true,"data":[]})") << 0;
        QTest::newRow("one row") << 200 << QByteArray(R"({"success":true,"data":[{"id":1}]})") << 1;
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"message":"Yetki yok"})") << -1;
        QTest::newRow("server error") << 500 << QByteArray(R"({"success":false,"message":"Sunucu"})") << -1;
    }
    void okumaHatasiBostanAyrilir()
    {
        QFETCH(int, durum);
        QFETCH(QByteArray, cevap);
        QFETCH(int, satir);
        fake().on("GET", kYol, durum, cevap);
        const auto sohbetler = QCoro::waitFor(MesajlasmaApiService::sohbetlerSonuc(4, QStringLiteral("veli")));
        const auto mesajlar = QCoro::waitFor(MesajlasmaApiService::mesajlarSonuc(4, QStringLiteral("veli"), 3, 50));
        QCOMPARE(sohbetler.has_value(), satir >= 0);
        QCOMPARE(mesajlar.has_value(), satir >= 0);
        if (satir >= 0) {
            QCOMPARE(sohbetler->size(), std::size_t(satir));
            QCOMPARE(mesajlar->size(), std::size_t(satir));
        }
        QCOMPARE(QCoro::waitFor(MesajlasmaApiService::sohbetlerRaw(4, QStringLiteral("veli"))).size(), std::size_t(std::max(satir, 0)));
        QCOMPARE(QCoro::waitFor(MesajlasmaApiService::mesajlarRaw(4, QStringLiteral("veli"), 3, 50)).size(), std::size_t(std::max(satir, 0)));
    }

    void gonderimGovdesi()
    {
        fake().on("POST", kYol, R::ok(json::object{{"id", 12}, {"sohbet_id", 3}, {"gonderen_rol", "veli"}, {"gonderen_id", 4}}));
        const auto m = QCoro::waitFor(MesajlasmaApiService::mesajGonder(
            4, QStringLiteral("veli"), 3, {.tip = MesajTipi::ses, .dosyaUrl = QStringLiteral("/u/a.m4a"), .dosyaBoyut = 900, .sesSureSn = 4}));
        QVERIFY(m);
        QCOMPARE(m->id, 12);
        QCOMPARE(json::serialize(fake().lastRequest(kYol)->jsonObject()),
                 std::string(R"({"action":"send_message","rol":"veli","kullanici_id":4,"sohbet_id":3,"mesaj_tipi":"ses","dosya_url":"/u/a.m4a","dosya_boyut":900,"ses_sure_sn":4})"));
    }

    void yuklemeAdressizseYok_data()
    {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<bool>("var");
        QTest::addColumn<QString>("kategori");
        QTest::newRow("no address") << QByteArray(R"({"success":true,"data":{"dosya_adi":"a.pdf"}})") << false << "";
        QTest::newRow("address, category from the kind") << QByteArray(R"({"success":true,"data":{"dosya_url":"/u/a.pdf","dosya_boyut":"12"}})") << true << "pdf";
        QTest::newRow("category of the answer") << QByteArray(R"({"success":true,"data":{"dosya_url":"/u/a.pdf","kategori":"dosya"}})") << true << "dosya";
    }
    void yuklemeAdressizseYok()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(bool, var);
        QFETCH(QString, kategori);
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("a.pdf")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4");
        f.close();
        fake().on("POST", QString::fromLatin1(UploadService::kMessagingPath), 200, cevap);
        const auto sonuc = QCoro::waitFor(MesajlasmaApiService::medyaYukle(f.fileName(), 4, {}, QStringLiteral("veli"), 3, QStringLiteral("pdf")));
        QCOMPARE(sonuc.has_value(), var);
        if (var)
            QCOMPARE(QString::fromStdString(std::string(sonuc->at("kategori").as_string())), kategori);
        const auto req = fake().lastRequest(QString::fromLatin1(UploadService::kMessagingPath));
        QVERIFY(req);
        QCOMPARE(req->part(QStringLiteral("mesaj_tipi"))->body, QByteArray("pdf"));
    }
};

QTEST_MAIN(tst_MesajlasmaApi)
#include "tst_mesajlasma_api.moc"
