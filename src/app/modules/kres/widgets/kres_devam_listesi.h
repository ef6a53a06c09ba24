#pragma once
// The day's children of the management's attendance page: one painted row per child (the mark's
// icon, name, class, "İşaretlenmedi" while unmarked, the five mark chips), so a day of any size
// costs the rows on screen. Keys on the row of the keyboard: 1 to 5 or Left / Right choose the
// mark.
#include "app/core/ui/list/app_page_list.h"
#include "app/records/kres/devam_kayitlari.h"

#include <memory>

class KresDevamsizlikController;

struct DevamSatiri {
    qint64 id = 0;
    QString ad;
    QString sinif;
    QString kod;   // the mark's wire code, empty while unmarked
    bool operator==(const DevamSatiri &) const = default;
};

class KresDevamListesi : public AppPageList<DevamSatiri> {
public:
    KresDevamListesi(std::shared_ptr<KresDevamsizlikController> c, const QList<DevamCocugu> &satirlar,
                     QWidget *parent = nullptr);

    // The glyph of a status code ("var", "gec", ...), on its chip and in the report.
    static char32_t durumIkonu(const QString &kod);

    // The first row named `ad`, -1 when none.
    int satirOf(const QString &ad) const;
    // Where row `row` shows the chip of mark `kod` (viewport coordinates; empty when none).
    QRect cipAlani(int row, const QString &kod) const;

private:
    void durumlariUygula();
    bool tus(QKeyEvent *e);

    std::shared_ptr<KresDevamsizlikController> m_c;
};

// One child of the month's report: the counts and the present share.
struct DevamRaporSatiri {
    QString ad;
    qint64 geldi = 0, gelmedi = 0, izinli = 0;
    int oran = 0;   // present share in percent
    bool operator==(const DevamRaporSatiri &) const = default;
};

// The month report's children, one painted card each (name, share, bar, the three counts).
class KresDevamRaporListesi : public AppPageList<DevamRaporSatiri> {
public:
    explicit KresDevamRaporListesi(const QList<DevamRaporCocugu> &satirlar, QWidget *parent = nullptr);
    // What a row shows of a report's child ("-" without a name).
    static DevamRaporSatiri satir(const DevamRaporCocugu &cocuk);
};
