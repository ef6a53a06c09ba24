// The nursery's own administration, its KVKK requests and both audit logs.
#include "api_table.h"

#include "app/services/api_services/audit_log_api_service.h"
#include "app/services/api_services/kres_yonetim_api_service.h"
#include "app/services/api_services/kres_yonetim_log_api_service.h"

using namespace ApiTable;
using Y = KresYonetimApiService;
using L = KresYonetimLogApiService;

namespace {

// Prints a whole audit result, failures included, since the result is a struct with an ok flag and
// a message rather than an optional. The category is not part of the reply; it is derived from the
// action.
QString auditYaz(const AuditListeSonucu &s)
{
    QStringList satirlar;
    for (const auto &k : s.liste) {
        satirlar << QStringLiteral("%1 %2 %3/%4/%5 kres=%6 %7 %8:%9 detay=%10 ip=%11 %12")
                        .arg(k.id())
                        .arg(k.olusturmaTarihi().toString(Qt::ISODate), k.kullaniciRol())
                        .arg(k.kullaniciId())
                        .arg(yaz(k.kullaniciAd()), yaz(k.kresId()), k.aksiyon(), k.hedefTablo(), yaz(k.hedefId()))
                        .arg(k.detay() ? QString::fromStdString(boost::json::serialize(*k.detay())) : QStringLiteral("-"),
                             yaz(k.ip()), debugText(k.kategori()));
    }
    // The four texts are passed to one arg() call, which fills the markers in a single pass.
    // Percent signs in the message or in the rows are therefore not taken for markers at this
    // step.
    return QStringLiteral("ok=%1 hata=%2 toplam=%3 [%4]")
        .arg(yaz(s.ok), s.hata, yaz(s.toplam), satirlar.join(QStringLiteral("; ")));
}

} // namespace

// Requests are checked through row() and check(), audit replies through donusum() and
// donusumCheck(). The remaining slots call the time stamp, category and month functions directly.
class tst_KresYonetimApi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { FakeBackend::shared(); }
    void istekler_data();
    void istekler() { check(); }
    void auditDonusum_data();
    void auditDonusum() { donusumCheck(); }
    void auditAnDamgasi();
    void auditKategori_data();
    void auditKategori();
    void ayAraligi_data();
    void ayAraligi();
};

