// Attendance, day-end reports, the class feed and the day's gallery.
#include "api_table.h"

#include "app/services/api_services/akis_api_service.h"
#include "app/services/api_services/galeri_api_service.h"
#include "app/services/api_services/gun_sonu_api_service.h"
#include "app/services/api_services/yoklama_api_service.h"

using namespace ApiTable;

namespace {

// Flattens a list into one line of id:cocukId:durum items, so a conversion row can compare a whole
// list with one expected string. An empty list gives an empty string, which is why a missing key,
// a wrong type and a failed request all expect "" further down.
QString yoklamaYaz(const QList<YoklamaKaydi> &liste)
{
    QStringList out;
    // Chained arg() calls fill the lowest marker still left, so the order of the calls fixes the
    // order of the fields.
    for (const auto &k : liste)
        out << QStringLiteral("%1:%2:%3").arg(k.id()).arg(k.cocukId()).arg(debugText(k.durum()));
    return out.join(QLatin1Char(','));
}

} // namespace

// Qt Test pairs each test slot with the slot of the same name plus _data and runs it once per row.
// The istekler table covers what a service call sends, and the donusumler table covers what the
// call makes of a reply. A new endpoint therefore needs a row in the first table, and a second one
// if its result is turned into a type.
class tst_GunlukApi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the other slots, so the shared backend is obtained before any
    // row runs.
    void initTestCase() { FakeBackend::shared(); }
    void istekler_data();
    void istekler() { check(); }
    void donusumler_data();
    void donusumler() { donusumCheck(); }
};

