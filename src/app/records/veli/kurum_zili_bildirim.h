#pragma once
// One of the parent's arrival-bell notices as the history lists it.
#include <QDateTime>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class VeliZilBildirimi {
public:
    VeliZilBildirimi() = default;
    static VeliZilBildirimi fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    // "teslim" drops off; anything else (none too) picks up.
    bool teslim() const { return _yon == QLatin1String("teslim"); }
    // Only when the backend sent a number; cut to whole minutes.
    std::optional<qint64> etaDakika() const { return _etaDakika; }
    // "Ad Soyad", trimmed; "Bildirim" without a name.
    QString cocukAdi() const;
    const QString &aciklama() const { return _aciklama; }
    const QString &durum() const { return _durum; }
    const QString &fotoUrl() const { return _fotoUrl; }
    const std::optional<QDateTime> &createdAt() const { return _createdAt; }

private:
    qint64 _id = 0;
    QString _yon;
    std::optional<qint64> _etaDakika;
    QString _cocukAd;
    QString _cocukSoyad;
    QString _aciklama;
    QString _durum;
    QString _fotoUrl;
    std::optional<QDateTime> _createdAt;
};