// A row gives the call, the HTTP method, the path, the query and, for a POST, the JSON body.
// Optional arguments mostly come in pairs of rows, one with and one without, because leaving a key
// out is not the same as sending it empty.
void tst_KresYonetimApi::istekler_data()
{
    columns();
    row("siniflarGetir", [] { return Y::siniflarGetir(1); }, "GET", "kres/siniflar/list", "kres_id=1");
    row("siniflarGetir yasGrubu", [] { return Y::siniflarGetir(1, QStringLiteral("3_4")); }, "GET",
        "kres/siniflar/list", "kres_id=1&yas_grubu=3_4");
    row("sinifEkle", [] { return Y::sinifEkle(obj(R"({"ad":"Papatya","kapasite":15})")); }, "POST",
        "kres/siniflar/create", "", R"({"ad":"Papatya","kapasite":15})");
    // The data brings its own id, and that one wins: called with 4, the body carries 9. It still
    // stands first, ahead of ad, although the data lists it last.
    row("sinifGuncelle id first", [] { return Y::sinifGuncelle(4, obj(R"({"ad":"Lale","id":9})")); }, "POST",
        "kres/siniflar/update", "", R"({"id":9,"ad":"Lale"})");
    row("sinifSil", [] { return Y::sinifSil(4); }, "POST", "kres/siniflar/delete", "", R"({"id":4})");
    row("sinifaCocuklar", [] { return Y::sinifaCocuklar(4); }, "GET", "kres/siniflar/cocuklar", "sinif_id=4");

    // An empty search text is dropped from the query instead of being sent as "arama=".
    row("ogretmenlerGetir empty search", [] { return Y::ogretmenlerGetir(1, QString()); }, "GET", "kres/ogretmen/list",
        "kres_id=1");
    row("ogretmenlerGetir search", [] { return Y::ogretmenlerGetir(1, QStringLiteral("ay")); }, "GET",
        "kres/ogretmen/list", "kres_id=1&arama=ay");
    row("ogretmenEkle", [] { return Y::ogretmenEkle(obj(R"({"ad":"Ece","email":"e@k.com"})")); }, "POST",
        "kres/ogretmen/create", "", R"({"ad":"Ece","email":"e@k.com"})");
    row("ogretmenGuncelle", [] { return Y::ogretmenGuncelle(6, obj(R"({"ad":"Ece"})")); }, "POST",
        "kres/ogretmen/update", "", R"({"id":6,"ad":"Ece"})");
    row("ogretmenSil", [] { return Y::ogretmenSil(6); }, "POST", "kres/ogretmen/delete", "", R"({"id":6})");

    // Read together with the next row: a state that is not passed is left out, but an empty one
    // that is passed goes out as "durum=". The search differs, as it is dropped when empty in both
    // rows.
    row("velilerGetir empty search no state", [] { return Y::velilerGetir(1); }, "GET", "kres/veliler/list", "kres_id=1");
    row("velilerGetir empty state still sent", [] { return Y::velilerGetir(1, QString(), QString()); }, "GET",
        "kres/veliler/list", "kres_id=1&durum=");
    row("velilerGetir search and state", [] { return Y::velilerGetir(1, QStringLiteral("can"), QStringLiteral("aktif")); },
        "GET", "kres/veliler/list", "kres_id=1&arama=can&durum=aktif");
    row("veliEkle", [] { return Y::veliEkle(obj(R"({"ad":"Can"})")); }, "POST", "kres/veliler/create", "", R"({"ad":"Can"})");
    row("veliGuncelle", [] { return Y::veliGuncelle(8, obj(R"({"telefon":"555"})")); }, "POST", "kres/veliler/update",
        "", R"({"id":8,"telefon":"555"})");
    row("veliSil", [] { return Y::veliSil(8); }, "POST", "kres/veliler/delete", "", R"({"id":8})");
    row("veliCocukBagla", [] { return Y::veliCocukBagla(8, 3, "anne"); }, "POST", "kres/veliler/cocuk_bagla", "",
        R"({"veli_id":8,"cocuk_id":3,"iliski":"anne"})");
    row("veliCocukKaldir", [] { return Y::veliCocukKaldir(8, 3); }, "POST", "kres/veliler/cocuk_kaldir", "",
        R"({"veli_id":8,"cocuk_id":3})");

    row("onKayitlarGetir empty search no state", [] { return Y::onKayitlarGetir(1, QString()); }, "GET",
        "kres/on_kayit/list", "kres_id=1");
    // Here durum comes before arama, the reverse of the parent list above, even though the search
    // is the earlier argument in both calls.
    row("onKayitlarGetir state then search",
        [] { return Y::onKayitlarGetir(1, QStringLiteral("ali"), QStringLiteral("beklemede")); }, "GET",
        "kres/on_kayit/list", "kres_id=1&durum=beklemede&arama=ali");
    row("onKayitEkle", [] { return Y::onKayitEkle(obj(R"({"cocuk_ad":"Ali"})")); }, "POST", "kres/on_kayit/create", "",
        R"({"cocuk_ad":"Ali"})");
    // The note travels under the key "notlar". The meeting row without a note further down shows
    // that a missing note leaves the key out rather than sending null.
    row("onKayitDurumGuncelle with note", [] { return Y::onKayitDurumGuncelle(2, "gorusuldu", QStringLiteral("ara")); },
        "POST", "kres/on_kayit/update_durum", "", R"({"id":2,"durum":"gorusuldu","notlar":"ara"})");
    // Approving without a class sends the id alone; sinif_id appears only when a class is given.
    row("onKayitOnayla without class", [] { return Y::onKayitOnayla(2); }, "POST", "kres/on_kayit/onayla", "", R"({"id":2})");
    row("onKayitOnayla with class", [] { return Y::onKayitOnayla(2, 5); }, "POST", "kres/on_kayit/onayla", "",
        R"({"id":2,"sinif_id":5})");
    row("onKayitSil", [] { return Y::onKayitSil(2); }, "POST", "kres/on_kayit/delete", "", R"({"id":2})");

    row("gorusmelerGetir", [] { return Y::gorusmelerGetir(1); }, "GET", "kres/gorusmeler/list", "kres_id=1");
    row("gorusmelerGetir state", [] { return Y::gorusmelerGetir(1, QStringLiteral("planlandi")); }, "GET",
        "kres/gorusmeler/list", "kres_id=1&durum=planlandi");
    row("gorusmeEkle", [] { return Y::gorusmeEkle(obj(R"({"konu":"Uyum"})")); }, "POST", "kres/gorusmeler/create", "",
        R"({"konu":"Uyum"})");
    row("gorusmeDurumGuncelle without note", [] { return Y::gorusmeDurumGuncelle(3, "tamamlandi"); }, "POST",
        "kres/gorusmeler/update_durum", "", R"({"id":3,"durum":"tamamlandi"})");
    row("gorusmeSil", [] { return Y::gorusmeSil(3); }, "POST", "kres/gorusmeler/delete", "", R"({"id":3})");

    row("rehberlikNotlari", [] { return Y::rehberlikNotlari(1); }, "GET", "kres/rehberlik/list", "kres_id=1");
    // The two filters are independent of the nursery id and follow it in the order of the
    // arguments.
    row("rehberlikNotlari child and category", [] { return Y::rehberlikNotlari(1, 3, QStringLiteral("davranis")); },
        "GET", "kres/rehberlik/list", "kres_id=1&cocuk_id=3&kategori=davranis");
    row("rehberlikNotEkle", [] { return Y::rehberlikNotEkle(obj(R"({"cocuk_id":3,"not":"x"})")); }, "POST",
        "kres/rehberlik/create", "", R"({"cocuk_id":3,"not":"x"})");
    row("rehberlikNotSil", [] { return Y::rehberlikNotSil(5); }, "POST", "kres/rehberlik/delete", "", R"({"id":5})");

    row("portfolyoGetir", [] { return Y::portfolyoGetir(1, 3, QStringLiteral("resim")); }, "GET", "kres/portfolyo/list",
        "kres_id=1&cocuk_id=3&tip=resim");
    row("portfolyoGetir all", [] { return Y::portfolyoGetir(1); }, "GET", "kres/portfolyo/list", "kres_id=1");
    row("portfolyoEkle", [] { return Y::portfolyoEkle(obj(R"({"baslik":"Resim"})")); }, "POST", "kres/portfolyo/create",
        "", R"({"baslik":"Resim"})");
    row("portfolyoSil", [] { return Y::portfolyoSil(5); }, "POST", "kres/portfolyo/delete", "", R"({"id":5})");
    row("gelisimAlanlari", [] { return Y::gelisimAlanlari(1, 3); }, "GET", "kres/portfolyo/gelisim", "kres_id=1&cocuk_id=3");

    row("saglikKayitlari", [] { return Y::saglikKayitlari(1, 3, QStringLiteral("alerji")); }, "GET", "kres/saglik/list",
        "kres_id=1&cocuk_id=3&tip=alerji");
    row("saglikKayitlari all", [] { return Y::saglikKayitlari(1); }, "GET", "kres/saglik/list", "kres_id=1");
    row("saglikKayitEkle", [] { return Y::saglikKayitEkle(obj(R"({"tip":"alerji"})")); }, "POST", "kres/saglik/create", "",
        R"({"tip":"alerji"})");
    // Deleting a health record needs its type as well as its id, unlike the other deletions in
    // this table, which send an id alone.
    row("saglikKayitSil", [] { return Y::saglikKayitSil(5, "alerji"); }, "POST", "kres/saglik/delete", "",
        R"({"id":5,"tip":"alerji"})");
    row("asiTakvimiGetir", [] { return Y::asiTakvimiGetir(1, 3); }, "GET", "kres/saglik/asi_takvimi", "kres_id=1&cocuk_id=3");

    row("yoklamaGetir", [] { return Y::yoklamaGetir(1, "2025-03-04"); }, "GET", "kres/devamsizlik/yoklama",
        "kres_id=1&tarih=2025-03-04");
    row("yoklamaGetir class", [] { return Y::yoklamaGetir(1, "2025-03-04", 2); }, "GET", "kres/devamsizlik/yoklama",
        "kres_id=1&tarih=2025-03-04&sinif_id=2");
    // The class is the last argument but stands before the records in the body.
    row("yoklamaKaydet",
        [] { return Y::yoklamaKaydet(1, "2025-03-04", arr(R"([{"cocuk_id":3,"durum":"yok"}])"), 2); }, "POST",
        "kres/devamsizlik/kaydet", "", R"({"kres_id":1,"tarih":"2025-03-04","sinif_id":2,"kayitlar":[{"cocuk_id":3,"durum":"yok"}]})");
    // An empty list is still sent as [], while the class that was not given disappears from the
    // body.
    row("yoklamaKaydet without class", [] { return Y::yoklamaKaydet(1, "2025-03-04", arr("[]")); }, "POST",
        "kres/devamsizlik/kaydet", "", R"({"kres_id":1,"tarih":"2025-03-04","kayitlar":[]})");
    // Month and year are turned into the first and last day of the month, both inclusive: 3 and
    // 2025 give 2025-03-01 to 2025-03-31.
    row("devamsizlikRaporu March 2025", [] { return Y::devamsizlikRaporu(1, 3, 2025); }, "GET",
        "kres/devamsizlik/rapor", "kres_id=1&baslangic=2025-03-01&bitis=2025-03-31");
    row("kullaniciBilgilendir", [] { return Y::kullaniciBilgilendir(9, "sms", "Ab12cd"); }, "POST",
        "kres/kullanici/bilgilendir", "", R"({"id":9,"kanal":"sms","sifre":"Ab12cd"})");
    row("kullaniciOzet", [] { return Y::kullaniciOzet(1); }, "GET", "kres/kullanici/ozet", "kres_id=1");
    row("cocukOzet", [] { return Y::cocukOzet(1, 3); }, "GET", "kres/cocuk/ozet", "kres_id=1&cocuk_id=3");

    row("kvkkList", [] { return L::kvkkList(); }, "GET", "kres/kvkk_list");
    row("kvkkList state", [] { return L::kvkkList(QStringLiteral("beklemede")); }, "GET", "kres/kvkk_list", "durum=beklemede");
    // The request id goes out as "talep_id", not as the plain "id" used by most of the calls
    // above.
    row("kvkkIsle", [] { return L::kvkkIsle(4, "tamamla"); }, "POST", "kres/kvkk_islem", "", R"({"talep_id":4,"islem":"tamamla"})");
    // Paging is sent even when the caller asks for nothing: 100 rows from offset 0. The admin list
    // further down starts from a limit of 200 instead.
    row("auditList no filter", [] { return L::auditList(); }, "GET", "kres/audit_log", "limit=100&offset=0");
    // The action is the first argument, but the dates come first in the query.
    row("auditList filters",
        [] { return L::auditList(QStringLiteral("personel."), QStringLiteral("2025-01-01"), QStringLiteral("2025-01-31")); },
        "GET", "kres/audit_log", "tarih_baslangic=2025-01-01&tarih_bitis=2025-01-31&aksiyon=personel.&limit=100&offset=0");
    // Empty braces leave the three filters unset. The offset counts rows and not pages, so 200
    // with a limit of 100 skips two full pages.
    row("auditList next page", [] { return L::auditList({}, {}, {}, 100, 200); }, "GET", "kres/audit_log",
        "limit=100&offset=200");

    row("admin audit liste: empty action, no days", [] { return AuditLogApiService::listeIste(); }, "GET",
        "kres/audit_log.php", "limit=200&offset=0");
    // The server is given dates as yyyy-MM-dd, so year 999 has to be padded to 0999.
    row("admin audit liste: a year below 1000 keeps four digits",
        [] { return AuditLogApiService::listeIste(QStringLiteral("sil"), QDate(999, 1, 5), QDate(2025, 12, 31)); },
        "GET", "kres/audit_log.php", "tarih_baslangic=0999-01-05&tarih_bitis=2025-12-31&aksiyon=sil&limit=200&offset=0");
}

