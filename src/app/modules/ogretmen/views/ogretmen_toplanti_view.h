#pragma once
// "Toplantılar": the teacher's meetings as cards; a card opens its detail (own answer,
// participants, adding and removing them, edit and delete); "Yeni" opens the meeting form.
#include "app/core/ui/kit/app_detail_page.h"

#include <memory>

class OgretmenToplantiController;

class OgretmenToplantiView : public AppDetailPage {
    Q_OBJECT
public:
    explicit OgretmenToplantiView(QWidget *parent = nullptr);
    ~OgretmenToplantiView() override;

private:
    std::shared_ptr<OgretmenToplantiController> m_c;
};
