#pragma once
// "Ana Sayfa", the root of the nursery shell's home tab: the greeting, the month's key figures,
// the fee collection, work waiting for a decision, compliance warnings, today's report
// coverage, then the quick actions and the management grid. Each block follows its own load
// of the dashboard controller: a figure that never arrived is shown as loading or as an error
// with a retry, never as 0.
#include "app/core/ui/kit/app_page_scaffold.h"

#include <memory>

class KresDashboardController;
class KresEntrance;

class KresDashboardV2View : public AppPageScaffold {
    Q_OBJECT
public:
    explicit KresDashboardV2View(QWidget *parent = nullptr);
    ~KresDashboardV2View() override;

    // Asks for a fresh load, as pulling the page down does.
    void refresh();

private:
    QWidget *buildBody();

    std::shared_ptr<KresDashboardController> m_c;
    KresEntrance *m_entrance = nullptr;
};
