#pragma once
// One child's portfolio: category chips with counts and the entries as cards. Each opening
// makes its own controller for that child and removes it on closing.
#include "app/core/ui/kit/app_detail_page.h"
#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"

#include <QWidget>

#include <memory>

class VeliPortfolyoController;

class VeliCocukPortfolyoView : public AppDetailPage {
    Q_OBJECT
public:
    explicit VeliCocukPortfolyoView(CocukRef cocuk, QWidget *parent = nullptr);
    ~VeliCocukPortfolyoView() override;
    VeliPortfolyoController &controller() const { return *m_c; }

private:
    QString m_tag;
    std::shared_ptr<VeliPortfolyoController> m_c;
};
