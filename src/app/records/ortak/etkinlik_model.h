#pragma once
// An event of the institution or of one class, with the parents' attendance answers.
#include <QDateTime>
#include <QMap>
#include <QString>
#include <boost/json/object.hpp>

#include <array>
#include <optional>

// The kind of an event, in the order the event form offers them; an unknown code is `etkinlik`.
enum class EtkinlikTip { etkinlik, tatil, ozelGun, toplanti, dogumGunu };

inline constexpr std::array<EtkinlikTip, 5> etkinlikTipleri = {
    EtkinlikTip::etkinlik, EtkinlikTip::tatil, EtkinlikTip::ozelGun, EtkinlikTip::toplanti, EtkinlikTip::dogumGunu,
};

// Exact, case-sensitive match; anything else is `etkinlik`.
EtkinlikTip etkinlikTipFromKod(QStringView kod);
QString kod(EtkinlikTip tip);
QString etiket(EtkinlikTip tip);
QString debugText(EtkinlikTip tip);

class Etkinlik {
public:
    Etkinlik() = default;
    static Etkinlik fromJson(const boost::json::object &json);
    // A copy with the parent's answers replaced, shown before the backend confirms them.
    Etkinlik copyWith(const QMap<qint64, QString> &kararlarim) const;

    qint64 id() const { return _id; }
    qint64 kresId() const { return _kresId; }
    std::optional<qint64> sinifId() const { return _sinifId; }   // none: the whole institution
    const QString &ad() const { return _ad; }
    const std::optional<QString> &aciklama() const { return _aciklama; }
    const QDateTime &tarih() const { return _tarih; }
    const std::optional<QDateTime> &bitisTarihi() const { return _bitisTarihi; }
    const std::optional<QString> &saat() const { return _saat; }
    bool ozelGun() const { return _ozelGun; }
    EtkinlikTip tip() const { return _tip; }
    const std::optional<QString> &sinifAd() const { return _sinifAd; }
    // The signed-in parent's answer per child id: "geliyor" or "gelmiyor".
    const QMap<qint64, QString> &kararlarim() const { return _kararlarim; }
    qint64 geliyorSayisi() const { return _geliyorSayisi; }
    qint64 gelmiyorSayisi() const { return _gelmiyorSayisi; }

    std::optional<QString> saatKisa() const;

private:
    qint64 _id = 0;
    qint64 _kresId = 0;
    std::optional<qint64> _sinifId;
    QString _ad;
    std::optional<QString> _aciklama;
    QDateTime _tarih;
    std::optional<QDateTime> _bitisTarihi;
    std::optional<QString> _saat;
    bool _ozelGun = false;
    EtkinlikTip _tip = EtkinlikTip::etkinlik;
    std::optional<QString> _sinifAd;
    QMap<qint64, QString> _kararlarim;
    qint64 _geliyorSayisi = 0;
    qint64 _gelmiyorSayisi = 0;
};
