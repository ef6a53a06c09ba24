#pragma once
// The nursery's HR analytics: the backend's key figures, the staffing plan per department
// (a 20 % growth target on the current head count) and the organisation tree.
#include "app/modules/kres/controllers/ik/kurum_personel_ik.h"
#include "app/records/kres/ik_analitik_model.h"

#include <QSet>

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
    // The backend's analytics; an answer without figures is "no data".
    LoadState<IkAnalitik> analitik{[](const IkAnalitik &a) { return a.bos(); }};
    LoadState<QList<KadroSatiri>> kadro;
    // The tree's roots.
    LoadState<QList<OrgDugum>> orgAgaci;

    // The parts a sub-tab shows.
    enum class Bolum { ozet, kadro, agac };

    // Every load asks the backend (the cached figures are shown meanwhile), for every part after
    // ac(), else for the parts a sub-tab opened.
    QCoro::Task<> load(bool force = false) override;
    QCoro::Task<> reload() override { return load(true); }
    void sifirla() override;
    bool acik() const override { return KurumPersonelIkController::acik() || !m_acilan.isEmpty(); }
    // A sub-tab showing `bolum` opened: its load.
    void bolumAc(Bolum bolum);

    QList<IkAnalitik::Tahmin> tahminler() const;
    static QList<KadroSatiri> kadroOku(const boost::json::value &data);

private:
    QCoro::Task<> yukle(Bolum bolum);
    QSet<int> m_acilan;
};
