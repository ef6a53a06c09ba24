// Children, classes, families, teachers and hand-over records.
#include "app/records/ortak/cocuk_model.h"
#include "app/records/kres/ogretmen_model.h"
#include "app/records/kres/sinif_model.h"
#include "app/records/kres/veli_model.h"
#include "app/records/ortak/teslim_izin_model.h"
#include "app/records/ortak/teslim_yetkili_model.h"
#include "app/records/ortak/veli_cocuk_ozet_model.h"
#include "app/services/api_services/api_base.h"
#include "model_test_util.h"

#include <QTest>

using mt::abs;
using mt::run;
using mt::v;

namespace {


// Age is represented by hasAge alone, because the number itself depends on the day the test runs.
// Exact ages are checked in yasFromDate() with a fixed today.
const mt::Getters<CocukModel> &cocukGetters()
{
    static const mt::Getters<CocukModel> g = {
        {"id", [](const CocukModel &m) { return v(m.id()); }},
        {"kresId", [](const CocukModel &m) { return v(m.kresId()); }},
        {"sinifId", [](const CocukModel &m) { return v(m.sinifId()); }},
        {"sinifAd", [](const CocukModel &m) { return v(m.sinifAd()); }},
        {"dogumTarihi", [](const CocukModel &m) { return v(m.dogumTarihi()); }},
        {"fotoUrl", [](const CocukModel &m) { return v(m.fotoUrl()); }},
        {"alerjiler", [](const CocukModel &m) { return v(m.alerjiler()); }},
        {"ilaclar", [](const CocukModel &m) { return v(m.ilaclar()); }},
        {"kayitTarihi", [](const CocukModel &m) { return v(m.kayitTarihi()); }},
        {"aktif", [](const CocukModel &m) { return v(m.aktif()); }},
        {"fullName", [](const CocukModel &m) { return v(m.fullName()); }},
        {"hasAge", [](const CocukModel &m) { return v(m.yas().has_value()); }},
    };
    return g;
}

// dolulukOrani is derived from cocukSayisi and kapasite, so rows that change either input should
// look at it as well.
const mt::Getters<SinifModel> &sinifGetters()
{
    static const mt::Getters<SinifModel> g = {
        {"id", [](const SinifModel &m) { return v(m.id()); }},
        {"ad", [](const SinifModel &m) { return v(m.ad()); }},
        {"yasGrubu", [](const SinifModel &m) { return v(m.yasGrubu()); }},
        {"kapasite", [](const SinifModel &m) { return v(m.kapasite()); }},
        {"cocukSayisi", [](const SinifModel &m) { return v(m.cocukSayisi()); }},
        {"ogretmenId", [](const SinifModel &m) { return v(m.ogretmenId()); }},
        {"renk", [](const SinifModel &m) { return v(m.renk()); }},
        {"dolulukOrani", [](const SinifModel &m) { return v(m.dolulukOrani()); }},
    };
    return g;
}

// One entry becomes child id, full name and relation, for example 42 Ada Kaya anne, with a dash
// when no relation is known. Entries are joined with a bar, so an empty list gives an empty
// string.
QString cocuklarText(const QList<VeliCocuk> &list)
{
    QStringList s;
    for (const VeliCocuk &c : list)
        s << QStringLiteral("%1 %2 %3").arg(c.cocukId()).arg(c.adSoyad(), c.iliski().value_or(QStringLiteral("-")));
    return s.join(u'|');
}

// The children are compared through cocuklarText(), which makes skipped entries and the choice
// between the two source lists visible in one value.
const mt::Getters<VeliModel> &veliGetters()
{
    static const mt::Getters<VeliModel> g = {
        {"id", [](const VeliModel &m) { return v(m.id()); }},
        {"telefon", [](const VeliModel &m) { return v(m.telefon()); }},
        {"tcNo", [](const VeliModel &m) { return v(m.tcNo()); }},
        {"fotoUrl", [](const VeliModel &m) { return v(m.fotoUrl()); }},
        {"cocuklar", [](const VeliModel &m) { return v(cocuklarText(m.cocuklar())); }},
        {"aktif", [](const VeliModel &m) { return v(m.aktif()); }},
    };
    return g;
}

// The child entry has its own table so that its fallbacks for name and id can be tested without
// wrapping each case in a parent record.
const mt::Getters<VeliCocuk> &veliCocukGetters()
{
    static const mt::Getters<VeliCocuk> g = {
        {"cocukId", [](const VeliCocuk &m) { return v(m.cocukId()); }},
        {"adSoyad", [](const VeliCocuk &m) { return v(m.adSoyad()); }},
    };
    return g;
}

const mt::Getters<OgretmenModel> &ogretmenGetters()
{
    static const mt::Getters<OgretmenModel> g = {
        {"id", [](const OgretmenModel &m) { return v(m.id()); }},
        {"telefon", [](const OgretmenModel &m) { return v(m.telefon()); }},
        {"unvan", [](const OgretmenModel &m) { return v(m.unvan()); }},
        {"siniflar", [](const OgretmenModel &m) {
             // An asterisk after a class name marks birincil, so Papatya*|Lale says that the first
             // class has the flag and the second does not. The order of the list is part of the
             // comparison.
             QStringList s;
             for (const OgretmenSinif &x : m.siniflar())
                 s << x.ad() + (x.birincil() ? QStringLiteral("*") : QString());
             return v(s.join(u'|'));
         }},
        {"aktif", [](const OgretmenModel &m) { return v(m.aktif()); }},
    };
    return g;
}

// The amount is expected as a double and the pending count as an integer, so the types in the
// expected lists matter as well as the values.
const mt::Getters<VeliCocukOzet> &ozetGetters()
{
    static const mt::Getters<VeliCocukOzet> g = {
        {"cocukId", [](const VeliCocukOzet &m) { return v(m.cocukId()); }},
        {"ad", [](const VeliCocukOzet &m) { return v(m.ad()); }},
        {"bugunDurum", [](const VeliCocukOzet &m) { return v(m.bugunDurum()); }},
        {"odenmemisTutar", [](const VeliCocukOzet &m) { return v(m.odenmemisTutar()); }},
        {"bekleyenOlay", [](const VeliCocukOzet &m) { return v(m.bekleyenOlay()); }},
    };
    return g;
}

const mt::Getters<TeslimYetkili> &yetkiliGetters()
{
    static const mt::Getters<TeslimYetkili> g = {
        {"id", [](const TeslimYetkili &m) { return v(m.id()); }},
        {"adSoyad", [](const TeslimYetkili &m) { return v(m.adSoyad()); }},
        {"fotoUrl", [](const TeslimYetkili &m) { return v(m.fotoUrl()); }},
        {"benim", [](const TeslimYetkili &m) { return v(m.benim()); }},
    };
    return g;
}

// tekGun is derived from the start and end of the permission. The start is compared as the text
// that was sent, with no conversion to a date.
const mt::Getters<TeslimIzin> &izinGetters()
{
    static const mt::Getters<TeslimIzin> g = {
        {"id", [](const TeslimIzin &m) { return v(m.id()); }},
        {"baslangic", [](const TeslimIzin &m) { return v(m.baslangic()); }},
        {"durum", [](const TeslimIzin &m) { return v(m.durum()); }},
        {"benim", [](const TeslimIzin &m) { return v(m.benim()); }},
        {"bugunGecerli", [](const TeslimIzin &m) { return v(m.bugunGecerli()); }},
        {"onayKodu", [](const TeslimIzin &m) { return v(m.onayKodu()); }},
        {"tekGun", [](const TeslimIzin &m) { return v(m.tekGun()); }},
    };
    return g;
}

} // namespace

