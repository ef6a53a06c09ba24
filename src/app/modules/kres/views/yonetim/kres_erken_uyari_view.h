#pragma once
// The management's early warnings: the risk counts, the children of each risk and the server's note.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <memory>

class KresErkenUyariController;

class KresErkenUyariView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresErkenUyariView(QWidget *parent = nullptr);
    KresErkenUyariView(std::shared_ptr<KresErkenUyariController> c, QWidget *parent = nullptr);

    KresErkenUyariController &controller() const { return *m_c; }

private:
    std::shared_ptr<KresErkenUyariController> m_c;
};
