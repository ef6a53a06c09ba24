// Attendance and day-end records with their vocabularies.
#include "app/records/ortak/gun_sonu_model.h"
#include "app/records/ortak/yoklama_model.h"
#include "app/modules/ortak/widgets/yoklama_renkleri.h"
#include "model_test_util.h"

#include <QTest>

using mt::run;
using mt::v;

namespace {

// Turns an optional enum into its debug text, or into an empty QVariant when nothing is set, so
// the rows can compare plain strings such as "OgunSonuc.azYedi". An enum used with it needs its
// own debugText overload.
template <typename E>
QVariant enumText(const std::optional<E> &e)
{
    return e ? v(debugText(*e)) : QVariant();
}

// durum goes straight to debugText without enumText because a record always has a status: a
// missing or unknown code is read as var_. The ids for kres and sinif have no getter here and are
// covered by failing rows.
const mt::Getters<YoklamaKaydi> &kayitGetters()
{
    static const mt::Getters<YoklamaKaydi> g = {
        {"id", [](const YoklamaKaydi &m) { return v(m.id()); }},
        {"cocukId", [](const YoklamaKaydi &m) { return v(m.cocukId()); }},
        {"tarih", [](const YoklamaKaydi &m) { return v(m.tarih()); }},
        {"durum", [](const YoklamaKaydi &m) { return v(debugText(m.durum())); }},
        {"gecDakika", [](const YoklamaKaydi &m) { return v(m.gecDakika()); }},
        {"aciklama", [](const YoklamaKaydi &m) { return v(m.aciklama()); }},
        {"girisSaatiKisa", [](const YoklamaKaydi &m) { return v(m.girisSaatiKisa()); }},
        {"cikisSaatiKisa", [](const YoklamaKaydi &m) { return v(m.cikisSaatiKisa()); }},
    };
    return g;
}

// The counts are a map, which a row cannot state as simply as a text, so they are flattened into
// one string before the comparison.
const mt::Getters<YoklamaIstatistik> &istatistikGetters()
{
    static const mt::Getters<YoklamaIstatistik> g = {
        {"durumlar", [](const YoklamaIstatistik &m) {
             QStringList s;
             // Walks the map in its own order and writes code=count pairs, so the string shows the
             // order of the statuses too. A count of 18 for var becomes "var=18", and the pairs
             // are then joined with commas.
             for (auto it = m.durumlar().cbegin(); it != m.durumlar().cend(); ++it)
                 s << kod(it.key()) + u'=' + QString::number(it.value());
             return v(s.join(u','));
         }},
        {"katilimYuzdesi", [](const YoklamaIstatistik &m) { return v(m.katilimYuzdesi()); }},
    };
    return g;
}

// okunmadi and the two full names are derived values, listed beside the stored ones so that a row
// can check a field and what follows from it together.
const mt::Getters<VeliIzinBildirim> &izinGetters()
{
    static const mt::Getters<VeliIzinBildirim> g = {
        {"id", [](const VeliIzinBildirim &m) { return v(m.id()); }},
        {"cocukId", [](const VeliIzinBildirim &m) { return v(m.cocukId()); }},
        {"veliId", [](const VeliIzinBildirim &m) { return v(m.veliId()); }},
        {"baslangic", [](const VeliIzinBildirim &m) { return v(m.baslangic()); }},
        {"bitis", [](const VeliIzinBildirim &m) { return v(m.bitis()); }},
        {"sebep", [](const VeliIzinBildirim &m) { return v(m.sebep()); }},
        {"durum", [](const VeliIzinBildirim &m) { return v(m.durum()); }},
        {"okunmadi", [](const VeliIzinBildirim &m) { return v(m.okunmadi()); }},
        {"benim", [](const VeliIzinBildirim &m) { return v(m.benim()); }},
        {"sinifId", [](const VeliIzinBildirim &m) { return v(m.sinifId()); }},
        {"createdAt", [](const VeliIzinBildirim &m) { return v(m.createdAt()); }},
        {"cocukFullName", [](const VeliIzinBildirim &m) { return v(m.cocukFullName()); }},
        {"veliFullName", [](const VeliIzinBildirim &m) { return v(m.veliFullName()); }},
    };
    return g;
}

// The meal, sleep, nappy, toilet and mood results may each be unset, hence enumText. moodRaw is a
// static function that takes the optional mood and gives back its code, or nothing when there is
// no mood.
const mt::Getters<GunSonuModel> &gunSonuGetters()
{
    static const mt::Getters<GunSonuModel> g = {
        {"id", [](const GunSonuModel &m) { return v(m.id()); }},
        {"kahvalti", [](const GunSonuModel &m) { return enumText(m.kahvalti()); }},
        {"ogle", [](const GunSonuModel &m) { return enumText(m.ogle()); }},
        {"ikindi", [](const GunSonuModel &m) { return enumText(m.ikindi()); }},
        {"uyku", [](const GunSonuModel &m) { return enumText(m.uyku()); }},
        {"bez", [](const GunSonuModel &m) { return enumText(m.bez()); }},
        {"tuvalet", [](const GunSonuModel &m) { return enumText(m.tuvalet()); }},
        {"mood", [](const GunSonuModel &m) { return enumText(m.mood()); }},
        {"uykuBaslangic", [](const GunSonuModel &m) { return v(m.uykuBaslangic()); }},
        {"uykuBitis", [](const GunSonuModel &m) { return v(m.uykuBitis()); }},
        {"uykuSuresiDk", [](const GunSonuModel &m) { return v(m.uykuSuresiDk()); }},
        {"genelNot", [](const GunSonuModel &m) { return v(m.genelNot()); }},
        {"veliGeriBildirdi", [](const GunSonuModel &m) { return v(m.veliGeriBildirdi()); }},
        {"moodRaw", [](const GunSonuModel &m) { return v(GunSonuModel::moodRaw(m.mood())); }},
    };
    return g;
}

} // namespace

