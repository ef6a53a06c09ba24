#pragma once
// The records of the work-time tab: a work-time record (kept whole for the reports), a shift,
// today's summary of a staff member and a staff member's hours this month.
#include "app/records/kres/ik_satiri.h"

#include <QString>

// A work-time record: the tab only asks whether there are any and the reports count and copy
// them, so no field of it is read.
class MesaiKaydi : public IkSatiri {
public:
    MesaiKaydi() = default;
    static MesaiKaydi fromJson(const boost::json::object &o);

private:
    using IkSatiri::IkSatiri;
};

class Vardiya : public IkSatiri {
public:
    Vardiya() = default;
    // The key a deletion sends: required.
    qint64 id() const { return m_id; }
    // A number or a text of digits; 0 when there is none.
    qint64 personelId() const { return m_personelId; }
    // The day key ("pazartesi" … "pazar"), the times as typed and the kind code.
    const QString &gun() const { return m_gun; }
    const QString &baslangic() const { return m_baslangic; }
    const QString &bitis() const { return m_bitis; }
    const QString &tip() const { return m_tip; }
    static Vardiya fromJson(const boost::json::object &o);

private:
    using IkSatiri::IkSatiri;
    qint64 m_id = 0, m_personelId = 0;
    QString m_gun, m_baslangic, m_bitis, m_tip;
};

// Today's summary of one staff member.
class MesaiOzeti : public IkSatiri {
public:
    MesaiOzeti() = default;
    qint64 personelId() const { return m_personelId; }
    // "mesaide" is 1 (the number or its text).
    bool mesaide() const { return m_mesaide; }
    // Minutes worked today, a decimal cut to its whole part; 0 when missing.
    int dakika() const { return m_dakika; }
    static MesaiOzeti fromJson(const boost::json::object &o);

private:
    using IkSatiri::IkSatiri;
    qint64 m_personelId = 0;
    bool m_mesaide = false;
    int m_dakika = 0;
};

// A staff member's hours this month.
class AylikMesai : public IkSatiri {
public:
    AylikMesai() = default;
    qint64 personelId() const { return m_personelId; }
    // 0 when missing.
    double toplamSaat() const { return m_toplamSaat; }
    static AylikMesai fromJson(const boost::json::object &o);

private:
    using IkSatiri::IkSatiri;
    qint64 m_personelId = 0;
    double m_toplamSaat = 0;
};
