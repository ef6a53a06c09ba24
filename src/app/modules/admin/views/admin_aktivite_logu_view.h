#pragma once
// The platform's audit log: a filter card (dates, action prefix), the summary line and one card
// per record, each opening its detail.
#include "app/core/ui/kit/app_page_scaffold.h"

#include <QString>

#include <memory>

class AdminAktiviteLoguController;

class AdminAktiviteLoguView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit AdminAktiviteLoguView(QWidget *parent = nullptr);
    ~AdminAktiviteLoguView() override;

private:
    std::shared_ptr<AdminAktiviteLoguController> m_c;
};
