#pragma once
// Health records of a child: a parent's instruction, vaccinations, fever readings, growth
// measurements and medication. Their codes stay text.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <boost/json/object.hpp>

#include <array>
#include <optional>

// An instruction a parent gives the nursery about the child's health.
class VeliSaglikTalimat {
public:
    VeliSaglikTalimat() = default;
    static VeliSaglikTalimat fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &tip() const { return _tip; }           // "ilac", "alerji", "beslenme", "genel"
    const QString &baslik() const { return _baslik; }
    const std::optional<QString> &doz() const { return _doz; }
    const std::optional<QString> &saat() const { return _saat; }
    const std::optional<QDateTime> &baslangic() const { return _baslangic; }
    const std::optional<QDateTime> &bitis() const { return _bitis; }
    const std::optional<QString> &aciklama() const { return _aciklama; }
    const QString &durum() const { return _durum; }       // "aktif" until the nursery answers
    const std::optional<QString> &kurumNotu() const { return _kurumNotu; }
    const std::optional<QString> &veliAd() const { return _veliAd; }
    const std::optional<QString> &veliSoyad() const { return _veliSoyad; }
    bool benim() const { return _benim; }

private:
    qint64 _id = 0;
    QString _tip;
    QString _baslik;
    std::optional<QString> _doz;
    std::optional<QString> _saat;
    std::optional<QDateTime> _baslangic;
    std::optional<QDateTime> _bitis;
    std::optional<QString> _aciklama;
    QString _durum;
    std::optional<QString> _kurumNotu;
    std::optional<QString> _veliAd;
    std::optional<QString> _veliSoyad;
    bool _benim = false;
};

// The derived status of a vaccination, in order. It has no wire code.
enum class AsiDurum { yapildi, yaklasan, gecikmis };

inline constexpr std::array<AsiDurum, 3> asiDurumlari = {AsiDurum::yapildi, AsiDurum::yaklasan, AsiDurum::gecikmis};

QString debugText(AsiDurum durum);

// One vaccination, done or due.
class AsiKaydi {
public:
    AsiKaydi() = default;
    static AsiKaydi fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &asiAdi() const { return _asiAdi; }
    const std::optional<QDateTime> &yapilisTarihi() const { return _yapilisTarihi; }
    const std::optional<QDateTime> &hatirlatmaTarihi() const { return _hatirlatmaTarihi; }
    const std::optional<QString> &doz() const { return _doz; }
    const std::optional<QString> &notMetni() const { return _notMetni; }

    // Done when given or when nothing is due; otherwise overdue when the reminder's day lies
    // before today, else due.
    AsiDurum durum() const;
    AsiDurum durum(QDate bugun) const;

private:
    qint64 _id = 0;
    QString _asiAdi;
    std::optional<QDateTime> _yapilisTarihi;
    std::optional<QDateTime> _hatirlatmaTarihi;
    std::optional<QString> _doz;
    std::optional<QString> _notMetni;
};

// One fever reading.
class AtesKaydi {
public:
    AtesKaydi() = default;
    static AtesKaydi fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QDateTime &tarih() const { return _tarih; }
    const std::optional<QString> &saat() const { return _saat; }
    double derece() const { return _derece; }
    const std::optional<QString> &notMetni() const { return _notMetni; }

    std::optional<QString> saatKisa() const;

private:
    qint64 _id = 0;
    QDateTime _tarih;
    std::optional<QString> _saat;
    double _derece = 0;
    std::optional<QString> _notMetni;
};

// One growth measurement.
class BoyKiloKaydi {
public:
    BoyKiloKaydi() = default;
    static BoyKiloKaydi fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QDateTime &tarih() const { return _tarih; }
    std::optional<double> boyCm() const { return _boyCm; }
    std::optional<double> kiloKg() const { return _kiloKg; }
    std::optional<double> basCevresi() const { return _basCevresi; }
    const std::optional<QString> &notMetni() const { return _notMetni; }

private:
    qint64 _id = 0;
    QDateTime _tarih;
    std::optional<double> _boyCm;
    std::optional<double> _kiloKg;
    std::optional<double> _basCevresi;
    std::optional<QString> _notMetni;
};

// One medication given or to be given at the nursery.
class IlacKaydi {
public:
    IlacKaydi() = default;
    static IlacKaydi fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &ilacAdi() const { return _ilacAdi; }
    const QDateTime &tarih() const { return _tarih; }
    const std::optional<QString> &saat() const { return _saat; }
    const std::optional<QString> &doz() const { return _doz; }
    const std::optional<QString> &aciklama() const { return _aciklama; }
    bool verildi() const { return _verildi; }

    std::optional<QString> saatKisa() const;

private:
    qint64 _id = 0;
    QString _ilacAdi;
    QDateTime _tarih;
    std::optional<QString> _saat;
    std::optional<QString> _doz;
    std::optional<QString> _aciklama;
    bool _verildi = false;
};
