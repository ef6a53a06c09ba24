#pragma once
// An entry of the academic calendar, in the form the parent's and teacher's pages and the
// shared calendar body use. The nursery management has its own form with the same class
// name (kres::AkademikOlay) that reads the same keys more strictly.
#include <QDateTime>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

namespace ortak {

// The label of an academic-calendar type code ("tatil" "Tatil", ... any other "Diğer").
QString akademikTipEtiketi(QStringView tip);

class AkademikOlay {
public:
    AkademikOlay() = default;
    static AkademikOlay fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &baslik() const { return _baslik; }
    const std::optional<QString> &aciklama() const { return _aciklama; }
    const QDateTime &baslangic() const { return _baslangic; }
    const std::optional<QDateTime> &bitis() const { return _bitis; }
    // "tatil", "donem", "sinif_yok", "gezi", "sinav", "toplanti", "etkinlik", "baska"
    const QString &tip() const { return _tip; }
    const std::optional<QString> &renkKodu() const { return _renkKodu; }   // "#RRGGBB"
    bool tumGun() const { return _tumGun; }
    const std::optional<QString> &baslangicSaati() const { return _baslangicSaati; }
    const std::optional<QString> &bitisSaati() const { return _bitisSaati; }
    std::optional<qint64> sinifId() const { return _sinifId; }
    const std::optional<QString> &sinifAd() const { return _sinifAd; }

    QString tipEtiket() const { return akademikTipEtiketi(_tip); }
    std::optional<QString> baslangicSaatiKisa() const;
    std::optional<QString> bitisSaatiKisa() const;

private:
    qint64 _id = 0;
    QString _baslik;
    std::optional<QString> _aciklama;
    QDateTime _baslangic;
    std::optional<QDateTime> _bitis;
    QString _tip;
    std::optional<QString> _renkKodu;
    bool _tumGun = true;
    std::optional<QString> _baslangicSaati;
    std::optional<QString> _bitisSaati;
    std::optional<qint64> _sinifId;
    std::optional<QString> _sinifAd;
};

} // namespace ortak
