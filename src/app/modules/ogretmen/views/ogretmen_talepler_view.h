#pragma once
// "Taleplerim": the teacher's requests to the management with their status and reply, a new
// request through "Yeni Talep", and withdrawing a pending one.
#include "app/core/ui/kit/app_detail_page.h"

#include <memory>

class OgretmenTalepController;

class OgretmenTaleplerView : public AppDetailPage {
    Q_OBJECT
public:
    explicit OgretmenTaleplerView(QWidget *parent = nullptr);
    ~OgretmenTaleplerView() override;

    static void yeniTalepAc(QWidget *context, std::shared_ptr<OgretmenTalepController> c);

private:
    std::shared_ptr<OgretmenTalepController> m_c;
};
