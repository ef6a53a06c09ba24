/*
 * Reads a child's end-of-day report from JSON and derives the sleep length and the parent's
 * feedback state from it. Results for meals, sleep, diaper, toilet and mood are matched against
 * small code tables, and a code outside its table is kept as no result, not as a default. Sleep
 * times are shortened on reading and turned into minutes only when uykuSuresiDk is called. The
 * same tables serve the public conversions from enum back to code and debug text.
 */
#include "app/records/ortak/gun_sonu_model.h"

#include "app/records/ortak/kod_tablosu.h"
#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

namespace {

// Each code table is paired with a table of member names for debug text, both in enumerator order.
// The two differ where the wire code has an underscore: "az_yedi" against "azYedi".
constexpr std::array<QLatin1StringView, 3> kOgun = {QLatin1StringView("yedi"), QLatin1StringView("az_yedi"),
                                                     QLatin1StringView("yemedi")};
constexpr std::array<const char *, 3> kOgunUye = {"yedi", "azYedi", "yemedi"};
constexpr std::array<QLatin1StringView, 3> kUyku = {QLatin1StringView("iyi"), QLatin1StringView("az"),
                                                     QLatin1StringView("uyumadi")};
constexpr std::array<const char *, 3> kUykuUye = {"iyi", "az", "uyumadi"};
constexpr std::array<QLatin1StringView, 3> kBez = {QLatin1StringView("kuru"), QLatin1StringView("degisti"),
                                                    QLatin1StringView("pisik")};
constexpr std::array<const char *, 3> kBezUye = {"kuru", "degisti", "pisik"};
constexpr std::array<QLatin1StringView, 3> kTuvalet = {QLatin1StringView("yapti"), QLatin1StringView("denedi"),
                                                        QLatin1StringView("yapmadi")};
constexpr std::array<const char *, 3> kTuvaletUye = {"yapti", "denedi", "yapmadi"};
constexpr std::array<QLatin1StringView, 5> kMood = {QLatin1StringView("mutlu"), QLatin1StringView("sakin"),
                                                     QLatin1StringView("huzursuz"), QLatin1StringView("aglamakli"),
                                                     QLatin1StringView("yorgun")};
constexpr std::array<const char *, 5> kMoodUye = {"mutlu", "sakin", "huzursuz", "aglamakli", "yorgun"};
// Indexed directly by the mood's enum value, as are the labels below, so both must follow the
// order of kMood: index 3 is "aglamakli", 😢 and "Ağlamaklı".
constexpr std::array<const char16_t *, 5> kMoodEmoji = {u"😊", u"😌", u"😣", u"😢", u"😴"};
constexpr std::array<const char16_t *, 5> kMoodEtiket = {u"Mutlu", u"Sakin", u"Huzursuz", u"Ağlamaklı", u"Yorgun"};

// A result read as optional text, then by its vocabulary; unknown codes give none.
template <typename E, std::size_t N>
std::optional<E> sonuc(const json::object &json, std::string_view key, const std::array<QLatin1StringView, N> &kodlar)
{
    // The text has to live in a local, because the lookup works on a view into it.
    const auto text = optionalText(json, key);
    // Absent text and an unknown code both end as no value, so the caller cannot tell them apart.
    return text ? KodTablosu::bul<E>(kodlar, QStringView(*text)) : std::nullopt;
}

// A time cut to hours and minutes: the empty text gives none, up to five characters stay.
std::optional<QString> kisaZaman(const json::object &json, std::string_view key)
{
    auto text = optionalText(json, key);
    // Without this check an empty time would be kept as a present but empty text, and pages
    // testing only for presence would show a blank.
    if (text && text->isEmpty())
        return std::nullopt;
    return firstFive(text);
}

} // namespace

// Unlike the event kind or the meeting status, these lookups have no fallback value; the caller
// must handle none.
std::optional<OgunSonuc> ogunSonucFromKod(QStringView kod) { return KodTablosu::bul<OgunSonuc>(kOgun, kod); }
std::optional<UykuSonuc> uykuSonucFromKod(QStringView kod) { return KodTablosu::bul<UykuSonuc>(kUyku, kod); }
std::optional<BezSonuc> bezSonucFromKod(QStringView kod) { return KodTablosu::bul<BezSonuc>(kBez, kod); }
std::optional<TuvaletSonuc> tuvaletSonucFromKod(QStringView kod) { return KodTablosu::bul<TuvaletSonuc>(kTuvalet, kod); }
std::optional<MoodSonuc> moodSonucFromKod(QStringView kod) { return KodTablosu::bul<MoodSonuc>(kMood, kod); }

QString kod(OgunSonuc s) { return KodTablosu::kodu(kOgun, s); }
QString kod(UykuSonuc s) { return KodTablosu::kodu(kUyku, s); }
QString kod(BezSonuc s) { return KodTablosu::kodu(kBez, s); }
QString kod(TuvaletSonuc s) { return KodTablosu::kodu(kTuvalet, s); }
QString kod(MoodSonuc s) { return KodTablosu::kodu(kMood, s); }