void tst_KresYonetimApi::auditDonusum_data()
{
    donusumColumns();
    // Asking and reading are separate steps: listeIste() fetches the reply and oku() turns it into
    // a result, which is how a failed reply can still yield a message.
    const Donusum liste = []() -> QCoro::Task<QString> { co_return auditYaz(AuditLogApiService::oku(co_await AuditLogApiService::listeIste())); };
    // The first row is complete; the second pins the defaults and conversions. Its id 8.9 is cut
    // to 8, missing role and table are empty, missing name and nursery are unset, and a detail
    // that is text rather than an object is dropped. The "x" between them is skipped, while the
    // total of 25 is taken from the reply and not from the two rows read.
    donusum("rows", liste, "kres/audit_log.php",
            veri(R"({"kayitlar":[{"id":7,"olusturma_tarihi":"2025-01-02 10:15:00","kullanici_rol":"kres","kullanici_id":3,
                    "kullanici_ad":"Ayşe","kres_id":1,"aksiyon":"personel.sil","hedef_tablo":"personel","hedef_id":12,
                    "detay":{"ad":"Ece"},"ip":"10.0.0.1"},"x",
                    {"id":8.9,"olusturma_tarihi":"2025-01-03T08:00:00","aksiyon":"ogretmen.guncelle","detay":"metin"}],"toplam":25})"),
            "ok=1 hata= toplam=25 [7 2025-01-02T10:15:00 kres/3/Ayşe kres=1 personel.sil personel:12 detay={\"ad\":\"Ece\"} "
            "ip=10.0.0.1 AuditKategori.silme; 8 2025-01-03T08:00:00 /0/- kres=- ogretmen.guncelle :- detay=- ip=- "
            "AuditKategori.guncelleme]");
    // A text in place of the list counts as no rows, and the result is still ok.
    donusum("no rows, no total", liste, "kres/audit_log.php", veri(R"({"kayitlar":"yok"})"), "ok=1 hata= toplam=0 []");
    // With no message from the server a fixed text takes its place, so a failed result does not
    // reach the user blank. The next row shows that a given message is kept as it is.
    donusum("failure with an empty message", liste, "kres/audit_log.php", FakeBackend::Reply::fail(QString(), 500),
            "ok=0 hata=Kayıtlar alınamadı toplam=0 []");
    donusum("failure with the server's message", liste, "kres/audit_log.php",
            FakeBackend::Reply::fail(QStringLiteral("Yetkiniz yok"), 403), "ok=0 hata=Yetkiniz yok toplam=0 []");
    // A quoted id is refused, though a fractional number was accepted above: the kind of the value
    // is checked, not its precision. One such row fails the whole list instead of being skipped.
    donusum("a row without a numeric id fails", liste, "kres/audit_log.php", veri(R"({"kayitlar":[{"id":"7"}]})"),
            "ModelHatasi:id");
    donusum("a user id of the wrong kind fails", liste, "kres/audit_log.php",
            veri(R"({"kayitlar":[{"id":7,"kullanici_id":"3"}]})"), "ModelHatasi:kullanici_id");
    // A missing total reads as 0, but one of the wrong kind is an error.
    donusum("a total of the wrong kind fails", liste, "kres/audit_log.php", veri(R"({"toplam":"25"})"), "ModelHatasi:toplam");
}

