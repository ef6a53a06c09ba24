/*
 * Works with candidate families: it maps the state codes to AdayDurum and back, reads candidates
 * and funnel figures from JSON, and makes the calls that fetch and change them. The calls differ
 * in how much of the outcome they keep. Here list, kaydet and sil reduce the answer to a list or a
 * bool, huni tells "no figures" apart from zeros, and listYaniti hands over the whole ApiResponse,
 * whose data listeOku can then parse.
 */
#include "app/services/api_services/kres_aday_api_service.h"

#include "app/records/ortak/kod_tablosu.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using namespace ModelOkuma;
using ApiKeys::Keys;

namespace {

// The wire codes, matched to AdayDurum by position. A new or moved enumerator needs the same
// change here and in kUyeler, or codes would turn into the wrong state.
constexpr std::array<QLatin1StringView, 7> kKodlar = {
    QLatin1StringView("yeni"),    QLatin1StringView("arandi"), QLatin1StringView("tur_randevu"),
    QLatin1StringView("teklif"),  QLatin1StringView("bekleme"), QLatin1StringView("kayit"),
    QLatin1StringView("kayip"),
};
// Member names for debug text, in the same order as kKodlar; the two differ at "tur_randevu" and
// "turRandevu".
constexpr std::array<const char *, 7> kUyeler = {"yeni", "arandi", "turRandevu", "teklif", "bekleme", "kayit", "kayip"};

// Text whose empty form means "none".
std::optional<QString> doluMetin(const boost::json::object &j, std::string_view k)
{
    // A missing key and "" both end as nullopt, so callers have one case to test instead of two.
    auto t = optionalText(j, k);
    if (t && t->isEmpty())
        return std::nullopt;
    return t;
}

// State code to count; not an object gives none, a count that is not a number fails.
QMap<QString, qint64> durumSayilari(const boost::json::object &j)
{
    QMap<QString, qint64> out;
    const Field f = field(j, "durumlar");
    const auto *o = f.present() ? f.value->if_object() : nullptr;
    if (!o)
        return out;
    for (const auto &kv : *o) {
        const QString anahtar = JsonParse::toQString(std::string_view(kv.key().data(), kv.key().size()));
        // A null count is taken as 0, so {"yeni": 3, "kayip": null} gives 3 and 0. The keys stay
        // as the server wrote them, and a code unknown to AdayDurum keeps its count.
        if (kv.value().is_null())
            out.insert(anahtar, 0);
        else if (const auto n = JsonParse::numberAsInt(kv.value()))
            out.insert(anahtar, *n);
        else
            fail("durumlar", "not a number");
    }
    return out;
}

} // namespace

AdayDurum adayDurumFromKod(QStringView kod)
{
    // An unknown code becomes yeni, so turning the result back with kod() does not return the
    // original text.
    return KodTablosu::bul<AdayDurum>(kKodlar, kod).value_or(AdayDurum::yeni);
}

QString kod(AdayDurum durum)
{
    return KodTablosu::kodu(kKodlar, durum);
}

QString etiket(AdayDurum durum)
{
    switch (durum) {
    case AdayDurum::yeni: return QStringLiteral("Yeni");
    case AdayDurum::arandi: return QStringLiteral("Arandı");
    case AdayDurum::turRandevu: return QStringLiteral("Tur Randevusu");
    case AdayDurum::teklif: return QStringLiteral("Teklif");
    case AdayDurum::bekleme: return QStringLiteral("Bekleme Listesi");
    case AdayDurum::kayit: return QStringLiteral("Kayıt Oldu");
    case AdayDurum::kayip: return QStringLiteral("Kayıp");
    }
    // Reached only by a value outside the enumerators above, which gets an empty label.
    return {};
}

QString debugText(AdayDurum durum)
{
    return KodTablosu::debugText("AdayDurum", kUyeler, durum);
}

