#pragma once
// One lesson of one day.
#include <QDateTime>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class DersModel {
public:
    DersModel() = default;
    static DersModel fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    std::optional<qint64> sinifId() const { return _sinifId; }
    const QDateTime &tarih() const { return _tarih; }
    const std::optional<QString> &baslangic() const { return _baslangic; }
    const std::optional<QString> &bitis() const { return _bitis; }
    const QString &baslik() const { return _baslik; }
    const std::optional<QString> &aciklama() const { return _aciklama; }
    qint64 sira() const { return _sira; }
    // The lesson comes from the weekly template and has no row of its own.
    bool sablon() const { return _sablon; }

    // "09:00 – 10:00", or the start alone; none without a start.
    std::optional<QString> saatAraligi() const;

private:
    qint64 _id = 0;
    std::optional<qint64> _sinifId;
    QDateTime _tarih;
    std::optional<QString> _baslangic;
    std::optional<QString> _bitis;
    QString _baslik;
    std::optional<QString> _aciklama;
    qint64 _sira = 0;
    bool _sablon = false;
};
