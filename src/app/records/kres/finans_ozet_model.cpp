#include "app/records/kres/finans_ozet_model.h"

#include "app/records/ortak/model_okuma.h"
#include "app/records/json_parse.h"

namespace {
QList<boost::json::object> nesneler(const boost::json::value *v)
{
    QList<boost::json::object> out;
    if (!v || !v->is_array()) return out;
    for (const auto &e : v->get_array())
        if (const auto *o = e.if_object()) out.append(*o);
    return out;
}
} // namespace

FinansOzet FinansOzet::fromJson(const boost::json::value &data)
{
    FinansOzet o;
    const auto *m = &ModelOkuma::dataObject(data);
    o._gelir = JsonParse::asDouble(m->if_contains("gelir"));
    o._gider = JsonParse::asDouble(m->if_contains("gider"));
    o._toplamHarcama = JsonParse::asDouble(m->if_contains("toplam_harcama"));
    o._maasGideri = JsonParse::asDouble(m->if_contains("maas_gideri"));
    o._verilenIndirim = JsonParse::asDouble(m->if_contains("verilen_indirim"));
    o._bekleyenAidat = JsonParse::asDouble(m->if_contains("bekleyen_aidat"));
    o._aylikTrend = nesneler(m->if_contains("aylik_trend"));
    o._gelirKategori = nesneler(m->if_contains("gelir_kategori"));
    o._giderKategori = nesneler(m->if_contains("gider_kategori"));
    return o;
}

bool FinansOzet::bos() const
{
    return _aylikTrend.isEmpty() && _gelirKategori.isEmpty() && _giderKategori.isEmpty() && _gelir == 0 && _gider == 0 &&
           _toplamHarcama == 0 && _maasGideri == 0;
}