// yasFromDate() fetches its own columns instead of using a getter table, since it tests a static
// function with two dates. yasFromString() and yasGruplari() have no data slot and run once.
class tst_ModelCocuk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cocuk_data();
    void cocuk() { run(cocukGetters()); }
    void yasFromDate_data();
    void yasFromDate();
    void yasFromString();
    void sinif_data();
    void sinif() { run(sinifGetters()); }
    void yasGruplari();
    void veli_data();
    void veli() { run(veliGetters()); }
    void veliCocuk_data();
    void veliCocuk() { run(veliCocukGetters()); }
    void ogretmen_data();
    void ogretmen() { run(ogretmenGetters()); }
    void ozet_data();
    void ozet() { run(ozetGetters()); }
    void yetkili_data();
    void yetkili() { run(yetkiliGetters()); }
    void izin_data();
    void izin() { run(izinGetters()); }
};

void tst_ModelCocuk::cocuk_data()
{
    mt::conversionColumns();
    // An empty ilaclar stays an empty string and is not turned into a missing value. Fields such
    // as kan_grubu and cinsiyet are sent to resemble a full record but are not compared.
    MT_OK("full", R"({"id": 42, "kres_id": 2, "sinif_id": 3, "sinif_ad": "Papatya", "ad": "Ada", "soyad": "Kaya",
                      "dogum_tarihi": "2019-06-15", "cinsiyet": "kiz", "foto_url": "c/42.jpg", "kan_grubu": "0 Rh+",
                      "alerjiler": "Fıstık", "kronik": null, "ilaclar": "", "tc_no": "1", "kayit_tarihi": "2023-09-01 08:00:00",
                      "aktif": 1})",
          {{"id", 42}, {"kresId", 2}, {"sinifId", 3}, {"sinifAd", "Papatya"}, {"dogumTarihi", mt::local(2019, 6, 15)},
           {"fotoUrl", abs("/c/42.jpg")}, {"alerjiler", "Fıstık"}, {"ilaclar", ""}, {"kayitTarihi", mt::local(2023, 9, 1, 8)},
           {"aktif", true}, {"fullName", "Ada Kaya"}, {"hasAge", true}});
    // A child record is built even from an empty object: required-looking ids become 0, optional
    // values stay missing and aktif is true. Callers therefore get no error for a record without
    // an id.
    MT_OK("empty object still made", "{}",
          {{"id", 0}, {"kresId", 0}, {"sinifId", QVariant()}, {"dogumTarihi", QVariant()}, {"fotoUrl", QVariant()},
           {"kayitTarihi", QVariant()}, {"aktif", true}, {"fullName", ""}, {"hasAge", false}});
    // Text ids are converted, including one with a leading space. The class id in the next row is
    // treated differently: as text it is dropped, because it is optional and has no value to fall
    // back on.
    MT_OK("ids as text", R"({"id": "42", "kres_id": " 2"})", {{"id", 42}, {"kresId", 2}});
    MT_OK("class as text is none", R"({"sinif_id": "3"})", {{"sinifId", QVariant()}});
    MT_OK("active 0", R"({"aktif": 0})", {{"aktif", false}});
    // Of the values tried, the number 0 is the one that makes a child inactive. The text 0 and the
    // literal false both leave aktif true, so the default wins over a value of another type.
    MT_OK("active text 0", R"({"aktif": "0"})", {{"aktif", true}});
    MT_OK("active false", R"({"aktif": false})", {{"aktif", true}});
    // An empty kayit_tarihi is passed over and created_at is used. When neither can be read as a
    // date, as in the next row, the result is no date and not the current time.
    MT_OK("registration falls back to created_at", R"({"kayit_tarihi": "", "created_at": "2023-08-20 14:05:00"})",
          {{"kayitTarihi", mt::local(2023, 8, 20, 14, 5)}});
    MT_OK("both registration dates unusable", R"({"kayit_tarihi": "yok", "created_at": 20230820})", {{"kayitTarihi", QVariant()}});
    MT_OK("birth date as a number", R"({"dogum_tarihi": 20190615})", {{"dogumTarihi", QVariant()}, {"hasAge", false}});
    MT_OK("surname only", R"({"soyad": "Kaya"})", {{"fullName", "Kaya"}});
}

