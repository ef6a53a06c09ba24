/*
 * Builds a parent's deletion request from JSON, joining the child's two name fields into one.
 */
#include "app/records/veli/kvkk_talep_model.h"

#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

namespace veli {

KvkkTalep KvkkTalep::fromJson(const json::object &json)
{
    KvkkTalep m;
    m._id = requiredInt(json, "id");
    // Called only for its check; the child's id is not stored.
    requiredInt(json, "cocuk_id");
    m._cocukAdSoyad = fullName(text(json, "cocuk_ad"), text(json, "cocuk_soyad"));
    if (auto gerekce = optionalText(json, "gerekce")) {
        *gerekce = gerekce->trimmed();
        if (!gerekce->isEmpty())
            m._gerekce = std::move(gerekce);
    }
    // The fallback is the pending state, which beklemede() and iptalEdilebilir() test for.
    m._durum = text(json, "durum", u"beklemede");
    m._olusturmaTarihi = optionalDate(json, "olusturma_tarihi");
    m._benim = trueOr1Flag(json, "benim");
    return m;
}

} // namespace veli
