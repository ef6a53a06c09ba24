#pragma once
// The parent's arrival-bell notices: the history of the parent's own notices and sending one.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/veli/kurum_zili_bildirim.h"

#include <QList>

#include <optional>

class VeliKurumZiliGecmisController : public PageController {
public:
    LoadState<QList<VeliZilBildirimi>> kayitlar;
    SaveAction gonderme;

    QCoro::Task<> yukle();
    QCoro::Task<> reload() override { return yukle(); }
    // True when the notice was accepted; the history is then reloaded.
    QCoro::Task<bool> gonder(QString yon, int etaDakika, QString aciklama, std::optional<QString> foto);

    static QList<VeliZilBildirimi> oku(const boost::json::value &data);

protected:
    void onInit() override { spawn(yukle()); }
};
