#pragma once
// The signed-in user, and every account row of the platform administration's user list.
#include <QDateTime>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class UserModel {
public:
    UserModel() = default;   // an empty record for containers; real ones come from fromJson
    static UserModel fromJson(const boost::json::object &json);
    // All keys, always present, in wire order; reading it back gives the same values.
    boost::json::object toJson() const;

    // Given values replace fields; left-out ones keep theirs (so phone and photo cannot be cleared).
    struct Changes {
        std::optional<QString> ad;
        std::optional<bool> aktif;
        std::optional<QString> email;
        std::optional<QString> fotoUrl;
        std::optional<QString> phone;
        std::optional<QString> soyad;
    };
    UserModel copyWith(const Changes &changes) const;

    qint64 id() const { return _id; }
    const QString &role() const { return _role; }          // backend role text, unchecked
    const QString &email() const { return _email; }
    const std::optional<QString> &phone() const { return _phone; }
    const QString &ad() const { return _ad; }
    const QString &soyad() const { return _soyad; }
    const std::optional<QString> &fotoUrl() const { return _fotoUrl; }
    std::optional<qint64> kresId() const { return _kresId; }
    bool aktif() const { return _aktif; }
    const std::optional<QDateTime> &sonGiris() const { return _sonGiris; }
    const std::optional<QString> &kresAd() const { return _kresAd; }
    const std::optional<QDateTime> &createdAt() const { return _createdAt; }

    QString fullName() const;

    // The photo-address rule against the backend's origin.
    static std::optional<QString> _absoluteFotoUrl(const std::optional<QString> &address);

private:
    qint64 _id = 0;
    QString _role;
    QString _email;
    std::optional<QString> _phone;
    QString _ad;
    QString _soyad;
    std::optional<QString> _fotoUrl;
    std::optional<qint64> _kresId;
    bool _aktif = true;
    std::optional<QDateTime> _sonGiris;
    std::optional<QString> _kresAd;
    std::optional<QDateTime> _createdAt;
};
