// Meeting-request, activity-permission and payment records.
#include "app/records/ortak/aktivite_model.h"
#include "app/records/ortak/gorusme_model.h"
#include "app/records/ortak/odeme_model.h"
#include "app/services/api_services/api_base.h"
#include "model_test_util.h"

#include <QTest>

using mt::abs;
using mt::run;
using mt::v;

namespace {


// The status is read twice, as the enum's debug text and as the label shown for it, so a row can
// tell a wrong status from a wrong label.
const mt::Getters<GorusmeModel> &gorusmeGetters()
{
    static const mt::Getters<GorusmeModel> g = {
        {"id", [](const GorusmeModel &m) { return v(m.id()); }},
        {"tarih", [](const GorusmeModel &m) { return v(m.tarih()); }},
        {"durum", [](const GorusmeModel &m) { return v(debugText(m.durum())); }},
        {"etiket", [](const GorusmeModel &m) { return v(etiket(m.durum())); }},
        {"hedefAd", [](const GorusmeModel &m) { return v(m.hedefAd()); }},
        {"baslatanRol", [](const GorusmeModel &m) { return v(m.baslatanRol()); }},
        {"ogretmenBaslatti", [](const GorusmeModel &m) { return v(m.ogretmenBaslatti()); }},
        {"veliFullName", [](const GorusmeModel &m) { return v(m.veliFullName()); }},
        {"cocukAd", [](const GorusmeModel &m) { return v(m.cocukAd()); }},
    };
    return g;
}

// fotoUrl is the address after conversion, so rows expect the absolute form and not the text that
// was sent.
const mt::Getters<PersonelOzet> &personelGetters()
{
    static const mt::Getters<PersonelOzet> g = {
        {"id", [](const PersonelOzet &m) { return v(m.id()); }},
        {"role", [](const PersonelOzet &m) { return v(m.role()); }},
        {"fotoUrl", [](const PersonelOzet &m) { return v(m.fotoUrl()); }},
    };
    return g;
}

// ucret, izinId and kararTarihi are optional, and a row expects QVariant() for a missing one. A
// missing fee is thus distinct from a fee of 0.
const mt::Getters<AktiviteModel> &aktiviteGetters()
{
    static const mt::Getters<AktiviteModel> g = {
        {"id", [](const AktiviteModel &m) { return v(m.id()); }},
        {"kresId", [](const AktiviteModel &m) { return v(m.kresId()); }},
        {"tarih", [](const AktiviteModel &m) { return v(m.tarih()); }},
        {"saatKisa", [](const AktiviteModel &m) { return v(m.saatKisa()); }},
        {"ucret", [](const AktiviteModel &m) { return v(m.ucret()); }},
        {"sonOnayTarihi", [](const AktiviteModel &m) { return v(m.sonOnayTarihi()); }},
        {"izinId", [](const AktiviteModel &m) { return v(m.izinId()); }},
        {"izinDurum", [](const AktiviteModel &m) { return v(debugText(m.izinDurum())); }},
        {"kararTarihi", [](const AktiviteModel &m) { return v(m.kararTarihi()); }},
    };
    return g;
}

// kalan, indirimTutari and cocukAdi are not keys of the JSON rows; the record works them out from
// the amounts and from the two parts of the child's name.
const mt::Getters<OdemeModel> &odemeGetters()
{
    static const mt::Getters<OdemeModel> g = {
        {"id", [](const OdemeModel &m) { return v(m.id()); }},
        {"donem", [](const OdemeModel &m) { return v(m.donem()); }},
        {"tur", [](const OdemeModel &m) { return v(m.tur()); }},
        {"vadeTarihi", [](const OdemeModel &m) { return v(m.vadeTarihi()); }},
        {"tutar", [](const OdemeModel &m) { return v(m.tutar()); }},
        {"brutTutar", [](const OdemeModel &m) { return v(m.brutTutar()); }},
        {"odenen", [](const OdemeModel &m) { return v(m.odenen()); }},
        {"durum", [](const OdemeModel &m) { return v(debugText(m.durum())); }},
        {"dekontUrl", [](const OdemeModel &m) { return v(m.dekontUrl()); }},
        {"dekontDurum", [](const OdemeModel &m) { return v(m.dekontDurum()); }},
        {"onlineAktif", [](const OdemeModel &m) { return v(m.onlineAktif()); }},
        {"kalan", [](const OdemeModel &m) { return v(m.kalan()); }},
        {"indirimTutari", [](const OdemeModel &m) { return v(m.indirimTutari()); }},
        {"cocukAdi", [](const OdemeModel &m) { return v(m.cocukAdi()); }},
    };
    return g;
}

// The sent toplam and odendi counts have no getter here, although a wrong type in toplam still
// fails the record.
const mt::Getters<OdemeOzet> &ozetGetters()
{
    static const mt::Getters<OdemeOzet> g = {
        {"odenmedi", [](const OdemeOzet &m) { return v(m.odenmedi()); }},
        {"kismi", [](const OdemeOzet &m) { return v(m.kismi()); }},
        {"toplamTutar", [](const OdemeOzet &m) { return v(m.toplamTutar()); }},
        {"odenen", [](const OdemeOzet &m) { return v(m.odenen()); }},
        {"kalan", [](const OdemeOzet &m) { return v(m.kalan()); }},
    };
    return g;
}

// The id is a plain number with 0 for a missing one, while the percentage and the reason can be
// none.
const mt::Getters<BursModel> &bursGetters()
{
    static const mt::Getters<BursModel> g = {
        {"id", [](const BursModel &m) { return v(m.id()); }},
        {"oranYuzde", [](const BursModel &m) { return v(m.oranYuzde()); }},
        {"neden", [](const BursModel &m) { return v(m.neden()); }},
    };
    return g;
}

const mt::Getters<SozlesmeModel> &sozlesmeGetters()
{
    static const mt::Getters<SozlesmeModel> g = {
        {"id", [](const SozlesmeModel &m) { return v(m.id()); }},
        {"aylikUcret", [](const SozlesmeModel &m) { return v(m.aylikUcret()); }},
        {"indirimYuzde", [](const SozlesmeModel &m) { return v(m.indirimYuzde()); }},
        {"baslangic", [](const SozlesmeModel &m) { return v(m.baslangic()); }},
        {"durum", [](const SozlesmeModel &m) { return v(m.durum()); }},
        {"pdfUrl", [](const SozlesmeModel &m) { return v(m.pdfUrl()); }},
    };
    return g;
}

} // namespace

