/*
 * Reads one day's menu from JSON and tells whether it has any text to show.
 */
#include "app/records/ortak/yemek_menu_model.h"

#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

YemekMenuModel YemekMenuModel::fromJson(const json::object &json)
{
    YemekMenuModel m;
    m._id = requiredInt(json, "id");
    // Read without being stored; the menu does not carry the institution's id.
    requiredInt(json, "kres_id");
    m._tarih = dateOrNow(json, "tarih");
    m._kahvalti = optionalText(json, "kahvalti");
    m._ogle = optionalText(json, "ogle");
    m._ikindi = optionalText(json, "ikindi");
    m._notlar = optionalText(json, "notlar");
    return m;
}

bool YemekMenuModel::bosMu() const
{
    // Only none and "" count as empty: a menu whose notes are a single space is not empty.
    const auto bos = [](const std::optional<QString> &t) { return !t || t->isEmpty(); };
    return bos(_kahvalti) && bos(_ogle) && bos(_ikindi) && bos(_notlar);
}
