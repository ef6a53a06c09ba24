#pragma once
// Induction of newly hired staff: the processes with their task checklists (the backend's),
// starting a process and ticking a task off, and the probation periods that end soon.
#include "app/modules/kres/controllers/ik/kurum_personel_ik.h"
#include "app/records/kres/personel_onboarding_kayitlari.h"

#include <QDateTime>

class KurumPersonelOnboardingController : public KurumPersonelIkController {
public:
    LoadState<QList<OnboardingSureci>> surecler;
    SaveAction baslatma;
    SaveAction gorevIslemi;

    QCoro::Task<> load(bool force = false) override;
    void sifirla() override;

    // The processes in progress ("devam_ediyor").
    QList<OnboardingSureci> aktifler() const;
    // Of those, the ones whose probation has not ended and ends within seven days of `simdi`.
    QList<OnboardingSureci> denemeYaklasanlar(const QDateTime &simdi = QDateTime::currentDateTime()) const;
    int tamamlananSayisi() const;
    // The whole days left, truncated toward zero ("doldu" below one day); `gun` gets the count.
    static QString kalanMetni(const QDateTime &bitis, const QDateTime &simdi, int *gun = nullptr);
    // The staff who have a process that is not cancelled: no second one is started for them.
    QSet<qint64> surecliPersonel() const;

    QCoro::Task<bool> baslat(qint64 personelId, std::optional<qint64> mentorId);
    QCoro::Task<bool> gorevTamamla(qint64 surecId, int gorevIndex);
};
