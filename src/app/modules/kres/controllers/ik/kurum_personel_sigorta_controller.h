#pragma once
// The staff's social-security records: national identity and SGK numbers, entry date, type of
// insurance and premium days; one record saved at a time.
#include "app/modules/kres/controllers/ik/kurum_personel_ik.h"

#include <QSet>

class KurumPersonelSigortaController : public KurumPersonelIkController {
public:
    LoadState<IkListe> kayitlar;
    SaveAction kaydetme;

    QCoro::Task<> load(bool force = false) override;
    void sifirla() override;

    QCoro::Task<bool> kaydet(IkKayit fields);
    std::optional<IkKayit> bilgiGetir(qint64 personelId) const;
    // The staff among `personelIds` who have a record.
    int sigortaliSayisi(const QSet<qint64> &personelIds) const;

    // The insurance type codes the form offers, with their labels.
    static const QList<QPair<QString, QString>> &tipler();
};
