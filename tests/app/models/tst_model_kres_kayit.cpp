// The nursery management's record books (incidents, portfolio, guidance, parent meetings) read
// names from either spelling, keep a missing kind or status apart from a sent one (the counts
// read the sent one), and never fail a row over a missing text.
#include "app/modules/kres/models/kres_olay_model.h"
#include "app/modules/kres/models/kres_on_kayit_model.h"
#include "app/modules/kres/models/kres_portfolyo_model.h"
#include "app/modules/kres/models/kres_rehberlik_model.h"
#include "app/modules/kres/models/kres_veli_gorusme_model.h"
#include "model_test_util.h"

#include <QTest>

using mt::run;
using mt::v;

namespace {

const mt::Getters<KresOlayKaydi> &olayGetters()
{
    static const mt::Getters<KresOlayKaydi> g = {
        {"id", [](const KresOlayKaydi &m) { return v(m.id()); }},
        {"cocukAdi", [](const KresOlayKaydi &m) { return v(m.cocukAdi()); }},
        {"bekliyor", [](const KresOlayKaydi &m) { return v(m.bekliyor()); }},
        {"tipEtiket", [](const KresOlayKaydi &m) { return v(m.tipEtiket()); }},
        {"siddetEtiket", [](const KresOlayKaydi &m) { return v(m.siddetEtiket()); }},
    };
    return g;
}

const mt::Getters<KresPortfolyoKaydi> &portfolyoGetters()
{
    static const mt::Getters<KresPortfolyoKaydi> g = {
        {"id", [](const KresPortfolyoKaydi &m) { return v(m.id()); }},
        {"tip", [](const KresPortfolyoKaydi &m) { return v(m.tip()); }},
        {"tur", [](const KresPortfolyoKaydi &m) { return v(m.tur()); }},
        {"baslik", [](const KresPortfolyoKaydi &m) { return v(m.baslik()); }},
        {"aciklama", [](const KresPortfolyoKaydi &m) { return v(m.aciklama()); }},
    };
    return g;
}

const mt::Getters<KresRehberlikNotu> &rehberlikGetters()
{
    static const mt::Getters<KresRehberlikNotu> g = {
        {"gorusmeTipi", [](const KresRehberlikNotu &m) { return v(m.gorusmeTipi()); }},
        {"kategori", [](const KresRehberlikNotu &m) { return v(m.kategori()); }},
        {"cocukAdi", [](const KresRehberlikNotu &m) { return v(m.cocukAdi()); }},
        {"icerik", [](const KresRehberlikNotu &m) { return v(m.icerik()); }},
    };
    return g;
}

const mt::Getters<KresVeliGorusme> &gorusmeGetters()
{
    static const mt::Getters<KresVeliGorusme> g = {
        {"id", [](const KresVeliGorusme &m) { return v(m.id()); }},
        {"durum", [](const KresVeliGorusme &m) { return v(m.durum()); }},
        {"durumKodu", [](const KresVeliGorusme &m) { return v(m.durumKodu()); }},
        {"veliAdi", [](const KresVeliGorusme &m) { return v(m.veliAdi()); }},
        {"cocukAdi", [](const KresVeliGorusme &m) { return v(m.cocukAdi()); }},
        {"tarih", [](const KresVeliGorusme &m) { return v(m.tarih()); }},
    };
    return g;
}

const mt::Getters<KresOnKayit> &onKayitGetters()
{
    static const mt::Getters<KresOnKayit> g = {
        {"id", [](const KresOnKayit &m) { return v(m.id()); }},
        {"durum", [](const KresOnKayit &m) { return v(m.durum()); }},
        {"durumKodu", [](const KresOnKayit &m) { return v(m.durumKodu()); }},
        {"veliAd", [](const KresOnKayit &m) { return v(m.veliAd()); }},
        {"istenenSinif", [](const KresOnKayit &m) { return v(m.istenenSinif()); }},
    };
    return g;
}

} // namespace

