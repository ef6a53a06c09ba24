#pragma once
// The teacher's activity permission slips: the list the backend shows the teacher, creating one
// for a class, deleting one of an own class and the parents' answers per activity.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ortak/aktivite_model.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace ogretmen {

// The answer counts of one activity.
struct AktiviteIstatistik {
    int hedef = 0;
    int onay = 0;
    int red = 0;
    int bekleme = 0;
    double onayOrani() const;
    static AktiviteIstatistik fromJson(const boost::json::object &o);
};

} // namespace ogretmen

class OgretmenAktiviteController : public PageController {
public:
    LoadState<QList<AktiviteModel>> aktiviteler;
    // The parents' answers of the activity whose details are open.
    LoadState<ogretmen::AktiviteIstatistik> istatistik{[](const ogretmen::AktiviteIstatistik &) { return false; }};
    SaveAction kaydetme;
    SaveAction silme;

    struct Yeni {
        std::optional<QString> aciklama;
        QString ad;
        std::optional<QString> konum;
        std::optional<QString> saat;   // "HH:mm:ss"
        int sinifId = 0;
        std::optional<QDate> sonOnay;
        QDate tarih;
        std::optional<double> ucret;
    };

    QCoro::Task<> yukle();
    QCoro::Task<bool> kaydet(Yeni yeni);
    QCoro::Task<bool> sil(qint64 id);
    // Loads the answers of one activity into `istatistik` (an earlier activity's answer is
    // dropped); an answer without counts is a failure.
    QCoro::Task<> istatistikYukle(qint64 id);
    QSet<qint64> sahipSinifIds() const;
    bool sahibiMi(std::optional<qint64> sinifId) const;
    QCoro::Task<> reload() override { co_await yukle(); }

    // What the form checks before anything is sent; the message to show, or none.
    static std::optional<QString> formHatasi(const QString &ad, std::optional<int> sinifId, const QString &ucretMetni,
                                              const QDate &tarih, const std::optional<QDate> &sonOnay);

protected:
    void onInit() override { spawn(yukle()); }
};
