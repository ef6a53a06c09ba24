#pragma once
// A dismissal in the list of the dismissals tab: who left, how, when the waiting period ends
// and where the record stands.
#include "app/records/kres/ik_satiri.h"

#include <QDateTime>
#include <QString>

#include <optional>

class PersonelCikarmasi : public IkSatiri {
public:
    PersonelCikarmasi() = default;
    // The key reinstatement and permanent deletion send: required.
    qint64 id() const { return m_id; }
    // The member the severance estimate is asked for; none when the record names nobody.
    std::optional<qint64> personelId() const { return m_personelId; }
    const QString &adSoyad() const { return m_adSoyad; }
    const QString &cikisNedeni() const { return m_cikisNedeni; }
    // As sent; each none when the record has no value for it.
    const std::optional<QString> &cikisTipi() const { return m_cikisTipi; }
    const std::optional<QString> &cikisTarihi() const { return m_cikisTarihi; }
    const std::optional<QString> &beklemeBitisMetni() const { return m_beklemeBitis; }
    // "bekliyor", "aktife_alindi", "kalici_silindi", "iptal".
    const std::optional<QString> &durum() const { return m_durum; }
    bool bekliyor() const { return m_durum == QStringLiteral("bekliyor"); }
    // The end of the waiting period, a date alone read as its local midnight; none when it
    // does not read.
    std::optional<QDateTime> beklemeBitis() const;
    // A number or a text holding one (0 when it reads as none); none when missing.
    std::optional<double> tazminat() const { return m_tazminat; }
    static PersonelCikarmasi fromJson(const boost::json::object &o);

private:
    using IkSatiri::IkSatiri;
    qint64 m_id = 0;
    std::optional<qint64> m_personelId;
    QString m_adSoyad, m_cikisNedeni;
    std::optional<QString> m_cikisTipi, m_cikisTarihi, m_beklemeBitis, m_durum;
    std::optional<double> m_tazminat;
};
