#pragma once
// One incident of the nursery's incident log as the management lists it: the child by name,
// what happened, its type and severity codes and whether the parent has acknowledged it.
#include <QString>
#include <boost/json/object.hpp>

class KresOlayKaydi {
public:
    KresOlayKaydi() = default;
    static KresOlayKaydi fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    // "cocuk_adi", else the first and last name joined.
    const QString &cocukAdi() const { return _cocukAdi; }
    const QString &baslik() const { return _baslik; }
    const QString &tip() const { return _tip; }
    const QString &siddet() const { return _siddet; }
    const QString &tarih() const { return _tarih; }
    const QString &saat() const { return _saat; }
    // Awaiting the parent unless "veli_onay_tarihi" holds a readable date (empty text does not).
    bool bekliyor() const { return _bekliyor; }
    // The labels of the parent's incident record ("Kaza", "Yüksek").
    QString tipEtiket() const;
    QString siddetEtiket() const;

private:
    qint64 _id = 0;
    QString _cocukAdi;
    QString _baslik;
    QString _tip;
    QString _siddet;
    QString _tarih;
    QString _saat;
    bool _bekliyor = true;
};
