#pragma once
// The nursery's events of one month (what the parents' calendar shows), with the month
// navigator and the event form.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <memory>
#include <optional>

class Etkinlik;
class KresEtkinlikController;

class KresEtkinliklerView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresEtkinliklerView(QWidget *parent = nullptr);

    static void formAc(QWidget *context, std::shared_ptr<KresEtkinlikController> c, std::optional<Etkinlik> mevcut);

private:
    std::shared_ptr<KresEtkinlikController> m_c;
};
