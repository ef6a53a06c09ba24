/*
 * Fetches provinces and districts from the outside service, cleans their names and keeps each good
 * list in static memory. A lookup first tries its cache, then diziAl makes the request and checks
 * the answer, fromJson turns each object into a record, and the sorted result is stored. ilceler
 * also awaits iller, because it needs the province's name to find the central district. Any
 * failure in diziAl gives an empty list that is not stored. The Turkish case helpers serve both
 * display and name comparison.
 */
#include "app/services/api_services/diyanet_api_service.h"

#include "app/services/network/http_exchange.h"
#include "app/records/json_parse.h"
#include "app/services/api_services/api_base.h"
#include "platform/json/json_reader.h"
#include "platform/log/dev_log.h"
#include "platform/storage/preferences.h"

#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>
#include <limits>

namespace {

// An id written as a whole number in its text form ("34", "07"); 0 otherwise ("34.0", absent).
int tamSayi(const boost::json::value *v)
{
    if (!v || v->is_null())
        return 0;
    const auto n = JsonParse::parseInt(JsonParse::textForm(*v));
    // parseInt can return more than an int holds, so the range is checked before the cast:
    // 3000000000 becomes 0 instead of a wrapped number.
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return 0;
    return int(*n);
}

QString metin(const boost::json::value *v)
{
    return v ? JsonParse::textForm(*v) : QString();
}

// Letters are A to Z in both cases plus the twelve Turkish ones listed here; turkceBaslik treats
// every other character as a word break.
bool turkceHarf(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
        return true;
    switch (u) {
    case u'Ç': case u'Ğ': case u'İ': case u'Ö': case u'Ş': case u'Ü':
    case u'ç': case u'ğ': case u'ı': case u'ö': case u'ş': case u'ü':
        return true;
    default:
        return false;
    }
}

QChar turkceKucukHarf(QChar c)
{
    switch (c.unicode()) {
    case u'I': return QChar(u'ı');
    case u'İ': return QChar(u'i');
    case u'Ç': return QChar(u'ç');
    case u'Ğ': return QChar(u'ğ');
    case u'Ö': return QChar(u'ö');
    case u'Ş': return QChar(u'ş');
    case u'Ü': return QChar(u'ü');
    default: return c.toLower();
    }
}

// One plain GET of the outside service; the body's array of objects, or nothing.
QCoro::Task<std::optional<boost::json::array>> diziAl(QString yol)
{
    QNetworkRequest request(QUrl(DiyanetApiService::baseUrl() + yol));
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    HttpExchange::Options options;
    options.limits.whole = std::chrono::milliseconds(DiyanetApiService::kTimeoutMs);
    options.maxBodyBytes = DiyanetApiService::kMaxAnswerBytes;
    const HttpOutcome outcome = co_await HttpExchange::run(ApiBase::network().get(request), options);

    // Every failure ends in an empty list that is not kept, so the next call asks again.
    if (outcome.kind != HttpOutcome::Kind::Answer) {
        DevLog::log(QString::fromLatin1("il/ilçe listesi alınamadı: ") + outcome.errorText, QString::fromLatin1("diyanet"), 900);
        co_return std::nullopt;
    }
    if (outcome.status != 200)
        co_return std::nullopt;

    // Stateless makes a sequence cut off at the end of the body an error instead of input held for
    // a later call. The decoding itself runs when the result is converted to QString, so hasError
    // has to be asked after that line.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(outcome.body);
    if (utf8.hasError())
        co_return std::nullopt;
    auto parsed = JsonReader::parse(text.toUtf8());
    if (!parsed || !parsed->is_array())
        co_return std::nullopt;
    co_return std::move(parsed->as_array());
}

} // namespace

Sehir Sehir::fromJson(const boost::json::object &json)
{
    Sehir s;
    s.sehirId = tamSayi(json.if_contains("SehirID"));
    // The name is cleaned on reading, so sorting and comparison work on the displayed form. A
    // missing SehirID gives id 0, and the record is still kept.
    s.sehirAdi = DiyanetApiService::turkceBaslik(metin(json.if_contains("SehirAdi")));
    return s;
}

Ilce Ilce::fromJson(const boost::json::object &json)
{
    Ilce i;
    i.ilceId = tamSayi(json.if_contains("IlceID"));
    i.ilceAdi = DiyanetApiService::turkceBaslik(metin(json.if_contains("IlceAdi")));
    return i;
}

