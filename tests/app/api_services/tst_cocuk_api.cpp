// Children, the teacher's classes, pick-up persons and permissions, meeting requests.
#include "api_table.h"

#include "app/services/api_services/cocuklar_api_service.h"
#include "app/services/api_services/gorusmeler_api_service.h"
#include "app/services/api_services/ogretmen_api_service.h"
#include "app/services/api_services/teslim_izin_api_service.h"
#include "app/services/api_services/teslim_yetkili_api_service.h"

using namespace ApiTable;

// Checks requests alone: the calls in this table return the envelope themselves, so none of them
// needs the yanitla wrapper, and check() also compares the envelope each one hands back.
class tst_CocukApi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before it builds the table, so the fake is requested ahead of the
    // first row.
    void initTestCase() { FakeBackend::shared(); }
    void istekler_data();
    void istekler() { check(); }
};

void tst_CocukApi::istekler_data()
{
    columns();
    // Written while the table is built, because the rows run later and the upload has to find the
    // file then. The directory behind tempFile is static and outlives the table function.
    const QString foto = tempFile(QStringLiteral("cocuk.jpg"));

    // With no filter given the query must be empty, not a list of empty keys.
    row("cocuklar list without argument", [] { return CocuklarApiService::list(); }, "GET", "cocuklar/list");
    // The query is compared after decoding, so the space in the stamp appears as a plain space
    // whatever encoding went over the wire. The class comes before the stamp.
    row("cocuklar list class and stamp",
        [] { return CocuklarApiService::list({.sinifId = 2, .since = QStringLiteral("2025-01-01 00:00:00")}); }, "GET",
        "cocuklar/list", "sinif_id=2&since=2025-01-01 00:00:00");
    row("veliler", [] { return CocuklarApiService::veliler(3); }, "GET", "cocuklar/veliler", "cocuk_id=3");
    row("veliOzet", [] { return CocuklarApiService::veliOzet(); }, "GET", "cocuklar/veli_ozet");
    // The map given by the caller is the body: no key is added, dropped or moved.
    row("create map unchanged", [] { return CocuklarApiService::create(obj(R"({"ad":"Ada","soyad":"Kaya","cinsiyet":"kiz"})")); },
        "POST", "cocuklar/create", "", R"({"ad":"Ada","soyad":"Kaya","cinsiyet":"kiz"})");
    // The id is a separate argument and has to land in front of the map's own keys. Objects are
    // compared in wire order, so appending it as {"ad":"Ada","id":3} would fail.
    row("update id first", [] { return CocuklarApiService::update(3, obj(R"({"ad":"Ada"})")); }, "POST",
        "cocuklar/update", "", R"({"id":3,"ad":"Ada"})");
    row("delete", [] { return CocuklarApiService::delete_(3); }, "POST", "cocuklar/delete", "", R"({"id":3})");
    // Capturing the path by value means this lambda can't become a function pointer, so TableCall
    // stores it in its std::function. The expected text shows the file part by its bare name, not
    // its full path, and the content is not compared.
    row("uploadFoto", [foto] { return CocuklarApiService::uploadFoto(3, foto); }, "POST", "cocuklar/foto", "",
        "multipart:id=3&foto=@cocuk.jpg");
    // Health fields that are not given go out as empty texts instead of being left out. The row
    // pins all six, so a field the caller forgets to fill reaches the server as an empty value.
    row("veliSaglikGuncelle every field emptied",
        [] { return CocuklarApiService::veliSaglikGuncelle({.cocukId = 3}); }, "POST", "cocuklar/veli_guncelle", "",
        R"({"cocuk_id":3,"kan_grubu":"","alerjiler":"","kronik":"","ilaclar":"","acil_kisi":"","acil_telefon":""})");
    row("veliSaglikGuncelle",
        [] {
            // A field set to {} and a field not mentioned look the same on the wire: kronik and
            // ilaclar are both sent as "".
            return CocuklarApiService::veliSaglikGuncelle({.cocukId = 3, .kanGrubu = QStringLiteral("A Rh+"),
                                                           .alerjiler = QStringLiteral("fıstık"), .kronik = {},
                                                           .ilaclar = {}, .acilKisi = QStringLiteral("Ayşe"),
                                                           .acilTelefon = QStringLiteral("555")});
        },
        "POST", "cocuklar/veli_guncelle", "",
        R"({"cocuk_id":3,"kan_grubu":"A Rh+","alerjiler":"fıstık","kronik":"","ilaclar":"","acil_kisi":"Ayşe","acil_telefon":"555"})");

    // Paths are compared exactly after the /api/ prefix, so the .php ending is part of the
    // contract for this endpoint.
    row("ogretmen siniflar", [] { return OgretmenApiService::siniflar(); }, "GET", "ogretmen/siniflar.php");

    row("teslim yetkili list", [] { return TeslimYetkiliApiService::list(3); }, "GET", "cocuklar/teslim_yetkili/list",
        "cocuk_id=3");
    // An unset id marks a new person and must be absent, not 0 or null. The unset relation and
    // phone are dropped in the same way.
    row("teslim yetkili kaydet new: no id key",
        [] { return TeslimYetkiliApiService::kaydet({.cocukId = 3, .adSoyad = QStringLiteral("Mehmet Kaya")}); }, "POST",
        "cocuklar/teslim_yetkili/kaydet", "", R"({"cocuk_id":3,"ad_soyad":"Mehmet Kaya"})");
    // With an id the same call changes an existing person, and the id leads the body.
    row("teslim yetkili kaydet update",
        [] {
            return TeslimYetkiliApiService::kaydet({.id = 4, .cocukId = 3, .adSoyad = QStringLiteral("Mehmet Kaya"),
                                                    .yakinlik = QStringLiteral("dede"), .telefon = QStringLiteral("555")});
        },
        "POST", "cocuklar/teslim_yetkili/kaydet", "",
        R"({"id":4,"cocuk_id":3,"ad_soyad":"Mehmet Kaya","yakinlik":"dede","telefon":"555"})");
    row("teslim yetkili sil", [] { return TeslimYetkiliApiService::sil(4); }, "POST", "cocuklar/teslim_yetkili/sil", "",
        R"({"id":4})");

    // By default expired permissions are included, and the flag is left out rather than sent as 0;
    // passing true in the next row adds sadece_gecerli=1.
    row("teslim izin list all: no sadece_gecerli", [] { return TeslimIzinApiService::list(3); }, "GET",
        "cocuklar/teslim_izin/list", "cocuk_id=3");
    row("teslim izin list valid now", [] { return TeslimIzinApiService::list(3, true); }, "GET",
        "cocuklar/teslim_izin/list", "cocuk_id=3&sadece_gecerli=1");
    // Just the four fields given are sent. Relation, phone and explanation have no key at all, in
    // contrast to the health update above, where unset fields become empty texts.
    row("teslim izin olustur minimal",
        [] {
            return TeslimIzinApiService::olustur({.cocukId = 3, .adSoyad = QStringLiteral("Zeynep"),
                                                  .baslangic = QStringLiteral("2025-03-01"),
                                                  .bitis = QStringLiteral("2025-03-02")});
        },
        "POST", "cocuklar/teslim_izin/olustur", "",
        R"({"cocuk_id":3,"ad_soyad":"Zeynep","baslangic":"2025-03-01","bitis":"2025-03-02"})");
    // The optional keys take their places between the required ones: relation and phone come
    // before the dates, and the explanation closes the body.
    row("teslim izin olustur full",
        [] {
            return TeslimIzinApiService::olustur({.cocukId = 3, .adSoyad = QStringLiteral("Zeynep"),
                                                  .yakinlik = QStringLiteral("teyze"), .telefon = QStringLiteral("555"),
                                                  .baslangic = QStringLiteral("2025-03-01"),
                                                  .bitis = QStringLiteral("2025-03-02"), .aciklama = QStringLiteral("not")});
        },
        "POST", "cocuklar/teslim_izin/olustur", "",
        R"({"cocuk_id":3,"ad_soyad":"Zeynep","yakinlik":"teyze","telefon":"555","baslangic":"2025-03-01","bitis":"2025-03-02","aciklama":"not"})");
    row("teslim izin iptal", [] { return TeslimIzinApiService::iptal(5); }, "POST", "cocuklar/teslim_izin/iptal", "",
        R"({"id":5})");

    // The filter argument can be left out entirely, which yields no query.
    row("gorusmeler list all", [] { return GorusmelerApiService::list(); }, "GET", "gorusmeler/list");
    row("gorusmeler list open", [] { return GorusmelerApiService::list({.durum = QStringLiteral("beklemede")}); }, "GET",
        "gorusmeler/list", "durum=beklemede");
    // Pins the order month, child, stamp. A number such as the child's id is written as plain
    // digits in the query.
    row("gorusmeler list parent",
        [] {
            return GorusmelerApiService::list({.ay = QStringLiteral("2025-03"), .cocukId = 3, .since = QStringLiteral("s")});
        },
        "GET", "gorusmeler/list", "ay=2025-03&cocuk_id=3&since=s");
    row("gorusmeler personel", [] { return GorusmelerApiService::personel(); }, "GET", "gorusmeler/personel");
    // The stamp is passed on as the text it is; "s" is no date, and the row expects it unchanged.
    row("gorusmeler personel since", [] { return GorusmelerApiService::personel(QStringLiteral("s")); }, "GET",
        "gorusmeler/personel", "since=s");
    // A request without a child omits cocuk_id, so the server is not handed a child with id 0.
    row("talepOlustur without child",
        [] { return GorusmelerApiService::talepOlustur({.hedefId = 6, .tarih = QStringLiteral("2025-03-10")}); }, "POST",
        "gorusmeler/talep_olustur", "", R"({"hedef_id":6,"tarih":"2025-03-10"})");
    // The child goes last here, although it leads the body in the pick-up calls, and the fields of
    // the initialiser follow that same order.
    row("talepOlustur full",
        [] {
            return GorusmelerApiService::talepOlustur({.hedefId = 6, .tarih = QStringLiteral("2025-03-10"),
                                                       .saat = QStringLiteral("10:30"), .konu = QStringLiteral("Uyum"),
                                                       .mesaj = QStringLiteral("Görüşelim"), .cocukId = 3});
        },
        "POST", "gorusmeler/talep_olustur", "",
        R"({"hedef_id":6,"tarih":"2025-03-10","saat":"10:30","konu":"Uyum","mesaj":"Görüşelim","cocuk_id":3})");
    // A teacher's request names the child and has no hedef_id, and it goes to an endpoint of its
    // own. The unset time and message are left out.
    row("ogretmenTalep",
        [] {
            return GorusmelerApiService::ogretmenTalep({.cocukId = 3, .tarih = QStringLiteral("2025-03-10"),
                                                        .konu = QStringLiteral("Gelişim")});
        },
        "POST", "gorusmeler/ogretmen_talep", "", R"({"cocuk_id":3,"tarih":"2025-03-10","konu":"Gelişim"})");
    // The decision is passed as a text and sent as given; the reason becomes red_nedeni behind it.
    row("yanitla refusal with reason",
        [] { return GorusmelerApiService::yanitla(7, "reddedildi", QStringLiteral("Uygun değil")); }, "POST",
        "gorusmeler/yanitla", "", R"({"id":7,"durum":"reddedildi","red_nedeni":"Uygun değil"})");
    // Without a reason the key is dropped, so an approval carries just the id and the decision.
    row("yanitla", [] { return GorusmelerApiService::yanitla(7, "onaylandi"); }, "POST", "gorusmeler/yanitla", "",
        R"({"id":7,"durum":"onaylandi"})");
    row("iptalEt", [] { return GorusmelerApiService::iptalEt(7); }, "POST", "gorusmeler/iptal", "", R"({"id":7})");
}

// Q_OBJECT sits in a source file here, so the moc output is included below, after the class it
// describes.
QTEST_MAIN(tst_CocukApi)
#include "tst_cocuk_api.moc"
