#pragma once
// The teacher home's figures: the children of the teacher's classes, today's attendance entries
// of the chosen class against that class's children, the children of that class without
// today's day-end report, the meeting requests waiting for an answer and today's birthdays.
// Three reads side by side, never from the cache; a failed part keeps its last figure and
// marks `hata()`. The class figures follow the chosen class: a change reloads them, and
// figures read for another class are not shown as this one's.
#include "app/core/page/page_controller.h"
#include "platform/reactive/rx.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

class OgretmenDashboardController : public PageController {
public:
    // The children of the teacher's classes, as the figures need them.
    struct CocukOzeti {
        int toplam = 0;
        QList<std::optional<qint64>> siniflar;   // each child's class, in list order
        QStringList dogumGunleri;
    };
    // Today's figures of one class (none: no class chosen).
    struct SinifOzeti {
        std::optional<qint64> sinif;
        int yoklama = 0;
        std::optional<int> eksik;
    };

    LoadState<CocukOzeti> cocuklar{[](const CocukOzeti &) { return false; }};
    LoadState<SinifOzeti> sinifOzeti{[](const SinifOzeti &) { return false; }};
    LoadState<int> gorusmeler{[](const int &) { return false; }};

    // The figures as the page shows them; none while not known (the page shows progress).
    std::optional<int> toplamCocuk() const;     // all the teacher's classes
    std::optional<int> sinifCocuk() const;      // the chosen class (all classes without a choice)
    std::optional<int> yoklamaSayisi() const;   // today's entries of the chosen class
    std::optional<int> eksikGunSonu() const;
    std::optional<int> bekleyenGorusme() const;
    QStringList dogumGunleri() const;
    // Some part of the last load failed.
    bool hata() const;
    bool yukleniyor() const;

    QCoro::Task<> reload() override { return yukle(); }
    QCoro::Task<> yukle();

    // Tests set the clock; empty means the system's.
    static inline std::function<QDateTime()> _nowForTests;

protected:
    void onInit() override;

private:
    QCoro::Task<> cocuklarYukle(QDate bugun);
    QCoro::Task<> sinifYukle(QDate bugun);
    QCoro::Task<> gorusmeYukle();
    // The chosen class when the figures of sinifOzeti are that class's.
    bool sinifGuncel() const;
};
