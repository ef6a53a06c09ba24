#pragma once
// A teacher's request to the management (leave, an advance, a duty swap), read from the
// backend's row.
#include <QDateTime>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

struct OgretmenTalebi {
    qint64 id = 0;   // 0 when the row holds none that reads
    QString ogretmenAdi;   // first and last name, "Öğretmen" without either
    QString durum;
    QString tip;
    QString baslik;
    QString mesaj;
    QString yanit;
    QString baslangic;
    QString bitis;
    std::optional<QDateTime> olusturma;   // "created_at", when it reads as a date
    static OgretmenTalebi fromJson(const boost::json::object &o);
};
