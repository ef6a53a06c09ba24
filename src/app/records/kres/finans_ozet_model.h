#pragma once
// The finance summary of one month: the month's amounts, the year's monthly income and
// expenses, and the month's categories. Amounts may arrive as numeric text; list elements
// that are not objects are dropped.
#include <QList>
#include <QString>
#include <boost/json/value.hpp>

#include <optional>

class FinansOzet {
public:
    // One month of the year's trend; amounts sent as anything but numbers count as 0.
    struct Ay {
        std::optional<qint64> ay;   // 1..12 when sent as a number
        double gelir = 0;
        double gider = 0;
    };
    // One category of the month.
    struct Kategori {
        QString ad;                 // "kategori_adi", else "kategori", else "-"
        double toplam = 0;          // a number, else 0
    };

    FinansOzet() = default;
    static FinansOzet fromJson(const boost::json::value &data);

    double gelir() const { return _gelir; }
    double gider() const { return _gider; }
    double toplamHarcama() const { return _toplamHarcama; }
    double maasGideri() const { return _maasGideri; }
    double verilenIndirim() const { return _verilenIndirim; }
    double bekleyenAidat() const { return _bekleyenAidat; }
    const QList<Ay> &aylikTrend() const { return _aylikTrend; }
    const QList<Kategori> &gelirKategori() const { return _gelirKategori; }
    const QList<Kategori> &giderKategori() const { return _giderKategori; }

    // Income less expenses, purchases and salaries (the answer's own "net" is not used).
    double netKar() const { return _gelir - _gider - _toplamHarcama - _maasGideri; }
    // Nothing to show: no lists and the four amounts of the result all 0.
    bool bos() const;

private:
    double _gelir = 0;
    double _gider = 0;
    double _toplamHarcama = 0;
    double _maasGideri = 0;
    double _verilenIndirim = 0;
    double _bekleyenAidat = 0;
    QList<Ay> _aylikTrend;
    QList<Kategori> _gelirKategori;
    QList<Kategori> _giderKategori;
};
