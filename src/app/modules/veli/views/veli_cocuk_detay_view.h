#pragma once
// One child's record for the parent: header with photo, general, health and emergency data, the
// health editing sheet and quick links that first make this child active.
#include "app/core/ui/kit/app_page_scaffold.h"
#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"

#include <functional>

class VeliCocukDetayView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit VeliCocukDetayView(CocukRef cocuk, QWidget *parent = nullptr);

    // The child's portfolio page, provided by the portfolio feature; without one the link
    // shows a placeholder.
    using PortfolyoPage = std::function<QWidget *(CocukRef cocuk)>;
    static void setPortfolyoPage(PortfolyoPage builder);

    // Opens the health sheet for `cocuk` (nothing without the children controller).
    static void saglikDuzenle(QWidget *context, CocukRef cocuk);

private:
    CocukRef m_cocuk;
};