// Five of the slots are driven by rows from their _data partners, four of them through run() and a
// getter table. izinDurumKopya and moodVocabulary have no table and run once.
class tst_ModelYoklama : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void durum_data();
    void durum();
    void kayit_data();
    void kayit() { run(kayitGetters()); }
    void istatistik_data();
    void istatistik() { run(istatistikGetters()); }
    void izin_data();
    void izin() { run(izinGetters()); }
    void izinDurumKopya();
    void gunSonu_data();
    void gunSonu() { run(gunSonuGetters()); }
    void moodVocabulary();
};

// Ties each status code to its place in yoklamaDurumlari, its label and its two gradient colours.
// This table has its own columns because it tests free functions and not the parsing of a record.
void tst_ModelYoklama::durum_data()
{
    // Names and types must match the QFETCH lines in durum(), and the values in each row must be
    // streamed in the order in which the columns are declared here.
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QColor>("start");
    QTest::addColumn<QColor>("end");
    // The colours are written as alpha, red, green and blue, so 0xFF22C55E means red 22, green C5
    // and blue 5E in hex. QColor ignores the alpha byte of such a number and makes the colour
    // opaque.
    QTest::newRow("var") << "var" << 0 << "Geldi" << QColor(0xFF22C55E) << QColor(0xFF15803D);
    QTest::newRow("yok") << "yok" << 1 << "Gelmedi" << QColor(0xFFEF4444) << QColor(0xFFB91C1C);
    QTest::newRow("gec") << "gec" << 2 << "Geç Geldi" << QColor(0xFFF59E0B) << QColor(0xFFB45309);
    QTest::newRow("izinli") << "izinli" << 3 << "İzinli" << QColor(0xFFF43F5E) << QColor(0xFFE11D48);
    QTest::newRow("hasta") << "hasta" << 4 << "Hasta" << QColor(0xFFFF8C42) << QColor(0xFFFF9D58);
    // Codes are case-sensitive and an unknown one falls back to the first status, so "YOK" is read
    // as present and not as absent. The empty code takes the same path.
    QTest::newRow("capitals read as present") << "YOK" << 0 << "Geldi" << QColor(0xFF22C55E) << QColor(0xFF15803D);
    QTest::newRow("empty reads as present") << "" << 0 << "Geldi" << QColor(0xFF22C55E) << QColor(0xFF15803D);
}

