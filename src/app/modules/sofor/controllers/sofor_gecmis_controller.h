#pragma once
// The driver's trip history: the last 50 trips the backend lists, and for the trip whose
// sheet is open its own position trace and the boarding marks of its route, day and direction.
// Each sheet's loads belong to that sheet: opening another trip drops what is still under way
// for the previous one.
#include "app/core/page/load_state.h"
#include "app/core/page/page_controller.h"
#include "app/records/ortak/kres_servis_model.h"
#include "platform/reactive/rx.h"

#include <QGeoCoordinate>

#include <optional>

class SoforGecmisController : public PageController {
public:
    LoadState<QList<ServisSefer>> seferler;
    // The trip whose sheet is open.
    Rx<std::optional<ServisSefer>> detaySefer;
    LoadState<QList<QGeoCoordinate>> rotaNoktalari;
    LoadState<QList<kres::ServisGunlukLog>> gunKayitlari;
    // The day whose marks the open sheet shows (YYYY-MM-DD).
    Rx<QString> seciliTarih;

    bool yukleniyor() const { return seferler.isLoading(); }
    bool rotaYukleniyor() const { return rotaNoktalari.isLoading(); }

    QCoro::Task<> reload() override { return yenile(); }
    QCoro::Task<> yenile();
    // Opens the sheet's data for a trip: its trace and the marks of its route, day and
    // direction. A trip without a route or a start time has neither.
    void detayAc(const ServisSefer &sefer);
    QCoro::Task<> yoklamaYukle(qint64 guzergahId, QString tarih, QString yon);
    // The trip's own trace in the day's trace of its route on `tarih`.
    QCoro::Task<> rotaYukle(ServisSefer sefer, QString tarih);

    // "2025-03-14 · 07:45", "2025-03-14", or "-".
    static QString tarihEtiket(const std::optional<QString> &baslangic);
    // The day of a trip: the first 10 characters of its start time; none when shorter.
    static std::optional<QString> seferGunu(const ServisSefer &sefer);

protected:
    void onInit() override;
};
