#pragma once
// The nursery's income entries of a month (collections the backend made itself are shown but
// not deleted here).
#include "app/modules/kres/controllers/kres_finans_kalem_controller.h"

class KresGelirController : public KresFinansKalemController {
public:
    KresGelirController();
    static const QList<Secenek> &kategoriListesi();
};
