// Account, profile, nursery profile and notification endpoints.
#include "api_table.h"

#include "app/services/api_services/auth_api_service.h"
#include "app/services/api_services/bildirim_api_service.h"
#include "app/services/push_service.h"
#include "platform/storage/preferences.h"
#include "app/services/api_services/kres_profil_api_service.h"
#include "app/services/api_services/profil_api_service.h"

using namespace ApiTable;

namespace {

// Writes a page as its two page values followed by id:category:read items, with flags as 1 or 0.
// An empty page becomes "more=0 okunmamis=0 []", the text expected for a failure too.
QString listeYaz(const BildirimListeSonucu &s)
{
    QStringList b;
    for (const auto &x : s.liste)
        b << QStringLiteral("%1:%2:%3").arg(x.id()).arg(kod(x.kategori())).arg(yaz(x.okundu()));
    // This arg() overload takes strings and replaces the markers in one pass, so the numbers go
    // through yaz() first and a percent sign in the joined list would not be taken for a marker.
    return QStringLiteral("more=%1 okunmamis=%2 [%3]").arg(yaz(s.hasMore), yaz(s.okunmamis), b.join(QLatin1Char(',')));
}

// Writes the counts per category in braces, then the total. The text follows the order of the
// container: the expected result has duyuru before mesaj although the reply lists them the other
// way round, so the rows rely on sorted keys.
QString sayimYaz(const BildirimSayimSonucu &s)
{
    QStringList k;
    for (auto it = s.kategoriler.cbegin(); it != s.kategoriler.cend(); ++it)
        k << it.key() + QLatin1Char('=') + QString::number(it.value());
    return QStringLiteral("{%1} toplam=%2").arg(k.join(QLatin1Char(',')), yaz(s.toplam));
}

// Shows each category as three digits in the order push, in-app, email, so mesaj=100 means push
// alone is on. QMap iterates in key order, which keeps the text the same whatever the order in the
// reply.
QString tercihYaz(const QMap<QString, BildirimTercih> &m)
{
    QStringList k;
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        k << QStringLiteral("%1=%2%3%4").arg(it.key(), yaz(it->push()), yaz(it->inApp()), yaz(it->email()));
    return k.join(QLatin1Char(','));
}

} // namespace

// Two table-driven tests cover requests and reply conversion, as their _data slots describe them.
// The pushToken test stands apart: it has its own columns and works directly on the fake backend
// and the stored preferences, because it must see what is left behind after the call.
class tst_HesapApi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { FakeBackend::shared(); }
    void istekler_data();
    void istekler() { check(); }
    void donusumler_data();
    void donusumler() { donusumCheck(); }
    void pushToken_data();
    void pushToken();
};

