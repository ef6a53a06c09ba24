#pragma once
// `AppRoutes::veliKvkk`: the parent's requests to delete a child's data, with status, a new request
// and the withdrawal of a pending one.
#include "app/modules/veli/widgets/veli_kit.h"

#include <QWidget>

#include <memory>

class VeliKvkkController;

class VeliKvkkView : public VeliDetailPage {
    Q_OBJECT
public:
    explicit VeliKvkkView(QWidget *parent = nullptr);
    ~VeliKvkkView() override;

private:
    std::shared_ptr<VeliKvkkController> m_c;
};
