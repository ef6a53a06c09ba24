// School-bus records: the lenient management records and the parent's stricter ones.
#include "app/records/ortak/kres_servis_model.h"
#include "app/records/ortak/servis_model.h"
#include "model_test_util.h"

#include <QTest>

using mt::run;
using mt::v;

namespace {

// Checks how school-bus records are built from JSON: defaults, lenient reads, derived labels and
// rejected fields. A getter table pairs a text name with a lambda that reads one value and wraps
// it with v(), and a test slot hands its table to mt::run. The matching _data function supplies
// the rows: MT_OK gives JSON and the expected values by getter name, MT_FAIL gives JSON and the
// key at fault. Tables are function-local statics, built on first use, so the returned references
// stay valid. The staleness test stands apart because it passes its own time to the record.
const mt::Getters<ServisGuzergah> &guzergahGetters()
{
    static const mt::Getters<ServisGuzergah> g = {
        {"id", [](const ServisGuzergah &m) { return v(m.id()); }},
        {"aracId", [](const ServisGuzergah &m) { return v(m.aracId()); }},
        {"yon", [](const ServisGuzergah &m) { return v(m.yon()); }},
        {"aktif", [](const ServisGuzergah &m) { return v(m.aktif()); }},
        {"aracKapasite", [](const ServisGuzergah &m) { return v(m.aracKapasite()); }},
        {"cocukSayisi", [](const ServisGuzergah &m) { return v(m.cocukSayisi()); }},
    };
    return g;
}

const mt::Getters<ServisGuzergahCocuk> &guzergahCocukGetters()
{
    static const mt::Getters<ServisGuzergahCocuk> g = {
        {"cocukId", [](const ServisGuzergahCocuk &m) { return v(m.cocukId()); }},
        {"binmeLat", [](const ServisGuzergahCocuk &m) { return v(m.binmeLat()); }},
        {"aktif", [](const ServisGuzergahCocuk &m) { return v(m.aktif()); }},
        {"bugunIzinli", [](const ServisGuzergahCocuk &m) { return v(m.bugunIzinli()); }},
        {"fotoUrl", [](const ServisGuzergahCocuk &m) { return v(m.fotoUrl()); }},
        {"tamAd", [](const ServisGuzergahCocuk &m) { return v(m.tamAd()); }},
    };
    return g;
}

const mt::Getters<ServisArac> &aracGetters()
{
    static const mt::Getters<ServisArac> g = {
        {"id", [](const ServisArac &m) { return v(m.id()); }},
        {"plaka", [](const ServisArac &m) { return v(m.plaka()); }},
        {"kapasite", [](const ServisArac &m) { return v(m.kapasite()); }},
        {"modelYili", [](const ServisArac &m) { return v(m.modelYili()); }},
        {"aktif", [](const ServisArac &m) { return v(m.aktif()); }},
    };
    return g;
}

const mt::Getters<ServisSofor> &soforGetters()
{
    static const mt::Getters<ServisSofor> g = {
        {"id", [](const ServisSofor &m) { return v(m.id()); }},
        {"adSoyad", [](const ServisSofor &m) { return v(m.adSoyad()); }},
        {"aktif", [](const ServisSofor &m) { return v(m.aktif()); }},
        {"girisVar", [](const ServisSofor &m) { return v(m.girisVar()); }},
    };
    return g;
}

const mt::Getters<ServisAracDurum> &aracDurumGetters()
{
    static const mt::Getters<ServisAracDurum> g = {
        {"tip", [](const ServisAracDurum &m) { return v(m.tip()); }},
        {"km", [](const ServisAracDurum &m) { return v(m.km()); }},
        {"yakitTutar", [](const ServisAracDurum &m) { return v(m.yakitTutar()); }},
        {"createdAt", [](const ServisAracDurum &m) { return v(m.createdAt()); }},
    };
    return g;
}

const mt::Getters<ServisSefer> &seferGetters()
{
    static const mt::Getters<ServisSefer> g = {
        {"guzergahId", [](const ServisSefer &m) { return v(m.guzergahId()); }},
        {"yon", [](const ServisSefer &m) { return v(m.yon()); }},
        {"durum", [](const ServisSefer &m) { return v(m.durum()); }},
        {"sureDk", [](const ServisSefer &m) { return v(m.sureDk()); }},
        {"mesafeKm", [](const ServisSefer &m) { return v(m.mesafeKm()); }},
    };
    return g;
}

const mt::Getters<ServisCanliOzet> &ozetGetters()
{
    // Here bayat() is called without a time, so rows can only expect a result that does not depend
    // on when the test runs. The exact limit is checked by the separate bayat slot, which passes a
    // time.
    static const mt::Getters<ServisCanliOzet> g = {
        {"guzergahId", [](const ServisCanliOzet &m) { return v(m.guzergahId()); }},
        {"lat", [](const ServisCanliOzet &m) { return v(m.lat()); }},
        {"lng", [](const ServisCanliOzet &m) { return v(m.lng()); }},
        {"hizKmh", [](const ServisCanliOzet &m) { return v(m.hizKmh()); }},
        {"durum", [](const ServisCanliOzet &m) { return v(m.durum()); }},
        {"updatedAt", [](const ServisCanliOzet &m) { return v(m.updatedAt()); }},
        {"bayat", [](const ServisCanliOzet &m) { return v(m.bayat()); }},
    };
    return g;
}

// A record of the same name exists in kres and in ortak, with different rules, so the two need
// separate tables and the namespace has to be spelled out in each lambda.
const mt::Getters<kres::ServisGunlukLog> &logKresGetters()
{
    static const mt::Getters<kres::ServisGunlukLog> g = {
        {"id", [](const kres::ServisGunlukLog &m) { return v(m.id()); }},
        {"guzergahId", [](const kres::ServisGunlukLog &m) { return v(m.guzergahId()); }},
        {"durum", [](const kres::ServisGunlukLog &m) { return v(m.durum()); }},
        {"kayitAd", [](const kres::ServisGunlukLog &m) { return v(m.kayitAd()); }},
        {"tamAd", [](const kres::ServisGunlukLog &m) { return v(m.tamAd()); }},
    };
    return g;
}

const mt::Getters<ortak::ServisGunlukLog> &logOrtakGetters()
{
    static const mt::Getters<ortak::ServisGunlukLog> g = {
        {"id", [](const ortak::ServisGunlukLog &m) { return v(m.id()); }},
        {"tarih", [](const ortak::ServisGunlukLog &m) { return v(m.tarih()); }},
        {"fotoUrl", [](const ortak::ServisGunlukLog &m) { return v(m.fotoUrl()); }},
        {"saatKisa", [](const ortak::ServisGunlukLog &m) { return v(m.saatKisa()); }},
        {"durumEtiket", [](const ortak::ServisGunlukLog &m) { return v(m.durumEtiket()); }},
    };
    return g;
}

const mt::Getters<ServisIzin> &izinGetters()
{
    static const mt::Getters<ServisIzin> g = {
        {"id", [](const ServisIzin &m) { return v(m.id()); }},
        {"cocukId", [](const ServisIzin &m) { return v(m.cocukId()); }},
        {"yon", [](const ServisIzin &m) { return v(m.yon()); }},
        {"sebep", [](const ServisIzin &m) { return v(m.sebep()); }},
    };
    return g;
}

const mt::Getters<ServisCanliKonum> &konumGetters()
{
    // The state is read twice on purpose: "durum" gives the enum value as text, such as
    // "ServisDurum.molada", and "etiket" gives the label shown for it, "Molada". A row can then
    // tell a wrong parse from a wrong label.
    static const mt::Getters<ServisCanliKonum> g = {
        {"lat", [](const ServisCanliKonum &m) { return v(m.lat()); }},
        {"lng", [](const ServisCanliKonum &m) { return v(m.lng()); }},
        {"hizKmh", [](const ServisCanliKonum &m) { return v(m.hizKmh()); }},
        {"hareket", [](const ServisCanliKonum &m) { return v(m.hareket()); }},
        {"durum", [](const ServisCanliKonum &m) { return v(debugText(m.durum())); }},
        {"etiket", [](const ServisCanliKonum &m) { return v(etiket(m.durum())); }},
        {"tahminiVaris", [](const ServisCanliKonum &m) { return v(m.tahminiVaris()); }},
        {"cocukBinmeLat", [](const ServisCanliKonum &m) { return v(m.cocukBinmeLat()); }},
    };
    return g;
}

// The report's lists as one text each, so a row checks their order and values at once.
const mt::Getters<ServisRapor> &raporGetters()
{
    static const mt::Getters<ServisRapor> g = {
        {"baslangic", [](const ServisRapor &m) { return v(m.baslangic()); }},
        {"alindi", [](const ServisRapor &m) { return v(m.alindi()); }},
        {"mazeret", [](const ServisRapor &m) { return v(m.mazeret()); }},
        {"guzergahlar", [](const ServisRapor &m) {
             // Writes a route as name:total/absent and joins the routes with a space. A route
             // "Moda" with toplam 9 and gelmedi 1 becomes "Moda:9/1". An empty list gives an empty
             // text.
             QStringList out;
             for (const ServisRapor::Guzergah &r : m.guzergahlar())
                 out << r.ad + QLatin1Char(':') + QString::number(r.toplam) + QLatin1Char('/') + QString::number(r.gelmedi);
             return v(out.join(QLatin1Char(' ')));
         }},
        {"doluluk", [](const ServisRapor &m) {
             // Writes name:children/capacity, with "!" added when the asim flag is set, so 18
             // children on 16 seats with the flag gives "Moda:18/16!". The mark follows the flag
             // and does not compare the two numbers here.
             QStringList out;
             for (const ServisRapor::Doluluk &r : m.doluluk())
                 out << r.ad + QLatin1Char(':') + QString::number(r.cocuk) + QLatin1Char('/') + QString::number(r.kapasite)
                            + (r.asim ? QStringLiteral("!") : QString());
             return v(out.join(QLatin1Char(' ')));
         }},
    };
    return g;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs X_data() before X(), pairing
// them by name. A renamed slot therefore needs its _data function renamed too, or it runs without
// its rows.
class tst_ModelServis : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void guzergah_data();
    void guzergah() { run(guzergahGetters()); }
    void guzergahCocuk_data();
    void guzergahCocuk() { run(guzergahCocukGetters()); }
    void arac_data();
    void arac() { run(aracGetters()); }
    void sofor_data();
    void sofor() { run(soforGetters()); }
    void aracDurum_data();
    void aracDurum() { run(aracDurumGetters()); }
    void sefer_data();
    void sefer() { run(seferGetters()); }
    void ozet_data();
    void ozet() { run(ozetGetters()); }
    void bayat_data();
    void bayat();
    void logKres_data();
    void logKres() { run(logKresGetters()); }
    void logOrtak_data();
    void logOrtak() { run(logOrtakGetters()); }
    void izin_data();
    void izin() { run(izinGetters()); }
    void konum_data();
    void konum() { run(konumGetters()); }
    void rapor_data();
    void rapor() { run(raporGetters()); }
};

void tst_ModelServis::guzergah_data()
{
    mt::conversionColumns();
    // Numbers may arrive as text or as a real: "3" becomes 3 and 7.0 becomes 7. The flag is read
    // without regard to case here, since "TRUE" counts as true.
    MT_OK("numbers as text", R"({"id": "3", "arac_id": "5", "arac_kapasite": "14", "cocuk_sayisi": 7.0, "yon": "sabah", "aktif": "TRUE"})",
          {{"id", 3}, {"aracId", 5}, {"aracKapasite", 14}, {"cocukSayisi", 7}, {"yon", "sabah"}, {"aktif", true}});
    // The defaults differ by field: a missing id is 0, a missing vehicle id stays empty so that
    // "no vehicle" can be told from an id, and a route counts as active unless the JSON says
    // otherwise.
    MT_OK("empty", "{}", {{"id", 0}, {"aracId", QVariant()}, {"yon", "her_iki"}, {"aktif", true}, {"cocukSayisi", 0}});
    MT_OK("inactive 0", R"({"aktif": 0})", {{"aktif", false}});
    MT_OK("inactive text false", R"({"aktif": "false"})", {{"aktif", false}});
    // Values of the wrong kind behave like missing ones instead of failing the record. A list as
    // id gives 0, an object as vehicle id gives an empty value, and true is not taken as the count
    // 1.
    MT_OK("never fails", R"({"id": [1], "arac_id": {"a": 1}, "cocuk_sayisi": true})", {{"id", 0}, {"aracId", QVariant()}, {"cocukSayisi", 0}});
}

void tst_ModelServis::guzergahCocuk_data()
{
    mt::conversionColumns();
    // The texts in guzergah_id and sira and the number in tip are there to show that unusable
    // values in other fields do not stop the record from being read. The full name joins first
    // name and surname with one space.
    MT_OK("full", R"({"id": 1, "cocuk_id": "42", "binme_lat": "41.05", "cocuk_ad": "Ada", "cocuk_soyad": "Kaya",
                      "bugun_izinli": 1, "foto_url": "c/42.jpg", "guzergah_id": "x", "sira": "y", "tip": 3})",
          {{"cocukId", 42}, {"binmeLat", 41.05}, {"bugunIzinli", true}, {"fotoUrl", "c/42.jpg"}, {"tamAd", "Ada Kaya"}});
    // With both name parts missing the full name is an empty text, with no stray space left from
    // the join. A missing stop latitude is empty rather than 0, which would be a real position.
    MT_OK("empty", "{}", {{"binmeLat", QVariant()}, {"aktif", true}, {"bugunIzinli", false}, {"tamAd", ""}});
}

