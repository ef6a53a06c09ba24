// The nursery's books, profit and loss, and children's dues.
#include "api_table.h"

#include "app/services/api_services/kres_finans_api_service.h"
#include "app/services/api_services/kres_kar_zarar_api_service.h"
#include "app/services/api_services/odemeler_api_service.h"

using namespace ApiTable;
using F = KresFinansApiService;
using O = OdemelerApiService;

namespace {

// Flattens a profit and loss answer into one line of text, so that a karZarar row can check the
// whole model with a single string. A field left out here is not compared: the year and month of
// the answer and the monthly salary figures do not appear.
QString karZararYaz(const std::optional<KarZarar> &k)
{
    // An absent result must stay distinct from an answer full of zeros, which prints as a normal
    // line.
    if (!k)
        return QStringLiteral("yok");
    QStringList akis;
    // One projected month becomes month:income:fixed cost:net, such as 4:100000:60000:40000. Its
    // year is not printed.
    for (const auto &a : k->nakitAkis())
        akis << QStringLiteral("%1:%2:%3:%4").arg(a.ay()).arg(yaz(a.beklenenGelir()), yaz(a.sabitGider()), yaz(a.net()));
    // Each arg call fills the lowest placeholders still open: eight strings take %1 to %8, the
    // child count %9 and the last five strings %10 to %14. Moving a call would shift values into
    // the wrong slots. The free-text note goes in with the last call, so a percent sign in it is
    // not taken for a placeholder.
    return QStringLiteral("gelir=%1 indirim=%2 gider=%3/%4/%5/%6 net=%7 marj=%8 cocuk=%9 birim=%10/%11/%12 akis=[%13] not=%14")
        .arg(yaz(k->gelir()), yaz(k->verilenIndirim()), yaz(k->gider().kalem()), yaz(k->gider().harcama()),
             yaz(k->gider().maas()), yaz(k->gider().toplam()), yaz(k->netKar()), yaz(k->karMarji()))
        .arg(k->aktifCocuk())
        .arg(yaz(k->cocukBasina().gelir()), yaz(k->cocukBasina().gider()), yaz(k->cocukBasina().net()),
             akis.join(QLatin1Char(',')), k->not_());
}

} // namespace

// Two tables drive the tests. istekler_data pairs service calls with the request they should send,
// and karZarar_data pairs canned answers with the line karZararYaz should make of them. The slots
// themselves just run the shared checks, so a new case is a new row.
class tst_FinansApi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { FakeBackend::shared(); }
    void istekler_data();
    void istekler() { check(); }
    void karZarar_data();
    void karZarar() { donusumCheck(); }
};

