#pragma once
// What the management publishes to parents and teachers: announcements, monthly PDF bulletins
// and polls, with the classes a record can be addressed to. One controller serves the three
// pages; each change drops the cached lists of its area so that every reader fetches again.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/core/page/save_actions.h"
#include "app/records/ortak/duyuru_models.h"
#include "app/records/api_response.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <boost/json/value.hpp>

#include <functional>
#include <optional>

// A target of the class picker: none is the whole nursery.
struct SinifSecenegi {
    std::optional<qint64> id;
    QString ad;
};

class KresDuyuruBultenAnketController : public PageController {
public:
    static inline const QString kTumSiniflar = QStringLiteral("— Tüm Sınıflar —");

    LoadState<QList<Duyuru>> duyurular;
    LoadState<QList<Bulten>> bultenler;
    LoadState<QList<Anket>> anketler;
    // "— Tüm Sınıflar —" first, then the nursery's classes in the answer's order.
    LoadState<QList<SinifSecenegi>> siniflar;

    SaveAction duyuruKaydetme;
    SaveAction bultenKaydetme;
    SaveAction anketKaydetme;
    SaveAction pdfYukleme;
    SaveActions<QString> silmeler;   // "duyuru-3", "bulten-4", ...

    struct BultenFormu {
        std::optional<qint64> id;   // none: a new bulletin
        QString baslik;
        std::optional<QString> aciklama;
        std::optional<QString> pdfUrl;
        std::optional<qint64> sinifId;
    };
    struct AnketFormu {
        std::optional<qint64> id;   // none: a new poll
        QString baslik;
        std::optional<QString> aciklama;
        bool aktif = true;
        bool cokluSecim = false;
        bool serbestYorum = false;
        QStringList secenekler;
        std::optional<qint64> sinifId;
        std::optional<QDate> sonOyTarihi;
    };

    static QList<Duyuru> duyurulariOku(const boost::json::value &data);
    static QList<Bulten> bultenleriOku(const boost::json::value &data);
    static QList<Anket> anketleriOku(const boost::json::value &data);
    static QList<SinifSecenegi> siniflariOku(const boost::json::value &data);
    static qint64 kresId();

    using PageController::load;
    QCoro::Task<> yukleHepsi(bool forceRefresh = false);
    QCoro::Task<> siniflariYukle();
    void siniflariYenile() { spawn(siniflariYukle()); }
    QCoro::Task<> reload() override;

    QCoro::Task<bool> duyuruKaydet(QString baslik, QString icerik, std::optional<qint64> sinifId);
    QCoro::Task<bool> duyuruSil(qint64 id);
    QCoro::Task<bool> bultenKaydet(BultenFormu form);
    QCoro::Task<bool> bultenSil(qint64 id);
    // The uploaded file's address, or none (the failure was shown).
    QCoro::Task<std::optional<QString>> pdfYukle(QString path);
    QCoro::Task<bool> anketKaydet(AnketFormu form);
    QCoro::Task<bool> anketSil(qint64 id);

protected:
    void onInit() override;

private:
    QCoro::Task<> yukleDuyuru(bool force);
    QCoro::Task<> yukleBulten(bool force);
    QCoro::Task<> yukleAnket(bool force);
    QCoro::Task<bool> kaydetSonu(ApiResponse r, QString prefix, int liste);
    QCoro::Task<bool> sil(QString anahtar, std::function<QCoro::Task<ApiResponse>()> istek, QString prefix, int liste);
};
