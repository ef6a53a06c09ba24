// Calendar, plan and programme records, with both forms of the calendar entry and the plan.
#include "app/records/kres/akademik_takvim_model.h"
#include "app/records/kres/egitim_plan_model.h"
#include "app/records/ortak/toplanti_model.h"
#include "app/records/ortak/akademik_takvim_model.h"
#include "app/records/ortak/ders_model.h"
#include "app/records/ortak/egitim_plan_model.h"
#include "app/records/ortak/etkinlik_model.h"
#include "app/records/ortak/yemek_menu_model.h"
#include "model_test_util.h"

#include <QTest>

using mt::run;
using mt::v;

namespace {

// Checks how calendar, lesson, meal, plan and meeting records are read from JSON, and the date and
// copy logic built on them. Most slots pass a table of named getters to mt::run, which works with
// the rows of the matching _data function; the remaining slots call the records directly. Several
// records exist as an ortak and a kres form, and paired tests pin down where one accepts a value
// that the other refuses. Expected names in a row have to match the names in the getter table,
// while failing rows name the JSON key instead.
const mt::Getters<Etkinlik> &etkinlikGetters()
{
    static const mt::Getters<Etkinlik> g = {
        {"id", [](const Etkinlik &m) { return v(m.id()); }},
        {"sinifId", [](const Etkinlik &m) { return v(m.sinifId()); }},
        {"tarih", [](const Etkinlik &m) { return v(m.tarih()); }},
        {"bitisTarihi", [](const Etkinlik &m) { return v(m.bitisTarihi()); }},
        {"saatKisa", [](const Etkinlik &m) { return v(m.saatKisa()); }},
        {"ozelGun", [](const Etkinlik &m) { return v(m.ozelGun()); }},
        {"tip", [](const Etkinlik &m) { return v(debugText(m.tip())); }},
        {"kararlarim", [](const Etkinlik &m) {
             // Turns the answers into one text of id=answer parts joined by commas, such as
             // "12=geliyor", so a row can check which entries survived the read. No usable answers
             // give an empty text.
             QStringList s;
             // The begin and end iterators come from two separate calls, so both calls have to
             // refer to the same map for the loop to end correctly.
             for (auto it = m.kararlarim().cbegin(); it != m.kararlarim().cend(); ++it)
                 s << QString::number(it.key()) + u'=' + it.value();
             return v(s.join(u','));
         }},
        {"geliyorSayisi", [](const Etkinlik &m) { return v(m.geliyorSayisi()); }},
        {"gelmiyorSayisi", [](const Etkinlik &m) { return v(m.gelmiyorSayisi()); }},
    };
    return g;
}

const mt::Getters<ortak::AkademikOlay> &olayOrtakGetters()
{
    static const mt::Getters<ortak::AkademikOlay> g = {
        {"id", [](const ortak::AkademikOlay &m) { return v(m.id()); }},
        {"baslangic", [](const ortak::AkademikOlay &m) { return v(m.baslangic()); }},
        {"bitis", [](const ortak::AkademikOlay &m) { return v(m.bitis()); }},
        {"tip", [](const ortak::AkademikOlay &m) { return v(m.tip()); }},
        {"tipEtiket", [](const ortak::AkademikOlay &m) { return v(m.tipEtiket()); }},
        {"renkKodu", [](const ortak::AkademikOlay &m) { return v(m.renkKodu()); }},
        {"tumGun", [](const ortak::AkademikOlay &m) { return v(m.tumGun()); }},
        {"baslangicSaatiKisa", [](const ortak::AkademikOlay &m) { return v(m.baslangicSaatiKisa()); }},
        {"bitisSaatiKisa", [](const ortak::AkademikOlay &m) { return v(m.bitisSaatiKisa()); }},
        {"sinifId", [](const ortak::AkademikOlay &m) { return v(m.sinifId()); }},
        {"sinifAd", [](const ortak::AkademikOlay &m) { return v(m.sinifAd()); }},
    };
    return g;
}

const mt::Getters<kres::AkademikOlay> &olayKresGetters()
{
    // The colour is written with its alpha part first, as in "#ffc56c5b", so a row also checks
    // that it is opaque. The plain name would leave the alpha out.
    static const mt::Getters<kres::AkademikOlay> g = {
        {"id", [](const kres::AkademikOlay &m) { return v(m.id()); }},
        {"baslangic", [](const kres::AkademikOlay &m) { return v(m.baslangic()); }},
        {"tip", [](const kres::AkademikOlay &m) { return v(m.tip()); }},
        {"tipEtiket", [](const kres::AkademikOlay &m) { return v(m.tipEtiket()); }},
        {"tumGun", [](const kres::AkademikOlay &m) { return v(m.tumGun()); }},
        {"renk", [](const kres::AkademikOlay &m) { return v(m.renk().name(QColor::HexArgb)); }},
        {"tipIkon", [](const kres::AkademikOlay &m) { return v(m.tipIkon()); }},
    };
    return g;
}

const mt::Getters<ortak::EgitimPlan> &planOrtakGetters()
{
    // The week's dates and the progress are derived values that the kres table below does not
    // read, so the rules for them are tested on this form alone.
    static const mt::Getters<ortak::EgitimPlan> g = {
        {"id", [](const ortak::EgitimPlan &m) { return v(m.id()); }},
        {"sinifId", [](const ortak::EgitimPlan &m) { return v(m.sinifId()); }},
        {"durum", [](const ortak::EgitimPlan &m) { return v(m.durum()); }},
        {"aktiviteSayisi", [](const ortak::EgitimPlan &m) { return v(m.aktiviteSayisi()); }},
        {"uygulananSayisi", [](const ortak::EgitimPlan &m) { return v(m.uygulananSayisi()); }},
        {"haftaBaslangicTarih", [](const ortak::EgitimPlan &m) { return v(m.haftaBaslangicTarih()); }},
        {"haftaBitisTarih", [](const ortak::EgitimPlan &m) { return v(m.haftaBitisTarih()); }},
        {"ilerlemeOrani", [](const ortak::EgitimPlan &m) { return v(m.ilerlemeOrani()); }},
    };
    return g;
}

const mt::Getters<kres::EgitimPlan> &planKresGetters()
{
    static const mt::Getters<kres::EgitimPlan> g = {
        {"id", [](const kres::EgitimPlan &m) { return v(m.id()); }},
        {"sinifId", [](const kres::EgitimPlan &m) { return v(m.sinifId()); }},
        {"durum", [](const kres::EgitimPlan &m) { return v(m.durum()); }},
        {"aktiviteSayisi", [](const kres::EgitimPlan &m) { return v(m.aktiviteSayisi()); }},
    };
    return g;
}

const mt::Getters<ortak::EgitimPlanAktivite> &aktiviteOrtakGetters()
{
    static const mt::Getters<ortak::EgitimPlanAktivite> g = {
        {"id", [](const ortak::EgitimPlanAktivite &m) { return v(m.id()); }},
        {"planId", [](const ortak::EgitimPlanAktivite &m) { return v(m.planId()); }},
        {"gun", [](const ortak::EgitimPlanAktivite &m) { return v(m.gun()); }},
        {"gunEtiket", [](const ortak::EgitimPlanAktivite &m) { return v(m.gunEtiket()); }},
        {"gelisimAlani", [](const ortak::EgitimPlanAktivite &m) { return v(m.gelisimAlani()); }},
        {"gelisimEtiket", [](const ortak::EgitimPlanAktivite &m) { return v(m.gelisimEtiket()); }},
        {"sira", [](const ortak::EgitimPlanAktivite &m) { return v(m.sira()); }},
        {"uygulandi", [](const ortak::EgitimPlanAktivite &m) { return v(m.uygulandi()); }},
        {"saatAraligi", [](const ortak::EgitimPlanAktivite &m) { return v(m.saatAraligi()); }},
    };
    return g;
}

const mt::Getters<kres::EgitimPlanAktivite> &aktiviteKresGetters()
{
    static const mt::Getters<kres::EgitimPlanAktivite> g = {
        {"id", [](const kres::EgitimPlanAktivite &m) { return v(m.id()); }},
        {"gun", [](const kres::EgitimPlanAktivite &m) { return v(m.gun()); }},
        {"sira", [](const kres::EgitimPlanAktivite &m) { return v(m.sira()); }},
        {"gelisimEtiket", [](const kres::EgitimPlanAktivite &m) { return v(m.gelisimEtiket()); }},
        {"gelisimRenk", [](const kres::EgitimPlanAktivite &m) { return v(m.gelisimRenk().name(QColor::HexArgb)); }},
    };
    return g;
}

const mt::Getters<DersModel> &dersGetters()
{
    static const mt::Getters<DersModel> g = {
        {"id", [](const DersModel &m) { return v(m.id()); }},
        {"tarih", [](const DersModel &m) { return v(m.tarih()); }},
        {"sira", [](const DersModel &m) { return v(m.sira()); }},
        {"sablon", [](const DersModel &m) { return v(m.sablon()); }},
        {"saatAraligi", [](const DersModel &m) { return v(m.saatAraligi()); }},
    };
    return g;
}

const mt::Getters<YemekMenuModel> &yemekGetters()
{
    static const mt::Getters<YemekMenuModel> g = {
        {"id", [](const YemekMenuModel &m) { return v(m.id()); }},
        {"tarih", [](const YemekMenuModel &m) { return v(m.tarih()); }},
        {"ogle", [](const YemekMenuModel &m) { return v(m.ogle()); }},
        {"bosMu", [](const YemekMenuModel &m) { return v(m.bosMu()); }},
    };
    return g;
}

const mt::Getters<Toplanti> &toplantiGetters()
{
    static const mt::Getters<Toplanti> g = {
        {"id", [](const Toplanti &m) { return v(m.id()); }},
        {"kresId", [](const Toplanti &m) { return v(m.kresId()); }},
        {"sinifId", [](const Toplanti &m) { return v(m.sinifId()); }},
        {"tarih", [](const Toplanti &m) { return v(m.tarih()); }},
        {"tip", [](const Toplanti &m) { return v(m.tip()); }},
        {"durum", [](const Toplanti &m) { return v(m.durum()); }},
        {"katilimciSayisi", [](const Toplanti &m) { return v(m.katilimciSayisi()); }},
        {"olumluSayisi", [](const Toplanti &m) { return v(m.olumluSayisi()); }},
        {"benimRsvp", [](const Toplanti &m) { return v(m.benimRsvp()); }},
        {"isOnline", [](const Toplanti &m) { return v(m.isOnline()); }},
    };
    return g;
}

const mt::Getters<ToplantiKatilimci> &katilimciGetters()
{
    static const mt::Getters<ToplantiKatilimci> g = {
        {"id", [](const ToplantiKatilimci &m) { return v(m.id()); }},
        {"userId", [](const ToplantiKatilimci &m) { return v(m.userId()); }},
        {"rsvp", [](const ToplantiKatilimci &m) { return v(m.rsvp()); }},
        {"tamAd", [](const ToplantiKatilimci &m) { return v(m.tamAd()); }},
    };
    return g;
}

} // namespace

