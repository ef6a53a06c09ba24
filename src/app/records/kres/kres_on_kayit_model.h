#pragma once
// One pre-registration application to the nursery: the child, the parent, the birth date and
// class asked for, and its status.
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class KresOnKayit {
public:
    KresOnKayit() = default;
    static KresOnKayit fromJson(const boost::json::object &json);

    // A number, or a text holding one; 0 otherwise.
    qint64 id() const { return _id; }
    // The status code as sent; "beklemede" when none was sent. A status count reads
    // `durumKodu`, so an application without one counts for none.
    QString durum() const { return _durum.value_or(QStringLiteral("beklemede")); }
    const std::optional<QString> &durumKodu() const { return _durum; }
    const QString &cocukAd() const { return _cocukAd; }
    const QString &cocukSoyad() const { return _cocukSoyad; }
    // The parent's names; none when neither was sent.
    const std::optional<QString> &veliAd() const { return _veliAd; }
    const std::optional<QString> &veliSoyad() const { return _veliSoyad; }
    const std::optional<QString> &veliTelefon() const { return _veliTelefon; }
    const std::optional<QString> &dogumTarihi() const { return _dogumTarihi; }
    const std::optional<QString> &istenenSinif() const { return _istenenSinif; }

private:
    qint64 _id = 0;
    std::optional<QString> _durum;
    QString _cocukAd;
    QString _cocukSoyad;
    std::optional<QString> _veliAd;
    std::optional<QString> _veliSoyad;
    std::optional<QString> _veliTelefon;
    std::optional<QString> _dogumTarihi;
    std::optional<QString> _istenenSinif;
};
