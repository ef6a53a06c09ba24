#pragma once
// School-bus records of the nursery's bus pages and the driver's pages. Every number and
// flag is read leniently (JsonParse), so these records never fail to convert. The parent's
// bus page has its own records (records/ortak/servis_model.h), among them a second
// ServisGunlukLog; the one here is kres::ServisGunlukLog.
#include <QDateTime>
#include <QList>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

// A bus route of the institution.
class ServisGuzergah {
public:
    ServisGuzergah() = default;
    static ServisGuzergah fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    std::optional<qint64> aracId() const { return _aracId; }
    std::optional<qint64> soforId() const { return _soforId; }
    const std::optional<QString> &rehberAd() const { return _rehberAd; }
    const std::optional<QString> &rehberTel() const { return _rehberTel; }
    const QString &ad() const { return _ad; }
    const std::optional<QString> &bolge() const { return _bolge; }
    const QString &yon() const { return _yon; }   // "sabah", "aksam", "her_iki"
    const std::optional<QString> &kalkisSaati() const { return _kalkisSaati; }
    const std::optional<QString> &varisSaati() const { return _varisSaati; }
    bool aktif() const { return _aktif; }
    const std::optional<QString> &notAlani() const { return _notAlani; }
    const std::optional<QString> &aracPlaka() const { return _aracPlaka; }
    const std::optional<QString> &aracMarkaModel() const { return _aracMarkaModel; }
    std::optional<qint64> aracKapasite() const { return _aracKapasite; }
    const std::optional<QString> &soforAd() const { return _soforAd; }
    qint64 cocukSayisi() const { return _cocukSayisi; }

private:
    qint64 _id = 0;
    std::optional<qint64> _aracId;
    std::optional<qint64> _soforId;
    std::optional<QString> _rehberAd;
    std::optional<QString> _rehberTel;
    QString _ad;
    std::optional<QString> _bolge;
    QString _yon;
    std::optional<QString> _kalkisSaati;
    std::optional<QString> _varisSaati;
    bool _aktif = true;
    std::optional<QString> _notAlani;
    std::optional<QString> _aracPlaka;
    std::optional<QString> _aracMarkaModel;
    std::optional<qint64> _aracKapasite;
    std::optional<QString> _soforAd;
    qint64 _cocukSayisi = 0;
};

// One child on a route, with where and when the bus takes the child.
class ServisGuzergahCocuk {
public:
    ServisGuzergahCocuk() = default;
    static ServisGuzergahCocuk fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    qint64 cocukId() const { return _cocukId; }
    const std::optional<QString> &binmeNoktasi() const { return _binmeNoktasi; }
    const std::optional<QString> &binmeSaati() const { return _binmeSaati; }
    const std::optional<QString> &inmeSaati() const { return _inmeSaati; }
    std::optional<double> binmeLat() const { return _binmeLat; }
    std::optional<double> binmeLng() const { return _binmeLng; }
    bool aktif() const { return _aktif; }
    const QString &cocukAd() const { return _cocukAd; }
    const QString &cocukSoyad() const { return _cocukSoyad; }
    const std::optional<QString> &sinifAd() const { return _sinifAd; }
    const std::optional<QString> &veliAd() const { return _veliAd; }
    const std::optional<QString> &veliTel() const { return _veliTel; }
    bool bugunIzinli() const { return _bugunIzinli; }
    const std::optional<QString> &izinSebep() const { return _izinSebep; }
    const std::optional<QString> &fotoUrl() const { return _fotoUrl; }   // as sent

    QString tamAd() const;

private:
    qint64 _id = 0;
    qint64 _cocukId = 0;
    std::optional<QString> _binmeNoktasi;
    std::optional<QString> _binmeSaati;
    std::optional<QString> _inmeSaati;
    std::optional<double> _binmeLat;
    std::optional<double> _binmeLng;
    bool _aktif = true;
    QString _cocukAd;
    QString _cocukSoyad;
    std::optional<QString> _sinifAd;
    std::optional<QString> _veliAd;
    std::optional<QString> _veliTel;
    bool _bugunIzinli = false;
    std::optional<QString> _izinSebep;
    std::optional<QString> _fotoUrl;
};

