#pragma once
// The active child's health records for the parent: medication doses, growth measurements,
// fever readings, the vaccination schedule with its reminders, and the parent's own care
// instructions with saving and deleting them. Each list is cached per child.
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/core/page/save_actions.h"
#include "app/records/ortak/saglik_models.h"

#include <QDate>
#include <QList>

#include <optional>
#include <utility>

class VeliSaglikController : public PageController {
public:
    LoadState<QList<IlacKaydi>> ilaclar;
    LoadState<QList<BoyKiloKaydi>> boyKiloKayitlari;
    LoadState<QList<AtesKaydi>> atesKayitlari;
    LoadState<QList<AsiKaydi>> asilar;
    LoadState<QList<VeliSaglikTalimat>> talimatlar;
    SaveAction talimatKaydetme;
    SaveActions<qint64> talimatSilme;

    struct TalimatGirdisi {
        std::optional<qint64> id;   // none adds an instruction
        QString tip;
        QString baslik;
        QString doz;
        QString saat;
        std::optional<QDate> baslangic;
        std::optional<QDate> bitis;
        QString aciklama;
    };

    // After another child was chosen, its lists as cached; else all of them anew.
    QCoro::Task<> reload() override { return hepsiniYukle(!std::exchange(_cocukDegisti, false)); }
    QCoro::Task<> hepsiniYukle(bool forceRefresh = false);
    QCoro::Task<> ilaclarYukle(bool forceRefresh = false);
    QCoro::Task<> boyKiloYukle(bool forceRefresh = false);
    QCoro::Task<> atesYukle(bool forceRefresh = false);
    // The vaccinations and the instructions have tabs of their own: asked when one first opens,
    // and with every reload after that.
    QCoro::Task<> asiYukle(bool forceRefresh = false);
    QCoro::Task<> talimatYukle(bool forceRefresh = false);
    bool asiIstendi() const { return _asiIstendi; }
    bool talimatIstendi() const { return _talimatIstendi; }
    // True when the server accepted it. An edit sends a cleared dose, time or note as cleared.
    QCoro::Task<bool> talimatKaydet(TalimatGirdisi g);
    QCoro::Task<bool> talimatSil(qint64 id);

    // Pending vaccinations whose reminder day is before `bugun`, earliest first.
    QList<AsiKaydi> eksikAsilar(QDate bugun = QDate::currentDate()) const;
    // Pending vaccinations due from `bugun` to the 29th day after it, earliest first.
    QList<AsiKaydi> yaklasanAsilar(QDate bugun = QDate::currentDate()) const;
    bool asiHatirlatmaVar(QDate bugun = QDate::currentDate()) const;

    static QString anahtar(const QString &tur, qint64 cocukId);

protected:
    void onInit() override;

private:
    bool _asiIstendi = false;
    bool _talimatIstendi = false;

private:
    // Another child was chosen since the last load: the next reload is that child's first.
    bool _cocukDegisti = false;
    // Another child: the five lists start over, never showing the previous child's records.
    void kapsamaGir(std::optional<qint64> cocuk);

    LoadScope<std::optional<qint64>> _kapsam;
};
