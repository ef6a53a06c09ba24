#pragma once
// The driver's profile: the driver's active routes with their vehicle, guide and times, and the
// vehicle status log (kilometre readings, refuelling, faults) with the form that adds to it.
// A record is written for the vehicle the driver picks among the routes' vehicles.
#include "app/core/page/load_state.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ortak/kres_servis_model.h"
#include "platform/reactive/rx.h"

#include <optional>

class SoforProfilController : public PageController {
public:
    struct Arac {
        qint64 id = 0;
        QString etiket;   // plate, or the route's name when the vehicle has none
        bool operator==(const Arac &) const = default;
    };
    // What the record form holds, as typed.
    struct DurumFormu {
        QString tip = QStringLiteral("km_okuma");
        std::optional<qint64> aracId;
        QString km;
        QString litre;
        QString tutar;
        QString notAlani;
    };
    // The messages under the fields; empty when the form was read.
    struct FormHatalari {
        QString arac;
        QString km;
        QString litre;
        QString tutar;
        bool bos() const { return arac.isEmpty() && km.isEmpty() && litre.isEmpty() && tutar.isEmpty(); }
    };

    LoadState<QList<ServisGuzergah>> guzergahlar;
    LoadState<QList<ServisAracDurum>> aracDurumlari;
    SaveAction kaydetme;

    bool yukleniyor() const { return guzergahlar.isLoading() || aracDurumlari.isLoading(); }
    // The vehicles of the driver's routes, each once, in route order.
    QList<Arac> araclar() const;
    // The first route's vehicle, the form's default.
    std::optional<qint64> aracId() const;

    QCoro::Task<> reload() override { return yenile(); }
    QCoro::Task<> yenile();
    QCoro::Task<> aracDurumYukle();
    // Reads the form (Turkish numbers) and saves it; the messages to show under the fields
    // when it cannot be read. True when the record was stored.
    QCoro::Task<bool> kaydet(DurumFormu form, FormHatalari *hatalar = nullptr);

protected:
    void onInit() override;
};
