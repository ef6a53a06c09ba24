#pragma once
// One child's summary for the management's child page, in one answer: the identity, the
// health records, portfolio entries, attendance, payments, parents and the figures. The
// summary never fails on its parts: a part that is not a list reads as none, an entry that
// is not an object is skipped, a text that is missing reads as empty.
#include <QList>
#include <QString>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <optional>

class CocukKimligi {
public:
    CocukKimligi() = default;
    static CocukKimligi fromJson(const boost::json::object &json);

    // "ad_soyad", else "ad" (or `yedek` when "ad" is absent) and "soyad".
    QString adSoyad(const QString &yedek = {}) const;
    // Made absolute against the backend's address; empty without a photo.
    const QString &fotoUrl() const { return _fotoUrl; }
    // The class, else the age group.
    const QString &sinifAd() const { return _sinifAd; }
    const QString &yasGrubu() const { return _yasGrubu; }
    const QString &dogumTarihi() const { return _dogumTarihi; }
    const std::optional<QString> &kanGrubu() const { return _kanGrubu; }
    const QString &alerjiler() const { return _alerjiler; }
    const QString &kronik() const { return _kronik; }
    const QString &ilaclar() const { return _ilaclar; }
    const QString &acilKisi() const { return _acilKisi; }
    const QString &acilTelefon() const { return _acilTelefon; }
    const QString &cinsiyet() const { return _cinsiyet; }
    const QString &tcNo() const { return _tcNo; }
    const QString &kayitTarihi() const { return _kayitTarihi; }

private:
    std::optional<QString> _adSoyad, _ad;
    QString _soyad, _fotoUrl, _sinifAd, _yasGrubu, _dogumTarihi;
    std::optional<QString> _kanGrubu;
    QString _alerjiler, _kronik, _ilaclar, _acilKisi, _acilTelefon, _cinsiyet, _tcNo, _kayitTarihi;
};

// A health record or a portfolio entry.
class CocukKaydi {
public:
    CocukKaydi() = default;
    static CocukKaydi fromJson(const boost::json::object &json);

    const QString &baslik() const { return _baslik; }
    const QString &tarih() const { return _tarih; }
    const QString &aciklama() const { return _aciklama; }
    // Portfolio entries only.
    const QString &gelisimAlani() const { return _gelisimAlani; }

private:
    QString _baslik, _tarih, _aciklama, _gelisimAlani;
};

class CocukDevamKaydi {
public:
    CocukDevamKaydi() = default;
    static CocukDevamKaydi fromJson(const boost::json::object &json);

    const QString &tarih() const { return _tarih; }
    // The status as sent; shown as "geldi" when none was sent.
    QString durum() const { return _durum.value_or(QStringLiteral("geldi")); }
    // "geldi" "Geldi", "gec_geldi" "Geç", "izinli" "İzinli", "gelmedi" "Gelmedi", else the code.
    QString durumAdi() const;
    // Counts toward attendance: "geldi" or "gec_geldi" as sent (without a status, neither).
    bool geldiSayilir() const;

private:
    QString _tarih;
    std::optional<QString> _durum;
};

class CocukOdemesi {
public:
    CocukOdemesi() = default;
    static CocukOdemesi fromJson(const boost::json::object &json);

    const QString &planAdi() const { return _planAdi; }
    // The status as sent; "bekliyor" when none was sent.
    const QString &durum() const { return _durum; }
    bool odendi() const { return _durum == QLatin1String("odendi"); }
    // Not paid, late or paid in part.
    bool bekliyor() const;
    // The due date, else the date.
    const QString &tarih() const { return _tarih; }
    double tutar() const { return _tutar; }

private:
    QString _planAdi, _durum, _tarih;
    double _tutar = 0;
};

class CocukVelisi {
public:
    CocukVelisi() = default;
    static CocukVelisi fromJson(const boost::json::object &json);

    // "ad_soyad", else "ad" and "soyad".
    const QString &adSoyad() const { return _adSoyad; }
    const QString &yakinlik() const { return _yakinlik; }
    const QString &telefon() const { return _telefon; }

private:
    QString _adSoyad, _yakinlik, _telefon;
};

class CocukOzeti {
public:
    CocukOzeti() = default;
    // Anything but an object (null too) is unreadable and throws ModelHatasi.
    static CocukOzeti fromJson(const boost::json::value &data);

    const CocukKimligi &cocuk() const { return _cocuk; }
    const QList<CocukKaydi> &saglik() const { return _saglik; }
    const QList<CocukKaydi> &portfolyo() const { return _portfolyo; }
    const QList<CocukDevamKaydi> &devamsizlik() const { return _devamsizlik; }
    const QList<CocukOdemesi> &odemeler() const { return _odemeler; }
    const QList<CocukVelisi> &veliler() const { return _veliler; }

    // "devam_yuzdesi" when it is a number (not clamped); else the share of entries that
    // came (an entry without a status counts as neither), 0 without entries.
    double devamYuzdesi() const;
    // "bekleyen_odeme" when it is a number or a numeric text, cut to its whole part; else the
    // payments still waiting.
    qint64 bekleyenOdemeSayisi() const;

private:
    CocukKimligi _cocuk;
    QList<CocukKaydi> _saglik, _portfolyo;
    QList<CocukDevamKaydi> _devamsizlik;
    QList<CocukOdemesi> _odemeler;
    QList<CocukVelisi> _veliler;
    std::optional<double> _devamYuzdesi;
    std::optional<qint64> _bekleyenOdeme;
};
