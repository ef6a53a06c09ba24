#pragma once
// One child's day-end report for one day: the class's children, the chosen child, the day,
// the stored record and the form's values, and the two saves (one child, the whole class).
//
// The form is only ever filled with the record of the child and day it shows: an answer for
// an earlier choice is dropped, and while the record of a newly chosen child or day is not
// known (loading, or a load that failed with nothing cached) the form is empty and
// `formHazir()` is false, so no save can write one child's values under another. Likewise the
// class-wide apply waits for the children of the class chosen now.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ortak/cocuk_model.h"
#include "app/records/ortak/gun_sonu_model.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class OgretmenGunSonuController : public PageController {
public:
    OgretmenGunSonuController(std::optional<int> cocukArg = {}, std::optional<int> sinifArg = {});

    // The children of `sinifId`; back to a first load when the class changes.
    LoadState<QList<CocukModel>> cocuklar;
    Rx<std::optional<CocukModel>> secilen;
    Rx<QDateTime> tarih{QDateTime::currentDateTime()};
    // The stored report of `secilen` on `tarih` (an empty optional: the day has none); back to
    // a first load when the child or the day changes.
    LoadState<std::optional<GunSonuModel>> mevcut;
    // The single save and the class-wide apply share it: neither runs beside the other.
    SaveAction kaydetme;
    Rx<std::optional<int>> sinifId;

    Rx<std::optional<OgunSonuc>> kahvalti, ogle, ikindi;
    Rx<QString> mamaNot;
    Rx<std::optional<UykuSonuc>> uyku;
    Rx<std::optional<QString>> uykuBaslangic, uykuBitis;
    Rx<std::optional<BezSonuc>> bez;
    Rx<std::optional<TuvaletSonuc>> tuvalet;
    Rx<std::optional<MoodSonuc>> mood;
    Rx<QString> genelNot;

    // True while the form holds the record (or the known absence of one) of `secilen` on
    // `tarih`; false while it loads and after a failed load for that choice.
    bool formHazir() const { return mevcut.hasValue(); }
    // The children of the class chosen now are in: what the class-wide apply writes to.
    bool cocuklarHazir() const { return cocuklar.phase() == LoadPhase::data || cocuklar.phase() == LoadPhase::empty; }

    QCoro::Task<> cocuklarYukle(bool forceRefresh = false);
    QCoro::Task<> secilenDegisti(CocukModel child);
    QCoro::Task<> mevcutuYukle(bool forceRefresh = false);
    void sinifSec(int id);
    QCoro::Task<bool> kaydet();
    QCoro::Task<bool> tumSinifaUygula();
    QCoro::Task<> tarihiDegistir(QDateTime yeni);

    QString tarihStr() const;
    QString _key(qint64 cocukId) const;
    static bool _isToday(const QDateTime &t);
    // "HH:mm" of a stored time (longer texts cut to five characters; empty reads as unset).
    static std::optional<QString> saatOf(const std::optional<QString> &stored);
    // The sleep start and end as a pair that is not backwards.
    bool uykuSaatleriGecerli() const;

    // A retry: the children when they could not be read, else the report.
    QCoro::Task<> reload() override;

protected:
    void onInit() override;

private:
    void formuDoldur(const std::optional<GunSonuModel> &kayit);
    void dashboardOzetiniTazele();
    void cocuklarGeldi();

    std::optional<int> _cocukArg;
    std::optional<int> _sinifArg;
    quint64 _doldurulan = 0;
    quint64 _cocukSurumu = 0;
};
