#pragma once
// The institution's contact card editor: the logo and cover tiles and the card's fields. The
// form is offered only over a loaded card; a failed first load is an error with a retry.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <memory>

class KresIletisimController;

class KresIletisimView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresIletisimView(QWidget *parent = nullptr);
    KresIletisimController &controller() const { return *m_c; }

private:
    std::shared_ptr<KresIletisimController> m_c;
};
