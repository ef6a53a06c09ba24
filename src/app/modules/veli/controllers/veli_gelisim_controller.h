#pragma once
// The active child's development reports (cached two hours per child), the guidance notes, the
// period filter and the parent's confirmation of a report. A change of child starts from
// nothing: a failed load then is an error, never the previous child's reports or notes.
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_actions.h"
#include "app/records/ortak/gelisim_model.h"
#include "app/records/ortak/rehberlik_model.h"
#include "platform/reactive/rx.h"

#include <QSet>

#include <optional>

class VeliGelisimController : public PageController {
public:
    LoadState<QList<GelisimRapor>> raporlar;
    LoadState<QList<RehberlikKaydi>> rehberlik;
    Rx<std::optional<QString>> secilenDonem;
    // The parent's confirmation of each report (by id).
    SaveActions<qint64> onaylar;
    // The download of each report's PDF (by id).
    SaveActions<qint64> indirmeler;

    static QStringList donemlerOf(const QList<GelisimRapor> &raporlar);
    QStringList donemler() const;
    QList<GelisimRapor> filtreliRaporlar() const;

    QCoro::Task<> yukle(bool forceRefresh = false);
    QCoro::Task<> reload() override;
    QCoro::Task<bool> onayla(qint64 id);
    // Saves the report's PDF under a name made from its title, never with its path parts.
    QCoro::Task<> pdfIndir(GelisimRapor rapor);

protected:
    void onInit() override;

private:
    LoadScope<std::optional<qint64>> _kapsam;   // the child
};
