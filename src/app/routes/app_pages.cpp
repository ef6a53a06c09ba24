#include "app/routes/app_pages.h"

#include "app/routes/app_routes.h"

#include "app/core/theme/role_color_scheme.h"
#include "app/modules/admin/bindings/admin_auth_binding.h"
#include "app/modules/admin/views/admin_login_view.h"
#include "app/modules/kesfet/views/role_selection_view.h"
#include "app/modules/kres/bindings/kres_auth_binding.h"
#include "app/modules/kres/bindings/kres_home_binding.h"
#include "app/modules/kres/views/kres_ayarlar_yonetim_view.h"
#include "app/modules/kres/views/kres_akis_view.h"
#include "app/modules/kres/views/kres_home_view.h"
#include "app/modules/kres/views/kres_login_view.h"
#include "app/modules/kres/bindings/kres_profil_binding.h"
#include "app/modules/kres/views/kres_profil_view.h"
#include "app/modules/kres/views/kres_register_view.h"
#include "app/modules/ogretmen/bindings/ogretmen_auth_binding.h"
#include "app/modules/ogretmen/views/ogretmen_login_view.h"
#include "app/modules/ortak/onboarding/bindings/onboarding_binding.h"
#include "app/modules/ortak/onboarding/views/onboarding_view.h"
#include "app/modules/ortak/permission/bindings/permission_binding.h"
#include "app/modules/ortak/permission/views/permission_view.h"
#include "app/modules/ortak/splash/bindings/splash_binding.h"
#include "app/modules/ortak/splash/views/splash_view.h"
#include "app/modules/sofor/bindings/sofor_auth_binding.h"
#include "app/modules/sofor/views/sofor_login_view.h"
#include "app/modules/veli/bindings/veli_auth_binding.h"
#include "app/modules/veli/views/veli_login_view.h"
#include "app/modules/veli/bindings/veli_home_binding.h"
#include "app/modules/veli/views/veli_home_view.h"
#include "app/modules/veli/views/veli_root_pages.h"
#include "app/sayfalar/forgot_password_controller.h"
#include "app/sayfalar/forgot_password_view.h"
#include "platform/reactive/di.h"

namespace {

RouteDef entry(const QString &name, PageBuilder page, std::function<void()> binding = {},
               Transition transition = Transition::Default)
{
    RouteDef def;
    def.name = name;
    def.page = std::move(page);
    def.binding = std::move(binding);
    def.transition = transition;
    return def;
}

RouteDef forgotPassword(const QString &name, const char *role, const char *heading, const RoleColorScheme &colors)
{
    const QString r = QString::fromUtf8(role);
    const QString h = QString::fromUtf8(heading);
    return entry(name, [r, h, &colors] { return new ForgotPasswordView(r, h, colors); },
                 [r] { Di::put(std::make_shared<ForgotPasswordController>(r)); }, Transition::RightToLeftWithFade);
}

QList<RouteDef> build()
{
    return {
        // Public and first-run pages.
        entry(AppRoutes::splash, [] { return new SplashView; }, &SplashBinding::dependencies),
        entry(AppRoutes::onboarding, [] { return new OnboardingView; }, &OnboardingBinding::dependencies, Transition::FadeIn),
        entry(AppRoutes::permissions, [] { return new PermissionView; }, &PermissionBinding::dependencies, Transition::FadeIn),
        entry(AppRoutes::roleSelection, [] { return new RoleSelectionView; }),

        // Sign-in of each role, and the password reset of the nursery, teacher and parent.
        entry(AppRoutes::adminLogin, [] { return new AdminLoginView; }, &AdminAuthBinding::dependencies),
        entry(AppRoutes::soforLogin, [] { return new SoforLoginView; }, &SoforAuthBinding::dependencies),
        entry(AppRoutes::kresLogin, [] { return new KresLoginView; }, &KresAuthBinding::dependencies),
        forgotPassword(AppRoutes::kresForgotPassword, "kres", "Kreş — Şifremi Unuttum", RoleColorScheme::kres()),
        entry(AppRoutes::kresHome, [] { return new KresHomeView; }, &KresHomeBinding::dependencies, Transition::FadeIn),
        entry(AppRoutes::kresAkis, [] { return new KresAkisView; }, &KresHomeBinding::dependencies),
        entry(AppRoutes::kresProfilDuzenle, [] { return new KresProfilView; }, &KresProfilBinding::dependencies),
        // The public sign-up: no binding, the page registers its own controller.
        entry(AppRoutes::kresRegister, [] { return new KresRegisterView; }, {}, Transition::RightToLeftWithFade),
        entry(AppRoutes::ogretmenLogin, [] { return new OgretmenLoginView; }, &OgretmenAuthBinding::dependencies),
        forgotPassword(AppRoutes::ogretmenForgotPassword, "ogretmen", "Öğretmen — Şifremi Unuttum",
                       RoleColorScheme::ogretmen()),
        entry(AppRoutes::veliLogin, [] { return new VeliLoginView; }, &VeliAuthBinding::dependencies),
        forgotPassword(AppRoutes::veliForgotPassword, "veli", "Veli — Şifremi Unuttum", RoleColorScheme::veli()),

        // Nursery settings.
        entry(AppRoutes::kresAyarlar, [] { return new KresAyarlarYonetimView; }, &KresHomeBinding::dependencies,
              Transition::RightToLeftWithFade),

        // The parent's shell; its pages also open on their own over the whole window.
        entry(AppRoutes::veliHome, [] { return new VeliHomeView; }, &VeliHomeBinding::dependencies, Transition::FadeIn),
        VeliRootPages::route(AppRoutes::veliCocuklarim),
        VeliRootPages::route(AppRoutes::veliProfilDuzenle),
        VeliRootPages::route(AppRoutes::veliSifreDegistir),
        VeliRootPages::route(AppRoutes::veliBildirimAyarlari),
        VeliRootPages::route(AppRoutes::veliDilAyarlari),
        VeliRootPages::route(AppRoutes::veliYenilikler),
        VeliRootPages::route(AppRoutes::veliKullanimKilavuzu),
        VeliRootPages::route(AppRoutes::veliAyarlar),
        VeliRootPages::route(AppRoutes::veliKvkk),

        // The parent's child's day.
        VeliRootPages::route(AppRoutes::veliGunlukAkis),
        VeliRootPages::route(AppRoutes::veliGunSonu),
        VeliRootPages::route(AppRoutes::veliFotoVideo),
        VeliRootPages::route(AppRoutes::veliDevamDurumu),
        VeliRootPages::route(AppRoutes::veliDersProgrami),
        VeliRootPages::route(AppRoutes::veliYemekProgrami),
        VeliRootPages::route(AppRoutes::veliEtkinlikTakvimi),
        VeliRootPages::route(AppRoutes::veliGelisimRaporu),
        VeliRootPages::route(AppRoutes::veliAktiviteIzinleri),
        VeliRootPages::route(AppRoutes::veliEgitimPlani),
        VeliRootPages::route(AppRoutes::veliAkademikTakvim),
    };
}

} // namespace

const QList<RouteDef> &AppPages::pages()
{
    static const QList<RouteDef> list = build();
    return list;
}
