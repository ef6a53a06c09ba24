#include "app/services/api_services/audit_log_api_service.h"

#include "app/records/ortak/kod_tablosu.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using namespace ModelOkuma;
using ApiKeys::Keys;

namespace {

constexpr std::array<const char *, 5> kUyeler = {"silme", "ekleme", "guncelleme", "giris", "diger"};

// Details are kept only when they are an object.
std::optional<boost::json::object> detayOku(const boost::json::object &j)
{
    const Field f = field(j, "detay");
    if (f.present()) {
        if (const auto *o = f.value->if_object())
            return *o;
    }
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

AuditKategori AuditKayit::kategori() const
{
    return auditKategorisi(_aksiyon);
}

AuditKayit AuditKayit::fromJson(const boost::json::object &j)
{
    AuditKayit r;
    r._id = requiredInt(j, "id");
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

QCoro::Task<AuditListeSonucu> AuditLogApiService::liste(QString aksiyon, std::optional<QDate> tarihBaslangic,
                                                        std::optional<QDate> tarihBitis)
{
    const ApiResponse r = co_await ApiBase::get(QString::fromLatin1("kres/audit_log.php"),
                                                Keys()
                                                    .putIf("tarih_baslangic", tarihBaslangic)
                                                    .putIf("tarih_bitis", tarihBitis)
                                                    .putIfNotEmpty("aksiyon", aksiyon)
                                                    .put("limit", 200)
                                                    .put("offset", 0));
    AuditListeSonucu sonuc;
    // An answer without its list is a failed read, not "no records".
    if (!r.success || !r.data.is_object()) {
        sonuc.hata = r.message.isEmpty() || r.success ? QString::fromUtf8("Kayıtlar alınamadı") : r.message;
        co_return sonuc;
    }
    const boost::json::object data = r.dataMap();
    sonuc.liste = lenientRecordList<AuditKayit>(data, "kayitlar");
    sonuc.toplam = typedInt(data, "toplam", 0);
    sonuc.ok = true;
    co_return sonuc;
}
