#pragma once
// The management's activity permission page: the parents' answer totals, one row per activity
// with its consent counts and approval rate, and the form that creates, changes or deletes one.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <memory>
#include <optional>

class AktiviteModel;
class KresAktiviteIzinController;

class KresAktiviteIzinYonetimView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresAktiviteIzinYonetimView(QWidget *parent = nullptr);
    KresAktiviteIzinYonetimView(std::shared_ptr<KresAktiviteIzinController> c, QWidget *parent = nullptr);

    KresAktiviteIzinController &controller() const { return *m_c; }
    static void formAc(QWidget *context, std::shared_ptr<KresAktiviteIzinController> c, const std::optional<AktiviteModel> &mevcut);

private:
    std::shared_ptr<KresAktiviteIzinController> m_c;
};
