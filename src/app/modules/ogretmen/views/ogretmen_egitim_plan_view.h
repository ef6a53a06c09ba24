#pragma once
// "Eğitim Planı": the weekly plans of the chosen class with a status filter, and one plan's
// activities day by day. Plans of the teacher's own classes are created, edited and deleted
// here, their activities too; every plan's activities can be marked applied. Open plan pages
// share one controller.
#include "app/core/ui/kit/app_detail_page.h"

class OgretmenEgitimPlanView : public AppDetailPage {
    Q_OBJECT
public:
    explicit OgretmenEgitimPlanView(QWidget *parent = nullptr);
};
