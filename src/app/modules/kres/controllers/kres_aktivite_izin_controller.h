#pragma once
// The management's activities that need the parents' consent: the activities and their consent
// counts (cached), the classes for the form, and creating, changing and deleting an activity.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/kres/sinif_model.h"
#include "app/records/ortak/aktivite_model.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

// The consent counts of one activity.
class AktiviteIstatistik {
public:
    AktiviteIstatistik() = default;
    // A missing or non-numeric "aktivite_id" throws ModelHatasi.
    static AktiviteIstatistik fromJson(const boost::json::object &json);

    qint64 aktiviteId() const { return _aktiviteId; }
    const QString &ad() const { return _ad; }
    const QDateTime &tarih() const { return _tarih; }
    qint64 hedef() const { return _hedef; }
    qint64 onay() const { return _onay; }
    qint64 red() const { return _red; }
    qint64 bekleme() const { return _bekleme; }

private:
    qint64 _aktiviteId = 0;
    QString _ad;
    QDateTime _tarih;
    qint64 _hedef = 0, _onay = 0, _red = 0, _bekleme = 0;
};

class KresAktiviteIzinController : public PageController {
public:
    static inline const QString kListeAnahtari = QStringLiteral("aktiviteler:kres-list");
    static inline const QString kIstatistikAnahtari = QStringLiteral("aktiviteler:kres-stats");

    // What the form gives to save; none clears the field of a changed activity.
    struct AktiviteGirdisi {
        std::optional<qint64> id;
        QString ad;
        std::optional<QString> aciklama;
        QDate tarih;
        std::optional<QString> saat;   // "HH:mm:ss"
        std::optional<QString> konum;
        std::optional<double> ucret;
        std::optional<QDate> sonOnayTarihi;
        std::optional<qint64> sinifId;
    };

    LoadState<QList<AktiviteModel>> aktiviteler;
    LoadState<QList<AktiviteIstatistik>> istatistikler;
    LoadState<QList<SinifModel>> siniflar;
    SaveAction kaydetme;
    SaveAction silme;

    static qint64 kresId();
    static QList<AktiviteModel> aktiviteleriOku(const boost::json::value &data);
    static QList<AktiviteIstatistik> istatistikleriOku(const boost::json::value &data);

    std::optional<AktiviteIstatistik> istatistikBul(qint64 aktiviteId) const;
    qint64 toplamAktivite() const;
    qint64 toplamOnay() const;
    qint64 toplamRed() const;
    qint64 toplamBekleme() const;

    QCoro::Task<> yukle(bool forceRefresh = false);
    QCoro::Task<> siniflariYukle();
    void siniflariYenile() { spawn(siniflariYukle()); }
    QCoro::Task<> reload() override { return yukle(true); }
    QCoro::Task<bool> kaydet(AktiviteGirdisi girdi);
    QCoro::Task<bool> sil(qint64 id);

protected:
    void onInit() override;

private:
    qint64 toplam(qint64 (AktiviteIstatistik::*alan)() const) const;
};