void tst_ModelServis::arac_data()
{
    mt::conversionColumns();
    MT_OK("capacity as text", R"({"id": 1, "plaka": "34 ABC 12", "kapasite": "14", "model_yili": "2019"})",
          {{"plaka", "34 ABC 12"}, {"kapasite", 14}, {"modelYili", 2019}});
    // A missing capacity is read as 16, while a missing model year stays empty. Code that uses the
    // capacity therefore cannot tell a default 16 from one that was sent.
    MT_OK("capacity missing", "{}", {{"kapasite", 16}, {"modelYili", QVariant()}, {"aktif", true}});
    // Text that holds no number falls back to the same 16 as a missing field, not to 0.
    MT_OK("capacity unreadable", R"({"kapasite": "on dört"})", {{"kapasite", 16}});
}

void tst_ModelServis::sofor_data()
{
    mt::conversionColumns();
    // Either sign of an account is enough: giris_var is 0 here, but user_id 88 still makes
    // girisVar true.
    MT_OK("account through user id", R"({"id": 1, "ad_soyad": "Hasan Yılmaz", "giris_var": 0, "user_id": 88})",
          {{"adSoyad", "Hasan Yılmaz"}, {"girisVar", true}});
    // A null user id does not count as an account, and no flag is given, so girisVar is false.
    MT_OK("no account", R"({"id": 1, "user_id": null})", {{"girisVar", false}, {"aktif", true}});
    MT_OK("account flag as text", R"({"giris_var": "1"})", {{"girisVar", true}});
}

