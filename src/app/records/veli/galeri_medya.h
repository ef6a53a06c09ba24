#pragma once
// One photo or video of a child's day in the parent's gallery.
#include <QList>
#include <QString>
#include <boost/json/value.hpp>

#include <optional>

class GaleriMedya {
public:
    GaleriMedya() = default;
    // "id" and "akis_id" must be numbers when present (ModelHatasi otherwise).
    static GaleriMedya fromJson(const boost::json::object &json);
    // The "medya" list of an answer's data; entries that are not objects are skipped.
    static QList<GaleriMedya> listFromData(const boost::json::value &data);

    qint64 id() const { return _id; }
    const QString &tip() const { return _tip; }
    const QString &url() const { return _url; }
    const std::optional<QString> &kapakUrl() const { return _kapakUrl; }
    bool isVideo() const { return _tip == QLatin1String("video"); }
    bool operator==(const GaleriMedya &) const = default;

private:
    qint64 _id = 0;
    QString _tip;
    QString _url;
    std::optional<QString> _kapakUrl;
};
