#pragma once
// The assistant's conversation: in memory only, gone when the screen closes or the chat is
// cleared. One question is in flight at a time; the last 12 entries that are not error
// reports go with it as history.
#include "app/core/page/load_state.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/modules/ai/services/ai_service.h"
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

// The active provider, its model, and whether it can be asked (a stored key or the built-in
// proxy).
struct AiDurum {
    AiProvider provider = AiProvider::gemini;
    QString model;
    bool hasKey = false;
    bool operator==(const AiDurum &) const = default;
};

class AiController : public PageController {
public:
    static inline const QString kTag = QStringLiteral("kurum_ai");
    static inline const QString kGreeting = QStringLiteral(
        "Merhaba 👋 Ben **Zivezov Idar AI**. Erken çocukluk eğitimi, sınıf yönetimi, veli iletişimi, sağlık ve "
        "etkinlik planlaması konularında size yardımcı olabilirim. Nasıl başlayalım?");
    static const QStringList &suggestions();
    static constexpr int kHistory = 12;

    RxList<AiChatMessage> messages;
    // One question in flight at a time.
    SaveAction sending;
    // The settings as last read; before the first read: gemini, no model, no key.
    LoadState<AiDurum> durum{[](const AiDurum &) { return false; }};
    // The composer's text (the view's field follows it both ways).
    Rx<QString> composer;

    // Tracked reads of durum.
    bool hasKey() const { return durum.valueOr().value_or(AiDurum{}).hasKey; }
    AiProvider provider() const { return durum.valueOr().value_or(AiDurum{}).provider; }
    QString model() const { return durum.valueOr().value_or(AiDurum{}).model; }
    QString providerName() const { return AiCatalog::info(provider()).shortName; }

    // Reads the settings again (the newest read wins).
    QCoro::Task<> reload() override;
    QCoro::Task<> refreshSettings() { return reload(); }
    QCoro::Task<> clearChat();
    void sendCurrent();
    QCoro::Task<> sendPrompt(QString text);

protected:
    void onInit() override;

private:
    QCoro::Task<> _bootstrap();
};
