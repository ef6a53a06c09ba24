#pragma once
// `AppRoutes::veliKvkk`: the parent's requests to delete a child's data, with status, a new request
// and the withdrawal of a pending one.
#include "app/core/ui/kit/app_detail_page.h"

#include <QWidget>

#include <memory>

class VeliKvkkController;

class VeliKvkkView : public AppDetailPage {
    Q_OBJECT
public:
    explicit VeliKvkkView(QWidget *parent = nullptr);
    ~VeliKvkkView() override;

private:
    std::shared_ptr<VeliKvkkController> m_c;
};
