#pragma once
// "Yemek Programı": the institution's menu, entered day by day, and a month at a glance.
// Open meal pages share one controller, removed with the last of them.
#include "app/modules/ogretmen/widgets/ogretmen_kit.h"

class OgretmenYemekProgramiView : public OgretmenDetailPage {
    Q_OBJECT
public:
    explicit OgretmenYemekProgramiView(QWidget *parent = nullptr);
};
