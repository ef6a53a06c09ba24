#pragma once
// The management's attendance page: one day's marks (corrected and saved back one class at a
// time), the monthly absence report and the parents' absence notices (marked as read).
//
// The marks belong to the class and day they were loaded for: another class or day drops them
// and the day starts over, so a save never sends them under the new choice. A row the teachers
// left without a known mark stays unmarked; it is neither counted nor sent as present.
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/core/page/save_actions.h"
#include "app/records/ortak/yoklama_model.h"
#include "app/records/kres/devam_kayitlari.h"
#include "app/records/kres/sinif_model.h"
#include "platform/reactive/rx.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <boost/json/value.hpp>

#include <optional>

// One day as the backend listed it, for the class (none: the whole institution) and day asked.
struct DevamGunu {
    std::optional<qint64> sinifId;
    QString tarih;
    // The children listed, each with an id.
    QList<DevamCocugu> satirlar;
    // The loaded marks: only rows whose mark is one of the five codes.
    QMap<qint64, QString> durumlar;
    QMap<qint64, QString> aciklamalar;
};

// A month's report: per-child rows and the totals.
struct DevamRaporu {
    QList<DevamRaporCocugu> satirlar;
    qint64 toplamGeldi = 0;
    qint64 toplamGelmedi = 0;
    qint64 toplamIzinli = 0;
    double ortalamaOran = 0;
};

class KresDevamsizlikController : public PageController {
public:
    static inline const QString kYoklama = QStringLiteral("yoklama");
    static inline const QString kRapor = QStringLiteral("rapor");
    static inline const QString kIzinler = QStringLiteral("izinler");

    struct DurumStili {
        QString kod;
        QString etiket;
    };
    // The five wire codes in the order the page shows them.
    static const QList<DurumStili> &durumStilleri();
    static bool gecerliKod(const QString &kod);

    Rx<QString> mod{kYoklama};
    Rx<QDate> seciliTarih{QDate::currentDate()};
    Rx<std::optional<qint64>> seciliSinifId;
    LoadState<QList<SinifModel>> siniflar;
    LoadState<DevamGunu> gun{[](const DevamGunu &g) { return g.satirlar.isEmpty(); }};
    // The marks shown: the loaded ones and the user's changes; a child without one is unmarked.
    Rx<QMap<qint64, QString>> durumlar;
    Rx<bool> degisti{false};
    SaveAction kaydetme;

    Rx<int> raporAy{QDate::currentDate().month()};
    Rx<int> raporYil{QDate::currentDate().year()};
    LoadState<DevamRaporu> rapor{[](const DevamRaporu &) { return false; }};

    LoadState<QList<VeliIzinBildirim>> izinler;
    Rx<bool> izinTumu{false};
    SaveActions<qint64> isaretlenenler;

    static qint64 kresId();
    QString tarihStr() const;
    QString tarihGoster() const;
    static QString kisaTarih(const QDateTime &tarih);
    static QString izinTarihAralik(const VeliIzinBildirim &bildirim);
    // The answer readers (also run on a worker thread for large answers).
    static DevamGunu gunOku(const boost::json::value &data, std::optional<qint64> sinifId, QString tarih);
    static DevamRaporu raporOku(const boost::json::value &data);
    static QList<VeliIzinBildirim> izinleriOku(const boost::json::value &data);
    // A count as the report sends it: a number truncated, a text of digits parsed, else 0.

    QList<DevamCocugu> cocuklar() const;
    qint64 sayiByDurum(const QString &kod) const;
    qint64 gelenSayisi() const;
    qint64 gelmeyenSayisi() const;
    qint64 izinliSayisi() const;
    qint64 izinOkunmamisSayisi() const;
    bool yukleniyor() const { return gun.isLoading() || rapor.isLoading() || kaydetme.busy(); }

    void sinifSec(std::optional<qint64> sinifId);
    void tarihSec(QDate tarih);
    void modDegistir(const QString &yeni);
    void raporDonem(int ay, int yil);
    void durumSec(qint64 cocukId, const QString &kod);
    void hepsiSec(const QString &kod);
    void izinTumuDegistir(bool deger);

    QCoro::Task<> reload() override;
    QCoro::Task<> yoklamaYukle();
    QCoro::Task<> raporYukle();
    QCoro::Task<> izinleriYukle();
    QCoro::Task<> siniflariYukle();
    void siniflariYenile() { spawn(siniflariYukle()); }
    QCoro::Task<bool> yoklamaKaydet();
    QCoro::Task<bool> izinOkunduYap(qint64 id);

protected:
    void onInit() override;

private:
    LoadScope<QPair<std::optional<qint64>, QString>> m_gunKapsami;
    LoadScope<QPair<int, int>> m_raporKapsami;
    LoadScope<bool> m_izinKapsami;
};
