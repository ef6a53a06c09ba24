#pragma once
// The parent's day programmes: the class lessons of a day and the nursery's menu of a day.
#include "app/core/ui/kit/app_page_scaffold.h"

#include <memory>

class VeliDersController;
class VeliYemekController;

class VeliDersProgramiView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit VeliDersProgramiView(QWidget *parent = nullptr);
    ~VeliDersProgramiView() override;

private:
    std::shared_ptr<VeliDersController> m_c;
};

class VeliYemekProgramiView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit VeliYemekProgramiView(QWidget *parent = nullptr);
    ~VeliYemekProgramiView() override;

private:
    std::shared_ptr<VeliYemekController> m_c;
};
