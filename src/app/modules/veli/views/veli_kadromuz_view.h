#pragma once
// The parent's staff page: the nursery's managers, then its teachers in a grid.
#include "app/core/ui/kit/app_page_scaffold.h"

#include <memory>

class VeliKadroController;

class VeliKadromuzView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit VeliKadromuzView(QWidget *parent = nullptr);
    ~VeliKadromuzView() override;

private:
    std::shared_ptr<VeliKadroController> m_c;
};