// A row without a readable date reads as the moment of reading, and says it had none.
void tst_KresYonetimApi::auditAnDamgasi()
{
    // Taken before the rows are read, so it is a lower bound for the time stamps they receive.
    const QDateTime once = QDateTime::currentDateTime();
    // One row has no date and the other has a text that is not a date; both must end the same way.
    for (const char *json : {R"({"id":1})", R"({"id":1,"olusturma_tarihi":"dün"})"}) {
        const AuditKayit k = AuditKayit::fromJson(obj(json));
        // The exact moment is unknown, so it is checked from both sides, with a second of slack
        // for a stamp that drops its fraction.
        QVERIFY(k.olusturmaTarihi() >= once.addSecs(-1));
        QVERIFY(k.olusturmaTarihi() <= QDateTime::currentDateTime().addSecs(1));
        // The stamp alone looks like a genuine date, so this flag is how a caller can tell a
        // filled-in moment from a recorded one.
        QVERIFY(!k.olusturmaTarihiVar());
    }
    QVERIFY(AuditKayit::fromJson(obj(R"({"id":1,"olusturma_tarihi":"2026-12-01 09:12:00"})")).olusturmaTarihiVar());
}

// Categories come from words found in the action, in Turkish or English: sil and delete, create
// and insert, login and giris. An action matching none of them, such as rapor.indir or an empty
// one, falls to "diger".
void tst_KresYonetimApi::auditKategori_data()
{
    QTest::addColumn<QString>("aksiyon");
    QTest::addColumn<QString>("kategori");
    QTest::newRow("personel.sil") << "personel.sil" << "AuditKategori.silme";
    QTest::newRow("user.create") << "user.create" << "AuditKategori.ekleme";
    QTest::newRow("kayit.insert") << "kayit.insert" << "AuditKategori.ekleme";
    QTest::newRow("ogretmen.guncelle") << "ogretmen.guncelle" << "AuditKategori.guncelleme";
    QTest::newRow("auth.login") << "auth.login" << "AuditKategori.giris";
    QTest::newRow("veli.giris") << "veli.giris" << "AuditKategori.giris";
    QTest::newRow("rapor.indir") << "rapor.indir" << "AuditKategori.diger";
    // Both words occur and ekle even comes first in the text, so the result depends on the order
    // of the tests and not on the position in the action. Testing for additions first would list
    // this deletion as an addition.
    QTest::newRow("both sil and ekle: deletion first") << "ekle_sil" << "AuditKategori.silme";
    QTest::newRow("letter case ignored") << "USER.DELETE" << "AuditKategori.silme";
    QTest::newRow("empty") << "" << "AuditKategori.diger";
}

