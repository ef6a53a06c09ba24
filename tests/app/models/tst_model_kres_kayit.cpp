// The nursery management's record books (incidents, portfolio, guidance, parent meetings,
// applications) read names from either spelling, keep a missing kind or status apart from a
// sent one (the counts read the sent one), and never fail a row over a missing text; the HR
// analytics keep a missing figure apart from a sent 0; the finance summary's lists read
// amounts only when sent as numbers.
#include "app/records/kres/finans_ozet_model.h"
#include "app/records/kres/ik_analitik_model.h"
#include "app/records/kres/kres_olay_model.h"
#include "app/records/kres/kres_on_kayit_model.h"
#include "app/records/kres/kres_portfolyo_model.h"
#include "app/records/kres/kres_rehberlik_model.h"
#include "app/records/kres/kres_saglik_kaydi.h"
#include "app/records/kres/kres_veli_gorusme_model.h"
#include "app/records/kres/personel_kayitlari.h"
#include "model_test_util.h"

#include <QTest>

using mt::run;
using mt::v;

namespace {

// The keys name what an olay_data() row may expect, and olay() hands this table to run(). A new
// expectation key in a row therefore needs an entry here first. v() wraps each getter's result so
// that an id, a flag and a text can sit in one table.
const mt::Getters<KresOlayKaydi> &olayGetters()
{
    // A function-local static is built on the first call and lives until the program ends, so the
    // returned reference stays valid for later rows.
    static const mt::Getters<KresOlayKaydi> g = {
        {"id", [](const KresOlayKaydi &m) { return v(m.id()); }},
        {"cocukAdi", [](const KresOlayKaydi &m) { return v(m.cocukAdi()); }},
        {"bekliyor", [](const KresOlayKaydi &m) { return v(m.bekliyor()); }},
        {"tipEtiket", [](const KresOlayKaydi &m) { return v(m.tipEtiket()); }},
        {"siddetEtiket", [](const KresOlayKaydi &m) { return v(m.siddetEtiket()); }},
    };
    return g;
}

// tip and tur are both listed because they part ways when no kind is sent: tip stays unset, while
// tur falls back to "gozlem".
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

// gorusmeTipi is the category as sent and kategori the one to show. For {} the first is unset and
// the second is "genel".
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

// durumKodu keeps a missing status visible, while durum fills it with "beklemede". Swapping the
// two in a row would hide the difference these records have to preserve.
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

// Has the same pair of status getters as the parent meetings. veliAd and istenenSinif have no
// fallback text, so a missing one is expected as QVariant() and not as "".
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

const mt::Getters<IkAnalitik> &analitikGetters()
{
    // aktif() and turnover() are expected as text ("4", "12.5"), while aktifSayi() and pasifSayi()
    // are numbers that can be added: 4 and a sent "1" make toplam 5.
    static const mt::Getters<IkAnalitik> g = {
        {"bos", [](const IkAnalitik &m) { return v(m.bos()); }},
        {"aktif", [](const IkAnalitik &m) { return v(m.aktif()); }},
        {"turnover", [](const IkAnalitik &m) { return v(m.turnover()); }},
        {"ortPerformansSayi", [](const IkAnalitik &m) { return v(m.ortPerformansSayi()); }},
        {"toplam", [](const IkAnalitik &m) { return v(m.aktifSayi() + m.pasifSayi()); }},
        {"departmanlar", [](const IkAnalitik &m) {
             // Flattens the distribution into one text, so a single comparison covers the order,
             // the names and the counts of the departments.
             QStringList out;
             for (const IkAnalitik::Departman &d : m.departmanDagilim()) out << d.departman + QLatin1Char(':') + QString::number(d.kisi);
             return v(out.join(QLatin1Char(' ')));
         }},
        {"tahminler", [](const IkAnalitik &m) { return v(qint64(m.tahminler().size())); }},
    };
    return g;
}

// The tree as "name(child child)" text.
QString agac(const OrgDugum &d)
{
    // Children are turned into text before their parent. For the nested row, Can gives "Can", Elif
    // gives "Elif(Can)", and the root becomes "Selin(Elif(Can) Ece)".
    QStringList astlar;
    // The recursion ends at a person whose astlar() is empty, and the children keep the order they
    // have in the record.
    for (const OrgDugum &a : d.astlar()) astlar << agac(a);
    // Brackets are added only around a non-empty list, so a leaf is just its name and the text
    // shows where each level starts and ends.
    return d.adSoyad() + (astlar.isEmpty() ? QString() : QLatin1Char('(') + astlar.join(QLatin1Char(' ')) + QLatin1Char(')'));
}

const mt::Getters<OrgDugum> &orgGetters()
{
    // The whole tree is compared through one key, which catches a child attached to the wrong
    // parent as well as a lost one.
    static const mt::Getters<OrgDugum> g = {
        {"agac", [](const OrgDugum &m) { return v(agac(m)); }},
        {"pozisyon", [](const OrgDugum &m) { return v(m.pozisyon()); }},
    };
    return g;
}

const mt::Getters<FinansOzet> &finansGetters()
{
    static const mt::Getters<FinansOzet> g = {
        {"trend", [](const FinansOzet &m) {
             // Each month becomes "month:income/expense", joined in list order.
             QStringList out;
             // The month is optional. A dash marks one that was not sent as a number, which keeps
             // it apart from a month 0: {"ay": "4", "gelir": 7} comes out as "-:7/0".
             for (const FinansOzet::Ay &a : m.aylikTrend())
                 out << (a.ay ? QString::number(*a.ay) : QStringLiteral("-")) + QLatin1Char(':') + QString::number(a.gelir) + QLatin1Char('/')
                            + QString::number(a.gider);
             return v(out.join(QLatin1Char(' ')));
         }},
        {"gelirKategori", [](const FinansOzet &m) {
             // Here a "-" for a nameless category comes from the record's own ad field. Unlike the
             // month above, this getter adds no placeholder.
             QStringList out;
             for (const FinansOzet::Kategori &k : m.gelirKategori()) out << k.ad + QLatin1Char(':') + QString::number(k.toplam);
             return v(out.join(QLatin1Char(' ')));
         }},
        {"bos", [](const FinansOzet &m) { return v(m.bos()); }},
    };
    return g;
}

const mt::Getters<KresSaglikKaydi> &saglikGetters()
{
    // tip is the kind as sent, or none; tur replaces a missing one with "ilac".
    static const mt::Getters<KresSaglikKaydi> g = {
        {"tip", [](const KresSaglikKaydi &m) { return v(m.tip()); }},
        {"tur", [](const KresSaglikKaydi &m) { return v(m.tur()); }},
        {"notu", [](const KresSaglikKaydi &m) { return v(m.notu()); }},
    };
    return g;
}

const mt::Getters<KresAsi> &asiGetters()
{
    static const mt::Getters<KresAsi> g = {
        {"tarih", [](const KresAsi &m) { return v(m.tarih()); }},
        {"baslik", [](const KresAsi &m) { return v(m.baslik()); }},
    };
    return g;
}

const mt::Getters<Personel> &personelGetters()
{
    // kidem and izinHakki get a fixed day, 20 December 2026, so the expected years do not change
    // with the day the test runs. foto compares only whether an address is present, not its text.
    static const mt::Getters<Personel> g = {
        {"id", [](const Personel &m) { return v(m.id); }},
        {"eposta", [](const Personel &m) { return v(m.eposta); }},
        {"foto", [](const Personel &m) { return v(m.fotoUrl.has_value()); }},
        {"maas", [](const Personel &m) { return v(m.maas); }},
        {"aktif", [](const Personel &m) { return v(m.aktif); }},
        {"kidem", [](const Personel &m) { return v(m.kidemYili(QDate(2026, 12, 20))); }},
        {"izinHakki", [](const Personel &m) { return v(m.yillikIzinHakki(QDate(2026, 12, 20))); }},
    };
    return g;
}

const mt::Getters<PersonelIzni> &izinGetters()
{
    // The name goes through gorunenAd() because it has a fallback, whereas the start date and day
    // count are read straight from the fields.
    static const mt::Getters<PersonelIzni> g = {
        {"ad", [](const PersonelIzni &m) { return v(m.gorunenAd()); }},
        {"baslangic", [](const PersonelIzni &m) { return v(m.baslangic); }},
        {"gun", [](const PersonelIzni &m) { return v(m.gunSayisi); }},
    };
    return g;
}

} // namespace

