#pragma once
// The parent's activity permissions: the summary, one card per activity with approve / decline
// (asked to confirm) or "Kararı Güncelle", and the activity's details.
#include "app/core/ui/kit/app_page_scaffold.h"

#include <memory>

class VeliAktivitelerController;

class VeliAktiviteIzinleriView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit VeliAktiviteIzinleriView(QWidget *parent = nullptr);
    ~VeliAktiviteIzinleriView() override;

private:
    std::shared_ptr<VeliAktivitelerController> m_c;
};
