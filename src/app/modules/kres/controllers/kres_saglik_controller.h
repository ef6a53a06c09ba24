#pragma once
// The management's health page: the health records it keeps (kind filter on the backend,
// search on the device), the vaccines due in the next 30 days, and the parents' instructions
// of one chosen child with the nursery's decision on each.
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/core/page/save_actions.h"
#include "app/records/ortak/saglik_models.h"
#include "app/records/kres/kres_saglik_kaydi.h"
#include "platform/reactive/rx.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class KresSaglikController : public PageController {
public:
    static inline const QString kTumu = QStringLiteral("Tümü");

    LoadState<QList<KresSaglikKaydi>> kayitlar;
    LoadState<QList<KresAsi>> asilar;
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
    // `simdi`.
    static QList<KresAsi> yaklasanlar(const QList<KresAsi> &asilar, const QDateTime &simdi);

    QList<KresSaglikKaydi> kayitlarFiltrelenmis() const;
    qint64 sayiByTip(const QString &code) const;
    QList<KresAsi> yaklasanAsilar() const;

    using PageController::load;
    QCoro::Task<> load();
    QCoro::Task<> asilariYukle();
    QCoro::Task<> reload() override;
    void setTip(const QString &code);
    void setArama(const QString &text) { arama = text; }
    // A record as the add sheet gives it; the fields of the other kinds are left out.
    struct Yeni {
        qint64 cocukId = 0;
        QString cocukAdi;
        QString tip;   // "ilac", "boy_kilo" or "ates"
        QDate tarih;
        QString ilacAdi, doz, aciklama;            // a medicine
        std::optional<double> boyCm, kiloKg;       // a measurement
        std::optional<double> derece;              // a fever
        QString notMetni;                          // a measurement's or a fever's note
    };
    QCoro::Task<bool> ekle(Yeni yeni);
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