void tst_ModelServis::aracDurum_data()
{
    mt::conversionColumns();
    // The creation time is kept as the text that was sent, unlike updatedAt of the live summary,
    // which is compared as a date and time.
    MT_OK("fuel", R"({"tip": "yakit", "km": "12500.5", "yakit_tutar": 1500, "created_at": "2025-03-03 08:00:00"})",
          {{"tip", "yakit"}, {"km", 12500.5}, {"yakitTutar", 1500.0}, {"createdAt", "2025-03-03 08:00:00"}});
    // An entry without a kind is taken as "km_okuma", yet its km stays empty, so a reader of the
    // mileage has to handle a missing value even for that kind.
    MT_OK("empty", "{}", {{"tip", "km_okuma"}, {"km", QVariant()}, {"createdAt", QVariant()}});
}

void tst_ModelServis::sefer_data()
{
    mt::conversionColumns();
    // The duration is cut to whole minutes, not rounded: 42.9 gives 42. The distance keeps its
    // fraction, so "12.5" gives 12.5.
    MT_OK("full", R"({"guzergah_id": "3", "yon": "aksam", "durum": "molada", "sure_dk": 42.9, "mesafe_km": "12.5"})",
          {{"guzergahId", 3}, {"yon", "aksam"}, {"durum", "molada"}, {"sureDk", 42}, {"mesafeKm", 12.5}});
    // A trip without a state counts as finished ("tamamlandi"), while its route and duration stay
    // empty, so a finished trip need not have a duration.
    MT_OK("empty", "{}", {{"guzergahId", QVariant()}, {"yon", "sabah"}, {"durum", "tamamlandi"}, {"sureDk", QVariant()}});
}

