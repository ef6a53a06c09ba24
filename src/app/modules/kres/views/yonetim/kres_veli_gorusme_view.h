#pragma once
// "Veli Görüşmeleri": the meetings with parents with their counts, search and status filter,
// planning a meeting, changing a meeting's status, and deleting one by swiping its card away
// (or pressing Delete on it). A card whose delete fails comes back.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <memory>

class KresVeliGorusmeController;

class KresVeliGorusmeView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresVeliGorusmeView(QWidget *parent = nullptr);
    KresVeliGorusmeView(std::shared_ptr<KresVeliGorusmeController> c, QWidget *parent = nullptr);
    KresVeliGorusmeController &controller() const { return *m_c; }

    static void ekleSheet(QWidget *context, std::shared_ptr<KresVeliGorusmeController> c);
    static void durumSheet(QWidget *context, std::shared_ptr<KresVeliGorusmeController> c, qint64 id, QString durum);

private:
    std::shared_ptr<KresVeliGorusmeController> m_c;
};
