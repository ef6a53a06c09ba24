#pragma once
// The management's teacher accounts (`AppRoutes::kresOgretmenler`): figures, search, status chips and
// one card per teacher with its classes; the add and edit sheet creates, changes, resets the
// password of and switches off an account, and offers to send the login details.
#include "app/records/kres/ogretmen_model.h"
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <memory>
#include <optional>

class KresOgretmenController;

class KresOgretmenlerView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresOgretmenlerView(QWidget *parent = nullptr);

    KresOgretmenController &controller() const { return *m_c; }

    // The add sheet without `mevcut`, the edit sheet with it.
    void sheetAc(std::optional<OgretmenModel> mevcut = std::nullopt);
    void silSor(const OgretmenModel &ogretmen);

    struct Durum;

private:
    KresOgretmenlerView(std::shared_ptr<KresOgretmenController> c, std::shared_ptr<Durum> durum, QWidget *parent);
    std::shared_ptr<KresOgretmenController> m_c;
    std::shared_ptr<Durum> m_durum;
};