// A row holds a name, the call, the expected method and path, then optionally the query and the
// JSON body. POST rows pass "" for the query so that the body lands in its own position.
void tst_GunlukApi::istekler_data()
{
    // The columns have to exist before the first row is added.
    columns();
    const QString resim = tempFile(QStringLiteral("akis.jpg"));

    // What the yanitla() calls return, such as a list or an optional, is looked at in
    // donusumler_data; here the request is what counts.
    row("yoklama list without argument: no query", [] { return yanitla(YoklamaApiService::list()); }, "GET", "yoklama/list");
    // Members left out of the braces must stay out of the query, so there is no cocuk_id,
    // baslangic or bitis. QDate(2025, 3, 4) is written with padded zeros, as 2025-03-04.
    row("yoklama list date and class only",
        [] { return yanitla(YoklamaApiService::list({.tarih = QDate(2025, 3, 4), .sinifId = 2})); }, "GET", "yoklama/list",
        "tarih=2025-03-04&sinif_id=2");
    row("yoklama list a child's range",
        [] {
            return yanitla(YoklamaApiService::list({.cocukId = 3, .baslangic = QDate(2025, 3, 1), .bitis = QDate(2025, 3, 31)}));
        },
        "GET", "yoklama/list", "cocuk_id=3&baslangic=2025-03-01&bitis=2025-03-31");
    row("yoklama istatistik", [] { return yanitla(YoklamaApiService::istatistik(QDate(2025, 3, 1), QDate(2025, 3, 31))); },
        "GET", "yoklama/istatistik", "baslangic=2025-03-01&bitis=2025-03-31");
    // The class comes before the child, so 2 goes to sinif_id and 3 to cocuk_id. Swapping the two
    // numbers would still compile, and the different values are what would show it.
    row("yoklama istatistik class and child",
        [] { return yanitla(YoklamaApiService::istatistik(QDate(2025, 3, 1), QDate(2025, 3, 31), 2, 3)); }, "GET",
        "yoklama/istatistik", "baslangic=2025-03-01&bitis=2025-03-31&sinif_id=2&cocuk_id=3");
    row("gun sonu kresOzet: no query", [] { return yanitla(GunSonuApiService::kresOzet()); }, "GET", "gun_sonu/kres_ozet");
    // The records pass through unchanged under kayitlar, while class and date are sent once beside
    // them and not inside each record.
    row("yoklama topluKaydet",
        [] {
            return YoklamaApiService::topluKaydet(arr(R"([{"cocuk_id":3,"durum":"gec","gec_dakika":10}])"), 2,
                                                  QDate(2025, 3, 4));
        },
        "POST", "yoklama/toplu_kaydet", "",
        R"({"sinif_id":2,"tarih":"2025-03-04","kayitlar":[{"cocuk_id":3,"durum":"gec","gec_dakika":10}]})");
    row("izinList", [] { return YoklamaApiService::izinList(3); }, "GET", "yoklama/izin/list", "cocuk_id=3");
    // An unset note must leave the aciklama key out altogether, not send it as null or as empty
    // text. Dates are passed as ready text here, unlike the QDate arguments of list.
    row("izinOlustur without note",
        [] {
            return YoklamaApiService::izinOlustur({.cocukId = 3, .baslangic = QStringLiteral("2025-03-04"),
                                                   .bitis = QStringLiteral("2025-03-05"), .sebep = QStringLiteral("hastalik")});
        },
        "POST", "yoklama/izin/olustur", "",
        R"({"cocuk_id":3,"baslangic":"2025-03-04","bitis":"2025-03-05","sebep":"hastalik"})");
    row("izinOlustur with note last",
        [] {
            return YoklamaApiService::izinOlustur({.cocukId = 3, .baslangic = QStringLiteral("2025-03-04"),
                                                   .bitis = QStringLiteral("2025-03-04"), .sebep = QStringLiteral("izin"),
                                                   .aciklama = QStringLiteral("düğün")});
        },
        "POST", "yoklama/izin/olustur", "",
        R"({"cocuk_id":3,"baslangic":"2025-03-04","bitis":"2025-03-04","sebep":"izin","aciklama":"düğün"})");
    row("izinSil", [] { return YoklamaApiService::izinSil(5); }, "POST", "yoklama/izin/sil", "", R"({"id":5})");
    // The default sends no key, and true sends tumu=1, so the query never carries a tumu=0.
    row("izinBekleyenler: no tumu key at all", [] { return YoklamaApiService::izinBekleyenler(); }, "GET",
        "yoklama/izin/bekleyenler");
    row("izinBekleyenler all", [] { return YoklamaApiService::izinBekleyenler(true); }, "GET",
        "yoklama/izin/bekleyenler", "tumu=1");
    // The caller gives only the id; the state "okundu" is filled in by the service.
    row("izinDurum", [] { return YoklamaApiService::izinDurum(5); }, "POST", "yoklama/izin/durum", "",
        R"({"id":5,"durum":"okundu"})");

    row("gun sonu eksik", [] { return GunSonuApiService::eksik(2, "2025-03-04"); }, "GET", "gun_sonu/eksik",
        "sinif_id=2&tarih=2025-03-04");
    row("gun sonu get", [] { return GunSonuApiService::get(3, "2025-03-04"); }, "GET", "gun_sonu/get",
        "cocuk_id=3&tarih=2025-03-04");
    row("gun sonu get since", [] { return GunSonuApiService::get(3, "2025-03-04", QStringLiteral("s")); }, "GET",
        "gun_sonu/get", "cocuk_id=3&tarih=2025-03-04&since=s");
    // Only values that were set may appear, so a partly filled report does not send empty text for
    // meals, sleep or mood.
    row("gun sonu kaydet child and date only",
        [] { return GunSonuApiService::kaydet({.cocukId = 3, .tarih = QStringLiteral("2025-03-04")}); }, "POST",
        "gun_sonu/kaydet", "", R"({"cocuk_id":3,"tarih":"2025-03-04"})");
    // Each field has a different value, so two members written to each other's key would show up
    // in the body.
    row("gun sonu kaydet every value",
        [] {
            return GunSonuApiService::kaydet(
                {.cocukId = 3, .tarih = QStringLiteral("2025-03-04"), .kahvalti = QStringLiteral("yedi"),
                 .ogle = QStringLiteral("az_yedi"), .ikindi = QStringLiteral("yemedi"), .mamaNot = QStringLiteral("m"),
                 .uyku = QStringLiteral("iyi"), .uykuBaslangic = QStringLiteral("13:00"),
                 .uykuBitis = QStringLiteral("14:30"), .bez = QStringLiteral("kuru"), .tuvalet = QStringLiteral("yapti"),
                 .mood = QStringLiteral("mutlu"), .genelNot = QStringLiteral("g")});
        },
        "POST", "gun_sonu/kaydet", "",
        R"({"cocuk_id":3,"tarih":"2025-03-04","kahvalti":"yedi","ogle":"az_yedi","ikindi":"yemedi","mama_not":"m","uyku":"iyi","uyku_baslangic":"13:00","uyku_bitis":"14:30","bez":"kuru","tuvalet":"yapti","mood":"mutlu","genel_not":"g"})");
    row("gun sonu topluKaydet",
        [] { return GunSonuApiService::topluKaydet(arr(R"([{"cocuk_id":3,"ogle":"yedi"}])"), 2, "2025-03-04"); }, "POST",
        "gun_sonu/toplu_kaydet", "", R"({"sinif_id":2,"tarih":"2025-03-04","kayitlar":[{"cocuk_id":3,"ogle":"yedi"}]})");
    row("veliGeriBildirim", [] { return GunSonuApiService::veliGeriBildirim(3, QStringLiteral("sevgi"), "2025-03-04"); },
        "POST", "gun_sonu/veli_geri_bildirim", "", R"({"cocuk_id":3,"tarih":"2025-03-04","reaksiyon":"sevgi"})");
    // An empty reaction drops the reaksiyon key. In the call the reaction stands before the date,
    // in the body after it.
    row("veliGeriBildirim without reaction", [] { return GunSonuApiService::veliGeriBildirim(3, {}, "2025-03-04"); },
        "POST", "gun_sonu/veli_geri_bildirim", "", R"({"cocuk_id":3,"tarih":"2025-03-04"})");

    row("akis list first page: limit and offset always", [] { return AkisApiService::list(); }, "GET", "akis/list",
        "limit=30&offset=0");
    // The next page is requested through once=120 while offset stays at 0, so the position comes
    // from once and not from a growing offset.
    row("akis list parent's next page",
        [] { return AkisApiService::list({.cocukId = 3, .limit = 20, .once = 120, .since = QStringLiteral("s")}); },
        "GET", "akis/list", "cocuk_id=3&limit=20&offset=0&once=120&since=s");
    row("akis list class", [] { return AkisApiService::list({.sinifId = 2}); }, "GET", "akis/list",
        "sinif_id=2&limit=30&offset=0");
    row("akis create text", [] { return AkisApiService::create("metin", QStringLiteral("Bugün bahçedeydik"), 2); },
        "POST", "akis/create", "", R"({"tip":"metin","metin":"Bugün bahçedeydik","sinif_id":2})");
    // The empty second argument removes metin from the body, and the two trailing numbers become
    // sinif_id and then cocuk_id.
    row("akis create photo for a child", [] { return AkisApiService::create("resim", {}, 2, 3); }, "POST", "akis/create",
        "", R"({"tip":"resim","sinif_id":2,"cocuk_id":3})");
    // The path is captured by value because the lambda runs after this function has returned. The
    // expected text names the file without its directory, which is a temporary one.
    row("medyaEkle small file: one multipart request",
        [resim] { return AkisApiService::medyaEkle(40, resim, "resim", {}, 2); }, "POST", "akis/medya_ekle", "",
        "multipart:akis_id=40&tip=resim&sira=2&dosya=@akis.jpg");
    row("yorumList", [] { return AkisApiService::yorumList(40); }, "GET", "akis/yorum_list", "akis_id=40");
    row("yorumEkle", [] { return AkisApiService::yorumEkle(40, "Harika!"); }, "POST", "akis/yorum_ekle", "",
        R"({"akis_id":40,"yorum":"Harika!"})");
    row("begen", [] { return AkisApiService::begen(40); }, "POST", "akis/begen", "", R"({"akis_id":40})");

    // Without a kind there is no tip key; naming one, as the next row does, adds tip=video.
    row("gunMedyalari both kinds", [] { return GaleriApiService::gunMedyalari(3, "2025-03-04"); }, "GET", "galeri/list",
        "cocuk_id=3&tarih=2025-03-04");
    row("gunMedyalari videos since",
        [] { return GaleriApiService::gunMedyalari(3, "2025-03-04", QStringLiteral("video"), QStringLiteral("s")); }, "GET",
        "galeri/list", "cocuk_id=3&tarih=2025-03-04&tip=video&since=s");
    // The method belongs to the gallery service but posts under akis/, so the path must not be
    // changed to match the class.
    row("medyaSil goes to the feed's path", [] { return GaleriApiService::medyaSil(11); }, "POST", "akis/medya_sil", "",
        R"({"id":11})");
}