// The slots that call run() depend on a _data function with the same name plus "_data", which Qt
// Test calls first. etkinlikTip, etkinlikCopyWith and toplantiGecmis have no rows and make their
// checks in one go.
class tst_ModelTakvim : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void etkinlikTip();
    void etkinlik_data();
    void etkinlik() { run(etkinlikGetters()); }
    void etkinlikCopyWith();
    void olayOrtak_data();
    void olayOrtak() { run(olayOrtakGetters()); }
    void olayKres_data();
    void olayKres() { run(olayKresGetters()); }
    void gunIcerir_data();
    void gunIcerir();
    void planOrtak_data();
    void planOrtak() { run(planOrtakGetters()); }
    void planKres_data();
    void planKres() { run(planKresGetters()); }
    void aktiviteOrtak_data();
    void aktiviteOrtak() { run(aktiviteOrtakGetters()); }
    void aktiviteKres_data();
    void aktiviteKres() { run(aktiviteKresGetters()); }
    void ders_data();
    void ders() { run(dersGetters()); }
    void yemek_data();
    void yemek() { run(yemekGetters()); }
    void toplanti_data();
    void toplanti() { run(toplantiGetters()); }
    void toplantiGecmis();
    void katilimci_data();
    void katilimci() { run(katilimciGetters()); }
};