// A row gives a name, the call, then the expected method, path, query and body. POST rows pass an
// empty query, and GET rows leave the body off. The calls are wrapped in lambdas so that nothing
// is sent while the table is being built.
void tst_FinansApi::istekler_data()
{
    // The columns have to exist before the first row is added.
    columns();
    const char *FIN = "kres/kres_finans/kres_finans.php";
    const char *HAR = "kres/kres_finans/kres_harcama.php";
    const char *BURS = "kres/kres_finans/kres_burs.php";
    // The lambdas that upload these files run after this method has returned, which is why they
    // capture the paths by value.
    const QString belge = tempFile(QStringLiteral("sozlesme.pdf"));
    const QString dekont = tempFile(QStringLiteral("dekont.jpg"));

    // Arguments are nursery, month, year: (1, 3, 2025) becomes kres_id=1, ay=3, yil=2025. Month
    // and year are both plain numbers, so the compiler would not notice a swap.
    row("finansalOzet March 2025", [] { return F::finansalOzet(1, 3, 2025); }, "GET", FIN, "kres_id=1&modul=ozet&yil=2025&ay=3");
    row("gelirlerGetir", [] { return F::gelirlerGetir(1, 3, 2025); }, "GET", FIN, "kres_id=1&modul=gelir&ay=3&yil=2025");
    row("gelirlerGetir category", [] { return F::gelirlerGetir(1, 3, 2025, QStringLiteral("aidat")); }, "GET", FIN,
        "kres_id=1&modul=gelir&kategori=aidat&ay=3&yil=2025");
    row("giderlerGetir category", [] { return F::giderlerGetir(1, 3, 2025, QStringLiteral("kira")); }, "GET", FIN,
        "kres_id=1&modul=gider&kategori=kira&ay=3&yil=2025");
    // The service adds action after the caller's keys, and 1500.0 keeps its decimal part.
    row("gelirEkle action last", [] { return F::gelirEkle(obj(R"({"kres_id":1,"tutar":1500.0})")); }, "POST", FIN, "",
        R"({"kres_id":1,"tutar":1500.0,"action":"gelir_ekle"})");
    // An action already in the caller's object is overwritten where it stands: "x" turns into
    // "gider_ekle" and the key stays first.
    row("giderEkle caller action replaced in place", [] { return F::giderEkle(obj(R"({"action":"x","tutar":20.5})")); },
        "POST", FIN, "", R"({"action":"gider_ekle","tutar":20.5})");
    row("finansSil expense entry", [] { return F::finansSil("kres_finans_kalem", 4, 1); }, "POST", FIN, "",
        R"({"action":"sil","tablo":"kres_finans_kalem","id":4,"kres_id":1})");
    row("sozlesmeler", [] { return F::sozlesmeler(1); }, "GET", FIN, "kres_id=1&tablo=sozlesme&action=listele");
    // The state is passed before the kind, but the query carries them the other way round, as
    // tip=veli and then durum=aktif.
    row("sozlesmeler kind before state", [] { return F::sozlesmeler(1, QStringLiteral("aktif"), QStringLiteral("veli")); },
        "GET", FIN, "kres_id=1&tablo=sozlesme&action=listele&tip=veli&durum=aktif");
    row("sozlesmeIstatistik", [] { return F::sozlesmeIstatistik(1); }, "GET", FIN, "kres_id=1&action=sozlesme_istatistik");
    row("sozlesmeEkle", [] { return F::sozlesmeEkle(obj(R"({"baslik":"Kira"})")); }, "POST", FIN, "",
        R"({"baslik":"Kira","action":"sozlesme_ekle"})");
    row("sozlesmeGuncelle", [] { return F::sozlesmeGuncelle(obj(R"({"id":3})")); }, "POST", FIN, "",
        R"({"id":3,"action":"sozlesme_guncelle"})");

    // An empty search and omitted filters leave their keys out of the query instead of sending
    // them blank.
    row("harcamaListele empty search no sort", [] { return F::harcamaListele(1, 3, 2025, QString()); }, "GET", HAR,
        "kres_id=1&action=listele&ay=3&yil=2025");
    // The arguments run search, category, state, sort, while the query puts category and state
    // before the month and search and sort after the year.
    row("harcamaListele everything",
        [] { return F::harcamaListele(1, 3, 2025, QStringLiteral("kalem"), QStringLiteral("kirtasiye"),
                                      QStringLiteral("odendi"), QStringLiteral("tutar_desc")); },
        "GET", HAR, "kres_id=1&action=listele&kategori=kirtasiye&durum=odendi&ay=3&yil=2025&arama=kalem&siralama=tutar_desc");
    row("harcamaEkle", [] { return F::harcamaEkle(obj(R"({"tutar":10})")); }, "POST", HAR, "", R"({"tutar":10,"action":"ekle"})");
    row("harcamaGuncelle", [] { return F::harcamaGuncelle(obj(R"({"id":2})")); }, "POST", HAR, "",
        R"({"id":2,"action":"guncelle"})");
    // The expense id comes first and the nursery second; the different numbers 2 and 1 make their
    // places visible.
    row("harcamaSil", [] { return F::harcamaSil(2, 1); }, "POST", HAR, "", R"({"action":"sil","id":2,"kres_id":1})");
    row("burslarGetir", [] { return F::burslarGetir(1, QStringLiteral("aktif")); }, "GET", BURS,
        "kres_id=1&action=listele&durum=aktif");
    row("bursEkle", [] { return F::bursEkle(obj(R"({"oran":50})")); }, "POST", BURS, "", R"({"oran":50,"action":"ekle"})");
    row("bursGuncelle", [] { return F::bursGuncelle(obj(R"({"id":1})")); }, "POST", BURS, "", R"({"id":1,"action":"guncelle"})");
    row("bursSil", [] { return F::bursSil(1, 1); }, "POST", BURS, "", R"({"action":"sil","id":1,"kres_id":1})");
    row("odemePlaniOlustur", [] { return F::odemePlaniOlustur(obj(R"({"kres_id":1,"taksit":10})")); }, "POST",
        "kres/kres_finans/kres_odeme.php", "", R"({"kres_id":1,"taksit":10,"action":"plan_olustur"})");
    // For uploads the expected body lists the form fields, with the file shown by its bare name
    // and not its temporary path.
    row("sozlesmeBelgeYukle", [belge] { return F::sozlesmeBelgeYukle(3, belge); }, "POST",
        "kres/kres_finans/sozlesme_belge_yukle", "", "multipart:sozlesme_id=3&file=@sozlesme.pdf");

    row("odemeler list for the nursery", [] { return O::list(); }, "GET", "odemeler/list");
    // Named fields turn into snake_case query keys, so cocukId = 3 is sent as cocuk_id=3; the row
    // above shows that unset filters send no query.
    row("odemeler list for a parent",
        [] { return O::list({.cocukId = 3, .donem = QStringLiteral("2025-03"), .since = QStringLiteral("s1")}); }, "GET",
        "odemeler/list", "cocuk_id=3&donem=2025-03&since=s1");
    row("kaydet new payment: no id, no burs_uygula, decimals stay decimals",
        [] {
            // Unset fields are left out of the body, but odenen = 0 was set and is sent as 0.0.
            // Whole amounts keep a decimal point, so 1500 goes out as 1500.0.
            return O::kaydet({.cocukId = 3, .kresId = 1, .donem = QStringLiteral("2025-03"),
                              .vadeTarihi = QStringLiteral("2025-03-05"), .tutar = 1500, .tur = QStringLiteral("aidat"),
                              .odenen = 0});
        },
        "POST", "odemeler/kaydet", "",
        R"({"cocuk_id":3,"kres_id":1,"donem":"2025-03","vade_tarihi":"2025-03-05","tutar":1500.0,"tur":"aidat","odenen":0.0})");
    row("kaydet every key",
        [] {
            // With an id the same call carries it as the first key. The flag bursUygula is sent as
            // the number 1, not as true.
            return O::kaydet({.id = 9, .cocukId = 3, .kresId = 1, .donem = QStringLiteral("2025-03"),
                              .vadeTarihi = QStringLiteral("2025-03-05"), .tutar = 1500.5, .tur = QStringLiteral("aidat"),
                              .odenen = 700, .odemeTarihi = QStringLiteral("2025-03-02"),
                              .aciklama = QStringLiteral("elden"), .bursUygula = true});
        },
        "POST", "odemeler/kaydet", "",
        R"({"id":9,"cocuk_id":3,"kres_id":1,"donem":"2025-03","vade_tarihi":"2025-03-05","tutar":1500.5,"tur":"aidat","odenen":700.0,"odeme_tarihi":"2025-03-02","aciklama":"elden","burs_uygula":1})");
    row("sil", [] { return O::sil(9); }, "POST", "odemeler/sil", "", R"({"id":9})");
    // Single and bulk deletion share one path; the body tells them apart, with id for one payment
    // and an ids array for several.
    row("topluSil", [] { return O::topluSil({4, 5, 6}); }, "POST", "odemeler/sil", "", R"({"ids":[4,5,6]})");
    row("hatirlat", [] { return O::hatirlat(9); }, "POST", "odemeler/hatirlat", "", R"({"odeme_id":9})");
    // With nothing to say, the body is still an empty JSON object, not an empty string.
    row("topluHatirlat empty object", [] { return O::topluHatirlat(); }, "POST", "odemeler/hatirlat_toplu", "", "{}");
    row("hatirlatmaAyar", [] { return O::hatirlatmaAyar(); }, "GET", "odemeler/hatirlatma_ayar");
    // Reading and saving this setting use the same path and differ by method. The caller's object
    // goes out unchanged, with no action added as the finance calls do.
    row("hatirlatmaAyarKaydet", [] { return O::hatirlatmaAyarKaydet(obj(R"({"gun_once":3,"sms":1})")); }, "POST",
        "odemeler/hatirlatma_ayar", "", R"({"gun_once":3,"sms":1})");
    row("onlineOdemeAyar", [] { return O::onlineOdemeAyar(); }, "GET", "odemeler/online/ayar");
    row("onlineOdemeAyarKaydet", [] { return O::onlineOdemeAyarKaydet(obj(R"({"aktif":1})")); }, "POST",
        "odemeler/online/ayar", "", R"({"aktif":1})");
    // The state is the first argument and the payment id the second, yet odeme_id leads the body.
    // Without a note the key "not" is absent, not empty.
    row("dekontDurum without note", [] { return O::dekontDurum("onaylandi", 9); }, "POST", "odemeler/dekont_durum", "",
        R"({"odeme_id":9,"durum":"onaylandi"})");
    row("dekontDurum with note", [] { return O::dekontDurum("reddedildi", 9, QStringLiteral("okunmuyor")); }, "POST",
        "odemeler/dekont_durum", "", R"({"odeme_id":9,"durum":"reddedildi","not":"okunmuyor"})");
    row("sozlesmelerim", [] { return O::sozlesmelerim(3); }, "GET", "odemeler/sozlesmelerim", "cocuk_id=3");
    row("dekontYukle", [dekont] { return O::dekontYukle(9, dekont); }, "POST", "odemeler/dekont_yukle", "",
        "multipart:odeme_id=9&file=@dekont.jpg");
    row("onlineOdemeBaslat", [] { return O::onlineOdemeBaslat(9); }, "POST", "odemeler/online/baslat", "", R"({"odeme_id":9})");
    // getir yields a parsed model, so yanitla adapts it to the table. With no month given, ay is
    // left out.
    row("kar zarar year only", [] { return yanitla(KresKarZararApiService::getir(2025)); }, "GET",
        "kres/kres_finans/kar_zarar.php", "yil=2025");
    row("kar zarar one month", [] { return yanitla(KresKarZararApiService::getir(2025, 3)); }, "GET",
        "kres/kres_finans/kar_zarar.php", "yil=2025&ay=3");
    row("onlineOdemeDurum", [] { return O::onlineOdemeDurum("TX-77"); }, "GET", "odemeler/online/durum", "islem_id=TX-77");
}

