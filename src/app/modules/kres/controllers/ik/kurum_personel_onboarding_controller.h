#pragma once
// Induction of newly hired staff: the processes with their task checklists (the backend's),
// starting a process and ticking a task off, and the probation periods that end soon.
#include "app/modules/kres/controllers/ik/kurum_personel_ik.h"

#include <QDateTime>

class KurumPersonelOnboardingController : public KurumPersonelIkController {
public:
    LoadState<IkListe> surecler;
    SaveAction baslatma;
    SaveAction gorevIslemi;

    QCoro::Task<> load(bool force = false) override;
    void sifirla() override;

    // The processes in progress ("devam_ediyor").
    IkListe aktifler() const;
    // Of those, the ones whose probation has not ended and ends within seven days of `simdi`.
    IkListe denemeYaklasanlar(const QDateTime &simdi = QDateTime::currentDateTime()) const;
    int tamamlananSayisi() const;
    // Share of done tasks, 0 to 1.
    static double ilerleme(const IkKayit &surec);
    // A task is done when "tamamlandi" is true or 1 (a number or a text).
    static bool gorevTamam(const boost::json::value &gorev);
    // When the probation ends: a date alone stands for its midnight.
    static std::optional<QDateTime> denemeBitis(const IkKayit &surec);
    // The whole days left, truncated toward zero ("doldu" below one day); `gun` gets the count.
    static QString kalanMetni(const QDateTime &bitis, const QDateTime &simdi, int *gun = nullptr);
    // The staff who have a process that is not cancelled: no second one is started for them.
    QSet<qint64> surecliPersonel() const;

    QCoro::Task<bool> baslat(qint64 personelId, std::optional<qint64> mentorId);
    QCoro::Task<bool> gorevTamamla(qint64 surecId, int gorevIndex);
};
