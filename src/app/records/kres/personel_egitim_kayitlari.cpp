#include "app/records/kres/personel_egitim_kayitlari.h"

#include "app/records/kres/satir_okuma.h"
#include "app/records/ortak/model_okuma.h"

using namespace SatirOkuma;

PersonelEgitim PersonelEgitim::fromJson(const boost::json::object &o)
{
    PersonelEgitim e(o);
    e.id = ModelOkuma::requiredId(ModelOkuma::field(o, "id"));
    e.ad = ModelOkuma::optionalText(ModelOkuma::field(o, "ad"));
    e.kategori = metin(o, "kategori");
    e.sureSaat = ModelOkuma::optionalText(ModelOkuma::field(o, "sure_saat"));
    const auto *z = o.if_contains("zorunlu");
    e.zorunlu = z && JsonParse::asIntOrNull(*z) == 1;
    e.tur = ModelOkuma::optionalText(ModelOkuma::field(o, "tur"));
    e.raporZorunlu = ModelOkuma::trueOr1Flag(ModelOkuma::field(o, "zorunlu"));
    return e;
}

EgitimAtamasi EgitimAtamasi::fromJson(const boost::json::object &o)
{
    EgitimAtamasi a(o);
    a.id = ModelOkuma::requiredId(ModelOkuma::field(o, "id"));
    a.personelId = ModelOkuma::optionalId(ModelOkuma::field(o, "personel_id"));
    a.adSoyad = metin(o, "ad_soyad");
    a.egitimAdi = metin(o, "egitim_adi");
    a.durum = ModelOkuma::optionalText(ModelOkuma::field(o, "durum"));
    a.atamaTarihi = metin(o, "atama_tarihi");
    a.sonTarih = ModelOkuma::optionalText(ModelOkuma::field(o, "son_tarih"));
    a.egitimAd = ModelOkuma::optionalText(ModelOkuma::field(o, "egitim_ad"));
    a.egitimId = ModelOkuma::optionalText(ModelOkuma::field(o, "egitim_id"));
    return a;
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
