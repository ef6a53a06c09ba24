#pragma once
// A meeting request between a parent and a staff member, and the staff a parent may ask for.
#include <QDateTime>
#include <QString>
#include <boost/json/object.hpp>

#include <array>
#include <optional>

// The status of a meeting request, in order; an unknown code is `beklemede`.
enum class GorusmeDurum { beklemede, onaylandi, reddedildi, iptal, tamamlandi };

inline constexpr std::array<GorusmeDurum, 5> gorusmeDurumlari = {
    GorusmeDurum::beklemede, GorusmeDurum::onaylandi, GorusmeDurum::reddedildi,
    GorusmeDurum::iptal,     GorusmeDurum::tamamlandi,
};

GorusmeDurum gorusmeDurumFromKod(QStringView kod);
QString kod(GorusmeDurum durum);
// The label of the request cards ("Cevap Bekleniyor", "Planlandı", ...).
QString etiket(GorusmeDurum durum);
QString debugText(GorusmeDurum durum);

// One meeting request.
class GorusmeModel {
public:
    GorusmeModel() = default;
    static GorusmeModel fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QDateTime &tarih() const { return _tarih; }
    const std::optional<QString> &saat() const { return _saat; }
    const std::optional<QString> &konu() const { return _konu; }
    const std::optional<QString> &mesaj() const { return _mesaj; }
    GorusmeDurum durum() const { return _durum; }
    const std::optional<QString> &redNedeni() const { return _redNedeni; }
    const std::optional<QString> &sonucNotu() const { return _sonucNotu; }
    const QString &hedefAd() const { return _hedefAd; }
    const QString &hedefSoyad() const { return _hedefSoyad; }
    const std::optional<QString> &hedefRole() const { return _hedefRole; }
    const QString &baslatanRol() const { return _baslatanRol; }   // "veli" or "ogretmen"
    const QString &veliAd() const { return _veliAd; }
    const QString &veliSoyad() const { return _veliSoyad; }
    const std::optional<QString> &cocukAd() const { return _cocukAd; }
    const std::optional<QString> &cocukSoyad() const { return _cocukSoyad; }

    bool ogretmenBaslatti() const { return _baslatanRol == QLatin1String("ogretmen"); }
    QString veliFullName() const;

private:
    qint64 _id = 0;
    QDateTime _tarih;
    std::optional<QString> _saat;
    std::optional<QString> _konu;
    std::optional<QString> _mesaj;
    GorusmeDurum _durum = GorusmeDurum::beklemede;
    std::optional<QString> _redNedeni;
    std::optional<QString> _sonucNotu;
    QString _hedefAd;
    QString _hedefSoyad;
    std::optional<QString> _hedefRole;
    QString _baslatanRol;
    QString _veliAd;
    QString _veliSoyad;
    std::optional<QString> _cocukAd;
    std::optional<QString> _cocukSoyad;
};

// A staff member whom a parent can ask for a meeting.
class PersonelOzet {
public:
    PersonelOzet() = default;
    static PersonelOzet fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &role() const { return _role; }
    const QString &ad() const { return _ad; }
    const QString &soyad() const { return _soyad; }
    const std::optional<QString> &fotoUrl() const { return _fotoUrl; }

private:
    qint64 _id = 0;
    QString _role;
    QString _ad;
    QString _soyad;
    std::optional<QString> _fotoUrl;
};
