#pragma once
// The active child's attendance of the last 60 days with its statistic, the parents' absence
// notices, filing and withdrawing a notice. Records and statistic load together: if either read
// fails the page shows an error, never "no records" or a rate of 0.
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_actions.h"
#include "app/core/page/save_action.h"
#include "app/records/ortak/yoklama_model.h"
#include "platform/reactive/rx.h"

#include <QDate>
#include <QSet>

#include <optional>

struct VeliDevamVerisi {
    QList<YoklamaKaydi> kayitlar;
    YoklamaIstatistik istatistik;
    bool bos = false;        // no active child
    bool isEmpty() const { return bos; }
    // {"yoklamalar": [...], "istatistik": {...}}
    static VeliDevamVerisi oku(const boost::json::value &data);
};

class VeliDevamController : public PageController {
public:
    // Reason codes of a notice in menu order, with their labels.
    static const QList<std::pair<QString, QString>> &sebepler();
    static QString sebepEtiketi(const QString &kod);
    static QString durumEtiketi(YoklamaDurum d);

    LoadState<VeliDevamVerisi> devam;
    LoadState<QList<VeliIzinBildirim>> izinler;
    // The withdrawal of each notice (by id): its delete button waits while it runs.
    SaveActions<qint64> silme;
    SaveAction bildirme;

    QCoro::Task<> yenile();
    QCoro::Task<> reload() override;
    // Files a notice for `cocukId`: the child the form was opened for, whoever is active when it
    // is sent.
    QCoro::Task<bool> izinOlustur(std::optional<qint64> cocukId, std::optional<QString> aciklama, QDate baslangic, QDate bitis,
                                  QString sebep);
    QCoro::Task<bool> izinSil(qint64 id);

    // Percentage points of the last 30 days' rate against the 30 days before; none with fewer
    // than six records or when either part is empty.
    static std::optional<double> katilimTrendi(const QList<YoklamaKaydi> &kayitlar, const QDateTime &simdi);
    // The newest records in an unbroken run of absent or sick days.
    static int ardisikDevamsizlik(const QList<YoklamaKaydi> &kayitlar);
    static double katilim(const QList<YoklamaKaydi> &kayitlar);

protected:
    void onInit() override;

private:
    LoadScope<std::optional<qint64>> _kapsam;   // the child
};