// Many of these calls take several plain strings in a row, so a wrong order compiles. The rows use
// a distinct value for each argument to make a swap visible in the body.
void tst_HesapApi::istekler_data()
{
    columns();
    // Two rows share this file, each capturing the path by value since the calls run later.
    const QString foto = tempFile(QStringLiteral("profil.jpg"));

    row("login", [] { return AuthApiService::login("a@b.c", "gizli", "veli"); }, "POST", "auth/login", "",
        R"({"email":"a@b.c","password":"gizli","role":"veli"})");
    row("me", [] { return AuthApiService::me(); }, "GET", "auth/me");
    row("forgotPasswordRequest", [] { return AuthApiService::forgotPasswordRequest("phone", "5551112233", "kres"); },
        "POST", "auth/forgot_password_request", "", R"({"role":"kres","channel":"phone","identifier":"5551112233"})");
    // The code is the second argument here, before the identifier, whereas the request call above
    // has the identifier second. Both bodies start with role, which is the last argument.
    row("forgotPasswordVerify",
        [] { return AuthApiService::forgotPasswordVerify("email", "123456", "a@b.c", "ogretmen"); }, "POST",
        "auth/forgot_password_verify", "",
        R"({"role":"ogretmen","channel":"email","identifier":"a@b.c","code":"123456"})");
    // The new password comes first in the call and the token first in the body.
    row("forgotPasswordReset", [] { return AuthApiService::forgotPasswordReset("yeni1234", "rt-9"); }, "POST",
        "auth/forgot_password_reset", "", R"({"reset_token":"rt-9","new_password":"yeni1234"})");

    row("profil guncelle", [] { return ProfilApiService::guncelle("Ada", "Yıldız"); }, "POST", "profil/guncelle", "",
        R"({"ad":"Ada","soyad":"Yıldız"})");
    row("sifreDegistir", [] { return ProfilApiService::sifreDegistir("eski", "yeni"); }, "POST",
        "profil/sifre_degistir", "", R"({"mevcut":"eski","yeni":"yeni"})");
    row("iletisimKodGonder", [] { return ProfilApiService::iletisimKodGonder("phone", "5550001122"); }, "POST",
        "profil/iletisim_kod_gonder", "", R"({"kanal":"phone","yeni_deger":"5550001122"})");
    // Only the channel and the code are sent; the new address or number from iletisimKodGonder is
    // not repeated.
    row("iletisimDogrula", [] { return ProfilApiService::iletisimDogrula("email", "4242"); }, "POST",
        "profil/iletisim_dogrula", "", R"({"kanal":"email","kod":"4242"})");
    // The file part is called foto here but file in the nursery gallery row below, so the two
    // uploads cannot share one field name.
    row("fotoYukle", [foto] { return ProfilApiService::fotoYukle(foto); }, "POST", "profil/foto", "",
        "multipart:foto=@profil.jpg");

    row("kres profil get", [] { return KresProfilApiService::get(); }, "GET", "kres/profil/get");
    // The object is forwarded as given, with kurulus still a number and no keys added or removed.
    row("kres profil guncelle (map unchanged)",
        [] { return KresProfilApiService::guncelle(obj(R"({"hakkinda":"Bahçeli","kurulus":2010,"ad":"Papatya"})")); },
        "POST", "kres/profil/update", "", R"({"hakkinda":"Bahçeli","kurulus":2010,"ad":"Papatya"})");
    row("galeriList", [] { return KresProfilApiService::galeriList(); }, "GET", "kres/galeri/list");
    row("galeriSil", [] { return KresProfilApiService::galeriSil(7); }, "POST", "kres/galeri/sil", "", R"({"id":7})");
    row("galeriKapakAyarla", [] { return KresProfilApiService::galeriKapakAyarla(8); }, "POST",
        "kres/galeri/kapak_ayarla", "", R"({"id":8})");
    // No position is passed in, yet sira=0 is sent.
    row("galeriEkleDosya small file: one multipart request",
        [foto] { return KresProfilApiService::galeriEkleDosya(foto, "kapak"); }, "POST", "kres/galeri/ekle", "",
        "multipart:foto_tipi=kapak&sira=0&file=@profil.jpg");

    row("bildirim liste first page: limit and offset only", [] { return yanitla(BildirimApiService::liste()); }, "GET",
        "bildirim/list", "limit=30&offset=0");
    // The enum value kurumZili is written as kurum_zili. As in the feed, once moves the page while
    // offset stays 0.
    row("bildirim liste next page of a category",
        [] { return yanitla(BildirimApiService::liste(BildirimKategori::kurumZili, 120)); }, "GET", "bildirim/list",
        "limit=30&offset=0&once=120&kategori=kurum_zili");
    row("bildirim sayim", [] { return yanitla(BildirimApiService::sayim()); }, "GET", "bildirim/sayim");
    row("bildirim oku one", [] { return yanitla(BildirimApiService::oku(5)); }, "POST", "bildirim/oku", "", R"({"id":5})");
    // The empty first argument leaves id out, and the flag must be the JSON value true, not 1.
    row("bildirim oku all: tumu alone as JSON true", [] { return yanitla(BildirimApiService::oku({}, true)); }, "POST",
        "bildirim/oku", "", R"({"tumu":true})");
    // With neither an id nor the flag the request is still sent, with an empty object as its body.
    row("bildirim oku neither: an empty object", [] { return yanitla(BildirimApiService::oku()); }, "POST", "bildirim/oku",
        "", "{}");
    row("bildirim sil", [] { return yanitla(BildirimApiService::sil(5)); }, "POST", "bildirim/sil", "", R"({"id":5})");
    row("bildirim sil all", [] { return yanitla(BildirimApiService::sil({}, true)); }, "POST", "bildirim/sil", "",
        R"({"tumu":true})");
    row("tercihGet", [] { return yanitla(BildirimApiService::tercihGet()); }, "GET", "bildirim/tercih_get");
    // An explicit false is sent, while switches that were not given are left out. Unset and off
    // are therefore different things, and a default of false would turn the other channels off in
    // the body.
    row("tercihSet push only", [] { return yanitla(BildirimApiService::tercihSet(BildirimKategori::odeme, false)); },
        "POST", "bildirim/tercih_set", "", R"({"kategori":"odeme","push":false})");
    // The three flags are push, in-app and email in that order; the alternating values reveal a
    // swap of neighbours.
    row("tercihSet every switch",
        [] { return yanitla(BildirimApiService::tercihSet(BildirimKategori::mesaj, true, false, true)); }, "POST",
        "bildirim/tercih_set", "", R"({"kategori":"mesaj","push":true,"inapp":false,"email":true})");
    row("pushSil", [] { return yanitla(BildirimApiService::pushSil("tok-1")); }, "POST", "bildirim/push_sil", "",
        R"({"token":"tok-1"})");
}

