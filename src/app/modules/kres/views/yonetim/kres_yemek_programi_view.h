#pragma once
// "Yemek Programı": the institution's menu of one day (breakfast, lunch, afternoon snack and a
// note), or ("Aylık") a whole month and the weekly template edited on copies and saved in bulk.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <memory>

class KresYemekController;

class KresYemekProgramiView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresYemekProgramiView(QWidget *parent = nullptr);
    KresYemekProgramiView(std::shared_ptr<KresYemekController> c, QWidget *parent = nullptr);
    KresYemekController &controller() const { return *m_c; }

private:
    std::shared_ptr<KresYemekController> m_c;
};
