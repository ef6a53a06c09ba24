#pragma once
// The nursery's HR analytics: the backend's key figures, the staffing plan per department
// (a 20 % growth target on the current head count) and the organisation tree.
#include "app/modules/kres/controllers/ik/kurum_personel_ik.h"

struct KadroSatiri {
    QString departman;
    int mevcut = 0;
    int planlanan = 0;
    int acik = 0;
    // The plan for a head count: planned = ceil(count × 1.2), open = planned − count.
    static KadroSatiri hesapla(QString departman, int mevcut);
};

class KurumPersonelAnalitikController : public KurumPersonelIkController {
public:
    // The backend's analytics object; an empty object is "no data".
    LoadState<IkKayit> analitik;
    LoadState<QList<KadroSatiri>> kadro;
    LoadState<IkListe> orgAgaci;

    // Every load asks the backend (the cached figures are shown meanwhile).
    QCoro::Task<> load(bool force = false) override;
    void sifirla() override;

    IkListe tahminler() const;
    static QList<KadroSatiri> kadroOku(const boost::json::value &data);
};
