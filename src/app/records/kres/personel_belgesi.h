#pragma once
// A document of the staff archive (metadata only).
#include "app/records/kres/ik_satiri.h"

#include <QString>

class PersonelBelgesi : public IkSatiri {
public:
    PersonelBelgesi() = default;
    // The key a deletion sends: required.
    qint64 id() const { return m_id; }
    const QString &adSoyad() const { return m_adSoyad; }
    // The type code; empty when none was sent.
    const QString &belgeTuru() const { return m_belgeTuru; }
    const QString &baslik() const { return m_baslik; }
    // The file's address or location as typed.
    const QString &dosyaUrl() const { return m_dosyaUrl; }
    static PersonelBelgesi fromJson(const boost::json::object &o);

private:
    using IkSatiri::IkSatiri;
    qint64 m_id = 0;
    QString m_adSoyad, m_belgeTuru, m_baslik, m_dosyaUrl;
};
