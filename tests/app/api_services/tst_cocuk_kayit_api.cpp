// Health, vaccinations, development, observations, incidents, guidance and consent activities.
#include "api_table.h"

#include "app/services/api_services/aktiviteler_api_service.h"
#include "app/services/api_services/asi_api_service.h"
#include "app/services/api_services/gelisim_api_service.h"
#include "app/services/api_services/gozlem_api_service.h"
#include "app/services/api_services/olay_api_service.h"
#include "app/services/api_services/rehberlik_api_service.h"
#include "app/services/api_services/saglik_api_service.h"

using namespace ApiTable;

// The two tables have different columns: the request rows are built with columns() and read by
// check(), the completion rows with donusumColumns() and read by donusumCheck(). Pairing a table
// with the other reader would fail on the first column that is not there.
class tst_CocukKayitApi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before either table is filled.
    void initTestCase() { FakeBackend::shared(); }
    void istekler_data();
    void istekler() { check(); }
    void tamamlanma_data();
    void tamamlanma() { donusumCheck(); }
};

// Rows follow the services one after another. Where a call takes an id for changing a record,
// there is usually one row without it and one with it, because its absence from the body is part
// of what is checked.
void tst_CocukKayitApi::istekler_data()
{
    columns();
    // The call takes the child first and the kind second, but the query must have them the other
    // way round.
    row("saglik list: tip before cocuk_id", [] { return SaglikApiService::list(3, "ates"); }, "GET", "saglik/list",
        "tip=ates&cocuk_id=3");
    // The stamp is added at the end and disappears from the query when it is not given, as the row
    // above shows.
    row("saglik list since", [] { return SaglikApiService::list(3, "ilac", QStringLiteral("s")); }, "GET", "saglik/list",
        "tip=ilac&cocuk_id=3&since=s");
    // The temperature must be a JSON number: the text "39.5" would come out of normalJson with its
    // quotes and fail. There is no id and no note, and neither key may appear.
    row("atesKaydet degrees as a number",
        [] {
            return SaglikApiService::atesKaydet({.cocukId = 3, .tarih = QStringLiteral("2025-03-04"),
                                                 .saat = QStringLiteral("10:15"), .derece = 39.5});
        },
        "POST", "saglik/kaydet", "", R"({"tip":"ates","cocuk_id":3,"tarih":"2025-03-04","saat":"10:15","derece":39.5})");
    // The id goes between tip and cocuk_id, not to the front as in most other bodies. The expected
    // 38.0 is a floating-point value, and JSON text keeps it apart from the integer 38, so a whole
    // temperature must still be sent as a double.
    row("atesKaydet change with note",
        [] {
            return SaglikApiService::atesKaydet({.id = 8, .cocukId = 3, .tarih = QStringLiteral("2025-03-04"),
                                                 .saat = QStringLiteral("10:15"), .derece = 38.0,
                                                 .notMetni = QStringLiteral("veli arandı")});
        },
        "POST", "saglik/kaydet", "",
        R"({"tip":"ates","id":8,"cocuk_id":3,"tarih":"2025-03-04","saat":"10:15","derece":38.0,"not_metni":"veli arandı"})");
    // Measures that were not taken are left out. Sending height or head size as 0 would record a
    // measurement nobody made.
    row("boyKiloKaydet weight only",
        [] { return SaglikApiService::boyKiloKaydet({.cocukId = 3, .tarih = QStringLiteral("2025-03-04"), .kiloKg = 16.4}); },
        "POST", "saglik/kaydet", "", R"({"tip":"boy_kilo","cocuk_id":3,"tarih":"2025-03-04","kilo_kg":16.4})");
    // The whole values 16.0 and 49.0 guard the number type again; the three measures keep the
    // order height, weight, head.
    row("boyKiloKaydet every measure",
        [] {
            return SaglikApiService::boyKiloKaydet({.id = 2, .cocukId = 3, .tarih = QStringLiteral("2025-03-04"),
                                                    .boyCm = 102.5, .kiloKg = 16.0, .basCevresi = 49.0,
                                                    .notMetni = QStringLiteral("n")});
        },
        "POST", "saglik/kaydet", "",
        R"({"tip":"boy_kilo","id":2,"cocuk_id":3,"tarih":"2025-03-04","boy_cm":102.5,"kilo_kg":16.0,"bas_cevresi":49.0,"not_metni":"n"})");
    // Here the medicine's name comes before the date, so this body doesn't share the plain
    // date-first layout of the other two record kinds.
    row("ilacKaydet",
        [] {
            return SaglikApiService::ilacKaydet({.cocukId = 3, .ilacAdi = QStringLiteral("Şurup"),
                                                 .tarih = QStringLiteral("2025-03-04"), .saat = QStringLiteral("12:00"),
                                                 .doz = QStringLiteral("5 ml")});
        },
        "POST", "saglik/kaydet", "",
        R"({"tip":"ilac","cocuk_id":3,"ilac_adi":"Şurup","tarih":"2025-03-04","saat":"12:00","doz":"5 ml"})");
    // The id is the first argument, yet tip leads the body, as it does in the three saves. The
    // kind has to be sent because all of them share one delete endpoint.
    row("saglik sil: tip before id", [] { return SaglikApiService::sil(8, "ates"); }, "POST", "saglik/sil", "",
        R"({"tip":"ates","id":8})");
    row("ilacVerildi", [] { return SaglikApiService::ilacVerildi(8); }, "POST", "saglik/ilac_verildi", "", R"({"id":8})");
    row("talimatList", [] { return SaglikApiService::talimatList(3); }, "GET", "saglik/talimat/list", "cocuk_id=3");
    // In this call tip is a field of the instruction chosen by the caller, not a constant added by
    // the service, and it follows the child's id. Unset dose, time, dates and explanation are
    // dropped.
    row("talimatKaydet minimal",
        [] { return SaglikApiService::talimatKaydet({.cocukId = 3, .tip = QStringLiteral("genel"), .baslik = QStringLiteral("Uyku")}); },
        "POST", "saglik/talimat/kaydet", "", R"({"cocuk_id":3,"tip":"genel","baslik":"Uyku"})");
    // With an id the instruction is changed, and the id leads the body. Every optional field is
    // filled so that the complete key order is pinned.
    row("talimatKaydet full",
        [] {
            return SaglikApiService::talimatKaydet({.id = 4, .cocukId = 3, .tip = QStringLiteral("ilac"),
                                                    .baslik = QStringLiteral("Antibiyotik"), .doz = QStringLiteral("5 ml"),
                                                    .saat = QStringLiteral("12:00"), .baslangic = QStringLiteral("2025-03-01"),
                                                    .bitis = QStringLiteral("2025-03-07"), .aciklama = QStringLiteral("tok")});
        },
        "POST", "saglik/talimat/kaydet", "",
        R"({"id":4,"cocuk_id":3,"tip":"ilac","baslik":"Antibiyotik","doz":"5 ml","saat":"12:00","baslangic":"2025-03-01","bitis":"2025-03-07","aciklama":"tok"})");
    // The institution's note travels as kurum_notu behind the decision, both as the caller wrote
    // them.
    row("talimatDurum", [] { return SaglikApiService::talimatDurum(4, "onaylandi", QStringLiteral("tamam")); }, "POST",
        "saglik/talimat/durum", "", R"({"id":4,"durum":"onaylandi","kurum_notu":"tamam"})");
    row("talimatSil", [] { return SaglikApiService::talimatSil(4); }, "POST", "saglik/talimat/sil", "", R"({"id":4})");

    // Vaccinations are read from a path under kres/saglik, not from the saglik/ paths of the calls
    // above.
    row("asi list", [] { return AsiApiService::list(3); }, "GET", "kres/saglik/asi_takvimi", "cocuk_id=3");
    row("asi list since", [] { return AsiApiService::list(3, QStringLiteral("s")); }, "GET", "kres/saglik/asi_takvimi",
        "cocuk_id=3&since=s");

    // Without a child the whole query is empty, which asks for the list without narrowing it to
    // one child.
    row("gelisim list without child: no cocuk_id", [] { return GelisimApiService::list(); }, "GET", "gelisim/list");
    row("gelisim list", [] { return GelisimApiService::list(3, QStringLiteral("s")); }, "GET", "gelisim/list",
        "cocuk_id=3&since=s");
    // Scores not given must be absent. With just language 4 and motor 5 set, sending 0 for the
    // others would turn "not assessed" into a score.
    row("gelisim kaydet scores left out when not given",
        [] {
            return GelisimApiService::kaydet({.cocukId = 3, .tarih = QStringLiteral("2025-03-04"),
                                              .baslik = QStringLiteral("Dönem 1"), .dil = 4, .motor = 5});
        },
        "POST", "gelisim/kaydet", "", R"({"cocuk_id":3,"tarih":"2025-03-04","baslik":"Dönem 1","dil":4,"motor":5})");
    // All five scores and all texts are set, which fixes the complete order: period before the
    // scores, comment, suggestions and report link after them.
    row("gelisim kaydet full",
        [] {
            return GelisimApiService::kaydet({.id = 6, .cocukId = 3, .tarih = QStringLiteral("2025-03-04"),
                                              .baslik = QStringLiteral("D"), .donem = QStringLiteral("2024-2025/1"),
                                              .dil = 1, .sosyal = 2, .motor = 3, .bilissel = 4, .ozbakim = 5,
                                              .genelYorum = QStringLiteral("g"), .oneriler = QStringLiteral("o"),
                                              .pdfUrl = QStringLiteral("/r.pdf")});
        },
        "POST", "gelisim/kaydet", "",
        R"({"id":6,"cocuk_id":3,"tarih":"2025-03-04","baslik":"D","donem":"2024-2025/1","dil":1,"sosyal":2,"motor":3,"bilissel":4,"ozbakim":5,"genel_yorum":"g","oneriler":"o","pdf_url":"/r.pdf"})");
    // The call gives a typed summary, so yanitla awaits it, drops the result and builds the
    // envelope that check() expects. The answer of the fake has none of the summary's keys, and
    // the record must accept that, or the row would end in an exception.
    row("gelisim tamamlanmaOzeti: no query", [] { return yanitla(GelisimApiService::tamamlanmaOzeti()); }, "GET",
        "gelisim/tamamlanma");
    row("gelisim sil", [] { return GelisimApiService::sil(6); }, "POST", "gelisim/sil", "", R"({"id":6})");
    row("gelisim onayla", [] { return GelisimApiService::onayla(6); }, "POST", "gelisim/onayla", "", R"({"id":6})");

    row("gozlem list", [] { return GozlemApiService::list(3); }, "GET", "gozlem/list", "cocuk_id=3");
    // Two empty arguments are treated differently: the unset id is dropped from the body, while
    // the unset category is sent as an explicit null. Leaving the category out like other optional
    // fields would fail this row.
    row("gozlem kaydet category absent: sent as null",
        [] { return GozlemApiService::kaydet({}, 3, "Paylaştı", "2025-03-04", {}); }, "POST", "gozlem/kaydet", "",
        R"({"cocuk_id":3,"not":"Paylaştı","tarih":"2025-03-04","kategori":null})");
    // The id moves to the front and a given category replaces the null. The text itself travels
    // under the key "not".
    row("gozlem kaydet change",
        [] { return GozlemApiService::kaydet(5, 3, "Paylaştı", "2025-03-04", QStringLiteral("sosyal")); }, "POST",
        "gozlem/kaydet", "", R"({"id":5,"cocuk_id":3,"not":"Paylaştı","tarih":"2025-03-04","kategori":"sosyal"})");
    row("gozlem sil", [] { return GozlemApiService::sil(5); }, "POST", "gozlem/sil", "", R"({"id":5})");

    row("olay list", [] { return OlayApiService::list(3); }, "GET", "olay/list", "cocuk_id=3");
    // The default sends no flag at all instead of bekleyen=0; true in the next row adds
    // bekleyen=1.
    row("olay kresListe: no query", [] { return OlayApiService::kresListe(); }, "GET", "olay/kres_liste");
    row("olay kresListe pending", [] { return OlayApiService::kresListe(true); }, "GET", "olay/kres_liste", "bekleyen=1");
    // The informed flag is the exception among the optional fields: when unset it is still sent,
    // as 0. Explanation, treatment and place are dropped as usual.
    row("olay kaydet flag absent: 0",
        [] {
            return OlayApiService::kaydet({.cocukId = 3, .baslik = QStringLiteral("Düştü"),
                                           .tarih = QStringLiteral("2025-03-04"), .saat = QStringLiteral("11:00"),
                                           .tip = QStringLiteral("kaza"), .siddet = QStringLiteral("dusuk")});
        },
        "POST", "olay/kaydet", "",
        R"({"cocuk_id":3,"baslik":"Düştü","tarih":"2025-03-04","saat":"11:00","tip":"kaza","siddet":"dusuk","veli_bilgilendirildi":0})");
    // True is written as the number 1, not as a JSON boolean, and the flag stays last behind the
    // optional texts.
    row("olay kaydet full, informed: 1",
        [] {
            return OlayApiService::kaydet({.id = 2, .cocukId = 3, .baslik = QStringLiteral("Düştü"),
                                           .tarih = QStringLiteral("2025-03-04"), .saat = QStringLiteral("11:00"),
                                           .tip = QStringLiteral("yaralanma"), .siddet = QStringLiteral("orta"),
                                           .aciklama = QStringLiteral("a"), .mudahale = QStringLiteral("buz"),
                                           .yer = QStringLiteral("bahçe"), .veliBilgilendirildi = true});
        },
        "POST", "olay/kaydet", "",
        R"({"id":2,"cocuk_id":3,"baslik":"Düştü","tarih":"2025-03-04","saat":"11:00","tip":"yaralanma","siddet":"orta","aciklama":"a","mudahale":"buz","yer":"bahçe","veli_bilgilendirildi":1})");
    // An explicit false gives the same 0 as an unset flag in the first incident row, so the server
    // can't tell the two apart.
    row("olay kaydet flag false: 0",
        [] {
            return OlayApiService::kaydet({.cocukId = 3, .baslik = QStringLiteral("B"), .tarih = QStringLiteral("2025-03-04"),
                                           .saat = QStringLiteral("11:00"), .tip = QStringLiteral("diger"),
                                           .siddet = QStringLiteral("dusuk"), .veliBilgilendirildi = false});
        },
        "POST", "olay/kaydet", "",
        R"({"cocuk_id":3,"baslik":"B","tarih":"2025-03-04","saat":"11:00","tip":"diger","siddet":"dusuk","veli_bilgilendirildi":0})");
    row("olay sil", [] { return OlayApiService::sil(2); }, "POST", "olay/sil", "", R"({"id":2})");
    row("olay onayla", [] { return OlayApiService::onayla(2); }, "POST", "olay/onayla", "", R"({"id":2})");

    row("rehberlik veliList", [] { return RehberlikApiService::veliList(3); }, "GET", "rehberlik/veli_list", "cocuk_id=3");

    row("aktiviteler list", [] { return AktivitelerApiService::list(); }, "GET", "aktiviteler/list");
    // Child and stamp are both optional and appear in that order; without them the row above
    // expects no query.
    row("aktiviteler list child", [] { return AktivitelerApiService::list(3, QStringLiteral("s")); }, "GET",
        "aktiviteler/list", "cocuk_id=3&since=s");
    row("aktiviteler istatistik", [] { return AktivitelerApiService::istatistik(); }, "GET", "aktiviteler/istatistik");
    // The same endpoint serves one activity when an id is given and gets no query without it.
    row("aktiviteler istatistik one", [] { return AktivitelerApiService::istatistik(9); }, "GET", "aktiviteler/istatistik",
        "aktivite_id=9");
    // The date is a QDate here, not a text, and must be written in ISO form: QDate(2025, 4, 2)
    // becomes "2025-04-02" with both leading zeros. An unset closing date has no key.
    row("aktiviteler kaydet minimal",
        [] { return AktivitelerApiService::kaydet({.ad = QStringLiteral("Gezi"), .tarih = QDate(2025, 4, 2)}); }, "POST",
        "aktiviteler/kaydet", "", R"({"ad":"Gezi","tarih":"2025-04-02"})");
    // The fee is given as the integer 150 but expected as 150.0, so it has to reach the wire as a
    // floating-point number; an integer there would fail. Both dates use the ISO form, and the
    // class closes the body.
    row("aktiviteler kaydet full",
        [] {
            return AktivitelerApiService::kaydet({.id = 9, .ad = QStringLiteral("Gezi"), .aciklama = QStringLiteral("a"),
                                                  .tarih = QDate(2025, 4, 2), .saat = QStringLiteral("09:00"),
                                                  .konum = QStringLiteral("Müze"), .ucret = 150,
                                                  .sonOnayTarihi = QDate(2025, 3, 30), .sinifId = 2});
        },
        "POST", "aktiviteler/kaydet", "",
        R"({"id":9,"ad":"Gezi","aciklama":"a","tarih":"2025-04-02","saat":"09:00","konum":"Müze","ucret":150.0,"son_onay_tarihi":"2025-03-30","sinif_id":2})");
    row("aktiviteler sil", [] { return AktivitelerApiService::sil(9); }, "POST", "aktiviteler/sil", "", R"({"id":9})");
    // Activity and child are both plain numbers, so swapping them would compile; the different
    // values 9 and 3 make such a swap visible in the body.
    row("aktiviteler kararVer", [] { return AktivitelerApiService::kararVer(9, 3, "onaylandi"); }, "POST",
        "aktiviteler/karar_ver", "", R"({"aktivite_id":9,"cocuk_id":3,"durum":"onaylandi"})");
}

