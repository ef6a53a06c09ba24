#pragma once
// The nursery's personal-data deletion requests for a status filter, and settling a waiting
// one (complete: the child stays passive for good; cancel: the child is active again). A
// newer filter's load wins over an earlier one still under way; one settle runs at a time.
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/kres/kvkk_talep_model.h"
#include "platform/reactive/rx.h"

#include <QList>
#include <QPair>
#include <QString>
#include <boost/json/value.hpp>

class KresKvkkController : public PageController {
public:
    static inline const QString kTumu = QStringLiteral("tumu");

    LoadState<QList<KvkkTalepModel>> talepler;
    Rx<QString> durum{kTumu};
    SaveAction isleme;

    // (code, label) in the order the filter row shows them.
    static const QList<QPair<QString, QString>> &durumlar();
    static QList<KvkkTalepModel> talepleriOku(const boost::json::value &data);

    QCoro::Task<> yukle();
    QCoro::Task<> reload() override { return yukle(); }
    void durumSec(const QString &kod);
    // `islem` is "tamamla" or "iptal"; true when the server took it.
    QCoro::Task<bool> isle(qint64 talepId, QString islem);

protected:
    void onInit() override;

private:
    // The filter: another one shows nothing of the previous filter's rows while it loads.
    LoadScope<QString> m_kapsam;
};
