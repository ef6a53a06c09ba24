#include "app/records/kres/sinif_cocugu.h"

#include "app/records/kres/satir_okuma.h"

SinifCocugu SinifCocugu::fromJson(const boost::json::object &json)
{
    SinifCocugu c;
    c._adSoyad = SatirOkuma::adSoyad(json);
    c._dogumTarihi = SatirOkuma::metin(json, "dogum_tarihi");
    return c;
}
