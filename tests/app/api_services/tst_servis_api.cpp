// The school bus: management, driver and parent requests.
#include "api_table.h"

#include "app/services/api_services/servis_api_service.h"

using namespace ApiTable;
using S = ServisApiService;

// Qt Test pairs istekler with istekler_data by name: the data slot fills the table, then istekler
// runs check() once per row. A row holds its call as a lambda, so building the table sends nothing
// and a call starts only when its own row runs.
class tst_ServisApi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this slot once, ahead of the data slot and the first row, so the shared backend
    // has been asked for before check() makes a call.
    void initTestCase() { FakeBackend::shared(); }
    void istekler_data();
    void istekler() { check(); }
};

// A row reads: name, call, HTTP method, path, then optionally the query string and the expected
// body. A POST row passes an empty query so that its body lands in the sixth place. Renaming a
// JSON key or changing a default in the service means changing the matching text here.
void tst_ServisApi::istekler_data()
{
    // The columns must be declared before the first row is added, since Qt Test attaches a row's
    // values to columns that already exist.
    columns();
    // The path is needed by the logFotoYukle row alone. The file name chosen here comes back in
    // that row's expected multipart text, so the two must stay equal.
    const QString foto = tempFile(QStringLiteral("teslim.jpg"));

    row("guzergahList", [] { return S::guzergahList(); }, "GET", "servis/guzergah_list.php");
    // An emptied field is sent empty (a number as null), so an edit clears it on the backend.
    row("guzergahKaydet minimal: default direction, active 1, emptied fields sent empty",
        [] { return S::guzergahKaydet({.ad = QStringLiteral("Kuzey")}); }, "POST", "servis/guzergah_kaydet.php", "",
        R"({"ad":"Kuzey","bolge":"","arac_id":null,"sofor_id":null,"rehber_ad":"","rehber_tel":"","yon":"her_iki","kalkis_saati":"","varis_saati":"","aktif":1,"not_alani":""})");
    // With an id the same method edits a record, and the id leads the body; the minimal row above
    // has no id key at all. The flag travels as a number: .aktif = false becomes "aktif":0.
    row("guzergahKaydet full passive",
        [] {
            return S::guzergahKaydet({.id = 1, .ad = QStringLiteral("Kuzey"), .bolge = QStringLiteral("Çankaya"),
                                      .aracId = 2, .soforId = 3, .rehberAd = QStringLiteral("Ayla"),
                                      .rehberTel = QStringLiteral("555"), .yon = QStringLiteral("sabah"),
                                      .kalkisSaati = QStringLiteral("07:30"), .varisSaati = QStringLiteral("08:30"),
                                      .aktif = false, .notAlani = QStringLiteral("n")});
        },
        "POST", "servis/guzergah_kaydet.php", "",
        R"({"id":1,"ad":"Kuzey","bolge":"Çankaya","arac_id":2,"sofor_id":3,"rehber_ad":"Ayla","rehber_tel":"555","yon":"sabah","kalkis_saati":"07:30","varis_saati":"08:30","aktif":0,"not_alani":"n"})");
    row("guzergahSil", [] { return S::guzergahSil(1); }, "POST", "servis/guzergah_sil.php", "", R"({"id":1})");
    row("araclarList", [] { return S::araclarList(); }, "GET", "servis/araclar_list.php");
    // Neither id nor aktif is given. The id is left out of the body, while aktif still goes out as
    // 1, so a new vehicle is active unless the caller says otherwise.
    row("aracKaydet",
        [] {
            return S::aracKaydet({.plaka = QStringLiteral("06 ABC 12"), .markaModel = QStringLiteral("Minibüs"),
                                  .kapasite = 16, .modelYili = 2020, .muayeneTarihi = QStringLiteral("2025-06-01"),
                                  .sigortaTarihi = QStringLiteral("2025-07-01"), .notAlani = QStringLiteral("n")});
        },
        "POST", "servis/araclar_kaydet.php", "",
        R"({"plaka":"06 ABC 12","marka_model":"Minibüs","kapasite":16,"model_yili":2020,"muayene_tarihi":"2025-06-01","sigorta_tarihi":"2025-07-01","aktif":1,"not_alani":"n"})");
    row("aracSil", [] { return S::aracSil(2); }, "POST", "servis/araclar_sil.php", "", R"({"id":2})");
    row("soforlerList", [] { return S::soforlerList(); }, "GET", "servis/soforler_list.php");
    // No password leaves the login's password as it is; every other emptied field is sent empty.
    row("soforKaydet minimal: emptied fields sent empty, no password", [] { return S::soforKaydet({.adSoyad = QStringLiteral("Veli Şen"), .aktif = false}); },
        "POST", "servis/soforler_kaydet.php", "",
        R"({"ad_soyad":"Veli Şen","telefon":"","tc_no":"","ehliyet_sinifi":"","ehliyet_tarihi":"","srcsbelge_no":"","aktif":0,"not_alani":""})");
    // Here sifre is set and is added as the last key; aktif is not named and falls back to 1,
    // where the minimal row sends 0.
    row("soforKaydet full",
        [] {
            return S::soforKaydet({.id = 3, .adSoyad = QStringLiteral("Veli Şen"), .telefon = QStringLiteral("555"),
                                   .tcNo = QStringLiteral("1"), .ehliyetSinifi = QStringLiteral("D"),
                                   .ehliyetTarihi = QStringLiteral("2010-01-01"), .srcsbelgeNo = QStringLiteral("S1"),
                                   .notAlani = QStringLiteral("n"), .sifre = QStringLiteral("s3cret")});
        },
        "POST", "servis/soforler_kaydet.php", "",
        R"({"id":3,"ad_soyad":"Veli Şen","telefon":"555","tc_no":"1","ehliyet_sinifi":"D","ehliyet_tarihi":"2010-01-01","srcsbelge_no":"S1","aktif":1,"not_alani":"n","sifre":"s3cret"})");
    row("soforSil", [] { return S::soforSil(3); }, "POST", "servis/soforler_sil.php", "", R"({"id":3})");
    row("guzergahCocuklari", [] { return S::guzergahCocuklari(1); }, "GET", "servis/cocuk_list.php", "guzergah_id=1");
    row("cocukEkle: position 0 and both directions always",
        [] { return S::cocukEkle({.guzergahId = 1, .cocukId = 3}); }, "POST", "servis/cocuk_ekle.php", "",
        R"({"guzergah_id":1,"cocuk_id":3,"sira":0,"tip":"her_iki"})");
    // Compared with the row above, the stop, the two times and the coordinates appear because they
    // were given. The caller sets neither sira nor tip, and both are still sent with their
    // defaults.
    row("cocukEkle full",
        [] {
            return S::cocukEkle({.guzergahId = 1, .cocukId = 3, .binmeNoktasi = QStringLiteral("Market önü"),
                                 .binmeSaati = QStringLiteral("07:40"), .inmeSaati = QStringLiteral("17:10"),
                                 .binmeLat = 39.9, .binmeLng = 32.8});
        },
        "POST", "servis/cocuk_ekle.php", "",
        R"({"guzergah_id":1,"cocuk_id":3,"sira":0,"binme_noktasi":"Market önü","binme_saati":"07:40","inme_saati":"17:10","binme_lat":39.9,"binme_lng":32.8,"tip":"her_iki"})");
    // yeniAtama = false turns the rules round: sira and tip disappear from the body, while unset
    // texts go out as "" and unset coordinates as null. In a first assignment those unset fields
    // are left out instead.
    row("cocukEkle rewrite: place and ride type kept, a removed point sent as null",
        [] {
            return S::cocukEkle({.guzergahId = 1, .cocukId = 3, .binmeSaati = QStringLiteral("07:40"), .yeniAtama = false});
        },
        "POST", "servis/cocuk_ekle.php", "",
        R"({"guzergah_id":1,"cocuk_id":3,"binme_noktasi":"","binme_saati":"07:40","inme_saati":"","binme_lat":null,"binme_lng":null})");
    row("cocukCikar", [] { return S::cocukCikar(1, 3); }, "POST", "servis/cocuk_cikar.php", "",
        R"({"guzergah_id":1,"cocuk_id":3})");
    row("logList management", [] { return S::logList({.tarih = QStringLiteral("2025-03-04")}); }, "GET",
        "servis/log_list.php", "tarih=2025-03-04");
    // One method serves three kinds of caller, and the query holds just the filters that were set.
    // Here that gives a child and a date range, with no tarih; the driver's row sends a route
    // alone.
    row("logList parent",
        [] {
            return S::logList({.cocukId = 3, .baslangic = QStringLiteral("2025-02-18"), .bitis = QStringLiteral("2025-03-04")});
        },
        "GET", "servis/log_list.php", "cocuk_id=3&baslangic=2025-02-18&bitis=2025-03-04");
    row("logList driver", [] { return S::logList({.guzergahId = 1}); }, "GET", "servis/log_list.php", "guzergah_id=1");
    row("logKaydet management: date and time, no coordinates",
        [] {
            return S::logKaydet({.guzergahId = 1, .cocukId = 3, .tarih = QStringLiteral("2025-03-04"),
                                 .yon = QStringLiteral("sabah"), .durum = QStringLiteral("gelmedi"),
                                 .saat = QStringLiteral("07:45")});
        },
        "POST", "servis/log_kaydet.php", "",
        R"({"guzergah_id":1,"cocuk_id":3,"tarih":"2025-03-04","yon":"sabah","durum":"gelmedi","saat":"07:45"})");
    // The keys tarih and saat vanish when they are not given, as the coordinates do in the row
    // before, so an unset field is told apart from an empty one.
    row("logKaydet driver: coordinates, no date or time",
        [] {
            return S::logKaydet({.guzergahId = 1, .cocukId = 3, .yon = QStringLiteral("aksam"),
                                 .durum = QStringLiteral("birakildi"), .konumLat = 39.91, .konumLng = 32.85,
                                 .notAlani = QStringLiteral("n"), .teslimAlan = QStringLiteral("Anne")});
        },
        "POST", "servis/log_kaydet.php", "",
        R"({"guzergah_id":1,"cocuk_id":3,"yon":"aksam","durum":"birakildi","konum_lat":39.91,"konum_lng":32.85,"not_alani":"n","teslim_alan":"Anne"})");
    row("canliTumServis", [] { return S::canliTumServis(); }, "GET", "servis/canli_tum.php");
    row("konumGecmisi today: no tarih", [] { return S::konumGecmisi(1); }, "GET", "servis/konum_gecmisi.php", "guzergah_id=1");
    row("konumGecmisi day", [] { return S::konumGecmisi(1, QStringLiteral("2025-03-03")); }, "GET",
        "servis/konum_gecmisi.php", "guzergah_id=1&tarih=2025-03-03");
    row("seferList", [] { return S::seferList(20); }, "GET", "servis/sefer_list.php", "limit=20");
    row("aracDurumList", [] { return S::aracDurumList(30); }, "GET", "servis/arac_durum_list.php", "limit=30");
    row("servisRaporu", [] { return S::servisRaporu(); }, "GET", "servis/rapor.php");

    row("soforGuzergahlarim: the same request as guzergahList", [] { return S::soforGuzergahlarim(); }, "GET",
        "servis/guzergah_list.php");
    row("seferBaslat", [] { return S::seferBaslat(1, "sabah"); }, "POST", "servis/sefer_baslat.php", "",
        R"({"guzergah_id":1,"yon":"sabah"})");
    // The doubles keep a decimal part, so 32.0 is written as 32.0, while the int 42 stays 42. The
    // fifth argument, the direction "sabah", travels under the key hareket and the sixth under
    // durum.
    row("canliKonumSet: decimals, integer speed, key order",
        [] { return S::canliKonumSet(1, 39.9, 32.0, 42, "sabah", "hareket_halinde"); }, "POST",
        "servis/canli_konum_set.php", "",
        R"({"guzergah_id":1,"lat":39.9,"lng":32.0,"hiz_kmh":42,"hareket":"sabah","durum":"hareket_halinde"})");
    row("seferBitir: iptal as JSON false", [] { return S::seferBitir(8); }, "POST", "servis/sefer_bitir.php", "",
        R"({"id":8,"iptal":false})");
    row("acilBildir", [] { return S::acilBildir(1, "ariza"); }, "POST", "servis/acil.php", "", R"({"guzergah_id":1,"tip":"ariza"})");
    // foto is captured by value because the lambda runs after istekler_data has returned; a
    // reference to that local would dangle by then.
    row("logFotoYukle: log_id as a text field", [foto] { return S::logFotoYukle(55, foto); }, "POST", "servis/log_foto.php",
        "", "multipart:log_id=55&foto=@teslim.jpg");
    // The whole numbers 120500 and 40 arrive as 120500.0 and 40.0 because these amounts are sent
    // as doubles. The fault row below sets none of them and its body has none of their keys.
    row("aracDurumKaydet fuel",
        [] { return S::aracDurumKaydet({.aracId = 2, .tip = QStringLiteral("yakit"), .km = 120500, .yakitLitre = 40, .yakitTutar = 1800.5}); },
        "POST", "servis/arac_durum_kaydet.php", "",
        R"({"arac_id":2,"tip":"yakit","km":120500.0,"yakit_litre":40.0,"yakit_tutar":1800.5})");
    row("aracDurumKaydet fault", [] { return S::aracDurumKaydet({.aracId = 2, .tip = QStringLiteral("ariza"), .notAlani = QStringLiteral("fren")}); },
        "POST", "servis/arac_durum_kaydet.php", "", R"({"arac_id":2,"tip":"ariza","not_alani":"fren"})");

    row("canliKonumGet", [] { return S::canliKonumGet(3); }, "GET", "servis/canli_konum_get.php", "cocuk_id=3");
    row("izinList", [] { return S::izinList(); }, "GET", "servis/izin_list.php");
    // Without a fourth argument the body has no sebep key; the next row passes "hasta" and the key
    // appears at the end.
    row("izinEkle", [] { return S::izinEkle(3, "2025-03-05", "sabah"); }, "POST", "servis/izin_ekle.php", "",
        R"({"cocuk_id":3,"tarih":"2025-03-05","yon":"sabah"})");
    row("izinEkle reason", [] { return S::izinEkle(3, "2025-03-05", "her_iki", QStringLiteral("hasta")); }, "POST",
        "servis/izin_ekle.php", "", R"({"cocuk_id":3,"tarih":"2025-03-05","yon":"her_iki","sebep":"hasta"})");
    row("izinSil", [] { return S::izinSil(6); }, "POST", "servis/izin_sil.php", "", R"({"id":6})");
    row("binmeTalep", [] { return S::binmeTalep(3, "Kuzey güzergahına alınabilir mi?"); }, "POST",
        "servis/binme_talep.php", "", R"({"cocuk_id":3,"mesaj":"Kuzey güzergahına alınabilir mi?"})");
}

// The class is declared in this .cpp, so its moc output is included at the end. Without that
// include the meta-object code for Q_OBJECT is not compiled and the program does not link.
QTEST_MAIN(tst_ServisApi)
#include "tst_servis_api.moc"
