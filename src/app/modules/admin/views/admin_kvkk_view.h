#pragma once
// Personal-data deletion requests: status chips and one card per request, with "İptal" and
// "Tamamla" on a pending one.
#include "app/core/ui/kit/app_page_scaffold.h"

#include <memory>

class AdminKvkkController;

class AdminKvkkView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit AdminKvkkView(QWidget *parent = nullptr);
    ~AdminKvkkView() override;

private:
    std::shared_ptr<AdminKvkkController> m_c;
};