void tst_ModelServis::ozet_data()
{
    mt::conversionColumns();
    // The time is read as local time. Its distance from the present is far beyond the staleness
    // limit, which lets this row expect bayat to be true without fixing the clock.
    MT_OK("position", R"({"guzergah_id": 3, "lat": "41.1", "lng": 29, "hiz_kmh": "45", "updated_at": "2025-03-03 08:00:00"})",
          {{"guzergahId", 3}, {"lat", 41.1}, {"lng", 29.0}, {"hizKmh", 45}, {"durum", "hareket_halinde"},
           {"updatedAt", mt::local(2025, 3, 3, 8)}, {"bayat", true}});
    // Missing coordinates become 0.0, not an empty value, so they cannot show by themselves that
    // there is no position. The empty updatedAt does, and a summary without a time counts as
    // stale.
    MT_OK("no position", "{}", {{"lat", 0.0}, {"lng", 0.0}, {"updatedAt", QVariant()}, {"bayat", true}});
}

void tst_ModelServis::bayat_data()
{
    // The column names and types have to match the QFETCH calls in bayat(), since Qt Test looks
    // the values up by name and checks the type.
    QTest::addColumn<int>("saniye");
    QTest::addColumn<bool>("stale");
    QTest::newRow("299 s") << 299 << false;
    // The limit itself is still fresh: for an update at 08:00:00, a check at 08:05:00 gives false
    // and one at 08:05:01 gives true.
    QTest::newRow("300 s") << 300 << false;
    QTest::newRow("301 s") << 301 << true;
    // A check ten minutes before the update, at 07:50:00, must give false. A difference in the
    // clocks between sender and reader does not make a position stale.
    QTest::newRow("in the future") << -600 << false;
}

