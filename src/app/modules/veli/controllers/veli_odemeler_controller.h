#pragma once
// The active child's fee instalments of the chosen period (all periods when none is chosen),
// with the backend's summary, the child's contracts and scholarships, and the parent's actions
// on one instalment: paying it online by card, uploading a bank-transfer receipt and producing
// the cash-in receipt. A failed read is an error with a retry, never "no instalments" or "no
// contract".
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_actions.h"
#include "app/records/ortak/odeme_model.h"
#include "platform/reactive/rx.h"

#include <QDate>
#include <QStringList>

#include <optional>
#include <utility>

struct VeliOdemeSayfa {
    QList<OdemeModel> odemeler;
    QStringList donemler;
    std::optional<OdemeOzet> ozet;
    bool isEmpty() const { return odemeler.isEmpty(); }
    // {"odemeler": [...], "donemler": [...], "ozet": {...}}
    static VeliOdemeSayfa oku(const boost::json::value &data);
};

struct VeliSozlesmeler {
    QList<SozlesmeModel> sozlesmeler;
    QList<BursModel> burslar;
    bool isEmpty() const { return sozlesmeler.isEmpty() && burslar.isEmpty(); }
    static VeliSozlesmeler oku(const boost::json::value &data);
};

class VeliOdemelerController : public PageController {
public:
    LoadState<VeliOdemeSayfa> odemeler;
    LoadState<VeliSozlesmeler> sozlesmeler;
    // None: all periods.
    Rx<std::optional<QString>> seciliDonem;
    // The child's periods from its latest answer: the chips stay while another period loads.
    Rx<QStringList> donemler;
    // One card payment start and one receipt upload per instalment at a time.
    SaveActions<qint64> kartla;
    SaveActions<qint64> dekont;

    // The payment started last, until the backend reports it paid; in memory only.
    const std::optional<QString> &bekleyenIslemId() const { return _bekleyenIslemId; }

    QCoro::Task<> yukle(bool forceRefresh = false);
    // A refresh of the page also asks for the outcome of a started card payment.
    QCoro::Task<> reload() override;
    void donemSec(std::optional<QString> donem);
    // After a start whose answer never came, the instalment is read back first: one the backend
    // holds as paid is shown paid rather than offered again.
    QCoro::Task<> kartlaOde(OdemeModel odeme);
    // The instalment is paid in the answer shown now.
    bool odendi(qint64 odemeId) const;
    QCoro::Task<bool> dekontYukle(qint64 odemeId, QString dosya);
    QCoro::Task<> makbuzUret(OdemeModel odeme);
    void sozlesmeBelgesiAc(const QString &adres);

    static QString cacheKey(qint64 cocukId, const std::optional<QString> &donem);
    // Whole days from today to the due day; none when the due date could not be read.
    static std::optional<int> vadeFarkGun(const OdemeModel &o, QDate bugun = QDate::currentDate());
    static bool gecikmis(const OdemeModel &o, QDate bugun = QDate::currentDate());
    static bool vadeYaklasiyor(const OdemeModel &o, QDate bugun = QDate::currentDate());
    // Overdue first, then due within a week, then later, then paid (latest payment first);
    // instalments without a readable due date come after the dated unpaid ones.
    static QList<OdemeModel> sirala(QList<OdemeModel> liste, QDate bugun = QDate::currentDate());

protected:
    void onInit() override;

private:
    // Another child was chosen since the last load: the next reload is that child's first.
    bool _cocukDegisti = false;
    QCoro::Task<> bekleyenOnlineKontrol();

    LoadScope<std::optional<qint64>> _kapsam;   // the child
    LoadScope<std::pair<std::optional<qint64>, std::optional<QString>>> _donemKapsam;   // the child's period
    std::optional<QString> _bekleyenIslemId;
};
