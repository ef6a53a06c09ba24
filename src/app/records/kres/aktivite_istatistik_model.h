#pragma once
// The records of the usage figures: the period summary, per-user and per-screen rows (read by
// AktiviteIstatistikApiService).

#include <QList>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

// Usage totals of the chosen period.
class AktiviteOzetKart {
public:
    AktiviteOzetKart() = default;
    static AktiviteOzetKart fromJson(const boost::json::object &json);

    qint64 toplamDakika() const { return _toplamDakika; }
    qint64 toplamMesaj() const { return _toplamMesaj; }
    qint64 aktifKullanici() const { return _aktifKullanici; }
    qint64 toplamKullanici() const { return _toplamKullanici; }
    double ortOturumDk() const { return _ortOturumDk; }

private:
    qint64 _toplamDakika = 0;
    qint64 _toplamMesaj = 0;
    qint64 _aktifKullanici = 0;
    qint64 _toplamKullanici = 0;
    double _ortOturumDk = 0.0;
};

// One role's share of the usage.
class AktiviteRolKirilim {
public:
    AktiviteRolKirilim() = default;
    static AktiviteRolKirilim fromJson(const boost::json::object &json);

    qint64 sureDk() const { return _sureDk; }
    qint64 mesaj() const { return _mesaj; }
    qint64 aktif() const { return _aktif; }
    qint64 toplamKullanici() const { return _toplamKullanici; }

private:
    qint64 _sureDk = 0;
    qint64 _mesaj = 0;
    qint64 _aktif = 0;
    qint64 _toplamKullanici = 0;
};

// One point of the usage time series.
class AktiviteSeriNokta {
public:
    AktiviteSeriNokta() = default;
    static AktiviteSeriNokta fromJson(const boost::json::object &json);

    const QString &etiket() const { return _etiket; }
    qint64 sureDk() const { return _sureDk; }
    qint64 mesaj() const { return _mesaj; }

private:
    QString _etiket;
    qint64 _sureDk = 0;
    qint64 _mesaj = 0;
};

// How parents and teachers use the application in a period.
class AktiviteOzet {
public:
    AktiviteOzet() = default;
    static AktiviteOzet fromJson(const boost::json::object &json);

    const QString &period() const { return _period; }
    const AktiviteOzetKart &ozet() const { return _ozet; }
    const QList<AktiviteSeriNokta> &seri() const { return _seri; }
    const AktiviteRolKirilim &veli() const { return _veli; }
    const AktiviteRolKirilim &ogretmen() const { return _ogretmen; }

private:
    QString _period;
    AktiviteOzetKart _ozet;
    QList<AktiviteSeriNokta> _seri;
    AktiviteRolKirilim _veli;
    AktiviteRolKirilim _ogretmen;
};

// One user's usage over the last days.
class AktiviteKullanici {
public:
    AktiviteKullanici() = default;
    static AktiviteKullanici fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &ad() const { return _ad; }
    const QString &soyad() const { return _soyad; }
    const std::optional<QString> &sonGiris() const { return _sonGiris; }
    qint64 sureSn() const { return _sureSn; }
    qint64 oturum() const { return _oturum; }
    qint64 mesaj() const { return _mesaj; }
    const QList<qint64> &gunlukSure() const { return _gunlukSure; }
    // First and last name with one blank, trimmed.
    QString tamAd() const { return QString(_ad + QLatin1Char(' ') + _soyad).trimmed(); }

    // Seconds as minutes, halves away from zero.
    qint64 sureDk() const;
    // Each day's seconds as minutes.
    QList<double> gunlukDakika() const;

private:
    qint64 _id = 0;
    QString _ad;
    QString _soyad;
    std::optional<QString> _sonGiris;
    qint64 _sureSn = 0;
    qint64 _oturum = 0;
    qint64 _mesaj = 0;
    QList<qint64> _gunlukSure;
};

// One screen's visits.
class AktiviteEkran {
public:
    AktiviteEkran() = default;
    static AktiviteEkran fromJson(const boost::json::object &json);

    const QString &ekran() const { return _ekran; }
    qint64 ziyaret() const { return _ziyaret; }

    // The screen's display label.
    QString etiket() const;

private:
    QString _ekran;
    qint64 _ziyaret = 0;
};
