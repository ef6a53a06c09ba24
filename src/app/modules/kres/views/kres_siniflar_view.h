#pragma once
// "Sınıf Yönetimi": the classes with their age group, teacher and occupancy, the totals, the
// spread over the age groups, the add and edit form and the children of a class.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <memory>
#include <optional>

class KresSinifController;
#include "app/records/kres/sinif_model.h"

class KresSiniflarView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresSiniflarView(QWidget *parent = nullptr);
    KresSiniflarView(std::shared_ptr<KresSinifController> c, QWidget *parent = nullptr);
    KresSinifController &controller() const { return *m_c; }

    // The add form (no class) or the edit form of `mevcut`, opened over `context`.
    static void ekleSheet(QWidget *context, std::shared_ptr<KresSinifController> c,
                          const std::optional<SinifModel> &mevcut);
    // Loads the class's children, then shows them (when `context` is still there).
    static void detaySheet(QWidget *context, std::shared_ptr<KresSinifController> c, const SinifModel &sinif);

private:
    std::shared_ptr<KresSinifController> m_c;
};