void tst_ModelYoklama::durum()
{
    QFETCH(QString, code);
    QFETCH(int, position);
    QFETCH(QString, label);
    QFETCH(QColor, start);
    QFETCH(QColor, end);
    const YoklamaDurum d = yoklamaDurumFromKod(QStringView(code));
    // Comparing with the array entry at the given position also fixes the order of
    // yoklamaDurumlari, so moving a status there fails this test.
    QCOMPARE(d, yoklamaDurumlari[size_t(position)]);
    QCOMPARE(etiket(d), label);
    QCOMPARE(gradient(d)[0], start);
    QCOMPARE(gradient(d)[1], end);
    // Starts from the code of the parsed status and not from the row's own code. For the "YOK" row
    // that code is "var", which still maps back to the same status.
    QCOMPARE(yoklamaDurumFromKod(QStringView(kod(d))), d);
    // A missing code gives the same fallback as an unknown one. This check and the next do not
    // depend on the row and are simply repeated for each.
    QCOMPARE(yoklamaDurumFromKod(std::optional<QString>()), YoklamaDurum::var_);
    QCOMPARE(debugText(YoklamaDurum::hasta), QStringLiteral("YoklamaDurum.hasta"));
}

// The ids and the date are required, and the other fields are optional. An optional field with the
// wrong type can still fail the record, as the last row shows for gec_dakika.
void tst_ModelYoklama::kayit_data()
{
    mt::conversionColumns();
    // The short times drop the seconds, so "08:05:33" becomes "08:05", while "16:30" is already
    // short and stays as it is.
    MT_OK("full", R"({"id": 1, "kres_id": 2, "sinif_id": 3, "cocuk_id": 4, "tarih": "2024-05-01", "durum": "gec",
                      "gec_dakika": 15, "aciklama": "Trafik", "giris_saati": "08:05:33", "cikis_saati": "16:30",
                      "cocuk_ad": "Ada", "cocuk_soyad": "Kaya", "sinif_ad": "Papatya"})",
          {{"id", 1}, {"cocukId", 4}, {"tarih", mt::local(2024, 5, 1)}, {"durum", "YoklamaDurum.gec"}, {"gecDakika", 15},
           {"aciklama", "Trafik"}, {"girisSaatiKisa", "08:05"}, {"cikisSaatiKisa", "16:30"}});
    // A date followed by a midnight time is accepted as well. Without a status the child counts as
    // present, and the late minutes and arrival time stay empty.
    MT_OK("minimal", R"({"id": 1, "kres_id": 2, "sinif_id": 3, "cocuk_id": 4, "tarih": "2024-05-01 00:00:00"})",
          {{"durum", "YoklamaDurum.var_"}, {"gecDakika", QVariant()}, {"girisSaatiKisa", QVariant()}});
    MT_OK("capital code reads as present", R"({"id": 1, "kres_id": 2, "sinif_id": 3, "cocuk_id": 4, "tarih": "2024-05-01", "durum": "YOK"})",
          {{"durum", "YoklamaDurum.var_"}});
    // Text without a colon cannot be split into hours and minutes, so it is handed on unchanged
    // instead of being dropped or guessed at.
    MT_OK("time without colon unchanged", R"({"id": 1, "kres_id": 2, "sinif_id": 3, "cocuk_id": 4, "tarih": "2024-05-01", "giris_saati": "0805"})",
          {{"girisSaatiKisa", "0805"}});
    MT_OK("empty time is none", R"({"id": 1, "kres_id": 2, "sinif_id": 3, "cocuk_id": 4, "tarih": "2024-05-01", "giris_saati": ""})",
          {{"girisSaatiKisa", QVariant()}});
    // A record without a date is refused, and so is one whose date has another layout, such as
    // "01.05.2024". The last login of a user is treated more gently and just becomes empty.
    MT_FAIL("date missing", R"({"id": 1, "kres_id": 2, "sinif_id": 3, "cocuk_id": 4})", "tarih");
    MT_FAIL("date unreadable", R"({"id": 1, "kres_id": 2, "sinif_id": 3, "cocuk_id": 4, "tarih": "01.05.2024"})", "tarih");
    MT_FAIL("class missing", R"({"id": 1, "kres_id": 2, "cocuk_id": 4, "tarih": "2024-05-01"})", "sinif_id");
    MT_FAIL("nursery as text", R"({"id": 1, "kres_id": "2", "sinif_id": 3, "cocuk_id": 4, "tarih": "2024-05-01"})", "kres_id");
    MT_FAIL("child missing", R"({"id": 1, "kres_id": 2, "sinif_id": 3, "tarih": "2024-05-01"})", "cocuk_id");
    MT_FAIL("late minutes as text", R"({"id": 1, "kres_id": 2, "sinif_id": 3, "cocuk_id": 4, "tarih": "2024-05-01", "gec_dakika": "5"})",
            "gec_dakika");
}

