#pragma once
// The management's health page: the health records it keeps (kind filter on the backend,
// search on the device), the vaccines due in the next 30 days, and the parents' instructions
// of one chosen child with the nursery's decision on each.
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/core/page/save_actions.h"
#include "app/records/ortak/saglik_models.h"
#include "platform/reactive/rx.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class KresSaglikController : public PageController {
public:
    static inline const QString kTumu = QStringLiteral("Tümü");

    LoadState<QList<boost::json::object>> kayitlar;
    LoadState<QList<boost::json::object>> asilar;
    Rx<QString> tip{kTumu};
    Rx<QString> arama;
    LoadState<QList<VeliSaglikTalimat>> talimatlar;
    Rx<std::optional<qint64>> talimatCocukId;
    SaveAction eklemeIslemi;
    SaveActions<qint64> kararlar;

    // (code, label), "Tümü" first.
    static const QList<QPair<QString, QString>> &tipler();
    static QString tipAdi(const QString &code);
    static qint64 kresId();
    // The entries due from today (a date alone counts for the whole day) to 30 days after
    // `simdi`, each with "tarih" (the reminder date, else the date) and "baslik" set.
    static QList<boost::json::object> yaklasanlar(const QList<boost::json::object> &asilar, const QDateTime &simdi);

    QList<boost::json::object> kayitlarFiltrelenmis() const;
    qint64 sayiByTip(const QString &code) const;
    QList<boost::json::object> yaklasanAsilar() const;

    using PageController::load;
    QCoro::Task<> load();
    QCoro::Task<> asilariYukle();
    QCoro::Task<> reload() override;
    void setTip(const QString &code);
    void setArama(const QString &text) { arama = text; }
    QCoro::Task<bool> ekle(boost::json::object kayit);
    QCoro::Task<bool> sil(qint64 id, QString tip);
    void talimatCocukSec(std::optional<qint64> cocukId);
    QCoro::Task<> talimatlariYukle();
    QCoro::Task<bool> talimatDurumGuncelle(QString durum, qint64 id, std::optional<QString> kurumNotu);

protected:
    void onInit() override;

private:
    LoadScope<QString> m_tipKapsami;
    LoadScope<std::optional<qint64>> m_cocukKapsami;
};
