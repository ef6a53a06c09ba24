// The staff module: the register, the HR modules and the staff photo.
#include "api_table.h"

#include "app/services/api_services/kres_personel_api_service.h"

using namespace ApiTable;
using S = KresPersonelApiService;

// Three pairs of slots cover the module. Qt runs a _data slot first and then its partner once per
// row. istekler hands its rows to the shared check(). kayitYolu and fotoYukle drive the fake
// backend themselves, because they look at the undecoded request target and at the finished
// ApiResponse.
class tst_PersonelApi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before the first _data slot, so the shared backend has been fetched before a row is
    // built or a call is made.
    void initTestCase() { FakeBackend::shared(); }
    void istekler_data();
    void istekler() { check(); }
    void kayitYolu_data();
    void kayitYolu();
    void fotoYukle_data();
    void fotoYukle();
};

// A row gives a name, a call, the HTTP method, the path, the query and the body. The call is
// stored as a lambda, so building the table sends nothing; the request goes out when the test slot
// invokes it.
void tst_PersonelApi::istekler_data()
{
    // Has to come before the first row. The newRow calls further down stream ApiCall, QByteArray,
    // QString, QString and QByteArray, so the columns must have these types in this order.
    columns();
    const char *K = "kurum/kurum_personel/kurum_personel.php";
    const char *M = "kurum/kurum_personel/kurum_personel_modulu.php";
    // The photo row captures this by value, because its lambda runs after this function has
    // returned and a reference would dangle.
    const QString foto = tempFile(QStringLiteral("personel.png"));

    // Register reads spell their query into the path.
    row("personelListesi", [] { return S::personelListesi(3); }, "GET", K, "kurum_id=3&action=liste");
    // A null QString gives the same query as leaving the argument out: no bare "since=" may be
    // sent.
    row("personelListesi empty since", [] { return S::personelListesi(3, QString()); }, "GET", K,
        "kurum_id=3&action=liste");
    // The expected query is written in decoded form, with a plain space and colons. kayitYolu_data
    // holds the encoded bytes of the same call.
    row("personelListesi since", [] { return S::personelListesi(3, QStringLiteral("2025-03-01 10:00:00")); }, "GET",
        K, "kurum_id=3&action=liste&since=2025-03-01 10:00:00");
    // The two ids differ on purpose of the check: with 7 and 42, swapped arguments would show up
    // in the query.
    row("personelDetay", [] { return S::personelDetay(7, 42); }, "GET", K, "kurum_id=7&action=detay&id=42");
    row("personelIzinleri", [] { return S::personelIzinleri(12); }, "GET", K, "kurum_id=12&action=izinler");
    row("departmanListesi", [] { return S::departmanListesi(1); }, "GET", K, "kurum_id=1&action=departman_liste");
    row("pozisyonListesi", [] { return S::pozisyonListesi(1); }, "GET", K, "kurum_id=1&action=pozisyon_liste");

    // Register changes.
    row("personelEkle eposta becomes email", [] { return S::personelEkle(obj(R"({"eposta":"a@b.c","ad":"Ece","kurum_id":1})")); },
        "POST", K, "", R"({"ad":"Ece","kurum_id":1,"email":"a@b.c","action":"ekle"})");
    row("personelEkle both eposta and email kept",
        [] { return S::personelEkle(obj(R"({"eposta":"a@b.c","email":"x@y.z","ad":"Ece"})")); }, "POST", K, "",
        R"({"eposta":"a@b.c","email":"x@y.z","ad":"Ece","action":"ekle"})");
    // Assigning to a key that a boost::json::object already holds keeps its position, so "action"
    // stays first here. In the personelEkle rows it is new and lands at the end.
    row("personelGuncelle caller action overwritten in place",
        [] { return S::personelGuncelle(obj(R"({"action":"x","id":5,"kurum_id":1,"ad":"Ece"})")); }, "POST", K, "",
        R"({"action":"guncelle","id":5,"kurum_id":1,"ad":"Ece"})");
    // The record id comes first and kurum_id second: (5, 1) becomes id 5 and kurum_id 1. The
    // module calls further down take the two the other way round.
    row("personelSil", [] { return S::personelSil(5, 1); }, "POST", K, "", R"({"action":"sil","id":5,"kurum_id":1})");
    row("personelIzinEkle", [] { return S::personelIzinEkle(obj(R"({"kurum_id":1,"personel_id":5,"tur":"yillik"})")); },
        "POST", K, "", R"({"kurum_id":1,"personel_id":5,"tur":"yillik","action":"izin_ekle"})");
    row("personelIzinGuncelle", [] { return S::personelIzinGuncelle(obj(R"({"id":9,"kurum_id":1})")); }, "POST", K, "",
        R"({"id":9,"kurum_id":1,"action":"izin_guncelle"})");
    row("personelIzinDurum", [] { return S::personelIzinDurum(obj(R"({"id":9,"kurum_id":1,"durum":"onaylandi"})")); },
        "POST", K, "", R"({"id":9,"kurum_id":1,"durum":"onaylandi","action":"izin_durum"})");
    // Same argument order as personelSil, but the body lists kurum_id before id.
    row("personelIzinSil", [] { return S::personelIzinSil(9, 1); }, "POST", K, "",
        R"({"action":"izin_sil","kurum_id":1,"id":9})");
    row("departmanEkle", [] { return S::departmanEkle("Mutfak", 1); }, "POST", K, "",
        R"({"action":"departman_ekle","kurum_id":1,"ad":"Mutfak"})");
    // A department is deleted by its text code, sent as "kod", while pozisyonSil below sends a
    // numeric id.
    row("departmanSil", [] { return S::departmanSil("mutfak", 1); }, "POST", K, "",
        R"({"action":"departman_sil","kurum_id":1,"kod":"mutfak"})");
    // kurum_id sits between the two texts in the argument list. The Turkish letters must reach the
    // body unchanged.
    row("pozisyonEkle", [] { return S::pozisyonEkle("egitim", 1, "Yardımcı öğretmen"); }, "POST", K, "",
        R"({"action":"pozisyon_ekle","kurum_id":1,"departman":"egitim","pozisyon":"Yardımcı öğretmen"})");
    row("pozisyonSil", [] { return S::pozisyonSil(4, 1); }, "POST", K, "", R"({"action":"pozisyon_sil","kurum_id":1,"id":4})");

    // Module reads: action, kurum_id, then the extra keys as decimal text.
    const struct {
        const char *name;
        // The pointer type must match exactly, since default arguments are not part of it. A read
        // that takes a further parameter, even a defaulted one, cannot stand in this table and
        // needs a row of its own, as bordroListesi has.
        QCoro::Task<ApiResponse> (*fn)(int);
        // Spelled out because it cannot be derived from the method name: personelNotListesi asks
        // for "not_liste" and personelAnalitik for "analitik".
        const char *action;
    } okumalar[] = {
        {"personelBelgeListesi", &S::personelBelgeListesi, "belge_liste"},
        {"cikarmaListesi", &S::cikarmaListesi, "cikarma_liste"},
        {"cikarmaIstatistik", &S::cikarmaIstatistik, "cikarma_istatistik"},
        {"onboardingListesi", &S::onboardingListesi, "onboarding_liste"},
        {"mesaiListesi", &S::mesaiListesi, "mesai_liste"},
        {"mesaiBugunTum", &S::mesaiBugunTum, "mesai_bugun_tum"},
        {"vardiyaListesi", &S::vardiyaListesi, "vardiya_liste"},
        {"maasAyarListesi", &S::maasAyarListesi, "maas_ayar_liste"},
        {"sigortaListesi", &S::sigortaListesi, "sigorta_liste"},
        {"performansListesi", &S::performansListesi, "performans_liste"},
        {"sozlesmeListesi", &S::sozlesmeListesi, "sozlesme_liste"},
        {"sertifikaListesi", &S::sertifikaListesi, "sertifika_liste"},
        {"atamaListesi", &S::atamaListesi, "atama_liste"},
        {"egitimKatalogu", &S::egitimKatalogu, "egitim_katalog"},
        {"talepListesi", &S::talepListesi, "talep_liste"},
        {"bildirimListesi", &S::bildirimListesi, "bildirim_liste"},
        {"personelNotListesi", &S::personelNotListesi, "not_liste"},
        {"organizasyonAgaci", &S::organizasyonAgaci, "organizasyon_agaci"},
        {"kadroDurumu", &S::kadroDurumu, "kadro_durumu"},
        {"personelAnalitik", &S::personelAnalitik, "analitik"},
    };
    for (const auto &o : okumalar) {
        // Copied so that the lambda owns the pointer. The array is local to this function and is
        // gone by the time the call runs.
        auto fn = o.fn;
        // For personelBelgeListesi, %1 becomes belge_liste and the expected query is
        // action=belge_liste&kurum_id=2. The last empty value stands for a GET without a body.
        QTest::newRow(o.name) << ApiCall([fn] { return fn(2); }) << QByteArray("GET") << QString::fromLatin1(M)
                              << QStringLiteral("action=%1&kurum_id=2").arg(QLatin1String(o.action)) << QByteArray();
    }
    row("tazminatHesapla", [] { return S::tazminatHesapla(2, 15); }, "GET", M,
        "action=tazminat_hesapla&kurum_id=2&personel_id=15");
    // Year and month are separate integers in the query, so month 3 is sent as ay=3 and not as
    // ay=03.
    row("mesaiAylikTum", [] { return S::mesaiAylikTum(2, 2025, 3); }, "GET", M,
        "action=mesai_aylik_tum&kurum_id=2&yil=2025&ay=3");
    row("bordroListesi March 2025 without leading zero", [] { return S::bordroListesi(2, 2025, 3); }, "GET", M,
        "action=bordro_liste&kurum_id=2&yil=2025&ay=3");

    // Module changes: the row's keys (or the caller's map), then action and kurum_id.
    const struct {
        const char *name;
        // The object is taken by value, and the lambda below parses a new one on each call, so no
        // state passes from one row to the next.
        QCoro::Task<ApiResponse> (*fn)(int, boost::json::object);
        const char *action;
    } haritalar[] = {
        {"personelBelgeEkle", &S::personelBelgeEkle, "belge_ekle"},
        {"personelCikar", &S::personelCikar, "cikar"},
        {"onboardingBaslat", &S::onboardingBaslat, "onboarding_baslat"},
        {"personelBordroOlustur", &S::personelBordroOlustur, "bordro_olustur"},
        {"maasAyarKaydet", &S::maasAyarKaydet, "maas_ayar_kaydet"},
        {"vardiyaEkle", &S::vardiyaEkle, "vardiya_ekle"},
        {"sigortaKaydet", &S::sigortaKaydet, "sigorta_kaydet"},
        {"performansEkle", &S::performansEkle, "performans_ekle"},
        {"egitimEkle", &S::egitimEkle, "egitim_ekle"},
        {"atamaEkle", &S::atamaEkle, "atama_ekle"},
        {"personelSozlesmeEkle", &S::personelSozlesmeEkle, "sozlesme_ekle"},
        {"personelNotEkle", &S::personelNotEkle, "not_ekle"},
        {"talepEkle", &S::talepEkle, "talep_ekle"},
    };
    // Traced for personelBelgeEkle: kurum_id 99 becomes 2, personel_id 5 is left alone, and action
    // "x" becomes "belge_ekle". The three keys keep the order the caller gave them.
    for (const auto &h : haritalar) {
        auto fn = h.fn;
        // The caller's own action and kurum_id lose to the row's, in their places.
        QTest::newRow(h.name) << ApiCall([fn] { return fn(2, obj(R"({"kurum_id":99,"personel_id":5,"action":"x"})")); })
                              << QByteArray("POST") << QString::fromLatin1(M) << QString()
                              << QByteArray(R"({"kurum_id":2,"personel_id":5,"action":")") + h.action + "\"}";
    }
    const struct {
        const char *name;
        // The order is kurum_id, then the record. Both are plain ints, so the compiler cannot
        // catch a swap; the values 2 and 31 make one visible in the body.
        QCoro::Task<ApiResponse> (*fn)(int, int);
        const char *action;
        // The JSON name for the second argument: "personel_id" where the action addresses a
        // person, such as mesai_giris, and "id" in the other rows.
        const char *key;
    } idler[] = {
        {"personelBelgeSil", &S::personelBelgeSil, "belge_sil", "id"},
        {"cikarmaAktifeAl", &S::cikarmaAktifeAl, "aktife_al", "id"},
        {"bordroOdendi", &S::bordroOdendi, "bordro_odendi", "id"},
        {"mesaiGiris", &S::mesaiGiris, "mesai_giris", "personel_id"},
        {"mesaiCikis", &S::mesaiCikis, "mesai_cikis", "personel_id"},
        {"vardiyaSil", &S::vardiyaSil, "vardiya_sil", "id"},
        {"performansSil", &S::performansSil, "performans_sil", "id"},
        {"egitimSil", &S::egitimSil, "egitim_sil", "id"},
        {"sertifikaSil", &S::sertifikaSil, "sertifika_sil", "id"},
        {"atamaTamamla", &S::atamaTamamla, "atama_tamamla", "id"},
        {"sozlesmeFeshet", &S::sozlesmeFeshet, "sozlesme_feshet", "id"},
        {"bildirimOkundu", &S::bildirimOkundu, "bildirim_okundu", "id"},
        {"personelAktifPasif", &S::personelAktifPasif, "aktif_pasif", "personel_id"},
    };
    for (const auto &i : idler) {
        auto fn = i.fn;
        // The record key comes first and kurum_id last, so mesaiGiris expects
        // {"personel_id":31,"action":"mesai_giris","kurum_id":2}. The first literal is wrapped in
        // QByteArray because two bare char pointers cannot be joined with +.
        QTest::newRow(i.name) << ApiCall([fn] { return fn(2, 31); }) << QByteArray("POST") << QString::fromLatin1(M)
                              << QString()
                              << QByteArray("{\"") + i.key + "\":31,\"action\":\"" + i.action + "\",\"kurum_id\":2}";
    }
    // The confirmation text is the caller's argument and is forwarded as "onay"; the service does
    // not fill it in.
    row("cikarmaKaliciSil", [] { return S::cikarmaKaliciSil(2, 31, "SIL"); }, "POST", M, "",
        R"({"id":31,"onay":"SIL","action":"kalici_sil","kurum_id":2})");
    // The task index goes out as given: 3 stays 3, with no shift between counting from zero and
    // from one.
    row("onboardingGorevTamamla", [] { return S::onboardingGorevTamamla(2, 31, 3); }, "POST", M, "",
        R"({"id":31,"gorev_index":3,"action":"onboarding_gorev","kurum_id":2})");
    // "cevaplayan" is not among the arguments. The service adds it after the caller's values and
    // before action and kurum_id.
    row("talepCevapla always answers as Yönetim", [] { return S::talepCevapla(2, 31, "Uygun", "onaylandi"); }, "POST",
        M, "", R"({"id":31,"cevap":"Uygun","durum":"onaylandi","cevaplayan":"Yönetim","action":"talep_cevapla","kurum_id":2})");

    // The photo goes through the upload client with its text fields.
    row("personelFotoYukle", [foto] { return yanitla(S::personelFotoYukle(foto, 2, 15)); }, "POST",
        "kurum/kurum_personel/kurum_personel_foto_yukle.php", "",
        "multipart:upload_type=profil_foto&kurum_id=2&personel_id=15&file=@personel.png");
}

