#pragma once
// Contracts of the nursery (with a family, a supplier, a landlord, staff): the list filtered by
// type and status on the backend and searched on the device, the institution's figures, adding
// and editing with an optional document and a payment plan made from a new contract, status
// changes and deletes. The term renewal page works on the same controller: active contracts
// ending within 60 days (or already ended), renewed for one more year.
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/core/page/save_actions.h"
#include "app/core/theme/app_colors.h"
#include "app/records/kres/finans_kayitlari.h"
#include "app/records/ortak/cocuk_model.h"
#include "platform/reactive/rx.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>
#include <tuple>

class KresSozlesmeController : public PageController {
public:
    static inline const QString kTumu = QStringLiteral("Tümü");
    static constexpr int kYenilemeGunu = 60;
    using Secenek = QPair<QString, QString>;

    // The rows of the type and status filters; back to a first load when a filter changes.
    LoadState<QList<KresSozlesme>> sozlesmeler;
    // Every contract, whatever the contracts page filters: what the renewal page reads.
    LoadState<QList<KresSozlesme>> tumSozlesmeler;
    // The backend's figures for the whole institution (the page counts the rows without them).
    LoadState<KresSozlesmeIstatistik> istatistik{[](const KresSozlesmeIstatistik &) { return false; }};
    LoadState<QList<CocukModel>> cocuklar;
    Rx<QString> tipFiltre{kTumu};
    Rx<QString> durumFiltre{kTumu};
    Rx<QString> arama;
    SaveAction kaydetme;
    SaveActions<qint64> durumIslemleri;
    SaveActions<qint64> silmeler;
    SaveActions<qint64> yenilemeler;

    static const QList<Secenek> &tipler();
    static const QList<Secenek> &durumlar();
    static QString tipAdi(const QString &code);
    static QString durumAdi(const QString &code);
    static QColor durumRengi(const AppColors &colors, const QString &code);
    static qint64 kresId();
    static QString tarihFmt(QDate d);

    QList<KresSozlesme> satirlar() const;
    QList<KresSozlesme> sozlesmelerFiltrelenmis() const;
    qint64 aktifSayisi() const;
    qint64 yaklasanBitis() const;
    double toplamTutar() const;

    // Active contracts ending before now + 60 days, earliest first, out of every contract.
    QList<KresSozlesme> yenilemeGerekenler(QDateTime simdi = QDateTime::currentDateTime()) const;

    using PageController::load;
    QCoro::Task<> load();
    // The renewal page's list (every contract, no filter).
    QCoro::Task<> tumunuYukle();
    QCoro::Task<> reload() override;
    QCoro::Task<> cocuklariYukle(bool force = false);
    void cocuklariYenile() { spawn(cocuklariYukle(true)); }
    void setTip(const QString &code);
    void setDurum(const QString &code);
    void setArama(const QString &text) { arama = text; }

    QCoro::Task<bool> durumGuncelle(qint64 id, QString code);
    QCoro::Task<bool> sil(qint64 id);
    QCoro::Task<bool> belgeYukle(qint64 id, QString path);
    // The number of instalments the backend made; 0 on failure.
    QCoro::Task<int> sozlesmedenPlanOlustur(QString baslangic, QString bitis, qint64 cocukId, QString planAdi,
                                            qint64 sozlesmeId, double aylik);

    // A contract added and saved from the sheet, with its document and plan. True when the
    // contract itself was saved.
    struct Kayit {
        std::optional<qint64> id;   // set when editing
        QString baslik;
        QString tarafAdi;
        QString tip;
        qint64 cocukId = 0;         // 0: linked to no child
        double tutar = 0;           // the monthly fee too
        std::optional<double> indirimYuzde;
        QString aciklama;
        QDate baslangic;
        QDate bitis;
        QString belge;              // a picked file, empty for none
        bool plan = false;
    };
    QCoro::Task<bool> kaydet(Kayit kayit);

    // Adds the next term's contract and marks this one ended. True only when both happened; a
    // renewal whose new contract was added but whose old one could not be marked only marks
    // it when run again.
    QCoro::Task<bool> yenile(KresSozlesme row);

protected:
    void onInit() override;

private:
    LoadScope<std::tuple<qint64, QString, QString>> m_kapsam;
    // Old contract id -> the contract its renewal added.
    QMap<qint64, qint64> m_yenilenen;
    bool m_tumuIstendi = false;
    QCoro::Task<> istatistikYukle(qint64 kres);
    // The new contract's id (a number or a text of digits), none on failure.
    QCoro::Task<std::optional<qint64>> ekle(boost::json::object fields);
    QCoro::Task<bool> guncelle(boost::json::object fields);
};