// The data slots are defined below the class, after the macros their rows use. aktiviteCopyWith()
// has no data slot, so it runs once.
class tst_ModelOdeme : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void gorusme_data();
    void gorusme() { run(gorusmeGetters()); }
    void personel_data();
    void personel() { run(personelGetters()); }
    void aktivite_data();
    void aktivite() { run(aktiviteGetters()); }
    void aktiviteCopyWith();
    void odeme_data();
    void odeme() { run(odemeGetters()); }
    void ozet_data();
    void ozet() { run(ozetGetters()); }
    void burs_data();
    void burs() { run(bursGetters()); }
    void sozlesme_data();
    void sozlesme() { run(sozlesmeGetters()); }
};

// This is a macro and not a constant because adjacent string literals are joined at compile time:
// "{" GORUSME_IDS "}" becomes one JSON text. It has no braces and no trailing comma, so a row that
// adds keys must start them with a comma.
#define GORUSME_IDS R"("id": 1, "kres_id": 2, "veli_id": 3, "hedef_id": 4)"

void tst_ModelOdeme::gorusme_data()
{
    mt::conversionColumns();
    // The time part of the date is midnight, so the result equals the plain local day. The
    // unreadable created_at does not fail the record, and "onaylandi" gets the label "Planlandı".
    MT_OK("full", "{" GORUSME_IDS R"(, "cocuk_id": 9, "created_at": "x", "tarih": "2024-05-03 00:00:00", "saat": "15:00",
                      "durum": "onaylandi", "hedef_ad": "Elif", "baslatan_rol": "ogretmen", "veli_ad": "Ayşe", "veli_soyad": "Kaya",
                      "cocuk_ad": "Ada"})",
          {{"tarih", mt::local(2024, 5, 3)}, {"durum", "GorusmeDurum.onaylandi"}, {"etiket", "Planlandı"},
           {"hedefAd", "Elif"}, {"ogretmenBaslatti", true}, {"veliFullName", "Ayşe Kaya"}, {"cocukAd", "Ada"}});
    // With no date the record takes the moment of conversion, which kNow stands for because no
    // fixed value could match it. The starter falls back to "veli", so ogretmenBaslatti is false.
    MT_OK("minimal", "{" GORUSME_IDS "}",
          {{"tarih", mt::kNow}, {"durum", "GorusmeDurum.beklemede"}, {"etiket", "Cevap Bekleniyor"}, {"hedefAd", ""},
           {"baslatanRol", "veli"}, {"ogretmenBaslatti", false}, {"veliFullName", ""}, {"cocukAd", QVariant()}});
    MT_OK("cancelled", "{" GORUSME_IDS R"(, "durum": "iptal"})", {{"durum", "GorusmeDurum.iptal"}, {"etiket", "İptal"}});
    // The status has to match as a whole; a text that merely begins with "iptal" falls back to
    // beklemede.
    MT_OK("unknown status", "{" GORUSME_IDS R"(, "durum": "iptal_edildi"})", {{"durum", "GorusmeDurum.beklemede"}});
    // The last argument is the key the error has to name, so a failure for another reason does not
    // pass as this one.
    MT_FAIL("target missing", R"({"id": 1, "kres_id": 2, "veli_id": 3})", "hedef_id");
    // Ids are strict in this record: "3" is refused, although it could be read as a number.
    MT_FAIL("parent as text", R"({"id": 1, "kres_id": 2, "veli_id": "3", "hedef_id": 4})", "veli_id");
}

