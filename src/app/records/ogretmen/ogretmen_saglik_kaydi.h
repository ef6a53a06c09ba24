#pragma once
// One of a child's health records as the teacher's health tabs list and edit it: medication,
// a height/weight measurement or a fever reading. Values are kept as the backend wrote them.
#include <QList>
#include <QString>
#include <boost/json/fwd.hpp>

#include <optional>

struct OgretmenSaglikKaydi {
    std::optional<qint64> id;
    QString tarih, saat;
    QString ilacAdi, doz, aciklama, notMetni;
    QString boyCm, kiloKg, basCevresi, derece;   // numbers in their text form, empty when absent
    bool verildi = false;                       // the backend's 1
    QString verildiTarih;

    bool operator==(const OgretmenSaglikKaydi &) const = default;
    static OgretmenSaglikKaydi fromJson(const boost::json::object &json);
    // The objects of data "kayitlar" (others skipped); a missing list is empty.
    static QList<OgretmenSaglikKaydi> listFromData(const boost::json::value &data);
    // "yyyy-MM-dd" of `tarih` (the part before a blank).
    QString tarihGunu() const { return tarih.section(QLatin1Char(' '), 0, 0); }
    // The time of a given dose, "HH:mm"; empty unless `verildi_tarih` holds a blank.
    QString verildiSaati() const;
};
