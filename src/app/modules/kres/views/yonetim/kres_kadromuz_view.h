#pragma once
// The staff showcase editor: the counts, the members in showcase order (dragged by their grip,
// or moved with the arrow keys on it), each with its visibility and title, and a hint.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <memory>

class KresKadromuzController;

class KresKadromuzView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresKadromuzView(QWidget *parent = nullptr);
    KresKadromuzController &controller() const { return *m_c; }

private:
    std::shared_ptr<KresKadromuzController> m_c;
};
