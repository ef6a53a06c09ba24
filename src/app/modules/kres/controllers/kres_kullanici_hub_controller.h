#pragma once
// The user hub's figures: counts of children, parents, teachers and classes and today's
// operational summary, read from one backend summary of the signed-in institution.
//
// A count the backend sends as text ("12") is read as the number it holds; a decimal is cut
// to its whole part. A first load that fails is an error with a retry, never a page of zeros;
// a refresh that fails keeps the figures shown and says so.
#include "app/core/page/page_controller.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// The summary as read: key -> whole number. Keys the answer lacks are absent.
struct KresKullaniciOzet {
    QHash<QString, qint64> degerler;

    qint64 sayi(const QString &key) const { return degerler.value(key, 0); }
    // The data object of the answer; null reads as an empty summary, any other non-object
    // is an unreadable answer (throws).
    static KresKullaniciOzet fromJson(const boost::json::value &data);
    // The keys the page shows, in its order.
    static const QStringList &anahtarlar();
};

class KresKullaniciHubController : public PageController {
public:
    static constexpr const char *kHataMesaji = "Özet yüklenemedi";

    // Never "empty": a summary of zeros is still an answer.
    LoadState<KresKullaniciOzet> ozet{[](const KresKullaniciOzet &) { return false; }};

    // The institution of the signed-in user; 0 without one.
    static qint64 kresId();

    // The summary's value for `key`; 0 before the first answer or when the key is missing.
    qint64 sayi(const QString &key) const;

    // Loads the summary (also the page's pull-to-refresh). A failure after figures were shown
    // keeps them and shows the error toast.
    QCoro::Task<> load();
    QCoro::Task<> reload() override { return load(); }

protected:
    void onInit() override { spawn(load()); }
};
