#include "app/records/kres/personel_bildirim_kayitlari.h"

#include "app/records/json_parse.h"
#include "app/records/kres/satir_okuma.h"

using namespace SatirOkuma;

PersonelBildirimi PersonelBildirimi::fromJson(const boost::json::object &o)
{
    PersonelBildirimi b(o);
    b.id = kimlik(o);
    b.tip = metin(o, "tip");
    b.baslik = metin(o, "baslik");
    b.mesaj = metin(o, "mesaj");
    b.tetikTarihi = metin(o, "tetik_tarihi");
    if (const auto *v = o.if_contains("okundu")) {
        if (v->is_bool()) {
            b.okundu = v->get_bool();
            b.okunmamis = !v->get_bool();
        } else if (v->is_number()) {
            b.okundu = JsonParse::asDouble(*v) == 1;
            b.okunmamis = JsonParse::numberAsInt(*v) == 0;
        }
    }
    return b;
}

PersonelTalebi PersonelTalebi::fromJson(const boost::json::object &o)
{
    PersonelTalebi t(o);
    t.id = kimlik(o);
    t.adSoyad = metin(o, "ad_soyad");
    t.tip = metin(o, "tip");
    t.konu = metin(o, "konu");
    t.aciklama = metin(o, "aciklama");
    t.durum = metin(o, "durum");
    t.tarih = metin(o, "tarih");
    t.cevap = metin(o, "cevap");
    t.cevaplayan = metin(o, "cevaplayan");
    t.cevapTarihi = metin(o, "cevap_tarihi");
    return t;
}

PersonelNotu PersonelNotu::fromJson(const boost::json::object &o)
{
    PersonelNotu n(o);
    n.personelId = JsonParse::asId(o.if_contains("personel_id"));
    n.yazi = PersonelDetayi::notOf(o);
    return n;
}
