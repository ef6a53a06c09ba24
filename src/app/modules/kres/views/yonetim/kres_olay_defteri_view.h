#pragma once
// The management's incident and accident log: read-only cards with the parent's acknowledgement.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <memory>

class KresOlayDefteriController;

class KresOlayDefteriView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresOlayDefteriView(QWidget *parent = nullptr);
    KresOlayDefteriView(std::shared_ptr<KresOlayDefteriController> c, QWidget *parent = nullptr);

    KresOlayDefteriController &controller() const { return *m_c; }

private:
    std::shared_ptr<KresOlayDefteriController> m_c;
};
