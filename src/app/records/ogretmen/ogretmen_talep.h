#pragma once
// One of the teacher's own requests to the management (leave, advance, general, complaint,
// suggestion) with its status and the management's reply.
#include <QDateTime>
#include <QList>
#include <QString>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <optional>

class OgretmenTalep {
public:
    OgretmenTalep() = default;
    static OgretmenTalep fromJson(const boost::json::object &json);
    // The objects of "talepler"; anything else is no request.
    static QList<OgretmenTalep> listFromData(const boost::json::value &data);

    qint64 id() const { return _id; }
    const QString &tip() const { return _tip; }               // "genel" when absent
    const QString &baslik() const { return _baslik; }         // "-" when absent
    const std::optional<QString> &mesaj() const { return _mesaj; }
    const std::optional<QString> &baslangic() const { return _baslangic; }
    const std::optional<QString> &bitis() const { return _bitis; }
    const QString &durum() const { return _durum; }           // "beklemede" when absent
    const std::optional<QString> &yanit() const { return _yanit; }
    const std::optional<QDateTime> &createdAt() const { return _createdAt; }
    bool bekliyor() const { return _durum == QLatin1String("beklemede"); }

    // "İzin", "Avans", ...; another type as it stands.
    static QString tipEtiket(const QString &tip);
    // "Onaylandı", "Reddedildi", "Tamamlandı"; everything else "Beklemede".
    static QString durumEtiket(const QString &durum);
    // The types the new-request form offers, in order.
    static const QStringList &tipler();

private:
    qint64 _id = 0;
    QString _tip;
    QString _baslik;
    std::optional<QString> _mesaj, _baslangic, _bitis;
    QString _durum;
    std::optional<QString> _yanit;
    std::optional<QDateTime> _createdAt;
};
