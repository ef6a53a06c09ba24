#pragma once
// The management's personal-data deletion requests: a status filter and one row per request,
// a waiting one offering "İptal" and "Tamamla", each asking first.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <memory>

class KresKvkkController;

class KresKvkkView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresKvkkView(QWidget *parent = nullptr);
    KresKvkkController &controller() const { return *m_c; }

private:
    std::shared_ptr<KresKvkkController> m_c;
};
