#pragma once
// Usage of the application by parents and teachers: the overview and most visited screens of
// the chosen period and role, and the two user rankings of the last 30 days.
//
// Only the newest choice's answers land: a change of period or role drops what was shown for
// the old choice and every answer still under way for it, so an earlier period's figures never
// stand under a later choice.
#include "app/core/page/load_run.h"
#include "app/core/page/page_controller.h"
#include "app/services/api_services/aktivite_istatistik_api_service.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QList>
#include <QString>

class KresIstatistiklerController : public PageController {
public:
    Rx<QString> period{QStringLiteral("gunluk")};   // "gunluk", "haftalik" or "aylik"
    Rx<QString> rol{QStringLiteral("hepsi")};       // "hepsi", "veli" or "ogretmen"
    LoadState<AktiviteOzet> ozet;
    LoadState<QList<AktiviteEkran>> ekranlar;
    LoadState<QList<AktiviteKullanici>> veliler;
    LoadState<QList<AktiviteKullanici>> ogretmenler;

    // The overview, then the screens, of the current period and role.
    QCoro::Task<> load();
    // A user list once, or again when forced.
    QCoro::Task<> loadVeliler(bool force = false);
    QCoro::Task<> loadOgretmenler(bool force = false);
    // Everything again, the three loads side by side.
    QCoro::Task<> refreshAll();
    // An equal value does nothing.
    QCoro::Task<> setPeriod(QString value);
    QCoro::Task<> setRol(QString value);

    QCoro::Task<> reload() override;

    // Days the screens list covers for a period.
    static int gunPencere(const QString &period);

protected:
    void onInit() override;

private:
    QCoro::Task<> loadKullanicilar(QString rolAdi, LoadState<QList<AktiviteKullanici>> &state, bool &yuklendi,
                                   bool force);

    LoadRun _yukleme;   // the newest overview load; an older one stops before its next step
    bool _veliYuklendi = false;
    bool _ogretmenYuklendi = false;
};
