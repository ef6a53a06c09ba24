#pragma once
// "Ders Programı": the lessons of one day for one class or the whole nursery, added, edited
// and deleted one at a time, or ("Aylık") a whole month and the weekly template edited on
// copies and saved in bulk. A lesson of the weekly template is changed or removed by making
// the day's template lessons of its class the day's own.
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "app/records/ortak/ders_model.h"

#include <memory>
#include <optional>

class KresDersController;

class KresDersProgramiYonetimView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresDersProgramiYonetimView(QWidget *parent = nullptr);
    KresDersProgramiYonetimView(std::shared_ptr<KresDersController> c, QWidget *parent = nullptr);
    KresDersController &controller() const { return *m_c; }

    static void dersFormu(QWidget *context, std::shared_ptr<KresDersController> c, std::optional<DersModel> mevcut);
    // The class label of a lesson row.
    static QString sinifAdi(const KresDersController &c, const DersModel &d);

private:
    std::shared_ptr<KresDersController> m_c;
};
