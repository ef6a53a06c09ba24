#pragma once
// "Ders Programı": the lessons of one day of the chosen class, with adding, editing and
// deleting. Open lesson pages share one controller, removed with the last of them.
#include "app/core/ui/kit/app_detail_page.h"

#include <memory>

class OgretmenDersController;

class OgretmenDersProgramiView : public AppDetailPage {
    Q_OBJECT
public:
    explicit OgretmenDersProgramiView(QWidget *parent = nullptr);
};
