#pragma once
// The records of the HR notifications and requests tab and the management's staff notes; each
// read from the backend's row, which it keeps whole for the reporting tab.
#include "app/records/kres/ik_satiri.h"
#include "app/records/kres/personel_kayitlari.h"

#include <QString>
#include <boost/json/object.hpp>

#include <optional>

// An HR notification addressed to the management.
class PersonelBildirimi : public IkSatiri {
public:
    qint64 id = 0;   // 0 when it has none that reads
    QString tip;     // "sertifika_suresi", "cikarma_suresi_doldu", "izin_bekliyor", ...
    QString baslik, mesaj, tetikTarihi;
    // Read when "okundu" is true or the number 1; unread (counted as such) when it is false or
    // the number 0. A row with neither is shown as not read yet but not counted.
    bool okundu = false;
    bool okunmamis = false;
    static PersonelBildirimi fromJson(const boost::json::object &o);

private:
    using IkSatiri::IkSatiri;
};

// A request made for a staff member, and its answer.
class PersonelTalebi : public IkSatiri {
public:
    qint64 id = 0;
    QString adSoyad;   // "ad_soyad" as sent
    QString tip, konu, aciklama, durum, tarih;
    QString cevap, cevaplayan, cevapTarihi;
    // Waiting for the management: "beklemede".
    bool bekliyor() const { return durum == QLatin1String("beklemede"); }
    // Still open to an answer: "beklemede" or "inceleniyor".
    bool cevaplanir() const { return bekliyor() || durum == QLatin1String("inceleniyor"); }
    static PersonelTalebi fromJson(const boost::json::object &o);

private:
    using IkSatiri::IkSatiri;
};

// The management's note about one staff member.
class PersonelNotu : public IkSatiri {
public:
    std::optional<qint64> personelId;   // none when it names nobody
    PersonelDetayi::Not yazi;
    static PersonelNotu fromJson(const boost::json::object &o);

private:
    using IkSatiri::IkSatiri;
};