void tst_ModelServis::bayat()
{
    QFETCH(int, saniye);
    QFETCH(bool, stale);
    const ServisCanliOzet o = ServisCanliOzet::fromJson(mt::obj(R"({"updated_at": "2025-03-03 08:00:00"})"));
    // The time is passed in and counted from the same 08:00:00 as in the JSON, so the result does
    // not depend on the real clock or on the machine's time zone.
    QCOMPARE(o.bayat(mt::local(2025, 3, 3, 8).addSecs(saniye)), stale);
}

void tst_ModelServis::logKres_data()
{
    mt::conversionColumns();
    // The management log accepts an id as text and reads on past a child id "x" and a latitude
    // "a". The same id as text is refused by the ortak form, tested in logOrtak_data().
    MT_OK("full", R"({"id": "5", "guzergah_id": 3, "cocuk_id": "x", "durum": "alindi", "cocuk_ad": "Ada", "cocuk_soyad": "Kaya",
                      "kayit_ad": "Hasan", "konum_lat": "a"})",
          {{"id", 5}, {"guzergahId", 3}, {"durum", "alindi"}, {"kayitAd", "Hasan"}, {"tamAd", "Ada Kaya"}});
    MT_OK("empty", "{}", {{"id", 0}, {"durum", ""}, {"tamAd", ""}});
}

