#pragma once
// One of a child's development reports as the teacher's report page lists and edits it. The
// scores are kept as the backend sent them (a number or its text) and read as whole numbers
// when the form opens.
#include <QList>
#include <QString>
#include <boost/json/fwd.hpp>

#include <array>
#include <optional>

struct OgretmenGelisimRaporu {
    // The five areas in their fixed order: key and label.
    static const std::array<std::pair<const char *, const char *>, 5> &alanlar();

    std::optional<qint64> id;
    QString tarih, baslik, donem, genelYorum, oneriler, pdfUrl;
    std::array<QString, 5> puanMetni;   // as sent: "4", "4" of a text, empty when absent

    bool operator==(const OgretmenGelisimRaporu &) const = default;
    static OgretmenGelisimRaporu fromJson(const boost::json::object &json);
    static QList<OgretmenGelisimRaporu> listFromData(const boost::json::value &data);
    QString tarihGunu() const { return tarih.section(QLatin1Char(' '), 0, 0); }
    // The score of area `i` as a whole number 1 to 5, also when it arrived as text; 0 otherwise.
    int puan(int i) const;
};
