#pragma once
// The backend's figures of the dismissals and its severance estimate for one staff member.
#include <QList>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class CikarmaIstatistik {
public:
    // How many left by one kind of exit.
    struct Tip {
        QString cikisTipi;
        qint64 sayi = 0;
    };

    CikarmaIstatistik() = default;
    static CikarmaIstatistik fromJson(const boost::json::object &json);

    // The figures as sent (the text of the value); none when missing or null.
    const std::optional<QString> &toplam() const { return _toplam; }
    const std::optional<QString> &bekleyen() const { return _bekleyen; }
    const std::optional<QString> &suresiDolan() const { return _suresiDolan; }
    const std::optional<QString> &suresiYaklasan() const { return _suresiYaklasan; }
    // The total as a whole number (0 when missing or unreadable).
    qint64 toplamSayi() const { return _toplamSayi; }
    const QList<Tip> &tipDagilim() const { return _tipDagilim; }

private:
    std::optional<QString> _toplam, _bekleyen, _suresiDolan, _suresiYaklasan;
    qint64 _toplamSayi = 0;
    QList<Tip> _tipDagilim;
};

class TazminatHesabi {
public:
    TazminatHesabi() = default;
    static TazminatHesabi fromJson(const boost::json::object &json);

    // The amounts as the backend wrote them; empty when missing.
    const QString &brutMaas() const { return _brutMaas; }
    const QString &calismaYil() const { return _calismaYil; }
    const QString &tazminatBrutEsas() const { return _tazminatBrutEsas; }
    const QString &toplamTazminat() const { return _toplamTazminat; }

private:
    QString _brutMaas, _calismaYil, _tazminatBrutEsas, _toplamTazminat;
};