void tst_FinansApi::karZarar_data()
{
    donusumColumns();
    // The lambda captures nothing, so the coroutine does not depend on the lambda object still
    // existing when it resumes.
    const Donusum getir = []() -> QCoro::Task<QString> { co_return karZararYaz(co_await KresKarZararApiService::getir(2025)); };
    // A null month is accepted, and the stray "x" among the projected months is skipped. The
    // sample figures agree with each other: 100000 - 2500.5 - 65000 = 32499.5.
    donusum("full", getir, "kres/kres_finans/kar_zarar.php",
            veri(R"({"yil":2025,"ay":null,"gelir":100000,"verilen_indirim":2500.5,"gider":{"kalem":20000,"harcama":5000,"maas":40000,"toplam":65000},
                    "net_kar":32499.5,"kar_marji":32.5,"aktif_cocuk":40,"cocuk_basina":{"gelir":2500,"gider":1625,"net":875},
                    "nakit_akis":[{"yil":2025,"ay":4,"beklenen_gelir":100000,"sabit_gider":60000,"net":40000},"x"],
                    "aylik_maas_gideri":40000,"maas_ay_sayisi":1,"not":"Tahmini"})"),
            "gelir=100000 indirim=2500.5 gider=20000/5000/40000/65000 net=32499.5 marj=32.5 cocuk=40 birim=2500/1625/875 "
            "akis=[4:100000:60000:40000] not=Tahmini");
    // Missing amounts read as 0, but a missing margin prints as "-", so it can be told from a
    // margin of zero. Net stays 0 although income is 10: it is taken from the answer, not
    // calculated.
    donusum("without margin and projection", getir, "kres/kres_finans/kar_zarar.php", veri(R"({"gelir":10})"),
            "gelir=10 indirim=0 gider=0/0/0/0 net=0 marj=- cocuk=0 birim=0/0/0 akis=[] not=");
    // A nested part of the wrong JSON type counts as absent, unlike a single value of the wrong
    // type, which fails in the rows below.
    donusum("nested parts of the wrong kind read empty", getir, "kres/kres_finans/kar_zarar.php",
            veri(R"({"gider":[1,2],"cocuk_basina":"x","nakit_akis":{"ay":1}})"),
            "gelir=0 indirim=0 gider=0/0/0/0 net=0 marj=- cocuk=0 birim=0/0/0 akis=[] not=");
    // Text is not converted to a number, even when it holds digits; the error names the key at
    // fault.
    donusum("a number written as text fails", getir, "kres/kres_finans/kar_zarar.php", veri(R"({"net_kar":"5"})"),
            "ModelHatasi:net_kar");
    // karZararYaz does not print the month, yet its type is still checked while the answer is
    // read.
    donusum("a kept-out month of the wrong kind fails", getir, "kres/kres_finans/kar_zarar.php", veri(R"({"ay":"3"})"),
            "ModelHatasi:ay");
    // The split itself is a proper object, so its fields are checked strictly; the error gives the
    // inner key alone, without gider.
    donusum("a number inside the expense split fails", getir, "kres/kres_finans/kar_zarar.php",
            veri(R"({"gider":{"maas":"1"}})"), "ModelHatasi:maas");
    // A refused request gives an empty optional, printed as "yok", and not a ModelHatasi.
    donusum("failure gives nothing", getir, "kres/kres_finans/kar_zarar.php", FakeBackend::Reply::fail(QStringLiteral("x")),
            "yok");
}

QTEST_MAIN(tst_FinansApi)
#include "tst_finans_api.moc"