void tst_ModelCocuk::yasFromDate_data()
{
    QTest::addColumn<QDate>("dogum");
    QTest::addColumn<QDate>("bugun");
    QTest::addColumn<int>("yas");
    // The year difference is 2025 - 2019 = 6, but 14 June is still before the birthday on the
    // 15th, so one year comes off and the age is 5. On the day itself the full 6 counts.
    QTest::newRow("day before birthday") << QDate(2019, 6, 15) << QDate(2025, 6, 14) << 5;
    QTest::newRow("birthday") << QDate(2019, 6, 15) << QDate(2025, 6, 15) << 6;
    QTest::newRow("earlier month") << QDate(2019, 6, 15) << QDate(2025, 5, 30) << 5;
    // In a year without 29 February the birthday counts from 1 March: on 28 February 2023 the
    // difference of 3 is still reduced to 2, and a day later it is 3.
    QTest::newRow("29 Feb on 28 Feb") << QDate(2020, 2, 29) << QDate(2023, 2, 28) << 2;
    QTest::newRow("29 Feb on 1 Mar") << QDate(2020, 2, 29) << QDate(2023, 3, 1) << 3;
    QTest::newRow("born today") << QDate(2025, 6, 15) << QDate(2025, 6, 15) << 0;
    // A future birth date is not clamped to 0. The year difference is -1, and as 15 June comes
    // before 16 June another year comes off, giving -2.
    QTest::newRow("born in the future") << QDate(2026, 6, 16) << QDate(2025, 6, 15) << -2;
}

