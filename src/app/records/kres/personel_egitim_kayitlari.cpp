/*
 * Builds typed records from backend rows for catalogue trainings, training assignments,
 * certificates and contracts. Each fromJson first passes the whole row to the IkSatiri base
 * through the constructor, then fills the fields key by key with ModelOkuma. A training and an
 * assignment read their id with requiredId, while a certificate and a contract accept 0 in its
 * place.
 */
#include "app/records/kres/personel_egitim_kayitlari.h"

#include "app/records/ortak/model_okuma.h"

PersonelEgitim PersonelEgitim::fromJson(const boost::json::object &o)
{
    PersonelEgitim e(o);
    e.id = ModelOkuma::requiredId(ModelOkuma::field(o, "id"));
    e.ad = ModelOkuma::optionalText(ModelOkuma::field(o, "ad"));
    e.kategori = ModelOkuma::text(o, "kategori");
    e.sureSaat = ModelOkuma::optionalText(ModelOkuma::field(o, "sure_saat"));
    // if_contains gives a null pointer for a missing key, so z must be tested before it is
    // dereferenced.
    const auto *z = o.if_contains("zorunlu");
    e.zorunlu = z && JsonParse::asIntOrNull(*z) == 1;
    e.tur = ModelOkuma::optionalText(ModelOkuma::field(o, "tur"));
    // Reads the same key as the flag above, but by the report's rule. Keep the two apart, since
    // one row may satisfy one reading and not the other.
    e.raporZorunlu = ModelOkuma::trueOr1Flag(ModelOkuma::field(o, "zorunlu"));
    return e;
}

EgitimAtamasi EgitimAtamasi::fromJson(const boost::json::object &o)
{
    EgitimAtamasi a(o);
    a.id = ModelOkuma::requiredId(ModelOkuma::field(o, "id"));
    a.personelId = ModelOkuma::optionalId(ModelOkuma::field(o, "personel_id"));
    a.adSoyad = ModelOkuma::text(o, "ad_soyad");
    a.egitimAdi = ModelOkuma::text(o, "egitim_adi");
    a.durum = ModelOkuma::optionalText(ModelOkuma::field(o, "durum"));
    a.atamaTarihi = ModelOkuma::text(o, "atama_tarihi");
    a.sonTarih = ModelOkuma::optionalText(ModelOkuma::field(o, "son_tarih"));
    a.egitimAd = ModelOkuma::optionalText(ModelOkuma::field(o, "egitim_ad"));
    // Kept as optional text, unlike the two numeric ids above, so compare it with another id only
    // after converting one of them.
    a.egitimId = ModelOkuma::optionalText(ModelOkuma::field(o, "egitim_id"));
    return a;
}

PersonelSertifika PersonelSertifika::fromJson(const boost::json::object &o)
{
    PersonelSertifika s(o);
    // Rows without an id all end up with 0, so this id is not a unique key until it has been
    // checked for 0.
    s.id = ModelOkuma::optionalId(o, "id", 0);
    s.personelId = ModelOkuma::optionalId(ModelOkuma::field(o, "personel_id"));
    s.adSoyad = ModelOkuma::text(o, "ad_soyad");
    s.ad = ModelOkuma::text(o, "ad");
    s.verenKurum = ModelOkuma::text(o, "veren_kurum");
    s.alimTarihi = ModelOkuma::text(o, "alim_tarihi");
    s.gecerlilikTarihi = ModelOkuma::text(o, "gecerlilik_tarihi");
    return s;
}

PersonelSozlesme PersonelSozlesme::fromJson(const boost::json::object &o)
{
    PersonelSozlesme s(o);
    s.id = ModelOkuma::optionalId(o, "id", 0);
    s.personelId = ModelOkuma::optionalId(ModelOkuma::field(o, "personel_id"));
    s.adSoyad = ModelOkuma::text(o, "ad_soyad");
    s.sozlesmeTipi = ModelOkuma::text(o, "sozlesme_tipi");
    s.tur = ModelOkuma::text(o, "tur");
    s.durum = ModelOkuma::text(o, "durum");
    s.baslangicTarihi = ModelOkuma::text(o, "baslangic_tarihi");
    s.bitisTarihi = ModelOkuma::text(o, "bitis_tarihi");
    return s;
}
