#pragma once
// The records of the staff training lists: a training of the catalogue, a training assigned to
// a staff member, a certificate and an employment contract; each read from the backend's row.
#include "app/records/kres/ik_satiri.h"

#include <QString>
#include <boost/json/object.hpp>

#include <optional>

// The training report reads keys of its own ("tur", "egitim_ad"); a missing one is none there.
struct PersonelEgitim : IkSatiri {
    qint64 id = 0;   // the key a deletion sends: required
    std::optional<QString> ad;
    QString kategori;
    std::optional<QString> sureSaat;   // as the backend wrote it
    bool zorunlu = false;              // the number 1
    std::optional<QString> tur;
    bool raporZorunlu = false;         // the report's reading: 1 or true
    static PersonelEgitim fromJson(const boost::json::object &o);

private:
    using IkSatiri::IkSatiri;
};

struct EgitimAtamasi : IkSatiri {
    qint64 id = 0;   // the key "Tamamla" sends: required
    std::optional<qint64> personelId;
    QString adSoyad;
    QString egitimAdi;
    std::optional<QString> durum;
    QString atamaTarihi;
    std::optional<QString> sonTarih;
    std::optional<QString> egitimAd, egitimId;   // the report's name of the training
    bool tamamlandi() const { return durum == QLatin1String("tamamlandi"); }
    static EgitimAtamasi fromJson(const boost::json::object &o);

private:
    using IkSatiri::IkSatiri;
};

struct PersonelSertifika : IkSatiri {
    qint64 id = 0;
    // The holder; none when the record names nobody.
    std::optional<qint64> personelId;
    QString adSoyad;
    QString ad;
    QString verenKurum;
    QString alimTarihi;
    QString gecerlilikTarihi;
    static PersonelSertifika fromJson(const boost::json::object &o);

private:
    using IkSatiri::IkSatiri;
};

struct PersonelSozlesme : IkSatiri {
    qint64 id = 0;
    std::optional<qint64> personelId;
    QString adSoyad;
    QString sozlesmeTipi;
    // The kind as the report names it.
    QString tur;
    QString durum;
    QString baslangicTarihi;
    QString bitisTarihi;
    bool aktif() const { return durum == QLatin1String("aktif"); }
    static PersonelSozlesme fromJson(const boost::json::object &o);

private:
    using IkSatiri::IkSatiri;
};
