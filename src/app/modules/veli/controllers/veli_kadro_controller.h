#pragma once
// The nursery's staff showcase for parents: managers and teachers as the management shows them,
// without the members it hid, in the order it set.
#include "app/core/page/page_controller.h"
#include "app/records/ortak/kadro_model.h"

struct VeliKadro {
    QList<KadroUyesi> yoneticiler;
    QList<KadroUyesi> ogretmenler;
    bool isEmpty() const { return yoneticiler.isEmpty() && ogretmenler.isEmpty(); }
    // {"kadro": [...]}: hidden members left out, the rest by the management's order.
    static VeliKadro oku(const boost::json::value &data);
};

class VeliKadroController : public PageController {
public:
    LoadState<VeliKadro> kadro;

    QCoro::Task<> yukle(bool forceRefresh = false);
    QCoro::Task<> reload() override;

protected:
    void onInit() override;
};