void tst_ModelCocuk::yasFromDate()
{
    QFETCH(QDate, dogum);
    QFETCH(QDate, bugun);
    QFETCH(int, yas);
    // The birth time is set to 13:00 to show that the time of day has no influence: the birthday
    // row still has to give the full age although today is passed as a bare date.
    QCOMPARE(CocukModel::yasFromDate(QDateTime(dogum, QTime(13, 0), Qt::LocalTime), bugun), yas);
}

void tst_ModelCocuk::yasFromString()
{
    // A null string, a missing value and a date written with dots all give no age. An empty
    // optional keeps these apart from a newborn, whose age is 0.
    QCOMPARE(CocukModel::yasFromString(QString()), std::optional<int>());
    QCOMPARE(CocukModel::yasFromString(std::nullopt), std::optional<int>());
    QCOMPARE(CocukModel::yasFromString(QStringLiteral("15.06.2019")), std::optional<int>());
    // The input is computed from today because yasFromString() takes no reference date. Exactly
    // two years back gives age 2, and it remains 2 if midnight passes during the test. On 29
    // February addYears() moves to 28 February, which gives 2 as well.
    const QDate bugun = QDate::currentDate();
    const QString iki = bugun.addYears(-2).toString(Qt::ISODate);
    QCOMPARE(CocukModel::yasFromString(iki), std::optional<int>(2));
    // The same date is sent through fromJson() to check that yas() on the record agrees with the
    // static function. An ISO date holds just digits and hyphens, so toLatin1() loses nothing.
    const CocukModel c = CocukModel::fromJson(mt::obj("{\"dogum_tarihi\": \"" + iki.toLatin1() + "\"}"));
    QCOMPARE(c.yas(), std::optional<int>(2));
}

