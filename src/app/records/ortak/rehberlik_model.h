/*
 * A read-only value for one guidance note, created by fromJson and read through getters.
 */
#pragma once
// A guidance note that the nursery shares with the parents.
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class RehberlikKaydi {
public:
    // Gives id 0, the same value fromJson uses as its fallback, so 0 does not identify a note.
    RehberlikKaydi() = default;
    static RehberlikKaydi fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &tarih() const { return _tarih; }   // as the backend wrote it
    const QString &baslik() const { return _baslik; }
    // None means that no body was read; title and date are plain text instead.
    const std::optional<QString> &icerik() const { return _icerik; }
    const std::optional<QString> &paylasanAd() const { return _paylasanAd; }
    const std::optional<QString> &paylasanSoyad() const { return _paylasanSoyad; }

private:
    qint64 _id = 0;
    QString _tarih;
    QString _baslik;
    std::optional<QString> _icerik;
    std::optional<QString> _paylasanAd;
    std::optional<QString> _paylasanSoyad;
};
