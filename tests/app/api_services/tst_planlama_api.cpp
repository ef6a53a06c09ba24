// Lesson programme, meal menus, event calendar, academic calendar, education plans, meetings.
#include "api_table.h"

#include "app/services/api_services/akademik_takvim_api_service.h"
#include "app/services/api_services/ders_api_service.h"
#include "app/services/api_services/egitim_plan_api_service.h"
#include "app/services/api_services/etkinlik_api_service.h"
#include "app/services/api_services/toplanti_api_service.h"
#include "app/services/api_services/yemek_api_service.h"

using namespace ApiTable;

// One table covers six services. istekler_data pairs calls with the requests they should cause,
// and istekler passes each row to the shared check(). Most saving calls come as a minimal row,
// which shows the keys sent without being set, and a full row, which fixes the names and order of
// the keys.
class tst_PlanlamaApi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { FakeBackend::shared(); }
    void istekler_data();
    void istekler() { check(); }
};

// The lambdas are stored, not run, while the table is built. None captures anything, so they can
// run after this function has returned.
void tst_PlanlamaApi::istekler_data()
{
    // Must precede the rows, as QTest needs the columns before data is added.
    columns();
    row("ders list", [] { return DersApiService::list("2025-03-04"); }, "GET", "ders/list", "tarih=2025-03-04");
    // Members not named in the braces keep their defaults and leave no trace in the query:
    // sinif_id does not appear here, and cocuk_id does not appear in the next row.
    row("ders list parent", [] { return DersApiService::list("2025-03-04", {.cocukId = 3, .since = QStringLiteral("s")}); },
        "GET", "ders/list", "tarih=2025-03-04&cocuk_id=3&since=s");
    row("ders list class", [] { return DersApiService::list("2025-03-04", {.sinifId = 2}); }, "GET", "ders/list",
        "tarih=2025-03-04&sinif_id=2");
    // The argument order is month, stamp, class, but the query puts sinif_id ahead of since.
    row("ders liste: class before stamp", [] { return DersApiService::liste("2025-03", QStringLiteral("s"), 2); }, "GET",
        "ders/liste", "ay=2025-03&sinif_id=2&since=s");
    row("ders liste month only", [] { return DersApiService::liste("2025-03"); }, "GET", "ders/liste", "ay=2025-03");
    // Unset id, description, times and class are left out of the body, while sira is sent even at
    // its default of 0.
    row("ders kaydet new: sira always",
        [] { return DersApiService::kaydet({.tarih = QStringLiteral("2025-03-04"), .baslik = QStringLiteral("Müzik")}); },
        "POST", "ders/kaydet", "", R"({"tarih":"2025-03-04","baslik":"Müzik","sira":0})");
    row("ders kaydet full",
        [] {
            // Designated initialisers must follow the order in which the struct declares its
            // members, so a reordering there stops these rows from compiling.
            return DersApiService::kaydet({.id = 5, .tarih = QStringLiteral("2025-03-04"), .baslik = QStringLiteral("Müzik"),
                                           .aciklama = QStringLiteral("ritim"), .baslangic = QStringLiteral("09:00"),
                                           .bitis = QStringLiteral("09:40"), .sinifId = 2, .sira = 3});
        },
        "POST", "ders/kaydet", "",
        R"({"id":5,"tarih":"2025-03-04","baslik":"Müzik","aciklama":"ritim","baslangic":"09:00","bitis":"09:40","sinif_id":2,"sira":3})");
    row("ders topluKaydet",
        [] {
            // The class is the last argument but lands between "ay" and "gunler". The caller's
            // array is passed through untouched: its empty "aciklama" stays as "", whereas kaydet
            // drops an unset description.
            return DersApiService::topluKaydet(
                "2025-03",
                arr(R"([{"tarih":"2025-03-04","dersler":[{"baslangic":"09:00","bitis":"09:40","baslik":"Müzik","aciklama":"","sira":0}]}])"),
                2);
        },
        "POST", "ders/toplu_kaydet", "",
        R"({"ay":"2025-03","sinif_id":2,"gunler":[{"tarih":"2025-03-04","dersler":[{"baslangic":"09:00","bitis":"09:40","baslik":"Müzik","aciklama":"","sira":0}]}]})");
    row("ders sil", [] { return DersApiService::sil(5); }, "POST", "ders/sil", "", R"({"id":5})");
    // Without a class the whole sinif_id key is dropped, rather than sent empty or as 0.
    row("ders sablonGet without class: no query", [] { return DersApiService::sablonGet(); }, "GET", "ders/sablon_get");
    row("ders sablonGet class", [] { return DersApiService::sablonGet(2); }, "GET", "ders/sablon_get", "sinif_id=2");
    // The flag true is sent as the number 1, not as a JSON boolean, and the class, given last,
    // comes first in the body.
    row("ders sablonKaydet",
        [] {
            return DersApiService::sablonKaydet(
                true, arr(R"([{"hafta_gunu":1,"baslangic":"09:00","bitis":"09:40","baslik":"Oyun","aciklama":"","sira":0}])"), 2);
        },
        "POST", "ders/sablon_kaydet", "",
        R"({"sinif_id":2,"aktif":1,"sablon":[{"hafta_gunu":1,"baslangic":"09:00","bitis":"09:40","baslik":"Oyun","aciklama":"","sira":0}]})");
    // An empty template is still sent as [], and aktif as 0. Neither may be dropped for being
    // empty or false; sinif_id is dropped because no class was given.
    row("ders sablonKaydet off, whole nursery", [] { return DersApiService::sablonKaydet(false, arr("[]")); }, "POST",
        "ders/sablon_kaydet", "", R"({"aktif":0,"sablon":[]})");

    row("yemek get", [] { return YemekApiService::get("2025-03-04"); }, "GET", "yemek/get", "tarih=2025-03-04");
    row("yemek liste", [] { return YemekApiService::liste("2025-03", QStringLiteral("s")); }, "GET", "yemek/liste",
        "ay=2025-03&since=s");
    // The arguments are date, breakfast, lunch, afternoon, notes. Values passed as {} become
    // explicit JSON nulls, unlike the lesson rows above, where unset fields vanish from the body.
    row("yemek kaydet: absent snack as null, always five keys",
        [] { return YemekApiService::kaydet("2025-03-04", QStringLiteral("Peynir"), QStringLiteral("Çorba"), {}, {}); },
        "POST", "yemek/kaydet", "",
        R"({"tarih":"2025-03-04","kahvalti":"Peynir","ogle":"Çorba","ikindi":null,"notlar":null})");
    // Meals take no class, so the body is just "ay" and "gunler". An empty "notlar" inside a day
    // remains an empty string and is not turned into null as in the single-day call.
    row("yemek topluKaydet",
        [] {
            return YemekApiService::topluKaydet(
                "2025-03", arr(R"([{"tarih":"2025-03-04","kahvalti":"a","ogle":"b","ikindi":"c","notlar":""}])"));
        },
        "POST", "yemek/toplu_kaydet", "",
        R"({"ay":"2025-03","gunler":[{"tarih":"2025-03-04","kahvalti":"a","ogle":"b","ikindi":"c","notlar":""}]})");
    row("yemek sablonGet: no query", [] { return YemekApiService::sablonGet(); }, "GET", "yemek/sablon_get");
    // Same shape as the lesson template without the class: the flag as 1, then the caller's array
    // unchanged.
    row("yemek sablonKaydet",
        [] { return YemekApiService::sablonKaydet(true, arr(R"([{"hafta_gunu":5,"kahvalti":"a","ogle":"b","ikindi":"c","notlar":""}])")); },
        "POST", "yemek/sablon_kaydet", "",
        R"({"aktif":1,"sablon":[{"hafta_gunu":5,"kahvalti":"a","ogle":"b","ikindi":"c","notlar":""}]})");

    row("etkinlik list", [] { return EtkinlikApiService::list("2025-03"); }, "GET", "etkinlik/list.php", "ay=2025-03");
    // The flag and the type are independent. Setting tip to "ozel_gun" does not switch the flag
    // on, so ozel_gun is still sent as 0.
    row("etkinlik kaydet: ozel_gun 0 unless the flag is given, also for a special day",
        [] {
            return EtkinlikApiService::kaydet({.ad = QStringLiteral("Anneler Günü"), .tarih = QStringLiteral("2025-05-11"),
                                               .tip = QStringLiteral("ozel_gun")});
        },
        "POST", "etkinlik/kaydet.php", "", R"({"ad":"Anneler Günü","tarih":"2025-05-11","ozel_gun":0,"tip":"ozel_gun"})");
    // The reverse case: the type is "etkinlik", yet the flag stays 1. Deriving it from tip would
    // lose the mark whenever such an event is edited.
    row("etkinlik kaydet: a stored special-day flag is sent back",
        [] {
            return EtkinlikApiService::kaydet({.id = 4, .ad = QStringLiteral("Pijama günü"), .tarih = QStringLiteral("2025-05-12"),
                                               .tip = QStringLiteral("etkinlik"), .ozelGun = true});
        },
        "POST", "etkinlik/kaydet.php", "", R"({"id":4,"ad":"Pijama günü","tarih":"2025-05-12","ozel_gun":1,"tip":"etkinlik"})");
    // Fixes where the optional keys go: bitis_tarihi and saat before ozel_gun, sinif_id at the
    // end. The time keeps its seconds.
    row("etkinlik kaydet full",
        [] {
            return EtkinlikApiService::kaydet({.id = 3, .ad = QStringLiteral("Piknik"), .aciklama = QStringLiteral("a"),
                                               .tarih = QStringLiteral("2025-05-11"), .bitisTarihi = QStringLiteral("2025-05-12"),
                                               .saat = QStringLiteral("10:00:00"), .tip = QStringLiteral("etkinlik"),
                                               .sinifId = 2});
        },
        "POST", "etkinlik/kaydet.php", "",
        R"({"id":3,"ad":"Piknik","aciklama":"a","tarih":"2025-05-11","bitis_tarihi":"2025-05-12","saat":"10:00:00","ozel_gun":0,"tip":"etkinlik","sinif_id":2})");
    row("etkinlik sil", [] { return EtkinlikApiService::sil(3); }, "POST", "etkinlik/sil.php", "", R"({"id":3})");
    // This path has no .php ending, unlike the list, kaydet and sil calls of the same service.
    row("etkinlik katilimVer", [] { return EtkinlikApiService::katilimVer(3, 7, "geliyor"); }, "POST",
        "etkinlik/katilim_ver", "", R"({"etkinlik_id":3,"cocuk_id":7,"durum":"geliyor"})");

    row("akademik list", [] { return AkademikTakvimApiService::list("2024-2025"); }, "GET", "akademik_takvim/list.php",
        "donem_yili=2024-2025");
    // The unset flag goes out as 0 after tip, whereas the event calendar puts its own flag before
    // tip. Unset end, hours and class are left out.
    row("akademik kaydet: tum_gun absent sent as 0",
        [] {
            return AkademikTakvimApiService::kaydet({.donemYili = QStringLiteral("2024-2025"),
                                                     .baslik = QStringLiteral("Ara tatil"),
                                                     .baslangic = QStringLiteral("2025-01-20"), .tip = QStringLiteral("tatil")});
        },
        "POST", "akademik_takvim/kaydet.php", "",
        R"({"donem_yili":"2024-2025","baslik":"Ara tatil","baslangic":"2025-01-20","tip":"tatil","tum_gun":0})");
    // Hours are sent even when tum_gun is 1; the service does not drop them for an all-day entry.
    // An end date equal to the start is sent too.
    row("akademik kaydet full",
        [] {
            return AkademikTakvimApiService::kaydet(
                {.id = 4, .donemYili = QStringLiteral("2024-2025"), .baslik = QStringLiteral("Gezi"),
                 .aciklama = QStringLiteral("a"), .baslangic = QStringLiteral("2025-04-01"),
                 .bitis = QStringLiteral("2025-04-01"), .tip = QStringLiteral("gezi"), .tumGun = true,
                 .baslangicSaati = QStringLiteral("09:00"), .bitisSaati = QStringLiteral("12:00"), .sinifId = 2});
        },
        "POST", "akademik_takvim/kaydet.php", "",
        R"({"id":4,"donem_yili":"2024-2025","baslik":"Gezi","aciklama":"a","baslangic":"2025-04-01","bitis":"2025-04-01","tip":"gezi","tum_gun":1,"baslangic_saati":"09:00","bitis_saati":"12:00","sinif_id":2})");
    row("akademik sil", [] { return AkademikTakvimApiService::sil(4); }, "POST", "akademik_takvim/sil.php", "", R"({"id":4})");

    // With no class the list is requested without a query; the next row adds sinif_id=2 for the
    // same path.
    row("egitim plan list nursery", [] { return EgitimPlanApiService::list(); }, "GET", "egitim_plan/list.php");
    row("egitim plan list teacher", [] { return EgitimPlanApiService::list(2); }, "GET", "egitim_plan/list.php", "sinif_id=2");
    // The status comes from the caller here and is sent as given. No number is added on its own,
    // in contrast to the sira of an activity.
    row("egitim plan kaydet minimal",
        [] {
            return EgitimPlanApiService::kaydet({.baslik = QStringLiteral("Hafta 1"),
                                                 .haftaBaslangic = QStringLiteral("2025-03-03"), .durum = QStringLiteral("taslak")});
        },
        "POST", "egitim_plan/kaydet.php", "", R"({"baslik":"Hafta 1","hafta_baslangic":"2025-03-03","durum":"taslak"})");
    // The texts for goals and materials sit between tema and durum, and the class closes the body.
    row("egitim plan kaydet full",
        [] {
            return EgitimPlanApiService::kaydet({.id = 1, .baslik = QStringLiteral("Hafta 1"), .aciklama = QStringLiteral("a"),
                                                 .haftaBaslangic = QStringLiteral("2025-03-03"),
                                                 .haftaBitis = QStringLiteral("2025-03-07"), .tema = QStringLiteral("Bahar"),
                                                 .kazanimlar = QStringLiteral("k"), .materyaller = QStringLiteral("m"),
                                                 .durum = QStringLiteral("aktif"), .sinifId = 2});
        },
        "POST", "egitim_plan/kaydet.php", "",
        R"({"id":1,"baslik":"Hafta 1","aciklama":"a","hafta_baslangic":"2025-03-03","hafta_bitis":"2025-03-07","tema":"Bahar","kazanimlar":"k","materyaller":"m","durum":"aktif","sinif_id":2})");
    row("egitim plan sil", [] { return EgitimPlanApiService::sil(1); }, "POST", "egitim_plan/sil.php", "", R"({"id":1})");
    row("aktiviteList", [] { return EgitimPlanApiService::aktiviteList(1); }, "GET", "egitim_plan/aktivite_list.php", "plan_id=1");
    // plan_id ties the activity to its plan, and no id is sent for a new one. sira was not set but
    // still goes out as 0, as with lessons.
    row("aktiviteKaydet minimal",
        [] {
            return EgitimPlanApiService::aktiviteKaydet({.planId = 1, .gun = QStringLiteral("pzt"),
                                                         .etkinlikAdi = QStringLiteral("Boyama"),
                                                         .gelisimAlani = QStringLiteral("sanat")});
        },
        "POST", "egitim_plan/aktivite_kaydet.php", "",
        R"({"plan_id":1,"gun":"pzt","etkinlik_adi":"Boyama","gelisim_alani":"sanat","sira":0})");
    // With an id, both id and plan_id are sent, in that order. The times come before the
    // activity's name and the sort number 2 comes last.
    row("aktiviteKaydet full",
        [] {
            return EgitimPlanApiService::aktiviteKaydet(
                {.id = 6, .planId = 1, .gun = QStringLiteral("sal"), .saatBaslangic = QStringLiteral("10:00"),
                 .saatBitis = QStringLiteral("10:30"), .etkinlikAdi = QStringLiteral("Boyama"),
                 .aciklama = QStringLiteral("a"), .gelisimAlani = QStringLiteral("sanat"), .materyal = QStringLiteral("boya"),
                 .notAlani = QStringLiteral("n"), .sira = 2});
        },
        "POST", "egitim_plan/aktivite_kaydet.php", "",
        R"({"id":6,"plan_id":1,"gun":"sal","saat_baslangic":"10:00","saat_bitis":"10:30","etkinlik_adi":"Boyama","aciklama":"a","gelisim_alani":"sanat","materyal":"boya","not_alani":"n","sira":2})");
    row("aktiviteSil", [] { return EgitimPlanApiService::aktiviteSil(6); }, "POST", "egitim_plan/aktivite_sil.php", "",
        R"({"id":6})");
    // The boolean becomes a number again: true is 1 here, and in the next row false is an explicit
    // 0, so that a mark can be taken back.
    row("aktiviteUygulandi", [] { return EgitimPlanApiService::aktiviteUygulandi(6, true); }, "POST",
        "egitim_plan/aktivite_uygulandi.php", "", R"({"id":6,"uygulandi":1})");
    row("aktiviteUygulandi off", [] { return EgitimPlanApiService::aktiviteUygulandi(6, false); }, "POST",
        "egitim_plan/aktivite_uygulandi.php", "", R"({"id":6,"uygulandi":0})");

    row("toplanti list", [] { return ToplantiApiService::list(); }, "GET", "toplanti/list.php");
    // When no status is set, the service fills in "planlandi" itself, which the education plan
    // rows do not show for their durum.
    row("toplanti kaydet: planlandi without durum",
        [] {
            return ToplantiApiService::kaydet({.baslik = QStringLiteral("Veli toplantısı"),
                                               .tarih = QStringLiteral("2025-03-20"), .tip = QStringLiteral("veli")});
        },
        "POST", "toplanti/kaydet.php", "",
        R"({"baslik":"Veli toplantısı","tarih":"2025-03-20","tip":"veli","durum":"planlandi"})");
    // A status given by the caller replaces that default: "tamamlandi" is sent. The online link
    // must arrive as written, and agenda and decisions follow the class.
    row("toplanti kaydet full",
        [] {
            return ToplantiApiService::kaydet(
                {.id = 2, .baslik = QStringLiteral("T"), .aciklama = QStringLiteral("a"), .tarih = QStringLiteral("2025-03-20"),
                 .baslangic = QStringLiteral("18:00"), .bitis = QStringLiteral("19:00"), .lokasyon = QStringLiteral("Salon"),
                 .onlineLink = QStringLiteral("https://m.example/x"), .tip = QStringLiteral("online"),
                 .durum = QStringLiteral("tamamlandi"), .sinifId = 2, .gundem = QStringLiteral("g"),
                 .kararlar = QStringLiteral("k")});
        },
        "POST", "toplanti/kaydet.php", "",
        R"({"id":2,"baslik":"T","aciklama":"a","tarih":"2025-03-20","baslangic":"18:00","bitis":"19:00","lokasyon":"Salon","online_link":"https://m.example/x","tip":"online","durum":"tamamlandi","sinif_id":2,"gundem":"g","kararlar":"k"})");
    row("toplanti sil", [] { return ToplantiApiService::sil(2); }, "POST", "toplanti/sil.php", "", R"({"id":2})");
    // The meeting's id is called toplanti_id in the participant calls, while kaydet and sil send
    // it as plain id.
    row("katilimcilar", [] { return ToplantiApiService::katilimcilar(2); }, "GET", "toplanti/katilimci_list.php", "toplanti_id=2");
    // Several people are added in one request, as an array of numbers under user_ids.
    row("katilimciEkle", [] { return ToplantiApiService::katilimciEkle(2, {11, 12}); }, "POST",
        "toplanti/katilimci_ekle.php", "", R"({"toplanti_id":2,"user_ids":[11,12]})");
    // Removal handles one person, so the key is the singular user_id with a bare number.
    row("katilimciCikar", [] { return ToplantiApiService::katilimciCikar(2, 11); }, "POST",
        "toplanti/katilimci_cikar.php", "", R"({"toplanti_id":2,"user_id":11})");
    // No user id is passed, and the body must not contain the key at all, not even as 0 or null.
    row("rsvp for oneself", [] { return ToplantiApiService::rsvp(2, "geliyor"); }, "POST", "toplanti/rsvp.php", "",
        R"({"toplanti_id":2,"rsvp":"geliyor"})");
    // The optional third argument adds user_id at the end. The answer text is the caller's and is
    // forwarded unchanged under "rsvp".
    row("rsvp for a participant", [] { return ToplantiApiService::rsvp(2, "katildi", 11); }, "POST", "toplanti/rsvp.php", "",
        R"({"toplanti_id":2,"rsvp":"katildi","user_id":11})");
}

// Makes this file a test program of its own, with its own main(). The .moc include has to name
// this source file.
QTEST_MAIN(tst_PlanlamaApi)
#include "tst_planlama_api.moc"
