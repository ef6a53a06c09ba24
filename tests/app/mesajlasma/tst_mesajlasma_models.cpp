// The messaging records as the backend's JSON becomes them, and the role vocabulary.
#include "app/records/mesajlasma/mesajlasma_models.h"
#include "app/modules/mesajlasma/widgets/rol_renk.h"
#include "app/services/api_services/api_base.h"
#include "support/fake_backend.h"

#include <QTest>
#include <boost/json.hpp>

namespace json = boost::json;

// Each test passes JSON written as text through a record's fromJson() and compares the resulting
// fields, so the cases show how loosely typed input is read: which forms are accepted and what a
// missing or unusable value becomes.
class tst_MesajlasmaModels : public QObject {
    Q_OBJECT

    static json::object parse(const char *text) { return json::parse(text).as_object(); }

private Q_SLOTS:
    // Qt Test runs this before any _data function, so the fake backend already exists when
    // fotoAdresi_data() asks for ApiBase::origin().
    void initTestCase() { FakeBackend::shared(); }

    void sohbetKimligi_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("id");
        // sohbet_id is preferred and id is used when it is null or missing. Whole numbers may come
        // as text, but 12.5 gives 0 and is not cut down to 12.
        QTest::newRow("sohbet_id wins over id") << R"({"sohbet_id": 7, "id": 3})" << qint64(7);
        QTest::newRow("id as text") << R"({"id": "12"})" << qint64(12);
        QTest::newRow("a real number is no whole number") << R"({"sohbet_id": 12.5})" << qint64(0);
        QTest::newRow("null sohbet_id falls to id") << R"({"sohbet_id": null, "id": 4})" << qint64(4);
        QTest::newRow("nothing") << R"({})" << qint64(0);
    }
    void sohbetKimligi()
    {
        QFETCH(QString, json);
        QFETCH(qint64, id);
        // The local QString named json does not get in the way of json::parse, because a name
        // before :: is looked up among namespaces and types only.
        QCOMPARE(MesajSohbet::fromJson(json::parse(json.toStdString()).as_object()).id, id);
    }

    void sayilarVeBayraklar_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("okunmamis");
        QTest::addColumn<bool>("sessiz");
        // Counts and flags differ in what they accept: text "3" is a valid count, while text "1"
        // is not a set flag. Only true or a number such as 1 sets it; a null or missing count is
        // 0.
        QTest::newRow("text count, number flag") << R"({"okunmamis": "3", "sessiz": 1})" << qint64(3) << true;
        QTest::newRow("null count, true flag") << R"({"okunmamis": null, "sessiz": true})" << qint64(0) << true;
        QTest::newRow("text flag is false") << R"({"okunmamis": 2, "sessiz": "1"})" << qint64(2) << false;
        QTest::newRow("zero flag") << R"({"sessiz": 0})" << qint64(0) << false;
    }
    void sayilarVeBayraklar()
    {
        QFETCH(QString, json);
        QFETCH(qint64, okunmamis);
        QFETCH(bool, sessiz);
        const MesajSohbet s = MesajSohbet::fromJson(json::parse(json.toStdString()).as_object());
        QCOMPARE(s.okunmamis, okunmamis);
        QCOMPARE(s.sessiz, sessiz);
    }

    void karsiTaraf_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("uyeSayisi");
        // Entries that are not objects are skipped one by one, so one bad entry does not lose the
        // rest. A value that is not an array gives an empty list; a single object is not wrapped
        // into one.
        QTest::newRow("objects only") << R"({"karsi_taraf": [{"rol": "veli", "id": 4, "ad_soyad": "Murat"}, "x", null]})" << 1;
        QTest::newRow("an object is no list") << R"({"karsi_taraf": {"rol": "veli"}})" << 0;
        QTest::newRow("a text is no list") << R"({"karsi_taraf": "veli"})" << 0;
    }
    void karsiTaraf()
    {
        QFETCH(QString, json);
        QFETCH(int, uyeSayisi);
        const MesajSohbet s = MesajSohbet::fromJson(json::parse(json.toStdString()).as_object());
        QCOMPARE(s.karsi_taraf.size(), uyeSayisi);
        // birincilKarsi() is empty when there are no members, so callers have to test it before
        // use.
        QCOMPARE(s.birincilKarsi().has_value(), uyeSayisi > 0);
    }

    void mesajTipi_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<int>("tip");
        QTest::newRow("resim") << "resim" << int(MesajTipi::resim);
        // Codes are matched exactly, and anything unknown falls back to metin, so a type this
        // client does not know is treated as text. The enum is held as int so that the data column
        // needs no registered metatype.
        QTest::newRow("upper case is text") << "RESIM" << int(MesajTipi::metin);
        QTest::newRow("english is text") << "image" << int(MesajTipi::metin);
        QTest::newRow("ses") << "ses" << int(MesajTipi::ses);
        QTest::newRow("sistem") << "sistem" << int(MesajTipi::sistem);
        QTest::newRow("empty") << "" << int(MesajTipi::metin);
    }
    void mesajTipi()
    {
        QFETCH(QString, kod);
        QFETCH(int, tip);
        QCOMPARE(int(mesajTipiParse(kod)), tip);
    }

    void sonMesajTipiYoksaYok()
    {
        // A missing type stays empty and does not fall back to metin, as an unknown code would.
        QVERIFY(!MesajSohbet::fromJson(parse(R"({"id": 1})")).son_mesaj_tipi.has_value());
        QCOMPARE(*MesajSohbet::fromJson(parse(R"({"son_mesaj_tipi": "pdf"})")).son_mesaj_tipi, MesajTipi::pdf);
    }

    void tarihler_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("okunur");
        QTest::newRow("space") << "2024-05-01 14:03:00" << true;
        QTest::newRow("T") << "2024-05-01T14:03:00" << true;
        QTest::newRow("dotted is not ISO") << "01.05.2024" << false;
    }
    void tarihler()
    {
        QFETCH(QString, metin);
        QFETCH(bool, okunur);
        json::object o{{"created_at", metin.toStdString()}};
        const Mesaj m = Mesaj::fromJson(o);
        QCOMPARE(m.created_at.has_value(), okunur);
        // The text has no time zone and is read as local time, which is also what QDateTime uses
        // here by default. An unreadable date is left empty, so it is dereferenced only when
        // present.
        if (okunur)
            QCOMPARE(*m.created_at, QDateTime(QDate(2024, 5, 1), QTime(14, 3)));
    }

    void cacheFormuGidipGelir_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("full") << R"({"id": 5, "sohbet_id": 2, "gonderen_rol": "veli", "gonderen_id": 4, "icerik": "selam", "mesaj_tipi": "pdf", "dosya_url": "http://x/a.pdf", "dosya_adi": "a.pdf", "dosya_boyut": 100, "ses_sure_sn": 3, "yanit_id": 1, "silindi": false, "created_at": "2024-05-01 14:03:00", "rol_renk": "#EC4899"})";
        // A deleted message carries no text or file fields; those must still be absent after the
        // round trip, not turned into empty values.
        QTest::newRow("deleted, sparse") << R"({"id": 6, "sohbet_id": 2, "gonderen_rol": "kres", "gonderen_id": 2, "silindi": true})";
    }
    void cacheFormuGidipGelir()
    {
        QFETCH(QString, json);
        const Mesaj m = Mesaj::fromJson(json::parse(json.toStdString()).as_object());
        const Mesaj geri = Mesaj::fromJson(m.toJsonForCache());
        QCOMPARE(geri, m);
        // The key may be written only when there is text, or a message without any would come back
        // from the cache with an empty one.
        QVERIFY(!m.toJsonForCache().contains("icerik") || m.icerik);
    }

    void fotoAdresi_data()
    {
        QTest::addColumn<QString>("foto");
        QTest::addColumn<QString>("beklenen");
        const QString origin = ApiBase::origin();
        // Exactly one slash joins origin and path, whether or not the path brings its own. A full
        // address passes unchanged, and an empty one stays empty, so "no photo" never becomes the
        // bare origin.
        QTest::newRow("relative") << "uploads/a.jpg" << origin + "/uploads/a.jpg";
        QTest::newRow("leading slash") << "/uploads/a.jpg" << origin + "/uploads/a.jpg";
        QTest::newRow("absolute") << "https://cdn.example/a.jpg" << "https://cdn.example/a.jpg";
        QTest::newRow("empty") << "" << "";
    }
    void fotoAdresi()
    {
        QFETCH(QString, foto);
        QFETCH(QString, beklenen);
        json::object o{{"rol", "veli"}, {"id", 4}, {"foto_url", foto.toStdString()}};
        QCOMPARE(MesajKullanici::fromJson(o).foto_url, beklenen);
    }

    void rolSozlugu_data()
    {
        QTest::addColumn<QString>("rol");
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<uint>("renk");
        QTest::newRow("admin") << "admin" << "Yönetici" << 0xFF5C4A3Au;
        QTest::newRow("kres") << "kres" << "Kreş" << 0xFFFF8C42u;
        QTest::newRow("ogretmen") << "ogretmen" << "Öğretmen" << 0xFF9B7EDEu;
        QTest::newRow("veli") << "veli" << "Veli" << 0xFFEC4899u;
        QTest::newRow("sofor") << "sofor" << "Şoför" << 0xFF22C55Eu;
        // Roles are matched by exact spelling: "Veli" is unknown, and an unknown or empty role
        // gets a dash and a grey. Colours are compared as 0xAARRGGBB, here all fully opaque.
        QTest::newRow("capital is unknown") << "Veli" << "—" << 0xFF64748Bu;
        QTest::newRow("empty") << "" << "—" << 0xFF64748Bu;
    }
    void rolSozlugu()
    {
        QFETCH(QString, rol);
        QFETCH(QString, etiket);
        QFETCH(uint, renk);
        QCOMPARE(MesajlasmaRol::etiketOf(rol), etiket);
        QCOMPARE(MesajlasmaRol::renkOf(rol).rgba(), QRgb(renk));
    }
};

QTEST_MAIN(tst_MesajlasmaModels)
#include "tst_mesajlasma_models.moc"
