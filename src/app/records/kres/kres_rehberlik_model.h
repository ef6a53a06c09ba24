#pragma once
// One confidential guidance note of the nursery as the management lists it.
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class KresRehberlikNotu {
public:
    KresRehberlikNotu() = default;
    static KresRehberlikNotu fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const std::optional<QString> &baslik() const { return _baslik; }
    // The category as sent ("gorusme_tipi"); a category count reads it, so a note without one
    // counts for none.
    const std::optional<QString> &gorusmeTipi() const { return _gorusmeTipi; }
    // The category the note is shown as: "genel" when none was sent.
    QString kategori() const { return _gorusmeTipi.value_or(QStringLiteral("genel")); }
    const std::optional<QString> &cocukAdi() const { return _cocukAdi; }
    const QString &tarih() const { return _tarih; }
    const QString &icerik() const { return _icerik; }

private:
    qint64 _id = 0;
    std::optional<QString> _baslik;
    std::optional<QString> _gorusmeTipi;
    std::optional<QString> _cocukAdi;
    QString _tarih;
    QString _icerik;
};