// The register's path query exactly as sent: "since" encoded as a form component.
void tst_PersonelApi::kayitYolu_data()
{
    QTest::addColumn<ApiCall>("call");
    QTest::addColumn<QByteArray>("target");
    QTest::newRow("liste") << ApiCall([] { return S::personelListesi(3); })
                           << QByteArray("/api/kurum/kurum_personel/kurum_personel.php?kurum_id=3&action=liste");
    // Form encoding turns the space into + and each colon into %3A, while the hyphens of the date
    // stay as they are.
    QTest::newRow("liste since") << ApiCall([] { return S::personelListesi(3, QStringLiteral("2025-03-01 10:00:00")); })
                                 << QByteArray("/api/kurum/kurum_personel/kurum_personel.php?kurum_id=3&action=liste"
                                               "&since=2025-03-01+10%3A00%3A00");
    QTest::newRow("detay") << ApiCall([] { return S::personelDetay(7, 42); })
                           << QByteArray("/api/kurum/kurum_personel/kurum_personel.php?kurum_id=7&action=detay&id=42");
}

// Sends a single call and compares the target byte for byte, including the /api/ prefix and the
// percent escapes that the decoded queries of the istekler table do not show.
void tst_PersonelApi::kayitYolu()
{
    QFETCH(ApiCall, call);
    QFETCH(QByteArray, target);
    auto &fake = FakeBackend::shared();
    // The backend is shared between rows, so requests recorded by an earlier row would break the
    // count of one below.
    fake.clear();
    fake.on("GET", QStringLiteral("kurum/*"), FakeBackend::Reply::ok());
    // Blocks until the coroutine has finished, so the request has been made before it is
    // inspected.
    QCoro::waitFor(call());
    // Also guards the next line: a failed QCOMPARE leaves the function, so first() is not reached
    // on an empty list.
    QCOMPARE(fake.requests().size(), 1);
    QCOMPARE(fake.requests().first().rawTarget, target);
}