void tst_ModelTakvim::etkinlikTip()
{
    // The labels are listed in the same order as etkinlikTipleri, because the loop pairs them by
    // index. A kind added to that array needs its label here at the same position, or the index
    // runs past the list.
    const QStringList labels = {"Etkinlik", "Tatil", "Özel Gün", "Toplantı", "Doğum Günü"};
    for (size_t i = 0; i < etkinlikTipleri.size(); ++i) {
        QCOMPARE(etiket(etkinlikTipleri[i]), labels[qsizetype(i)]);
        // Turns a kind into its code and back, so a code that is written in one direction but not
        // recognised in the other is caught. The temporary text behind the view lives until the
        // end of the statement, which is long enough for the call.
        QCOMPARE(etkinlikTipFromKod(QStringView(kod(etkinlikTipleri[i]))), etkinlikTipleri[i]);
    }
    // The round trip would still pass if a code were changed in both directions, so one code is
    // also compared with its exact spelling.
    QCOMPARE(kod(EtkinlikTip::dogumGunu), QStringLiteral("dogum_gunu"));
    // "Tatil" is the label, not the code, and codes are compared with case. Unknown codes fall
    // back to the plain event kind.
    QCOMPARE(etkinlikTipFromKod(u"Tatil"), EtkinlikTip::etkinlik);
}

// The two ids without braces, so that the compiler can join them with the literals around them:
// "{" IDS "}" gives an object with just the ids. A row that adds fields has to begin its own part
// with a comma. It is a macro because adjacent literals are joined at compile time, which a
// variable would not allow.
#define IDS R"("id": 1, "kres_id": 2)"