// Qt Test pairs the slots by name: it calls x_data() to build the rows, then x() once for each
// row. Renaming one of a pair without the other breaks that link.
class tst_ModelKresKayit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void olay_data()
    {
        // The columns must exist before a row is added, because the row's values are stored
        // against them.
        mt::conversionColumns();
        // The id comes as text and the name with blanks around it. A filled approval date is what
        // turns bekliyor off.
        MT_OK("full", R"({"id": "7", "cocuk_adi": " Ada Demir ", "tip": "hastalik", "siddet": "yuksek", "veli_onay_tarihi": "2026-12-16 19:30:00"})",
              {{"id", 7}, {"cocukAdi", "Ada Demir"}, {"bekliyor", false}, {"tipEtiket", "Hastalık belirtisi"}, {"siddetEtiket", "Yüksek"}});
        // An empty approval date counts as no approval, so the incident is still waiting.
        MT_OK("name in two parts", R"({"cocuk_ad": "Can", "cocuk_soyad": "Kaya", "veli_onay_tarihi": ""})",
              {{"cocukAdi", "Can Kaya"}, {"bekliyor", true}});
        // A missing kind and a missing severity get their labels from the fallbacks, "Diğer" and
        // "Düşük".
        MT_OK("empty", "{}", {{"id", 0}, {"cocukAdi", ""}, {"bekliyor", true}, {"tipEtiket", "Diğer"}, {"siddetEtiket", "Düşük"}});
    }
    void olay() { run(olayGetters()); }

    // Ids, flags and amounts however they are sent; a salary sent null is none, unreadable is
    // 0; seniority counts whole years to the anniversary.
    void personel_data()
    {
        mt::conversionColumns();
        // From 20 December 2021 to the fixed day is exactly the fifth anniversary, so the year
        // counts and the leave rises to 20 days. The text "null" is not taken as a photo address.
        MT_OK("texts", R"({"id": "5", "email": "a@b.c", "foto_url": "null", "maas": "12500.50", "aktif": "1", "ise_giris_tarihi": "2021-12-20"})",
              {{"id", 5}, {"eposta", "a@b.c"}, {"foto", false}, {"maas", 12500.5}, {"aktif", true}, {"kidem", 5}, {"izinHakki", 20}});
        // Starting one day later leaves the fifth year unfinished: 4 years and 14 days of leave.
        // With both spellings sent, eposta wins over email.
        MT_OK("numbers", R"({"id": 5.0, "eposta": "x@y.z", "email": "a@b.c", "foto_url": "/u/5.jpg", "maas": 9000, "aktif": 0,
                             "ise_giris_tarihi": "2021-12-21"})",
              {{"id", 5}, {"eposta", "x@y.z"}, {"foto", true}, {"maas", 9000.0}, {"aktif", false}, {"kidem", 4}, {"izinHakki", 14}});
        // A null eposta lets email through. Without a start date, both seniority and leave are 0.
        MT_OK("missing and unreadable", R"({"id": "beş", "eposta": null, "email": "a@b.c", "maas": "çok", "aktif": true})",
              {{"id", 0}, {"eposta", "a@b.c"}, {"foto", false}, {"maas", 0.0}, {"aktif", true}, {"kidem", 0}, {"izinHakki", 0}});
        // The number 2 does not count as true.
        MT_OK("salary null", R"({"maas": null, "aktif": 2})", {{"maas", QVariant()}, {"aktif", false}});
    }
    void personel() { run(personelGetters()); }

    void personelIzni_data()
    {
        mt::conversionColumns();
        MT_OK("second spellings", R"({"ad_soyad": "Elif Kaya", "baslangic": "2026-03-10", "gun_sayisi": 3})",
              {{"ad", "Elif Kaya"}, {"baslangic", "2026-03-10"}, {"gun", 3.0}});
        // The day count is taken from a number but not from text, so "3" gives none where the row
        // above gives 3.0.
        MT_OK("first spellings win", R"({"personel_adi": "Elif", "ad_soyad": "X", "baslangic_tarihi": "2026-03-11", "baslangic": "2026-03-10", "gun_sayisi": "3"})",
              {{"ad", "Elif"}, {"baslangic", "2026-03-11"}, {"gun", QVariant()}});
        MT_OK("nameless", "{}", {{"ad", "Personel"}, {"baslangic", ""}, {"gun", QVariant()}});
    }
    void personelIzni() { run(izinGetters()); }

    void portfolyo_data()
    {
        mt::conversionColumns();
        // A null description reads as an empty text, while a missing title, in the next row, stays
        // unset.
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
        // A whole name made of blanks counts as missing, so the parts are used. With no surname
        // sent, "Can" gets no trailing blank.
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
        // An id that is not a number becomes 0 and leaves the row readable, and a null status is
        // treated like an absent one.
        MT_OK("bare", R"({"id": "on iki", "durum": null})",
              {{"id", 0}, {"durum", "beklemede"}, {"durumKodu", QVariant()}, {"veliAd", QVariant()}, {"istenenSinif", QVariant()}});
    }
    void onKayit() { run(onKayitGetters()); }

    void analitik_data()
    {
        mt::conversionColumns();
        // The stray 7 in the list is skipped, and a department without "c" counts 0 people. The
        // average is read from text, "4.35", as a number.
        MT_OK("figures", R"({"aktif": 4, "pasif": "1", "turnover": 12.5, "ort_performans": "4.35",
                            "departman_dagilim": [{"departman": "egitim", "c": 3}, 7, {"departman": "idari"}], "tahminler": [{"tip": "uyari"}]})",
              {{"bos", false}, {"aktif", "4"}, {"turnover", "12.5"}, {"ortPerformansSayi", 4.35}, {"toplam", 5},
               {"departmanlar", "egitim:3 idari:0"}, {"tahminler", 1}});
        // A single sent 0 is enough to make bos false. The missing pasif adds 0 to the sum, and
        // the word "yok" gives no average.
        MT_OK("zero is a figure, null is none", R"({"aktif": 0, "turnover": null, "ort_performans": "yok"})",
              {{"bos", false}, {"aktif", "0"}, {"turnover", QVariant()}, {"ortPerformansSayi", QVariant()}, {"toplam", 0}});
        MT_OK("no figures", "{}", {{"bos", true}, {"aktif", QVariant()}, {"departmanlar", ""}, {"tahminler", 0}});
    }
    void analitik() { run(analitikGetters()); }

    void org_data()
    {
        mt::conversionColumns();
        // The text "x" among the subordinates is dropped without failing the tree.
        MT_OK("nested", R"({"ad_soyad": "Selin", "astlar": [{"ad_soyad": "Elif", "astlar": [{"ad_soyad": "Can"}]}, {"ad_soyad": "Ece"}, "x"]})",
              {{"agac", "Selin(Elif(Can) Ece)"}, {"pozisyon", ""}});
        // A single object in place of the list is not taken as one subordinate; the node becomes a
        // leaf.
        MT_OK("subordinates not a list", R"({"ad_soyad": "Selin", "astlar": {"ad_soyad": "Elif"}})", {{"agac", "Selin"}});
    }
    void org() { run(orgGetters()); }

    void finans_data()
    {
        mt::conversionColumns();
        // Text amounts read as 0, so "50" and "5" do not count, and elements that are not objects
        // are skipped. kategori_adi goes before kategori, and with neither the name is "-".
        MT_OK("lists", R"({"aylik_trend": [{"ay": 3, "gelir": 100.5, "gider": "50"}, {"ay": "4", "gelir": 7}, 5],
                          "gelir_kategori": [{"kategori_adi": "Aidat", "kategori": "x", "toplam": 10}, {"kategori": "Yemek", "toplam": "5"},
                                             {"kategori_adi": null}]})",
              {{"trend", "3:100.5/0 -:7/0"}, {"gelirKategori", "Aidat:10 Yemek:0 -:0"}, {"bos", false}});
        MT_OK("nothing", "{}", {{"trend", ""}, {"gelirKategori", ""}, {"bos", true}});
    }
    void finans() { run(finansGetters()); }

    void saglik_data()
    {
        mt::conversionColumns();
        MT_OK("note first", R"({"tip": "ates", "not_metni": "Veliye haber verildi", "aciklama": "x"})",
              {{"tip", "ates"}, {"tur", "ates"}, {"notu", "Veliye haber verildi"}});
        // An empty note counts as missing, so the description takes its place.
        MT_OK("description when no note", R"({"not_metni": "", "aciklama": "Öğleden sonra"})",
              {{"tip", QVariant()}, {"tur", "ilac"}, {"notu", "Öğleden sonra"}});
    }
    void saglik() { run(saglikGetters()); }

    void asi_data()
    {
        mt::conversionColumns();
        MT_OK("reminder and name", R"({"hatirlatma_tarihi": "2026-03-01", "tarih": "2025-03-01", "asi_adi": "Hepatit A"})",
              {{"tarih", "2026-03-01"}, {"baslik", "Hepatit A"}});
        // An empty reminder date gives way to tarih, and a sent title goes before the vaccine's
        // name.
        MT_OK("title wins", R"({"hatirlatma_tarihi": "", "tarih": "2026-03-05", "baslik": "Rapel", "asi_adi": "Hepatit A"})",
              {{"tarih", "2026-03-05"}, {"baslik", "Rapel"}});
        MT_OK("nameless", "{}", {{"tarih", ""}, {"baslik", "Aşı"}});
    }
    void asi() { run(asiGetters()); }
};

// Supplies a main() with a QCoreApplication, as no window is needed. The class is declared in this
// .cpp, so its moc output is included after it.
QTEST_GUILESS_MAIN(tst_ModelKresKayit)
#include "tst_model_kres_kayit.moc"
