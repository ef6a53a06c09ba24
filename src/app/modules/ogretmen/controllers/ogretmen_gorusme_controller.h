#pragma once
// The teacher's meeting requests: the parents' requests and the teacher's own proposals, the
// answers to them (one at a time) and a new proposal to a child's parents.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ogretmen/ogretmen_cocuk_satiri.h"
#include "app/records/ortak/gorusme_model.h"

#include <QCoroTask>
#include <QDate>
#include <QList>

#include <optional>

class OgretmenGorusmeController : public PageController {
public:
    LoadState<QList<GorusmeModel>> gorusmeler;
    // The children offered by the proposal form; loaded when the form first opens.
    LoadState<QList<OgretmenCocukSatiri>> cocuklar;
    // One answer at a time, whichever card it belongs to.
    SaveAction yanit;
    SaveAction oneri;

    struct Oneri {
        qint64 cocukId = 0;
        QDate tarih;
        std::optional<QString> saat;   // "HH:mm"
        QString konu;                  // blank: left out
        QString mesaj;                 // blank: left out
    };

    QCoro::Task<> yukle();
    QCoro::Task<> reload() override { return yukle(); }
    // `durum` is "onaylandi", "reddedildi" or "tamamlandi"; a blank reason is left out.
    QCoro::Task<bool> yanitla(qint64 id, QString durum, std::optional<QString> redNedeni = std::nullopt);
    QCoro::Task<bool> ogretmenTalep(Oneri oneri);
    // Loads the children unless they are held or loading; `zorla` loads them again (retry).
    void cocuklariYukle(bool zorla = false);

    static QList<GorusmeModel> oku(const boost::json::value &data);

protected:
    void onInit() override;

private:
    bool m_cocukIstendi = false;
};
