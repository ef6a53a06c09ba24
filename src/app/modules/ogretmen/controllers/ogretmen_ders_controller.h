#pragma once
// The teacher's lesson programme: the lessons of one day of the chosen class, saved and
// deleted here. A change of day or class drops what was loaded for the previous choice, so a
// late answer never lands on the new one. Every open lesson page shares one controller.
#include "app/core/page/load_state.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ortak/ders_model.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QDate>

#include <optional>

class OgretmenSinifSecimController;

class OgretmenDersController : public PageController {
public:
    OgretmenDersController();

    Rx<QDate> tarih{QDate::currentDate()};
    LoadState<QList<DersModel>> dersler;
    SaveAction kaydetme;

    struct Ders {
        std::optional<int> id;   // none, and for a lesson of the weekly template, adds one
        QString baslik;
        std::optional<QString> aciklama;
        std::optional<QString> baslangic, bitis;   // "HH:mm"
        std::optional<int> sinifId;
        int sira = 0;
        QDate tarih;
    };

    std::optional<qint64> sinifId() const;
    QString tarihStr() const { return tarih.peek().toString(QStringLiteral("yyyy-MM-dd")); }

    QCoro::Task<> yukle(bool forceRefresh = false);
    void gunSec(QDate gun);
    void onceki() { gunSec(tarih.peek().addDays(-1)); }
    void sonraki() { gunSec(tarih.peek().addDays(1)); }
    QCoro::Task<bool> kaydet(Ders ders);
    QCoro::Task<bool> sil(qint64 id);
    QCoro::Task<> reload() override { return yukle(true); }

    static inline const QString tag = QStringLiteral("ders_programi");

protected:
    void onInit() override;

private:
    OgretmenSinifSecimController &m_secim;
};
