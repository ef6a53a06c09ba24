#pragma once
// The notification centre and the notification preferences. Failures are hidden behind
// empty results or false; the unread counts must be numbers when present (ModelHatasi).
#include "app/records/ortak/bildirim_model.h"
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// One page of notifications.
struct BildirimListeSonucu {
    bool hasMore = false;
    QList<Bildirim> liste;
    qint64 okunmamis = 0;
    bool ok = false;   // the backend answered; false on failure (an empty page is not a failure)
};

// Unread counts by category wire code, and the total.
struct BildirimSayimSonucu {
    QMap<QString, qint64> kategoriler;
    qint64 toplam = 0;
    bool ok = false;   // the backend answered
};

class BildirimApiService {
public:
    BildirimApiService() = delete;

    // 30 at a time; `once` is the id of the last notification held (the next page).
    static QCoro::Task<BildirimListeSonucu> liste(std::optional<BildirimKategori> kategori = {},
                                                  std::optional<qint64> once = {});
    // The same page's raw answer, for callers that load it through the page kit; listeOf reads
    // its data as liste does.
    static QCoro::Task<ApiResponse> listeYanit(std::optional<BildirimKategori> kategori = {},
                                               std::optional<qint64> once = {});
    static BildirimListeSonucu listeOf(const boost::json::value &data);
    static QCoro::Task<BildirimSayimSonucu> sayim();
    // One notification, or all of them with `tumu`; an empty body marks nothing in particular.
    static QCoro::Task<bool> oku(std::optional<qint64> id = {}, bool tumu = false);
    static QCoro::Task<bool> sil(std::optional<qint64> id = {}, bool tumu = false);
    // Category wire code to preference; categories without a stored object are left out.
    static QCoro::Task<QMap<QString, BildirimTercih>> tercihGet();
    // The same read, but a failed one is none rather than an empty map, so a page can tell
    // "nothing stored" from "could not read".
    static QCoro::Task<std::optional<QMap<QString, BildirimTercih>>> tercihOku();
    // Each switch is sent (as a JSON boolean) only when given.
    static QCoro::Task<bool> tercihSet(BildirimKategori kategori, std::optional<bool> push = {},
                                       std::optional<bool> inApp = {}, std::optional<bool> email = {});
    static QCoro::Task<bool> pushSil(QString token);

    // The preferences' raw answer, for callers that must tell a failed read from an empty one;
    // tercihlerOf reads its data as tercihGet does.
    static QCoro::Task<ApiResponse> tercihGetYanit();
    static QMap<QString, BildirimTercih> tercihlerOf(const boost::json::value &data);
};