void tst_ModelCocuk::sinif_data()
{
    mt::conversionColumns();
    // kayitli_cocuk_sayisi takes precedence over cocuk_sayisi, so the count is 15 and not 9. With
    // 20 places the occupancy is 15 / 20 = 0.75.
    MT_OK("full", R"({"id": 3, "kres_id": 2, "ad": "Papatya", "yas_grubu": "anaokulu", "kapasite": 20, "kayitli_cocuk_sayisi": 15,
                      "cocuk_sayisi": 9, "ogretmen_adi": "Elif", "ogretmen_id": 7, "renk": "#FF8C42", "aktif": 1})",
          {{"ad", "Papatya"}, {"yasGrubu", "anaokulu"}, {"kapasite", 20}, {"cocukSayisi", 15}, {"ogretmenId", 7},
           {"renk", "#FF8C42"}, {"dolulukOrani", 0.75}});
    MT_OK("minimal", R"({"id": 3})",
          {{"ad", ""}, {"yasGrubu", "oyun"}, {"kapasite", QVariant()}, {"cocukSayisi", 0}, {"dolulukOrani", 0.0}});
    MT_OK("name under sinif_adi", R"({"id": 3, "sinif_adi": "Lale"})", {{"ad", "Lale"}});
    // A capacity sent as text is dropped, and without a capacity the occupancy is 0.0 although
    // five children are counted. This also keeps a missing capacity out of the division.
    MT_OK("capacity as text", R"({"id": 3, "kapasite": "20", "cocuk_sayisi": 5})", {{"kapasite", QVariant()}, {"dolulukOrani", 0.0}});
    // 25 children on 20 places would be 1.25, but the ratio is capped at 1.0. Overbooking has to
    // be detected from the two counts, not from dolulukOrani.
    MT_OK("over capacity", R"({"id": 3, "kapasite": 20, "cocuk_sayisi": 25})", {{"dolulukOrani", 1.0}});
    // A preferred count of the wrong type is not converted; the reader moves on to cocuk_sayisi
    // and takes 9 from there.
    MT_OK("registered count as text", R"({"id": 3, "kayitli_cocuk_sayisi": "12", "cocuk_sayisi": 9})", {{"cocukSayisi", 9}});
    MT_FAIL("id missing", R"({"ad": "Papatya"})", "id");
    // The class id may be text as long as it holds a number. Unlike a child record, a class with a
    // missing or non-numeric id is refused and does not get id 0.
    MT_OK("id as text", R"({"id": "3"})", {{"id", 3}});
    MT_FAIL("id as a word", R"({"id": "üç"})", "id");
}

void tst_ModelCocuk::yasGruplari()
{
    const auto &g = SinifModel::yasGruplari();
    QCOMPARE(g.size(), 5);
    QStringList kodlar;
    for (const auto &x : g)
        kodlar << x.kod;
    // The extra parentheses are needed because the preprocessor would split the braced list at its
    // commas and hand QCOMPARE too many arguments. The order of the codes is checked too, from
    // youngest to oldest.
    QCOMPARE(kodlar, (QStringList{"bebek", "toddler", "oyun", "anaokulu", "hazirlik"}));
    QCOMPARE(SinifModel::yasGrubuAdi(QStringLiteral("hazirlik")), QStringLiteral("Hazırlık (5-6 yaş)"));
    QCOMPARE(SinifModel::yasGrubuAdi(QStringLiteral("bebek")), QStringLiteral("Bebek (0-1 yaş)"));
    // A code outside the five groups is returned unchanged as its own name, so an unknown group
    // still shows some text.
    QCOMPARE(SinifModel::yasGrubuAdi(QStringLiteral("okul")), QStringLiteral("okul"));
}

void tst_ModelCocuk::veli_data()
{
    mt::conversionColumns();
    // phone wins over telefon when both are present. The number 5 in the child list is not an
    // object and is skipped, which leaves a single entry in the expected text.
    MT_OK("full", R"({"id": 9, "ad": "Ayşe", "soyad": "Kaya", "phone": "0532", "telefon": "0212", "tc_no": "123",
                      "foto_url": "v/9.jpg", "cocuklar": [{"cocuk_id": 42, "ad": "Ada", "soyad": "Kaya", "iliski": "anne"}, 5],
                      "aktif": true, "kres_id": 2})",
          {{"telefon", "0532"}, {"tcNo", "123"}, {"fotoUrl", abs("/v/9.jpg")}, {"cocuklar", "42 Ada Kaya anne"}, {"aktif", true}});
    MT_OK("minimal", R"({"id": 9})", {{"telefon", QVariant()}, {"cocuklar", ""}, {"aktif", true}});
    MT_OK("phone null uses telefon", R"({"id": 9, "phone": null, "telefon": "0212"})", {{"telefon", "0212"}});
    // The second list, baglanti_cocuklar, is used when cocuklar is null, not when it has the wrong
    // shape. An object in cocuklar ends in an empty list even though a usable link is available.
    MT_OK("children as object is none", R"({"id": 9, "cocuklar": {"a": 1}, "baglanti_cocuklar": [{"id": 1, "cocuk_adi": "Can"}]})",
          {{"cocuklar", ""}});
    MT_OK("children null uses links", R"({"id": 9, "cocuklar": null, "baglanti_cocuklar": [{"id": 1, "cocuk_adi": "Can"}]})",
          {{"cocuklar", "1 Can -"}});
    // A parent's aktif is true when missing, but the text 1 gives false. This is the opposite of a
    // child record, where a text value leaves the flag true, so the two readers cannot be swapped.
    MT_OK("active text 1", R"({"id": 9, "aktif": "1"})", {{"aktif", false}});
    MT_OK("active 0", R"({"id": 9, "aktif": 0})", {{"aktif", false}});
    MT_FAIL("id missing", "{}", "id");
}