void tst_ModelServis::logOrtak_data()
{
    mt::conversionColumns();
    // The short time drops the seconds, so "08:05:33" becomes "08:05". The label comes from the
    // state, with "bindi" shown as "Servise bindi".
    MT_OK("full", R"({"id": 5, "cocuk_id": 42, "tarih": "2025-03-03", "durum": "bindi", "saat": "08:05:33", "foto_url": "f.jpg"})",
          {{"tarih", "2025-03-03"}, {"saatKisa", "08:05"}, {"durumEtiket", "Servise bindi"}, {"fotoUrl", "f.jpg"}});
    // A time without a colon is given back unchanged: "0805" is neither cut nor reshaped.
    MT_OK("dropped", R"({"durum": "indi", "saat": "0805"})", {{"durumEtiket", "Bırakıldı"}, {"saatKisa", "0805"}});
    MT_OK("did not come", R"({"durum": "gelmedi", "saat": ""})", {{"durumEtiket", "Gelmedi"}, {"saatKisa", ""}});
    // A state with no label of its own is shown as its raw code, so a new state stays visible
    // instead of turning into a blank.
    MT_OK("unknown state", R"({"durum": "bekliyor"})", {{"durumEtiket", "bekliyor"}, {"saatKisa", ""}, {"id", 0}});
    // "alindi" shares its label with "bindi", so the label cannot be turned back into the state.
    MT_OK("taken on board", R"({"durum": "alindi"})", {{"durumEtiket", "Servise bindi"}});
    // Missing and wrong are treated differently in this record: no id gives 0, as in the row above
    // for an unknown state, but an id sent as text fails.
    MT_FAIL("id as text", R"({"id": "5"})", "id");
    // The decimal point is enough for a refusal, even though 42.0 is a whole number. The
    // management route record, by contrast, takes 7.0 as 7.
    MT_FAIL("child as real", R"({"cocuk_id": 42.0})", "cocuk_id");
}

void tst_ModelServis::izin_data()
{
    mt::conversionColumns();
    MT_OK("full", R"({"id": 5, "cocuk_id": 42, "tarih": "2025-03-03", "yon": "sabah", "sebep": "Doktor"})",
          {{"id", 5}, {"cocukId", 42}, {"yon", "sabah"}, {"sebep", "Doktor"}});
    // A leave without a direction covers both trips ("her_iki"), and a missing reason stays empty
    // rather than becoming an empty text.
    MT_OK("empty", "{}", {{"id", 0}, {"yon", "her_iki"}, {"sebep", QVariant()}});
    MT_FAIL("id as text", R"({"id": "5"})", "id");
}

void tst_ModelServis::konum_data()
{
    mt::conversionColumns();
    // A whole number is accepted for a coordinate, so 29 is read as 29.0. The strict part is the
    // kind of value, not whether it has a fraction.
    MT_OK("full", R"({"guzergah_id": 3, "arac_id": 7, "lat": 41.1, "lng": 29, "hiz_kmh": 40, "hareket": "aksam", "durum": "molada",
                      "tahmini_varis": "2025-03-03 08:20:00", "cocuk_binme_lat": 41.2})",
          {{"lat", 41.1}, {"lng", 29.0}, {"hizKmh", 40}, {"hareket", "aksam"}, {"durum", "ServisDurum.molada"},
           {"etiket", "Molada"}, {"tahminiVaris", mt::local(2025, 3, 3, 8, 20)}, {"cocukBinmeLat", 41.2}});
    // Route, latitude and longitude are enough to build a position. Speed and stop latitude then
    // stay empty, and the state falls back to moving, labelled "Yolda".
    MT_OK("minimal", R"({"guzergah_id": 3, "lat": 41, "lng": 29})",
          {{"hizKmh", QVariant()}, {"hareket", "sabah"}, {"durum", "ServisDurum.hareketHalinde"}, {"etiket", "Yolda"},
           {"cocukBinmeLat", QVariant()}});
    // State codes are compared with case: "Molada" is not the code "molada", so it falls back to
    // moving without failing the record.
    MT_OK("capital state", R"({"guzergah_id": 3, "lat": 41, "lng": 29, "durum": "Molada"})", {{"durum", "ServisDurum.hareketHalinde"}});
    MT_OK("finished", R"({"guzergah_id": 3, "lat": 41, "lng": 29, "durum": "tamamlandi"})", {{"etiket", "Tamamlandı"}});
    // Unlike the live summary, which fills in 0.0, the live position refuses to exist without a
    // latitude, so it cannot put the bus at a made-up place.
    MT_FAIL("latitude missing", R"({"guzergah_id": 3, "lng": 29})", "lat");
    MT_FAIL("latitude as text", R"({"guzergah_id": 3, "lat": "41", "lng": 29})", "lat");
    MT_FAIL("route missing", R"({"lat": 41, "lng": 29})", "guzergah_id");
    // The vehicle id may be left out, as the minimal row shows, but once present it has to be a
    // number. The speed follows the same rule.
    MT_FAIL("vehicle as text", R"({"guzergah_id": 3, "lat": 41, "lng": 29, "arac_id": "7"})", "arac_id");
    MT_FAIL("speed as text", R"({"guzergah_id": 3, "lat": 41, "lng": 29, "hiz_kmh": "40"})", "hiz_kmh");
    MT_FAIL("stop latitude as text", R"({"guzergah_id": 3, "lat": 41, "lng": 29, "cocuk_binme_lng": "29"})", "cocuk_binme_lng");
}