void tst_ModelYoklama::istatistik_data()
{
    mt::conversionColumns();
    // The result follows the order of the statuses and not that of the JSON. Codes that are
    // missing get 0, and the unknown "x" with its 9 is left out.
    MT_OK("counts in member order", R"({"durumlar": {"hasta": 1, "var": 18, "yok": 2, "x": 9}, "katilim_yuzdesi": 85.5, "toplam": 21})",
          {{"durumlar", "var=18,yok=2,gec=0,izinli=0,hasta=1"}, {"katilimYuzdesi", 85.5}});
    MT_OK("no counts", "{}", {{"durumlar", "var=0,yok=0,gec=0,izinli=0,hasta=0"}, {"katilimYuzdesi", 0.0}});
    // A list in place of the object is treated like no counts at all, so the five statuses still
    // appear with 0.
    MT_OK("counts not an object", R"({"durumlar": [1, 2]})", {{"durumlar", "var=0,yok=0,gec=0,izinli=0,hasta=0"}});
    // The failure names the inner key "gec" and not "durumlar", which points straight to the count
    // that could not be read.
    MT_FAIL("count as text", R"({"durumlar": {"gec": "3"}})", "gec");
    MT_FAIL("percentage as text", R"({"katilim_yuzdesi": "85"})", "katilim_yuzdesi");
    MT_FAIL("total as text", R"({"toplam": "21"})", "toplam");
}

