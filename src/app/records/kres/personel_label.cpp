/*
 * Turns staff and HR codes into Turkish labels with one lookup shared by all the tables. resolve
 * answers a dash when there is no code, then scans the given table, then falls back to prettify.
 * Each table is a function-local static, built on its first call and handed out by const
 * reference. secenekler reads the same tables to fill choice lists, so a new pair shows up both in
 * lookups and in lists of the whole table.
 */
#include "app/records/kres/personel_label.h"

#include "app/records/json_parse.h"

#include <QLocale>
#include <QRegularExpression>

namespace {
// Set up during static initialisation, so resolve and prettify should not be called from the
// static initialisers of other source files, which may run earlier.
const QString kDash = QStringLiteral("—");
} // namespace

// The scan stops at the first match, so a repeated code would never reach its second label. The
// comparison is exact and respects case: "Istifa" misses the entry "istifa" and is prettified.
QString PersonelLabel::resolve(const Table &table, const QString &code)
{
    if (code.isEmpty()) return kDash;
    for (const auto &[k, label] : table) {
        if (code == QString::fromUtf8(k)) return QString::fromUtf8(label);
    }
    return prettify(code);
}

// Only a missing or null value is caught here. An empty text gets its dash from the overload
// below, and a value that is no string is looked up by its text form.
QString PersonelLabel::resolve(const Table &table, const boost::json::value *code)
{
    if (!code || code->is_null()) return kDash;
    return resolve(table, JsonParse::textForm(*code));
}

// "GECE__mesaisi-2" splits into "GECE", "mesaisi" and "2" and comes out as "Gece Mesaisi 2". A
// code made of separators alone leaves no pieces, so the result is then empty and not the dash.
QString PersonelLabel::prettify(const QString &code)
{
    if (code.isEmpty()) return kDash;
    static const QRegularExpression sep(QStringLiteral("[_\\-\\s]+"));
    QStringList parts = code.split(sep, Qt::SkipEmptyParts);
    // Under Turkish casing "izin" would become "İzin" and "IZIN" would become "Izın". The C locale
    // gives "Izin" for both, whatever language the machine is set to.
    const QLocale neutral = QLocale::c();
    for (QString &p : parts) {
        // The platform's own rule, not the Turkish one: i -> I, I -> i.
        p = neutral.toUpper(p.left(1)) + neutral.toLower(p.mid(1));
    }
    return parts.join(QLatin1Char(' '));
}

PersonelLabel::Secenekler PersonelLabel::secenekler(const Table &table, std::initializer_list<const char *> codes)
{
    Secenekler out;
    // An empty `codes` stands for the whole table, so a caller cannot use it to ask for an empty
    // list.
    if (codes.size() == 0) {
        for (const auto &[k, label] : table) out.append({QString::fromUtf8(k), QString::fromUtf8(label)});
        return out;
    }
    // A code that the table lacks is not dropped: it keeps its place with a prettified label, and
    // a code given twice appears twice.
    for (const char *k : codes) out.append({QString::fromUtf8(k), resolve(table, QString::fromUtf8(k))});
    return out;
}

// Some codes share a label, such as "muddet_sonu" and "sure_sonu". A choice list of the whole
// table would show those labels twice, so pass secenekler the codes wanted.
const PersonelLabel::Table &PersonelLabel::cikisTable()
{
    static const Table t{{"istifa", "İstifa"}, {"performans", "Performans Düşüklüğü"},
                         {"performans_dususu", "Performans Düşüklüğü"}, {"disiplin", "Disiplin İhlali"},
                         {"muddet_sonu", "Süresi Doldu"}, {"sure_sonu", "Süresi Doldu"},
                         {"karsilikli", "Karşılıklı Anlaşma"}, {"emeklilik", "Emeklilik"},
                         {"deneme_suresi", "Deneme Süresi Sonu"}, {"deneme_sonu", "Deneme Süresi Sonu"},
                         {"ekonomik", "Ekonomik Nedenler"}, {"fesih", "İş Akdi Feshi"}, {"olum", "Vefat"},
                         {"askerlik", "Askerlik"}, {"diger", "Diğer"}};
    return t;
}

