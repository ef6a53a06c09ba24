#include "app/records/kres/personel_egitim_kayitlari.h"

#include "app/records/kres/satir_okuma.h"

using namespace SatirOkuma;

PersonelEgitim PersonelEgitim::fromJson(const boost::json::object &o)
{
    PersonelEgitim e;
    e.id = kimlik(o);
    e.ad = metin(o, "ad");
    e.kategori = metin(o, "kategori");
    e.sureSaat = metin(o, "sure_saat");
    const auto *z = o.if_contains("zorunlu");
    e.zorunlu = z && JsonParse::asIntOrNull(*z) == 1;
    return e;
}

EgitimAtamasi EgitimAtamasi::fromJson(const boost::json::object &o)
{
    return {kimlik(o), metin(o, "ad_soyad"), metin(o, "egitim_adi"), metin(o, "durum"),
            metin(o, "atama_tarihi"), metin(o, "son_tarih")};
}

PersonelSertifika PersonelSertifika::fromJson(const boost::json::object &o)
{
    return {kimlik(o), metin(o, "ad_soyad"), metin(o, "ad"), metin(o, "veren_kurum"),
            metin(o, "alim_tarihi"), metin(o, "gecerlilik_tarihi")};
}

PersonelSozlesme PersonelSozlesme::fromJson(const boost::json::object &o)
{
    return {kimlik(o), metin(o, "ad_soyad"), metin(o, "sozlesme_tipi"), metin(o, "durum"),
            metin(o, "baslangic_tarihi"), metin(o, "bitis_tarihi")};
}
