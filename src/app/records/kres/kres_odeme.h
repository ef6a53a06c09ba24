#pragma once
// A fee row of the institution's families as "odemeler/list" sends it, and the payment
// settings the management edits. Everything a long list filters and sorts on is read once
// here, when the answer is read.
#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <boost/json/object.hpp>

#include <optional>

struct KresOdeme {
    qint64 id = 0;
    qint64 cocukId = 0;
    QString cocukAdi;                    // cocuk_adi, else cocuk_ad with cocuk_soyad; empty without either
    QString planAdi;
    std::optional<QString> tur;
    QString donem;
    // tutar / odenen: a number, or a text holding one; none when missing or unreadable.
    std::optional<double> tutar;
    std::optional<double> odenen;
    // As written, when the row holds a value: an unreadable amount is shown as it stands.
    std::optional<QString> tutarYazisi;
    std::optional<QString> odenenYazisi;
    QString vade;                        // vade_tarihi, else tarih, as written
    std::optional<QDate> vadeGunu;       // that text read as a day
    std::optional<QDate> vadeTarihi;     // vade_tarihi alone read as a day
    std::optional<QDate> odemeTarihi;
    QString durum;                       // the stored status; "odenmedi" without one
    QString kresAdi;
    QString aciklama;
    QString dekontUrl;
    QString dekontDurum;                 // "beklemede" without one
    QString dekontNot;
    QStringList aranan;                  // the searched texts, lower-cased

    // tutar less odenen, never below 0; none when tutar cannot be read.
    std::optional<double> kalan() const;
    // "yyyy-MM" of the due date; empty when it is shorter.
    QString ayKey() const { return vade.size() < 7 ? QString() : vade.left(7); }
    static KresOdeme fromJson(const boost::json::object &o);
};

// The reminder settings.
struct KresHatirlatmaAyar {
    bool aktif = true;
    QString gunOnce;          // as stored, "3" without one
    bool pushAcik = true;
    bool smsAcik = true;
    QString gecikmeTekrarGun; // as stored, "7" without one
    static KresHatirlatmaAyar fromJson(const boost::json::object &o);
};

// The online-payment settings: the provider, its switches and the credential fields each
// provider asks for (the stored credentials never come back, only which are filled).
struct KresOnlineOdemeAyar {
    struct Alan {
        QString key, label;
    };
    QString saglayici;               // "manuel" without one
    QStringList saglayicilar;        // at least "manuel"
    bool aktif = false;
    bool testModu = true;
    double komisyonOran = 0;
    QHash<QString, QList<Alan>> alanSemasi;
    QSet<QString> doluAlanlar;
    static KresOnlineOdemeAyar fromJson(const boost::json::object &o);
};
