#pragma once
// Scholarships and discounts: figures, search and status filter, the records with their menu,
// the define/edit sheet and the status sheet; a swipe deletes.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include "app/records/kres/finans_kayitlari.h"

#include <memory>
#include <optional>

class KresBursController;

class KresBursView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresBursView(QWidget *parent = nullptr);
    KresBursController &controller() const { return *m_c; }
    static void ekleSheet(QWidget *context, std::shared_ptr<KresBursController> c,
                          std::optional<KresBurs> mevcut = std::nullopt);
    static void durumSheet(QWidget *context, std::shared_ptr<KresBursController> c, qint64 id, QString durum);

private:
    std::shared_ptr<KresBursController> m_c;
};
