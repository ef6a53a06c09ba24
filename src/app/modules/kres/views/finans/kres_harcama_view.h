#pragma once
// Itemised purchases of a month: figures, filters, the rows with their status, the add sheet,
// the detail sheet where the status changes, and a swipe to delete.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include "app/records/kres/finans_kayitlari.h"

#include <memory>

class KresHarcamaController;

class KresHarcamaView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresHarcamaView(QWidget *parent = nullptr);
    KresHarcamaController &controller() const { return *m_c; }
    static void ekleSheet(QWidget *context, std::shared_ptr<KresHarcamaController> c);
    static void detaySheet(QWidget *context, std::shared_ptr<KresHarcamaController> c, const KresHarcama &row);
    // The header's sort menu, following the controller's order.
    static QWidget *siralamaDugmesi(std::shared_ptr<KresHarcamaController> c, QWidget *parent = nullptr);

private:
    std::shared_ptr<KresHarcamaController> m_c;
};