class tst_ModelKresKayit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void olay_data()
    {
        mt::conversionColumns();
        MT_OK("full", R"({"id": "7", "cocuk_adi": " Ada Demir ", "tip": "hastalik", "siddet": "yuksek", "veli_onay_tarihi": "2026-12-16 19:30:00"})",
              {{"id", 7}, {"cocukAdi", "Ada Demir"}, {"bekliyor", false}, {"tipEtiket", "Hastalık belirtisi"}, {"siddetEtiket", "Yüksek"}});
        MT_OK("name in two parts", R"({"cocuk_ad": "Can", "cocuk_soyad": "Kaya", "veli_onay_tarihi": ""})",
              {{"cocukAdi", "Can Kaya"}, {"bekliyor", true}});
        MT_OK("empty", "{}", {{"id", 0}, {"cocukAdi", ""}, {"bekliyor", true}, {"tipEtiket", "Diğer"}, {"siddetEtiket", "Düşük"}});
    }
    void olay() { run(olayGetters()); }

    void portfolyo_data()
    {
        mt::conversionColumns();
        MT_OK("kind sent", R"({"id": 3, "tip": "basari", "baslik": "Düğme", "aciklama": null})",
              {{"id", 3}, {"tip", "basari"}, {"tur", "basari"}, {"baslik", "Düğme"}, {"aciklama", ""}});
        MT_OK("no kind", R"({"tip": null})", {{"tip", QVariant()}, {"tur", "gozlem"}, {"baslik", QVariant()}});
    }
    void portfolyo() { run(portfolyoGetters()); }

    void rehberlik_data()
    {
        mt::conversionColumns();
        MT_OK("category sent", R"({"gorusme_tipi": "davranis", "cocuk_adi": "Mert Koç", "icerik": "Kum saati"})",
              {{"gorusmeTipi", "davranis"}, {"kategori", "davranis"}, {"cocukAdi", "Mert Koç"}, {"icerik", "Kum saati"}});
        MT_OK("no category", "{}", {{"gorusmeTipi", QVariant()}, {"kategori", "genel"}, {"cocukAdi", QVariant()}, {"icerik", ""}});
    }
    void rehberlik() { run(rehberlikGetters()); }

    void gorusme_data()
    {
        mt::conversionColumns();
        MT_OK("names whole", R"({"id": 1, "durum": "onaylandi", "veli_adi": "Selin Ak", "veli_ad": "X", "cocuk_adi": "Deniz Ak", "tarih": "2026-12-20"})",
              {{"id", 1}, {"durum", "onaylandi"}, {"durumKodu", "onaylandi"}, {"veliAdi", "Selin Ak"}, {"cocukAdi", "Deniz Ak"},
               {"tarih", "2026-12-20"}});
        MT_OK("names in parts", R"({"veli_adi": " ", "veli_ad": "Murat", "veli_soyad": "Kaya", "cocuk_ad": "Can"})",
              {{"veliAdi", "Murat Kaya"}, {"cocukAdi", "Can"}});
        MT_OK("no status", "{}", {{"durum", "beklemede"}, {"durumKodu", QVariant()}, {"veliAdi", ""}, {"tarih", QVariant()}});
    }
    void gorusme() { run(gorusmeGetters()); }

    void onKayit_data()
    {
        mt::conversionColumns();
        MT_OK("full", R"({"id": "12", "durum": "inceleniyor", "veli_ad": "Selin", "istenen_sinif": "oyun"})",
              {{"id", 12}, {"durum", "inceleniyor"}, {"durumKodu", "inceleniyor"}, {"veliAd", "Selin"}, {"istenenSinif", "oyun"}});
        MT_OK("bare", R"({"id": "on iki", "durum": null})",
              {{"id", 0}, {"durum", "beklemede"}, {"durumKodu", QVariant()}, {"veliAd", QVariant()}, {"istenenSinif", QVariant()}});
    }
    void onKayit() { run(onKayitGetters()); }
};

QTEST_GUILESS_MAIN(tst_ModelKresKayit)
#include "tst_model_kres_kayit.moc"
