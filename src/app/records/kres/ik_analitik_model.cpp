/*
 * Turns the HR analytics answer and the organisation tree into value objects. Both readers fetch
 * their lists through one helper, which hands out pointers into the parsed JSON that are used up
 * before the reader returns. Figures are kept as text, and a few are read a second time as
 * numbers.
 */
#include "app/records/kres/ik_analitik_model.h"

#include "app/records/ortak/model_okuma.h"

using namespace ModelOkuma;

namespace {

// The objects of the list under `key`; anything else there is none.
QList<const boost::json::object *> nesneler(const boost::json::object &json, std::string_view key)
{
    // The pointers refer into `json`, so they hold only while it lives unchanged.
    QList<const boost::json::object *> out;
    const Field f = field(json, key);
    if (const auto *a = f.present() ? f.value->if_array() : nullptr)
        for (const auto &e : *a)
            if (const auto *o = e.if_object()) out.append(o);
    return out;
}

} // namespace

IkAnalitik IkAnalitik::fromJson(const boost::json::object &json)
{
    IkAnalitik m;
    // Only an object without keys counts as empty; one whose figures are all null does not.
    m._bos = json.empty();
    m._aktif = optionalText(json, "aktif");
    m._pasif = optionalText(json, "pasif");
    m._turnover = optionalText(json, "turnover");
    m._ortPerformans = optionalText(json, "ort_performans");
    m._ortPerformansSayi = JsonParse::asDoubleOrNull(field(json, "ort_performans").value);
    m._aktifOnboarding = optionalText(json, "aktif_onboarding");
    m._sertifikaDolacak = optionalText(json, "sertifika_dolacak");
    m._sozlesmeYaklasan = optionalText(json, "sozlesme_yaklasan");
    m._bekleyenTalep = optionalText(json, "bekleyen_talep");
    m._devamsizlikGun = optionalText(json, "devamsizlik_gun");
    // An unreadable value gives 0 here, while the text read from the same key still shows what was
    // sent.
    m._aktifSayi = JsonParse::asInt(field(json, "aktif").value, 0);
    m._pasifSayi = JsonParse::asInt(field(json, "pasif").value, 0);
    for (const boost::json::object *o : nesneler(json, "departman_dagilim"))
        m._departmanDagilim.append({text(*o, "departman"), JsonParse::asInt(field(*o, "c").value, 0)});
    for (const boost::json::object *o : nesneler(json, "tahminler")) m._tahminler.append({text(*o, "tip"), text(*o, "mesaj")});
    return m;
}

OrgDugum OrgDugum::fromJson(const boost::json::object &json)
{
    OrgDugum m;
    m._adSoyad = text(json, "ad_soyad");
    m._pozisyon = text(json, "pozisyon");
    // Recursion builds each person's whole subtree before it is appended; a person without an
    // "astlar" list ends the branch.
    for (const boost::json::object *o : nesneler(json, "astlar")) m._astlar.append(fromJson(*o));
    return m;
}
