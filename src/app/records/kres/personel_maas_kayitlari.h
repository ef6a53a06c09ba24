#pragma once
// The records of the salaries tab: a salary setting and a period's payslip; each read from the
// backend's row.
#include <QString>
#include <boost/json/object.hpp>

struct MaasAyari {
    double brut = 0;
    double net = 0;
    static MaasAyari fromJson(const boost::json::object &o);
};

struct Bordro {
    qint64 id = 0;
    qint64 personelId = 0;
    QString durum;
    double brut = 0, sgkKesinti = 0, vergi = 0, ekOdeme = 0, yemek = 0, yol = 0, fazlaMesai = 0, net = 0, isverenMaliyet = 0;
    // Not paid and not cancelled.
    bool odenebilir() const { return durum != QLatin1String("odendi") && durum != QLatin1String("iptal"); }
    static Bordro fromJson(const boost::json::object &o);
};
