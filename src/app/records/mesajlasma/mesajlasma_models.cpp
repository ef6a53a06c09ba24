/*
 * Turns the backend's messaging rows into conversations, participants, messages and search hits.
 * The small readers at the top treat null like a missing key, and most of the fields are read
 * through them. A Mesaj also goes back out through toJsonForCache, whose keys are those
 * Mesaj::fromJson reads, so the two must change together. Photo addresses are completed while
 * reading, whereas a message's file address is kept as sent and completed by dosyaAdresi().
 */
#include "app/records/mesajlasma/mesajlasma_models.h"

#include "app/records/json_parse.h"
#include "app/records/ortak/model_okuma.h"

#include <QHash>
#include <QUrl>

namespace {

// The result points into j and is valid only while j lives unchanged; nullptr covers both a
// missing key and a null.
const boost::json::value *at(const boost::json::object &j, std::string_view key)
{
    const boost::json::value *v = j.if_contains(key);
    return v && !v->is_null() ? v : nullptr;
}

// A decimal integer written as a number or a text; "12.5" and 12.5 are not whole numbers.
std::optional<qint64> whole(const boost::json::value *v)
{
    if (!v)
        return std::nullopt;
    if (v->is_int64())
        return v->get_int64();
    if (v->is_uint64())
        return qint64(v->get_uint64());
    // Other kinds are judged by their text form, so the text "42" gives 42 just as the number
    // does.
    return JsonParse::parseInt(QStringView(JsonParse::textForm(*v)));
}
qint64 whole(const boost::json::value *v, qint64 fallback) { return whole(v).value_or(fallback); }

std::optional<QString> optText(const boost::json::object &j, std::string_view key)
{
    const auto *v = at(j, key);
    return v ? std::optional<QString>(JsonParse::textForm(*v)) : std::nullopt;
}

QString text(const boost::json::object &j, std::string_view key) { return optText(j, key).value_or(QString()); }

bool flag(const boost::json::object &j, std::string_view key)
{
    const auto *v = at(j, key);
    if (!v)
        return false;
    if (v->is_bool())
        return v->get_bool();
    if (v->is_int64())
        return v->get_int64() == 1;
    if (v->is_uint64())
        return v->get_uint64() == 1;
    if (v->is_double())
        return v->get_double() == 1.0;
    // Texts, arrays and objects end here: "1" or "true" sent as a text is false, although whole()
    // does accept a number in a text.
    return false;
}

std::optional<QDateTime> when(const boost::json::object &j, std::string_view key)
{
    const auto *v = at(j, key);
    if (!v)
        return std::nullopt;
    return JsonParse::parseDateTime(QStringView(JsonParse::textForm(*v)));
}

} // namespace

MesajTipi mesajTipiParse(const QString &text)
{
    // Codes match exactly, case included. "metin" needs no entry, since the fallback below gives
    // it, as it does for an unknown or empty code.
    static const QHash<QString, MesajTipi> codes{
        {QStringLiteral("resim"), MesajTipi::resim}, {QStringLiteral("video"), MesajTipi::video},
        {QStringLiteral("pdf"), MesajTipi::pdf},     {QStringLiteral("dosya"), MesajTipi::dosya},
        {QStringLiteral("ses"), MesajTipi::ses},     {QStringLiteral("sistem"), MesajTipi::sistem},
    };
    return codes.value(text, MesajTipi::metin);
}

QString mesajTipiKodu(MesajTipi tip)
{
    // Each code must be the one mesajTipiParse knows, or a cached message would come back as
    // metin. Without a default label a compiler can warn about an enumerator that has no case.
    switch (tip) {
    case MesajTipi::metin: return QStringLiteral("metin");
    case MesajTipi::resim: return QStringLiteral("resim");
    case MesajTipi::video: return QStringLiteral("video");
    case MesajTipi::pdf: return QStringLiteral("pdf");
    case MesajTipi::dosya: return QStringLiteral("dosya");
    case MesajTipi::ses: return QStringLiteral("ses");
    case MesajTipi::sistem: return QStringLiteral("sistem");
    }
    // Reached only by a value outside the cases above, such as a cast integer.
    return QStringLiteral("metin");
}

