#pragma once
// The nursery's expense entries of a month, with their supplier.
#include "app/modules/kres/controllers/kres_finans_kalem_controller.h"

class KresGiderController : public KresFinansKalemController {
public:
    KresGiderController();
    static const QList<Secenek> &kategoriListesi();
};