// The replies here mix valid and odd values to fix where the conversion is lenient and where it
// must fail.
void tst_HesapApi::donusumler_data()
{
    donusumColumns();
    const Donusum liste = []() -> QCoro::Task<QString> { co_return listeYaz(co_await BildirimApiService::liste()); };
    // The first item has okundu 1 and counts as read. The second has no okundu, so 0, and its
    // unknown category becomes sistem. The "x" is skipped, and the unread count 4.8 is cut to 4,
    // not rounded to 5.
    donusum("liste", liste, "bildirim/list",
            veri(R"({"bildirimler":[{"id":1,"alici_id":9,"kategori":"odeme","okundu":1},"x",
                    {"id":2,"alici_id":9,"kategori":"yeni_bir_sey"}],"has_more":true,"okunmamis_sayi":4.8})"),
            "more=1 okunmamis=4 [1:odeme:1,2:sistem:0]");
    // The number 1 is not enough for has_more, although it is for okundu above. An object in place
    // of the list gives no items.
    donusum("liste: has_more must be the literal true, counts default to 0", liste, "bildirim/list",
            veri(R"({"bildirimler":{"id":1},"has_more":1})"), "more=0 okunmamis=0 []");
    donusum("liste: failure gives an empty page", liste, "bildirim/list", FakeBackend::Reply::fail(QStringLiteral("x")),
            "more=0 okunmamis=0 []");
    donusum("liste: unread count of the wrong kind fails", liste, "bildirim/list", veri(R"({"okunmamis_sayi":"4"})"),
            "ModelHatasi:okunmamis_sayi");
    // One object without alici_id fails the whole list, whereas an entry that is no object at all
    // is just passed over.
    donusum("liste: a notification without alici_id fails", liste, "bildirim/list", veri(R"({"bildirimler":[{"id":1}]})"),
            "ModelHatasi:alici_id");

    const Donusum sayim = []() -> QCoro::Task<QString> { co_return sayimYaz(co_await BildirimApiService::sayim()); };
    // The text "2" drops odeme from the map, and 1.9 is cut to 1.
    donusum("sayim: a count written as text is skipped", sayim, "bildirim/sayim",
            veri(R"({"kategoriler":{"mesaj":3,"odeme":"2","duyuru":1.9},"toplam_okunmamis":4})"), "{duyuru=1,mesaj=3} toplam=4");
    donusum("sayim: categories not an object", sayim, "bildirim/sayim", veri(R"({"kategoriler":[1]})"), "{} toplam=0");
    donusum("sayim: failure", sayim, "bildirim/sayim", FakeBackend::Reply::fail(QStringLiteral("x")), "{} toplam=0");
    // The total is stricter than the counts per category: text here is an error and not a skipped
    // value.
    donusum("sayim: total of the wrong kind fails", sayim, "bildirim/sayim", veri(R"({"toplam_okunmamis":"4"})"),
            "ModelHatasi:toplam_okunmamis");

    const Donusum tercih = []() -> QCoro::Task<QString> { co_return tercihYaz(co_await BildirimApiService::tercihGet()); };
    // For mesaj the text "true" does not count, leaving push alone: 100. For odeme the number 1
    // does not count, leaving in-app alone: 010. The entry akis is a bare true and disappears.
    donusum("tercihGet: only the literal true counts, non-objects skipped", tercih, "bildirim/tercih_get",
            veri(R"({"tercihler":{"mesaj":{"push":true,"inapp":"true","email":false},"odeme":{"push":1,"inapp":true},"akis":true}})"),
            "mesaj=100,odeme=010");
    donusum("tercihGet: failure", tercih, "bildirim/tercih_get", FakeBackend::Reply::fail(QStringLiteral("x")), "");

    // The call reports success as a bool, so a failed request reaches the caller as false and not
    // as an exception.
    const Donusum oku = []() -> QCoro::Task<QString> { co_return yaz(co_await BildirimApiService::oku(1)); };
    donusum("oku success", oku, "bildirim/oku", FakeBackend::Reply::ok(), "1");
    donusum("oku failure", oku, "bildirim/oku", FakeBackend::Reply::fail(QStringLiteral("x")), "0");
    const Donusum ayar = []() -> QCoro::Task<QString> {
        co_return yaz(co_await BildirimApiService::tercihSet(BildirimKategori::ders, true));
    };
    donusum("tercihSet failure", ayar, "bildirim/tercih_set", FakeBackend::Reply::fail(QStringLiteral("x"), 500), "0");
}

