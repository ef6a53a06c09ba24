// Platform administration, nursery applications and parents' KVKK requests.
#include "api_table.h"

#include "app/services/api_services/admin_api_service.h"
#include "app/services/api_services/kres_basvuru_api_service.h"
#include "app/services/api_services/kvkk_api_service.h"

using namespace ApiTable;
using B = KresBasvuruApiService;

namespace {

// Puts success flag, error text, total and users on one line, each user as id:role:active. A user
// sent with just an id reads "3::1": the role is empty and active defaults to 1.
QString kullanicilarYaz(const AdminKullanicilarSonucu &s)
{
    QStringList l;
    for (const auto &u : s.liste)
        l << QStringLiteral("%1:%2:%3").arg(u.id()).arg(u.role(), yaz(u.aktif()));
    // All four values go in through one arg call, which fills the markers in a single pass, so a
    // percent sign in a server message is not taken for a marker.
    return QStringLiteral("ok=%1 hata=%2 toplam=%3 [%4]").arg(yaz(s.ok), s.hata, yaz(s.toplam), l.join(QLatin1Char(',')));
}

} // namespace

// One table holds the requests of three services; the second covers the typed results of the
// administration service.
class tst_AdminApi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { FakeBackend::shared(); }
    void istekler_data();
    void istekler() { check(); }
    void donusumler_data();
    void donusumler() { donusumCheck(); }
};

