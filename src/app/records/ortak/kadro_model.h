#pragma once
// The institution's staff showcase, its contact card and the platform's support contact.
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

// One member of the staff showcase.
class KadroUyesi {
public:
    KadroUyesi() = default;
    static KadroUyesi fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &role() const { return _role; }
    const QString &ad() const { return _ad; }
    const QString &soyad() const { return _soyad; }
    const std::optional<QString> &fotoUrl() const { return _fotoUrl; }
    const std::optional<QString> &email() const { return _email; }
    const std::optional<QString> &phone() const { return _phone; }
    bool kadromuzGizle() const { return _kadromuzGizle; }   // true hides the member
    const std::optional<QString> &kadromuzUnvan() const { return _kadromuzUnvan; }
    qint64 kadromuzSira() const { return _kadromuzSira; }

    QString fullName() const;
    // This member after a showcase change the backend took: a given flag or title replaces
    // the held one, an absent one keeps it.
    KadroUyesi vitrinDegisikligi(std::optional<bool> gizle, std::optional<QString> unvan) const;
    // The title when it has any non-blank character, else the role's label.
    QString rolEtiket() const;

private:
    qint64 _id = 0;
    QString _role;
    QString _ad;
    QString _soyad;
    std::optional<QString> _fotoUrl;
    std::optional<QString> _email;
    std::optional<QString> _phone;
    bool _kadromuzGizle = false;
    std::optional<QString> _kadromuzUnvan;
    qint64 _kadromuzSira = 0;
};

// The institution's contact card.
class KresIletisim {
public:
    KresIletisim() = default;
    static KresIletisim fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &ad() const { return _ad; }
    const std::optional<QString> &telefon() const { return _telefon; }
    const std::optional<QString> &email() const { return _email; }
    const std::optional<QString> &adres() const { return _adres; }
    const std::optional<QString> &il() const { return _il; }
    const std::optional<QString> &ilce() const { return _ilce; }
    std::optional<double> latitude() const { return _latitude; }
    std::optional<double> longitude() const { return _longitude; }
    const std::optional<QString> &logoUrl() const { return _logoUrl; }
    const std::optional<QString> &kapakUrl() const { return _kapakUrl; }
    const std::optional<QString> &hakkinda() const { return _hakkinda; }

private:
    qint64 _id = 0;
    QString _ad;
    std::optional<QString> _telefon;
    std::optional<QString> _email;
    std::optional<QString> _adres;
    std::optional<QString> _il;
    std::optional<QString> _ilce;
    std::optional<double> _latitude;
    std::optional<double> _longitude;
    std::optional<QString> _logoUrl;
    std::optional<QString> _kapakUrl;
    std::optional<QString> _hakkinda;
};

// The platform's support contact.
class DestekBilgisi {
public:
    DestekBilgisi() = default;
    static DestekBilgisi fromJson(const boost::json::object &json);

    const QString &ad() const { return _ad; }
    const std::optional<QString> &telefon() const { return _telefon; }
    const std::optional<QString> &email() const { return _email; }
    const std::optional<QString> &web() const { return _web; }

private:
    QString _ad;
    std::optional<QString> _telefon;
    std::optional<QString> _email;
    std::optional<QString> _web;
};
