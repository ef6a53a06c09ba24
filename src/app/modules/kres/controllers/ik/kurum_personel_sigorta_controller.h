#pragma once
// The staff's social-security records: national identity and SGK numbers, entry date, type of
// insurance and premium days; one record saved at a time.
#include "app/modules/kres/controllers/ik/kurum_personel_ik.h"
#include "app/records/kres/personel_sigorta_kayitlari.h"

#include <QSet>

class KurumPersonelSigortaController : public KurumPersonelIkController {
public:
    LoadState<QList<PersonelSigortasi>> kayitlar;
    SaveAction kaydetme;

    QCoro::Task<> load(bool force = false) override;
    void sifirla() override;

    // The form's values: the three texts trimmed as typed, a type code and the premium days.
    struct Form {
        qint64 personelId = 0;
        QString tcNo, sgkNo, iseGirisTarihi, sigortaTipi;
        qint64 primGun = 30;
    };
    QCoro::Task<bool> kaydet(Form f);
    // The first record of the member; none before the list answered.
    std::optional<PersonelSigortasi> bilgiGetir(qint64 personelId) const;
    // Every record of the list, whoever it belongs to (a passive member's too).
    int sigortaliSayisi() const;
    // The staff among `personelIds` who have no record.
    int eksikSayisi(const QSet<qint64> &personelIds) const;

    // The insurance type codes the form offers, with their labels.
    static const QList<QPair<QString, QString>> &tipler();
};
