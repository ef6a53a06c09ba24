#pragma once
// The platform-wide counters of the administrators' dashboard.
#include <QDateTime>
#include <QList>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>
#include <utility>

// The user counts of one role.
class RolSayim {
public:
    RolSayim() = default;
    static RolSayim fromJson(const boost::json::object &json);

    qint64 toplam() const { return _toplam; }
    qint64 aktif() const { return _aktif; }

private:
    qint64 _toplam = 0;
    qint64 _aktif = 0;
};

class DashboardOzet {
public:
    DashboardOzet() = default;
    static DashboardOzet fromJson(const boost::json::object &json);
    // What the dashboard shows until the first answer: every count 0, no roles, no date.
    static DashboardOzet bos() { return DashboardOzet(); }

    // Per backend role name, in the answer's order.
    const QList<std::pair<QString, RolSayim>> &kullaniciSayim() const { return _kullaniciSayim; }
    std::optional<RolSayim> rolSayim(QStringView rol) const;
    qint64 kresToplam() const { return _kresToplam; }
    qint64 kresAktif() const { return _kresAktif; }
    qint64 cocukAktif() const { return _cocukAktif; }
    qint64 basvuruBeklemede() const { return _basvuruBeklemede; }
    qint64 toplam30g() const { return _toplam30g; }
    qint64 son24s() const { return _son24s; }
    qint64 mesaj7g() const { return _mesaj7g; }
    qint64 kvkkBeklemede() const { return _kvkkBeklemede; }
    const std::optional<QDateTime> &olusturmaTarihi() const { return _olusturmaTarihi; }

private:
    QList<std::pair<QString, RolSayim>> _kullaniciSayim;
    qint64 _kresToplam = 0;
    qint64 _kresAktif = 0;
    qint64 _cocukAktif = 0;
    qint64 _basvuruBeklemede = 0;
    qint64 _toplam30g = 0;
    qint64 _son24s = 0;
    qint64 _mesaj7g = 0;
    qint64 _kvkkBeklemede = 0;
    std::optional<QDateTime> _olusturmaTarihi;
};
