#pragma once
// The teacher's archive of one child's photos and videos of one day. Nothing is cached: every
// change of child, day or type asks the backend again, and only the newest answer lands. The
// children are those of the teacher's classes.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ogretmen/ogretmen_galeri.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class OgretmenFotograflarController : public PageController {
public:
    LoadState<QList<OgretmenGaleriCocuk>> cocuklar;
    // The media of the chosen child, day and type.
    LoadState<QList<OgretmenMedya>> medyalar;
    Rx<QDateTime> seciliTarih{QDateTime::currentDateTime()};
    Rx<std::optional<OgretmenGaleriCocuk>> seciliCocuk;
    Rx<std::optional<QString>> seciliTip;
    SaveAction silme;

    // A retry: the children when they could not be read, else the media.
    QCoro::Task<> reload() override;

    QCoro::Task<> cocuklariYukle();
    QCoro::Task<> medyaYukle();
    void yeniSecim();
    void tipSec(std::optional<QString> tip);
    void tarihSec(const QDateTime &tarih);
    void sonraki();
    void onceki();
    void cocukSec(const OgretmenGaleriCocuk &cocuk);
    bool bugunMu() const;
    QCoro::Task<bool> medyaSil(int id);

protected:
    void onInit() override;
};
