#pragma once
// The finance summary of one month: the month's amounts, the year's monthly income and
// expenses, and the month's categories. Amounts may arrive as numeric text; list elements
// that are not objects are dropped.
#include <QList>
#include <QString>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

class FinansOzet {
public:
    FinansOzet() = default;
    static FinansOzet fromJson(const boost::json::value &data);

    double gelir() const { return _gelir; }
    double gider() const { return _gider; }
    double toplamHarcama() const { return _toplamHarcama; }
    double maasGideri() const { return _maasGideri; }
    double verilenIndirim() const { return _verilenIndirim; }
    double bekleyenAidat() const { return _bekleyenAidat; }
    const QList<boost::json::object> &aylikTrend() const { return _aylikTrend; }
    const QList<boost::json::object> &gelirKategori() const { return _gelirKategori; }
    const QList<boost::json::object> &giderKategori() const { return _giderKategori; }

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
    QList<boost::json::object> _aylikTrend;
    QList<boost::json::object> _gelirKategori;
    QList<boost::json::object> _giderKategori;
};