QString DiyanetApiService::baseUrl()
{
    QString url = qEnvironmentVariable(kBaseUrlEnv).trimmed();
    if (url.isEmpty())
        url = Preferences::getString(QString::fromLatin1(kBaseUrlPreference)).value_or(QString()).trimmed();
    // A refused address falls straight to the default; a bad environment value does not lead back
    // to the preference.
    if (!url.isEmpty()) {
        const QUrl parsed(url);
        if (parsed.host().isEmpty() || !ApiBase::isAllowedServiceUrl(parsed)) {
            DevLog::log(QStringLiteral("il/ilçe servisi adresi yok sayıldı: yalnız https, ya da yerel makinede http"),
                        QStringLiteral("diyanet"), 900);
            url.clear();
        }
    }
    if (url.isEmpty())
        url = QString::fromLatin1(kDefaultBaseUrl);
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

QString DiyanetApiService::turkceKucuk(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        out.append(turkceKucukHarf(c));
    return out;
}

QString DiyanetApiService::turkceBasHarfBuyuk(QChar c)
{
    const QChar k = turkceKucukHarf(c);
    switch (k.unicode()) {
    case u'ı': return QStringLiteral("I");
    case u'i': return QStringLiteral("İ");
    case u'ç': return QStringLiteral("Ç");
    case u'ğ': return QStringLiteral("Ğ");
    case u'ö': return QStringLiteral("Ö");
    case u'ş': return QStringLiteral("Ş");
    case u'ü': return QStringLiteral("Ü");
    default: return QLocale::c().toUpper(QString(k));
    }
}

// Capitalises the first letter of each word and lowers the rest. "İSTANBUL (AVRUPA)" becomes
// "İstanbul (Avrupa)": the space and the bracket are copied and set kelimeBasi again, so the A
// after them is taken as a word start.
QString DiyanetApiService::turkceBaslik(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool kelimeBasi = true;
    for (QChar c : text) {
        if (!turkceHarf(c)) {
            out.append(c);
            kelimeBasi = true;
        } else if (kelimeBasi) {
            out.append(turkceBasHarfBuyuk(c));
            kelimeBasi = false;
        } else {
            out.append(turkceKucukHarf(c));
        }
    }
    return out;
}

QCoro::Task<QList<Sehir>> DiyanetApiService::iller()
{
    // The optional tells "not fetched yet" from "fetched": an empty array from the service counts
    // as an answer and is kept.
    if (_iller)
        co_return *_iller;
    const auto dizi = co_await diziAl(QString::fromLatin1("/sehirler/2"));
    if (!dizi)
        co_return QList<Sehir>();
    QList<Sehir> liste;
    for (const auto &v : *dizi) {
        if (const auto *o = v.if_object())
            liste.append(Sehir::fromJson(*o));
    }
    // Stable, so provinces with equal names stay in the service's order.
    std::stable_sort(liste.begin(), liste.end(), [](const Sehir &a, const Sehir &b) { return a.sehirAdi < b.sehirAdi; });
    _iller = liste;
    co_return liste;
}

QCoro::Task<QList<Ilce>> DiyanetApiService::ilceler(int sehirId)
{
    if (const auto it = _ilcelerCache.constFind(sehirId); it != _ilcelerCache.constEnd())
        co_return *it;
    const auto dizi = co_await diziAl(QString::fromLatin1("/ilceler/") + QString::number(sehirId));
    if (!dizi)
        co_return QList<Ilce>();
    QList<Ilce> liste;
    for (const auto &v : *dizi) {
        if (const auto *o = v.if_object())
            liste.append(Ilce::fromJson(*o));
    }

    // The district spelled like its province is the province's centre.
    const QList<Sehir> sehirler = co_await iller();
    const auto sehir = std::find_if(sehirler.cbegin(), sehirler.cend(),
                                    [sehirId](const Sehir &s) { return s.sehirId == sehirId; });
    if (sehir != sehirler.cend()) {
        const QString merkez = turkceKucuk(sehir->sehirAdi).trimmed();
        for (Ilce &ilce : liste) {
            // Both sides are lowered by the Turkish rules and trimmed, so only a full match
            // counts: in Ankara, "Ankara" becomes "Merkez" while a longer name containing it
            // stays.
            if (turkceKucuk(ilce.ilceAdi).trimmed() == merkez)
                ilce.ilceAdi = QString::fromLatin1("Merkez");
        }
    }
    // Sorting comes after the renaming, so "Merkez" stands under M and not where the province's
    // name would have been.
    std::stable_sort(liste.begin(), liste.end(), [](const Ilce &a, const Ilce &b) { return a.ilceAdi < b.ilceAdi; });
    _ilcelerCache.insert(sehirId, liste);
    co_return liste;
}

void DiyanetApiService::_resetForTests()
{
    // reset, not an emptied list, because an empty list would still be served as a cached answer.
    _iller.reset();
    _ilcelerCache.clear();
}
