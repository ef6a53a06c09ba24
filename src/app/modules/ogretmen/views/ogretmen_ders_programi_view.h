#pragma once
// "Ders Programı": the lessons of one day of the chosen class, with adding, editing and
// deleting. Open lesson pages share one controller, removed with the last of them.
#include "app/modules/ogretmen/widgets/ogretmen_kit.h"

#include <memory>

class OgretmenDersController;

class OgretmenDersProgramiView : public OgretmenDetailPage {
    Q_OBJECT
public:
    explicit OgretmenDersProgramiView(QWidget *parent = nullptr);
};
