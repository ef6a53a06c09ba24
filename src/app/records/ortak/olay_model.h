#pragma once
// An incident or accident at the nursery, which the parent acknowledges.
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class OlayKaydi {
public:
    OlayKaydi() = default;
    static OlayKaydi fromJson(const boost::json::object &json);
    // A copy with the acknowledgement stamp replaced and the parent marked informed.
    OlayKaydi copyWith(const std::optional<QString> &veliOnayTarihi) const;

    qint64 id() const { return _id; }
    qint64 cocukId() const { return _cocukId; }
    const QString &tarih() const { return _tarih; }
    const std::optional<QString> &saat() const { return _saat; }
    const QString &tip() const { return _tip; }         // "kaza", "yaralanma", "hastalik", "davranis", "diger"
    const QString &siddet() const { return _siddet; }   // "dusuk", "orta", "yuksek"
    const QString &baslik() const { return _baslik; }
    const std::optional<QString> &aciklama() const { return _aciklama; }
    const std::optional<QString> &mudahale() const { return _mudahale; }
    const std::optional<QString> &yer() const { return _yer; }
    bool veliBilgilendirildi() const { return _veliBilgilendirildi; }
    const std::optional<QString> &bilgilendirmeTarihi() const { return _bilgilendirmeTarihi; }
    const std::optional<QString> &veliOnayTarihi() const { return _veliOnayTarihi; }

    bool veliOnayladi() const { return _veliOnayTarihi && !_veliOnayTarihi->isEmpty(); }
    QString tipEtiket() const { return tipEtiketi(_tip); }
    QString siddetEtiket() const { return siddetEtiketi(_siddet); }
    // The labels of a type and a severity code, for pages that keep the backend's objects.
    static QString tipEtiketi(QStringView tip);
    static QString siddetEtiketi(QStringView siddet);

private:
    qint64 _id = 0;
    qint64 _cocukId = 0;
    QString _tarih;
    std::optional<QString> _saat;
    QString _tip;
    QString _siddet;
    QString _baslik;
    std::optional<QString> _aciklama;
    std::optional<QString> _mudahale;
    std::optional<QString> _yer;
    bool _veliBilgilendirildi = false;
    std::optional<QString> _bilgilendirmeTarihi;
    std::optional<QString> _veliOnayTarihi;
};
