/*
 * Holds one lasting pickup authorisation as a plain value: fromJson fills the private fields and
 * the getters only read them, so a changed record has to be loaded again.
 */
#pragma once
// A person permanently authorised to pick a child up.
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class TeslimYetkili {
public:
    // Gives id 0, an empty name, no optional texts and benim false.
    TeslimYetkili() = default;
    static TeslimYetkili fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &adSoyad() const { return _adSoyad; }
    const std::optional<QString> &yakinlik() const { return _yakinlik; }
    const std::optional<QString> &telefon() const { return _telefon; }
    const std::optional<QString> &fotoUrl() const { return _fotoUrl; }   // as sent, not made absolute
    bool benim() const { return _benim; }

private:
    qint64 _id = 0;
    QString _adSoyad;
    std::optional<QString> _yakinlik;
    std::optional<QString> _telefon;
    std::optional<QString> _fotoUrl;
    bool _benim = false;
};
