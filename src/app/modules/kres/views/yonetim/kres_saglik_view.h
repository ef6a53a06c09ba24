#pragma once
// The management's health page: record counts, vaccines due soon, the parents' instructions of
// a chosen child with approve and refuse, the searchable record list and the add sheet.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <memory>

class KresSaglikController;
class VeliSaglikTalimat;

class KresSaglikView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresSaglikView(QWidget *parent = nullptr);
    KresSaglikView(std::shared_ptr<KresSaglikController> c, QWidget *parent = nullptr);

    KresSaglikController &controller() const { return *m_c; }
    static void ekleSheet(QWidget *context, std::shared_ptr<KresSaglikController> c);
    static void kararDialog(QWidget *context, std::shared_ptr<KresSaglikController> c, const VeliSaglikTalimat &t, bool onay);

private:
    std::shared_ptr<KresSaglikController> m_c;
};
