#pragma once
// The records of the salaries tab: a salary setting and a period's payslip; each read from the
// backend's row.
#include "app/records/kres/ik_satiri.h"

#include <QString>
#include <boost/json/object.hpp>

#include <optional>

// A staff member's salary setting.
struct MaasAyari : IkSatiri {
    // The member it belongs to; none when it names nobody.
    std::optional<qint64> personelId;
    // The setting has a gross at all: a null gross is no gross, the member's salary does not
    // stand in for it.
    bool brutVar = false;
    // Each none when not sent; 0 when sent and unreadable.
    std::optional<double> brut, net, ekOdeme, yemekYardimi, yolYardimi, isverenMaliyet;
    static MaasAyari fromJson(const boost::json::object &o);

private:
    using IkSatiri::IkSatiri;
};

struct Bordro : IkSatiri {
    qint64 id = 0;   // the key "Ödendi" sends: required
    qint64 personelId = 0;
    QString durum;
    // None when not sent (the self-service card shows "-"); 0 when sent and unreadable.
    std::optional<double> brut, sgkKesinti, vergi, ekOdeme, yemek, yol, fazlaMesai, net, isverenMaliyet;
    // Not paid and not cancelled.
    bool odenebilir() const { return durum != QLatin1String("odendi") && durum != QLatin1String("iptal"); }
    static Bordro fromJson(const boost::json::object &o);

private:
    using IkSatiri::IkSatiri;
};
