#pragma once
// Profit and loss of the signed-in user's nursery with a cash-flow projection; every figure
// is the backend's.
#include <QCoroTask>
#include <QList>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

// The expense split: entered items, purchases, salaries, total.
class KarZararGider {
public:
    KarZararGider() = default;
    static KarZararGider fromJson(const boost::json::object &json);

    double kalem() const { return _kalem; }
    double harcama() const { return _harcama; }
    double maas() const { return _maas; }
    double toplam() const { return _toplam; }

private:
    double _kalem = 0.0;
    double _harcama = 0.0;
    double _maas = 0.0;
    double _toplam = 0.0;
};

// Figures per child.
class KarZararBirim {
public:
    KarZararBirim() = default;
    static KarZararBirim fromJson(const boost::json::object &json);

    double gelir() const { return _gelir; }
    double gider() const { return _gider; }
    double net() const { return _net; }

private:
    double _gelir = 0.0;
    double _gider = 0.0;
    double _net = 0.0;
};

// One month of the cash-flow projection.
class NakitAkisAy {
public:
    NakitAkisAy() = default;
    static NakitAkisAy fromJson(const boost::json::object &json);

    qint64 ay() const { return _ay; }
    double beklenenGelir() const { return _beklenenGelir; }
    double sabitGider() const { return _sabitGider; }
    double net() const { return _net; }

private:
    qint64 _ay = 0;
    double _beklenenGelir = 0.0;
    double _sabitGider = 0.0;
    double _net = 0.0;
};

// Profit and loss of a period, with a cash-flow projection; the backend's figures.
class KarZarar {
public:
    KarZarar() = default;
    static KarZarar fromJson(const boost::json::object &json);

    double gelir() const { return _gelir; }
    double verilenIndirim() const { return _verilenIndirim; }
    const KarZararGider &gider() const { return _gider; }
    double netKar() const { return _netKar; }
    const std::optional<double> &karMarji() const { return _karMarji; }
    qint64 aktifCocuk() const { return _aktifCocuk; }
    const KarZararBirim &cocukBasina() const { return _cocukBasina; }
    const QList<NakitAkisAy> &nakitAkis() const { return _nakitAkis; }
    const QString &not_() const { return _not_; }

private:
    double _gelir = 0.0;
    double _verilenIndirim = 0.0;
    KarZararGider _gider;
    double _netKar = 0.0;
    std::optional<double> _karMarji;
    qint64 _aktifCocuk = 0;
    KarZararBirim _cocukBasina;
    QList<NakitAkisAy> _nakitAkis;
    QString _not_;
};

class KresKarZararApiService {
public:
    KresKarZararApiService() = delete;

    // The year, or one month of it. Absent when the call failed; a number of the wrong kind
    // throws ModelHatasi.
    static QCoro::Task<std::optional<KarZarar>> getir(int yil, std::optional<int> ay = {});
};
