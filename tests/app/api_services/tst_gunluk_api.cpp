// Attendance, day-end reports, the class feed and the day's gallery.
#include "api_table.h"

#include "app/services/api_services/akis_api_service.h"
#include "app/services/api_services/galeri_api_service.h"
#include "app/services/api_services/gun_sonu_api_service.h"
#include "app/services/api_services/yoklama_api_service.h"

using namespace ApiTable;

class tst_GunlukApi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { FakeBackend::shared(); }
    void istekler_data();
    void istekler() { check(); }
};

void tst_GunlukApi::istekler_data()
{
    columns();
    const QString resim = tempFile(QStringLiteral("akis.jpg"));

    row("yoklama topluKaydet",
        [] {
            return YoklamaApiService::topluKaydet(arr(R"([{"cocuk_id":3,"durum":"gec","gec_dakika":10}])"), 2,
                                                  QDate(2025, 3, 4));
        },
        "POST", "yoklama/toplu_kaydet", "",
        R"({"sinif_id":2,"tarih":"2025-03-04","kayitlar":[{"cocuk_id":3,"durum":"gec","gec_dakika":10}]})");
    row("izinList", [] { return YoklamaApiService::izinList(3); }, "GET", "yoklama/izin/list", "cocuk_id=3");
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
    row("izinBekleyenler: no tumu key at all", [] { return YoklamaApiService::izinBekleyenler(); }, "GET",
        "yoklama/izin/bekleyenler");
    row("izinBekleyenler all", [] { return YoklamaApiService::izinBekleyenler(true); }, "GET",
        "yoklama/izin/bekleyenler", "tumu=1");
    row("izinDurum", [] { return YoklamaApiService::izinDurum(5); }, "POST", "yoklama/izin/durum", "",
        R"({"id":5,"durum":"okundu"})");

    row("gun sonu eksik", [] { return GunSonuApiService::eksik(2, "2025-03-04"); }, "GET", "gun_sonu/eksik",
        "sinif_id=2&tarih=2025-03-04");
    row("gun sonu get", [] { return GunSonuApiService::get(3, "2025-03-04"); }, "GET", "gun_sonu/get",
        "cocuk_id=3&tarih=2025-03-04");
    row("gun sonu get since", [] { return GunSonuApiService::get(3, "2025-03-04", QStringLiteral("s")); }, "GET",
        "gun_sonu/get", "cocuk_id=3&tarih=2025-03-04&since=s");
    row("gun sonu kaydet child and date only",
        [] { return GunSonuApiService::kaydet({.cocukId = 3, .tarih = QStringLiteral("2025-03-04")}); }, "POST",
        "gun_sonu/kaydet", "", R"({"cocuk_id":3,"tarih":"2025-03-04"})");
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
    row("veliGeriBildirim without reaction", [] { return GunSonuApiService::veliGeriBildirim(3, {}, "2025-03-04"); },
        "POST", "gun_sonu/veli_geri_bildirim", "", R"({"cocuk_id":3,"tarih":"2025-03-04"})");

    row("akis list first page: limit and offset always", [] { return AkisApiService::list(); }, "GET", "akis/list",
        "limit=30&offset=0");
    row("akis list parent's next page",
        [] { return AkisApiService::list({.cocukId = 3, .limit = 20, .once = 120, .since = QStringLiteral("s")}); },
        "GET", "akis/list", "cocuk_id=3&limit=20&offset=0&once=120&since=s");
    row("akis list class", [] { return AkisApiService::list({.sinifId = 2}); }, "GET", "akis/list",
        "sinif_id=2&limit=30&offset=0");
    row("akis create text", [] { return AkisApiService::create("metin", QStringLiteral("Bugün bahçedeydik"), 2); },
        "POST", "akis/create", "", R"({"tip":"metin","metin":"Bugün bahçedeydik","sinif_id":2})");
    row("akis create photo for a child", [] { return AkisApiService::create("resim", {}, 2, 3); }, "POST", "akis/create",
        "", R"({"tip":"resim","sinif_id":2,"cocuk_id":3})");
    row("medyaEkle small file: one multipart request",
        [resim] { return AkisApiService::medyaEkle(40, resim, "resim", {}, 2); }, "POST", "akis/medya_ekle", "",
        "multipart:akis_id=40&tip=resim&sira=2&dosya=@akis.jpg");
    row("yorumList", [] { return AkisApiService::yorumList(40); }, "GET", "akis/yorum_list", "akis_id=40");
    row("yorumEkle", [] { return AkisApiService::yorumEkle(40, "Harika!"); }, "POST", "akis/yorum_ekle", "",
        R"({"akis_id":40,"yorum":"Harika!"})");
    row("begen", [] { return AkisApiService::begen(40); }, "POST", "akis/begen", "", R"({"akis_id":40})");

    row("gunMedyalari both kinds", [] { return GaleriApiService::gunMedyalari(3, "2025-03-04"); }, "GET", "galeri/list",
        "cocuk_id=3&tarih=2025-03-04");
    row("gunMedyalari videos since",
        [] { return GaleriApiService::gunMedyalari(3, "2025-03-04", QStringLiteral("video"), QStringLiteral("s")); }, "GET",
        "galeri/list", "cocuk_id=3&tarih=2025-03-04&tip=video&since=s");
    row("medyaSil goes to the feed's path", [] { return GaleriApiService::medyaSil(11); }, "POST", "akis/medya_sil", "",
        R"({"id":11})");
}

QTEST_MAIN(tst_GunlukApi)
#include "tst_gunluk_api.moc"
