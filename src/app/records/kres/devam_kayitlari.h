#pragma once
// The management's attendance rows: a child of the day's list and a child of the month's report.
// Both read leniently (the page lists whatever the backend sent); a day row without a child id
// is left out by the reader of the day.
#include <QString>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <optional>

// A child on the day's list ("cocuk_id", "cocuk_ad", "cocuk_soyad", "sinif_ad" or "sinifAd").
class DevamCocugu {
public:
    DevamCocugu() = default;
    static DevamCocugu fromJson(const boost::json::object &json);

    // The child's id; none unless it is a number (a text is no id here).
    std::optional<qint64> id() const { return _id; }
    const QString &adSoyad() const { return _adSoyad; }
    const QString &sinifAd() const { return _sinifAd; }

private:
    std::optional<qint64> _id;
    QString _adSoyad;
    QString _sinifAd;
};

// A child of the month's report: present ("var_" and "gec"), absent ("yok") and excused
// ("izinli" and "hasta") days.
class DevamRaporCocugu {
public:
    DevamRaporCocugu() = default;
    static DevamRaporCocugu fromJson(const boost::json::object &json);

    // "ad" and "soyad" together, else "ad_soyad".
    const QString &adSoyad() const { return _adSoyad; }
    qint64 geldi() const { return _geldi; }
    qint64 gelmedi() const { return _gelmedi; }
    qint64 izinli() const { return _izinli; }

    // A count: a number, or a text holding a whole one; 0 when missing, null or unreadable.
    static qint64 sayi(const boost::json::value *v);

private:
    QString _adSoyad;
    qint64 _geldi = 0;
    qint64 _gelmedi = 0;
    qint64 _izinli = 0;
};