void tst_ModelTakvim::etkinlik_data()
{
    mt::conversionColumns();
    // Three answers go in and one comes out: "12" is kept, the key "x" is dropped because it is no
    // number, and "13" is dropped because its answer is null. The special day flag is the number 1
    // here, the form this record accepts.
    MT_OK("full", "{" IDS R"(, "sinif_id": 3, "ad": "Bayram", "tarih": "2024-05-01", "bitis_tarihi": "2024-05-03 00:00:00",
                   "saat": "10:00:00", "ozel_gun": 1, "tip": "ozel_gun", "kararlarim": {"12": "geliyor", "x": "gelmiyor", "13": null},
                   "geliyor_sayisi": 8, "gelmiyor_sayisi": 2})",
          {{"sinifId", 3}, {"tarih", mt::local(2024, 5, 1)}, {"bitisTarihi", mt::local(2024, 5, 3)}, {"saatKisa", "10:00"},
           {"ozelGun", true}, {"tip", "EtkinlikTip.ozelGun"}, {"kararlarim", "12=geliyor"}, {"geliyorSayisi", 8},
           {"gelmiyorSayisi", 2}});
    // A missing start date is expected to match mt::kNow, while a missing end date stays empty. An
    // event without an end can therefore be told from one that ends on the day it starts.
    MT_OK("minimal", "{" IDS "}",
          {{"tarih", mt::kNow}, {"bitisTarihi", QVariant()}, {"saatKisa", QVariant()}, {"ozelGun", false},
           {"tip", "EtkinlikTip.etkinlik"}, {"kararlarim", ""}, {"geliyorSayisi", 0}});
    MT_OK("capital kind", "{" IDS R"(, "tip": "Tatil"})", {{"tip", "EtkinlikTip.etkinlik"}});
    // Answers are keyed by id, so a list has nothing to offer and is read as no answers, without
    // failing the event.
    MT_OK("answers as list", "{" IDS R"(, "kararlarim": [1, 2]})", {{"kararlarim", ""}});
    // An end date that cannot be read counts as no end date. The record is more lenient with the
    // content of a date text than with the kind of a number.
    MT_OK("end that is no date", "{" IDS R"(, "bitis_tarihi": "sonra"})", {{"bitisTarihi", QVariant()}});
    // A time of four characters is passed on unchanged, with no zero put in front of the hour.
    MT_OK("short time kept", "{" IDS R"(, "saat": "9:30"})", {{"saatKisa", "9:30"}});
    MT_FAIL("nursery missing", R"({"id": 1})", "kres_id");
    // The flag has to be a number, so true is refused rather than read as 1.
    MT_FAIL("special day as bool", "{" IDS R"(, "ozel_gun": true})", "ozel_gun");
    MT_FAIL("count as text", "{" IDS R"(, "geliyor_sayisi": "8"})", "geliyor_sayisi");
}

void tst_ModelTakvim::etkinlikCopyWith()
{
    const Etkinlik e = Etkinlik::fromJson(mt::obj(R"({"id": 1, "kres_id": 2, "ad": "Piknik", "kararlarim": {"5": "gelmiyor"}})"));
    // The new map gives id 5 a different answer and adds id 6. The copy has to show the new answer
    // for 5 and hold two entries, while fields that are not passed, such as the name, carry over.
    const Etkinlik yeni = e.copyWith({{5, QStringLiteral("geliyor")}, {6, QStringLiteral("gelmiyor")}});
    QCOMPARE(yeni.kararlarim().value(5), QStringLiteral("geliyor"));
    QCOMPARE(yeni.kararlarim().size(), 2);
    QCOMPARE(yeni.ad(), QStringLiteral("Piknik"));
    // The source event keeps its old answer, so a caller can hold on to it and go back if a change
    // is not accepted elsewhere.
    QCOMPARE(e.kararlarim().value(5), QStringLiteral("gelmiyor"));
}

