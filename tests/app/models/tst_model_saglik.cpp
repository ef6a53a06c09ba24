// Health, development, observation, incident, portfolio and guidance records.
#include "app/records/ortak/gelisim_model.h"
#include "app/records/ortak/gozlem_model.h"
#include "app/records/ortak/olay_model.h"
#include "app/records/ortak/portfolyo_model.h"
#include "app/records/ortak/rehberlik_model.h"
#include "app/records/ortak/saglik_models.h"
#include "app/services/api_services/api_base.h"
#include "model_test_util.h"

#include <QTest>

using mt::abs;
using mt::run;
using mt::v;

namespace {


// Each getter table pairs a field name with a captureless lambda that reads that field and wraps
// it with v, so values of different types can sit beside each other and be compared as QVariant.
// The keys are the names the MT_OK rows use in their expected lists, so renaming one here means
// changing the rows of the matching _data function too. Rows may list just some of the keys.
const mt::Getters<VeliSaglikTalimat> &talimatGetters()
{
    // A function-local static is built on the first call and lives until the program ends, so the
    // returned reference stays valid for every data row that reuses it.
    static const mt::Getters<VeliSaglikTalimat> g = {
        {"id", [](const VeliSaglikTalimat &m) { return v(m.id()); }},
        {"tip", [](const VeliSaglikTalimat &m) { return v(m.tip()); }},
        {"baslangic", [](const VeliSaglikTalimat &m) { return v(m.baslangic()); }},
        {"bitis", [](const VeliSaglikTalimat &m) { return v(m.bitis()); }},
        {"durum", [](const VeliSaglikTalimat &m) { return v(m.durum()); }},
        {"kurumNotu", [](const VeliSaglikTalimat &m) { return v(m.kurumNotu()); }},
        {"benim", [](const VeliSaglikTalimat &m) { return v(m.benim()); }},
    };
    return g;
}

// durum is not in this table because it takes the current day as an argument. asiDurum checks it
// separately with a fixed date.
const mt::Getters<AsiKaydi> &asiGetters()
{
    static const mt::Getters<AsiKaydi> g = {
        {"id", [](const AsiKaydi &m) { return v(m.id()); }},
        {"asiAdi", [](const AsiKaydi &m) { return v(m.asiAdi()); }},
        {"yapilisTarihi", [](const AsiKaydi &m) { return v(m.yapilisTarihi()); }},
        {"hatirlatmaTarihi", [](const AsiKaydi &m) { return v(m.hatirlatmaTarihi()); }},
        {"doz", [](const AsiKaydi &m) { return v(m.doz()); }},
    };
    return g;
}

const mt::Getters<AtesKaydi> &atesGetters()
{
    static const mt::Getters<AtesKaydi> g = {
        {"tarih", [](const AtesKaydi &m) { return v(m.tarih()); }},
        {"derece", [](const AtesKaydi &m) { return v(m.derece()); }},
        {"saatKisa", [](const AtesKaydi &m) { return v(m.saatKisa()); }},
    };
    return g;
}

// The measurements can be absent, and an absent one is expected as an invalid QVariant rather than
// 0, so that "not measured" stays distinct from a real number.
const mt::Getters<BoyKiloKaydi> &boyKiloGetters()
{
    static const mt::Getters<BoyKiloKaydi> g = {
        {"boyCm", [](const BoyKiloKaydi &m) { return v(m.boyCm()); }},
        {"kiloKg", [](const BoyKiloKaydi &m) { return v(m.kiloKg()); }},
        {"basCevresi", [](const BoyKiloKaydi &m) { return v(m.basCevresi()); }},
        {"tarih", [](const BoyKiloKaydi &m) { return v(m.tarih()); }},
    };
    return g;
}

const mt::Getters<IlacKaydi> &ilacGetters()
{
    static const mt::Getters<IlacKaydi> g = {
        {"ilacAdi", [](const IlacKaydi &m) { return v(m.ilacAdi()); }},
        {"saatKisa", [](const IlacKaydi &m) { return v(m.saatKisa()); }},
        {"verildi", [](const IlacKaydi &m) { return v(m.verildi()); }},
    };
    return g;
}

const mt::Getters<GelisimRapor> &gelisimGetters()
{
    static const mt::Getters<GelisimRapor> g = {
        {"id", [](const GelisimRapor &m) { return v(m.id()); }},
        {"paylasanId", [](const GelisimRapor &m) { return v(m.paylasanId()); }},
        {"tarih", [](const GelisimRapor &m) { return v(m.tarih()); }},
        {"dil", [](const GelisimRapor &m) { return v(m.dil()); }},
        {"motor", [](const GelisimRapor &m) { return v(m.motor()); }},
        {"pdfUrl", [](const GelisimRapor &m) { return v(m.pdfUrl()); }},
        {"paylasanFullName", [](const GelisimRapor &m) { return v(m.paylasanFullName()); }},
        {"cocukFullName", [](const GelisimRapor &m) { return v(m.cocukFullName()); }},
        {"veliOnayladi", [](const GelisimRapor &m) { return v(m.veliOnayladi()); }},
    };
    return g;
}

// The key "not" is the JSON field name. The accessor is not_() because not is a reserved
// alternative token for ! in C++ and can't name a method.
const mt::Getters<GozlemNotu> &gozlemGetters()
{
    static const mt::Getters<GozlemNotu> g = {
        {"id", [](const GozlemNotu &m) { return v(m.id()); }},
        {"tarih", [](const GozlemNotu &m) { return v(m.tarih()); }},
        {"kategori", [](const GozlemNotu &m) { return v(m.kategori()); }},
        {"kategoriEtiket", [](const GozlemNotu &m) { return v(m.kategoriEtiket()); }},
        {"not", [](const GozlemNotu &m) { return v(m.not_()); }},
        {"yazan", [](const GozlemNotu &m) { return v(m.yazan()); }},
    };
    return g;
}

// tip and siddet give the raw codes, while tipEtiket and siddetEtiket give the display text
// derived from them. Having both in the table lets a row check a default code together with its
// label.
const mt::Getters<OlayKaydi> &olayGetters()
{
    static const mt::Getters<OlayKaydi> g = {
        {"id", [](const OlayKaydi &m) { return v(m.id()); }},
        {"cocukId", [](const OlayKaydi &m) { return v(m.cocukId()); }},
        {"tip", [](const OlayKaydi &m) { return v(m.tip()); }},
        {"siddet", [](const OlayKaydi &m) { return v(m.siddet()); }},
        {"tipEtiket", [](const OlayKaydi &m) { return v(m.tipEtiket()); }},
        {"siddetEtiket", [](const OlayKaydi &m) { return v(m.siddetEtiket()); }},
        {"veliBilgilendirildi", [](const OlayKaydi &m) { return v(m.veliBilgilendirildi()); }},
        {"veliOnayladi", [](const OlayKaydi &m) { return v(m.veliOnayladi()); }},
    };
    return g;
}

const mt::Getters<PortfolyoKayit> &portfolyoGetters()
{
    static const mt::Getters<PortfolyoKayit> g = {
        {"id", [](const PortfolyoKayit &m) { return v(m.id()); }},
        {"tarih", [](const PortfolyoKayit &m) { return v(m.tarih()); }},
        {"kategori", [](const PortfolyoKayit &m) { return v(m.kategori()); }},
        {"kategoriEtiket", [](const PortfolyoKayit &m) { return v(m.kategoriEtiket()); }},
        {"fotoUrl", [](const PortfolyoKayit &m) { return v(m.fotoUrl()); }},
        {"paylasanTamAd", [](const PortfolyoKayit &m) { return v(m.paylasanTamAd()); }},
    };
    return g;
}

const mt::Getters<RehberlikKaydi> &rehberlikGetters()
{
    static const mt::Getters<RehberlikKaydi> g = {
        {"id", [](const RehberlikKaydi &m) { return v(m.id()); }},
        {"tarih", [](const RehberlikKaydi &m) { return v(m.tarih()); }},
        {"icerik", [](const RehberlikKaydi &m) { return v(m.icerik()); }},
    };
    return g;
}

} // namespace

