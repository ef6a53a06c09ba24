#pragma once
// "Yoklama": one status per child of the chosen class for a day, with notes and late minutes,
// the day strip, copying yesterday, the 30-day figures and the parents' leave notices.
#include "app/core/ui/kit/app_detail_page.h"

#include <QPair>

#include <memory>

class OgretmenYoklamaController;

class OgretmenYoklamaView : public AppDetailPage {
    Q_OBJECT
public:
    // `sinifId` above 0: the class asked for by the route (applied after the first frame).
    explicit OgretmenYoklamaView(int sinifId = 0, QWidget *parent = nullptr);
    ~OgretmenYoklamaView() override;

    // The save button's handler: refuses during a load or a save and without any status.
    void kaydetTiklandi();

private:
    OgretmenYoklamaView(std::shared_ptr<OgretmenYoklamaController> c, int sinifId, QWidget *parent);
    OgretmenYoklamaView(std::shared_ptr<OgretmenYoklamaController> c, QPair<QWidget *, QWidget *> parts, int sinifId,
                        QWidget *parent);
    std::shared_ptr<OgretmenYoklamaController> m_c;
};
