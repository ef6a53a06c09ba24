#pragma once
// "Etkinlik Takvimi": a month of events as a grid and a list; the teacher adds events and
// changes those of the own classes. Open calendar pages share one controller.
#include "app/core/ui/kit/app_detail_page.h"

class OgretmenEtkinlikTakvimiView : public AppDetailPage {
    Q_OBJECT
public:
    explicit OgretmenEtkinlikTakvimiView(QWidget *parent = nullptr);
};
