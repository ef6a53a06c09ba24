#pragma once
// One personal-data deletion request concerning a child of the nursery.
#include <QString>
#include <boost/json/object.hpp>

class KvkkTalepModel {
public:
    static KvkkTalepModel fromJson(const boost::json::object &o);

    qint64 id() const { return m_id; }
    // First and last name, trimmed; empty when neither came.
    QString cocukAdSoyad() const { return m_cocukAdSoyad; }
    // The raw status code; "beklemede" when missing.
    QString durum() const { return m_durum; }
    bool beklemede() const { return m_durum == QLatin1String("beklemede"); }
    QString gerekce() const { return m_gerekce; }
    // The creation time's date part (the text before the first space).
    QString tarih() const { return m_tarih; }
    QString talepEdenRol() const { return m_talepEdenRol; }

private:
    qint64 m_id = 0;
    QString m_cocukAdSoyad;
    QString m_durum;
    QString m_gerekce;
    QString m_tarih;
    QString m_talepEdenRol;
};