void tst_ModelOdeme::personel_data()
{
    mt::conversionColumns();
    // The sent address has no leading slash, and one is put between the origin and the file name.
    MT_OK("photo made absolute", R"({"id": 4, "role": "ogretmen", "foto_url": "p.jpg"})", {{"role", "ogretmen"}, {"fotoUrl", abs("/p.jpg")}});
    MT_FAIL("id missing", "{}", "id");
}

void tst_ModelOdeme::aktivite_data()
{
    mt::conversionColumns();
    // The time loses its seconds for display, and the decision date keeps its hour.
    MT_OK("full", R"({"id": 1, "kres_id": 2, "tarih": "2024-05-10", "saat": "09:30:00", "ucret": 150, "son_onay_tarihi": "2024-05-08",
                      "izin_id": 77, "izin_durum": "reddedildi", "karar_tarihi": "2024-05-02 10:00:00"})",
          {{"tarih", mt::local(2024, 5, 10)}, {"saatKisa", "09:30"}, {"ucret", 150.0}, {"sonOnayTarihi", mt::local(2024, 5, 8)},
           {"izinId", 77}, {"izinDurum", "AktiviteIzinDurum.reddedildi"}, {"kararTarihi", mt::local(2024, 5, 2, 10)}});
    MT_OK("minimal", R"({"id": 1, "kres_id": 2})",
          {{"tarih", mt::kNow}, {"ucret", QVariant()}, {"izinId", QVariant()}, {"izinDurum", "AktiviteIzinDurum.beklemede"},
           {"kararTarihi", QVariant()}});
    // Statuses are compared with their case, so capitals count as unknown and the answer stays
    // pending.
    MT_OK("unknown answer", R"({"id": 1, "kres_id": 2, "izin_durum": "ONAYLANDI"})", {{"izinDurum", "AktiviteIzinDurum.beklemede"}});
    // The fee may be missing, but once sent it has to be a number; text fails the record and is
    // not read as none.
    MT_FAIL("fee as text", R"({"id": 1, "kres_id": 2, "ucret": "150"})", "ucret");
    MT_FAIL("nursery missing", R"({"id": 1})", "kres_id");
}

