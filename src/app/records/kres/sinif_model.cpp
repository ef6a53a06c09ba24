/*
 * Reads a class from its backend row, works out how full it is, and holds the fixed table of age
 * groups from which the labels are looked up.
 */
#include "app/records/kres/sinif_model.h"

#include "app/records/ortak/model_okuma.h"

#include <algorithm>

namespace json = boost::json;
using namespace ModelOkuma;

SinifModel SinifModel::fromJson(const json::object &json)
{
    SinifModel m;
    m._id = requiredId(json, "id");
    m._ad = text(firstOf(json, {"ad", "sinif_adi"}));
    // The fallback is itself a code of yasGruplari(), so yasGrubuAdi() finds a label for it.
    m._yasGrubu = text(json, "yas_grubu", u"oyun");
    m._kapasite = optionalInt(json, "kapasite");
    // With 12 under the first key and 15 under the second, the count is 12.
    m._cocukSayisi = optionalInt(json, "kayitli_cocuk_sayisi").value_or(optionalInt(json, "cocuk_sayisi", 0));
    m._ogretmenAdi = optionalText(json, "ogretmen_adi");
    m._ogretmenId = optionalInt(json, "ogretmen_id");
    m._renk = optionalText(json, "renk");
    m._aciklama = optionalText(json, "aciklama");
    return m;
}

double SinifModel::dolulukOrani() const
{
    if (!_kapasite || *_kapasite <= 0)
        return 0.0;
    // 18 children for 20 places give 0.9, and 25 for 20 stop at 1.0.
    return std::clamp(double(_cocukSayisi) / double(*_kapasite), 0.0, 1.0);
}

const QList<SinifModel::YasGrubu> &SinifModel::yasGruplari()
{
    // Built at the first call and shared afterwards, so the returned reference stays valid.
    static const QList<YasGrubu> gruplar = {
        {QStringLiteral("bebek"), QStringLiteral("Bebek (0-1 yaş)")},
        {QStringLiteral("toddler"), QStringLiteral("Toddler (1-2 yaş)")},
        {QStringLiteral("oyun"), QStringLiteral("Oyun (2-3 yaş)")},
        {QStringLiteral("anaokulu"), QStringLiteral("Anaokulu (3-5 yaş)")},
        {QStringLiteral("hazirlik"), QStringLiteral("Hazırlık (5-6 yaş)")},
    };
    return gruplar;
}

QString SinifModel::yasGrubuAdi(const QString &kod)
{
    for (const YasGrubu &g : yasGruplari()) {
        if (g.kod == kod)
            return g.ad;
    }
    return kod;
}
