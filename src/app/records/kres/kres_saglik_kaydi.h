#pragma once
// The management's health page: one health record (a medicine given, a height and weight, a
// fever) and one entry of the vaccine calendar.
#include <QString>
#include <QStringList>
#include <boost/json/object.hpp>

#include <optional>

class KresSaglikKaydi {
public:
    KresSaglikKaydi() = default;
    static KresSaglikKaydi fromJson(const boost::json::object &json);

    qint64 id() const { return _id; }
    // The kind as sent; a kind count reads it, so a record without one counts for none.
    const std::optional<QString> &tip() const { return _tip; }
    // The kind the record is shown (and deleted) as: "ilac" when none was sent.
    QString tur() const { return _tip.value_or(QStringLiteral("ilac")); }
    const QString &baslik() const { return _baslik; }
    const std::optional<QString> &cocukAdi() const { return _cocukAdi; }
    const QString &tarih() const { return _tarih; }
    // The note, else the description.
    QString notu() const { return _notMetni.isEmpty() ? _aciklama : _notMetni; }
    // The texts the page's search looks in.
    QStringList aramaMetinleri() const;

private:
    qint64 _id = 0;
    std::optional<QString> _tip;
    QString _baslik;
    std::optional<QString> _cocukAdi;
    QString _tarih;
    QString _notMetni;
    QString _aciklama;
};

class KresAsi {
public:
    KresAsi() = default;
    static KresAsi fromJson(const boost::json::object &json);

    // The reminder date, else the date, as sent.
    const QString &tarih() const { return _tarih; }
    // "baslik", else "asi_adi", else "Aşı".
    const QString &baslik() const { return _baslik; }

private:
    QString _tarih;
    QString _baslik;
};