// Checks that answering a permission makes a new record and leaves the old one as it was, so a
// caller must keep the returned copy.
void tst_ModelOdeme::aktiviteCopyWith()
{
    const AktiviteModel a = AktiviteModel::fromJson(mt::obj(R"({"id": 1, "kres_id": 2, "ad": "Gezi"})"));
    const QDateTime an = mt::local(2024, 5, 2, 10, 15);
    const AktiviteModel cevap = a.copyWith(AktiviteIzinDurum::onaylandi, an);
    QCOMPARE(cevap.izinDurum(), AktiviteIzinDurum::onaylandi);
    // The getter returns an optional, so the expected date is wrapped to give both sides of
    // QCOMPARE the same type.
    QCOMPARE(cevap.kararTarihi(), std::optional<QDateTime>(an));
    // A field that is not passed to copyWith() is carried over.
    QCOMPARE(cevap.ad(), QStringLiteral("Gezi"));
    // The source record still holds the pending status.
    QCOMPARE(a.izinDurum(), AktiviteIzinDurum::beklemede);
}

// Works like GORUSME_IDS, with the three ids a payment needs. The amounts are left out because
// tutar and odenen are required too, and the failing rows have to vary them.
#define ODEME_IDS R"("id": 1, "kres_id": 2, "cocuk_id": 3)"

void tst_ModelOdeme::odeme_data()
{
    mt::conversionColumns();
    // The remainder is 1000 - 400.5 = 599.5 and the discount is 1200 - 1000 = 200. The brut_tutar
    // written as 1200.0 and the tutar written as 1000 are both accepted as numbers.
    MT_OK("full", "{" ODEME_IDS R"(, "donem": "2024-05", "tur": "Yemek", "vade_tarihi": "2024-05-05", "tutar": 1000, "brut_tutar": 1200.0,
                   "odenen": 400.5, "durum": "kismi", "cocuk_ad": "Ada", "cocuk_soyad": "Kaya", "dekont_url": "dekont/1.pdf",
                   "dekont_durum": "onaylandi", "online_aktif": 1})",
          {{"donem", "2024-05"}, {"tur", "Yemek"}, {"vadeTarihi", mt::local(2024, 5, 5)}, {"tutar", 1000.0}, {"brutTutar", 1200.0},
           {"odenen", 400.5}, {"durum", "OdemeDurum.kismi"}, {"dekontUrl", abs("/dekont/1.pdf")}, {"dekontDurum", "onaylandi"},
           {"onlineAktif", true}, {"kalan", 599.5}, {"indirimTutari", 200.0}, {"cocukAdi", "Ada Kaya"}});
    // More was paid than was due, and 1000 - 1200 would be -200, but the remainder stops at 0.
    // Without a gross amount there is no discount, and the kind falls back to "Aidat".
    MT_OK("minimal", "{" ODEME_IDS R"(, "tutar": 1000, "odenen": 1200})",
          {{"tur", "Aidat"}, {"vadeTarihi", mt::kNow}, {"durum", "OdemeDurum.odenmedi"}, {"dekontUrl", QVariant()},
           {"dekontDurum", "yok"}, {"onlineAktif", false}, {"kalan", 0.0}, {"indirimTutari", 0.0}, {"cocukAdi", ""}});
    // This row and the four after it fix what counts as online: true, 1, 1.0 and the text "1" do,
    // while the text "true" and 0 do not. None of these forms fails the record.
    MT_OK("online as true", "{" ODEME_IDS R"(, "tutar": 1, "odenen": 0, "online_aktif": true})", {{"onlineAktif", true}});
    MT_OK("online as text 1", "{" ODEME_IDS R"(, "tutar": 1, "odenen": 0, "online_aktif": "1"})", {{"onlineAktif", true}});
    MT_OK("online as 1.0", "{" ODEME_IDS R"(, "tutar": 1, "odenen": 0, "online_aktif": 1.0})", {{"onlineAktif", true}});
    MT_OK("online as text true", "{" ODEME_IDS R"(, "tutar": 1, "odenen": 0, "online_aktif": "true"})", {{"onlineAktif", false}});
    MT_OK("online 0", "{" ODEME_IDS R"(, "tutar": 1, "odenen": 0, "online_aktif": 0})", {{"onlineAktif", false}});
    MT_OK("unknown status", "{" ODEME_IDS R"(, "tutar": 1, "odenen": 0, "durum": "iade"})", {{"durum", "OdemeDurum.odenmedi"}});
    // Amounts are not parsed from text in this record, since a payment with a guessed amount would
    // be worse than a refused one.
    MT_FAIL("amount as text", "{" ODEME_IDS R"(, "tutar": "1000", "odenen": 0})", "tutar");
    MT_FAIL("paid missing", "{" ODEME_IDS R"(, "tutar": 1000})", "odenen");
    // The gross amount may be absent, as in the minimal row, but a wrong type is still an error.
    MT_FAIL("gross as text", "{" ODEME_IDS R"(, "tutar": 1000, "odenen": 0, "brut_tutar": "1200"})", "brut_tutar");
    MT_FAIL("child missing", R"({"id": 1, "kres_id": 2, "tutar": 1, "odenen": 0})", "cocuk_id");
}

