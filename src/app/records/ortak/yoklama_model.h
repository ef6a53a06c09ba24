#pragma once
// Attendance: a child's status on a day, the attendance row, a child's statistics and a
// parent's absence notice.
#include <QColor>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <boost/json/object.hpp>

#include <array>
#include <optional>

// A child's attendance status, in order; every unknown code reads as present (`var_`).
enum class YoklamaDurum { var_, yok, gec, izinli, hasta };

inline constexpr std::array<YoklamaDurum, 5> yoklamaDurumlari = {
    YoklamaDurum::var_, YoklamaDurum::yok, YoklamaDurum::gec, YoklamaDurum::izinli, YoklamaDurum::hasta,
};

YoklamaDurum yoklamaDurumFromKod(QStringView kod);
YoklamaDurum yoklamaDurumFromKod(const std::optional<QString> &kod);
QString kod(YoklamaDurum durum);
QString etiket(YoklamaDurum durum);
QString debugText(YoklamaDurum durum);

// One child's attendance on one day. Strict: kres_id and sinif_id must be numbers and the
// date must be readable.
class YoklamaKaydi {
public:
    YoklamaKaydi() = default;
    static YoklamaKaydi fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    qint64 cocukId() const { return _cocukId; }
    const QDateTime &tarih() const { return _tarih; }
    YoklamaDurum durum() const { return _durum; }
    std::optional<qint64> gecDakika() const { return _gecDakika; }
    const std::optional<QString> &aciklama() const { return _aciklama; }
    const std::optional<QString> &girisSaati() const { return _girisSaati; }
    const std::optional<QString> &cikisSaati() const { return _cikisSaati; }

    std::optional<QString> girisSaatiKisa() const { return _kisaSaat(_girisSaati); }
    std::optional<QString> cikisSaatiKisa() const { return _kisaSaat(_cikisSaati); }

private:
    static std::optional<QString> _kisaSaat(const std::optional<QString> &saat);

    qint64 _id = 0;
    qint64 _cocukId = 0;
    QDateTime _tarih;
    YoklamaDurum _durum = YoklamaDurum::var_;
    std::optional<qint64> _gecDakika;
    std::optional<QString> _aciklama;
    std::optional<QString> _girisSaati;
    std::optional<QString> _cikisSaati;
};

// A child's attendance counts over a period.
class YoklamaIstatistik {
public:
    YoklamaIstatistik() = default;
    static YoklamaIstatistik fromJson(const boost::json::object &json);

    // One entry for every status, in member order.
    const QMap<YoklamaDurum, qint64> &durumlar() const { return _durumlar; }
    double katilimYuzdesi() const { return _katilimYuzdesi; }

private:
    QMap<YoklamaDurum, qint64> _durumlar;
    double _katilimYuzdesi = 0;
};

// An absence notice a parent sends for a child.
class VeliIzinBildirim {
public:
    VeliIzinBildirim() = default;
    static VeliIzinBildirim fromJson(const boost::json::object &json);
    // A copy marked read ("okundu").
    VeliIzinBildirim durumKopya() const;

    qint64 id() const { return _id; }
    qint64 cocukId() const { return _cocukId; }
    qint64 veliId() const { return _veliId; }
    const QDateTime &baslangic() const { return _baslangic; }
    const QDateTime &bitis() const { return _bitis; }
    const QString &sebep() const { return _sebep; }       // "izin", "hastalik", "tatil", "diger"
    const std::optional<QString> &aciklama() const { return _aciklama; }
    const QString &durum() const { return _durum; }       // "bildirildi" or "okundu"
    const std::optional<QString> &veliAd() const { return _veliAd; }
    const std::optional<QString> &veliSoyad() const { return _veliSoyad; }
    bool benim() const { return _benim; }
    const std::optional<QString> &cocukAd() const { return _cocukAd; }
    const std::optional<QString> &cocukSoyad() const { return _cocukSoyad; }
    std::optional<qint64> sinifId() const { return _sinifId; }
    const std::optional<QDateTime> &createdAt() const { return _createdAt; }

    bool okunmadi() const { return _durum == QLatin1String("bildirildi"); }
    QString cocukFullName() const;
    QString veliFullName() const;

private:
    qint64 _id = 0;
    qint64 _cocukId = 0;
    qint64 _veliId = 0;
    QDateTime _baslangic;
    QDateTime _bitis;
    QString _sebep;
    std::optional<QString> _aciklama;
    QString _durum;
    std::optional<QString> _veliAd;
    std::optional<QString> _veliSoyad;
    bool _benim = false;
    std::optional<QString> _cocukAd;
    std::optional<QString> _cocukSoyad;
    std::optional<qint64> _sinifId;
    std::optional<QDateTime> _createdAt;
};
