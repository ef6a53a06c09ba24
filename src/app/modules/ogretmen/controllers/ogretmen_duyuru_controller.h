#pragma once
// The teacher's announcements, bulletins and polls: three lists loaded side by side (each with
// its own error, so one failing list never reads as empty next to another that loaded), what
// the teacher publishes to an own class, votes, PDF uploads and deletes. The teacher may change
// exactly the items addressed to one of the own classes.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/core/page/save_actions.h"
#include "app/records/ortak/duyuru_models.h"
#include "app/services/api_services/duyuru_api_service.h"

#include <QCoroTask>
#include <QList>
#include <QSet>

#include <functional>
#include <optional>

class OgretmenDuyuruController : public PageController {
public:
    // Each page shows one kind and asks only for its list.
    enum class Tur { duyuru, bulten, anket };

    LoadState<QList<Duyuru>> duyurular;
    LoadState<QList<Bulten>> bultenler;
    LoadState<QList<Anket>> anketler;
    // The forms' saves and votes: one at a time per form.
    SaveAction kaydetme;
    SaveAction oylama;
    SaveAction pdfYukleme;
    // A delete per item ("duyuru:5", "bulten:2", "anket:7").
    SaveActions<QString> silmeler;

    QSet<qint64> sahipSinifIds() const;
    bool sahibiMi(std::optional<qint64> sinifId) const;

    QCoro::Task<> yukle(Tur tur);
    // The kinds the pages asked for so far.
    QCoro::Task<> reload() override;

    QCoro::Task<bool> duyuruKaydet(QString baslik, QString icerik, qint64 sinifId);
    QCoro::Task<std::optional<QString>> bultenPdfYukle(QString path, std::function<void(double)> ilerleme);
    QCoro::Task<bool> bultenKaydet(QString baslik, std::optional<QString> aciklama, QString pdfUrl, qint64 sinifId);
    QCoro::Task<bool> anketKaydet(AnketApiService::KaydetArgs args);
    QCoro::Task<bool> oyVer(qint64 anketId, QList<qint64> secenekIds, std::optional<QString> yorum);
    QCoro::Task<> duyuruSil(qint64 id);
    QCoro::Task<> bultenSil(qint64 id);
    QCoro::Task<> anketSil(qint64 id);

    static QList<Duyuru> duyuruOku(const boost::json::value &data);
    static QList<Bulten> bultenOku(const boost::json::value &data);
    static QList<Anket> anketOku(const boost::json::value &data);
    // Open while active and not past the end of its deadline's day.
    static bool acik(const Anket &a, const QDateTime &simdi = QDateTime::currentDateTime());

private:
    QCoro::Task<bool> kaydetSonucu(const ApiResponse &r, QString basari, QString yedek, Tur tur);
    QList<Tur> m_istenen;
};