void tst_ModelCocuk::veliCocuk_data()
{
    mt::conversionColumns();
    MT_OK("whole name", R"({"cocuk_adi": "Can Demir"})", {{"cocukId", 0}, {"adSoyad", "Can Demir"}});
    // Name sources have an order: ad is taken before cocuk_adi. The next row shows that ad_soyad
    // is read when neither of them was sent.
    MT_OK("name over whole name", R"({"ad": "Ada", "cocuk_adi": "Can"})", {{"adSoyad", "Ada"}});
    MT_OK("ad_soyad last", R"({"ad_soyad": "Can Demir"})", {{"adSoyad", "Can Demir"}});
    MT_OK("child id as text", R"({"cocuk_id": "5", "id": 7})", {{"cocukId", 5}});
    // A cocuk_id that cannot be read as a number does not fail or become 0; the plain id takes its
    // place and gives 7. Only with neither key, as in the first row, is the result 0.
    MT_OK("child id unreadable uses id", R"({"cocuk_id": "beş", "id": 7})", {{"cocukId", 7}});
    MT_OK("child id", R"({"cocuk_id": 5, "id": 7})", {{"cocukId", 5}});
}

void tst_ModelCocuk::ogretmen_data()
{
    mt::conversionColumns();
    // The flag birincil accepts true and the number 1 but not the text 1, so Lale has no asterisk.
    // The class name may come from ad or sinif_adi, and the title is taken from brans although
    // unvan is sent too.
    MT_OK("full", R"({"id": 7, "telefon": "0533", "brans": "Müzik", "unvan": "x",
                      "siniflar": [{"sinif_id": 3, "ad": "Papatya", "birincil": true}, {"id": 4, "sinif_adi": "Lale", "birincil": "1"},
                                   {"ad": "Gül", "birincil": 1}], "aktif": 1})",
          {{"telefon", "0533"}, {"unvan", "Müzik"}, {"siniflar", "Papatya*|Lale|Gül*"}, {"aktif", true}});
    // kadromuz_unvan has priority over brans. Both feed the single value unvan, so a teacher with
    // both shows the first.
    MT_OK("title from showcase first", R"({"id": 7, "kadromuz_unvan": "Müdür", "brans": "Müzik"})", {{"unvan", "Müdür"}});
    MT_OK("minimal", R"({"id": 7})", {{"unvan", QVariant()}, {"siniflar", ""}, {"aktif", true}});
    // A class list of the wrong type is read as empty and does not fail, in contrast to the
    // teacher's id, which must hold a number.
    MT_OK("classes as text", R"({"id": 7, "siniflar": "Papatya"})", {{"siniflar", ""}});
    MT_OK("id as text", R"({"id": "7"})", {{"id", 7}});
    MT_FAIL("id as a word", R"({"id": "yedi"})", "id");
}

