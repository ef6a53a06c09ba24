/*
 * Manages the pre-registration applications of the institution: listing them, adding one, changing
 * its status, deleting it and approving it. The list is requested by status and search text, and
 * the loaded rows are searched again in memory for display. Approval does more than the other
 * writes, since it creates a child record: it also refreshes the open pages that depend on
 * children and hands a new parent password to the page.
 */
#include "app/modules/kres/controllers/kres_on_kayit_controller.h"

#include "app/core/refresh/refresh_registry.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_dashboard_controller.h"
#include "app/modules/kres/controllers/kres_kayit_arama.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/modules/kres/controllers/kres_kayit_yaz.h"
#include "app/services/api_services/api_keys.h"
#include "app/modules/kres/controllers/kres_sinif_controller.h"
#include "app/modules/kres/navigation/kres_page.h"
#include "app/services/api_services/kres_yonetim_api_service.h"
#include "app/services/cache_service.h"

#include <algorithm>
#include <exception>

namespace {

QList<KresOnKayit> basvurularOku(const boost::json::value &data)
{
    return KayitJson::kayitlar<KresOnKayit>(data, {"kayitlar", "basvurular", "data"});
}

} // namespace

const QList<QPair<QString, QString>> &KresOnKayitController::durumlar()
{
    // The first entry uses one text as both code and label; load recognises it and sends no
    // status. The other codes are also what durumGuncelle and sayiByDurum work with.
    static const QList<QPair<QString, QString>> list{{kTumu, kTumu},
                                                     {QStringLiteral("beklemede"), QStringLiteral("Bekleyen")},
                                                     {QStringLiteral("inceleniyor"), QStringLiteral("İnceleniyor")},
                                                     {QStringLiteral("onaylandi"), QStringLiteral("Onaylandı")},
                                                     {QStringLiteral("reddedildi"), QStringLiteral("Reddedildi")},
                                                     {QStringLiteral("iptal"), QStringLiteral("İptal")}};
    return list;
}

QString KresOnKayitController::durumAdi(const QString &code)
{
    return KayitJson::etiket(durumlar(), code);
}

QColor KresOnKayitController::durumRengi(const AppThemeContext &t, const QString &code)
{
    const auto &c = t.colors();
    if (code == QLatin1String("inceleniyor")) return c.info.shade500;
    if (code == QLatin1String("onaylandi")) return c.success.shade500;
    if (code == QLatin1String("reddedildi")) return c.danger.shade500;
    if (code == QLatin1String("iptal")) return c.textTertiary;   // the muted text colour, readable on both themes
    // "beklemede" and codes not tested above get the warning colour.
    return c.warning.shade500;
}

qint64 KresOnKayitController::kresId() { return KayitJson::kresId(); }

QList<KresOnKayit> KresOnKayitController::basvurular() const
{
    // An empty list stands for "nothing loaded yet", so the search and the counts below need no
    // check of their own.
    return liste.hasValue() ? liste.value() : QList<KresOnKayit>();
}

QList<KresOnKayit> KresOnKayitController::basvurularFiltrelenmis() const
{
    // Each application offers three texts to the search: the child's full name, the parent's full
    // name and the phone. First name and surname are joined by a space, so a search text can span
    // both, and missing parent fields become empty texts.
    return KayitArama::ara(basvurular(), arama(), [](const KresOnKayit &b) {
        return QStringList{b.cocukAd() + QLatin1Char(' ') + b.cocukSoyad(),
                           b.veliAd().value_or(QString()) + QLatin1Char(' ') + b.veliSoyad().value_or(QString()),
                           b.veliTelefon().value_or(QString())};
    });
}

qint64 KresOnKayitController::sayiByDurum(const QString &code) const
{
    // Counts in the last loaded answer, before the local search. That answer may already be
    // limited to one status, so the figures for other statuses cover only the rows it holds.
    return std::ranges::count_if(basvurular(), [&code](const KresOnKayit &b) { return b.durumKodu() == code; });
}

QCoro::Task<> KresOnKayitController::load()
{
    auto self = keepAlive();
    const qint64 kres = kresId();
    if (kres == 0) {
        // Without an institution there is nothing to ask for. The error is set only if no list was
        // loaded, so rows already on screen stay.
        if (!liste.hasValue()) liste.setError(KayitJson::kKurumYok);
        co_return;
    }
    std::optional<QString> d;
    // d stays empty for the "all" entry, which means no status filter in the request.
    if (durum.peek() != kTumu) d = durum.peek();
    const QString q = arama.peek();
    LoadSource<QList<KresOnKayit>> source{
        .fetch = [kres, q, d] { return KresYonetimApiService::onKayitlarGetir(int(kres), q, d); },
        .decode = &basvurularOku,
        .failMessage = QStringLiteral("Başvurular yüklenemedi"),
    };
    // Read before the wait, since afterwards a failed refresh could not be told from a failed
    // first load. Only the refresh gets a toast, and not while another load is running.
    const bool shownBefore = liste.hasValue();
    const bool ok = co_await load(liste, std::move(source));
    if (!ok && !isClosed() && shownBefore && liste.peekPhase() != LoadPhase::loading && !liste.error().isEmpty())
        AppToast::error(liste.error());
}

void KresOnKayitController::setDurum(const QString &code)
{
    durum = code;
    spawn(load());
}

