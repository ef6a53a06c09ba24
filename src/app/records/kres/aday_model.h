#pragma once
// The records of the enrolment candidates and the funnel figures (read by KresAdayApiService).

#include <QList>
#include <QMap>
#include <QString>
#include <QStringView>
#include <boost/json/object.hpp>

#include <array>
#include <optional>

// A candidate's state, in its fixed order.
enum class AdayDurum {
    yeni,
    arandi,
    turRandevu,
    teklif,
    bekleme,
    kayit,
    kayip,
};

inline constexpr std::array<AdayDurum, 7> adayDurumlari = {
    AdayDurum::yeni,    AdayDurum::arandi, AdayDurum::turRandevu, AdayDurum::teklif,
    AdayDurum::bekleme, AdayDurum::kayit,  AdayDurum::kayip,
};

// The member whose code equals `kod` exactly (letter case counts); `yeni` for any other.
AdayDurum adayDurumFromKod(QStringView kod);
// The backend code ("tur_randevu") and the Turkish label ("Tur Randevusu").
QString kod(AdayDurum durum);
QString etiket(AdayDurum durum);
// "AdayDurum.turRandevu", for diagnostics.
QString debugText(AdayDurum durum);

// One candidate family, from the first contact to enrolment or loss.
class Aday {
public:
    Aday() = default;
    static Aday fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &veliAd() const { return _veliAd; }
    const QString &telefon() const { return _telefon; }
    const std::optional<QString> &email() const { return _email; }
    const std::optional<QString> &cocukAd() const { return _cocukAd; }
    const std::optional<QString> &kaynak() const { return _kaynak; }
    const QString &durum() const { return _durum; }
    qint64 oncelik() const { return _oncelik; }
    const std::optional<QString> &izlemTarihi() const { return _izlemTarihi; }
    const std::optional<QString> &redNedeni() const { return _redNedeni; }
    const std::optional<QString> &notMetni() const { return _notMetni; }

    // The state as a member; an unknown or empty code reads as `yeni`.
    AdayDurum durumEnum() const { return adayDurumFromKod(_durum); }

private:
    qint64 _id = 0;
    QString _veliAd;
    QString _telefon;
    std::optional<QString> _email;
    std::optional<QString> _cocukAd;
    std::optional<QString> _kaynak;
    QString _durum;
    qint64 _oncelik = 0;
    std::optional<QString> _izlemTarihi;
    std::optional<QString> _redNedeni;
    std::optional<QString> _notMetni;
};

// The funnel figures.
class AdayHuni {
public:
    AdayHuni() = default;
    static AdayHuni fromJson(const boost::json::object &json);

    const QMap<QString, qint64> &durumlar() const { return _durumlar; }
    qint64 bekleme() const { return _bekleme; }
    const std::optional<double> &donusumOrani() const { return _donusumOrani; }
    qint64 buAyYeni() const { return _buAyYeni; }
    qint64 buAyKayit() const { return _buAyKayit; }
    qint64 takipGereken() const { return _takipGereken; }

private:
    QMap<QString, qint64> _durumlar;
    qint64 _bekleme = 0;
    std::optional<double> _donusumOrani;
    qint64 _buAyYeni = 0;
    qint64 _buAyKayit = 0;
    qint64 _takipGereken = 0;
};
