/*
 * Builds a child's development report from JSON and joins the name parts of the child and the
 * sharer for display. The report's date is parsed on reading, while the approval stamp stays text,
 * since the class only asks whether it is filled.
 */
#include "app/records/ortak/gelisim_model.h"

#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

GelisimRapor GelisimRapor::fromJson(const json::object &json)
{
    GelisimRapor m;
    m._id = requiredInt(json, "id");
    m._cocukId = requiredInt(json, "cocuk_id");
    m._paylasanId = requiredInt(json, "paylasan_id");
    m._tarih = dateOrNow(json, "tarih");
    m._donem = optionalText(json, "donem");
    m._baslik = text(json, "baslik");
    // The five area values are read into optionals, so an area without a value stays distinct from
    // one rated 0.
    m._dil = lenientInt(json, "dil");
    m._sosyal = lenientInt(json, "sosyal");
    m._motor = lenientInt(json, "motor");
    m._bilissel = lenientInt(json, "bilissel");
    m._ozbakim = lenientInt(json, "ozbakim");
    m._genelYorum = optionalText(json, "genel_yorum");
    m._oneriler = optionalText(json, "oneriler");
    m._pdfUrl = optionalText(json, "pdf_url");
    m._cocukAd = optionalText(json, "cocuk_ad");
    m._cocukSoyad = optionalText(json, "cocuk_soyad");
    m._paylasanAd = optionalText(json, "paylasan_ad");
    m._paylasanSoyad = optionalText(json, "paylasan_soyad");
    m._veliOnayTarihi = optionalText(json, "veli_onay_tarihi");
    return m;
}

// Works on a full copy, so the report it is called on keeps its old stamp and can be put back if
// needed.
GelisimRapor GelisimRapor::copyWith(const std::optional<QString> &veliOnayTarihi) const
{
    GelisimRapor m = *this;
    m._veliOnayTarihi = veliOnayTarihi;
    return m;
}

QString GelisimRapor::paylasanFullName() const
{
    return fullName(_paylasanAd, _paylasanSoyad);
}

QString GelisimRapor::cocukFullName() const
{
    return fullName(_cocukAd, _cocukSoyad);
}