QCoro::Task<bool> KresOnKayitController::ekle(Yeni yeni)
{
    auto self = keepAlive();
    const qint64 kres = kresId();
    if (kres == 0) co_return false;
    // Adding has its own guard, so it can run beside a status change, while changing, deleting and
    // approving share islem and exclude one another.
    auto running = eklemeIslemi.begin();
    if (!running) co_return false;
    // A new application is sent as "beklemede" whatever the form holds, with the birth date passed
    // through ymd first.
    boost::json::object body{{"cocuk_ad", ApiKeys::str(yeni.cocukAd)},
                             {"cocuk_soyad", ApiKeys::str(yeni.cocukSoyad)},
                             {"veli_ad", ApiKeys::str(yeni.veliAd)},
                             {"veli_soyad", ApiKeys::str(yeni.veliSoyad)},
                             {"veli_telefon", ApiKeys::str(yeni.veliTelefon)},
                             {"veli_email", ApiKeys::str(yeni.veliEmail)},
                             {"dogum_tarihi", ApiKeys::str(ApiKeys::ymd(yeni.dogumTarihi))},
                             {"istenen_sinif", ApiKeys::str(yeni.istenenSinif)},
                             {"not_metni", ApiKeys::str(yeni.notMetni)},
                             {"kres_id", kres},
                             {"durum", "beklemede"}};
    // Awaited here and not handed on as a task, so the guard above lives until the write has
    // ended.
    co_return co_await KayitYaz::yaz(*this, KresYonetimApiService::onKayitEkle(std::move(body)), QStringLiteral("Başvuru kaydedildi"));
}

QCoro::Task<bool> KresOnKayitController::durumGuncelle(qint64 id, QString code, std::optional<QString> notlar)
{
    auto self = keepAlive();
    if (id <= 0) co_return false;
    auto running = islem.begin();
    if (!running) co_return false;
    // The message ends with the status label and not its code: "reddedildi" is announced as "Durum
    // güncellendi: Reddedildi".
    co_return co_await KayitYaz::yaz(*this, KresYonetimApiService::onKayitDurumGuncelle(int(id), code, notlar), QStringLiteral("Durum güncellendi: ") + durumAdi(code));
}

QCoro::Task<bool> KresOnKayitController::sil(qint64 id)
{
    auto self = keepAlive();
    if (id <= 0) co_return false;
    // The guard is shared by all applications, so deleting one is refused while another is being
    // changed or approved.
    auto running = islem.begin();
    if (!running) co_return false;
    co_return co_await KayitYaz::yaz(*this, KresYonetimApiService::onKayitSil(int(id)), QStringLiteral("Silindi"));
}

QCoro::Task<> KresOnKayitController::_onaySonrasiTazele()
{
    // Dropped before the refresh below, so that the children page cannot be filled from lists
    // stored before the new child existed.
    CacheService::removePrefix(QStringLiteral("cocuklar:"));
    // Only pages that are open are reloaded; none is created for it.
    co_await RefreshRegistry::zorlaTazele(KresPage::cocuklar);
    // Started on the other controllers and not awaited: the approval waits for the children page
    // but not for the classes or the dashboard.
    if (auto siniflar = Di::findShared<KresSinifController>()) siniflar->spawn(siniflar->load());
    if (auto dashboard = Di::findShared<KresDashboardController>()) dashboard->spawn(dashboard->yukle());
}

QCoro::Task<bool> KresOnKayitController::onayla(qint64 id, std::optional<qint64> sinifId)
{
    auto self = keepAlive();
    if (id <= 0) co_return false;
    auto running = islem.begin();
    if (!running) co_return false;
    try {
        std::optional<int> sinif;
        // Without a class the request carries none, which is different from sending class 0.
        if (sinifId) sinif = int(*sinifId);
        const ApiResponse r = co_await KresYonetimApiService::onKayitOnayla(int(id), sinif);
        if (isClosed()) {
            // The password exists only in this reply: say so rather than drop it unseen.
            if (r.success && !ModelOkuma::text(r.dataMap(), "veli_sifre").isEmpty())
                AppToast::warning(QStringLiteral("Veli hesabı oluşturuldu; geçici şifre gösterilemedi. Veliye e-posta ve SMS ile "
                                                 "gönderildi."));
            co_return false;
        }
        if (!r.success) {
            AppToast::error(r.messageOr(QStringLiteral("Başvuru onaylanamadı")));
            co_return false;
        }
        const boost::json::object veri = r.dataMap();   // held: a pointer into it is read below
        const auto *sifreValue = veri.if_contains("veli_sifre");
        // Only a text counts as a password; a missing key, null or a number leaves this empty and
        // the password step below is skipped. It is copied out before the reloads and kept until
        // they are done.
        const QString sifre = sifreValue && sifreValue->is_string() ? JsonParse::textForm(*sifreValue) : QString();
        // The list and the children are brought up to date first, so the success message and the
        // password appear over pages that already show the approval.
        co_await load();
        co_await _onaySonrasiTazele();
        AppToast::success(QStringLiteral("Başvuru onaylandı, çocuk kaydı oluşturuldu"));
        if (!sifre.isEmpty()) {
            // The callback is tested before it is called, so a page that has not set it is treated
            // like one that could not show the password: both lead to the warning.
            const bool shown = veliSifresiGoster && veliSifresiGoster(sifre);
            if (!shown)
                AppToast::warning(QStringLiteral("Veli hesabı oluşturuldu; geçici şifre gösterilemedi. Veliye e-posta ve SMS ile "
                                                 "gönderildi."),
                                  {.title = QStringLiteral("Veli giriş bilgisi")});
        }
        // True even if the password could not be shown, because the approval itself stands.
        co_return true;
    } catch (const std::exception &e) {
        // An exception from the request, the reloads or the password callback ends here as a toast
        // and does not leave the coroutine.
        AppToast::error(QStringLiteral("Hata: ") + QString::fromUtf8(e.what()));
        co_return false;
    }
}
