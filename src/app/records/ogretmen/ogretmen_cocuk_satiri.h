#pragma once
// One child of the teacher's class list as the backend sent it (the raw map goes on to the
// pages it opens), with the few values the list shows read once.
#include <QList>
#include <QString>
#include <QVariantMap>
#include <boost/json/value.hpp>

#include <optional>

struct OgretmenCocukSatiri {
    QVariantMap raw;         // the backend's object, as the detail pages read it
    QString adSoyad;         // "ad" + " " + "soyad", trimmed
    QString ilkHarf;         // the first letter of "ad" in upper case, "?" without one
    std::optional<int> yas;  // whole years from "dogum_tarihi"; none when missing or unreadable
    QString kanGrubu;        // trimmed, empty when missing
    QString alerjiler;       // trimmed, empty when missing
    QString fotoUrl;         // absolute, empty without a photo

    bool operator==(const OgretmenCocukSatiri &o) const { return raw == o.raw; }

    static OgretmenCocukSatiri fromVariant(const QVariantMap &raw);
    // The JSON objects of data "cocuklar"; a missing value gives none, a value that is not a
    // list throws (the answer is dropped).
    static QList<OgretmenCocukSatiri> listFromData(const boost::json::value &data);
    // A JSON value as Qt values (objects as maps, arrays as lists).
    static QVariant toVariant(const boost::json::value &value);
};
