/*
 * Declares one page class that takes the kind of content as a constructor argument, and a thin
 * subclass per kind that does nothing but fix that argument. Loading and drawing stay in the base,
 * so a change there reaches all three pages.
 */
#pragma once
// The parent's announcements, bulletins and polls: one page shape for the three kinds.
#include "app/modules/veli/controllers/veli_duyuru_controller.h"
#include "app/core/ui/kit/app_detail_page.h"

#include <memory>

class VeliIcerikSayfasi : public AppDetailPage {
    Q_OBJECT
public:
    using Tur = VeliDuyuruController::Tur;
    explicit VeliIcerikSayfasi(Tur tur, QWidget *parent = nullptr);
    ~VeliIcerikSayfasi() override;

private:
    std::shared_ptr<VeliDuyuruController> m_c;
};

class VeliDuyurularView : public VeliIcerikSayfasi {
    Q_OBJECT
public:
    explicit VeliDuyurularView(QWidget *parent = nullptr) : VeliIcerikSayfasi(Tur::duyuru, parent) {}
};

class VeliBultenlerView : public VeliIcerikSayfasi {
    Q_OBJECT
public:
    explicit VeliBultenlerView(QWidget *parent = nullptr) : VeliIcerikSayfasi(Tur::bulten, parent) {}
};

class VeliAnketlerView : public VeliIcerikSayfasi {
    Q_OBJECT
public:
    explicit VeliAnketlerView(QWidget *parent = nullptr) : VeliIcerikSayfasi(Tur::anket, parent) {}
};
