#pragma once
// The nursery's HR analytics as the backend computes them, and one person of the organisation
// tree with the people under them.
#include <QList>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class IkAnalitik {
public:
    // One department's head count.
    struct Departman {
        QString departman;
        qint64 kisi = 0;
    };
    // A forecast or warning the backend drew from the figures.
    struct Tahmin {
        QString tip;   // "uyari" for a warning
        QString mesaj;
    };

    IkAnalitik() = default;
    static IkAnalitik fromJson(const boost::json::object &json);

    // The answer held no figures at all: "no data".
    bool bos() const { return _bos; }
    // The figures as the backend wrote them (the text of the value sent); none when missing or
    // null, which the pages show their own way ("0" on the analytics tab, "-" in the summary).
    const std::optional<QString> &aktif() const { return _aktif; }
    const std::optional<QString> &pasif() const { return _pasif; }
    const std::optional<QString> &turnover() const { return _turnover; }
    const std::optional<QString> &ortPerformans() const { return _ortPerformans; }
    // The mean score as a number; none when missing or unreadable.
    std::optional<double> ortPerformansSayi() const { return _ortPerformansSayi; }
    const std::optional<QString> &aktifOnboarding() const { return _aktifOnboarding; }
    const std::optional<QString> &sertifikaDolacak() const { return _sertifikaDolacak; }
    const std::optional<QString> &sozlesmeYaklasan() const { return _sozlesmeYaklasan; }
    const std::optional<QString> &bekleyenTalep() const { return _bekleyenTalep; }
    const std::optional<QString> &devamsizlikGun() const { return _devamsizlikGun; }
    // Active and passive staff as whole numbers (0 when missing or unreadable).
    qint64 aktifSayi() const { return _aktifSayi; }
    qint64 pasifSayi() const { return _pasifSayi; }
    const QList<Departman> &departmanDagilim() const { return _departmanDagilim; }
    const QList<Tahmin> &tahminler() const { return _tahminler; }

private:
    bool _bos = true;
    std::optional<QString> _aktif, _pasif, _turnover, _ortPerformans;
    std::optional<double> _ortPerformansSayi;
    std::optional<QString> _aktifOnboarding, _sertifikaDolacak, _sozlesmeYaklasan, _bekleyenTalep, _devamsizlikGun;
    qint64 _aktifSayi = 0;
    qint64 _pasifSayi = 0;
    QList<Departman> _departmanDagilim;
    QList<Tahmin> _tahminler;
};

// One person of the organisation tree.
class OrgDugum {
public:
    OrgDugum() = default;
    static OrgDugum fromJson(const boost::json::object &json);

    const QString &adSoyad() const { return _adSoyad; }
    const QString &pozisyon() const { return _pozisyon; }
    const QList<OrgDugum> &astlar() const { return _astlar; }

private:
    QString _adSoyad;
    QString _pozisyon;
    QList<OrgDugum> _astlar;
};