// Qt Test runs the private slots in declaration order. A slot with a partner of the same name plus
// _data runs once for each row that partner adds, and the partner itself is not run as a test. The
// names must therefore stay paired: renaming one alone would leave the test without its rows.
class tst_ModelSaglik : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void talimat_data();
    void talimat() { run(talimatGetters()); }
    void asi_data();
    void asi() { run(asiGetters()); }
    void asiDurum_data();
    void asiDurum();
    void ates_data();
    void ates() { run(atesGetters()); }
    void boyKilo_data();
    void boyKilo() { run(boyKiloGetters()); }
    void ilac_data();
    void ilac() { run(ilacGetters()); }
    void gelisim_data();
    void gelisim() { run(gelisimGetters()); }
    void gozlem_data();
    void gozlem() { run(gozlemGetters()); }
    void olay_data();
    void olay() { run(olayGetters()); }
    // This slot has no _data partner, so it runs once and builds its own records.
    void onayKopyalari();
    void portfolyo_data();
    void portfolyo() { run(portfolyoGetters()); }
    void rehberlik_data();
    void rehberlik() { run(rehberlikGetters()); }
};

void tst_ModelSaglik::talimat_data()
{
    // The columns have to exist before a row is added, so this call comes ahead of the first MT_OK
    // or MT_FAIL in each conversion table.
    mt::conversionColumns();
    // A date without a time becomes local midnight, so "2024-05-01" is expected as 1 May 00:00,
    // while the end value keeps its 18:00. The flag arrives as the number 1 and reads as true.
    MT_OK("full", R"({"id": 1, "cocuk_id": 4, "veli_id": 9, "tip": "alerji", "baslik": "Fıstık", "baslangic": "2024-05-01",
                      "bitis": "2024-06-01 18:00:00", "durum": "onaylandi", "kurum_notu": "Tamam", "benim": 1})",
          {{"tip", "alerji"}, {"baslangic", mt::local(2024, 5, 1)}, {"bitis", mt::local(2024, 6, 1, 18)},
           {"durum", "onaylandi"}, {"kurumNotu", "Tamam"}, {"benim", true}});
    // Missing codes fall back to "ilac" and "aktif", but a missing start date stays empty instead
    // of taking the current time.
    MT_OK("minimal", R"({"id": 1, "cocuk_id": 4})",
          {{"tip", "ilac"}, {"durum", "aktif"}, {"baslangic", QVariant()}, {"benim", false}});
    // The last argument of MT_FAIL names the JSON key that the conversion is expected to reject.
    // Here cocuk_id is required, while the two rows below have a key that is present with the
    // wrong type: numeric text is not accepted for a number.
    MT_FAIL("child missing", R"({"id": 1})", "cocuk_id");
    MT_FAIL("parent as text", R"({"id": 1, "cocuk_id": 4, "veli_id": "9"})", "veli_id");
    MT_FAIL("own as text", R"({"id": 1, "cocuk_id": 4, "benim": "1"})", "benim");
}

