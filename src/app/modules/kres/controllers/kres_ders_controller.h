#pragma once
// The nursery's lesson programme: the lessons of one day (edited one at a time), those of one
// month by day (saved in bulk) and the weekly template the backend may apply by itself, all for
// one class or, without one, for the whole nursery. A change of day, month or class drops what
// was shown for the previous choice, so nothing loaded for one day is written to another; after
// a write in one view the other view's data is loaded again before it is shown or saved.
#include "app/core/page/load_state.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/kres/sinif_model.h"
#include "app/records/ortak/ders_model.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QPair>
#include <QMap>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <optional>

class KresDersController : public PageController {
public:
    // One lesson of the month or template store, every value as text ("HH:MM" times).
    struct DersGirdisi {
        QString baslangic, bitis, baslik, aciklama, sira = QStringLiteral("0");
        bool operator==(const DersGirdisi &) const = default;
        boost::json::object toJson() const;
        static DersGirdisi fromJson(const boost::json::object &o);
    };
    using Ay = QMap<QString, QList<DersGirdisi>>;
    struct Sablon {
        bool aktif = false;
        QMap<int, QList<DersGirdisi>> gunler;   // 1 = Monday .. 7 = Sunday
    };

    KresDersController();

    Rx<bool> aylikMod{false};
    Rx<std::optional<qint64>> seciliSinifId;
    LoadState<QList<SinifModel>> siniflar;
    Rx<QDate> seciliTarih{QDate::currentDate()};
    LoadState<QList<DersModel>> dersler;
    Rx<QDate> seciliAy{QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1)};
    LoadState<Ay> ayDersleri{[](const Ay &) { return false; }};
    LoadState<Sablon> sablon{[](const Sablon &) { return false; }};
    SaveAction kaydetme;
    SaveAction ayKaydetme;
    SaveAction sablonKaydetme;

    struct Ders {
        QString baslik;
        std::optional<QString> aciklama;
        std::optional<QString> baslangic, bitis;   // "HH:MM:SS"
        std::optional<qint64> id;                  // editing
        std::optional<qint64> sinifId;
        int sira = 0;
        bool tumKres = false;   // an edit moved it to the whole nursery (no class)
    };

    static qint64 kresId();
    static QString hhmm(const std::optional<QString> &value);
    // Read as on: true, 1, "1" and "true".
    static bool aktifMi(const boost::json::value *v);
    // The month of `sinif` (absent: the whole nursery): a row that names another class, or names
    // one while the whole nursery is shown, is not this editor's to show or send back.
    static Ay ayOku(const boost::json::value &data, std::optional<qint64> sinif = std::nullopt);
    static Sablon sablonOku(const boost::json::value &data);

    QString tarihStr() const { return seciliTarih.peek().toString(QStringLiteral("yyyy-MM-dd")); }
    QString ayStr() const { return seciliAy.peek().toString(QStringLiteral("yyyy-MM")); }
    QString dayKey() const;
    QString ayKey() const;

    QCoro::Task<> siniflariYukle();
    QCoro::Task<> yukle(bool forceRefresh = false);
    QCoro::Task<> aylikYukle(bool forceRefresh = false);
    QCoro::Task<> sablonYukle();
    QCoro::Task<> reload() override;

    QCoro::Task<bool> kaydet(Ders ders);
    QCoro::Task<bool> sil(qint64 id);
    // Turns the day's template lessons of the class of `ders` into the day's own, without
    // `ders` and with `yeni` appended.
    QCoro::Task<bool> gunuOzellestir(DersModel ders, std::optional<DersGirdisi> yeni);
    // Each entry {tarih, dersler}; each list is the day's complete new list.
    QCoro::Task<bool> aylikKaydet(boost::json::array gunler);
    QCoro::Task<bool> sablonKaydet(bool aktif, boost::json::array satirlar);
    // The changed days ("yyyy-MM-dd") with their complete lesson lists.
    QCoro::Task<bool> aylikKaydet(QList<QPair<QString, QList<DersGirdisi>>> gunler);
    // One lesson of the weekly template: the weekday (1 Monday .. 5 Friday) and its order there.
    struct SablonDersi {
        int haftaGunu = 1;
        QString baslangic, bitis, baslik, aciklama;
        int sira = 0;
    };
    QCoro::Task<bool> sablonKaydet(bool aktif, QList<SablonDersi> satirlar);

    void tarihSec(QDate gun);
    void onceki() { tarihSec(seciliTarih.peek().addDays(-1)); }
    void sonraki() { tarihSec(seciliTarih.peek().addDays(1)); }
    void aySec(QDate gun);
    void oncekiAy() { aySec(seciliAy.peek().addMonths(-1)); }
    void sonrakiAy() { aySec(seciliAy.peek().addMonths(1)); }
    void sinifSec(std::optional<qint64> sinif);
    void modSec(bool aylik);

protected:
    void onInit() override;

private:
    void gorunenYukle();
};
