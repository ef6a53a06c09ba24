#pragma once
// One arrival-bell notice as the teacher sees it: a parent on the way to bring or collect a child.
#include <QDateTime>
#include <QList>
#include <QString>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <optional>

class KurumZiliBildirimi {
public:
    KurumZiliBildirimi() = default;
    static KurumZiliBildirimi fromJson(const boost::json::object &json);
    // The objects of "kayitlar"; anything else is no notice.
    static QList<KurumZiliBildirimi> listFromData(const boost::json::value &data);

    // A number, or a text of digits ("7"); 0 when neither.
    qint64 id() const { return _id; }
    const QString &yon() const { return _yon; }
    bool teslim() const { return _yon == QLatin1String("teslim"); }
    // Whole minutes; only when the backend sent a number.
    std::optional<qint64> etaDakika() const { return _etaDakika; }
    QString cocukAdi() const;
    QString veliAdi() const;
    const QString &aciklama() const { return _aciklama; }
    // Absolute, or empty when there is no photo.
    const QString &fotoUrl() const { return _fotoUrl; }
    const std::optional<QDateTime> &createdAt() const { return _createdAt; }
    // "beklemede" when absent.
    const QString &durum() const { return _durum; }

private:
    qint64 _id = 0;
    QString _yon;
    std::optional<qint64> _etaDakika;
    QString _cocukAd, _cocukSoyad, _veliAd, _veliSoyad;
    QString _aciklama;
    QString _fotoUrl;
    std::optional<QDateTime> _createdAt;
    QString _durum;
};