void tst_ModelSaglik::asi_data()
{
    mt::conversionColumns();
    MT_OK("full", R"({"id": 1, "cocuk_id": 4, "asi_adi": "KKK", "yapilis_tarihi": "2024-05-01 10:00:00",
                      "hatirlatma_tarihi": "2025-05-01", "doz": "2"})",
          {{"asiAdi", "KKK"}, {"yapilisTarihi", mt::local(2024, 5, 1, 10)}, {"hatirlatmaTarihi", mt::local(2025, 5, 1)},
           {"doz", "2"}});
    // All-zero dates, with or without a time part, count as no date and must not make the record
    // fail.
    MT_OK("zero dates", R"({"id": 1, "cocuk_id": 4, "yapilis_tarihi": "0000-00-00", "hatirlatma_tarihi": "0000-00-00 00:00:00"})",
          {{"yapilisTarihi", QVariant()}, {"hatirlatmaTarihi", QVariant()}});
    // Text that can't be read as a date is treated like an empty one: the field becomes empty and
    // the rest of the record is still converted.
    MT_OK("empty and unreadable", R"({"id": 1, "cocuk_id": 4, "yapilis_tarihi": "", "hatirlatma_tarihi": "yakında"})",
          {{"yapilisTarihi", QVariant()}, {"hatirlatmaTarihi", QVariant()}});
    MT_FAIL("child missing", R"({"id": 1})", "cocuk_id");
    MT_FAIL("id missing", R"({"cocuk_id": 4})", "id");
}

