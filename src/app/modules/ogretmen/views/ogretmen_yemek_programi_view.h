#pragma once
// "Yemek Programı": the institution's menu, entered day by day, and a month at a glance.
// Open meal pages share one controller, removed with the last of them.
#include "app/core/ui/kit/app_detail_page.h"

class OgretmenYemekProgramiView : public AppDetailPage {
    Q_OBJECT
public:
    explicit OgretmenYemekProgramiView(QWidget *parent = nullptr);
};
