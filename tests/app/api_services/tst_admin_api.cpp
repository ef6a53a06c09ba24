// Platform administration, nursery applications and parents' KVKK requests.
#include "api_table.h"

#include "app/services/api_services/kres_basvuru_api_service.h"
#include "app/services/api_services/kvkk_api_service.h"

using namespace ApiTable;
using B = KresBasvuruApiService;

class tst_AdminApi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { FakeBackend::shared(); }
    void istekler_data();
    void istekler() { check(); }
};

void tst_AdminApi::istekler_data()
{
    columns();
    row("kodGonderEmail", [] { return B::kodGonderEmail("a@b.c"); }, "POST", "kres/basvuru/kod_gonder_email.php", "",
        R"({"email":"a@b.c"})");
    row("dogrulaEmail", [] { return B::dogrulaEmail("a@b.c", "1234"); }, "POST", "kres/basvuru/dogrula_email.php", "",
        R"({"email":"a@b.c","kod":"1234"})");
    row("kodGonderPhone", [] { return B::kodGonderPhone("5551112233"); }, "POST", "kres/basvuru/kod_gonder_phone.php", "",
        R"({"phone":"5551112233"})");
    row("dogrulaPhone", [] { return B::dogrulaPhone("1234", "5551112233"); }, "POST", "kres/basvuru/dogrula_phone.php",
        "", R"({"phone":"5551112233","kod":"1234"})");
    row("create",
        [] {
            return B::create({.kresAdi = QStringLiteral("Papatya"), .yetkiliAdi = QStringLiteral("Ayşe Kaya"),
                              .email = QStringLiteral("a@b.c"), .telefon = QStringLiteral("555"),
                              .sehir = QStringLiteral("Ankara"), .ilce = QStringLiteral("Çankaya"),
                              .adres = QStringLiteral("Cad. 1"), .password = QStringLiteral("Gizli123")});
        },
        "POST", "kres/basvuru/create.php", "",
        R"({"kres_adi":"Papatya","yetkili_adi":"Ayşe Kaya","email":"a@b.c","telefon":"555","sehir":"Ankara","ilce":"Çankaya","adres":"Cad. 1","password":"Gizli123"})");
    row("list", [] { return B::list(); }, "GET", "kres/basvuru/list.php");
    row("onayla exactly one key", [] { return B::onayla(4); }, "POST", "kres/basvuru/onayla.php", "", R"({"id":4})");
    row("reddet empty reason: id only", [] { return B::reddet(4, QString()); }, "POST", "kres/basvuru/reddet.php", "",
        R"({"id":4})");
    row("reddet reason", [] { return B::reddet(4, QStringLiteral("Eksik belge")); }, "POST", "kres/basvuru/reddet.php",
        "", R"({"id":4,"red_nedeni":"Eksik belge"})");
    row("geriAl", [] { return B::geriAl(4); }, "POST", "kres/basvuru/geri_al.php", "", R"({"id":4})");

    row("kvkk list", [] { return KvkkApiService::list(); }, "GET", "cocuklar/kvkk_list");
    row("kvkk talepOlustur without reason", [] { return KvkkApiService::talepOlustur(3); }, "POST",
        "kres/cocuk_silme_talebi", "", R"({"cocuk_id":3})");
    row("kvkk talepOlustur reason", [] { return KvkkApiService::talepOlustur(3, QStringLiteral("Taşındık")); }, "POST",
        "kres/cocuk_silme_talebi", "", R"({"cocuk_id":3,"gerekce":"Taşındık"})");
    row("kvkk iptal", [] { return KvkkApiService::iptal(8); }, "POST", "cocuklar/kvkk_iptal", "", R"({"talep_id":8})");
}

QTEST_MAIN(tst_AdminApi)
#include "tst_admin_api.moc"
