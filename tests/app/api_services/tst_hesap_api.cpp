// Account, profile, nursery profile and notification endpoints.
#include "api_table.h"

#include "app/services/api_services/auth_api_service.h"
#include "app/services/api_services/kres_profil_api_service.h"
#include "app/services/api_services/profil_api_service.h"

using namespace ApiTable;

class tst_HesapApi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { FakeBackend::shared(); }
    void istekler_data();
    void istekler() { check(); }
};

void tst_HesapApi::istekler_data()
{
    columns();
    const QString foto = tempFile(QStringLiteral("profil.jpg"));

    row("login", [] { return AuthApiService::login("a@b.c", "gizli", "veli"); }, "POST", "auth/login", "",
        R"({"email":"a@b.c","password":"gizli","role":"veli"})");
    row("me", [] { return AuthApiService::me(); }, "GET", "auth/me");
    row("forgotPasswordRequest", [] { return AuthApiService::forgotPasswordRequest("phone", "5551112233", "kres"); },
        "POST", "auth/forgot_password_request", "", R"({"role":"kres","channel":"phone","identifier":"5551112233"})");
    row("forgotPasswordVerify",
        [] { return AuthApiService::forgotPasswordVerify("email", "123456", "a@b.c", "ogretmen"); }, "POST",
        "auth/forgot_password_verify", "",
        R"({"role":"ogretmen","channel":"email","identifier":"a@b.c","code":"123456"})");
    row("forgotPasswordReset", [] { return AuthApiService::forgotPasswordReset("yeni1234", "rt-9"); }, "POST",
        "auth/forgot_password_reset", "", R"({"reset_token":"rt-9","new_password":"yeni1234"})");

    row("profil guncelle", [] { return ProfilApiService::guncelle("Ada", "Yıldız"); }, "POST", "profil/guncelle", "",
        R"({"ad":"Ada","soyad":"Yıldız"})");
    row("sifreDegistir", [] { return ProfilApiService::sifreDegistir("eski", "yeni"); }, "POST",
        "profil/sifre_degistir", "", R"({"mevcut":"eski","yeni":"yeni"})");
    row("iletisimKodGonder", [] { return ProfilApiService::iletisimKodGonder("phone", "5550001122"); }, "POST",
        "profil/iletisim_kod_gonder", "", R"({"kanal":"phone","yeni_deger":"5550001122"})");
    row("iletisimDogrula", [] { return ProfilApiService::iletisimDogrula("email", "4242"); }, "POST",
        "profil/iletisim_dogrula", "", R"({"kanal":"email","kod":"4242"})");
    row("fotoYukle", [foto] { return ProfilApiService::fotoYukle(foto); }, "POST", "profil/foto", "",
        "multipart:foto=@profil.jpg");

    row("kres profil get", [] { return KresProfilApiService::get(); }, "GET", "kres/profil/get");
    row("kres profil guncelle (map unchanged)",
        [] { return KresProfilApiService::guncelle(obj(R"({"hakkinda":"Bahçeli","kurulus":2010,"ad":"Papatya"})")); },
        "POST", "kres/profil/update", "", R"({"hakkinda":"Bahçeli","kurulus":2010,"ad":"Papatya"})");
    row("galeriList", [] { return KresProfilApiService::galeriList(); }, "GET", "kres/galeri/list");
    row("galeriSil", [] { return KresProfilApiService::galeriSil(7); }, "POST", "kres/galeri/sil", "", R"({"id":7})");
    row("galeriKapakAyarla", [] { return KresProfilApiService::galeriKapakAyarla(8); }, "POST",
        "kres/galeri/kapak_ayarla", "", R"({"id":8})");
    row("galeriEkleDosya small file: one multipart request",
        [foto] { return KresProfilApiService::galeriEkleDosya(foto, "kapak"); }, "POST", "kres/galeri/ekle", "",
        "multipart:foto_tipi=kapak&sira=0&file=@profil.jpg");
}

QTEST_MAIN(tst_HesapApi)
#include "tst_hesap_api.moc"