// Within one record, sinif_id accepts numbers in text while veli_id and benim do not. These
// differences are part of the tested behaviour, so a common reader for the number fields would
// break rows here.
void tst_ModelYoklama::izin_data()
{
    mt::conversionColumns();
    MT_OK("full", R"({"id": 5, "cocuk_id": 4, "veli_id": 9, "baslangic": "2024-05-02", "bitis": "2024-05-03", "sebep": "hastalik",
                      "aciklama": "Ateş", "durum": "okundu", "veli_ad": "Ayşe", "veli_soyad": "Kaya", "benim": 1,
                      "cocuk_ad": "Ada", "cocuk_soyad": "Kaya", "sinif_id": 3, "created_at": "2024-05-01 20:00:00"})",
          {{"veliId", 9}, {"baslangic", mt::local(2024, 5, 2)}, {"bitis", mt::local(2024, 5, 3)}, {"sebep", "hastalik"},
           {"durum", "okundu"}, {"okunmadi", false}, {"benim", true}, {"sinifId", 3},
           {"createdAt", mt::local(2024, 5, 1, 20)}, {"cocukFullName", "Ada Kaya"}, {"veliFullName", "Ayşe Kaya"}});
    // Missing start and end dates fall back to the current time, for which mt::kNow stands because
    // a row cannot state that moment in advance. A missing createdAt stays empty, and a missing
    // parent id becomes 0.
    MT_OK("minimal", R"({"id": 5, "cocuk_id": 4})",
          {{"veliId", 0}, {"baslangic", mt::kNow}, {"bitis", mt::kNow}, {"sebep", "izin"}, {"durum", "bildirildi"},
           {"okunmadi", true}, {"benim", false}, {"sinifId", QVariant()}, {"createdAt", QVariant()},
           {"cocukFullName", ""}});
    // Digits in text are converted here, so "7" gives 7. The next two rows add that a word gives
    // no class and that 7.9 is cut to 7.
    MT_OK("class as text", R"({"id": 5, "cocuk_id": 4, "sinif_id": "7"})", {{"sinifId", 7}});
    MT_OK("class as a word", R"({"id": 5, "cocuk_id": 4, "sinif_id": "yedi"})", {{"sinifId", QVariant()}});
    MT_OK("class as decimal", R"({"id": 5, "cocuk_id": 4, "sinif_id": 7.9})", {{"sinifId", 7}});
    // Joining the name must leave no stray space on either side: a surname alone gives "Kaya", and
    // an empty surname in the next row gives "Ada".
    MT_OK("surname only", R"({"id": 5, "cocuk_id": 4, "cocuk_soyad": "Kaya"})", {{"cocukFullName", "Kaya"}});
    MT_OK("empty surname", R"({"id": 5, "cocuk_id": 4, "cocuk_ad": "Ada", "cocuk_soyad": ""})", {{"cocukFullName", "Ada"}});
    MT_OK("empty created date", R"({"id": 5, "cocuk_id": 4, "created_at": ""})", {{"createdAt", QVariant()}});
    MT_FAIL("child missing", R"({"id": 5})", "cocuk_id");
    MT_FAIL("parent as text", R"({"id": 5, "cocuk_id": 4, "veli_id": "9"})", "veli_id");
    // The number 1 marks a notice as the user's own in the full row, but a JSON true is an error
    // and not another way to write it.
    MT_FAIL("own as bool", R"({"id": 5, "cocuk_id": 4, "benim": true})", "benim");
}

// durumKopya takes no argument and returns a copy marked as read. okunmadi follows from durum, so
// it turns false in the copy, while the other fields, checked here through sebep, are carried
// over.
void tst_ModelYoklama::izinDurumKopya()
{
    const VeliIzinBildirim b = VeliIzinBildirim::fromJson(mt::obj(R"({"id": 5, "cocuk_id": 4, "sebep": "tatil"})"));
    const VeliIzinBildirim okundu = b.durumKopya();
    QCOMPARE(okundu.durum(), QStringLiteral("okundu"));
    QVERIFY(!okundu.okunmadi());
    QCOMPARE(okundu.sebep(), QStringLiteral("tatil"));
    // The source must stay unread, which shows that the change was made to the copy and not in
    // place.
    QVERIFY(b.okunmadi());
}