// A row holds a name, a coroutine that calls the service and writes its result as text, the path
// to answer, the prepared reply and the expected text. A model error is expected as ModelHatasi:
// followed by the field at fault.
void tst_GunlukApi::donusumler_data()
{
    donusumColumns();
    // The coroutine lambdas in this table capture nothing. A capture would live in the lambda
    // object and not in the coroutine frame, so it could be gone when the coroutine resumes.
    const Donusum liste = []() -> QCoro::Task<QString> {
        YoklamaApiService::ListArgs args;   // named: GCC 12 destroys a defaulted aggregate of a co_await twice
        co_return yoklamaYaz(co_await YoklamaApiService::list(args));
    };
    // The "x" between the two objects is dropped without losing its neighbours, and the unknown
    // state "bilinmiyor" is read as var_ instead of failing the list.
    donusum("attendance rows, non-objects skipped", liste, "yoklama/list",
            veri(R"({"yoklamalar":[{"id":1,"kres_id":1,"sinif_id":2,"cocuk_id":3,"tarih":"2025-03-04","durum":"gec"},"x",
                    {"id":2,"kres_id":1,"sinif_id":2,"cocuk_id":4,"tarih":"2025-03-04","durum":"bilinmiyor"}]})"),
            "1:3:YoklamaDurum.gec,2:4:YoklamaDurum.var_");
    donusum("attendance missing", liste, "yoklama/list", veri("{}"), "");
    donusum("attendance not a list", liste, "yoklama/list", veri(R"({"yoklamalar":"x"})"), "");
    // A caller gets the same empty list for a 500 as for a day without rows.
    donusum("attendance failure hidden", liste, "yoklama/list", FakeBackend::Reply::fail(QStringLiteral("x"), 500), "");

    const Donusum istatistik = []() -> QCoro::Task<QString> {
        const auto i = co_await YoklamaApiService::istatistik(QDate(2025, 3, 1), QDate(2025, 3, 31));
        // The result is tested before it is read, because a failed request gives none. This "yok"
        // stands for no result and has nothing to do with the "yok" count in the reply below.
        co_return i ? QStringLiteral("yuzde=%1 var=%2").arg(yaz(i->katilimYuzdesi())).arg(i->durumlar().value(YoklamaDurum::var_))
                    : QStringLiteral("yok");
    };
    donusum("attendance statistics", istatistik, "yoklama/istatistik",
            veri(R"({"durumlar":{"var":18,"yok":2},"katilim_yuzdesi":90.0,"toplam":20})"), "yuzde=90 var=18");
    donusum("attendance statistics failure", istatistik, "yoklama/istatistik", FakeBackend::Reply::fail(QStringLiteral("x")), "yok");

    const Donusum ozet = []() -> QCoro::Task<QString> {
        const auto o = co_await GunSonuApiService::kresOzet();
        co_return o ? QStringLiteral("%1/%2 %3").arg(o->girilen()).arg(o->toplamCocuk()).arg(yaz(o->oran())) : QStringLiteral("yok");
    };
    // The count 30.0 is accepted as the whole number 30, while oran keeps its fraction, giving
    // 30/40 75.5.
    donusum("day-end completion", ozet, "gun_sonu/kres_ozet",
            veri(R"({"tarih":"2025-03-04","toplam_cocuk":40,"girilen":30.0,"eksik":10,"oran":75.5})"), "30/40 75.5");
    donusum("day-end completion without oran", ozet, "gun_sonu/kres_ozet", veri(R"({"toplam_cocuk":40,"girilen":30})"),
            "30/40 0");
    donusum("day-end completion failure", ozet, "gun_sonu/kres_ozet", FakeBackend::Reply::fail(QStringLiteral("x")), "yok");
    // Text is not converted to a number: "10" ends in an error naming eksik. The absent counts in
    // the same reply raise none, and a failed request gives "yok" instead of an error.
    donusum("day-end completion with a count written as text fails", ozet, "gun_sonu/kres_ozet", veri(R"({"eksik":"10"})"),
            "ModelHatasi:eksik");
}

// Supplies main(). The moc include below is needed because the Q_OBJECT class is declared in a
// source file.
QTEST_MAIN(tst_GunlukApi)
#include "tst_gunluk_api.moc"
