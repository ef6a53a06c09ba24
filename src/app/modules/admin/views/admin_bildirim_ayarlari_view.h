#pragma once
// The administrator's notification preferences: per category three channel switches.
#include "app/core/ui/kit/app_page_scaffold.h"

#include <memory>

class AdminBildirimController;

class AdminBildirimAyarlariView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit AdminBildirimAyarlariView(QWidget *parent = nullptr);
    ~AdminBildirimAyarlariView() override;

private:
    std::shared_ptr<AdminBildirimController> m_c;
};
