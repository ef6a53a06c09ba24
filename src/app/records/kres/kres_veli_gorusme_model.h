#pragma once
// One meeting of the management with a parent as the management lists it.
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class KresVeliGorusme {
public:
    KresVeliGorusme() = default;
    static KresVeliGorusme fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    // The status code as sent; "beklemede" when none was sent. A status count reads `durumKodu`,
    // so a meeting without one counts for none.
    QString durum() const { return _durum.value_or(QStringLiteral("beklemede")); }
    const std::optional<QString> &durumKodu() const { return _durum; }
    // "veli_adi", else the first and last name joined; likewise the child.
    const QString &veliAdi() const { return _veliAdi; }
    const QString &cocukAdi() const { return _cocukAdi; }
    const std::optional<QString> &konu() const { return _konu; }
    const std::optional<QString> &tarih() const { return _tarih; }
    const QString &saat() const { return _saat; }
    const QString &notlar() const { return _notlar; }

private:
    qint64 _id = 0;
    std::optional<QString> _durum;
    QString _veliAdi;
    QString _cocukAdi;
    std::optional<QString> _konu;
    std::optional<QString> _tarih;
    QString _saat;
    QString _notlar;
};