// A vehicle of the institution.
class ServisArac {
public:
    ServisArac() = default;
    static ServisArac fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &plaka() const { return _plaka; }
    const std::optional<QString> &markaModel() const { return _markaModel; }
    qint64 kapasite() const { return _kapasite; }   // 16 when missing or unreadable
    std::optional<qint64> modelYili() const { return _modelYili; }
    const std::optional<QString> &muayeneTarihi() const { return _muayeneTarihi; }
    const std::optional<QString> &sigortaTarihi() const { return _sigortaTarihi; }
    bool aktif() const { return _aktif; }
    const std::optional<QString> &notAlani() const { return _notAlani; }

private:
    qint64 _id = 0;
    QString _plaka;
    std::optional<QString> _markaModel;
    qint64 _kapasite = 16;
    std::optional<qint64> _modelYili;
    std::optional<QString> _muayeneTarihi;
    std::optional<QString> _sigortaTarihi;
    bool _aktif = true;
    std::optional<QString> _notAlani;
};

// A driver of the institution.
class ServisSofor {
public:
    ServisSofor() = default;
    static ServisSofor fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &adSoyad() const { return _adSoyad; }
    const std::optional<QString> &telefon() const { return _telefon; }
    const std::optional<QString> &tcNo() const { return _tcNo; }
    const std::optional<QString> &ehliyetSinifi() const { return _ehliyetSinifi; }
    const std::optional<QString> &ehliyetTarihi() const { return _ehliyetTarihi; }
    const std::optional<QString> &srcsbelgeNo() const { return _srcsbelgeNo; }
    bool aktif() const { return _aktif; }
    const std::optional<QString> &notAlani() const { return _notAlani; }
    // The driver has an account to sign in with.
    bool girisVar() const { return _girisVar; }

private:
    qint64 _id = 0;
    QString _adSoyad;
    std::optional<QString> _telefon;
    std::optional<QString> _tcNo;
    std::optional<QString> _ehliyetSinifi;
    std::optional<QString> _ehliyetTarihi;
    std::optional<QString> _srcsbelgeNo;
    bool _aktif = true;
    std::optional<QString> _notAlani;
    bool _girisVar = false;
};

// One entry of a vehicle's log: a km reading, a refuelling or a fault.
class ServisAracDurum {
public:
    ServisAracDurum() = default;
    static ServisAracDurum fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &tip() const { return _tip; }   // "km_okuma", "yakit", "ariza"
    std::optional<double> km() const { return _km; }
    std::optional<double> yakitLitre() const { return _yakitLitre; }
    std::optional<double> yakitTutar() const { return _yakitTutar; }
    const std::optional<QString> &notAlani() const { return _notAlani; }
    const std::optional<QString> &createdAt() const { return _createdAt; }   // date text
    const std::optional<QString> &plaka() const { return _plaka; }

private:
    qint64 _id = 0;
    QString _tip;
    std::optional<double> _km;
    std::optional<double> _yakitLitre;
    std::optional<double> _yakitTutar;
    std::optional<QString> _notAlani;
    std::optional<QString> _createdAt;
    std::optional<QString> _plaka;
};

// One trip of a route.
class ServisSefer {
public:
    ServisSefer() = default;
    static ServisSefer fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    std::optional<qint64> guzergahId() const { return _guzergahId; }
    const QString &guzergahAd() const { return _guzergahAd; }
    const QString &yon() const { return _yon; }
    // "tamamlandi", "iptal", "molada"; any other code means under way.
    const QString &durum() const { return _durum; }
    const std::optional<QString> &baslangicAt() const { return _baslangicAt; }
    std::optional<qint64> sureDk() const { return _sureDk; }
    std::optional<double> mesafeKm() const { return _mesafeKm; }
    std::optional<qint64> tasinan() const { return _tasinan; }
    const std::optional<QString> &plaka() const { return _plaka; }
    const std::optional<QString> &soforAd() const { return _soforAd; }

private:
    qint64 _id = 0;
    std::optional<qint64> _guzergahId;
    QString _guzergahAd;
    QString _yon;
    QString _durum;
    std::optional<QString> _baslangicAt;
    std::optional<qint64> _sureDk;
    std::optional<double> _mesafeKm;
    std::optional<qint64> _tasinan;
    std::optional<QString> _plaka;
    std::optional<QString> _soforAd;
};

