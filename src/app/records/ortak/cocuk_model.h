#pragma once
// A child of the institution.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class CocukModel {
public:
    CocukModel() = default;
    // Never fails: ids are read leniently and every other field has a fallback.
    static CocukModel fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    qint64 kresId() const { return _kresId; }
    std::optional<qint64> sinifId() const { return _sinifId; }
    const std::optional<QString> &sinifAd() const { return _sinifAd; }
    const QString &ad() const { return _ad; }
    const QString &soyad() const { return _soyad; }
    const std::optional<QDateTime> &dogumTarihi() const { return _dogumTarihi; }
    const std::optional<QString> &cinsiyet() const { return _cinsiyet; }
    // The label of a gender code ("kiz" -> "Kız", "erkek", "diger"); empty for any other code.
    static QString cinsiyetEtiketi(QStringView kod);
    const std::optional<QString> &fotoUrl() const { return _fotoUrl; }
    const std::optional<QString> &kanGrubu() const { return _kanGrubu; }
    const std::optional<QString> &alerjiler() const { return _alerjiler; }
    const std::optional<QString> &kronik() const { return _kronik; }
    const std::optional<QString> &ilaclar() const { return _ilaclar; }
    const std::optional<QString> &acilKisi() const { return _acilKisi; }
    const std::optional<QString> &acilTelefon() const { return _acilTelefon; }
    const std::optional<QString> &notlar() const { return _notlar; }
    const std::optional<QDateTime> &kayitTarihi() const { return _kayitTarihi; }
    bool aktif() const { return _aktif; }

    QString fullName() const;
    // Age in whole years today; none without a birth date.
    std::optional<int> yas() const;

    // Age in whole years on `bugun` (today when not given); negative for a birth date still to come.
    static int yasFromDate(const QDateTime &dogum);
    static int yasFromDate(const QDateTime &dogum, QDate bugun);
    // None for none, the empty text or a text that is no date.
    static std::optional<int> yasFromString(const std::optional<QString> &dogum);

private:
    qint64 _id = 0;
    qint64 _kresId = 0;
    std::optional<qint64> _sinifId;
    std::optional<QString> _sinifAd;
    QString _ad;
    QString _soyad;
    std::optional<QDateTime> _dogumTarihi;
    std::optional<QString> _cinsiyet;
    std::optional<QString> _fotoUrl;
    std::optional<QString> _kanGrubu;
    std::optional<QString> _alerjiler;
    std::optional<QString> _kronik;
    std::optional<QString> _ilaclar;
    std::optional<QString> _acilKisi;
    std::optional<QString> _acilTelefon;
    std::optional<QString> _notlar;
    std::optional<QDateTime> _kayitTarihi;
    bool _aktif = true;
};
