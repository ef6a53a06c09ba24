#pragma once
// The parent's incident page: the active child's incident records, each with the
// "read and informed" acknowledgement.
#include "app/core/ui/kit/app_page_scaffold.h"
#include "app/core/ui/kit/app_detail_page.h"

#include <memory>

class OlayKaydi;
class VeliOlayController;

// The card's detail line: type, date, hours and minutes, place.
QString veliOlayDetaySatiri(const OlayKaydi &k);

class VeliOlayView : public AppDetailPage {
    Q_OBJECT
public:
    explicit VeliOlayView(QWidget *parent = nullptr);
    ~VeliOlayView() override;

private:
    std::shared_ptr<VeliOlayController> m_c;
};