// Labels may say more than the code, as "kimlik" does with "Kimlik / Nüfus". Without an entry
// prettify would show just "Kimlik".
const PersonelLabel::Table &PersonelLabel::belgeTable()
{
    static const Table t{{"kimlik", "Kimlik / Nüfus"}, {"diploma", "Diploma / Eğitim Belgesi"},
                         {"sertifika", "Sertifika"}, {"sozlesme", "Sözleşme"}, {"saglik", "Sağlık Raporu"},
                         {"kvkk", "KVKK Onamı"}, {"is_basvuru", "İş Başvuru Belgesi"}, {"adli_sicil", "Adli Sicil"},
                         {"ikametgah", "İkametgah"}, {"foto", "Fotoğraf"}, {"diger", "Diğer"}};
    return t;
}

const PersonelLabel::Table &PersonelLabel::talepTable()
{
    static const Table t{{"sikayet", "Şikayet"}, {"oneri", "Öneri"}, {"izin_talebi", "İzin Talebi"},
                         {"bordro_itiraz", "Bordro İtirazı"}, {"egitim_basvuru", "Eğitim Başvurusu"},
                         {"belge_talebi", "Belge Talebi"}, {"avans_talebi", "Avans Talebi"},
                         {"izin_iptal", "İzin İptali"}, {"diger", "Diğer"}};
    return t;
}

// Waiting is "beklemede" here but "bekliyor" in the leave and removal tables, so a status must be
// looked up in the table of its own kind.
const PersonelLabel::Table &PersonelLabel::talepStTable()
{
    static const Table t{{"beklemede", "Beklemede"}, {"inceleniyor", "İnceleniyor"}, {"tamamlandi", "Tamamlandı"},
                         {"reddedildi", "Reddedildi"}, {"iptal", "İptal Edildi"}};
    return t;
}

// "kvkk" needs its entry although the label is the same word: prettify lowers all but the first
// letter and would show "Kvkk".
const PersonelLabel::Table &PersonelLabel::egitimTable()
{
    static const Table t{{"oryantasyon", "Oryantasyon"}, {"mesleki", "Mesleki Gelişim"},
                         {"isg", "İş Sağlığı & Güvenliği"}, {"kvkk", "KVKK"}, {"liderlik", "Liderlik"},
                         {"teknik", "Teknik Eğitim"}, {"kisisel", "Kişisel Gelişim"}, {"yonetim", "Yöneticilik"},
                         {"diger", "Diğer"}};
    return t;
}

// "stajyer" reads "Stajyer Sözleşmesi" here and plain "Stajyer" in sigortaTable, so the two are
// not interchangeable despite their common codes.
const PersonelLabel::Table &PersonelLabel::sozlesmeTable()
{
    static const Table t{{"belirsiz_sureli", "Belirsiz Süreli"}, {"belirli_sureli", "Belirli Süreli"},
                         {"kismi_zamanli", "Kısmi Zamanlı"}, {"tam_zamanli", "Tam Zamanlı"},
                         {"stajyer", "Stajyer Sözleşmesi"}, {"sozlesmeli", "Sözleşmeli"}, {"gecici", "Geçici"},
                         {"deneme", "Deneme Süresi"}};
    return t;
}

// EgitimAtamasi::tamamlandi() compares with the literal "tamamlandi", so renaming that code here
// would not change the test.
const PersonelLabel::Table &PersonelLabel::atamaTable()
{
    static const Table t{{"atandi", "Atandı"}, {"devam_ediyor", "Devam Ediyor"}, {"tamamlandi", "Tamamlandı"},
                         {"iptal", "İptal Edildi"}, {"sure_doldu", "Süresi Doldu"}};
    return t;
}

// PersonelSozlesme::aktif() likewise tests the literal "aktif" and does not consult this table.
const PersonelLabel::Table &PersonelLabel::sozlesmeStTable()
{
    static const Table t{{"aktif", "Aktif"}, {"pasif", "Pasif"}, {"feshedildi", "Feshedildi"},
                         {"sona_erdi", "Sona Erdi"}, {"beklemede", "Beklemede"}};
    return t;
}

