#pragma once
// Turkey's provinces and their districts for the sign-up form's pickers, from the public
// prayer-times service (not the platform's backend: no token, no envelope). Cleaned for
// display, sorted, and held in memory for the life of the process.
//
// The service's address is a setting: ZANDREL_DIYANET_BASE_URL, else the preference
// "diyanet_base_url", else the public service (https, or http on a loopback host only).
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

struct Sehir {
    int sehirId = 0;
    QString sehirAdi;

    static Sehir fromJson(const boost::json::object &json);
};

struct Ilce {
    int ilceId = 0;
    QString ilceAdi;

    static Ilce fromJson(const boost::json::object &json);
};

class DiyanetApiService {
public:
    DiyanetApiService() = delete;

    static constexpr const char *kDefaultBaseUrl = "https://ezanvakti.emushaf.net";
    static constexpr const char *kBaseUrlEnv = "ZANDREL_DIYANET_BASE_URL";
    static constexpr const char *kBaseUrlPreference = "diyanet_base_url";
    static constexpr int kTimeoutMs = 20000;
    // The real lists are a few kilobytes; a longer answer is refused as it arrives.
    static constexpr qint64 kMaxAnswerBytes = qint64(4) * 1024 * 1024;

    // Sorted by name; an empty list when the lookup failed (then nothing is kept).
    static QCoro::Task<QList<Sehir>> iller();
    // Sorted by name; the district named like its province reads "Merkez".
    static QCoro::Task<QList<Ilce>> ilceler(int sehirId);

    // The service's base address as configured, without a trailing slash.
    static QString baseUrl();

    // Turkish case rules used for display and comparison.
    static QString turkceKucuk(const QString &text);
    static QString turkceBasHarfBuyuk(QChar c);
    static QString turkceBaslik(const QString &text);

    // Forgets both in-memory lists; for tests.
    static void _resetForTests();

private:
    static inline std::optional<QList<Sehir>> _iller;
    static inline QHash<int, QList<Ilce>> _ilcelerCache;
};
