#pragma once
// "Toplantılar": the management's meetings with their counters and filter; from a card the
// meeting form, the participants sheet, a quick status change or the delete confirmation.
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "app/records/ortak/toplanti_model.h"

#include <memory>
#include <optional>

class KresToplantiController;

class KresToplantilarYonetimView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresToplantilarYonetimView(QWidget *parent = nullptr);

    static void toplantiFormu(QWidget *context, std::shared_ptr<KresToplantiController> c, std::optional<Toplanti> mevcut);

private:
    std::shared_ptr<KresToplantiController> m_c;
};
