#pragma once
// The staff module's records: a staff member, a leave, a department, a position and a member's
// detail with what the HR lists add to it; each read from the backend's row. Ids are whole
// numbers however they arrive (5, "5", 5.0), 0 when none reads. A staff member and a leave keep
// their rows as sent (the reporting tab copies them, the staff rows are patched after a write).
#include "app/records/kres/ik_satiri.h"

#include <QDate>
#include <QList>
#include <QString>
#include <boost/json/fwd.hpp>

#include <optional>

struct Personel : IkSatiri {
    qint64 id = 0;
    QString adSoyad;
    QString tcKimlik;
    QString departman;   // the department's code
    QString pozisyon;
    // The row names a department / a position (present and not null; an empty text counts).
    bool departmanVar = false;
    bool pozisyonVar = false;
    QString telefon;
    QString eposta;      // "eposta", else "email"
    // Absolute; none when the row names no photo (or "null").
    std::optional<QString> fotoUrl;
    // Dates as sent ("2020-01-15" or with a time) and as days when they read as one.
    QString iseGirisTarihi;
    QString dogumTarihi;
    std::optional<QDate> iseGiris;
    std::optional<QDate> dogum;
    QString kanGrubu;
    QString adres;
    QString acilKisiAdi;
    QString acilKisiTelefon;
    QString notlar;
    // None when the row holds none; 0 when it cannot be read.
    std::optional<double> maas;
    bool aktif = false;  // true, 1 or "1"

    // The name as a card shows it: "?" without one.
    QString gorunenAd() const { return adSoyad.isEmpty() ? QStringLiteral("?") : adSoyad; }
    int kidemYili(QDate bugun = QDate::currentDate()) const { return kidemYiliOf(iseGiris, bugun); }
    int yillikIzinHakki(QDate bugun = QDate::currentDate()) const { return izinHakkiOf(kidemYili(bugun)); }

    // Whole calendar years since the hire date (the anniversary itself counts); 0 without one.
    static int kidemYiliOf(std::optional<QDate> giris, QDate bugun);
    // Days of annual leave for the years of service: none under one, 14, 20 from five, 26 from 15.
    static int izinHakkiOf(int kidemYili);
    // An amount as a number or as text holding one; 0 when missing or unreadable.
    static double tutarOf(const boost::json::value *v);
    // true, 1 or "1".
    static bool bayrakOf(const boost::json::value *v);
    static Personel fromJson(const boost::json::object &o);
    // The staff list of an answer: data "liste", else "personel", else "kayitlar" (the first
    // that is not null); none when the data holds no list there. The page keeps its rows.
    static const boost::json::array *listeDizisi(const boost::json::value &data);
    // Its rows as records; no list there fails.
    static QList<Personel> listOf(const boost::json::value &data);

private:
    using IkSatiri::IkSatiri;
};

// A staff member's leave.
struct PersonelIzni : IkSatiri {
    qint64 id = 0;
    qint64 personelId = 0;
    QString personelAdi;   // "personel_adi", else "ad_soyad"
    QString durum;         // "bekliyor", "onaylandi", "reddedildi", ...
    QString izinTuru;
    QString baslangic;     // "baslangic_tarihi", else "baslangic", as sent
    QString bitis;
    QString aciklama;
    // The day count as sent, when it is a number.
    std::optional<double> gunSayisi;
    QString gunSayisiMetni;

    QString gorunenAd() const { return personelAdi.isEmpty() ? QStringLiteral("Personel") : personelAdi; }
    // The first and the last day as local days; none when the text does not read as a date.
    std::optional<QDate> baslangicGunu() const { return gunOf(baslangic); }
    std::optional<QDate> bitisGunu() const { return gunOf(bitis); }
    static std::optional<QDate> gunOf(const QString &tarih);
    static PersonelIzni fromJson(const boost::json::object &o);

private:
    using IkSatiri::IkSatiri;
};

struct PersonelDepartmani {
    qint64 id = 0;
    QString kod;
    std::optional<QString> ad;   // none when the row has none (the code stands for it)
    bool varsayilan = false;     // built in: true, 1, "1" or "true"
    static PersonelDepartmani fromJson(const boost::json::object &o);
    // Data "liste", else "kayitlar"; no list there fails (a failed read, not "no department").
    static QList<PersonelDepartmani> listOf(const boost::json::value &data);
};

struct PersonelPozisyonu {
    qint64 id = 0;
    QString departman;
    QString pozisyon;
    static PersonelPozisyonu fromJson(const boost::json::object &o);
    // Data "liste", else "kayitlar"; no list there fails.
    static QList<PersonelPozisyonu> listOf(const boost::json::value &data);
};

// What the backend's detail of a member holds, and what the HR lists add to it.
struct PersonelDetayi {
    struct MaasAyari {
        // Each none when the setting does not name it; `brutVar` when it has the key at all
        // (a null gross is no gross, the member's salary does not stand in for it).
        bool brutVar = false;
        std::optional<double> brut, net, isverenMaliyet;
    };
    struct Sigorta {
        QString sgkNo, iseGirisTarihi, tur, primGun;
    };
    struct IzinOzeti {
        QString izinTuru, toplam;
    };
    struct Not {
        QString baslik, icerik, kayitTarihi;
        bool onemli = false;
    };
    std::optional<QString> fotoUrl;   // absolute, as in Personel
    std::optional<QDate> iseGiris;
    std::optional<MaasAyari> maasAyar;
    std::optional<Sigorta> sigorta;
    qint64 mesaiBugunDakika = 0;
    double mesaiAylikSaat = 0;
    QList<PersonelIzni> izinler;
    QList<IzinOzeti> izinOzet;
    QList<Not> notlar;

    // Worked out from the hire date, whatever the backend's record says.
    int kidemYili(QDate bugun = QDate::currentDate()) const { return Personel::kidemYiliOf(iseGiris, bugun); }
    int yillikIzinHakki(QDate bugun = QDate::currentDate()) const { return Personel::izinHakkiOf(kidemYili(bugun)); }

    static MaasAyari maasAyariOf(const boost::json::object &o);
    static Sigorta sigortaOf(const boost::json::object &o);
    static Not notOf(const boost::json::object &o);
    static PersonelDetayi fromJson(const boost::json::object &o);
    // The detail answer's data: an object naming the member's "id", else the read fails.
    static PersonelDetayi ofAnswer(const boost::json::value &data);
};
