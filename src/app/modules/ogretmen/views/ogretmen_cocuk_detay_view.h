#pragma once
// "Çocuk Detayı": one child of the class on one page — the card, health warnings, general
// information, parents, emergency contact, pick-up persons, today's temporary permissions and
// the quick actions that open the child's record pages or a chat with a parent.
#include "app/core/ui/kit/app_detail_page.h"

#include <QVariant>

#include <memory>

class OgretmenCocukDetayController;

class OgretmenCocukDetayView : public AppDetailPage {
    Q_OBJECT
public:
    explicit OgretmenCocukDetayView(const QVariant &arguments, QWidget *parent = nullptr);
    ~OgretmenCocukDetayView() override;
    OgretmenCocukDetayController *controller() const { return m_c.get(); }

private:
    std::shared_ptr<OgretmenCocukDetayController> m_c;
};
