/*
 * Turns backend rows into training, assignment, certificate and contract records through the
 * shared Ik readers. In each record an id that cannot be read becomes 0.
 */
#include "app/modules/kres/models/personel_egitim_kayitlari.h"

#include "app/core/network/json_parse.h"
#include "app/modules/kres/controllers/ik/kurum_personel_ik.h"

PersonelEgitim PersonelEgitim::fromJson(const boost::json::object &o)
{
    PersonelEgitim e;
    e.id = Ik::id(o).value_or(0);
    e.ad = Ik::metin(o, "ad");
    e.kategori = Ik::metin(o, "kategori");
    e.sureSaat = Ik::metin(o, "sure_saat");
    const auto *z = o.if_contains("zorunlu");
    // Only a value read as 1 makes the training compulsory; a missing key gives false.
    e.zorunlu = z && JsonParse::asIntOrNull(*z) == 1;
    return e;
}

EgitimAtamasi EgitimAtamasi::fromJson(const boost::json::object &o)
{
    // The values are matched by position, so this order must follow the record's fields. Many are
    // plain texts, and a swap would go unnoticed.
    return {Ik::id(o).value_or(0), Ik::metin(o, "ad_soyad"), Ik::metin(o, "egitim_adi"), Ik::metin(o, "durum"),
            Ik::metin(o, "atama_tarihi"), Ik::metin(o, "son_tarih")};
}

PersonelSertifika PersonelSertifika::fromJson(const boost::json::object &o)
{
    return {Ik::id(o).value_or(0), Ik::metin(o, "ad_soyad"), Ik::metin(o, "ad"), Ik::metin(o, "veren_kurum"),
            Ik::metin(o, "alim_tarihi"), Ik::metin(o, "gecerlilik_tarihi")};
}

PersonelSozlesme PersonelSozlesme::fromJson(const boost::json::object &o)
{
    // Also positional: the start date comes before the end date.
    return {Ik::id(o).value_or(0), Ik::metin(o, "ad_soyad"), Ik::metin(o, "sozlesme_tipi"), Ik::metin(o, "durum"),
            Ik::metin(o, "baslangic_tarihi"), Ik::metin(o, "bitis_tarihi")};
}