void tst_ModelTakvim::olayOrtak_data()
{
    mt::conversionColumns();
    // The shared form reads an id sent as text and passes over a nursery id "x". Times lose their
    // seconds, "09:00:00" giving "09:00", while "9:30" has none to lose and stays as it is.
    MT_OK("full", R"({"id": "7", "kres_id": "x", "baslik": "Yarıyıl", "baslangic": "2025-01-20", "bitis": "2025-02-02",
                      "tip": "tatil", "renk": "#C56C5B", "tum_gun": 0, "baslangic_saati": "09:00:00", "bitis_saati": "9:30",
                      "sinif_id": 3, "sinif_ad": "Papatya", "donem_yili": "2024-2025"})",
          {{"id", 7}, {"baslangic", mt::local(2025, 1, 20)}, {"bitis", mt::local(2025, 2, 2)}, {"tipEtiket", "Tatil"},
           {"renkKodu", "#C56C5B"}, {"tumGun", false}, {"baslangicSaatiKisa", "09:00"}, {"bitisSaatiKisa", "9:30"},
           {"sinifId", 3}, {"sinifAd", "Papatya"}});
    // An entry without a kind is a plain event and counts as lasting all day. Its start is
    // expected to match mt::kNow, and its start time stays empty.
    MT_OK("minimal", "{}",
          {{"id", 0}, {"baslangic", mt::kNow}, {"tip", "etkinlik"}, {"tipEtiket", "Etkinlik"}, {"tumGun", true},
           {"baslangicSaatiKisa", QVariant()}});
    // The fraction is cut off here, so 7.5 gives 7. The kres form refuses the same value.
    MT_OK("id 7.5", R"({"id": 7.5})", {{"id", 7}});
    // This form takes true as well as a number for the all-day flag. The kres form reads the same
    // true as not all day.
    MT_OK("all day as true", R"({"tum_gun": true})", {{"tumGun", true}});
    MT_OK("other kind", R"({"tip": "piknik"})", {{"tipEtiket", "Diğer"}});
}

void tst_ModelTakvim::olayKres_data()
{
    mt::conversionColumns();
    // The colour code carries alpha 80 but the result is fully opaque: "#80C56C5B" gives
    // "#ffc56c5b". The kind "gezi" still decides the icon and label, and a missing all-day flag
    // means all day.
    MT_OK("colour from code", R"({"id": 7, "kres_id": 2, "tip": "gezi", "renk": "#80C56C5B", "baslangic": "2025-03-03"})",
          {{"renk", "#ffc56c5b"}, {"tipIkon", "bus"}, {"tipEtiket", "Gezi"}, {"tumGun", true}});
    // A "#" is not enough, since "GG0000" is not hex. The colour then comes from the kind of the
    // entry, here that of an exam.
    MT_OK("colour from type when code is not hex", R"({"id": 7, "tip": "sinav", "renk": "#GG0000"})",
          {{"renk", "#ff99c45b"}, {"tipIkon", "clipboard-list"}});
    MT_OK("event without code", R"({"id": 7})", {{"renk", "#ff6fa8b8"}, {"tipIkon", "party-popper"}, {"tip", "etkinlik"}});
    // Without the leading "#" the code is not used, though its digits are valid hex, and the
    // meeting colour is taken instead.
    MT_OK("meeting", R"({"tip": "toplanti", "renk": "C56C5B"})", {{"renk", "#ff7aa340"}, {"tipIkon", "users"}});
    MT_OK("holiday", R"({"tip": "tatil"})", {{"renk", "#ffc56c5b"}, {"tipIkon", "umbrella"}});
    // A kind that is not known still gets a complete look: a neutral colour, a general icon and
    // the label "Diğer".
    MT_OK("other kind", R"({"tip": "baska"})", {{"renk", "#ffb0ab9c"}, {"tipIkon", "calendar"}, {"tipEtiket", "Diğer"}});
    // The flag counts as set when it is the number 1. A bool is neither refused nor taken as 1 but
    // read as false, which differs from the true expected when the key is missing.
    MT_OK("all day as true is not all day", R"({"tum_gun": true})", {{"tumGun", false}});
    MT_OK("all day 1.0", R"({"tum_gun": 1.0})", {{"tumGun", true}});
    MT_OK("all day 0", R"({"tum_gun": 0})", {{"tumGun", false}});
    MT_FAIL("id as text", R"({"id": "7"})", "id");
    // A number with a fraction is refused as an id, and the next row shows the same for 2.0, so
    // being equal to a whole number does not help.
    MT_FAIL("id 7.5", R"({"id": 7.5})", "id");
    MT_FAIL("nursery 2.0", R"({"kres_id": 2.0})", "kres_id");
    MT_FAIL("class as text", R"({"sinif_id": "3"})", "sinif_id");
}

