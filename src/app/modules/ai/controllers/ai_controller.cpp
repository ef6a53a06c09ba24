#include "app/modules/ai/controllers/ai_controller.h"

#include "app/core/ui/app_toast.h"

const QStringList &AiController::suggestions()
{
    static const QStringList s = {
        QStringLiteral("4-5 yaş için haftalık etkinlik planı öner"),
        QStringLiteral("Çocuklar için 1 haftalık örnek yemek menüsü hazırla"),
        QStringLiteral("Veliye uyum süreciyle ilgili bilgilendirme mesajı yaz"),
        QStringLiteral("Bahar temalı sınıf etkinliği fikirleri ver"),
    };
    return s;
}

void AiController::onInit()
{
    spawn(_bootstrap());
}

QCoro::Task<> AiController::_bootstrap()
{
    auto self = keepAlive();
    co_await refreshSettings();
    if (isClosed())
        co_return;
    if (messages.peek().isEmpty())
        messages.append(AiChatMessage{QStringLiteral("assistant"), kGreeting, QDateTime::currentDateTime(), false});
}

QCoro::Task<> AiController::reload()
{
    auto self = keepAlive();
    const LoadTicket ticket = durum.begin([this] { return !isClosed(); });
    const AiProvider p = co_await AiService::getActiveProvider();
    const QString m = co_await AiService::getModel(p);
    const std::optional<QString> key = co_await AiService::getApiKey(p);
    if (!ticket.current())
        co_return;
    durum.setValue(AiDurum{p, m, key.has_value() || AiService::hasBackendProxy(p)});
}

QCoro::Task<> AiController::clearChat()
{
    auto self = keepAlive();
    messages.clear();
    co_await _bootstrap();
}

void AiController::sendCurrent()
{
    const QString text = composer.peek().trimmed();
    if (text.isEmpty() || sending.peekBusy())
        return;
    composer = QString();
    spawn(sendPrompt(text));
}

QCoro::Task<> AiController::sendPrompt(QString text)
{
    auto self = keepAlive();
    if (text.trimmed().isEmpty() || sending.peekBusy())
        co_return;
    if (!durum.valueOr().value_or(AiDurum{}).hasKey) {
        AppToast::warning(QStringLiteral("Önce sağ üstteki ayarlardan API anahtarınızı girin."),
                          {.title = QStringLiteral("API Anahtarı Gerekli")});
        co_return;
    }
    auto running = sending.begin();
    if (!running)
        co_return;
    messages.append(AiChatMessage{QStringLiteral("user"), text, QDateTime::currentDateTime(), false});

    QList<AiTurn> history;
    const QList<AiChatMessage> &all = messages.peek();
    for (qsizetype i = all.size() - 1; i >= 0 && history.size() < kHistory; --i) {
        if (!all[i].isError)
            history.prepend(AiTurn{all[i].role, all[i].content});
    }

    AiChatMessage answer{QStringLiteral("assistant"), QString(), QDateTime(), false};
    try {
        answer.content = co_await AiService::sendMessage(history);
    } catch (const AiException &e) {
        answer.content = QStringLiteral("⚠️ ") + e.message;
        answer.isError = true;
    } catch (const std::exception &e) {
        answer.content = QStringLiteral("⚠️ Beklenmeyen hata: ") + QString::fromUtf8(e.what());
        answer.isError = true;
    }
    if (isClosed())
        co_return;
    answer.time = QDateTime::currentDateTime();
    messages.append(answer);
}
