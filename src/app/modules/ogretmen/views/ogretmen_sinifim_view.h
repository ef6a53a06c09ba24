#pragma once
// "Sınıfım": the teacher's roster with a search, a sortable table on wide windows and sortable
// cards on narrow ones; each child opens its detail, health, development and day-end pages.
#include "app/core/ui/kit/app_detail_page.h"

#include <memory>

class OgretmenSinifimController;

class OgretmenSinifimView : public AppDetailPage {
    Q_OBJECT
public:
    explicit OgretmenSinifimView(QWidget *parent = nullptr);
    ~OgretmenSinifimView() override;

private:
    OgretmenSinifimView(std::shared_ptr<OgretmenSinifimController> c, QWidget *parent);
    std::shared_ptr<OgretmenSinifimController> m_c;
};
