#pragma once
// A temporary permission for a named person to pick a child up on one day or over a range.
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class TeslimIzin {
public:
    TeslimIzin() = default;
    static TeslimIzin fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &adSoyad() const { return _adSoyad; }
    const std::optional<QString> &yakinlik() const { return _yakinlik; }
    const std::optional<QString> &telefon() const { return _telefon; }
    const QString &baslangic() const { return _baslangic; }   // as the backend writes the date
    const QString &bitis() const { return _bitis; }
    const std::optional<QString> &aciklama() const { return _aciklama; }
    const QString &durum() const { return _durum; }           // "aktif"; "iptal" when withdrawn
    bool benim() const { return _benim; }
    bool bugunGecerli() const { return _bugunGecerli; }
    const std::optional<QString> &onayKodu() const { return _onayKodu; }

    bool tekGun() const { return _baslangic == _bitis; }

private:
    qint64 _id = 0;
    QString _adSoyad;
    std::optional<QString> _yakinlik;
    std::optional<QString> _telefon;
    QString _baslangic;
    QString _bitis;
    std::optional<QString> _aciklama;
    QString _durum;
    bool _benim = false;
    bool _bugunGecerli = false;
    std::optional<QString> _onayKodu;
};