// Logout withdraws a push token stored by an earlier version; a failure keeps it.
void tst_HesapApi::pushToken_data()
{
    QTest::addColumn<QString>("kayitli");   // empty: none stored
    QTest::addColumn<bool>("basarili");     // how the backend answers
    // What clearToken() must return.
    QTest::addColumn<bool>("sonuc");
    // How many requests the backend must have seen.
    QTest::addColumn<int>("istek");
    // Whether the token is still in the preferences afterwards.
    QTest::addColumn<bool>("kalir");
    // With no token the backend's answer plays no part, and the call still counts as a success.
    QTest::newRow("nothing stored: true, nothing sent") << QString() << true << true << 0 << false;
    QTest::newRow("withdrawn") << "fcm-1" << true << true << 1 << false;
    QTest::newRow("refused: kept for the next logout") << "fcm-1" << false << false << 1 << true;
}

// Prepares the stored token and the backend's answer, runs clearToken() once, then checks its
// result, the request and what remains stored.
void tst_HesapApi::pushToken()
{
    QFETCH(QString, kayitli);
    QFETCH(bool, basarili);
    QFETCH(bool, sonuc);
    QFETCH(int, istek);
    QFETCH(bool, kalir);

    // Every row gets its own preferences file, so a token kept by one row cannot be found by the
    // next.
    QTemporaryDir dir;
    Preferences::setFilePath(dir.filePath(QStringLiteral("prefs.ini")));
    const QString key = QString::fromLatin1(PushService::kTokenPreference);
    // An empty value is not written, so the first row tests a key that is absent and not one
    // holding empty text.
    if (!kayitli.isEmpty())
        Preferences::setString(key, kayitli);

    auto &fake = FakeBackend::shared();
    // The backend is shared by all rows; without this, requests from earlier ones would spoil the
    // count below.
    fake.clear();
    fake.on("POST", QStringLiteral("bildirim/push_sil"),
            basarili ? FakeBackend::Reply::ok() : FakeBackend::Reply::fail(QStringLiteral("x")));

    // waitFor() runs the event loop until the coroutine has finished, so the checks after it see
    // the final state.
    QCOMPARE(QCoro::waitFor(PushService::clearToken()), sonuc);
    QCOMPARE(fake.requests().size(), istek);
    // With no request expected the list is empty, and first() must not be called on it.
    if (istek)
        QCOMPARE(fake.requests().first().jsonObject().at("token").as_string(), "fcm-1");
    QCOMPARE(Preferences::getString(key).has_value(), kalir);
}

QTEST_MAIN(tst_HesapApi)
#include "tst_hesap_api.moc"
