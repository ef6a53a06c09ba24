#include "app/records/kres/kvkk_talep_model.h"

#include "app/records/json_parse.h"

namespace {

QString metin(const boost::json::object &o, std::string_view key)
{
    const auto *v = o.if_contains(key);
    return v ? JsonParse::textForm(*v) : QString();
}

} // namespace

KvkkTalepModel KvkkTalepModel::fromJson(const boost::json::object &o)
{
    KvkkTalepModel t;
    t.m_id = JsonParse::asId(o.if_contains("id")).value_or(0);
    t.m_cocukAdSoyad = QString(metin(o, "cocuk_ad") + QLatin1Char(' ') + metin(o, "cocuk_soyad")).trimmed();
    const auto *durum = o.if_contains("durum");
    t.m_durum = durum && !durum->is_null() ? JsonParse::textForm(*durum) : QStringLiteral("beklemede");
    t.m_gerekce = metin(o, "gerekce");
    t.m_tarih = metin(o, "olusturma_tarihi").section(QLatin1Char(' '), 0, 0);
    t.m_talepEdenRol = metin(o, "talep_eden_rol");
    return t;
}
