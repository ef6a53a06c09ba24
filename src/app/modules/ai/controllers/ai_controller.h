#pragma once
// The assistant's conversation: in memory only, gone when the screen closes or the chat is
// cleared. One question is in flight at a time; the last 12 entries that are not error
// reports go with it as history.
#include "app/modules/ai/services/ai_service.h"
#include "platform/reactive/controller.h"
#include "platform/reactive/rx.h"

#include <QDateTime>
#include <QString>

struct AiChatMessage {
    QString role;      // "user" or "assistant"
    QString content;
    QDateTime time;
    bool isError = false;
    bool operator==(const AiChatMessage &) const = default;
};

class AiController : public Controller {
public:
    static inline const QString kTag = QStringLiteral("kurum_ai");
    static inline const QString kGreeting = QStringLiteral(
        "Merhaba 👋 Ben **Zivezov Idar AI**. Erken çocukluk eğitimi, sınıf yönetimi, veli iletişimi, sağlık ve "
        "etkinlik planlaması konularında size yardımcı olabilirim. Nasıl başlayalım?");
    static const QStringList &suggestions();
    static constexpr int kHistory = 12;

    RxList<AiChatMessage> messages;
    Rx<bool> sending{false};
    Rx<bool> hasKey{false};
    Rx<AiProvider> provider{AiProvider::gemini};
    Rx<QString> model;
    // The composer's text (the view's field follows it both ways).
    Rx<QString> composer;

    QString providerName() const { return AiCatalog::info(provider()).shortName; }

    QCoro::Task<> refreshSettings();
    QCoro::Task<> clearChat();
    void sendCurrent();
    QCoro::Task<> sendPrompt(QString text);

protected:
    void onInit() override;

private:
    QCoro::Task<> _bootstrap();
};
