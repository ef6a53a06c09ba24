#pragma once
// 360-degree performance reviews of the staff: the three scores, the competencies and KPI
// targets of each review, the averages and their bands; adding and deleting a review.
#include "app/modules/kres/controllers/ik/kurum_personel_ik.h"
#include "app/records/kres/personel_performans_kayitlari.h"

#include <QPair>
#include <QStringList>

class KurumPersonelPerformansController : public KurumPersonelIkController {
public:
    LoadState<QList<PerformansDegerlendirmesi>> degerlendirmeler;
    SaveAction kaydetme;
    SaveAction silme;

    QCoro::Task<> load(bool force = false) override;
    void sifirla() override;

    // The mean of the overall scores; reviews without one are left out. 0 without any.
    double ortalamaPuan() const;
    // Each reviewed staff member's mean, in the order of their first review; reviews without
    // an overall score are left out, and so is a person who has only such reviews.
    QList<QPair<qint64, double>> personelOrtalamalari() const;

    // A KPI target of a new review.
    struct YeniKpi {
        QString ad;
        double hedef = 0, gerceklesen = 0;
        QString birim;
    };
    // A new review of `personelId` for the quarter `donem`: the three scores, the competency
    // scores by name, the KPI targets and the notes.
    struct YeniDegerlendirme {
        qint64 personelId = 0;
        QString donem;
        double yonetici = 0, akran = 0, oz = 0;
        QList<QPair<QString, double>> yetkinlikler;
        QList<YeniKpi> kpiler;
        QString notlar;
    };
    QCoro::Task<bool> ekle(YeniDegerlendirme d);
    QCoro::Task<bool> sil(qint64 id);

    static const QStringList &yetkinlikAdlari();
    // "🌟 Mükemmel" from 4.5, "✅ İyi" from 3.5, "🟡 Orta" from 2.5, "🟠 Gelişim Gerek" from 1.5,
    // else "🔴 Yetersiz".
    static QString bant(double puan);
};