void tst_CocukKayitApi::tamamlanma_data()
{
    donusumColumns();
    // Prints reported children, all children and the rate as "10/40 25". The period and the count
    // of missing reports are left out, so these rows say nothing about them. A call without a
    // result prints "yok".
    const Donusum ozet = []() -> QCoro::Task<QString> {
        const auto o = co_await GelisimApiService::tamamlanmaOzeti();
        co_return o ? QStringLiteral("%1/%2 %3").arg(o->raporlu()).arg(o->toplamCocuk()).arg(yaz(o->oran())) : QStringLiteral("yok");
    };
    // The count 10.9 is cut to 10 rather than rounded to 11, and the rate is taken from the
    // answer, not worked out from the counts.
    donusum("completion", ozet, "gelisim/tamamlanma",
            veri(R"({"donem":"2024-2025/2","toplam_cocuk":40,"raporlu":10.9,"eksik":30,"oran":25})"), "10/40 25");
    // An empty object is a valid summary full of zeros and must not be confused with the "yok" of
    // a failed call in the next row.
    donusum("completion defaults", ozet, "gelisim/tamamlanma", veri("{}"), "0/0 0");
    donusum("completion failure", ozet, "gelisim/tamamlanma", FakeBackend::Reply::fail(QStringLiteral("x")), "yok");
    // Digits in a text are not converted for a count. The record throws, and donusumCheck writes
    // the refused key into the compared text.
    donusum("completion with a text count fails", ozet, "gelisim/tamamlanma", veri(R"({"raporlu":"10"})"), "ModelHatasi:raporlu");
}

// Provides main() with an application object, and so the event loop in which the awaited replies
// are delivered.
QTEST_MAIN(tst_CocukKayitApi)
#include "tst_cocuk_kayit_api.moc"
