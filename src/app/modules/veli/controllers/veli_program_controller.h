#pragma once
// The day-by-day programmes of the parent: the active child's class lessons of a day, and the
// nursery's menu of a day. A change of day (or, for lessons, of child) starts from nothing, so
// a failed load then is an error, never the previous day's lessons or menu.
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/records/ortak/ders_model.h"
#include "app/records/ortak/yemek_menu_model.h"
#include "platform/reactive/rx.h"

#include <QDateTime>

#include <optional>

class VeliDersController : public PageController {
public:
    Rx<QDateTime> tarih{QDateTime::currentDateTime()};
    LoadState<QList<DersModel>> dersler;

    QString tarihStr() const { return tarih.peek().date().toString(QStringLiteral("yyyy-MM-dd")); }
    static QString cacheKey(std::optional<qint64> cocuk, const QString &gun);
    QCoro::Task<> yukle(bool forceRefresh = false);
    QCoro::Task<> reload() override;
    void onceki() { tarih = tarih.peek().addDays(-1); }
    void sonraki() { tarih = tarih.peek().addDays(1); }
    void gunSec(QDate gun);

    // Whether the lesson runs at `simdi`: today, both times readable, start <= now < end.
    static bool suAnMi(const DersModel &ders, const QDateTime &simdi);
    static std::optional<int> dakika(const std::optional<QString> &saat);

protected:
    void onInit() override;

private:
    LoadScope<std::pair<std::optional<qint64>, QString>> _kapsam;   // child, day
};

class VeliYemekController : public PageController {
public:
    VeliYemekController();

    Rx<QDateTime> tarih{QDateTime::currentDateTime()};
    // none: no menu for that day.
    LoadState<std::optional<YemekMenuModel>> menu;

    QString tarihStr() const { return tarih.peek().date().toString(QStringLiteral("yyyy-MM-dd")); }
    QCoro::Task<> yukle(bool forceRefresh = false);
    QCoro::Task<> reload() override;
    void onceki() { tarih = tarih.peek().addDays(-1); }
    void sonraki() { tarih = tarih.peek().addDays(1); }
    void gunSec(QDate gun);

protected:
    void onInit() override;

private:
    LoadScope<QString> _kapsam;   // the day
};
