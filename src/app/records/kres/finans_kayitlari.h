#pragma once
// The nursery's ledger records as the finance pages show them: scholarships, purchases, income
// or expense entries and contracts, read from the backend's rows as those pages read them.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

// A percentage off a child's fees between two dates.
struct KresBurs {
    qint64 id = 0;                    // 0 when the row holds none above 0
    qint64 cocukId = 0;
    QString cocukAdSoyad;             // "cocuk_ad cocuk_soyad" as written, what the search reads
    std::optional<double> oranYuzde;  // none when the row has no "oran_yuzde"
    std::optional<QString> durumKodu; // as the backend wrote it
    QString neden;
    QString notMetni;
    std::optional<QDate> baslangic;
    std::optional<QDate> bitis;

    // "aktif" when the row has no status.
    QString durum() const { return durumKodu.value_or(QStringLiteral("aktif")); }
    double oran() const { return oranYuzde.value_or(0); }
    // The child's name, "-" without one.
    QString cocukAdi() const;
    static KresBurs fromJson(const boost::json::object &o);
};

// An itemised purchase.
struct KresHarcama {
    qint64 id = 0;
    std::optional<QString> baslikMetni;
    std::optional<QString> aciklama;
    double tutar = 0;
    std::optional<QString> kategori;
    std::optional<QString> tarih;     // the day as the backend wrote it
    QString tedarikci;
    QString durum;                    // "beklemede" when the row has none

    // "baslik", else "aciklama", else "-".
    QString baslik() const;
    static KresHarcama fromJson(const boost::json::object &o);
};

// An income or expense entry of a month.
struct KresFinansKalem {
    qint64 id = 0;
    std::optional<QString> baslikMetni;
    std::optional<QString> aciklama;
    double tutar = 0;
    std::optional<QString> tutarMetni;   // as the backend wrote it
    bool tutarSayi = false;              // written as a number, not as a text
    std::optional<QString> kategoriKodu;
    std::optional<QString> tarih;
    std::optional<QString> odemeYontemi;
    std::optional<QString> tedarikci;
    std::optional<QString> cocukAdi;
    QString kaynak;                      // the record the backend made it from, empty for none

    QString baslik() const;
    // "diger" when the row has none.
    QString kategori() const { return kategoriKodu.value_or(QStringLiteral("diger")); }
    // Made by the backend from another record (a collection): shown, never deleted here.
    bool otomatik() const { return !kaynak.isEmpty(); }
    static KresFinansKalem fromJson(const boost::json::object &o);
};

// A contract with a family, a supplier, a landlord or staff.
struct KresSozlesme {
    qint64 id = 0;
    std::optional<QString> baslikMetni;
    std::optional<QString> tarafAdi;
    QString cocukAdi;
    qint64 cocukId = 0;
    std::optional<QString> tip;
    std::optional<QString> durumKodu;
    std::optional<double> tutarDegeri;   // "tutar"
    std::optional<double> aylikUcret;
    std::optional<double> indirimYuzde;
    std::optional<QString> notMetni;
    QString aciklama;
    QString baslangicMetni;              // "baslangic", else "baslangic_tarihi", as written
    QString bitisMetni;                  // "bitis", else "bitis_tarihi", as written
    std::optional<QDate> baslangic;
    std::optional<QDateTime> bitis;      // "bitis" read as a moment
    QString pdfUrl;

    // "aktif" when the row has no status.
    QString durum() const { return durumKodu.value_or(QStringLiteral("aktif")); }
    double tutar() const { return tutarDegeri.value_or(0); }
    // The child's name, else the other party's.
    QString kim() const { return cocukAdi.isEmpty() ? tarafAdi.value_or(QString()) : cocukAdi; }
    static KresSozlesme fromJson(const boost::json::object &o);
};

// The institution's contract figures as the backend counts them.
struct KresSozlesmeIstatistik {
    qint64 aktifSayisi = 0;
    qint64 yaklasanBitis = 0;
    double toplamTutar = 0;
    static KresSozlesmeIstatistik fromJson(const boost::json::object &o);
};