void tst_ModelCocuk::ozet_data()
{
    mt::conversionColumns();
    // The whole number 150 is accepted for the amount and becomes 150.0. foto_url has an
    // unexpected type here but does not disturb the conversion.
    MT_OK("full", R"({"cocuk_id": 42, "ad": "Ada", "bugun_durum": "gec", "odenmemis_tutar": 150, "bekleyen_olay": 1,
                      "foto_url": 1, "yaklasan_gorusme": {"tarih": "x"}})",
          {{"cocukId", 42}, {"ad", "Ada"}, {"bugunDurum", "gec"}, {"odenmemisTutar", 150.0}, {"bekleyenOlay", 1}});
    MT_OK("minimal", "{}", {{"cocukId", 0}, {"bugunDurum", QVariant()}, {"odenmemisTutar", 0.0}, {"bekleyenOlay", 0}});
    // Absent values fall back to 0, but present ones must be numbers. The child id is strict here,
    // although CocukModel would accept the same text 42.
    MT_FAIL("child as text", R"({"cocuk_id": "42"})", "cocuk_id");
    MT_FAIL("amount as text", R"({"odenmemis_tutar": "150"})", "odenmemis_tutar");
    MT_FAIL("pending as bool", R"({"bekleyen_olay": true})", "bekleyen_olay");
}

void tst_ModelCocuk::yetkili_data()
{
    mt::conversionColumns();
    // The photo path is passed on exactly as received, with no absolute address built from it,
    // unlike the photos of children and parents. Code that loads this image has to complete the
    // path itself.
    MT_OK("photo kept as sent", R"({"id": 1, "cocuk_id": 42, "veli_id": 9, "ad_soyad": "Ali Kaya", "foto_url": "t/1.jpg", "benim": 1})",
          {{"adSoyad", "Ali Kaya"}, {"fotoUrl", "t/1.jpg"}, {"benim", true}});
    MT_OK("minimal", R"({"id": 1, "cocuk_id": 42})", {{"adSoyad", ""}, {"benim", false}});
    // benim must be a number in this record: 1 is accepted, while the literal true is an error and
    // not simply false.
    MT_FAIL("own as true", R"({"id": 1, "cocuk_id": 42, "benim": true})", "benim");
    MT_FAIL("child missing", R"({"id": 1})", "cocuk_id");
    // veli_id may be missing, but as text it fails the conversion even though no getter reads it
    // here.
    MT_FAIL("parent as text", R"({"id": 1, "cocuk_id": 42, "veli_id": "9"})", "veli_id");
}

void tst_ModelCocuk::izin_data()
{
    mt::conversionColumns();
    // Start and end differ, 1 May and 3 May, so tekGun is false. The flags benim and bugun_gecerli
    // come as the number 1, and the latter is taken from the JSON, which is why a range in the
    // past can still be valid today.
    MT_OK("range", R"({"id": 1, "cocuk_id": 42, "baslangic": "2024-05-01", "bitis": "2024-05-03", "durum": "iptal",
                       "benim": 1, "bugun_gecerli": 1, "onay_kodu": "4821"})",
          {{"baslangic", "2024-05-01"}, {"durum", "iptal"}, {"benim", true}, {"bugunGecerli", true}, {"onayKodu", "4821"},
           {"tekGun", false}});
    // With neither start nor end given, tekGun is true, so it does not prove that a date exists.
    // The status defaults to aktif, and a missing approval code stays without a value.
    MT_OK("minimal", R"({"id": 1, "cocuk_id": 42})", {{"durum", "aktif"}, {"tekGun", true}, {"onayKodu", QVariant()}});
    MT_OK("one day", R"({"id": 1, "cocuk_id": 42, "baslangic": "2024-05-01", "bitis": "2024-05-01"})", {{"tekGun", true}});
    MT_FAIL("valid today as text", R"({"id": 1, "cocuk_id": 42, "bugun_gecerli": "1"})", "bugun_gecerli");
    MT_FAIL("id missing", R"({"cocuk_id": 42})", "id");
}

// The generated moc file must come after tst_ModelCocuk, because its code refers to the complete
// class and to the slots declared there.
QTEST_GUILESS_MAIN(tst_ModelCocuk)
#include "tst_model_cocuk.moc"
