// Announcements, bulletins, polls, the contact card, the staff showcase, the arrival bell,
// teachers' requests and the general registers.
#include "api_table.h"

#include "app/services/api_services/duyuru_api_service.h"
#include "app/services/api_services/iletisim_api_service.h"
#include "app/services/api_services/kadromuz_api_service.h"
#include "app/services/api_services/kres_genel_api_service.h"
#include "app/services/api_services/kurum_zili_api_service.h"
#include "app/services/api_services/personel_talep_api_service.h"

using namespace ApiTable;

// This class checks outgoing requests only and has no conversion table. Qt Test fills the rows
// from istekler_data and then runs istekler once for each. Several services here treat an unset
// value differently, leaving the key out, sending null or sending empty text, so the rows of one
// service are no guide to another.
class tst_IletisimApi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, ahead of the rows, to obtain the shared backend.
    void initTestCase() { FakeBackend::shared(); }
    void istekler_data();
    void istekler() { check(); }
};

// Rows give the name, the call, method, path, query and body, with "" holding the place of an
// unused query. Rows named minimal or defaults show which keys must be absent, which matters as
// much as the ones present.
void tst_IletisimApi::istekler_data()
{
    columns();
    // The names given to these files reappear after the @ in the expected multipart text, so a
    // rename must be made in both places.
    const QString pdf = tempFile(QStringLiteral("bulten.pdf"));
    const QString logo = tempFile(QStringLiteral("logo.png"));
    const QString foto = tempFile(QStringLiteral("kapi.jpg"));

    row("duyuru list", [] { return DuyuruApiService::list(); }, "GET", "duyuru/list");
    row("duyuru list since", [] { return DuyuruApiService::list(QStringLiteral("s")); }, "GET", "duyuru/list", "since=s");
    // A missing sinif_id is what addresses the whole institution, so the key must not be sent as
    // null or 0.
    row("duyuru kaydet whole institution: exactly two keys", [] { return DuyuruApiService::kaydet("Tatil", "Pazartesi tatil"); },
        "POST", "duyuru/kaydet", "", R"({"baslik":"Tatil","icerik":"Pazartesi tatil"})");
    row("duyuru kaydet class", [] { return DuyuruApiService::kaydet("B", "İ", 2); }, "POST", "duyuru/kaydet", "",
        R"({"baslik":"B","icerik":"İ","sinif_id":2})");
    // The empty third argument skips the class, and 1 then goes to kres_id. Without the braces it
    // would be taken as the class.
    row("duyuru kaydet administrators", [] { return DuyuruApiService::kaydet("B", "İ", {}, 1); }, "POST", "duyuru/kaydet",
        "", R"({"baslik":"B","icerik":"İ","kres_id":1})");
    row("duyuru sil", [] { return DuyuruApiService::sil(4); }, "POST", "duyuru/sil", "", R"({"id":4})");
    // The id comes first in the call and the type second.
    row("duyuru okundu bulletin", [] { return DuyuruApiService::okundu(4, "bulten"); }, "POST", "duyuru/okundu", "",
        R"({"tip":"bulten","id":4})");

    row("bulten list", [] { return BultenApiService::list(); }, "GET", "bulten/list");
    // No id is sent for a new bulletin; the rows that edit one carry it.
    row("bulten kaydet minimal", [] { return BultenApiService::kaydet({.baslik = QStringLiteral("Mart")}); }, "POST",
        "bulten/kaydet", "", R"({"baslik":"Mart"})");
    row("bulten kaydet full",
        [] {
            return BultenApiService::kaydet({.id = 3, .baslik = QStringLiteral("Mart"), .aciklama = QStringLiteral("a"),
                                             .pdfUrl = QStringLiteral("/b.pdf"), .sinifId = 2});
        },
        "POST", "bulten/kaydet", "", R"({"id":3,"baslik":"Mart","aciklama":"a","pdf_url":"/b.pdf","sinif_id":2})");
    // tumAlanlar turns an unset description and class into explicit nulls, where the minimal row
    // leaves the keys out. An edit needs this to clear a value. The unset pdf_url is still left
    // out, so this call does not send a null for the PDF.
    row("bulten kaydet edit: a cleared description and the whole nursery go as null",
        [] { return BultenApiService::kaydet({.id = 3, .baslik = QStringLiteral("Mart"), .tumAlanlar = true}); }, "POST", "bulten/kaydet", "",
        R"({"id":3,"baslik":"Mart","aciklama":null,"sinif_id":null})");
    row("bulten uploadPdf small file: one multipart request, no other field",
        [pdf] { return BultenApiService::uploadPdf(pdf); }, "POST", "bulten/pdf_upload", "", "multipart:file=@bulten.pdf");
    row("bulten sil", [] { return BultenApiService::sil(3); }, "POST", "bulten/sil", "", R"({"id":3})");

    row("anket list", [] { return AnketApiService::list(); }, "GET", "anket/list");
    // Four options go in and two come out: " Müze " is trimmed, while the null string and the one
    // made of blanks are dropped. The flags are sent as the numbers 0 and 1, not as JSON booleans.
    row("anket kaydet defaults: aktif 1, other flags 0, options trimmed",
        [] {
            return AnketApiService::kaydet({.baslik = QStringLiteral("Gezi yeri?"),
                                            .secenekler = {QStringLiteral(" Müze "), QString(), QStringLiteral("Park"),
                                                           QStringLiteral("  ")}});
        },
        "POST", "anket/kaydet", "",
        R"({"baslik":"Gezi yeri?","coklu_secim":0,"serbest_yorum_aktif":0,"aktif":1,"secenekler":["Müze","Park"]})");
    // All three flags are the reverse of their defaults, so a flag that ignored its argument would
    // show. The deadline is a QDate and is sent as 2025-03-09.
    row("anket kaydet full",
        [] {
            return AnketApiService::kaydet({.id = 5, .baslik = QStringLiteral("S"), .aciklama = QStringLiteral("a"),
                                            .sonOyTarihi = QDate(2025, 3, 9), .cokluSecim = true,
                                            .serbestYorumAktif = true, .aktif = false, .sinifId = 2,
                                            .secenekler = {QStringLiteral("A"), QStringLiteral("B")}});
        },
        "POST", "anket/kaydet", "",
        R"({"id":5,"baslik":"S","aciklama":"a","son_oy_tarihi":"2025-03-09","coklu_secim":1,"serbest_yorum_aktif":1,"aktif":0,"sinif_id":2,"secenekler":["A","B"]})");
    // Three unset values become null, but the flags keep their ordinary defaults of 0, 0 and 1. An
    // edit that does not set aktif therefore sends 1 and would not keep a poll closed by itself.
    row("anket kaydet edit: cleared description, deadline and class go as null",
        [] { return AnketApiService::kaydet({.id = 5, .baslik = QStringLiteral("S"), .secenekler = {QStringLiteral("A"), QStringLiteral("B")}, .tumAlanlar = true}); },
        "POST", "anket/kaydet", "",
        R"({"id":5,"baslik":"S","aciklama":null,"son_oy_tarihi":null,"coklu_secim":0,"serbest_yorum_aktif":0,"aktif":1,"sinif_id":null,"secenekler":["A","B"]})");
    row("anket sil", [] { return AnketApiService::sil(5); }, "POST", "anket/sil", "", R"({"id":5})");
    // The choices are sent as an array even when there is one, as the next row shows with [1].
    row("anket oyVer", [] { return AnketApiService::oyVer(5, {1, 3}); }, "POST", "anket/oy_ver", "",
        R"({"anket_id":5,"secenek_ids":[1,3]})");
    row("anket oyVer comment", [] { return AnketApiService::oyVer(5, {1}, QStringLiteral("iyi")); }, "POST",
        "anket/oy_ver", "", R"({"anket_id":5,"secenek_ids":[1],"yorum_metni":"iyi"})");
    row("anket katilim", [] { return AnketApiService::katilim(5); }, "GET", "anket/katilim", "anket_id=5");

    row("iletisim get", [] { return IletisimApiService::get(); }, "GET", "iletisim/get");
    // An empty hakkinda is sent as "" and not dropped, while the unset coordinates leave no key
    // behind.
    row("iletisim update without coordinates",
        [] {
            return IletisimApiService::update({.ad = QStringLiteral("Papatya"), .telefon = QStringLiteral("555"),
                                               .email = QStringLiteral("a@b.c"), .adres = QStringLiteral("Cad."),
                                               .il = QStringLiteral("Ankara"), .ilce = QStringLiteral("Çankaya"),
                                               .hakkinda = QString()});
        },
        "POST", "iletisim/update", "",
        R"({"ad":"Papatya","telefon":"555","email":"a@b.c","adres":"Cad.","il":"Ankara","ilce":"Çankaya","hakkinda":""})");
    // Text members that were not set are sent as empty strings, unlike in the bulletin and poll
    // calls. A caller changing one field must therefore fill in the others with their current
    // values, or the body will carry blanks for them. The coordinates must stay numbers and not
    // become text.
    row("iletisim update coordinates as numbers",
        [] {
            return IletisimApiService::update({.ad = QStringLiteral("P"), .hakkinda = QStringLiteral("h"),
                                               .latitude = 39.92, .longitude = 32.85});
        },
        "POST", "iletisim/update", "",
        R"({"ad":"P","telefon":"","email":"","adres":"","il":"","ilce":"","hakkinda":"h","latitude":39.92,"longitude":32.85})");
    // The second argument becomes the tip field, and the file part is called file.
    row("iletisim uploadLogo", [logo] { return IletisimApiService::uploadLogo(logo, "kapak"); }, "POST",
        "iletisim/logo_upload", "", "multipart:tip=kapak&file=@logo.png");

    row("kadromuz list", [] { return KadromuzApiService::list(); }, "GET", "kadromuz/list");
    // The empty second argument means the visibility is not touched, so its key has to be absent;
    // sending 0 would be a value of its own.
    row("kadromuz update title only: no kadromuz_gizle",
        [] { return KadromuzApiService::update(6, {}, QStringLiteral("Müdire")); }, "POST", "kadromuz/update", "",
        R"({"user_id":6,"kadromuz_unvan":"Müdire"})");
    // The flag is sent as the number 1, and the unset title is left out.
    row("kadromuz update hide", [] { return KadromuzApiService::update(6, true); }, "POST", "kadromuz/update", "",
        R"({"user_id":6,"kadromuz_gizle":1})");
    // The position in the array carries the order, so the ids must not be sorted on the way.
    row("kadromuz reorder", [] { return KadromuzApiService::reorder({6, 2, 9}); }, "POST", "kadromuz/reorder", "",
        R"({"order":[6,2,9]})");

    // A limit of 30 is sent even when the caller gives none, but there is no offset here, unlike
    // in the feed and notification lists.
    row("kurum zili list: limit always", [] { return KurumZiliApiService::list(); }, "GET", "kurum_zili/list", "limit=30");
    row("kurum zili list teacher", [] { return KurumZiliApiService::list(50); }, "GET", "kurum_zili/list", "limit=50");
    // The photo decides the form of the whole request: without one the fields are a JSON object
    // and the numbers stay numbers.
    row("kurum zili olustur without photo: JSON",
        [] { return KurumZiliApiService::olustur({.cocukId = 3, .yon = QStringLiteral("alma"), .etaDakika = 10}); },
        "POST", "kurum_zili/olustur", "", R"({"cocuk_id":3,"yon":"alma","eta_dakika":10})");
    row("kurum zili olustur with note",
        [] {
            return KurumZiliApiService::olustur({.cocukId = 3, .yon = QStringLiteral("teslim"), .etaDakika = 5,
                                                 .aciklama = QStringLiteral("kapıdayız")});
        },
        "POST", "kurum_zili/olustur", "", R"({"cocuk_id":3,"yon":"teslim","eta_dakika":5,"aciklama":"kapıdayız"})");
    // With a photo the same path receives multipart data, where cocuk_id and eta_dakika become
    // text. A field added to this call has to be written in both forms, or it will be lost in one
    // of them.
    row("kurum zili olustur with photo: multipart text fields",
        [foto] {
            return KurumZiliApiService::olustur({.cocukId = 3, .yon = QStringLiteral("alma"), .etaDakika = 15,
                                                 .aciklama = QStringLiteral("n"), .fotoPath = foto});
        },
        "POST", "kurum_zili/olustur", "", "multipart:cocuk_id=3&yon=alma&eta_dakika=15&aciklama=n&foto=@kapi.jpg");
    row("kurum zili durumGuncelle", [] { return KurumZiliApiService::durumGuncelle(4, "goruldu"); }, "POST",
        "kurum_zili/durum_guncelle", "", R"({"id":4,"durum":"goruldu"})");

    row("talep list", [] { return PersonelTalepApiService::list(); }, "GET", "ogretmen/talep/list");
    // The message and the two dates are optional, and leaving them out removes their keys.
    row("talep olustur general", [] { return PersonelTalepApiService::olustur("genel", "Tahta"); }, "POST",
        "ogretmen/talep/olustur", "", R"({"tip":"genel","baslik":"Tahta"})");
    // The dates are plain text here, passed through in the form the caller gives them.
    row("talep olustur leave",
        [] {
            return PersonelTalepApiService::olustur("izin", "Yıllık", QStringLiteral("m"), QStringLiteral("2025-04-01"),
                                                    QStringLiteral("2025-04-03"));
        },
        "POST", "ogretmen/talep/olustur", "",
        R"({"tip":"izin","baslik":"Yıllık","mesaj":"m","baslangic":"2025-04-01","bitis":"2025-04-03"})");
    row("talep durum", [] { return PersonelTalepApiService::durum(7, "onaylandi", QStringLiteral("İyi tatiller")); },
        "POST", "ogretmen/talep/durum", "", R"({"id":7,"durum":"onaylandi","yanit":"İyi tatiller"})");
    row("talep iptal", [] { return PersonelTalepApiService::iptal(7); }, "POST", "ogretmen/talep/iptal", "", R"({"id":7})");

    // One set of endpoints serves several registers, and tip selects which one is read.
    row("genel list", [] { return KresGenelApiService::list("envanter"); }, "GET", "kres/genel/list", "tip=envanter");
    // The record is nested under veri, so its own keys cannot collide with tip.
    row("genel create", [] { return KresGenelApiService::create("ziyaretci", obj(R"({"ad":"Ali","saat":"10:00"})")); },
        "POST", "kres/genel/create", "", R"({"tip":"ziyaretci","veri":{"ad":"Ali","saat":"10:00"}})");
    // An update names the record by id alone and sends no tip.
    row("genel update", [] { return KresGenelApiService::update(3, obj(R"({"adet":4})")); }, "POST", "kres/genel/update",
        "", R"({"id":3,"veri":{"adet":4}})");
    // The method is called sil but the path ends in delete, whereas the other sil calls in this
    // table post to paths ending in sil.
    row("genel sil goes to delete", [] { return KresGenelApiService::sil(3); }, "POST", "kres/genel/delete", "", R"({"id":3})");
}

// Provides main() for this test program. The generated moc code is included last because it needs
// the class declaration above it.
QTEST_MAIN(tst_IletisimApi)
#include "tst_iletisim_api.moc"
