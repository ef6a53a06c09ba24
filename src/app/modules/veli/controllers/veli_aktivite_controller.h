#pragma once
// The activities of the active child's class that need the parents' consent, and the parent's
// decision on each. A decision is sent for the child whose card it was given on, also when the
// active child changed meanwhile; for the child on screen only for an activity of its list. A
// refused decision puts the activity back as it was.
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_actions.h"
#include "app/records/ortak/aktivite_model.h"
#include "platform/reactive/rx.h"

#include <QSet>

#include <optional>

class VeliAktivitelerController : public PageController {
public:
    LoadState<QList<AktiviteModel>> aktiviteler;
    // The decision on each activity (by activity id); each keeps its own progress row.
    SaveActions<qint64> kararlar;

    static QString cacheKey(qint64 cocukId) { return QStringLiteral("aktiviteler:cocuk=") + QString::number(cocukId); }
    static AktiviteIzinDurum durumOf(const QString &kod);
    // Pending first, then by date, earliest first.
    static QList<AktiviteModel> sirali(QList<AktiviteModel> l);
    static QString ucretMetni(double ucret);

    QCoro::Task<> yukle(bool forceRefresh = false);
    QCoro::Task<> reload() override;
    QCoro::Task<bool> kararVer(qint64 cocukId, qint64 aktiviteId, QString kod);
    // The child whose activities `aktiviteler` holds (or is loading); none without a child.
    std::optional<qint64> listeninCocugu() const { return _kapsam.key().value_or(std::nullopt); }

protected:
    void onInit() override;

private:
    LoadScope<std::optional<qint64>> _kapsam;   // the child
};
