/*
 * Reads a deletion request from its JSON object, settling name, status and date while reading so
 * the accessors only hand them out.
 */
#include "app/records/kres/kvkk_talep_model.h"

#include "app/records/ortak/model_okuma.h"

KvkkTalepModel KvkkTalepModel::fromJson(const boost::json::object &o)
{
    KvkkTalepModel t;
    t.m_id = JsonParse::asId(o.if_contains("id")).value_or(0);
    t.m_cocukAdSoyad = QString(ModelOkuma::text(o, "cocuk_ad") + QLatin1Char(' ') + ModelOkuma::text(o, "cocuk_soyad")).trimmed();
    const auto *durum = o.if_contains("durum");
    // A status of another JSON type is turned into text; only missing or null counts as waiting.
    t.m_durum = durum && !durum->is_null() ? JsonParse::textForm(*durum) : QStringLiteral("beklemede");
    t.m_gerekce = ModelOkuma::text(o, "gerekce");
    // "2024-03-05 09:07:00" becomes "2024-03-05"; text without a space is kept whole.
    t.m_tarih = ModelOkuma::text(o, "olusturma_tarihi").section(QLatin1Char(' '), 0, 0);
    t.m_talepEdenRol = ModelOkuma::text(o, "talep_eden_rol");
    return t;
}
