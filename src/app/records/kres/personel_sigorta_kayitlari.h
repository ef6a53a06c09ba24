#pragma once
// A staff member's social-security record, as the insurance tab, the staff detail and the
// insurance report read it.
#include "app/records/kres/ik_satiri.h"

#include <QString>

#include <optional>

class PersonelSigortasi : public IkSatiri {
public:
    PersonelSigortasi() = default;
    // The member it belongs to, a number or a text of digits; none when it names nobody.
    std::optional<qint64> personelId() const { return m_personelId; }
    // Each none when the record has no value for it.
    const std::optional<QString> &tcNo() const { return m_tcNo; }
    const std::optional<QString> &sgkNo() const { return m_sgkNo; }
    const std::optional<QString> &iseGirisTarihi() const { return m_iseGirisTarihi; }
    // The type code the form stores.
    const std::optional<QString> &sigortaTipi() const { return m_sigortaTipi; }
    // The type as the detail and the report name it: "sigorta_turu", else "sigorta_tipi".
    const std::optional<QString> &tur() const { return m_tur; }
    // The premium days as sent.
    const std::optional<QString> &primGun() const { return m_primGun; }
    static PersonelSigortasi fromJson(const boost::json::object &o);

private:
    using IkSatiri::IkSatiri;
    std::optional<qint64> m_personelId;
    std::optional<QString> m_tcNo, m_sgkNo, m_iseGirisTarihi, m_sigortaTipi, m_tur, m_primGun;
};
