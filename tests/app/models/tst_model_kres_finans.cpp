// The nursery's ledger rows read as the finance pages show them: ids and amounts however they
// arrive (a number, a text of digits), a missing status apart from a sent one (the counts read
// the sent one), an unreadable amount kept as written so a form refuses it, the payment's due
// day read once (the backend's day or a moment), the searched texts lower-cased, and the
// payment settings' switches and provider fields.
#include "app/records/kres/finans_kayitlari.h"
#include "app/records/kres/kres_odeme.h"
#include "model_test_util.h"

#include <QTest>

using mt::run;
using mt::v;

namespace {

// Turns a list into one comparable text. Spaces inside the entries survive, so untrimmed search
// texts show up in the result. An empty list gives "", just as a list holding one empty text does.
QString metinler(const QStringList &l) { return l.join(QLatin1Char('|')); }

// Mixes stored fields with two computed values, kalan() and ayKey(). tutar and tutarYazisi are
// listed separately because an unreadable amount leaves the first null while the second still
// holds what was sent.
const mt::Getters<KresOdeme> &odemeGetters()
{
    static const mt::Getters<KresOdeme> g = {
        {"id", [](const KresOdeme &m) { return v(m.id); }},
        {"cocukId", [](const KresOdeme &m) { return v(m.cocukId); }},
        {"cocukAdi", [](const KresOdeme &m) { return v(m.cocukAdi); }},
        {"tutar", [](const KresOdeme &m) { return v(m.tutar); }},
        {"tutarYazisi", [](const KresOdeme &m) { return v(m.tutarYazisi); }},
        {"kalan", [](const KresOdeme &m) { return v(m.kalan()); }},
        {"vade", [](const KresOdeme &m) { return v(m.vade); }},
        {"vadeGunu", [](const KresOdeme &m) { return v(m.vadeGunu); }},
        {"vadeTarihi", [](const KresOdeme &m) { return v(m.vadeTarihi); }},
        {"ayKey", [](const KresOdeme &m) { return v(m.ayKey()); }},
        {"durum", [](const KresOdeme &m) { return v(m.durum); }},
        {"dekontDurum", [](const KresOdeme &m) { return v(m.dekontDurum); }},
        {"aranan", [](const KresOdeme &m) { return v(metinler(m.aranan)); }},
    };
    return g;
}

// durum() is the status to show and durumKodu the one that was sent. Both are in the table so that
// a row can prove a default in the first does not leak into the second.
const mt::Getters<KresSozlesme> &sozlesmeGetters()
{
    // bitis holds an optional moment, but the rows compare days. The getter tests it before taking
    // the date, and an absent end is passed on as an empty optional, so it compares equal to a
    // null QVariant.
    static const mt::Getters<KresSozlesme> g = {
        {"id", [](const KresSozlesme &m) { return v(m.id); }},
        {"durum", [](const KresSozlesme &m) { return v(m.durum()); }},
        {"durumKodu", [](const KresSozlesme &m) { return v(m.durumKodu); }},
        {"tutar", [](const KresSozlesme &m) { return v(m.tutar()); }},
        {"aylikUcret", [](const KresSozlesme &m) { return v(m.aylikUcret); }},
        {"baslangicMetni", [](const KresSozlesme &m) { return v(m.baslangicMetni); }},
        {"bitisMetni", [](const KresSozlesme &m) { return v(m.bitisMetni); }},
        {"bitis", [](const KresSozlesme &m) { return v(m.bitis ? std::optional<QDate>(m.bitis->date()) : std::nullopt); }},
        {"kim", [](const KresSozlesme &m) { return v(m.kim()); }},
    };
    return g;
}

// Shows the same amount in three ways: its value, its text, and whether it arrived as a JSON
// number. Together they tell 500, "500" and no amount apart.
const mt::Getters<KresFinansKalem> &kalemGetters()
{
    static const mt::Getters<KresFinansKalem> g = {
        {"id", [](const KresFinansKalem &m) { return v(m.id); }},
        {"baslik", [](const KresFinansKalem &m) { return v(m.baslik()); }},
        {"tutar", [](const KresFinansKalem &m) { return v(m.tutar); }},
        {"tutarMetni", [](const KresFinansKalem &m) { return v(m.tutarMetni); }},
        {"tutarSayi", [](const KresFinansKalem &m) { return v(m.tutarSayi); }},
        {"kategori", [](const KresFinansKalem &m) { return v(m.kategori()); }},
        {"otomatik", [](const KresFinansKalem &m) { return v(m.otomatik()); }},
    };
    return g;
}

// As with contracts, the shown status and the sent one are separate entries, because a scholarship
// without a status shows "aktif" while its code stays null.
const mt::Getters<KresBurs> &bursGetters()
{
    static const mt::Getters<KresBurs> g = {
        {"id", [](const KresBurs &m) { return v(m.id); }},
        {"cocukAdi", [](const KresBurs &m) { return v(m.cocukAdi()); }},
        {"oranYuzde", [](const KresBurs &m) { return v(m.oranYuzde); }},
        {"durum", [](const KresBurs &m) { return v(m.durum()); }},
        {"durumKodu", [](const KresBurs &m) { return v(m.durumKodu); }},
        {"baslangic", [](const KresBurs &m) { return v(m.baslangic); }},
    };
    return g;
}

const mt::Getters<KresHarcama> &harcamaGetters()
{
    static const mt::Getters<KresHarcama> g = {
        {"baslik", [](const KresHarcama &m) { return v(m.baslik()); }},
        {"tutar", [](const KresHarcama &m) { return v(m.tutar); }},
        {"durum", [](const KresHarcama &m) { return v(m.durum); }},
    };
    return g;
}

// gunOnce and gecikmeTekrarGun are compared as texts, so rows expect "5" and not 5 even when the
// backend sends a number.
const mt::Getters<KresHatirlatmaAyar> &hatirlatmaGetters()
{
    static const mt::Getters<KresHatirlatmaAyar> g = {
        {"aktif", [](const KresHatirlatmaAyar &m) { return v(m.aktif); }},
        {"gunOnce", [](const KresHatirlatmaAyar &m) { return v(m.gunOnce); }},
        {"pushAcik", [](const KresHatirlatmaAyar &m) { return v(m.pushAcik); }},
        {"smsAcik", [](const KresHatirlatmaAyar &m) { return v(m.smsAcik); }},
        {"gecikmeTekrarGun", [](const KresHatirlatmaAyar &m) { return v(m.gecikmeTekrarGun); }},
    };
    return g;
}

// The field scheme is a map of provider to field list, too deep for one comparison, so the table
// samples a single provider and a single filled field.
const mt::Getters<KresOnlineOdemeAyar> &onlineGetters()
{
    static const mt::Getters<KresOnlineOdemeAyar> g = {
        {"saglayici", [](const KresOnlineOdemeAyar &m) { return v(m.saglayici); }},
        {"saglayicilar", [](const KresOnlineOdemeAyar &m) { return v(metinler(m.saglayicilar)); }},
        {"aktif", [](const KresOnlineOdemeAyar &m) { return v(m.aktif); }},
        {"testModu", [](const KresOnlineOdemeAyar &m) { return v(m.testModu); }},
        {"komisyonOran", [](const KresOnlineOdemeAyar &m) { return v(m.komisyonOran); }},
        {"iyzico", [](const KresOnlineOdemeAyar &m) {
             QStringList out;
             // value() returns an empty list for a provider that is not in the scheme, so the
             // getter yields "" in that case and needs no check of its own. Each field is written
             // as key=label.
             for (const KresOnlineOdemeAyar::Alan &a : m.alanSemasi.value(QStringLiteral("iyzico"))) out << a.key + QLatin1Char('=') + a.label;
             return v(metinler(out));
         }},
        {"dolu", [](const KresOnlineOdemeAyar &m) { return v(m.doluAlanlar.contains(QStringLiteral("api_key"))); }},
    };
    return g;
}

} // namespace

