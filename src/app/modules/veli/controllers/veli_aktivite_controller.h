#pragma once
// The activities of the active child's class that need the parents' consent, and the parent's
// decision on each. A decision is sent only for the child whose list is on screen, and only for
// an activity of that list; a refused decision puts the activity back as it was.
#include "app/core/page/page_controller.h"
#include "app/modules/ortak/models/aktivite_model.h"
#include "platform/reactive/rx.h"

#include <QSet>

#include <optional>

class VeliAktivitelerController : public PageController {
public:
    LoadState<QList<AktiviteModel>> aktiviteler;
    // Activities whose decision is being saved; each keeps its own progress row.
    Rx<QSet<qint64>> kararVeriliyor;

    static QString cacheKey(qint64 cocukId) { return QStringLiteral("aktiviteler:cocuk=") + QString::number(cocukId); }
    static AktiviteIzinDurum durumOf(const QString &kod);
    // Pending first, then by date, earliest first.
    static QList<AktiviteModel> sirali(QList<AktiviteModel> l);
    static QString ucretMetni(double ucret);

    QCoro::Task<> yukle(bool forceRefresh = false);
    QCoro::Task<> reload() override;
    QCoro::Task<bool> kararVer(qint64 aktiviteId, QString kod);

protected:
    void onInit() override;

private:
    std::optional<qint64> _cocuk;
    bool _basladi = false;
};
