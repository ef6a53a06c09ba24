#pragma once
// "Veliler": the parent accounts with their figures, search and status filter, the create and
// edit form, the delete, and the links between a parent and the children.
#include "app/records/kres/veli_model.h"
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <memory>
#include <optional>

class KresVeliController;

class KresVelilerView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresVelilerView(QWidget *parent = nullptr);
    KresVelilerView(std::shared_ptr<KresVeliController> c, QWidget *parent = nullptr);
    KresVeliController &controller() const { return *m_c; }

    static void ekleSheet(QWidget *context, std::shared_ptr<KresVeliController> c, const std::optional<VeliModel> &mevcut);
    static void cocukBagla(QWidget *context, std::shared_ptr<KresVeliController> c, const VeliModel &veli);

private:
    std::shared_ptr<KresVeliController> m_c;
};