// Calls that already return an ApiResponse go in directly, and check() then also proves that the
// envelope passes through. The administration calls return typed results and are wrapped in
// yanitla, which builds a fresh envelope, so for them the request part of check() is what counts.
void tst_AdminApi::istekler_data()
{
    columns();
    row("kodGonderEmail", [] { return B::kodGonderEmail("a@b.c"); }, "POST", "kres/basvuru/kod_gonder_email.php", "",
        R"({"email":"a@b.c"})");
    row("dogrulaEmail", [] { return B::dogrulaEmail("a@b.c", "1234"); }, "POST", "kres/basvuru/dogrula_email.php", "",
        R"({"email":"a@b.c","kod":"1234"})");
    row("kodGonderPhone", [] { return B::kodGonderPhone("5551112233"); }, "POST", "kres/basvuru/kod_gonder_phone.php", "",
        R"({"phone":"5551112233"})");
    // The arguments run code first, then phone, the reverse of dogrulaEmail. Both bodies put the
    // contact before the code, so swapping two texts here would compile and show up just in this
    // comparison.
    row("dogrulaPhone", [] { return B::dogrulaPhone("1234", "5551112233"); }, "POST", "kres/basvuru/dogrula_phone.php",
        "", R"({"phone":"5551112233","kod":"1234"})");
    row("create",
        [] {
            // Designated initialisers must follow the declaration order of the fields, which is
            // also the key order expected in the body.
            return B::create({.kresAdi = QStringLiteral("Papatya"), .yetkiliAdi = QStringLiteral("Ayşe Kaya"),
                              .email = QStringLiteral("a@b.c"), .telefon = QStringLiteral("555"),
                              .sehir = QStringLiteral("Ankara"), .ilce = QStringLiteral("Çankaya"),
                              .adres = QStringLiteral("Cad. 1"), .password = QStringLiteral("Gizli123")});
        },
        "POST", "kres/basvuru/create.php", "",
        R"({"kres_adi":"Papatya","yetkili_adi":"Ayşe Kaya","email":"a@b.c","telefon":"555","sehir":"Ankara","ilce":"Çankaya","adres":"Cad. 1","password":"Gizli123"})");
    row("list", [] { return B::list(); }, "GET", "kres/basvuru/list.php");
    // The body is compared whole, so an additional key, even one holding null, would fail the row.
    row("onayla exactly one key", [] { return B::onayla(4); }, "POST", "kres/basvuru/onayla.php", "", R"({"id":4})");
    // An empty reason is dropped rather than sent as an empty text.
    row("reddet empty reason: id only", [] { return B::reddet(4, QString()); }, "POST", "kres/basvuru/reddet.php", "",
        R"({"id":4})");
    row("reddet reason", [] { return B::reddet(4, QStringLiteral("Eksik belge")); }, "POST", "kres/basvuru/reddet.php",
        "", R"({"id":4,"red_nedeni":"Eksik belge"})");
    row("geriAl", [] { return B::geriAl(4); }, "POST", "kres/basvuru/geri_al.php", "", R"({"id":4})");

    row("admin ozet", [] { return yanitla(AdminApiService::ozet()); }, "GET", "admin/ozet");
    // Limit and offset go out even when the caller gives no filter, and they come last in the
    // query.
    row("usersList no filter: limit and offset only", [] { return yanitla(AdminApiService::usersList()); }, "GET",
        "admin/users/list", "limit=500&offset=0");
    // False is a filter of its own and is sent as 0; leaving the argument out, as in the row
    // above, drops the key.
    row("usersList passive: aktif 0", [] { return yanitla(AdminApiService::usersList(false)); }, "GET", "admin/users/list",
        "aktif=0&limit=500&offset=0");
    // Arguments are given as active, search, role, but the query runs role, search, active.
    row("usersList every filter",
        [] { return yanitla(AdminApiService::usersList(true, QStringLiteral("ay"), QStringLiteral("veli"))); }, "GET",
        "admin/users/list", "rol=veli&arama=ay&aktif=1&limit=500&offset=0");
    // The braces leave the active filter unset, and the empty search text is dropped as well, so
    // the query equals the one without arguments.
    row("usersList empty search: no arama", [] { return yanitla(AdminApiService::usersList({}, QString())); }, "GET",
        "admin/users/list", "limit=500&offset=0");
    row("kreslerList", [] { return yanitla(AdminApiService::kreslerList()); }, "GET", "admin/kresler");
    // The flag comes before the id in the call and after it in the body. The comparison keeps
    // false and 0 apart, so sending a JSON boolean would fail.
    row("userAktifPasif: the number 1 or 0", [] { return yanitla(AdminApiService::userAktifPasif(false, 12)); }, "POST",
        "admin/users/aktif_pasif", "", R"({"id":12,"aktif":0})");
    row("kvkk list", [] { return KvkkApiService::list(); }, "GET", "cocuklar/kvkk_list");
    // Without a reason the gerekce key is left out. The request also goes to a path under kres/,
    // while the list and the cancellation use cocuklar/.
    row("kvkk talepOlustur without reason", [] { return KvkkApiService::talepOlustur(3); }, "POST",
        "kres/cocuk_silme_talebi", "", R"({"cocuk_id":3})");
    row("kvkk talepOlustur reason", [] { return KvkkApiService::talepOlustur(3, QStringLiteral("Taşındık")); }, "POST",
        "kres/cocuk_silme_talebi", "", R"({"cocuk_id":3,"gerekce":"Taşındık"})");
    row("kvkk iptal", [] { return KvkkApiService::iptal(8); }, "POST", "cocuklar/kvkk_iptal", "", R"({"talep_id":8})");
}

