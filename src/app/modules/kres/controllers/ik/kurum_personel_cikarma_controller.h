#pragma once
// Dismissals of staff: the records in their 180-day waiting period, the backend's statistics,
// dismissing, taking back into service, permanent anonymisation after the waiting period and
// the severance estimate.
#include "app/modules/kres/controllers/ik/kurum_personel_ik.h"
#include "app/records/kres/ik_cikarma_model.h"
#include "app/records/kres/personel_cikarma_kayitlari.h"

#include <QDateTime>

class KurumPersonelCikarmaController : public KurumPersonelIkController {
public:
    LoadState<QList<PersonelCikarmasi>> cikarmalar;
    // The backend's statistics record.
    LoadState<CikarmaIstatistik> istatistik{[](const CikarmaIstatistik &) { return false; }};
    // Dismiss, reinstate and delete permanently never overlap.
    SaveAction islem;
    SaveAction tazminat;

    QCoro::Task<> load(bool force = false) override;
    // The dismissals whose waiting periods the warnings count.
    QCoro::Task<> uyariYukle(bool force) override;
    void sifirla() override;

    QList<PersonelCikarmasi> bekleyenler() const;
    QList<PersonelCikarmasi> suresiDolanlar(const QDateTime &simdi = QDateTime::currentDateTime()) const;
    QList<PersonelCikarmasi> suresiYaklasanlar(const QDateTime &simdi = QDateTime::currentDateTime()) const;
    // The record with `id` as the list holds it now; none when it is gone.
    std::optional<PersonelCikarmasi> kayit(qint64 id) const;

    // The dismissal dialog's choices: the member, the kind code and the two texts trimmed.
    struct Cikarma {
        qint64 personelId = 0;
        QString cikisTipi, cikisNedeni, cikaranKisi;
    };
    QCoro::Task<bool> cikar(Cikarma c);
    QCoro::Task<bool> aktifeAl(qint64 id);
    QCoro::Task<bool> kaliciSil(qint64 id, QString onay);
    // The backend's severance estimate, or none (its failure shown).
    QCoro::Task<std::optional<TazminatHesabi>> tazminatHesapla(qint64 personelId);

    // The statistics record of an answer: the data object itself, or the first record of a
    // list the data is or holds under "liste"/"data".
    static std::optional<IkKayit> istatistikOku(const boost::json::value &data);
    // Whole days to the end of the waiting period, negative once it has passed; 0 without a date.
    static int kalanGun(const PersonelCikarmasi &r, const QDateTime &simdi = QDateTime::currentDateTime());

    // The kinds the dismissal dialog offers, in its order, with their labels.
    static const QList<QPair<QString, QString>> &tipler();
};