// The slots come in pairs of rows and runner, and the runner does nothing but hand its getter
// table to run(). Expectations therefore belong in the data slots, and a new field needs an entry
// in the table before a row can name it.
class tst_ModelKresFinans : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void odeme_data()
    {
        mt::conversionColumns();
        // The name parts are trimmed and joined, so " Ada " and "Kaya" give "Ada Kaya". The search
        // text keeps the first name as sent, lower-cased with its spaces. The remainder is 1500.50
        // - 500 = 1000.5, mixing an amount sent as text with one sent as a number.
        MT_OK("text id, amounts and a name in two parts",
              R"({"id": "12", "cocuk_id": "3", "cocuk_ad": " Ada ", "cocuk_soyad": "Kaya", "tutar": "1500.50", "odenen": 500,
                  "vade_tarihi": "2026-03-05", "durum": "kismi", "veli_adi": "Ayşe KAYA"})",
              {{"id", 12}, {"cocukId", 3}, {"cocukAdi", "Ada Kaya"}, {"tutar", 1500.5}, {"kalan", 1000.5},
               {"vade", "2026-03-05"}, {"vadeGunu", QDate(2026, 3, 5)}, {"ayKey", "2026-03"}, {"durum", "kismi"},
               {"aranan", " ada |ayşe kaya"}});
        // Overpaid: nothing remains, never a negative remainder.
        MT_OK("paid more than due", R"({"tutar": 100, "odenen": 150})", {{"kalan", 0.0}});
        // An amount that holds no number: none to count, kept as written for the form to refuse.
        MT_OK("unreadable amount", R"({"tutar": "abc"})", {{"tutar", QVariant()}, {"tutarYazisi", "abc"}, {"kalan", QVariant()}});
        // Without vade_tarihi the due text is taken from tarih and kept whole, time included,
        // while vadeGunu holds the day alone. vadeTarihi does not take part in this fallback and
        // stays null.
        MT_OK("due as a moment, else the row's date",
              R"({"tarih": "2026-04-02 09:30:00", "cocuk_adi": "Can Demir"})",
              {{"vade", "2026-04-02 09:30:00"}, {"vadeGunu", QDate(2026, 4, 2)}, {"vadeTarihi", QVariant()}, {"ayKey", "2026-04"},
               {"cocukAdi", "Can Demir"}});
        // The day is null, but ayKey still carries the text. Code that groups by this key cannot
        // rely on it having the form "2026-03".
        MT_OK("a due text that is no day", R"({"vade_tarihi": "yakında"})", {{"vadeGunu", QVariant()}, {"ayKey", "yakında"}});
        // Every field has a defined value for an empty object: id 0 stands for no id, the payment
        // is unpaid and its receipt is pending. The name is "" here, unlike the dash used for
        // scholarships.
        MT_OK("empty", "{}", {{"id", 0}, {"cocukAdi", ""}, {"durum", "odenmedi"}, {"dekontDurum", "beklemede"}, {"vade", ""},
                              {"vadeGunu", QVariant()}, {"ayKey", ""}, {"aranan", ""}});
        // A status of spaces is treated like a missing one, otherwise it would match none of the
        // known states.
        MT_OK("blank status is unpaid", R"({"durum": "  "})", {{"durum", "odenmedi"}});
    }
    void odeme() { run(odemeGetters()); }

    void sozlesme_data()
    {
        mt::conversionColumns();
        // The child's name wins over the other party's when both are sent, so kim() is "Ada" and
        // not "Ayşe". The next row shows the other party being used when there is no child.
        MT_OK("full", R"({"id": "5", "durum": "aktif", "tutar": "2500", "aylik_ucret": 1200, "baslangic": "2026-09-01",
                          "bitis": "2027-08-31", "cocuk_adi": "Ada", "taraf_adi": "Ayşe"})",
              {{"id", 5}, {"durum", "aktif"}, {"tutar", 2500.0}, {"aylikUcret", 1200.0}, {"baslangicMetni", "2026-09-01"},
               {"bitisMetni", "2027-08-31"}, {"bitis", QDate(2027, 8, 31)}, {"kim", "Ada"}});
        // The list shows the older keys' dates; the renewal reads only "bitis".
        MT_OK("older date keys", R"({"baslangic_tarihi": "2025-09-01", "bitis_tarihi": "2026-08-31", "taraf_adi": "Tedarik A.Ş."})",
              {{"baslangicMetni", "2025-09-01"}, {"bitisMetni", "2026-08-31"}, {"bitis", QVariant()}, {"kim", "Tedarik A.Ş."}});
        // No status: shown as active, yet not counted among the active ones.
        MT_OK("empty", "{}", {{"id", 0}, {"durum", "aktif"}, {"durumKodu", QVariant()}, {"tutar", 0.0}, {"aylikUcret", QVariant()}});
        // A negative id is reduced to 0, the same value a missing id gives, so a single test for 0
        // covers both.
        MT_OK("negative id", R"({"id": -4})", {{"id", 0}});
    }
    void sozlesme() { run(sozlesmeGetters()); }

    void kalem_data()
    {
        mt::conversionColumns();
        // The sign is kept in both the value and the text: -50 reads as -50.0 and "-50". tutarSayi
        // is true because the JSON value itself is a number.
        MT_OK("number amount", R"({"id": 3, "baslik": "Kira", "tutar": -50, "kategori": "kira"})",
              {{"id", 3}, {"baslik", "Kira"}, {"tutar", -50.0}, {"tutarMetni", "-50"}, {"tutarSayi", true}, {"kategori", "kira"},
               {"otomatik", false}});
        // The text "500" still gives the value 500.0, but tutarSayi stays false, since it records
        // how the amount arrived and not whether it can be read. A missing category becomes
        // "diger", and the source "odeme" marks the item as automatic.
        MT_OK("text amount, title from the description, made from a collection",
              R"({"aciklama": "Ekim aidatı", "tutar": "500", "kaynak": "odeme"})",
              {{"baslik", "Ekim aidatı"}, {"tutar", 500.0}, {"tutarMetni", "500"}, {"tutarSayi", false}, {"kategori", "diger"},
               {"otomatik", true}});
        // The value 0.0 alone would not tell a missing amount from a real zero. The null
        // tutarMetni does.
        MT_OK("empty", "{}", {{"baslik", "-"}, {"tutar", 0.0}, {"tutarMetni", QVariant()}, {"tutarSayi", false}});
    }
    void kalem() { run(kalemGetters()); }

    void burs_data()
    {
        mt::conversionColumns();
        // The start arrives as a moment and is cut to its day, 2026-09-01. The rate is a
        // percentage and keeps its fraction, 12.5.
        MT_OK("full", R"({"id": "8", "cocuk_ad": "Ada", "cocuk_soyad": "Kaya", "oran_yuzde": "12.5", "durum": "pasif",
                          "baslangic": "2026-09-01 00:00:00"})",
              {{"id", 8}, {"cocukAdi", "Ada Kaya"}, {"oranYuzde", 12.5}, {"durum", "pasif"}, {"baslangic", QDate(2026, 9, 1)}});
        // A missing rate is null and not 0, so it cannot be mistaken for a scholarship of zero
        // percent.
        MT_OK("empty", "{}", {{"id", 0}, {"cocukAdi", "-"}, {"oranYuzde", QVariant()}, {"durum", "aktif"}, {"durumKodu", QVariant()},
                              {"baslangic", QVariant()}});
    }
    void burs() { run(bursGetters()); }

    void harcama_data()
    {
        mt::conversionColumns();
        MT_OK("text amount", R"({"baslik": "Montessori seti", "tutar": "4200", "durum": "onaylandi"})",
              {{"baslik", "Montessori seti"}, {"tutar", 4200.0}, {"durum", "onaylandi"}});
        // A missing expense amount reads as 0.0, where a payment gives null. Without a status the
        // expense counts as pending, not as approved.
        MT_OK("empty", "{}", {{"baslik", "-"}, {"tutar", 0.0}, {"durum", "beklemede"}});
    }
    void harcama() { run(harcamaGetters()); }

    void hatirlatma_data()
    {
        mt::conversionColumns();
        // Switches accept a boolean, a number or a text: true and "1" turn on, 0 turns off. The
        // repeat interval is not sent and takes its default "7", so partly stored settings are
        // filled in field by field.
        MT_OK("stored switches", R"({"aktif": true, "gun_once": 5, "push_acik": "1", "sms_acik": 0})",
              {{"aktif", true}, {"gunOnce", "5"}, {"pushAcik", true}, {"smsAcik", false}, {"gecikmeTekrarGun", "7"}});
        // With nothing stored, reminders are on for both channels, three days ahead. An absent
        // switch therefore means on, and turning one off needs an explicit value such as the 0
        // above.
        MT_OK("nothing stored", "{}", {{"aktif", true}, {"gunOnce", "3"}, {"pushAcik", true}, {"smsAcik", true}, {"gecikmeTekrarGun", "7"}});
    }
    void hatirlatma() { run(hatirlatmaGetters()); }

    void online_data()
    {
        mt::conversionColumns();
        // Of the four scheme entries two survive: secret_key has no label and uses its key
        // instead, while the entry without a key and the bare 3 are dropped. The text "0" switches
        // test mode off, although a simple check for non-empty text would read it as on.
        MT_OK("provider with its fields",
              R"({"saglayici": "iyzico", "aktif": 1, "test_modu": "0", "komisyon_oran": "2.5",
                  "saglayicilar": ["manuel", "iyzico"], "dolu_alanlar": ["api_key"],
                  "alan_semasi": {"iyzico": [{"key": "api_key", "label": "API Anahtarı"}, {"key": "secret_key"}, {"label": "anahtarsız"}, 3]}})",
              {{"saglayici", "iyzico"}, {"saglayicilar", "manuel|iyzico"}, {"aktif", true}, {"testModu", false}, {"komisyonOran", 2.5},
               {"iyzico", "api_key=API Anahtarı|secret_key=secret_key"}, {"dolu", true}});
        // The defaults lean to the cautious side: online payment is off, test mode is on, and the
        // manual provider is both the chosen one and the sole choice.
        MT_OK("nothing stored", "{}", {{"saglayici", "manuel"}, {"saglayicilar", "manuel"}, {"aktif", false}, {"testModu", true},
                                       {"komisyonOran", 0.0}, {"iyzico", ""}, {"dolu", false}});
    }
    void online() { run(onlineGetters()); }
};

// The macro supplies main() and runs the slots of the class without a GUI. It has to come after
// the class definition, and the moc include supplies the meta-object code through which Qt finds
// the slots.
QTEST_GUILESS_MAIN(tst_ModelKresFinans)
#include "tst_model_kres_finans.moc"
