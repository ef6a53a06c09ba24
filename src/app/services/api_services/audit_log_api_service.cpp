/*
 * Reads the audit log in two separate halves: listeIste sends the query and returns the raw
 * answer, and oku turns that answer into records through AuditKayit::fromJson. A record stores
 * neither its category nor its detail text; kategori() and detayMetni() work them out from the
 * action code and the kept detail object on each call. A failed answer leaves oku as a result with
 * `ok` false and an error text.
 */
#include "app/services/api_services/audit_log_api_service.h"

#include "app/records/ortak/kod_tablosu.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

#include <QStringList>

using namespace ModelOkuma;
using ApiKeys::Keys;

namespace {

// Kept in the order of AuditKategori's enumerators; a member added or moved there has to be added
// or moved here too.
constexpr std::array<const char *, 5> kUyeler = {"silme", "ekleme", "guncelleme", "giris", "diger"};

// Details are kept only when they are an object.
std::optional<boost::json::object> detayOku(const boost::json::object &j)
{
    const Field f = field(j, "detay");
    if (f.present()) {
        if (const auto *o = f.value->if_object())
            return *o;
    }
    // A missing detail, a list or a plain text ends here, so detayMetni() gives none for it.
    return std::nullopt;
}

} // namespace

AuditKategori auditKategorisi(QStringView aksiyon)
{
    const QString a = aksiyon.toString().toLower();
    const auto icerir = [&a](std::initializer_list<const char *> parcalar) {
        for (const char *p : parcalar) {
            if (a.contains(QLatin1String(p)))
                return true;
        }
        return false;
    };
    // Substrings are tested, so the order decides when several fit: "ekle_delete" holds both
    // "ekle" and "delete" and becomes `silme`, because deletion is asked about first.
    if (icerir({"sil", "delete"}))
        return AuditKategori::silme;
    if (icerir({"ekle", "create", "insert"}))
        return AuditKategori::ekleme;
    if (icerir({"update", "guncelle"}))
        return AuditKategori::guncelleme;
    if (icerir({"login", "giris"}))
        return AuditKategori::giris;
    return AuditKategori::diger;
}

QString debugText(AuditKategori kategori)
{
    return KodTablosu::debugText("AuditKategori", kUyeler, kategori);
}

std::optional<QString> AuditKayit::detayMetni() const
{
    if (!_detay) return std::nullopt;
    return detayMetni(boost::json::value(*_detay));
}

// Calls itself for nested values, so the brackets nest as the data does: {"a": [1, null]} gives
// {a: [1, null]}. Separators inside texts are not escaped, so the result cannot be parsed back.
QString AuditKayit::detayMetni(const boost::json::value &value)
{
    switch (value.kind()) {
    case boost::json::kind::object: {
        QStringList parts;
        for (const auto &kv : value.get_object())
            parts.append(QString::fromUtf8(kv.key().data(), int(kv.key().size())) + QStringLiteral(": ") + detayMetni(kv.value()));
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    case boost::json::kind::array: {
        QStringList parts;
        for (const auto &v : value.get_array()) parts.append(detayMetni(v));
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case boost::json::kind::string: return QString::fromUtf8(value.get_string().data(), int(value.get_string().size()));
    case boost::json::kind::bool_: return value.get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    case boost::json::kind::int64: return QString::number(value.get_int64());
    case boost::json::kind::uint64: return QString::number(value.get_uint64());
    // At most six significant digits, Qt's default: 1234.5678 gives 1234.57.
    case boost::json::kind::double_: return QString::number(value.get_double());
    case boost::json::kind::null: break;
    }
    return QStringLiteral("null");
}

AuditKategori AuditKayit::kategori() const
{
    return auditKategorisi(_aksiyon);
}

AuditKayit AuditKayit::fromJson(const boost::json::object &j)
{
    AuditKayit r;
    r._id = requiredInt(j, "id");
    // One parse feeds both fields, so the flag is false exactly when the current time was filled
    // in.
    const std::optional<QDateTime> zaman = optionalDate(j, "olusturma_tarihi");
    r._olusturmaTarihi = zaman.value_or(QDateTime::currentDateTime());
    r._olusturmaTarihiVar = zaman.has_value();
    r._kullaniciRol = text(j, "kullanici_rol");
    r._kullaniciId = typedInt(j, "kullanici_id", 0);
    r._kullaniciAd = optionalText(j, "kullanici_ad");
    r._kresId = typedInt(j, "kres_id");
    r._aksiyon = text(j, "aksiyon");
    r._hedefTablo = text(j, "hedef_tablo");
    r._hedefId = typedInt(j, "hedef_id");
    r._detay = detayOku(j);
    r._ip = optionalText(j, "ip");
    return r;
}

QCoro::Task<ApiResponse> AuditLogApiService::listeIste(QString aksiyon, std::optional<QDate> tarihBaslangic,
                                                       std::optional<QDate> tarihBitis)
{
    // Limit and offset are fixed, so one call asks for the first 200 rows and a caller can narrow
    // them only by days and action.
    co_return co_await ApiBase::get(QString::fromLatin1("kres/audit_log.php"), Keys()
                                                                      .putIf("tarih_baslangic", tarihBaslangic)
                                                                      .putIf("tarih_bitis", tarihBitis)
                                                                      .putIfNotEmpty("aksiyon", aksiyon)
                                                                      .put("limit", 200)
                                                                      .put("offset", 0));
}

AuditListeSonucu AuditLogApiService::oku(const ApiResponse &r)
{
    AuditListeSonucu sonuc;
    // An answer without its list is a failed read, not "no records".
    if (!r.success || !r.data.is_object()) {
        // The server's message is used only for a failure that brought one; a success without an
        // object would otherwise show its own message as the error.
        sonuc.hata = r.message.isEmpty() || r.success ? QString::fromUtf8("Kayıtlar alınamadı") : r.message;
        return sonuc;
    }
    const boost::json::object &data = r.data.get_object();
    sonuc.liste = lenientRecordList<AuditKayit>(data, "kayitlar");
    // Read from its own key, not counted from `liste`, so the two may differ.
    sonuc.toplam = typedInt(data, "toplam", 0);
    sonuc.ok = true;
    return sonuc;
}