// Only the child id is required. Unknown result codes and unusable sleep times lead to empty
// values, so a partly filled report can still be read.
void tst_ModelYoklama::gunSonu_data()
{
    mt::conversionColumns();
    // The sleep length is worked out from the two times: 13:05 to 14:35 is 90 minutes. The
    // reaction "kalp" alone is enough for veliGeriBildirdi to be true.
    MT_OK("full", R"({"id": 3, "cocuk_id": 4, "tarih": "2024-05-01", "kahvalti": "az_yedi", "ogle": "yedi", "ikindi": "yemedi",
                      "uyku": "iyi", "uyku_baslangic": "13:05:00", "uyku_bitis": "14:35", "bez": "pisik", "tuvalet": "denedi",
                      "mood": "aglamakli", "genel_not": "Keyifli", "veli_reaksiyon": "kalp"})",
          {{"id", 3}, {"kahvalti", "OgunSonuc.azYedi"}, {"ogle", "OgunSonuc.yedi"}, {"ikindi", "OgunSonuc.yemedi"},
           {"uyku", "UykuSonuc.iyi"}, {"uykuBaslangic", "13:05"}, {"uykuBitis", "14:35"}, {"uykuSuresiDk", 90},
           {"bez", "BezSonuc.pisik"}, {"tuvalet", "TuvaletSonuc.denedi"}, {"mood", "MoodSonuc.aglamakli"},
           {"moodRaw", "aglamakli"}, {"genelNot", "Keyifli"}, {"veliGeriBildirdi", true}});
    // A report that has not been stored yet has no id, so a missing id is allowed here, unlike in
    // an attendance record.
    MT_OK("unsaved report", R"({"cocuk_id": 4})",
          {{"id", QVariant()}, {"kahvalti", QVariant()}, {"mood", QVariant()}, {"moodRaw", QVariant()},
           {"uykuSuresiDk", QVariant()}, {"veliGeriBildirdi", false}});
    // An unknown mood code gives no mood. The attendance status behaves differently and falls back
    // to its first value.
    MT_OK("capital mood is none", R"({"cocuk_id": 4, "mood": "Mutlu"})", {{"mood", QVariant()}});
    // "9:30" is kept without adding a leading zero. The empty end time counts as missing, and
    // without both ends there is no sleep length.
    MT_OK("short time kept", R"({"cocuk_id": 4, "uyku_baslangic": "9:30", "uyku_bitis": ""})",
          {{"uykuBaslangic", "9:30"}, {"uykuBitis", QVariant()}, {"uykuSuresiDk", QVariant()}});
    // The end lies before the start, so the plain difference would be minus 1320 minutes. The
    // result is no length, and it is not taken as two hours into the next day.
    MT_OK("sleep across midnight", R"({"cocuk_id": 4, "uyku_baslangic": "23:00", "uyku_bitis": "01:00"})", {{"uykuSuresiDk", QVariant()}});
    MT_OK("end without colon", R"({"cocuk_id": 4, "uyku_baslangic": "09:00", "uyku_bitis": "930"})", {{"uykuSuresiDk", QVariant()}});
    // An empty reaction is not an answer. The next row shows that a note from the parent counts by
    // itself, so either of the two texts is enough.
    MT_OK("empty reaction, no note", R"({"cocuk_id": 4, "veli_reaksiyon": ""})", {{"veliGeriBildirdi", false}});
    MT_OK("parent note", R"({"cocuk_id": 4, "veli_not": "Teşekkürler"})", {{"veliGeriBildirdi", true}});
    MT_FAIL("child missing", R"({"id": 3})", "cocuk_id");
    MT_FAIL("child as text", R"({"cocuk_id": "4"})", "cocuk_id");
}

void tst_ModelYoklama::moodVocabulary()
{
    // Guards the loop below: QCOMPARE leaves the function when it fails, so the two lists of five
    // are not indexed past their end if a mood is added.
    QCOMPARE(moodSonuclari.size(), size_t(5));
    const QStringList emojis = {"😊", "😌", "😣", "😢", "😴"};
    const QStringList labels = {"Mutlu", "Sakin", "Huzursuz", "Ağlamaklı", "Yorgun"};
    for (size_t i = 0; i < moodSonuclari.size(); ++i) {
        QCOMPARE(emoji(moodSonuclari[i]), emojis[qsizetype(i)]);
        QCOMPARE(etiket(moodSonuclari[i]), labels[qsizetype(i)]);
        // Sends each mood to its code and back, so a code that is written but not recognised on
        // reading, or that is shared by two moods, would fail here.
        QCOMPARE(moodSonucFromKod(QStringView(kod(moodSonuclari[i]))), std::optional<MoodSonuc>(moodSonuclari[i]));
    }
    // The stored code uses an underscore where the enumerator has a capital letter. Meal codes are
    // case-sensitive like the others, and the capital form below gives an empty optional instead
    // of a default.
    QCOMPARE(kod(OgunSonuc::azYedi), QStringLiteral("az_yedi"));
    QCOMPARE(ogunSonucFromKod(u"AZ_YEDI"), std::optional<OgunSonuc>());
}

// No display is needed, as the QColor values compared above are plain data and work without a GUI
// application object.
QTEST_GUILESS_MAIN(tst_ModelYoklama)
#include "tst_model_yoklama.moc"
