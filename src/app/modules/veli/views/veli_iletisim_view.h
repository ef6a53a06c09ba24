#pragma once
// The parent's contact page: the nursery's card (address with its map, telephone, e-mail,
// about text and "Kuruma Mesaj Gönder") and the software support's card. Every outside link goes
// through the guarded opener; the support's web address opens only as http or https.
#include "app/core/ui/kit/app_page_scaffold.h"

#include <memory>

class VeliIletisimController;

class VeliIletisimView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit VeliIletisimView(QWidget *parent = nullptr);
    ~VeliIletisimView() override;

private:
    std::shared_ptr<VeliIletisimController> m_c;
};
