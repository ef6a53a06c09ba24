#pragma once
// A child in a class's list as the class sheet shows it: the name and the birth date as the
// backend wrote it (a row never fails to read).
#include <QString>
#include <boost/json/object.hpp>

class SinifCocugu {
public:
    SinifCocugu() = default;
    static SinifCocugu fromJson(const boost::json::object &json);

    // "ad_soyad", else "ad" and "soyad" together.
    const QString &adSoyad() const { return _adSoyad; }
    const QString &dogumTarihi() const { return _dogumTarihi; }

private:
    QString _adSoyad;
    QString _dogumTarihi;
};