void tst_ModelTakvim::gunIcerir_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QDateTime>("gun");
    QTest::addColumn<bool>("covers");
    // The times in this range are chosen to get in the way: a start at 14:00 and an end at 09:00
    // would exclude hours of the first and last day if the time of day were compared.
    const QByteArray aralik = R"({"baslangic": "2025-03-03 14:00:00", "bitis": "2025-03-05 09:00:00"})";
    // 00:05 is almost fourteen hours before the start, yet the day counts as covered because the
    // dates alone matter.
    QTest::newRow("first day, early") << aralik << mt::local(2025, 3, 3, 0, 5) << true;
    QTest::newRow("middle") << aralik << mt::local(2025, 3, 4, 12) << true;
    // Likewise 23:59 on the last day is covered although the entry ended at 09:00. The next row
    // but one shows that midnight after it is not.
    QTest::newRow("last day, late") << aralik << mt::local(2025, 3, 5, 23, 59) << true;
    QTest::newRow("day before") << aralik << mt::local(2025, 3, 2, 23, 59) << false;
    QTest::newRow("day after") << aralik << mt::local(2025, 3, 6) << false;
    // Without an end date the entry covers its start day and nothing more. It is not treated as
    // open-ended.
    const QByteArray tekGun = R"({"baslangic": "2025-03-03"})";
    QTest::newRow("one-day entry, its day") << tekGun << mt::local(2025, 3, 3, 18) << true;
    QTest::newRow("one-day entry, next day") << tekGun << mt::local(2025, 3, 4) << false;
}

void tst_ModelTakvim::gunIcerir()
{
    QFETCH(QByteArray, json);
    QFETCH(QDateTime, gun);
    QFETCH(bool, covers);
    // The record is rebuilt from the row's JSON, so the check also covers how the start and end
    // texts are read, not just the comparison.
    QCOMPARE(kres::AkademikOlay::fromJson(mt::obj(json)).gunIcerir(gun), covers);
}

void tst_ModelTakvim::planOrtak_data()
{
    mt::conversionColumns();
    // Five of four activities are marked as applied, which would give 1.25, but the progress is
    // held at 1.0. The count of activities may be text, unlike the applied count refused in the
    // last row.
    MT_OK("full", R"({"id": "4", "kres_id": "x", "sinif_id": 3, "baslik": "Hafta 1", "hafta_baslangic": "2025-03-03",
                      "hafta_bitis": "2025-03-07", "durum": "aktif", "aktivite_sayisi": "4", "uygulanan_sayisi": 5})",
          {{"id", 4}, {"sinifId", 3}, {"durum", "aktif"}, {"aktiviteSayisi", 4}, {"uygulananSayisi", 5},
           {"haftaBaslangicTarih", mt::local(2025, 3, 3)}, {"haftaBitisTarih", mt::local(2025, 3, 7)}, {"ilerlemeOrani", 1.0}});
    // With no activities there is no ratio to work out, so the progress is empty rather than 0. A
    // plan with nothing in it can be told from one that has not been started.
    MT_OK("minimal", "{}",
          {{"id", 0}, {"durum", "taslak"}, {"aktiviteSayisi", 0}, {"uygulananSayisi", 0}, {"haftaBaslangicTarih", QVariant()},
           {"haftaBitisTarih", QVariant()}, {"ilerlemeOrani", QVariant()}});
    MT_OK("half applied", R"({"aktivite_sayisi": 4, "uygulanan_sayisi": 2})", {{"ilerlemeOrani", 0.5}});
    MT_FAIL("applied as text", R"({"uygulanan_sayisi": "2"})", "uygulanan_sayisi");
}

void tst_ModelTakvim::planKres_data()
{
    mt::conversionColumns();
    // The applied count holds a text that the shared form would refuse. This form does not look at
    // the key, so the plan is still read. A null class is accepted as no class.
    MT_OK("full", R"({"id": 4, "kres_id": 2, "sinif_id": null, "aktivite_sayisi": 6, "uygulanan_sayisi": "not read"})",
          {{"id", 4}, {"sinifId", QVariant()}, {"durum", "taslak"}, {"aktiviteSayisi", 6}});
    MT_FAIL("id as text", R"({"id": "4"})", "id");
    // The ids and the count have to be whole numbers in the JSON, so 6.0 is refused although it
    // equals 6.
    MT_FAIL("count as real", R"({"aktivite_sayisi": 6.0})", "aktivite_sayisi");
    MT_FAIL("class as text", R"({"sinif_id": "3"})", "sinif_id");
    MT_FAIL("nursery as text", R"({"kres_id": "2"})", "kres_id");
}

