#pragma once
// An entry of a child's portfolio. Never fails to convert.
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class PortfolyoKayit {
public:
    PortfolyoKayit() = default;
    static PortfolyoKayit fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const std::optional<QString> &tarih() const { return _tarih; }
    const QString &baslik() const { return _baslik; }
    const std::optional<QString> &aciklama() const { return _aciklama; }
    const QString &kategori() const { return _kategori; }
    const std::optional<QString> &fotoUrl() const { return _fotoUrl; }
    const std::optional<QString> &gelisimAlani() const { return _gelisimAlani; }
    const std::optional<QString> &paylasanAd() const { return _paylasanAd; }
    const std::optional<QString> &paylasanSoyad() const { return _paylasanSoyad; }

    // The author's name, none when it is empty.
    std::optional<QString> paylasanTamAd() const;
    QString kategoriEtiket() const;

    // The photo-address rule, except that the empty text gives none.
    static std::optional<QString> _absolutePortfolyoFoto(const std::optional<QString> &address);

private:
    qint64 _id = 0;
    std::optional<QString> _tarih;
    QString _baslik;
    std::optional<QString> _aciklama;
    QString _kategori;
    std::optional<QString> _fotoUrl;
    std::optional<QString> _gelisimAlani;
    std::optional<QString> _paylasanAd;
    std::optional<QString> _paylasanSoyad;
};
