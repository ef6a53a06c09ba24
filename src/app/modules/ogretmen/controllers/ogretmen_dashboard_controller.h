#pragma once
// The teacher home's figures: the teacher's children, today's attendance entries of the chosen
// class against that class's children, the children of that class without today's day-end
// report, the meeting requests waiting for an answer and today's birthdays. Four reads side by
// side, never from the cache; a failed part keeps its last figure and marks `hata`.
#include "app/core/page/page_controller.h"
#include "platform/reactive/rx.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <optional>

class OgretmenDashboardController : public PageController {
public:
    Rx<std::optional<int>> toplamCocuk;     // all the teacher's classes
    Rx<std::optional<int>> sinifCocuk;      // the chosen class (all classes without a choice)
    Rx<std::optional<int>> yoklamaSayisi;   // today's entries of the chosen class
    Rx<std::optional<int>> eksikGunSonu;
    Rx<std::optional<int>> bekleyenGorusme;
    Rx<QStringList> dogumGunleri;
    Rx<bool> yukleniyor{false};
    Rx<bool> hata{false};

    QCoro::Task<> reload() override { return yukle(); }
    QCoro::Task<> yukle();

    // Tests set the clock; empty means the system's.
    static inline std::function<QDateTime()> _nowForTests;

protected:
    void onInit() override;

private:
    QCoro::Task<> cocuklarYukle(QDate bugun, std::shared_ptr<bool> hataVar, int nesil);
    QCoro::Task<> sinifYukle(QDate bugun, std::shared_ptr<bool> hataVar, int nesil);
    QCoro::Task<> gorusmeYukle(std::shared_ptr<bool> hataVar, int nesil);
    // The children rows of the last read, for counting the chosen class.
    QList<std::optional<qint64>> m_cocukSiniflari;
    bool m_cocuklarGeldi = false;
    int m_nesil = 0;
};
