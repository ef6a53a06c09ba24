#include "app/modules/ai/controllers/ai_ayarlari_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/ai/controllers/ai_controller.h"
#include "platform/reactive/di.h"

bool AiAyarlariController::anahtarVar(AiProvider p) const
{
    const auto durum = anahtarDurumu.valueOr();
    return durum && durum->value(p, false);
}

void AiAyarlariController::_durumYaz(AiProvider provider, bool var)
{
    QMap<AiProvider, bool> durum = anahtarDurumu.valueOr().value_or(QMap<AiProvider, bool>{});
    durum.insert(provider, var);
    anahtarDurumu.setValue(std::move(durum));
}

QCoro::Task<> AiAyarlariController::reload()
{
    auto self = keepAlive();
    const LoadTicket secimBileti = secim.begin([this] { return !isClosed(); });
    const LoadTicket durumBileti = anahtarDurumu.begin([this] { return !isClosed(); });
    const AiProvider p = co_await AiService::getActiveProvider();
    const QString m = co_await AiService::getModel(p);
    const std::optional<QString> key = co_await AiService::getUserApiKey(p);
    QMap<AiProvider, bool> durum;
    for (AiProvider each : aiProviders)
        durum.insert(each, (co_await AiService::getApiKey(each)).has_value());
    if (durumBileti.current())
        anahtarDurumu.setValue(std::move(durum));
    if (secimBileti.current())
        secim.setValue(AiAyarSecimi{p, m, key.value_or(QString())});
}

QCoro::Task<> AiAyarlariController::saglayiciSec(AiProvider provider)
{
    auto self = keepAlive();
    const LoadTicket bilet = secim.begin([this] { return !isClosed(); });
    const QString m = co_await AiService::getModel(provider);
    const std::optional<QString> key = co_await AiService::getUserApiKey(provider);
    // Only the newest choice lands: a slower read for a provider chosen before is dropped.
    if (!bilet.current())
        co_return;
    secim.setValue(AiAyarSecimi{provider, m, key.value_or(QString())});
}

QCoro::Task<bool> AiAyarlariController::kaydet(AiProvider provider, QString model, QString anahtar)
{
    auto self = keepAlive();
    const QString key = anahtar.trimmed();
    if (key.isEmpty() && !AiService::hasBackendProxy(provider)) {
        AppToast::warning(QStringLiteral("API anahtarı boş bırakılamaz."), {.title = QStringLiteral("Uyarı")});
        co_return false;
    }
    auto running = kaydetme.begin();
    if (!running)
        co_return false;
    if (!key.isEmpty()) {
        const bool saklandi = co_await AiService::setApiKey(provider, key);
        if (!saklandi) {
            // The protected store refused the key: nothing else changes and nothing says "saved".
            AppToast::error(QStringLiteral("API anahtarı güvenli depoya kaydedilemedi."), {.title = QStringLiteral("Hata")});
            co_return false;
        }
    }
    co_await AiService::setModel(provider, model);
    co_await AiService::setActiveProvider(provider);
    if (isClosed())
        co_return true;
    _durumYaz(provider, true);
    if (auto c = Di::findShared<AiController>(AiController::kTag))
        co_await c->reload();
    AppToast::success(AiCatalog::info(provider).name + QStringLiteral(" aktif edildi (Model: ") + model + QStringLiteral(")"),
                      {.title = QStringLiteral("Kaydedildi")});
    co_return true;
}

QCoro::Task<bool> AiAyarlariController::anahtarSil(AiProvider provider)
{
    auto self = keepAlive();
    auto running = silme.begin();
    if (!running)
        co_return false;
    const bool ok = co_await AiService::clearApiKey(provider);
    if (isClosed())
        co_return ok;
    if (!ok) {
        // The key is still stored: the card keeps saying so.
        AppToast::error(QStringLiteral("API anahtarı silinemedi."), {.title = QStringLiteral("Hata")});
        co_return false;
    }
    _durumYaz(provider, false);
    if (auto c = Di::findShared<AiController>(AiController::kTag))
        co_await c->reload();
    co_return true;
}