Aday Aday::fromJson(const boost::json::object &j)
{
    Aday r;
    r._id = typedId(j, "id", 0);
    r._veliAd = text(j, "veli_ad");
    r._telefon = text(j, "telefon");
    r._email = doluMetin(j, "email");
    r._cocukAd = doluMetin(j, "cocuk_ad");
    r._kaynak = doluMetin(j, "kaynak");
    // Kept as text rather than as AdayDurum, so a code this program does not know survives
    // reading; adayDurumFromKod makes the enum when it is needed. A missing state counts as
    // "yeni".
    r._durum = text(j, "durum", u"yeni");
    r._oncelik = typedInt(j, "oncelik", 0);
    r._izlemTarihi = doluMetin(j, "izlem_tarihi");
    r._redNedeni = doluMetin(j, "red_nedeni");
    r._notMetni = doluMetin(j, "not_metni");
    // Neither value is stored in the record; they are read and dropped.
    text(j, "cocuk_dogum");
    text(j, "tur_tarihi");
    return r;
}

AdayHuni AdayHuni::fromJson(const boost::json::object &j)
{
    AdayHuni r;
    r._durumlar = durumSayilari(j);
    r._bekleme = typedInt(j, "bekleme", 0);
    // Read without a fallback, unlike the counts around it, which become 0 when missing.
    r._donusumOrani = typedDecimal(j, "donusum_orani");
    r._buAyYeni = typedInt(j, "bu_ay_yeni", 0);
    r._buAyKayit = typedInt(j, "bu_ay_kayit", 0);
    r._takipGereken = typedInt(j, "takip_gereken", 0);
    // These totals are not kept, but reading them lets a value of the wrong kind fail the record.
    typedInt(j, "toplam", 0);
    typedInt(j, "aktif", 0);
    typedInt(j, "kazanim", 0);
    typedInt(j, "kayip", 0);
    return r;
}

QCoro::Task<QList<Aday>> KresAdayApiService::list(std::optional<QString> durum, std::optional<QString> q)
{
    const ApiResponse r = co_await ApiBase::get(QString::fromLatin1("kres/aday/list.php"),
                                                Keys().putIf("durum", durum).putIf("q", q));
    // A failed call gives the same empty list as a search without matches. A caller that has to
    // show the difference uses listYaniti and listeOku.
    if (!r.success)
        co_return QList<Aday>();
    co_return lenientRecordList<Aday>(r.dataMap(), "kayitlar");
}

QCoro::Task<ApiResponse> KresAdayApiService::listYaniti(std::optional<QString> durum, std::optional<QString> q)
{
    // Same request as in list(), so a change to its path or filters belongs in both.
    co_return co_await ApiBase::get(QString::fromLatin1("kres/aday/list.php"), Keys().putIf("durum", durum).putIf("q", q));
}

QList<Aday> KresAdayApiService::listeOku(const boost::json::value &data)
{
    // No data object is a malformed answer, not "no candidates".
    return lenientRecordList<Aday>(dataObject(data), "kayitlar");
}

QCoro::Task<std::optional<AdayHuni>> KresAdayApiService::huni()
{
    const ApiResponse r = co_await ApiBase::get(QString::fromLatin1("kres/aday/huni.php"), boost::json::object());
    // Without a data object there are no figures: none, never a funnel of zeros.
    if (!r.success || !r.data.is_object())
        co_return std::nullopt;
    co_return AdayHuni::fromJson(r.dataMap());
}

QCoro::Task<bool> KresAdayApiService::kaydet(boost::json::object fields)
{
    // The fields go out as the caller built them, so wire names and required values are the
    // caller's concern. Only success comes back; any other detail in the answer is dropped, as it
    // is in sil().
    const ApiResponse r = co_await ApiBase::post(QString::fromLatin1("kres/aday/kaydet"), std::move(fields));
    co_return r.success;
}

QCoro::Task<bool> KresAdayApiService::sil(int id)
{
    const ApiResponse r = co_await ApiBase::post(QString::fromLatin1("kres/aday/sil"), Keys().put("id", id));
    co_return r.success;
}
