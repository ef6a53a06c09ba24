/*
 * Reads a contract row for the renewal list, filling gaps with fallbacks.
 */
#include "app/records/kres/yenilenecek_sozlesme.h"

#include "app/records/kres/satir_okuma.h"

#include <algorithm>

using namespace SatirOkuma;

YenilenecekSozlesme YenilenecekSozlesme::fromJson(const boost::json::object &o)
{
    YenilenecekSozlesme s;
    // A negative id becomes 0, the value for no id.
    s.id = std::max<qint64>(kimlik(o), 0);
    s.baslik = var(o, "baslik") ? metin(o, "baslik") : QStringLiteral("Sözleşme");
    s.bitisMetni = metin(o, "bitis");
    // Only a string is parsed as a date; a number still shows in bitisMetni.
    if (const auto *v = o.if_contains("bitis"); v && v->is_string()) s.bitis = JsonParse::parseDateTime(std::string_view(v->get_string()));
    const QString cocuk = metin(o, "cocuk_adi");
    s.kim = cocuk.isEmpty() ? metin(o, "taraf_adi") : cocuk;
    return s;
}
