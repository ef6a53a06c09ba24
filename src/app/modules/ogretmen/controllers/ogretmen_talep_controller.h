#pragma once
// The teacher's own requests to the management: the list, a new request, and withdrawing a
// pending one (one withdrawal at a time: the other cards' buttons wait meanwhile).
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ogretmen/ogretmen_talep.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QList>

#include <optional>

class OgretmenTalepController : public PageController {
public:
    LoadState<QList<OgretmenTalep>> talepler;
    SaveAction gonderme;
    SaveAction geriCekme;
    // The request being withdrawn (its button shows the ring).
    Rx<std::optional<qint64>> islemdeId;

    struct Yeni {
        QString tip;
        QString baslik;
        std::optional<QString> mesaj;
        std::optional<QString> baslangic;
        std::optional<QString> bitis;
    };

    QCoro::Task<> yukle();
    QCoro::Task<> reload() override { return yukle(); }
    QCoro::Task<bool> olustur(Yeni yeni);
    QCoro::Task<bool> iptal(qint64 id);

protected:
    void onInit() override { spawn(yukle()); }
};