// The tests need no window system, so a core application is enough. The .moc include after it is
// needed because the Q_OBJECT class is declared in a .cpp file. The slot defined below is still
// part of the same translation unit, so its place after main does not matter.
QTEST_GUILESS_MAIN(tst_ModelServis)
#include "tst_model_servis.moc"

void tst_ModelServis::rapor_data()
{
    mt::conversionColumns();
    // Summary counts are expected as text in the form they were sent, so 12 gives "12" and 2.0
    // gives "2.0". Route counts are turned into whole numbers instead: "9" gives 9 and 4.8 gives
    // 4. A numeric name 7 is read as the text "7", and a missing absence count as 0.
    MT_OK("full", R"({"baslangic": "2025-03-01", "bitis": "2025-03-31", "ozet": {"alindi": 12, "birakildi": 11, "gelmedi": 1, "mazeret": 2.0},
                      "guzergahlar": [{"ad": "Moda", "toplam": "9", "gelmedi": 1}, {"ad": 7, "toplam": 4.8}],
                      "doluluk": [{"ad": "Moda", "cocuk": 18, "kapasite": "16", "asim": true}, {"ad": "Kozyatağı", "cocuk": 10, "kapasite": 16, "asim": 0}]})",
          {{"baslangic", "2025-03-01"}, {"alindi", "12"}, {"mazeret", "2.0"}, {"guzergahlar", "Moda:9/1 7:4/0"},
           {"doluluk", "Moda:18/16! Kozyatağı:10/16"}});
    MT_OK("empty", "{}", {{"baslangic", ""}, {"alindi", "0"}, {"mazeret", "0"}, {"guzergahlar", ""}, {"doluluk", ""}});
    // A null count is read like a missing one. Entries that hold just a name stay in the list with
    // zero counts.
    MT_OK("counts missing or null", R"({"ozet": {"alindi": null}, "guzergahlar": [{"ad": "Moda"}], "doluluk": [{"ad": "Moda"}]})",
          {{"alindi", "0"}, {"guzergahlar", "Moda:0/0"}, {"doluluk", "Moda:0/0"}});
    // The number 1 sets the over-capacity flag as true does, but the text "1" does not. The 0/0
    // beside the mark shows that the flag is taken from the JSON and not worked out from the
    // counts.
    MT_OK("over capacity spelled as 1", R"({"doluluk": [{"ad": "A", "asim": 1}, {"ad": "B", "asim": "1"}, {"ad": "C", "asim": "evet"}]})",
          {{"doluluk", "A:0/0! B:0/0! C:0/0"}});
    // A list in place of the summary, an object in place of the routes and a text in place of the
    // occupancy are each read as absent. A single route object is not taken as a list of one.
    MT_OK("parts of the wrong kind", R"({"ozet": [1], "guzergahlar": {"ad": "Moda"}, "doluluk": "yok"})",
          {{"alindi", "0"}, {"guzergahlar", ""}, {"doluluk", ""}});
}