void tst_ModelSaglik::asiDurum_data()
{
    // Today is 10 May 2025 in every row.
    QTest::addColumn<QByteArray>("json");
    // The enum is carried as int on both sides, so the column needs no metatype registration for
    // AsiDurum and a mismatch prints as plain numbers.
    QTest::addColumn<int>("durum");
    // A vaccination date settles the status before the reminder is looked at. The reminder of 9
    // May is already past on 10 May, yet the result is yapildi, not gecikmis.
    QTest::newRow("given though reminder is past")
        << QByteArray(R"({"id": 1, "cocuk_id": 4, "yapilis_tarihi": "2024-01-01", "hatirlatma_tarihi": "2025-05-09"})")
        << int(AsiDurum::yapildi);
    // Without a reminder there is nothing to wait for, so a record with neither date also counts
    // as yapildi.
    QTest::newRow("neither date") << QByteArray(R"({"id": 1, "cocuk_id": 4})") << int(AsiDurum::yapildi);
    // The reminder day itself is still yaklasan, even though its time of 00:00 has passed for most
    // of that day. The comparison is by calendar day.
    QTest::newRow("due today") << QByteArray(R"({"id": 1, "cocuk_id": 4, "hatirlatma_tarihi": "2025-05-10 00:00:00"})")
                               << int(AsiDurum::yaklasan);
    QTest::newRow("due later") << QByteArray(R"({"id": 1, "cocuk_id": 4, "hatirlatma_tarihi": "2025-06-01"})")
                               << int(AsiDurum::yaklasan);
    // One minute before midnight on 9 May is already gecikmis on 10 May. Together with the "due
    // today" row this pins the boundary between the two days.
    QTest::newRow("due yesterday") << QByteArray(R"({"id": 1, "cocuk_id": 4, "hatirlatma_tarihi": "2025-05-09 23:59:00"})")
                                   << int(AsiDurum::gecikmis);
}

void tst_ModelSaglik::asiDurum()
{
    // The names and types fetched here must match the columns added in asiDurum_data, otherwise
    // the test aborts at run time.
    QFETCH(QByteArray, json);
    QFETCH(int, durum);
    // The day is passed in rather than read from the clock, so the expected statuses do not change
    // as real time moves on.
    QCOMPARE(int(AsiKaydi::fromJson(mt::obj(json)).durum(QDate(2025, 5, 10))), durum);
}

void tst_ModelSaglik::ates_data()
{
    mt::conversionColumns();
    MT_OK("full", R"({"id": 1, "cocuk_id": 4, "tarih": "2024-05-01", "saat": "08:30:00", "derece": 38.2})",
          {{"tarih", mt::local(2024, 5, 1)}, {"derece", 38.2}, {"saatKisa", "08:30"}});
    // A whole number is accepted for a decimal field, so 37 reads as 37.0. "8:30" is kept without
    // a padded zero, whereas "08:30:00" above loses its seconds. A missing date becomes mt::kNow,
    // the fixed current time of these tests.
    MT_OK("whole degrees, short time", R"({"id": 1, "cocuk_id": 4, "saat": "8:30", "derece": 37})",
          {{"tarih", mt::kNow}, {"derece", 37.0}, {"saatKisa", "8:30"}});
    // The temperature has no default: it must be present and must be a JSON number.
    MT_FAIL("degrees missing", R"({"id": 1, "cocuk_id": 4})", "derece");
    MT_FAIL("degrees as text", R"({"id": 1, "cocuk_id": 4, "derece": "38.2"})", "derece");
}

void tst_ModelSaglik::boyKilo_data()
{
    mt::conversionColumns();
    // An explicit null is accepted for a measurement and reads as absent, just like a missing key
    // in the row below.
    MT_OK("full", R"({"id": 1, "cocuk_id": 4, "tarih": "2024-05-01", "boy_cm": 102.5, "kilo_kg": 16, "bas_cevresi": null})",
          {{"boyCm", 102.5}, {"kiloKg", 16.0}, {"basCevresi", QVariant()}});
    MT_OK("minimal", R"({"id": 1, "cocuk_id": 4})", {{"boyCm", QVariant()}, {"tarih", mt::kNow}});
    MT_FAIL("weight as text", R"({"id": 1, "cocuk_id": 4, "kilo_kg": "16"})", "kilo_kg");
}

void tst_ModelSaglik::ilac_data()
{
    mt::conversionColumns();
    // verildi_tarih and veren_id hold placeholder text here, and the record must still convert.
    MT_OK("full", R"({"id": 1, "cocuk_id": 4, "ilac_adi": "Şurup", "saat": "12:00:00", "verildi": 1, "verildi_tarih": "x", "veren_id": "y"})",
          {{"ilacAdi", "Şurup"}, {"saatKisa", "12:00"}, {"verildi", true}});
    MT_OK("minimal", R"({"id": 1, "cocuk_id": 4})", {{"saatKisa", QVariant()}, {"verildi", false}});
    // The flag is expected as a number, 1 or 0. A JSON true is rejected rather than taken as 1.
    MT_FAIL("given as bool", R"({"id": 1, "cocuk_id": 4, "verildi": true})", "verildi");
}