void tst_ModelTakvim::aktiviteOrtak_data()
{
    mt::conversionColumns();
    // The span is built from the first five characters of each time, giving "09:00 → 10:30". The
    // day and the area are codes in the JSON and get their label from the record.
    MT_OK("full", R"({"id": 9, "plan_id": "4", "gun": "car", "saat_baslangic": "09:00:00", "saat_bitis": "10:30:00",
                      "etkinlik_adi": "Boyama", "gelisim_alani": "sosyal_duygusal", "sira": 2, "uygulandi": 1})",
          {{"id", 9}, {"planId", 4}, {"gun", "car"}, {"gunEtiket", "Çarşamba"}, {"gelisimEtiket", "Sosyal-Duygusal"},
           {"sira", 2}, {"uygulandi", true}, {"saatAraligi", "09:00 → 10:30"}});
    // An activity without a day lands on Monday. The missing area becomes the code "baska", which
    // is labelled "Genel", and without a start time there is no span.
    MT_OK("minimal", "{}",
          {{"gun", "pzt"}, {"gunEtiket", "Pazartesi"}, {"gelisimAlani", "baska"}, {"gelisimEtiket", "Genel"},
           {"uygulandi", false}, {"saatAraligi", QVariant()}});
    // "9:00" is too short to give five characters, so there is no span even though the end time is
    // usable. The start decides whether a span exists.
    MT_OK("start of four characters", R"({"saat_baslangic": "9:00", "saat_bitis": "10:00"})", {{"saatAraligi", QVariant()}});
    // An end that is too short is left out with its arrow, and the start stands alone as "09:00".
    MT_OK("short end", R"({"saat_baslangic": "09:00", "saat_bitis": "10"})", {{"saatAraligi", "09:00"}});
    // A day code that is not known is shown as it was sent, so the entry does not end up under a
    // wrong day.
    MT_OK("unknown day", R"({"gun": "xyz"})", {{"gunEtiket", "xyz"}});
    // As with the special day flag of an event, the applied mark has to be a number: 1 is read as
    // true, while true itself is refused.
    MT_FAIL("applied as bool", R"({"uygulandi": true})", "uygulandi");
}

void tst_ModelTakvim::aktiviteKres_data()
{
    mt::conversionColumns();
    // The applied mark is a text that the shared form would refuse, and this form reads past it.
    // The colour follows from the area code, as the JSON has no colour of its own.
    MT_OK("area colour", R"({"id": 9, "plan_id": 4, "gelisim_alani": "motor", "sira": 1, "uygulandi": "not read"})",
          {{"id", 9}, {"sira", 1}, {"gelisimEtiket", "Motor"}, {"gelisimRenk", "#ffe3a857"}});
    // Without an area the label and colour are those of the general area, so a view has something
    // to draw for an incomplete activity.
    MT_OK("default area", "{}", {{"gun", "pzt"}, {"gelisimEtiket", "Genel"}, {"gelisimRenk", "#ffb0ab9c"}});
    MT_OK("values", R"({"gelisim_alani": "degerler"})", {{"gelisimEtiket", "Değerler"}, {"gelisimRenk", "#ffb89a7a"}});
    MT_FAIL("plan as text", R"({"plan_id": "4"})", "plan_id");
    // The order must be a whole number. It is not cut down to 1, since that could put two
    // activities at the same place.
    MT_FAIL("order as real", R"({"sira": 1.5})", "sira");
}

void tst_ModelTakvim::ders_data()
{
    mt::conversionColumns();
    // A lesson accepts the short start "9:00" that a plan activity drops, and joins the times with
    // a dash instead of an arrow. The end still loses its seconds.
    MT_OK("full", "{" IDS R"(, "tarih": "2025-03-03", "baslangic": "9:00", "bitis": "10:00:00", "sira": 2})",
          {{"tarih", mt::local(2025, 3, 3)}, {"sira", 2}, {"sablon", false}, {"saatAraligi", "9:00 – 10:00"}});
    // An id of 0 marks a lesson as a template, with no flag needed. With no end time the span is
    // just the start, and a missing date is expected to match mt::kNow.
    MT_OK("template lesson", R"({"id": 0, "kres_id": 2, "baslangic": "09:00:00"})",
          {{"sablon", true}, {"saatAraligi", "09:00"}, {"tarih", mt::kNow}, {"sira", 0}});
    // The flag makes a lesson a template even when it has a real id, here 1. Either sign is
    // enough.
    MT_OK("template flag", "{" IDS R"(, "_sablon": true})", {{"sablon", true}, {"saatAraligi", QVariant()}});
    // The order is lenient where the ids are strict: a text is read as 0 and not turned into 2,
    // and the lesson is kept.
    MT_OK("order as text", "{" IDS R"(, "sira": "2"})", {{"sira", 0}});
    MT_FAIL("nursery missing", R"({"id": 1})", "kres_id");
}

void tst_ModelTakvim::yemek_data()
{
    mt::conversionColumns();
    // An empty text and a null both count as nothing to eat, so the menu is empty. The getter
    // still returns the null meal as an empty value.
    MT_OK("all empty", "{" IDS R"(, "tarih": "2025-03-03", "kahvalti": "", "ogle": null})",
          {{"tarih", mt::local(2025, 3, 3)}, {"ogle", QVariant()}, {"bosMu", true}});
    // Notes alone make the menu count as filled, so a day with just a message is not treated as
    // blank.
    MT_OK("only notes", "{" IDS R"(, "notlar": "Bayram"})", {{"bosMu", false}});
    MT_FAIL("id as text", R"({"id": "1", "kres_id": 2})", "id");
}

