#pragma once
// The compliance and inspection report: the staff ratios (totals, warnings, class states,
// age groups, one card per class), the inspection documents and the backend's note.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <memory>

class KresUyumlulukController;

class KresUyumlulukView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresUyumlulukView(QWidget *parent = nullptr);
    KresUyumlulukController &controller() const { return *m_c; }

private:
    std::shared_ptr<KresUyumlulukController> m_c;
};
