#pragma once
// Dismissals of staff: the records in their 180-day waiting period, the backend's statistics,
// dismissing, taking back into service, permanent anonymisation after the waiting period and
// the severance estimate.
#include "app/modules/kres/controllers/ik/kurum_personel_ik.h"
#include "app/records/kres/ik_cikarma_model.h"

#include <QDateTime>

class KurumPersonelCikarmaController : public KurumPersonelIkController {
public:
    LoadState<IkListe> cikarmalar;
    // The backend's statistics record.
    LoadState<CikarmaIstatistik> istatistik{[](const CikarmaIstatistik &) { return false; }};
    // Dismiss, reinstate and delete permanently never overlap.
    SaveAction islem;
    SaveAction tazminat;

    QCoro::Task<> load(bool force = false) override;
    // The dismissals whose waiting periods the warnings count.
    QCoro::Task<> uyariYukle(bool force) override;
    void sifirla() override;

    IkListe bekleyenler() const;
    IkListe suresiDolanlar(const QDateTime &simdi = QDateTime::currentDateTime()) const;
    IkListe suresiYaklasanlar(const QDateTime &simdi = QDateTime::currentDateTime()) const;

    QCoro::Task<bool> cikar(IkKayit body);
    QCoro::Task<bool> aktifeAl(qint64 id);
    QCoro::Task<bool> kaliciSil(qint64 id, QString onay);
    // The backend's severance estimate, or none (its failure shown).
    QCoro::Task<std::optional<TazminatHesabi>> tazminatHesapla(qint64 personelId);

    // The statistics record of an answer: the data object itself, or the first record of a
    // list the data is or holds under "liste"/"data".
    static std::optional<IkKayit> istatistikOku(const boost::json::value &data);
    static std::optional<QDateTime> beklemeBitis(const IkKayit &r);
    // Whole days to the end of the waiting period, negative once it has passed; 0 without a date.
    static int kalanGun(const IkKayit &r, const QDateTime &simdi = QDateTime::currentDateTime());

    // The kinds the dismissal dialog offers, in its order, with their labels.
    static const QList<QPair<QString, QString>> &tipler();
};
