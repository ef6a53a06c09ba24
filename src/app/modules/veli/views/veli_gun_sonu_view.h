#pragma once
// The parent's day-end report page: the day strip, the teacher's report of the active child for
// that day, the general note, the teacher's name and the parent's reaction.
#include "app/core/ui/kit/app_page_scaffold.h"

#include <memory>

class VeliGunSonuController;

class VeliGunSonuView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit VeliGunSonuView(QWidget *parent = nullptr);
    ~VeliGunSonuView() override;

private:
    std::shared_ptr<VeliGunSonuController> m_c;
};
