/*
 * Copies one audit row into text fields, whatever JSON type each value has, so reading has no
 * failure path.
 */
#include "app/records/kres/kres_audit_kaydi.h"

#include "app/records/json_parse.h"

namespace json = boost::json;

namespace {

QString alan(const json::object &row, std::string_view key)
{
    const json::value *v = row.if_contains(key);
    return v ? JsonParse::textForm(*v) : QString();
}

} // namespace

KresAuditKaydi KresAuditKaydi::fromJson(const json::object &j)
{
    KresAuditKaydi k;
    k._aksiyon = alan(j, "aksiyon");
    k._olusturmaTarihi = alan(j, "olusturma_tarihi");
    // Missing and null both leave the name unset, so a row without a user differs from one with an
    // empty name.
    if (const json::value *ad = j.if_contains("kullanici_ad"); ad && !ad->is_null()) k._kullaniciAd = JsonParse::textForm(*ad);
    k._kullaniciRol = alan(j, "kullanici_rol");
    k._hedefTablo = alan(j, "hedef_tablo");
    k._hedefId = alan(j, "hedef_id");
    // A detail that is not an object leaves the list empty. Keys are copied with their explicit
    // length.
    if (const json::value *detay = j.if_contains("detay"); detay && detay->is_object())
        for (const auto &kv : detay->get_object())
            k._detay.append({QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())), JsonParse::textForm(kv.value())});
    return k;
}