void tst_AdminApi::donusumler_data()
{
    donusumColumns();
    // The record is optional and is tested before it is read; its nursery total stands for the
    // whole record in the printed text.
    const Donusum ozet = []() -> QCoro::Task<QString> {
        const AdminOzetSonucu s = co_await AdminApiService::ozet();
        co_return QStringLiteral("ok=%1 hata=%2 ozet=%3")
            .arg(yaz(s.ok), s.hata, s.ozet ? QString::number(s.ozet->kresToplam()) : QStringLiteral("-"));
    };
    donusum("ozet", ozet, "admin/ozet", veri(R"({"kres_toplam":12})"), "ok=1 hata= ozet=12");
    // An empty server message is replaced by a fallback text, so the screen has something to show;
    // a message that is not empty passes unchanged in the next row.
    donusum("ozet failing with an empty message", ozet, "admin/ozet", FakeBackend::Reply::fail(QString(), 500),
            "ok=0 hata=Veriler alınamadı ozet=-");
    donusum("ozet failing with a message", ozet, "admin/ozet", FakeBackend::Reply::fail(QStringLiteral("Yetkisiz"), 403),
            "ok=0 hata=Yetkisiz ozet=-");

    const Donusum users = []() -> QCoro::Task<QString> { co_return kullanicilarYaz(co_await AdminApiService::usersList()); };
    // Without a total the length of the parsed list is used, counted after entries that are not
    // objects are dropped: four elements, one of them the text "metin", give 3.
    donusum("users without total: the list's length", users, "admin/users/list",
            veri(R"({"items":[{"id":1,"role":"veli"},"metin",{"id":2,"role":"kres","aktif":0},{"id":3}]})"),
            "ok=1 hata= toplam=3 [1:veli:1,2:kres:0,3::1]");
    // A total that was sent wins over the list's length, here 41 against an empty list, and 41.0
    // is accepted as a whole number.
    donusum("users with total", users, "admin/users/list", veri(R"({"items":[],"total":41.0})"), "ok=1 hata= toplam=41 []");
    // An object in place of the list still counts as success, with no users and a total of 0.
    donusum("users: items not a list", users, "admin/users/list", veri(R"({"items":{"id":1}})"), "ok=1 hata= toplam=0 []");
    // The total must be a number; digits in a text are refused and the whole result fails.
    donusum("users: a total of the wrong kind fails", users, "admin/users/list", veri(R"({"items":[],"total":"41"})"),
            "ModelHatasi:total");
    donusum("users failing", users, "admin/users/list", FakeBackend::Reply::fail(QString()), "ok=0 hata=Veriler alınamadı toplam=0 []");

    const Donusum kresler = []() -> QCoro::Task<QString> {
        const AdminKreslerSonucu s = co_await AdminApiService::kreslerList();
        QStringList l;
        for (const auto &k : s.liste)
            l << QStringLiteral("%1:%2").arg(k.id()).arg(k.ad());
        co_return QStringLiteral("ok=%1 hata=%2 [%3]").arg(yaz(s.ok), s.hata, l.join(QLatin1Char(',')));
    };
    // The bare number 5 is skipped without failing the nursery beside it.
    donusum("nurseries", kresler, "admin/kresler", veri(R"({"items":[{"id":1,"ad":"Papatya"},5]})"), "ok=1 hata= [1:Papatya]");
    donusum("nurseries failing", kresler, "admin/kresler", FakeBackend::Reply::fail(QStringLiteral("x")), "ok=0 hata=x []");

    // Asks for the flag true and user 3, but the values don't affect the outcome: the fake answers
    // by path.
    const Donusum aktifPasif = []() -> QCoro::Task<QString> {
        const AdminAktifPasifSonucu s = co_await AdminApiService::userAktifPasif(true, 3);
        co_return QStringLiteral("ok=%1 mesaj=%2").arg(yaz(s.ok), s.mesaj);
    };
    donusum("switch: the server's message as it is", aktifPasif, "admin/users/aktif_pasif",
            FakeBackend::Reply::ok(nullptr, QStringLiteral("Güncellendi")), "ok=1 mesaj=Güncellendi");
    // Unlike the summary and the user list, this call puts no fallback in place of an empty
    // message.
    donusum("switch failing with an empty message stays empty", aktifPasif, "admin/users/aktif_pasif",
            FakeBackend::Reply::fail(QString()), "ok=0 mesaj=");
}

// Supplies main() with an application object, whose event loop QCoro's waitFor relies on while a
// row waits for its reply.
QTEST_MAIN(tst_AdminApi)
#include "tst_admin_api.moc"
