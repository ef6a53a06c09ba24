#pragma once
// A staff member as the HR tabs show one: read from a row of the staff list.
#include <QString>
#include <boost/json/object.hpp>

class IkPersonel {
public:
    IkPersonel() = default;
    // 0 when the row holds none that reads.
    qint64 id() const { return m_id; }
    // "ad_soyad", else "ad" and "soyad" together; empty without either.
    const QString &adSoyad() const { return m_adSoyad; }
    const QString &pozisyon() const { return m_pozisyon; }
    const QString &departman() const { return m_departman; }
    // Active as the HR tabs count: "aktif" true, a number other than 0, or the text "1" (or "true").
    bool aktif() const { return m_aktif; }
    static IkPersonel fromJson(const boost::json::object &o);

private:
    qint64 m_id = 0;
    QString m_adSoyad, m_pozisyon, m_departman;
    bool m_aktif = false;
};