void tst_ModelSaglik::gelisim_data()
{
    mt::conversionColumns();
    // The author has a first name but no surname, so the full name must be "Elif" without a
    // trailing space. pdfUrl is expected exactly as sent, still relative.
    MT_OK("full", R"({"id": 1, "cocuk_id": 4, "paylasan_id": 9, "tarih": "2024-06-01", "dil": 4, "motor": 5,
                      "pdf_url": "raporlar/1.pdf", "cocuk_ad": "Ada", "cocuk_soyad": "Kaya", "paylasan_ad": "Elif",
                      "veli_onay_tarihi": "2024-06-02 10:00:00"})",
          {{"paylasanId", 9}, {"tarih", mt::local(2024, 6, 1)}, {"dil", 4}, {"motor", 5}, {"pdfUrl", "raporlar/1.pdf"},
           {"cocukFullName", "Ada Kaya"}, {"paylasanFullName", "Elif"}, {"veliOnayladi", true}});
    // With no author name at all the full name is an empty string, not an absent value. The
    // portfolio record differs here and gives an empty QVariant.
    MT_OK("no scores", R"({"id": 1, "cocuk_id": 4, "paylasan_id": 9})",
          {{"dil", QVariant()}, {"pdfUrl", QVariant()}, {"veliOnayladi", false}, {"paylasanFullName", ""}});
    // Approval depends on the approval date having content, so an empty string counts as not
    // approved.
    MT_OK("empty approval", R"({"id": 1, "cocuk_id": 4, "paylasan_id": 9, "veli_onay_tarihi": ""})", {{"veliOnayladi", false}});
    MT_FAIL("author missing", R"({"id": 1, "cocuk_id": 4})", "paylasan_id");
    // Scores sent as text are read as their number; one that is none stays unscored.
    MT_OK("scores as text", R"({"id": 1, "cocuk_id": 4, "paylasan_id": 9, "dil": "4", "motor": "iyi"})", {{"dil", 4}, {"motor", QVariant()}});
}

void tst_ModelSaglik::gozlem_data()
{
    mt::conversionColumns();
    // The date of an observation stays the text that was sent and is not turned into a date value.
    MT_OK("full", R"({"id": 3, "cocuk_id": 4, "tarih": "2024-05-01", "kategori": "ozbakim", "not": "Kendi giyindi",
                      "yazan_ad": "Elif", "yazan_soyad": "Şahin"})",
          {{"id", 3}, {"tarih", "2024-05-01"}, {"kategori", "ozbakim"}, {"kategoriEtiket", "Öz Bakım"},
           {"not", "Kendi giyindi"}, {"yazan", "Elif Şahin"}});
    // No key is required here: an empty object gives id 0, empty texts and the category "genel". A
    // key that is present with the wrong type still fails, as the last two rows show.
    MT_OK("minimal", "{}", {{"id", 0}, {"tarih", ""}, {"kategori", "genel"}, {"kategoriEtiket", "Genel"}, {"not", ""}, {"yazan", ""}});
    MT_OK("unknown category", R"({"kategori": "sanat"})", {{"kategoriEtiket", "Genel"}});
    MT_FAIL("id as text", R"({"id": "3"})", "id");
    MT_FAIL("child as text", R"({"cocuk_id": "4"})", "cocuk_id");
}

void tst_ModelSaglik::olay_data()
{
    mt::conversionColumns();
    MT_OK("full", R"({"id": 2, "cocuk_id": 4, "tarih": "2024-05-01", "tip": "hastalik", "siddet": "yuksek", "baslik": "Ateş",
                      "veli_bilgilendirildi": 1, "veli_onay_tarihi": "2024-05-01 12:00"})",
          {{"tip", "hastalik"}, {"tipEtiket", "Hastalık belirtisi"}, {"siddetEtiket", "Yüksek"},
           {"veliBilgilendirildi", true}, {"veliOnayladi", true}});
    // A missing kind defaults to "kaza" and a missing severity to "dusuk", and the labels follow
    // from those defaults.
    MT_OK("minimal", "{}",
          {{"id", 0}, {"cocukId", 0}, {"tip", "kaza"}, {"siddet", "dusuk"}, {"tipEtiket", "Kaza"}, {"siddetEtiket", "Düşük"},
           {"veliBilgilendirildi", false}, {"veliOnayladi", false}});
    // An unknown kind gets the label "Diğer", unlike a missing one, which is labelled "Kaza".
    MT_OK("other kind", R"({"tip": "kavga", "siddet": "orta"})", {{"tipEtiket", "Diğer"}, {"siddetEtiket", "Orta"}});
    MT_FAIL("informed as bool", R"({"veli_bilgilendirildi": true})", "veli_bilgilendirildi");
    MT_FAIL("child as text", R"({"cocuk_id": "4"})", "cocuk_id");
}

