#pragma once
// One parent of a child as the child's parent list sends it: the name, telephone and photo the
// teacher's child page shows.
#include <QList>
#include <QString>
#include <boost/json/fwd.hpp>

struct OgretmenVeliSatiri {
    QString adSoyad;   // "ad" + " " + "soyad", trimmed
    QString telefon;   // trimmed
    QString fotoUrl;   // absolute, empty without a photo

    bool operator==(const OgretmenVeliSatiri &) const = default;
    static OgretmenVeliSatiri fromJson(const boost::json::object &json);
    // The objects of data "veliler" (others skipped); a missing list is empty.
    static QList<OgretmenVeliSatiri> listFromData(const boost::json::value &data);
};
