#pragma once
// School-bus records of the parent's bus page: the child's boarding log, bus absence notices
// and the live position of the child's bus. The boarding log here is ortak::ServisGunlukLog;
// the nursery and driver pages use kres::ServisGunlukLog (records/ortak/kres_servis_model.h).
#include <QDateTime>
#include <QString>
#include <boost/json/object.hpp>

#include <array>
#include <optional>

// The state of a bus on the parent's page, in order; an unknown code is `hareketHalinde`.
enum class ServisDurum { hareketHalinde, molada, tamamlandi };

inline constexpr std::array<ServisDurum, 3> servisDurumlari = {ServisDurum::hareketHalinde, ServisDurum::molada,
                                                                ServisDurum::tamamlandi};

ServisDurum servisDurumFromKod(QStringView kod);
QString kod(ServisDurum durum);
QString etiket(ServisDurum durum);   // "Yolda", "Molada", "Tamamlandı"
QString debugText(ServisDurum durum);

namespace ortak {

// One boarding-log row of a parent's child. id and cocuk_id must be JSON integers.
class ServisGunlukLog {
public:
    ServisGunlukLog() = default;
    static ServisGunlukLog fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &tarih() const { return _tarih; }   // date text
    const QString &yon() const { return _yon; }
    const QString &durum() const { return _durum; }
    const std::optional<QString> &saat() const { return _saat; }
    const std::optional<QString> &notAlani() const { return _notAlani; }
    const std::optional<QString> &teslimAlan() const { return _teslimAlan; }
    const std::optional<QString> &fotoUrl() const { return _fotoUrl; }   // as sent

    // Hours and minutes of `saat`; the empty text without a time.
    QString saatKisa() const;
    // "Servise bindi", "Bırakıldı", "Gelmedi"; any other state unchanged.
    QString durumEtiket() const;

private:
    qint64 _id = 0;
    QString _tarih;
    QString _yon;
    QString _durum;
    std::optional<QString> _saat;
    std::optional<QString> _notAlani;
    std::optional<QString> _teslimAlan;
    std::optional<QString> _fotoUrl;
};

} // namespace ortak

// A parent's notice that a child will not take the bus on a day.
class ServisIzin {
public:
    ServisIzin() = default;
    static ServisIzin fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    qint64 cocukId() const { return _cocukId; }
    const QString &tarih() const { return _tarih; }
    const QString &yon() const { return _yon; }   // "sabah", "aksam", "her_iki"
    const std::optional<QString> &sebep() const { return _sebep; }

private:
    qint64 _id = 0;
    qint64 _cocukId = 0;
    QString _tarih;
    QString _yon;
    std::optional<QString> _sebep;
};

// The live position of the bus that carries a parent's child, with the child's own stop.
class ServisCanliKonum {
public:
    ServisCanliKonum() = default;
    static ServisCanliKonum fromJson(const boost::json::object &json);

    double lat() const { return _lat; }
    double lng() const { return _lng; }
    std::optional<qint64> hizKmh() const { return _hizKmh; }
    const QString &hareket() const { return _hareket; }   // "sabah" or "aksam"
    ServisDurum durum() const { return _durum; }
    const std::optional<QString> &sonDurak() const { return _sonDurak; }
    const std::optional<QDateTime> &tahminiVaris() const { return _tahminiVaris; }
    const std::optional<QDateTime> &updatedAt() const { return _updatedAt; }
    const std::optional<QString> &guzergahAd() const { return _guzergahAd; }
    const std::optional<QString> &bolge() const { return _bolge; }
    const std::optional<QString> &plaka() const { return _plaka; }
    const std::optional<QString> &markaModel() const { return _markaModel; }
    const std::optional<QString> &soforAd() const { return _soforAd; }
    const std::optional<QString> &cocukBinmeNoktasi() const { return _cocukBinmeNoktasi; }
    const std::optional<QString> &cocukBinmeSaati() const { return _cocukBinmeSaati; }
    const std::optional<QString> &cocukInmeSaati() const { return _cocukInmeSaati; }
    std::optional<double> cocukBinmeLat() const { return _cocukBinmeLat; }
    std::optional<double> cocukBinmeLng() const { return _cocukBinmeLng; }

private:
    double _lat = 0;
    double _lng = 0;
    std::optional<qint64> _hizKmh;
    QString _hareket;
    ServisDurum _durum = ServisDurum::hareketHalinde;
    std::optional<QString> _sonDurak;
    std::optional<QDateTime> _tahminiVaris;
    std::optional<QDateTime> _updatedAt;
    std::optional<QString> _guzergahAd;
    std::optional<QString> _bolge;
    std::optional<QString> _plaka;
    std::optional<QString> _markaModel;
    std::optional<QString> _soforAd;
    std::optional<QString> _cocukBinmeNoktasi;
    std::optional<QString> _cocukBinmeSaati;
    std::optional<QString> _cocukInmeSaati;
    std::optional<double> _cocukBinmeLat;
    std::optional<double> _cocukBinmeLng;
};
