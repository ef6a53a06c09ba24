#pragma once
// The records of the staff training lists: a training of the catalogue, a training assigned to
// a staff member, a certificate and an employment contract; each read from the backend's row.
#include <QString>
#include <boost/json/object.hpp>

struct PersonelEgitim {
    qint64 id = 0;   // 0 when the row holds none that reads
    QString ad;
    QString kategori;
    QString sureSaat;   // as the backend wrote it
    bool zorunlu = false;
    static PersonelEgitim fromJson(const boost::json::object &o);
};

struct EgitimAtamasi {
    qint64 id = 0;
    QString adSoyad;
    QString egitimAdi;
    QString durum;
    QString atamaTarihi;
    QString sonTarih;
    bool tamamlandi() const { return durum == QLatin1String("tamamlandi"); }
    static EgitimAtamasi fromJson(const boost::json::object &o);
};

struct PersonelSertifika {
    qint64 id = 0;
    QString adSoyad;
    QString ad;
    QString verenKurum;
    QString alimTarihi;
    QString gecerlilikTarihi;
    static PersonelSertifika fromJson(const boost::json::object &o);
};

struct PersonelSozlesme {
    qint64 id = 0;
    QString adSoyad;
    QString sozlesmeTipi;
    QString durum;
    QString baslangicTarihi;
    QString bitisTarihi;
    bool aktif() const { return durum == QLatin1String("aktif"); }
    static PersonelSozlesme fromJson(const boost::json::object &o);
};