void tst_ModelTakvim::toplanti_data()
{
    mt::conversionColumns();
    // The date stays the text that was sent. The link makes the meeting online although its kind
    // is "veli", and the missing state becomes "planlandi".
    MT_OK("full", R"({"id": 5, "kres_id": 2, "sinif_id": 3, "tarih": "2025-03-03", "tip": "veli", "online_link": "https://meet",
                      "katilimci_sayisi": 12, "olumlu_sayisi": 8, "benim_rsvp": "geliyor"})",
          {{"id", 5}, {"kresId", 2}, {"sinifId", 3}, {"tarih", "2025-03-03"}, {"tip", "veli"}, {"durum", "planlandi"},
           {"katilimciSayisi", 12}, {"olumluSayisi", 8}, {"benimRsvp", "geliyor"}, {"isOnline", true}});
    // Unlike an event, a meeting is built without any ids, which are then 0. The own answer stays
    // empty, so "not answered" differs from each answer that can be given.
    MT_OK("minimal", "{}",
          {{"id", 0}, {"kresId", 0}, {"sinifId", QVariant()}, {"tip", "genel"}, {"durum", "planlandi"}, {"isOnline", false},
           {"benimRsvp", QVariant()}});
    // The kind "online" is enough by itself, even with no link, so code that opens the link has to
    // check for it separately.
    MT_OK("online kind", R"({"tip": "online"})", {{"isOnline", true}});
    // An empty link counts as no link and does not make the meeting online.
    MT_OK("empty link", R"({"online_link": ""})", {{"isOnline", false}});
    MT_FAIL("count as text", R"({"katilimci_sayisi": "3"})", "katilimci_sayisi");
    MT_FAIL("id as real", R"({"id": 5.0})", "id");
}

void tst_ModelTakvim::toplantiGecmis()
{
    const Toplanti gun = Toplanti::fromJson(mt::obj(R"({"tarih": "2025-03-03"})"));
    QVERIFY(!gun.gecmis(mt::local(2025, 3, 3, 23, 59)));
    // A meeting with a date but no time lasts through its whole day. Midnight at the start of
    // March 4 is the limit itself and does not yet count as past.
    QVERIFY(!gun.gecmis(mt::local(2025, 3, 4, 0, 0)));
    // One millisecond later the meeting is past, which shows that the comparison is strictly
    // "later than". The time is built directly here because it needs milliseconds.
    QVERIFY(gun.gecmis(QDateTime(QDate(2025, 3, 4), QTime(0, 0, 0, 1), Qt::LocalTime)));
    // Without a date a meeting does not become past, even when checked against a time years ahead.
    // The next line expects the same for a date text that cannot be read.
    QVERIFY(!Toplanti::fromJson(mt::obj("{}")).gecmis(mt::local(2030, 1, 1)));
    QVERIFY(!Toplanti::fromJson(mt::obj(R"({"tarih": "yarın"})")).gecmis());
    // The copy takes the new answer and keeps the date, and the last check makes sure the source
    // meeting still has no answer.
    const Toplanti cevap = gun.copyWith(QStringLiteral("gelmiyor"));
    QCOMPARE(cevap.benimRsvp(), std::optional<QString>(QStringLiteral("gelmiyor")));
    QCOMPARE(cevap.tarih(), gun.tarih());
    QCOMPARE(gun.benimRsvp(), std::optional<QString>());
}

void tst_ModelTakvim::katilimci_data()
{
    mt::conversionColumns();
    MT_OK("full", R"({"id": 1, "toplanti_id": 5, "user_id": 9, "rsvp": "katildi", "ad": "Ayşe", "soyad": "Kaya", "email": "x"})",
          {{"id", 1}, {"userId", 9}, {"rsvp", "katildi"}, {"tamAd", "Ayşe Kaya"}});
    // A participant without an answer is "belirsiz", a text and not an empty value, unlike the own
    // answer of a meeting. Missing names give an empty full name with no space in it.
    MT_OK("minimal", "{}", {{"rsvp", "belirsiz"}, {"tamAd", ""}});
    MT_FAIL("meeting as text", R"({"toplanti_id": "5"})", "toplanti_id");
    // A user id with a fraction is refused and not cut to 9, which would point to a different
    // user.
    MT_FAIL("user as real", R"({"user_id": 9.5})", "user_id");
}

QTEST_GUILESS_MAIN(tst_ModelTakvim)
#include "tst_model_takvim.moc"