// How the upload's answer becomes the photo result.
void tst_PersonelApi::fotoYukle_data()
{
    // The names and types of these five columns must match the QFETCH lines in fotoYukle.
    QTest::addColumn<FakeBackend::Reply>("cevap");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("data");

    // With no foto_url in the answer, the address is taken from file_url and put in front as
    // foto_url. The original keys, boyut included, follow unchanged.
    QTest::newRow("only file_url") << FakeBackend::Reply::json(200, QByteArray(R"({"success":true,"data":{"file_url":"/u/p.png","boyut":12}})"))
                                   << true << QStringLiteral("Fotoğraf güncellendi") << 200
                                   << QByteArray(R"({"foto_url":"/u/p.png","file_url":"/u/p.png","boyut":12})");
    // foto_url wins over url although it comes second in the answer, and it moves to the front of
    // the result. The server's 201 is passed on, not flattened to 200.
    QTest::newRow("foto_url first") << FakeBackend::Reply::json(201, QByteArray(R"({"success":true,"data":{"url":"/b.png","foto_url":"/a.png"}})"))
                                    << true << QStringLiteral("Fotoğraf güncellendi") << 201
                                    << QByteArray(R"({"foto_url":"/a.png","url":"/b.png"})");
    // A null foto_url counts as absent, so the search goes on to url and its value replaces the
    // null.
    QTest::newRow("null foto_url keeps the address found")
        << FakeBackend::Reply::json(200, QByteArray(R"({"success":true,"data":{"foto_url":null,"url":"/b.png"}})"))
        << true << QStringLiteral("Fotoğraf güncellendi") << 200 << QByteArray(R"({"foto_url":"/b.png","url":"/b.png"})");
    // An empty string, unlike null, ends the search. The upload then counts as failed although the
    // server said 200: the status becomes 0 and the data null.
    QTest::newRow("empty foto_url does not fall through")
        << FakeBackend::Reply::json(200, QByteArray(R"({"success":true,"data":{"foto_url":"","url":"/b.png"}})"))
        << false << QStringLiteral("Yükleme yanıtında URL yok") << 0 << QByteArray("null");
    // Here the search does move on to url, but the value found there is empty, which ends in the
    // same failure.
    QTest::newRow("null foto_url and empty url")
        << FakeBackend::Reply::json(200, QByteArray(R"({"success":true,"data":{"foto_url":null,"url":""}})"))
        << false << QStringLiteral("Yükleme yanıtında URL yok") << 0 << QByteArray("null");
    // The server's own message and its 413 survive; the "no URL" message must not replace them.
    QTest::newRow("failure passes unchanged") << FakeBackend::Reply::fail(QStringLiteral("Dosya çok büyük"), 413) << false
                                              << QStringLiteral("Dosya çok büyük") << 413 << QByteArray("null");
}

// Feeds one canned server answer through the real upload call and checks the resulting ApiResponse
// field by field. What was sent is checked by the personelFotoYukle row of istekler.
void tst_PersonelApi::fotoYukle()
{
    QFETCH(FakeBackend::Reply, cevap);
    QFETCH(bool, success);
    QFETCH(QString, message);
    QFETCH(int, status);
    QFETCH(QByteArray, data);
    auto &fake = FakeBackend::shared();
    fake.clear();
    fake.on("POST", QStringLiteral("kurum/kurum_personel/kurum_personel_foto_yukle.php"), cevap);
    const ApiResponse r = QCoro::waitFor(S::personelFotoYukle(tempFile(QStringLiteral("p.png")), 1, 2));
    QCOMPARE(r.success, success);
    QCOMPARE(r.message, message);
    QCOMPARE(r.statusCode, status);
    // The texts are compared as strings, so the order of the keys counts, including foto_url
    // standing first.
    QCOMPARE(QByteArray::fromStdString(boost::json::serialize(r.data)), normalJson(data));
    QVERIFY(!r.notModified);
}

// Supplies main(). The .moc include after it is needed because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_MAIN(tst_PersonelApi)
#include "tst_personel_api.moc"
