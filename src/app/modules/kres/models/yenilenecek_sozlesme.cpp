/*
 * Builds a contract due for renewal from one backend row, with fallbacks for its title and the
 * person or party it concerns.
 */
#include "app/modules/kres/models/yenilenecek_sozlesme.h"

#include "app/core/network/json_parse.h"
#include "app/modules/kres/controllers/kres_finans_kayit.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"

YenilenecekSozlesme YenilenecekSozlesme::fromJson(const boost::json::object &o)
{
    YenilenecekSozlesme s;
    s.id = FinansKayit::kayitId(o).value_or(0);
    s.baslik = KayitJson::var(o, "baslik") ? KayitJson::metin(o, "baslik") : QStringLiteral("Sözleşme");
    s.bitisMetni = KayitJson::metin(o, "bitis");
    // Only a text is parsed as a date; `bitisMetni` keeps the readable form either way.
    if (const auto *v = o.if_contains("bitis"); v && v->is_string()) s.bitis = JsonParse::parseDateTime(std::string_view(v->get_string()));
    const QString cocuk = KayitJson::metin(o, "cocuk_adi");
    // The child's name goes first; the party's name is used when it is empty.
    s.kim = cocuk.isEmpty() ? KayitJson::metin(o, "taraf_adi") : cocuk;
    return s;
}
