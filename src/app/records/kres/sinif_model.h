#pragma once
// A class (group) of the institution, and the five age groups.
#include <QList>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class SinifModel {
public:
    SinifModel() = default;
    static SinifModel fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    const QString &ad() const { return _ad; }
    const QString &yasGrubu() const { return _yasGrubu; }   // a code of yasGruplari()
    std::optional<qint64> kapasite() const { return _kapasite; }
    qint64 cocukSayisi() const { return _cocukSayisi; }
    const std::optional<QString> &ogretmenAdi() const { return _ogretmenAdi; }
    std::optional<qint64> ogretmenId() const { return _ogretmenId; }
    const std::optional<QString> &renk() const { return _renk; }   // "#RRGGBB"
    const std::optional<QString> &aciklama() const { return _aciklama; }

    // Children per capacity, 0 to 1; 0 without a positive capacity.
    double dolulukOrani() const;

    struct YasGrubu {
        QString kod;
        QString ad;
    };
    // The five age groups in the order every page lists them.
    static const QList<YasGrubu> &yasGruplari();
    // The label of an age-group code; an unknown code is returned unchanged.
    static QString yasGrubuAdi(const QString &kod);

private:
    qint64 _id = 0;
    QString _ad;
    QString _yasGrubu;
    std::optional<qint64> _kapasite;
    qint64 _cocukSayisi = 0;
    std::optional<QString> _ogretmenAdi;
    std::optional<qint64> _ogretmenId;
    std::optional<QString> _renk;
    std::optional<QString> _aciklama;
};
