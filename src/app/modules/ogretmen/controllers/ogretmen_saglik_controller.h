#pragma once
// The teacher's health page of one child: one controller per kind of record ("ilac",
// "boy_kilo", "ates") and one for the parents' instructions, each keyed by the child, so a
// second child's page never lists, changes or deletes the first child's records.
#include "app/core/page/load_state.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ogretmen/ogretmen_saglik_kaydi.h"
#include "app/records/ortak/saglik_models.h"

#include <QCoroTask>

#include <optional>

class OgretmenSaglikTabController : public PageController {
public:
    OgretmenSaglikTabController(std::optional<int> cocukId, QString tip) : cocukId(cocukId), tip(std::move(tip)) {}

    const std::optional<int> cocukId;
    const QString tip;   // "ilac", "boy_kilo", "ates"
    LoadState<QList<OgretmenSaglikKaydi>> kayitlar;
    SaveAction kaydetme;
    // A delete or a dose marked given.
    SaveAction islem;

    // What a save sends; absent texts are left out, empty ones clear the stored value.
    struct Kayit {
        std::optional<int> id;
        QString tarih, saat, ilacAdi;
        std::optional<QString> doz, aciklama, notMetni;
        std::optional<double> boyCm, kiloKg, basCevresi, derece;
    };

    QCoro::Task<> yukle();
    QCoro::Task<bool> kaydet(Kayit kayit);
    // True when deleted; on a failure the list is left as it was.
    QCoro::Task<bool> sil(std::optional<qint64> id);
    QCoro::Task<bool> ilacVerildi(qint64 id);
    QCoro::Task<> reload() override { return yukle(); }

    static QString tagOf(const QString &tip, std::optional<int> cocukId);

protected:
    void onInit() override { spawn(yukle()); }
};

class OgretmenSaglikTalimatController : public PageController {
public:
    explicit OgretmenSaglikTalimatController(std::optional<int> cocukId) : cocukId(cocukId) {}

    const std::optional<int> cocukId;
    LoadState<QList<VeliSaglikTalimat>> talimatlar;
    SaveAction karar;

    QCoro::Task<> yukle();
    // `durum` "onaylandi" or "reddedildi"; a blank note is no note.
    QCoro::Task<bool> durumGuncelle(QString durum, qint64 id, std::optional<QString> not_);
    QCoro::Task<> reload() override { return yukle(); }

    static QString tagOf(std::optional<int> cocukId);

protected:
    void onInit() override { spawn(yukle()); }
};
