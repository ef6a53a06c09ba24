#pragma once
// The institution's menu as the teacher enters it: one day's menu in daily mode and a month of
// menus at a glance. What the teacher types is kept per day until it is saved, so moving to
// another day never carries it over and a background refresh never overwrites it; a day or
// month no longer shown never receives a late answer. Open meal pages share one controller.
#include "app/core/page/load_state.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ortak/yemek_menu_model.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QDate>
#include <QHash>
#include <QMap>

#include <array>
#include <optional>

class OgretmenYemekController : public PageController {
public:
    using Ogunler = std::array<QString, 4>;   // breakfast, lunch, afternoon snack, notes

    Rx<QDate> tarih{QDate::currentDate()};
    // The shown day's menu; none is a day without a menu.
    LoadState<std::optional<YemekMenuModel>> menu{[](const std::optional<YemekMenuModel> &) { return false; }};
    Rx<bool> aylikMod{false};
    Rx<QDate> ay{QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1)};
    // The shown month's menus by "yyyy-MM-dd".
    LoadState<QMap<QString, YemekMenuModel>> aylik{[](const QMap<QString, YemekMenuModel> &) { return false; }};
    SaveAction kaydetme;

    QString tarihStr() const { return tarih.peek().toString(QStringLiteral("yyyy-MM-dd")); }
    // What the fields of `gun` show: the typed text when there is some, else the menu's.
    Ogunler alanlar(const QDate &gun) const;
    void yaz(const QDate &gun, int alan, const QString &metin);
    bool taslakVar(const QDate &gun) const { return m_taslak.contains(gun); }

    QCoro::Task<> yukle(bool forceRefresh = false);
    QCoro::Task<> aylikYukle(bool forceRefresh = false);
    QCoro::Task<bool> kaydet();
    void gunSec(QDate gun);
    void onceki() { gunSec(tarih.peek().addDays(-1)); }
    void sonraki() { gunSec(tarih.peek().addDays(1)); }
    void aySec(QDate ilkGun);
    void modSec(bool aylikMi);
    QCoro::Task<> reload() override;

    static inline const QString tag = QStringLiteral("yemek_programi");

protected:
    void onInit() override { spawn(yukle()); }

private:
    QHash<QDate, Ogunler> m_taslak;
};
