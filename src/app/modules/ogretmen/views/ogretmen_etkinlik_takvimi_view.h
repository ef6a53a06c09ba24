#pragma once
// "Etkinlik Takvimi": a month of events as a grid and a list; the teacher adds events and
// changes those of the own classes. Open calendar pages share one controller.
#include "app/modules/ogretmen/widgets/ogretmen_kit.h"

class OgretmenEtkinlikTakvimiView : public OgretmenDetailPage {
    Q_OBJECT
public:
    explicit OgretmenEtkinlikTakvimiView(QWidget *parent = nullptr);
};
