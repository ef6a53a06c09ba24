/*
 * Finds the records in the differently shaped answers of the backend and gives the HR controllers
 * their common opening and action steps. `ac` and `uyarilariAc` each start one load and leave a
 * flag that later tells `reload` what to ask again. `eylem` takes an action from the press to the
 * reload: lock, nursery check, request, toast, forced `load`.
 */
#include "app/modules/kres/controllers/ik/kurum_personel_ik.h"

#include "app/core/format/app_format.h"
#include "app/records/json_parse.h"
#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/records/ortak/model_hatasi.h"

#include <QLocale>
#include <utility>

namespace Ik {

int kurumId() { return int(KayitJson::kresId()); }

IkListe liste(const boost::json::value &data)
{
    IkListe out;
    const auto al = [&out](const boost::json::array &a) {
        for (const auto &e : a)
            if (const auto *o = e.if_object()) out.append(*o);
    };
    // A bare list wins outright. Otherwise the key order below decides, not the order in the
    // answer: {"data": [...], "liste": [...]} gives "liste", while {"liste": null, "data": [...]}
    // gives "data". An empty array under a key also ends the search.
    if (const auto *a = data.if_array()) {
        al(*a);
        return out;
    }
    const auto *o = data.if_object();
    if (!o) return out;
    for (std::string_view key : {"liste", "kayitlar", "belgeler", "data"}) {
        if (const auto *v = o->if_contains(key); v && v->is_array()) {
            al(v->get_array());
            return out;
        }
    }
    for (const auto &member : *o) {
        if (member.value().is_array()) {
            al(member.value().get_array());
            return out;
        }
    }
    return out;
}

IkListe listeOku(const boost::json::value &data)
{
    // An answer without data is a failure, not "no records".
    if (!data.is_array() && !data.is_object()) throw ModelHatasi("data", "not a list");
    // An object that holds no list still passes and reads as no records.
    return liste(data);
}

std::optional<qint64> id(const IkKayit &o, std::string_view key) { return JsonParse::asId(o.if_contains(key)); }

double tutar(const IkKayit &o, std::string_view key)
{
    const auto *v = o.if_contains(key);
    if (!v) return 0;
    return JsonParse::asDoubleOrNull(*v).value_or(0);
}

QString metin(const IkKayit &o, std::string_view key) { return ModelOkuma::text(o, key); }

QString basHarf(const QString &ad)
{
    const QString t = ad.trimmed();
    // Checked after trimming, so a name of spaces also gives "?".
    if (t.isEmpty()) return QStringLiteral("?");
    return AppFormat::upper(t.left(1));
}

} // namespace Ik

// Once: a tab shown again keeps what it showed (a failure with its retry) until a refresh.
void KurumPersonelIkController::ac()
{
    // The flag is set before the load starts because an override of `load` may ask `tumuAcik` to
    // decide which lists to read.
    if (std::exchange(m_acik, true)) return;
    spawn(load());
}

void KurumPersonelIkController::uyarilariAc()
{
    if (std::exchange(m_uyariAcik, true)) return;
    spawn(uyariYukle(false));
}

QString KurumPersonelIkController::cacheKey(int kurum, const QString &ad)
{
    // For nursery 12 and "personel_maas_ayar" this gives "kkull_12_personel_maas_ayar". The id in
    // the key keeps the nurseries' cached lists apart.
    return QStringLiteral("kkull_") + QString::number(kurum) + QLatin1Char('_') + ad;
}

void KurumPersonelIkController::kurumYok(LoadStateBase &state)
{
    state.setError(KayitJson::kKurumYok);
}

QCoro::Task<bool> KurumPersonelIkController::eylem(SaveAction &islem, std::function<QCoro::Task<ApiResponse>(int)> istek,
                                                   QString basari, std::function<QString(const ApiResponse &)> basariMetni)
{
    auto self = keepAlive();
    // Held until the coroutine ends, so the reload is covered too and a press during it gets the
    // `mesgul` warning.
    auto running = islem.begin();
    if (!running) {
        mesgul();
        co_return false;
    }
    const int kurum = Ik::kurumId();
    if (kurum <= 0) {
        AppToast::error(KayitJson::kKurumYok);
        co_return false;
    }
    const ApiResponse r = co_await istek(kurum);
    // The page may have closed during the request. False then means that nobody is left to tell,
    // not that the action failed.
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("İşlem başarısız")));
        co_return false;
    }
    // A given `basariMetni` replaces `basari` entirely. An empty text shows no toast, but the
    // reload still runs.
    const QString metin = basariMetni ? basariMetni(r) : basari;
    if (!metin.isEmpty()) AppToast::success(metin);
    co_await load(true);
    // A failed reload does not turn the result into false; the action itself has succeeded.
    co_return !isClosed();
}

void KurumPersonelIkController::mesgul()
{
    AppToast::warning(QStringLiteral("Önceki işlem sürüyor, lütfen bekleyin."));
}