// The entries supply the Turkish letters that the codes lack: "sofor" shows as "Şoför", where
// prettify would give "Sofor".
const PersonelLabel::Table &PersonelLabel::depTable()
{
    static const Table t{{"yonetim", "Yönetim"}, {"egitim", "Eğitim"}, {"idari", "İdari"}, {"guvenlik", "Güvenlik"},
                         {"temizlik", "Temizlik"}, {"sofor", "Şoför"}, {"muhasebe", "Muhasebe"}, {"diger", "Diğer"}};
    return t;
}

// "bekliyor" means "Bekleme Süresinde" here, but izinStTable shows the same code as "Beklemede".
const PersonelLabel::Table &PersonelLabel::cikarmaStTable()
{
    static const Table t{{"bekliyor", "Bekleme Süresinde"}, {"aktife_alindi", "Aktife Alındı"},
                         {"kalici_silindi", "Kalıcı Silindi"}, {"iptal", "İptal Edildi"}};
    return t;
}

const PersonelLabel::Table &PersonelLabel::bordroTable()
{
    static const Table t{{"hesaplandi", "Hesaplandı"}, {"odendi", "Ödendi"}, {"iptal", "İptal Edildi"},
                         {"beklemede", "Beklemede"}};
    return t;
}

// "yari_gun" is worded "Yarım Gün", which prettify could not derive: it would give "Yari Gun".
const PersonelLabel::Table &PersonelLabel::vardiyaTable()
{
    static const Table t{{"sabah", "Sabah Vardiyası"}, {"ogle", "Öğle Vardiyası"}, {"aksam", "Akşam Vardiyası"},
                         {"gece", "Gece Vardiyası"}, {"tam_gun", "Tam Gün"}, {"yari_gun", "Yarım Gün"},
                         {"esnek", "Esnek"}, {"hafta_sonu", "Hafta Sonu"}};
    return t;
}

// "olum" names a kind of leave here, while in cikisTable the same code is a reason for leaving and
// reads "Vefat".
const PersonelLabel::Table &PersonelLabel::izinTable()
{
    static const Table t{{"yillik", "Yıllık İzin"}, {"hastalik", "Hastalık İzni"}, {"mazeret", "Mazeret İzni"},
                         {"ucretsiz", "Ücretsiz İzin"}, {"dogum", "Doğum İzni"}, {"evlilik", "Evlilik İzni"},
                         {"olum", "Ölüm/Vefat İzni"}, {"babalik", "Babalık İzni"}, {"sut", "Süt İzni"},
                         {"idari", "İdari İzin"}, {"diger", "Diğer"}};
    return t;
}

const PersonelLabel::Table &PersonelLabel::izinStTable()
{
    static const Table t{{"bekliyor", "Beklemede"}, {"onaylandi", "Onaylandı"}, {"reddedildi", "Reddedildi"},
                         {"iptal", "İptal Edildi"}};
    return t;
}

// "yari_zamanli" and "kismi_zamanli" are separate codes with separate labels, so neither stands in
// for the other.
const PersonelLabel::Table &PersonelLabel::sigortaTable()
{
    static const Table t{{"tam_zamanli", "Tam Zamanlı"}, {"yari_zamanli", "Yarı Zamanlı"},
                         {"kismi_zamanli", "Kısmi Zamanlı"}, {"gecici_isci", "Geçici İşçi"}, {"stajyer", "Stajyer"},
                         {"sozlesmeli", "Sözleşmeli"}, {"cagrı_uzerine", "Çağrı Üzerine"},
                         {"mevsimlik", "Mevsimlik"}};
    return t;
}

// "devam_ediyor" and "beklemede" would read the same through prettify, but "iptal" would come out
// as "Iptal", without the dotted capital and the second word.
const PersonelLabel::Table &PersonelLabel::onboardingTable()
{
    static const Table t{{"devam_ediyor", "Devam Ediyor"}, {"tamamlandi", "Tamamlandı"}, {"iptal", "İptal Edildi"},
                         {"beklemede", "Beklemede"}};
    return t;
}
