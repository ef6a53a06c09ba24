/*
 * Reads a child's development reports and keeps the five area scores as text. Position i in
 * alanlar() and position i in puanMetni mean the same area, and puan(i) turns that text into a
 * score on request.
 */
#include "app/records/ogretmen/ogretmen_gelisim_raporu.h"

#include "app/records/ortak/model_okuma.h"

#include <boost/json.hpp>

#include <cmath>

using namespace ModelOkuma;

const std::array<std::pair<const char *, const char *>, 5> &OgretmenGelisimRaporu::alanlar()
{
    // The order is part of the contract: moving an entry here moves its score to another index for
    // callers of puan().
    static const std::array<std::pair<const char *, const char *>, 5> a{
        {{"dil", "Dil"}, {"sosyal", "Sosyal"}, {"motor", "Motor"}, {"bilissel", "Bilişsel"}, {"ozbakim", "Öz bakım"}}};
    return a;
}

OgretmenGelisimRaporu OgretmenGelisimRaporu::fromJson(const boost::json::object &json)
{
    OgretmenGelisimRaporu r;
    r.id = optionalId(field(json, "id"));
    r.tarih = text(field(json, "tarih"));
    r.baslik = text(field(json, "baslik"));
    r.donem = text(field(json, "donem"));
    r.genelYorum = text(field(json, "genel_yorum"));
    r.oneriler = text(field(json, "oneriler"));
    r.pdfUrl = text(field(json, "pdf_url"));
    for (std::size_t i = 0; i < alanlar().size(); ++i) {
        const Field f = field(json, alanlar()[i].first);
        if (!f.present()) continue;
        // Six significant digits without trailing zeros: 4.0 is kept as "4" and 4.5 as "4.5".
        if (f.value->is_double()) r.puanMetni[i] = QString::number(f.value->as_double(), 'g', 6);
        else r.puanMetni[i] = text(f);
    }
    return r;
}

QList<OgretmenGelisimRaporu> OgretmenGelisimRaporu::listFromData(const boost::json::value &data)
{
    return lenientRecordList<OgretmenGelisimRaporu>(ModelOkuma::dataObject(data), "raporlar");
}

int OgretmenGelisimRaporu::puan(int i) const
{
    bool ok = false;
    const double d = puanMetni[std::size_t(i)].trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d)) return 0;
    // The fraction is cut before the range check: "4.7" gives 4 and "5.9" gives 5, while "0.9" and
    // "6" give 0. The index i must be 0 to 4.
    const int n = int(std::trunc(d));
    return n >= 1 && n <= 5 ? n : 0;
}
