/*
 * Reads a child's name and birth date from a row, the date staying text.
 */
#include "app/records/kres/sinif_cocugu.h"

#include "app/records/ortak/model_okuma.h"

SinifCocugu SinifCocugu::fromJson(const boost::json::object &json)
{
    SinifCocugu c;
    c._adSoyad = ModelOkuma::rowName(json);
    c._dogumTarihi = ModelOkuma::text(json, "dogum_tarihi");
    return c;
}
