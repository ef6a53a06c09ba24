/*
 * Value types for a parent account: fromJson fills the private fields and the accessors only read
 * them, so new data arrives by replacing the whole object. VeliModel owns its VeliCocuk entries by
 * value. References handed out by the accessors point into the object and must not outlive it.
 */
#pragma once
// A parent account of the institution and the children linked to it.
#include <QList>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

// One child linked to a parent.
class VeliCocuk {
public:
    VeliCocuk() = default;
    static VeliCocuk fromJson(const boost::json::object &json);

    // 0 when the row holds no readable id, so 0 names no child.
    qint64 cocukId() const { return _cocukId; }
    // Falls back to "cocuk_adi" or "ad_soyad" when the row has no separate name parts.
    const QString &adSoyad() const { return _adSoyad; }
    const std::optional<QString> &iliski() const { return _iliski; }   // the parent's relation

private:
    qint64 _cocukId = 0;
    QString _adSoyad;
    std::optional<QString> _iliski;
};

class VeliModel {
public:
    VeliModel() = default;
    static VeliModel fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &ad() const { return _ad; }
    const QString &soyad() const { return _soyad; }
    const std::optional<QString> &email() const { return _email; }
    // From "phone", else "telefon".
    const std::optional<QString> &telefon() const { return _telefon; }
    const std::optional<QString> &meslek() const { return _meslek; }
    const std::optional<QString> &adres() const { return _adres; }
    const std::optional<QString> &tcNo() const { return _tcNo; }
    const std::optional<QString> &fotoUrl() const { return _fotoUrl; }
    const std::optional<QString> &notlar() const { return _notlar; }
    const QList<VeliCocuk> &cocuklar() const { return _cocuklar; }
    bool aktif() const { return _aktif; }

private:
    qint64 _id = 0;
    QString _ad;
    QString _soyad;
    std::optional<QString> _email;
    std::optional<QString> _telefon;
    std::optional<QString> _meslek;
    std::optional<QString> _adres;
    std::optional<QString> _tcNo;
    std::optional<QString> _fotoUrl;
    std::optional<QString> _notlar;
    QList<VeliCocuk> _cocuklar;
    // The default agrees with what fromJson gives a row without "aktif".
    bool _aktif = true;
};
