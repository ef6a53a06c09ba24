#pragma once
// The assistant's settings screen: the provider being edited with its model and stored key,
// each provider's key status, and the two writes (save and activate, delete a key). Nothing is
// stored until one of the writes runs.
#include "app/core/page/load_state.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/modules/ai/services/ai_service.h"

#include <QMap>
#include <QString>

struct AiAyarSecimi {
    AiProvider provider = AiProvider::gemini;
    QString model;
    QString anahtar;   // the user's stored key, empty when none
    bool operator==(const AiAyarSecimi &) const = default;
};

class AiAyarlariController : public PageController {
public:
    // The provider being edited: the active one at first, then the newest one chosen (a late
    // read for an earlier choice is dropped).
    LoadState<AiAyarSecimi> secim{[](const AiAyarSecimi &) { return false; }};
    // Whether a key is stored, per provider.
    LoadState<QMap<AiProvider, bool>> anahtarDurumu{[](const QMap<AiProvider, bool> &) { return false; }};
    SaveAction kaydetme;
    SaveAction silme;

    bool anahtarVar(AiProvider p) const;

    // The active provider, its model and key, and every provider's key status.
    QCoro::Task<> reload() override;
    QCoro::Task<> saglayiciSec(AiProvider provider);
    // Stores the key (when given), the model and the active provider; false when nothing was
    // stored (an empty key without a built-in one, or a store that refused the key).
    QCoro::Task<bool> kaydet(AiProvider provider, QString model, QString anahtar);
    // Removes the provider's stored key; false (and the key kept) when the store refused.
    QCoro::Task<bool> anahtarSil(AiProvider provider);

protected:
    void onInit() override { spawn(reload()); }

private:
    void _durumYaz(AiProvider provider, bool var);
};