// The value is used as an index unchecked, so it must be a declared enumerator.
QString emoji(MoodSonuc s) { return QString::fromUtf16(kMoodEmoji[size_t(s)]); }
QString etiket(MoodSonuc s) { return QString::fromUtf16(kMoodEtiket[size_t(s)]); }

QString debugText(OgunSonuc s) { return KodTablosu::debugText("OgunSonuc", kOgunUye, s); }
QString debugText(UykuSonuc s) { return KodTablosu::debugText("UykuSonuc", kUykuUye, s); }
QString debugText(BezSonuc s) { return KodTablosu::debugText("BezSonuc", kBezUye, s); }
QString debugText(TuvaletSonuc s) { return KodTablosu::debugText("TuvaletSonuc", kTuvaletUye, s); }
QString debugText(MoodSonuc s) { return KodTablosu::debugText("MoodSonuc", kMoodUye, s); }

GunSonuModel GunSonuModel::fromJson(const json::object &json)
{
    GunSonuModel m;
    // The child id is read but not stored; the model has no field for it.
    requiredInt(json, "cocuk_id");
    // The report's own id may be absent, so callers must test it before use.
    m._id = optionalInt(json, "id");
    // The result type is named explicitly because it cannot be deduced from the arguments; it must
    // belong to the table passed with it, or a position would be read as the wrong enumerator.
    m._kahvalti = sonuc<OgunSonuc>(json, "kahvalti", kOgun);
    m._kahvaltiNot = optionalText(json, "kahvalti_not");
    m._ogle = sonuc<OgunSonuc>(json, "ogle", kOgun);
    m._ogleNot = optionalText(json, "ogle_not");
    m._ikindi = sonuc<OgunSonuc>(json, "ikindi", kOgun);
    m._ikindiNot = optionalText(json, "ikindi_not");
    m._mamaNot = optionalText(json, "mama_not");
    m._uyku = sonuc<UykuSonuc>(json, "uyku", kUyku);
    m._uykuNot = optionalText(json, "uyku_not");
    // Both sleep times are shortened here, so "13:15:00" is stored as "13:15" and seconds do not
    // reach the duration.
    m._uykuBaslangic = kisaZaman(json, "uyku_baslangic");
    m._uykuBitis = kisaZaman(json, "uyku_bitis");
    m._bez = sonuc<BezSonuc>(json, "bez", kBez);
    m._bezNot = optionalText(json, "bez_not");
    m._tuvalet = sonuc<TuvaletSonuc>(json, "tuvalet", kTuvalet);
    m._tuvaletNot = optionalText(json, "tuvalet_not");
    m._mood = sonuc<MoodSonuc>(json, "mood", kMood);
    m._genelNot = optionalText(json, "genel_not");
    m._paylasanAd = optionalText(json, "paylasan_ad");
    m._paylasanSoyad = optionalText(json, "paylasan_soyad");
    m._veliReaksiyon = optionalText(json, "veli_reaksiyon");
    m._veliNot = optionalText(json, "veli_not");
    return m;
}

// Turns a clock text into minutes since midnight: "13:15" gives 13 * 60 + 15 = 795. Text that does
// not have this form gives none rather than 0, which would mean midnight.
std::optional<qint64> GunSonuModel::_dk(const std::optional<QString> &saat)
{
    // Needs at least four characters, so "9:05" is accepted and "9:5" is not.
    if (!saat || saat->size() <= 3)
        return std::nullopt;
    // The parts are views into the caller's text, which outlives them; nothing is copied.
    const QList<QStringView> parca = QStringView(*saat).split(QLatin1Char(':'));
    // Text without a colon comes back as a single part, so this check protects the access to the
    // second one.
    if (parca.size() < 2)
        return std::nullopt;
    const auto saatler = JsonParse::parseInt(parca[0]);
    const auto dakikalar = JsonParse::parseInt(parca[1]);
    // One unreadable part rejects the whole time, since half a time would give a wrong duration.
    if (!saatler || !dakikalar)
        return std::nullopt;
    return *saatler * 60 + *dakikalar;
}

// Subtracts the start from the end in minutes: 13:00 to 14:30 is 870 - 780 = 90.
std::optional<qint64> GunSonuModel::uykuSuresiDk() const
{
    const auto bas = _dk(_uykuBaslangic);
    const auto son = _dk(_uykuBitis);
    // An end equal to or before the start gives none. Both times are taken as the same day, so
    // 23:00 to 01:00 is 60 - 1380 = -1320 and has no duration either.
    if (!bas || !son || *son - *bas <= 0)
        return std::nullopt;
    return *son - *bas;
}

bool GunSonuModel::veliGeriBildirdi() const
{
    // A reaction or a note is enough on its own; empty texts count as no feedback.
    return (_veliReaksiyon && !_veliReaksiyon->isEmpty()) || (_veliNot && !_veliNot->isEmpty());
}

std::optional<QString> GunSonuModel::moodRaw(std::optional<MoodSonuc> mood)
{
    // The inverse of moodSonucFromKod for a mood that may be absent: none stays none instead of
    // becoming an empty code.
    return mood ? std::optional<QString>(kod(*mood)) : std::nullopt;
}
