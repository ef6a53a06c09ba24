#pragma once
// "Sınıfım": the children of the teacher's classes, from the cache first and then the backend, with
// a search by name and a sort by name or age. Refreshes when the teacher returns to the page
// (at most every 30 s) and on a forced pull or retry.
#include "app/core/page/page_controller.h"
#include "app/records/ogretmen/ogretmen_cocuk_satiri.h"
#include "platform/reactive/rx.h"

class OgretmenSinifimController : public PageController {
public:
    enum class SortCol { ad, yas };

    LoadState<QList<OgretmenCocukSatiri>> cocuklar;
    Rx<QString> arama;
    Rx<SortCol> sortCol{SortCol::ad};
    Rx<bool> ascending{true};

    QCoro::Task<> reload() override { return yukle(true); }
    // A forced load asks the backend whatever the cache's age; its failure over a shown list
    // is reported with a toast.
    QCoro::Task<> yukle(bool forceRefresh = false);

    // The children whose "ad soyad" contains the trimmed, lower-cased search, in list order.
    QList<OgretmenCocukSatiri> filtreli() const;
    static QList<OgretmenCocukSatiri> filtrele(const QList<OgretmenCocukSatiri> &list, const QString &arama);
    // The same column again flips the direction; another one sorts ascending by it.
    void sort(SortCol col);
    static QList<OgretmenCocukSatiri> sirala(QList<OgretmenCocukSatiri> list, SortCol col, bool ascending);

    // The table's allergies: longer than 22 characters, the first 20 and "…".
    static QString alerjiKisa(const QString &text)
    {
        return text.size() > 22 ? text.left(20) + QStringLiteral("…") : text;
    }

protected:
    void onInit() override;
};
