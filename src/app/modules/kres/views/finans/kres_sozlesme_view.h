#pragma once
// The nursery's contracts: figures, search and filters, the cards with their menu, the add and
// edit sheet (document, payment plan) and the status sheet; a swipe deletes.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include "app/records/kres/finans_kayitlari.h"

#include <memory>
#include <optional>

class KresSozlesmeController;

class KresSozlesmeView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresSozlesmeView(QWidget *parent = nullptr);
    KresSozlesmeController &controller() const { return *m_c; }
    static void ekleSheet(QWidget *context, std::shared_ptr<KresSozlesmeController> c,
                          std::optional<KresSozlesme> mevcut = std::nullopt);
    static void durumSheet(QWidget *context, std::shared_ptr<KresSozlesmeController> c, qint64 id, QString durum);

private:
    std::shared_ptr<KresSozlesmeController> m_c;
};
