#pragma once
// The nursery dashboard's figures. The nursery is the signed-in user's, known from the token.
#include <QCoroTask>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

// The nursery dashboard's figures, computed by the backend.
class KresIstatistikOzet {
public:
    KresIstatistikOzet() = default;
    static KresIstatistikOzet fromJson(const boost::json::object &json);

    qint64 aktifCocukSayisi() const { return _aktifCocukSayisi; }
    qint64 aktifPersonelSayisi() const { return _aktifPersonelSayisi; }
    qint64 aktifOgretmenSayisi() const { return _aktifOgretmenSayisi; }
    qint64 aktifVeliSayisi() const { return _aktifVeliSayisi; }
    qint64 aktifSinifSayisi() const { return _aktifSinifSayisi; }
    double buAyTahsilat() const { return _buAyTahsilat; }
    double buAyBekleyen() const { return _buAyBekleyen; }
    double son30GunDevamsizlik() const { return _son30GunDevamsizlik; }
    qint64 buAyYeniKayit() const { return _buAyYeniKayit; }
    qint64 bekleyenDekont() const { return _bekleyenDekont; }
    qint64 bekleyenOnKayit() const { return _bekleyenOnKayit; }
    qint64 bekleyenGorusme() const { return _bekleyenGorusme; }
    qint64 aktifAnketSayisi() const { return _aktifAnketSayisi; }
    qint64 son30GunDuyuru() const { return _son30GunDuyuru; }

private:
    qint64 _aktifCocukSayisi = 0;
    qint64 _aktifPersonelSayisi = 0;
    qint64 _aktifOgretmenSayisi = 0;
    qint64 _aktifVeliSayisi = 0;
    qint64 _aktifSinifSayisi = 0;
    double _buAyTahsilat = 0.0;
    double _buAyBekleyen = 0.0;
    double _son30GunDevamsizlik = 0.0;
    qint64 _buAyYeniKayit = 0;
    qint64 _bekleyenDekont = 0;
    qint64 _bekleyenOnKayit = 0;
    qint64 _bekleyenGorusme = 0;
    qint64 _aktifAnketSayisi = 0;
    qint64 _son30GunDuyuru = 0;
};

class KresIstatistikApiService {
public:
    KresIstatistikApiService() = delete;

    // Absent when the call failed; a value of the wrong kind in the answer throws ModelHatasi.
    static QCoro::Task<std::optional<KresIstatistikOzet>> ozet();
};
