#pragma once
// The management's development reports: the report and child counts, the child filter row,
// the reports of the filter and the dialog that writes or changes a report.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <memory>
#include <optional>

class GelisimRapor;
class KresGelisimController;

class KresGelisimRaporuYonetimView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresGelisimRaporuYonetimView(QWidget *parent = nullptr);
    KresGelisimRaporuYonetimView(std::shared_ptr<KresGelisimController> c, QWidget *parent = nullptr);

    KresGelisimController &controller() const { return *m_c; }
    // The report dialog: a new report without `mevcut`, else that report's.
    static void raporFormu(QWidget *context, std::shared_ptr<KresGelisimController> c,
                           const std::optional<GelisimRapor> &mevcut);

private:
    std::shared_ptr<KresGelisimController> m_c;
};
