#pragma once
// A parent's one-line summary of a child for today.
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class VeliCocukOzet {
public:
    VeliCocukOzet() = default;
    static VeliCocukOzet fromJson(const boost::json::object &json);

    qint64 cocukId() const { return _cocukId; }
    const QString &ad() const { return _ad; }
    const QString &soyad() const { return _soyad; }
    // Today's attendance code ("var", "yok", "gec", "izinli", "hasta"), none before it is taken.
    const std::optional<QString> &bugunDurum() const { return _bugunDurum; }
    double odenmemisTutar() const { return _odenmemisTutar; }
    qint64 bekleyenOlay() const { return _bekleyenOlay; }

private:
    qint64 _cocukId = 0;
    QString _ad;
    QString _soyad;
    std::optional<QString> _bugunDurum;
    double _odenmemisTutar = 0;
    qint64 _bekleyenOlay = 0;
};
