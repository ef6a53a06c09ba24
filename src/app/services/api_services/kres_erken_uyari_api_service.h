#pragma once
// Early warnings for the signed-in user's nursery: children absent too often, overdue
// payments, children likely to leave.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

// Counts of the risk lists and the total overdue.
class ErkenUyariOzet {
public:
    ErkenUyariOzet() = default;
    static ErkenUyariOzet fromJson(const boost::json::object &json);

    qint64 devamsizlikRiski() const { return _devamsizlikRiski; }
    qint64 odemeRiski() const { return _odemeRiski; }
    qint64 churnRiski() const { return _churnRiski; }
    double toplamGeciken() const { return _toplamGeciken; }

private:
    qint64 _devamsizlikRiski = 0;
    qint64 _odemeRiski = 0;
    qint64 _churnRiski = 0;
    double _toplamGeciken = 0.0;
};

// A child absent too often.
class DevamsizlikRisk {
public:
    DevamsizlikRisk() = default;
    static DevamsizlikRisk fromJson(const boost::json::object &json);

    const QString &ad() const { return _ad; }
    qint64 gunYok() const { return _gunYok; }
    qint64 toplam() const { return _toplam; }
    double oran() const { return _oran; }

private:
    QString _ad;
    qint64 _gunYok = 0;
    qint64 _toplam = 0;
    double _oran = 0.0;
};

// A child with overdue payments.
class OdemeRisk {
public:
    OdemeRisk() = default;
    static OdemeRisk fromJson(const boost::json::object &json);

    const QString &ad() const { return _ad; }
    double gecikenTutar() const { return _gecikenTutar; }
    qint64 gecikmeGun() const { return _gecikmeGun; }

private:
    QString _ad;
    double _gecikenTutar = 0.0;
    qint64 _gecikmeGun = 0;
};

// A child likely to leave.
class ChurnRisk {
public:
    ChurnRisk() = default;
    static ChurnRisk fromJson(const boost::json::object &json);

    const QString &ad() const { return _ad; }

private:
    QString _ad;
};

// Early warnings.
class ErkenUyari {
public:
    ErkenUyari() = default;
    static ErkenUyari fromJson(const boost::json::object &json);

    const QList<DevamsizlikRisk> &devamsizlik() const { return _devamsizlik; }
    const QList<OdemeRisk> &odeme() const { return _odeme; }
    const QList<ChurnRisk> &churn() const { return _churn; }
    const ErkenUyariOzet &ozet() const { return _ozet; }
    const QString &not_() const { return _not_; }

private:
    QList<DevamsizlikRisk> _devamsizlik;
    QList<OdemeRisk> _odeme;
    QList<ChurnRisk> _churn;
    ErkenUyariOzet _ozet;
    QString _not_;
};

class KresErkenUyariApiService {
public:
    KresErkenUyariApiService() = delete;

    // Absent when the call failed; a number of the wrong kind throws ModelHatasi.
    static QCoro::Task<std::optional<ErkenUyari>> getir();
    // The same request answered as it came (its "data" reads with ErkenUyari::fromJson).
    static QCoro::Task<ApiResponse> yanit();
};
