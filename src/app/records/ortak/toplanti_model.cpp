/*
 * Reads meetings and their participants from JSON and answers the questions a meeting list asks:
 * whether a meeting is over and whether it is held online. Both answers are worked out from the
 * stored texts on each call, so they follow the clock and the fields without any cached state.
 */
#include "app/records/ortak/toplanti_model.h"

#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

Toplanti Toplanti::fromJson(const json::object &json)
{
    Toplanti m;
    m._id = strictInt(json, "id");
    m._kresId = strictInt(json, "kres_id");
    m._sinifId = strictOptionalInt(json, "sinif_id");
    m._sinifAd = optionalText(json, "sinif_ad");
    m._baslik = text(json, "baslik");
    m._aciklama = optionalText(json, "aciklama");
    m._tarih = text(json, "tarih");
    m._baslangic = optionalText(json, "baslangic");
    m._bitis = optionalText(json, "bitis");
    m._lokasyon = optionalText(json, "lokasyon");
    m._onlineLink = optionalText(json, "online_link");
    m._tip = text(json, "tip", u"genel");
    m._durum = text(json, "durum", u"planlandi");
    m._gundem = optionalText(json, "gundem");
    m._kararlar = optionalText(json, "kararlar");
    m._olusturanAd = optionalText(json, "olusturan_ad");
    m._olusturanSoyad = optionalText(json, "olusturan_soyad");
    m._katilimciSayisi = strictInt(json, "katilimci_sayisi");
    m._olumluSayisi = strictInt(json, "olumlu_sayisi");
    m._benimRsvp = optionalText(json, "benim_rsvp");
    return m;
}

Toplanti Toplanti::copyWith(const std::optional<QString> &benimRsvp) const
{
    Toplanti m = *this;
    // The argument replaces the answer even when it is none, so passing none clears it. The
    // participant counts stay as loaded.
    m._benimRsvp = benimRsvp;
    return m;
}

bool Toplanti::gecmis() const
{
    return gecmis(QDateTime::currentDateTime());
}

bool Toplanti::gecmis(const QDateTime &simdi) const
{
    const auto tarih = JsonParse::parseDateTime(QStringView(_tarih));
    // An unreadable date gives false. 86400 seconds are 24 hours and the comparison is strict: a
    // date read as the 10th at 00:00 is not yet past at 00:00 on the 11th, but is one second
    // later.
    return tarih && *tarih < simdi.addSecs(-86400);
}

bool Toplanti::isOnline() const
{
    // Either sign is enough: a "genel" meeting with a link is online, while an empty link counts
    // as no link.
    return _tip == u"online" || (_onlineLink && !_onlineLink->isEmpty());
}

ToplantiKatilimci ToplantiKatilimci::fromJson(const json::object &json)
{
    ToplantiKatilimci m;
    m._id = strictInt(json, "id");
    // The meeting's id is read but not stored in the participant.
    strictInt(json, "toplanti_id");
    m._userId = strictInt(json, "user_id");
    m._rsvp = text(json, "rsvp", u"belirsiz");
    m._ad = text(json, "ad");
    m._soyad = text(json, "soyad");
    m._role = text(json, "role");
    m._telefon = optionalText(json, "telefon");
    return m;
}

QString ToplantiKatilimci::tamAd() const
{
    return fullName(_ad, _soyad);
}
