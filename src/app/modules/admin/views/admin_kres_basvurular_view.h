#pragma once
// Nursery applications under review: three tabs by status with their counts, one card per
// application and its review actions.
#include "app/core/ui/kit/app_page_scaffold.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>

#include <memory>
#include <optional>

class AdminKresBasvurularController;

class AdminKresBasvurularView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit AdminKresBasvurularView(QWidget *parent = nullptr);
    ~AdminKresBasvurularView() override;

private:
    std::shared_ptr<AdminKresBasvurularController> m_c;
    Rx<int> m_sekme{0};
};

// The rejection-reason dialog: the trimmed reason (possibly empty), or none when closed
// without "Reddet".
QCoro::Task<std::optional<QString>> redNedeniDialog(QWidget *context);