// Checks the copies made when a parent approves: the copy carries the new approval and the
// original record keeps its old state.
void tst_ModelSaglik::onayKopyalari()
{
    const OlayKaydi olay = OlayKaydi::fromJson(mt::obj(R"({"id": 2, "baslik": "Düştü"})"));
    // Setting the approval date also marks the parent as informed. The source JSON has no
    // veli_bilgilendirildi, so the true value in the copy can come only from copyWith.
    const OlayKaydi onayli = olay.copyWith(QStringLiteral("2024-05-01 12:00:00"));
    QVERIFY(onayli.veliBilgilendirildi());
    QVERIFY(onayli.veliOnayladi());
    QCOMPARE(onayli.baslik(), QStringLiteral("Düştü"));
    QVERIFY(!olay.veliBilgilendirildi());

    const GelisimRapor rapor = GelisimRapor::fromJson(mt::obj(R"({"id": 1, "cocuk_id": 4, "paylasan_id": 9, "veli_onay_tarihi": "x"})"));
    // Passing nullopt clears the approval instead of meaning "keep the old value": the source
    // holds "x", and the copy is no longer approved.
    QVERIFY(!rapor.copyWith(std::nullopt).veliOnayladi());
    QCOMPARE(rapor.copyWith(QStringLiteral("y")).veliOnayTarihi(), std::optional<QString>(QStringLiteral("y")));
    QCOMPARE(rapor.veliOnayTarihi(), std::optional<QString>(QStringLiteral("x")));
}

void tst_ModelSaglik::portfolyo_data()
{
    mt::conversionColumns();
    // This record is read leniently: the id "8" becomes 8, and a cocuk_id of "x" does not fail the
    // conversion. As kategori is null, the value of tip is used, giving "foto". The relative path
    // "p/8.jpg" gains a leading slash and is made absolute, unlike the pdfUrl of a development
    // report.
    MT_OK("category from kind", R"({"id": "8", "cocuk_id": "x", "kategori": null, "tip": "foto", "foto_url": "p/8.jpg",
                                     "paylasan_ad": "Elif", "paylasan_soyad": "Şahin"})",
          {{"id", 8}, {"kategori", "foto"}, {"kategoriEtiket", "Foto"}, {"fotoUrl", abs("/p/8.jpg")}, {"paylasanTamAd", "Elif Şahin"}});
    // With neither kategori nor tip the category is "gozlem". Date, photo and author name are
    // absent rather than empty text.
    MT_OK("minimal", "{}",
          {{"id", 0}, {"tarih", QVariant()}, {"kategori", "gozlem"}, {"kategoriEtiket", "Gözlem"}, {"fotoUrl", QVariant()},
           {"paylasanTamAd", QVariant()}});
    // An empty path must not be made absolute, since that would give a link without a photo behind
    // it.
    MT_OK("empty photo has none", R"({"foto_url": ""})", {{"fotoUrl", QVariant()}});
    MT_OK("category wins over kind", R"({"kategori": "basari", "tip": "foto"})", {{"kategori", "basari"}, {"kategoriEtiket", "Başarı"}});
    // An unknown category falls back to the general label "Kayıt", which is not the label of the
    // default category.
    MT_OK("unknown category", R"({"kategori": "oyun"})", {{"kategoriEtiket", "Kayıt"}});
}

void tst_ModelSaglik::rehberlik_data()
{
    mt::conversionColumns();
    // The date is passed through as text, so the day-first form "01.05.2024" survives unchanged.
    MT_OK("date as written", R"({"id": 4, "cocuk_id": 4, "tarih": "01.05.2024", "icerik": "Görüşme", "gorusme_tipi": "yuz_yuze"})",
          {{"id", 4}, {"tarih", "01.05.2024"}, {"icerik", "Görüşme"}});
    // A missing date reads as empty text, while missing content is absent, so the two need
    // different expected values.
    MT_OK("minimal", "{}", {{"id", 0}, {"tarih", ""}, {"icerik", QVariant()}});
    MT_FAIL("id as text", R"({"id": "4"})", "id");
}

// Supplies main() with a QCoreApplication, so the tests need no display. The .moc include after it
// is needed because a Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_ModelSaglik)
#include "tst_model_saglik.moc"
