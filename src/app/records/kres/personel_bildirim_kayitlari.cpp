/*
 * Reads HR notifications, staff requests and staff notes from backend rows. Each reader first
 * constructs its record from the row, which initialises the IkSatiri base, and then copies out the
 * fields it needs.
 */
#include "app/records/kres/personel_bildirim_kayitlari.h"

#include "app/records/json_parse.h"
#include "app/records/ortak/model_okuma.h"

PersonelBildirimi PersonelBildirimi::fromJson(const boost::json::object &o)
{
    PersonelBildirimi b(o);
    b.id = ModelOkuma::optionalId(o, "id", 0);
    b.tip = ModelOkuma::text(o, "tip");
    b.baslik = ModelOkuma::text(o, "baslik");
    b.mesaj = ModelOkuma::text(o, "mesaj");
    b.tetikTarihi = ModelOkuma::text(o, "tetik_tarihi");
    // The two flags are set separately because they are not always opposites. True or 1 sets
    // okundu, false or 0 sets okunmamis, and a number such as 2 or a value of another type, even
    // the text "1", leaves both false.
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
    t.id = ModelOkuma::optionalId(o, "id", 0);
    t.adSoyad = ModelOkuma::text(o, "ad_soyad");
    t.tip = ModelOkuma::text(o, "tip");
    t.konu = ModelOkuma::text(o, "konu");
    t.aciklama = ModelOkuma::text(o, "aciklama");
    t.durum = ModelOkuma::text(o, "durum");
    t.tarih = ModelOkuma::text(o, "tarih");
    t.cevap = ModelOkuma::text(o, "cevap");
    t.cevaplayan = ModelOkuma::text(o, "cevaplayan");
    t.cevapTarihi = ModelOkuma::text(o, "cevap_tarihi");
    return t;
}

PersonelNotu PersonelNotu::fromJson(const boost::json::object &o)
{
    PersonelNotu n(o);
    // Stays optional instead of falling back to 0, so a note that names nobody is not tied to a
    // made-up id.
    n.personelId = JsonParse::asId(o.if_contains("personel_id"));
    // The note's own content is read by PersonelDetayi::notOf from the same row, so its keys are
    // handled there.
    n.yazi = PersonelDetayi::notOf(o);
    return n;
}
