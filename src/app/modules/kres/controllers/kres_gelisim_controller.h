#pragma once
// The management's development reports: every child's or one child's reports (cached per
// filter), the children for the filter row and the report dialog, and saving a report.
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ortak/cocuk_model.h"
#include "app/records/ortak/gelisim_model.h"
#include "platform/reactive/rx.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class KresGelisimController : public PageController {
public:
    // What the report dialog gives to save.
    struct RaporGirdisi {
        std::optional<qint64> id;   // none: a new report
        qint64 cocukId = 0;
        QDate tarih;
        QString baslik;
        std::optional<QString> donem;
        std::optional<int> dil, sosyal, motor, bilissel, ozbakim;
        std::optional<QString> genelYorum;
        std::optional<QString> oneriler;
    };

    LoadState<QList<GelisimRapor>> raporlar;
    LoadState<QList<CocukModel>> cocuklar;
    Rx<std::optional<qint64>> seciliCocukId;
    SaveAction kaydetme;

    static QString cacheKey(std::optional<qint64> cocukId);
    static QList<GelisimRapor> raporlariOku(const boost::json::value &data);

    // Another child (none: every child): its reports, the answers still under way for the
    // previous choice dropped.
    void cocukSec(std::optional<qint64> cocukId);
    QCoro::Task<> yukle(bool forceRefresh = false);
    QCoro::Task<> cocuklariYukle();
    void cocuklariYenile() { spawn(cocuklariYukle()); }
    QCoro::Task<> reload() override;
    QCoro::Task<bool> kaydet(RaporGirdisi girdi);

protected:
    void onInit() override;

private:
    LoadScope<std::optional<qint64>> m_kapsam;
};