// The live summary of one bus on the management's map.
class ServisCanliOzet {
public:
    ServisCanliOzet() = default;
    static ServisCanliOzet fromJson(const boost::json::object &json);

    qint64 guzergahId() const { return _guzergahId; }
    const QString &guzergahAd() const { return _guzergahAd; }
    double lat() const { return _lat; }
    double lng() const { return _lng; }
    std::optional<qint64> hizKmh() const { return _hizKmh; }
    const QString &durum() const { return _durum; }   // "hareket_halinde", "molada", "tamamlandi"
    const std::optional<QString> &soforAd() const { return _soforAd; }
    const std::optional<QString> &plaka() const { return _plaka; }
    qint64 cocukSayisi() const { return _cocukSayisi; }
    const std::optional<QDateTime> &updatedAt() const { return _updatedAt; }

    // The position is stale: no time stamp, or more than 300 s old.
    bool bayat() const;
    bool bayat(const QDateTime &simdi) const;

private:
    qint64 _guzergahId = 0;
    QString _guzergahAd;
    double _lat = 0;
    double _lng = 0;
    std::optional<qint64> _hizKmh;
    QString _durum;
    std::optional<QString> _soforAd;
    std::optional<QString> _plaka;
    qint64 _cocukSayisi = 0;
    std::optional<QDateTime> _updatedAt;
};

// The service report of the bus pages: the period, its boarding counts, the boarding records
// per route and the routes over capacity. Every key may be missing.
class ServisRapor {
public:
    // One route's boarding records of the period.
    struct Guzergah {
        QString ad;
        qint64 toplam = 0;
        qint64 gelmedi = 0;
    };
    // One route's seats against its children.
    struct Doluluk {
        QString ad;
        qint64 cocuk = 0;
        qint64 kapasite = 0;
        bool asim = false;
    };

    ServisRapor() = default;
    static ServisRapor fromJson(const boost::json::object &json);

    // First and last day of the period, as sent.
    const QString &baslangic() const { return _baslangic; }
    const QString &bitis() const { return _bitis; }
    // The counts of `ozet` as the text of the value sent; "0" when one is missing.
    const QString &alindi() const { return _alindi; }
    const QString &birakildi() const { return _birakildi; }
    const QString &gelmedi() const { return _gelmedi; }
    const QString &mazeret() const { return _mazeret; }
    const QList<Guzergah> &guzergahlar() const { return _guzergahlar; }
    const QList<Doluluk> &doluluk() const { return _doluluk; }

private:
    QString _baslangic;
    QString _bitis;
    QString _alindi = QStringLiteral("0");
    QString _birakildi = QStringLiteral("0");
    QString _gelmedi = QStringLiteral("0");
    QString _mazeret = QStringLiteral("0");
    QList<Guzergah> _guzergahlar;
    QList<Doluluk> _doluluk;
};

namespace kres {

// One boarding-log row of one child on one day, as the nursery and the driver list them.
class ServisGunlukLog {
public:
    ServisGunlukLog() = default;
    static ServisGunlukLog fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    qint64 guzergahId() const { return _guzergahId; }
    const QString &yon() const { return _yon; }
    const QString &durum() const { return _durum; }   // "alindi", "birakildi", "gelmedi"
    const std::optional<QString> &saat() const { return _saat; }
    const std::optional<QString> &notAlani() const { return _notAlani; }
    const std::optional<QString> &teslimAlan() const { return _teslimAlan; }
    const QString &cocukAd() const { return _cocukAd; }
    const QString &cocukSoyad() const { return _cocukSoyad; }
    const QString &guzergahAd() const { return _guzergahAd; }
    const std::optional<QString> &kayitAd() const { return _kayitAd; }
    const std::optional<QString> &kayitSoyad() const { return _kayitSoyad; }

    QString tamAd() const;

private:
    qint64 _id = 0;
    qint64 _guzergahId = 0;
    QString _yon;
    QString _durum;
    std::optional<QString> _saat;
    std::optional<QString> _notAlani;
    std::optional<QString> _teslimAlan;
    QString _cocukAd;
    QString _cocukSoyad;
    QString _guzergahAd;
    std::optional<QString> _kayitAd;
    std::optional<QString> _kayitSoyad;
};

} // namespace kres
