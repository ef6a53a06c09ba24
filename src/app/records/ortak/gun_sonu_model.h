/*
 * Holds one child's report for a day as a value that callers fill through fromJson and then read
 * through const accessors; no public member changes a single field. Each result vocabulary comes
 * as an enumeration, an array for walking its choices, a parser from the code text and overloads
 * that turn a member back into text. Parsers give an optional and the text functions take a plain
 * member, so a caller has to deal with none in between.
 */
#pragma once
// A child's day-end report and its five result vocabularies. An unknown result code reads as
// none; the pages that save a report send the same codes.
#include <QString>
#include <boost/json/object.hpp>

#include <array>
#include <optional>

// KodTablosu in this directory uses a member's number as its table row, so a vocabulary looked up
// there needs its codes in this order: azYedi is 1 and takes the second code.
enum class OgunSonuc { yedi, azYedi, yemedi };                       // a meal
enum class UykuSonuc { iyi, az, uyumadi };                           // sleep
enum class BezSonuc { kuru, degisti, pisik };                        // nappy
enum class TuvaletSonuc { yapti, denedi, yapmadi };                  // toilet
enum class MoodSonuc { mutlu, sakin, huzursuz, aglamakli, yorgun };  // mood, offered in this order

// The size is written out, so a new enumerator has to be added here by hand. Raising the size to 4
// while leaving three entries would still compile, and the fourth would be value 0, listing yedi
// twice.
inline constexpr std::array<OgunSonuc, 3> ogunSonuclari = {OgunSonuc::yedi, OgunSonuc::azYedi, OgunSonuc::yemedi};
inline constexpr std::array<UykuSonuc, 3> uykuSonuclari = {UykuSonuc::iyi, UykuSonuc::az, UykuSonuc::uyumadi};
inline constexpr std::array<BezSonuc, 3> bezSonuclari = {BezSonuc::kuru, BezSonuc::degisti, BezSonuc::pisik};
inline constexpr std::array<TuvaletSonuc, 3> tuvaletSonuclari = {TuvaletSonuc::yapti, TuvaletSonuc::denedi,
                                                                  TuvaletSonuc::yapmadi};
inline constexpr std::array<MoodSonuc, 5> moodSonuclari = {MoodSonuc::mutlu, MoodSonuc::sakin, MoodSonuc::huzursuz,
                                                            MoodSonuc::aglamakli, MoodSonuc::yorgun};

// The five parsers need names of their own because C++ cannot overload functions that differ only
// in their return type.
std::optional<OgunSonuc> ogunSonucFromKod(QStringView kod);
std::optional<UykuSonuc> uykuSonucFromKod(QStringView kod);
std::optional<BezSonuc> bezSonucFromKod(QStringView kod);
std::optional<TuvaletSonuc> tuvaletSonucFromKod(QStringView kod);
std::optional<MoodSonuc> moodSonucFromKod(QStringView kod);

// The argument's enumeration picks the overload. An optional does not convert to its member, so a
// result from the accessors has to be tested and unwrapped first.
QString kod(OgunSonuc s);
QString kod(UykuSonuc s);
QString kod(BezSonuc s);
QString kod(TuvaletSonuc s);
QString kod(MoodSonuc s);

QString emoji(MoodSonuc s);
QString etiket(MoodSonuc s);

QString debugText(OgunSonuc s);
QString debugText(UykuSonuc s);
QString debugText(BezSonuc s);
QString debugText(TuvaletSonuc s);
QString debugText(MoodSonuc s);

// A child's day-end report for one day.
class GunSonuModel {
public:
    GunSonuModel() = default;
    static GunSonuModel fromJson(const boost::json::object &json);

    std::optional<qint64> id() const { return _id; }   // none while no report is saved
    std::optional<OgunSonuc> kahvalti() const { return _kahvalti; }
    // Texts are returned by reference to the held optional, which lives only as long as the
    // report. Keep the report in a variable before holding on to such a reference.
    const std::optional<QString> &kahvaltiNot() const { return _kahvaltiNot; }
    std::optional<OgunSonuc> ogle() const { return _ogle; }
    const std::optional<QString> &ogleNot() const { return _ogleNot; }
    std::optional<OgunSonuc> ikindi() const { return _ikindi; }
    const std::optional<QString> &ikindiNot() const { return _ikindiNot; }
    const std::optional<QString> &mamaNot() const { return _mamaNot; }
    std::optional<UykuSonuc> uyku() const { return _uyku; }
    const std::optional<QString> &uykuNot() const { return _uykuNot; }
    const std::optional<QString> &uykuBaslangic() const { return _uykuBaslangic; }
    const std::optional<QString> &uykuBitis() const { return _uykuBitis; }
    std::optional<BezSonuc> bez() const { return _bez; }
    const std::optional<QString> &bezNot() const { return _bezNot; }
    std::optional<TuvaletSonuc> tuvalet() const { return _tuvalet; }
    const std::optional<QString> &tuvaletNot() const { return _tuvaletNot; }
    std::optional<MoodSonuc> mood() const { return _mood; }
    const std::optional<QString> &genelNot() const { return _genelNot; }
    const std::optional<QString> &paylasanAd() const { return _paylasanAd; }
    const std::optional<QString> &paylasanSoyad() const { return _paylasanSoyad; }
    const std::optional<QString> &veliReaksiyon() const { return _veliReaksiyon; }
    const std::optional<QString> &veliNot() const { return _veliNot; }

    // Minutes from the start to the end of sleep; none when either is unreadable or the
    // difference is not positive (a sleep across midnight has no duration).
    std::optional<qint64> uykuSuresiDk() const;
    bool veliGeriBildirdi() const;
    // Takes the optional itself, so the value of mood() can be passed straight in, and being
    // static it needs no report.
    static std::optional<QString> moodRaw(std::optional<MoodSonuc> mood);

private:
    // On minutes of the day, a sleep from 22:00 to 06:00 would be 360 - 1320 = -960, which is why
    // uykuSuresiDk has none for it.
    static std::optional<qint64> _dk(const std::optional<QString> &saat);

    std::optional<qint64> _id;
    // Optional because yedi is enumerator 0: a plain member could not tell an unrecorded meal from
    // an eaten one.
    std::optional<OgunSonuc> _kahvalti;
    std::optional<QString> _kahvaltiNot;
    std::optional<OgunSonuc> _ogle;
    std::optional<QString> _ogleNot;
    std::optional<OgunSonuc> _ikindi;
    std::optional<QString> _ikindiNot;
    std::optional<QString> _mamaNot;
    std::optional<UykuSonuc> _uyku;
    std::optional<QString> _uykuNot;
    std::optional<QString> _uykuBaslangic;
    std::optional<QString> _uykuBitis;
    std::optional<BezSonuc> _bez;
    std::optional<QString> _bezNot;
    std::optional<TuvaletSonuc> _tuvalet;
    std::optional<QString> _tuvaletNot;
    std::optional<MoodSonuc> _mood;
    std::optional<QString> _genelNot;
    std::optional<QString> _paylasanAd;
    std::optional<QString> _paylasanSoyad;
    std::optional<QString> _veliReaksiyon;
    std::optional<QString> _veliNot;
};