void tst_ModelOdeme::ozet_data()
{
    mt::conversionColumns();
    // An empty object is a valid summary in which the counts and the amounts are 0.
    MT_OK("empty answer", "{}", {{"odenmedi", 0}, {"kismi", 0}, {"toplamTutar", 0.0}, {"odenen", 0.0}, {"kalan", 0.0}});
    MT_OK("full", R"({"toplam": 5, "odendi": 2, "odenmedi": 2, "kismi": 1, "toplam_tutar": 5000, "odenen": 2500.5, "kalan": 2499.5})",
          {{"odenmedi", 2}, {"kismi", 1}, {"toplamTutar", 5000.0}, {"odenen", 2500.5}, {"kalan", 2499.5}});
    MT_FAIL("count as text", R"({"kismi": "1"})", "kismi");
    // No getter reads this total, yet its type is checked during conversion, so a wrong one fails
    // the whole summary.
    MT_FAIL("unused total as text", R"({"toplam": "5"})", "toplam");
    // false is not taken as 0.
    MT_FAIL("amount as bool", R"({"kalan": false})", "kalan");
}

void tst_ModelOdeme::burs_data()
{
    mt::conversionColumns();
    // The unreadable baslangic does not fail the scholarship.
    MT_OK("full", R"({"id": 2, "oran_yuzde": 25, "neden": "Kardeş", "baslangic": "x"})", {{"id", 2}, {"oranYuzde", 25.0}, {"neden", "Kardeş"}});
    MT_OK("empty", "{}", {{"id", 0}, {"oranYuzde", QVariant()}, {"neden", QVariant()}});
    MT_FAIL("percentage as text", R"({"oran_yuzde": "25"})", "oran_yuzde");
    // A missing id becomes 0, as in the row above, but an id of the wrong type fails.
    MT_FAIL("id as text", R"({"id": "2"})", "id");
}

void tst_ModelOdeme::sozlesme_data()
{
    mt::conversionColumns();
    MT_OK("full", R"({"id": 1, "baslik": "2024", "aylik_ucret": 5000, "indirim_yuzde": 10.5, "baslangic": "2024-09-01",
                      "durum": "bitti", "pdf_url": "s/1.pdf", "tip": "yillik"})",
          {{"aylikUcret", 5000.0}, {"indirimYuzde", 10.5}, {"baslangic", mt::local(2024, 9, 1)}, {"durum", "bitti"},
           {"pdfUrl", abs("/s/1.pdf")}});
    // A missing fee stays none, while a missing status becomes "aktif".
    MT_OK("minimal", R"({"id": 1})", {{"aylikUcret", QVariant()}, {"durum", "aktif"}, {"pdfUrl", QVariant()}});
    // The total fee is checked although no getter here reads it.
    MT_FAIL("fee as text", R"({"id": 1, "toplam_ucret": "1"})", "toplam_ucret");
    // Unlike a scholarship, a contract without an id is refused.
    MT_FAIL("id missing", "{}", "id");
}

// The main() made here creates a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(tst_ModelOdeme)
#include "tst_model_odeme.moc"
