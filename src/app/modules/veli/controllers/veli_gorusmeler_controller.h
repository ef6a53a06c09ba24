#pragma once
// The active child's meeting requests of one month, split into waiting, planned and closed;
// the staff a parent may ask; sending, withdrawing and answering requests. A change of child
// or month starts from nothing (a failed load is an error with a retry, never the earlier
// choice's requests); answers run one per request, so a second card's answer is never lost.
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/core/page/save_actions.h"
#include "app/records/ortak/gorusme_model.h"
#include "platform/reactive/rx.h"

#include <QDate>

#include <optional>

struct VeliGorusmeListesi {
    QList<GorusmeModel> talepler;        // waiting
    QList<GorusmeModel> planlananlar;    // approved
    QList<GorusmeModel> sonuclananlar;   // rejected, held or withdrawn
    bool isEmpty() const { return talepler.isEmpty() && planlananlar.isEmpty() && sonuclananlar.isEmpty(); }
    static VeliGorusmeListesi oku(const boost::json::value &data);
};

class VeliGorusmelerController : public PageController {
public:
    // A month without requests is no page-wide empty state: each tab says what it lacks.
    LoadState<VeliGorusmeListesi> gorusmeler{[](const VeliGorusmeListesi &) { return false; }};
    LoadState<QList<PersonelOzet>> personel;
    // The month shown: its first day.
    Rx<QDate> seciliAy{QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1)};
    SaveAction gonderme;
    SaveActions<qint64> iptal;
    SaveActions<qint64> yanit;

    QString ayStr() const { return seciliAy.peek().toString(QStringLiteral("yyyy-MM")); }
    static QString rolEtiketi(const QString &rol);

    QCoro::Task<> yukle(bool forceRefresh = false);
    QCoro::Task<> personeliYukle(bool forceRefresh = false);
    QCoro::Task<> reload() override;
    QCoro::Task<bool> talepOlustur(qint64 hedefId, std::optional<QString> konu, std::optional<QString> mesaj,
                                   std::optional<QString> saat, QDate tarih);
    QCoro::Task<bool> iptalEt(qint64 id);
    QCoro::Task<bool> yanitla(qint64 id, QString durum);
    void oncekiAy();
    void sonrakiAy();

protected:
    void onInit() override;

private:
    // Another child was chosen since the last load: the next reload is that child's first.
    bool _cocukDegisti = false;
    // What the pages asked for so far: the list page shows the requests, the form the staff.
    bool _talepIstendi = false;
    bool _personelIstendi = false;
    void ayaGit(QDate ay);

    LoadScope<std::pair<std::optional<qint64>, QString>> _kapsam;   // the child and the month
};
