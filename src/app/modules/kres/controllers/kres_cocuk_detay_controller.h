#pragma once
// One child's summary for the management's child page (one request: identity, health records,
// portfolio, attendance, payments, parents and figures) and the teachers' observation notes,
// loaded after it. Registered by its page under "cocuk-" and the child id, removed with it.
#include "app/core/page/page_controller.h"
#include "app/records/kres/cocuk_ozeti.h"
#include "app/records/ortak/gozlem_model.h"

#include <QList>
#include <QString>

#include <optional>

class KresCocukDetayController : public PageController {
public:
    // Never "empty": a summary without entries is still an answer.
    LoadState<CocukOzeti> ozet{[](const CocukOzeti &) { return false; }};
    LoadState<QList<GozlemNotu>> gozlemler;

    std::optional<qint64> cocukId() const { return _cocukId; }
    static qint64 kresId();

    // Loads the summary of the child, then starts the notes without waiting for them.
    QCoro::Task<> yukle(qint64 cocukId);
    QCoro::Task<> gozlemYukle();
    QCoro::Task<> reload() override;

private:
    std::optional<qint64> _cocukId;
};
