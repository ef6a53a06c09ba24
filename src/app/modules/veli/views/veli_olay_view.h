#pragma once
// The parent's incident page: the active child's incident records, each with the
// "read and informed" acknowledgement.
#include "app/core/ui/kit/app_page_scaffold.h"
#include "app/modules/veli/widgets/veli_kit.h"

#include <memory>

class OlayKaydi;
class VeliOlayController;

// The card's detail line: type, date, hours and minutes, place.
QString veliOlayDetaySatiri(const OlayKaydi &k);

class VeliOlayView : public VeliDetailPage {
    Q_OBJECT
public:
    explicit VeliOlayView(QWidget *parent = nullptr);
    ~VeliOlayView() override;

private:
    std::shared_ptr<VeliOlayController> m_c;
};