void tst_KresYonetimApi::auditKategori()
{
    QFETCH(QString, aksiyon);
    QFETCH(QString, kategori);
    QCOMPARE(debugText(auditKategorisi(aksiyon)), kategori);
}

// The cases cover the month lengths that are easy to get wrong: February with and without a leap
// day, a month of 30 days, and December, whose end must not slip into the next year.
void tst_KresYonetimApi::ayAraligi_data()
{
    QTest::addColumn<int>("ay");
    QTest::addColumn<int>("yil");
    QTest::addColumn<QString>("baslangic");
    QTest::addColumn<QString>("bitis");
    QTest::newRow("February of a leap year") << 2 << 2024 << "2024-02-01" << "2024-02-29";
    QTest::newRow("February") << 2 << 2025 << "2025-02-01" << "2025-02-28";
    QTest::newRow("December") << 12 << 2025 << "2025-12-01" << "2025-12-31";
    QTest::newRow("April") << 4 << 2025 << "2025-04-01" << "2025-04-30";
}

void tst_KresYonetimApi::ayAraligi()
{
    QFETCH(int, ay);
    QFETCH(int, yil);
    QFETCH(QString, baslangic);
    QFETCH(QString, bitis);
    // Both functions take the month first and then the year. As both are plain ints, swapping them
    // would compile without complaint.
    QCOMPARE(Y::ayBaslangic(ay, yil), baslangic);
    QCOMPARE(Y::ayBitis(ay, yil), bitis);
}

// As the test class is declared in this .cpp file, the generated .moc has to be included after it
// for the slots to be found and the program to link.
QTEST_MAIN(tst_KresYonetimApi)
#include "tst_kres_yonetim_api.moc"