MesajKullanici MesajKullanici::fromJson(const boost::json::object &j)
{
    MesajKullanici k;
    k.rol = text(j, "rol");
    k.id = whole(at(j, "id"), 0);
    k.ad_soyad = text(j, "ad_soyad");
    k.foto_url = ModelOkuma::absoluteFotoUrl(text(j, "foto_url"));
    k.email = optText(j, "email");
    k.telefon = optText(j, "telefon");
    k.ayni_kurum = flag(j, "ayni_kurum");
    k.son_okuma_mesaj_id = whole(at(j, "son_okuma_mesaj_id"), 0);
    return k;
}

MesajSohbet MesajSohbet::fromJson(const boost::json::object &j)
{
    MesajSohbet s;
    // Presence decides, not readability: a null "sohbet_id" beside "id" 7 gives 7, but a
    // "sohbet_id" that is no whole number gives 0 without trying "id".
    const auto *idValue = at(j, "sohbet_id") ? at(j, "sohbet_id") : at(j, "id");
    s.id = whole(idValue, 0);
    s.tip = optText(j, "tip").value_or(QStringLiteral("bireysel"));
    s.baslik = optText(j, "baslik");
    s.kurum_id = whole(at(j, "kurum_id"));
    s.son_mesaj_id = whole(at(j, "son_mesaj_id"));
    s.son_mesaj_tarihi = when(j, "son_mesaj_tarihi");
    s.son_mesaj_icerik = optText(j, "son_mesaj_icerik");
    // Assigned only when a type was sent, because parsing an absent one would yield metin as if
    // the backend had named it.
    if (const auto tip = optText(j, "son_mesaj_tipi"))
        s.son_mesaj_tipi = mesajTipiParse(*tip);
    s.son_gonderen_rol = optText(j, "son_gonderen_rol");
    s.son_gonderen_id = whole(at(j, "son_gonderen_id"));
    s.okunmamis = whole(at(j, "okunmamis"), 0);
    s.sessiz = flag(j, "sessiz");
    s.arsiv = flag(j, "arsiv");
    // Elements that are no objects are skipped, so the list can be shorter than the one sent.
    if (const auto *list = at(j, "karsi_taraf"); list && list->is_array()) {
        for (const auto &item : list->get_array())
            if (const auto *o = item.if_object())
                s.karsi_taraf.append(MesajKullanici::fromJson(*o));
    }
    return s;
}

std::optional<MesajKullanici> MesajSohbet::birincilKarsi() const
{
    // first() must not be called on an empty list.
    if (karsi_taraf.isEmpty())
        return std::nullopt;
    return karsi_taraf.first();
}

// The five role texts share one copy each: a long conversation repeats them in every message.
static QString paylasilanRol(QString rol)
{
    static const QStringList roller{QStringLiteral("admin"), QStringLiteral("kres"), QStringLiteral("ogretmen"),
                                    QStringLiteral("veli"), QStringLiteral("sofor")};
    // Returning r hands out the list's own character data, so the copy read from the row can be
    // freed; a role outside the list keeps its own.
    for (const QString &r : roller)
        if (r == rol) return r;
    return rol;
}

MesajAramaSonucu MesajAramaSonucu::fromJson(const boost::json::object &j)
{
    // The texts as sent: a null reads as empty.
    const auto metin = [&j](const char *k) {
        const auto *v = j.if_contains(k);
        return v && !v->is_null() ? JsonParse::textForm(*v) : QString();
    };
    // Filled by position, so the order here must follow the order of the struct's members. The
    // time stays a text, unlike the parsed one in Mesaj.
    return {metin("gonderen_ad"), metin("icerik"), metin("created_at")};
}

