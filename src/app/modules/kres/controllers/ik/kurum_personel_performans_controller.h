#pragma once
// 360-degree performance reviews of the staff: the three scores, the competencies and KPI
// targets of each review, the averages and their bands; adding and deleting a review.
#include "app/modules/kres/controllers/ik/kurum_personel_ik.h"

#include <QPair>
#include <QStringList>

class KurumPersonelPerformansController : public KurumPersonelIkController {
public:
    LoadState<IkListe> degerlendirmeler;
    SaveAction kaydetme;
    SaveAction silme;

    QCoro::Task<> load(bool force = false) override;
    void sifirla() override;

    // The mean of the overall scores; reviews without one are left out. 0 without any.
    double ortalamaPuan() const;
    // Each reviewed staff member's mean, in the order of their first review; reviews without
    // an overall score are left out, and so is a person who has only such reviews.
    QList<QPair<qint64, double>> personelOrtalamalari() const;

    QCoro::Task<bool> ekle(IkKayit body);
    QCoro::Task<bool> sil(qint64 id);

    static const QStringList &yetkinlikAdlari();
    // "🌟 Mükemmel" from 4.5, "✅ İyi" from 3.5, "🟡 Orta" from 2.5, "🟠 Gelişim Gerek" from 1.5,
    // else "🔴 Yetersiz".
    static QString bant(double puan);
    // The overall score of a review, absent when it has none.
    static std::optional<double> genelPuan(const IkKayit &r);
    // The KPI targets (a list, or JSON text of one) and the competencies (an object, or JSON
    // text of one); nothing when they do not read.
    static IkListe kpiler(const IkKayit &r);
    static IkKayit yetkinlikler(const IkKayit &r);
    // Achieved over target, within 0..1.5; 0 for a target of 0 or less (a missing target is 1).
    static double kpiOrani(const IkKayit &kpi);
};
