#pragma once
// The nursery's academic calendar: the shared month grid and entry list of the academic year,
// with the entry form that adds, edits and deletes entries for the whole nursery.
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "app/records/ortak/akademik_takvim_model.h"
#include "platform/reactive/rx.h"

#include <QDate>
#include <QList>

#include <memory>
#include <optional>

class HeaderAction;
class KresAkademikTakvimController;

class KresAkademikTakvimView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresAkademikTakvimView(QWidget *parent = nullptr);

    static void olayForm(QWidget *context, std::shared_ptr<KresAkademikTakvimController> c,
                         std::optional<QDate> baslangic, std::optional<ortak::AkademikOlay> mevcut);

private:
    std::shared_ptr<KresAkademikTakvimController> m_c;
    Subscription m_donem;
};

// "Yeni Olay" in the shell's header, where the page's own bar is not shown.
QList<HeaderAction> kresAkademikTakvimHeaderActions();
