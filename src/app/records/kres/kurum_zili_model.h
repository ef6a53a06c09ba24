#pragma once
// One arrival-bell notice: a parent on the way to hand over or collect a child.
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class KurumZiliBildirim {
public:
    KurumZiliBildirim() = default;
    static KurumZiliBildirim fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }   // 0 when absent: the notice's status cannot be changed
    bool teslim() const { return _yon == QLatin1String("teslim"); }
    const QString &durum() const { return _durum; }   // "beklemede" when absent
    const std::optional<QString> &etaDakika() const { return _etaDakika; }
    QString veliAd() const { return QString(_veliAd + QLatin1Char(' ') + _veliSoyad).trimmed(); }
    QString cocukAd() const;   // "—" without a name
    const std::optional<QString> &aciklama() const { return _aciklama; }
    const std::optional<QString> &fotoUrl() const { return _fotoUrl; }   // absolute
    // "05.03 09:07"; a time that cannot be read as it came.
    QString saat() const;

private:
    qint64 _id = 0;
    QString _yon;
    QString _durum;
    std::optional<QString> _etaDakika;
    QString _veliAd, _veliSoyad, _cocukAd, _cocukSoyad;
    std::optional<QString> _aciklama;
    std::optional<QString> _fotoUrl;
    QString _createdAt;
};
