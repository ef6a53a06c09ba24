#pragma once
// The parent's notification preferences: one push and one in-app switch per category. A
// failed read is the page's error (with retry), never "every switch on".
#include "app/core/page/page_controller.h"
#include "app/core/page/save_actions.h"
#include "app/records/ortak/bildirim_model.h"
#include "platform/reactive/rx.h"

#include <QMap>
#include <QSet>

class VeliBildirimAyarlariController : public PageController {
public:
    VeliBildirimAyarlariController();

    LoadState<QMap<QString, BildirimTercih>> tercihler;
    // One write per switch, keyed "<kod>:push" / "<kod>:inapp".
    SaveActions<QString> anahtarlar;

    // The shown preference of a category (the default when none is stored).
    BildirimTercih tercihOf(BildirimKategori kategori) const;
    // Saves one switch; a second change of the same switch while it saves is ignored. The
    // switch moves at once and moves back when the backend refuses. False when refused.
    QCoro::Task<bool> degistir(BildirimKategori kategori, std::optional<bool> push, std::optional<bool> inApp);

    QCoro::Task<> reload() override;

    // The 13 categories shown, in order, with their card labels.
    static const QList<std::pair<BildirimKategori, QString>> &kategoriler();

protected:
    void onInit() override { spawn(reload()); }
};