Mesaj Mesaj::fromJson(const boost::json::object &j)
{
    Mesaj m;
    m.id = whole(at(j, "id"), 0);
    m.sohbet_id = whole(at(j, "sohbet_id"), 0);
    m.gonderen_rol = paylasilanRol(text(j, "gonderen_rol"));
    m.gonderen_id = whole(at(j, "gonderen_id"), 0);
    m.icerik = optText(j, "icerik");
    m.mesaj_tipi = mesajTipiParse(text(j, "mesaj_tipi"));
    // Kept as sent, so that the cache stores the backend's address and not a completed one.
    m.dosya_url = optText(j, "dosya_url");
    m.dosya_adi = optText(j, "dosya_adi");
    m.dosya_boyut = whole(at(j, "dosya_boyut"));
    m.ses_sure_sn = whole(at(j, "ses_sure_sn"));
    m.yanit_id = whole(at(j, "yanit_id"));
    m.silindi = flag(j, "silindi");
    m.created_at = when(j, "created_at");
    m.rol_renk = optText(j, "rol_renk").value_or(QStringLiteral("#666666"));
    return m;
}

boost::json::object Mesaj::toJsonForCache() const
{
    const auto s = [](const QString &t) { return boost::json::string(t.toStdString()); };
    boost::json::object o;
    o["id"] = id;
    o["sohbet_id"] = sohbet_id;
    o["gonderen_rol"] = s(gonderen_rol);
    o["gonderen_id"] = gonderen_id;
    // An absent value writes no key and reads back as none, while an empty text is written and
    // stays distinct from none.
    if (icerik)
        o["icerik"] = s(*icerik);
    o["mesaj_tipi"] = s(mesajTipiKodu(mesaj_tipi));
    if (dosya_url)
        o["dosya_url"] = s(*dosya_url);
    if (dosya_adi)
        o["dosya_adi"] = s(*dosya_adi);
    if (dosya_boyut)
        o["dosya_boyut"] = *dosya_boyut;
    if (ses_sure_sn)
        o["ses_sure_sn"] = *ses_sure_sn;
    if (yanit_id)
        o["yanit_id"] = *yanit_id;
    o["silindi"] = silindi;
    // Qt::ISODateWithMs keeps the milliseconds, which Qt::ISODate would drop.
    if (created_at)
        o["created_at"] = s(created_at->toString(Qt::ISODateWithMs));
    o["rol_renk"] = s(rol_renk);
    return o;
}

QString Mesaj::dosyaAdresi() const
{
    // Trimmed first, so that surrounding spaces do not disturb the scheme test below.
    const QString adres = dosya_url.value_or(QString()).trimmed();
    // An address with a scheme of its own ("https:", or "file:" that nothing fetches or opens)
    // is no path of the backend: it stays as sent.
    if (!QUrl(adres).scheme().isEmpty()) return adres;
    // A path such as "/dosya/a.pdf" has no scheme and is completed here.
    return ModelOkuma::absoluteFotoUrl(adres);
}

Mesaj Mesaj::silinmisHali() const
{
    // Starts from an empty message and copies only the ids, sender, type, time and colour. The
    // text, file, duration and reply fields stay unset, and so does a field added to Mesaj later
    // unless it is copied here. The message it is called on does not change.
    Mesaj m;
    m.id = id;
    m.sohbet_id = sohbet_id;
    m.gonderen_rol = gonderen_rol;
    m.gonderen_id = gonderen_id;
    m.mesaj_tipi = mesaj_tipi;
    m.created_at = created_at;
    m.rol_renk = rol_renk;
    m.silindi = true;
    return m;
}

namespace MesajlasmaRol {

QString etiketOf(const QString &rol)
{
    static const QHash<QString, QString> etiket{
        {QStringLiteral("admin"), QStringLiteral("Yönetici")}, {QStringLiteral("kres"), QStringLiteral("Kreş")},
        {QStringLiteral("ogretmen"), QStringLiteral("Öğretmen")}, {QStringLiteral("veli"), QStringLiteral("Veli")},
        {QStringLiteral("sofor"), QStringLiteral("Şoför")},
    };
    // An unknown or empty role shows as a dash, not as its raw code.
    return etiket.value(rol, QStringLiteral("—"));
}

} // namespace MesajlasmaRol
