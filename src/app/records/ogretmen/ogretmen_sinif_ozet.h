#pragma once
// One of the teacher's classes: its id and name, as the class choice lists them.
#include <QList>
#include <QString>
#include <boost/json/fwd.hpp>

struct OgretmenSinifOzet {
    qint64 id = 0;
    QString ad;
    bool operator==(const OgretmenSinifOzet &) const = default;

    // A class without a numeric id fails: leaving it out would narrow the choice, or empty it
    // and read as "no class" to the pages.
    static OgretmenSinifOzet fromJson(const boost::json::object &o);
    // The classes of data "siniflar", in the backend's order; no list there is none. A data
    // that is not an object fails: no answer to read is not "no class".
    static QList<OgretmenSinifOzet> listOf(const boost::json::value &data);
};
