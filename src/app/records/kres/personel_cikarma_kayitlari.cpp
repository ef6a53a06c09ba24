/*
 * Reads dismissal records from backend rows, keeping the status and dates as optional text. The
 * end of the waiting period is parsed only on request, so its original text stays available
 * through beklemeBitisMetni.
 */
#include "app/records/kres/personel_cikarma_kayitlari.h"

#include "app/records/json_parse.h"
#include "app/records/kres/personel_kayitlari.h"
#include "app/records/ortak/model_okuma.h"

using namespace ModelOkuma;

std::optional<QDateTime> PersonelCikarmasi::beklemeBitis() const
{
    // A missing value is parsed as empty text, so it takes the same path as one that does not
    // read.
    return JsonParse::parseDateTime(QStringView(m_beklemeBitis.value_or(QString()).trimmed()));
}

PersonelCikarmasi PersonelCikarmasi::fromJson(const boost::json::object &o)
{
    PersonelCikarmasi c(o);
    c.m_id = requiredId(field(o, "id"));
    c.m_personelId = optionalId(field(o, "personel_id"));
    c.m_adSoyad = text(field(o, "ad_soyad"));
    c.m_cikisNedeni = text(field(o, "cikis_nedeni"));
    c.m_cikisTipi = optionalText(field(o, "cikis_tipi"));
    c.m_cikisTarihi = optionalText(field(o, "cikis_tarihi"));
    c.m_beklemeBitis = optionalText(field(o, "bekleme_bitis"));
    c.m_durum = optionalText(field(o, "durum"));
    // Set only when a value is present, which keeps a missing amount apart from an amount of 0.
    if (const Field t = field(o, "tazminat"); t.present()) c.m_tazminat = Personel::tutarOf(t.value);
    return c;
}
