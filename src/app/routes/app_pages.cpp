/*
 * Assembles the application's route table: for each name, a function that makes the page, a
 * function that registers what the page needs, and a transition. Small helpers produce the entries
 * that share a shape, build() lists them and appends the teacher's pages taken from their own
 * table, and AppPages::pages() keeps the result for the life of the program. Building the table
 * creates no page; it only stores functions that run later, when a route is opened. Whatever
 * depends on the moment of opening, above all Router::arguments(), therefore has to be read inside
 * those functions.
 */
#include "app/routes/app_pages.h"

#include "app/routes/core/app_routes.h"
#include "app/routes/admin/admin_routes.h"
#include "app/routes/kres/kres_routes.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "app/routes/sofor/sofor_routes.h"
#include "app/routes/veli/veli_routes.h"

#include "app/core/theme/role_color_scheme.h"
#include "app/modules/admin/bindings/admin_auth_binding.h"
#include "app/modules/admin/views/admin_login_view.h"
#include "app/modules/admin/bindings/admin_home_binding.h"
#include "app/modules/admin/views/admin_home_view.h"
#include "app/modules/kesfet/views/role_selection_view.h"
#include "app/modules/kres/bindings/kres_auth_binding.h"
#include "app/modules/kres/bindings/kres_home_binding.h"
#include "app/modules/kres/bindings/kres_ik_binding.h"
#include "app/modules/kres/views/ik/egitim_belgeler_tab.h"
#include "app/modules/kres/views/ik/ik_analitik_tab.h"
#include "app/modules/kres/views/ik/isten_cikarma_tab.h"
#include "app/modules/kres/views/ik/ik_parcalar.h"
#include "app/modules/kres/views/ik/maas_giderleri_tab.h"
#include "app/modules/kres/views/ik/mesai_tab.h"
#include "app/modules/kres/views/ik/onboarding_tab.h"
#include "app/modules/kres/views/ik/performans_tab.h"
#include "app/modules/kres/views/ik/sigorta_tab.h"
#include "app/modules/kres/bindings/kres_sayfa_binding.h"
#include "app/modules/kres/navigation/kres_routes.h"
#include "app/modules/kres/views/kres_ayarlar_yonetim_view.h"
#include "app/modules/kres/views/kres_akis_view.h"
#include "app/modules/kres/views/personel/personel_modulu_view.h"
#include "app/modules/kres/views/kres_home_view.h"
#include "app/modules/kres/views/kres_on_kayit_view.h"
#include "app/modules/kres/views/kres_siniflar_view.h"
#include "app/modules/kres/views/kres_veliler_view.h"
#include "app/modules/kres/views/yonetim/kres_veli_gorusme_view.h"
#include "app/modules/kres/views/finans/kres_odeme_takip_view.h"
#include "app/modules/kres/views/kres_login_view.h"
#include "app/modules/kres/bindings/kres_profil_binding.h"
#include "app/modules/kres/views/kres_profil_view.h"
#include "app/modules/kres/views/kres_register_view.h"
#include "app/modules/kres/views/kres_cocuk_detay_view.h"
#include "app/modules/kres/views/kres_cocuklar_view.h"
#include "app/modules/kres/views/kres_ogretmenler_view.h"
#include "app/modules/ogretmen/bindings/ogretmen_auth_binding.h"
#include "app/modules/ogretmen/views/ogretmen_login_view.h"
#include "app/modules/ogretmen/bindings/ogretmen_home_binding.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_routes.h"
#include "app/modules/ogretmen/views/ogretmen_home_view.h"
#include "platform/router/router.h"
#include "app/modules/ortak/onboarding/bindings/onboarding_binding.h"
#include "app/modules/ortak/onboarding/views/onboarding_view.h"
#include "app/modules/ortak/permission/bindings/permission_binding.h"
#include "app/modules/ortak/permission/views/permission_view.h"
#include "app/modules/ortak/splash/bindings/splash_binding.h"
#include "app/modules/ortak/splash/views/splash_view.h"
#include "app/modules/sofor/bindings/sofor_auth_binding.h"
#include "app/modules/sofor/bindings/sofor_home_binding.h"
#include "app/modules/sofor/views/sofor_home_view.h"
#include "app/modules/sofor/views/sofor_login_view.h"
#include "app/modules/veli/bindings/veli_auth_binding.h"
#include "app/modules/veli/views/veli_login_view.h"
#include "app/modules/veli/bindings/veli_home_binding.h"
#include "app/modules/veli/views/veli_home_view.h"
#include "app/modules/veli/navigation/veli_routes.h"
#include "app/sayfalar/forgot_password_controller.h"
#include "app/sayfalar/forgot_password_view.h"
#include "platform/reactive/di.h"
#include "platform/router/router.h"
#include "app/modules/kres/kres_mesajlasma.h"
#include "app/modules/mesajlasma/sayfalar/mesaj_sayfalari.h"
#include "app/modules/ai/bindings/ai_binding.h"
#include "app/modules/ai/views/ai_settings_view.h"
#include "app/modules/ai/views/ai_view.h"
#include "app/modules/akis_olustur/akis_olustur_view.h"
#include "app/modules/bildirim/controllers/bildirim_controller.h"
#include "app/modules/bildirim/views/bildirim_merkezi_view.h"
#include "platform/router/router.h"

namespace {

// Fills a RouteDef from its parts, so that the table below reads as one call per route. Without a
// binding the field stays an empty std::function, as for the role selection and the teacher's and
// parent's message pages. Calling an empty std::function throws std::bad_function_call, so code
// that runs a binding has to test it first.
RouteDef entry(const QString &name, PageBuilder page, std::function<void()> binding = {},
               Transition transition = Transition::Default)
{
    RouteDef def;
    def.name = name;
    def.page = std::move(page);
    // The page and binding functions are taken by value and moved in, so whatever they captured
    // (role strings, titles, tab factories) is handed over instead of copied a second time.
    def.binding = std::move(binding);
    def.transition = transition;
    return def;
}

// The password reset shared by three roles. The role string goes to both the view and the
// controller, so the two cannot disagree about whose password is being reset; the heading and
// colours only change the look. The colours are kept by reference, not copied: the scheme passed
// in must outlive the route table, so never pass a temporary here.
RouteDef forgotPassword(const QString &name, const char *role, const char *heading, const RoleColorScheme &colors)
{
    // Converted from UTF-8 because the headings hold Turkish letters and a long dash, which take
    // more than one byte each; a Latin-1 conversion would show "Kreş" with two wrong characters in
    // place of the "ş". The converted strings are then copied into the functions below, which run
    // long after this call has returned.
    const QString r = QString::fromUtf8(role);
    const QString h = QString::fromUtf8(heading);
    return entry(name, [r, h, &colors] { return new ForgotPasswordView(r, h, colors); },
                 [r] { Di::put(std::make_shared<ForgotPasswordController>(r)); }, Transition::RightToLeftWithFade);
}

// A teacher page outside the shell (narrow windows): the page registered for the path in the
// teacher's content table, for the route's arguments.
// A row of the nursery shell's table as a global route (narrow windows, links).
RouteDef kresTablosundan(const QString &name)
{
    // The name serves twice: as the global route and as the key of the row in the nursery shell's
    // table, so a name passed here must have a row there. The arguments are read when the page is
    // made; reading them outside the lambda would freeze whatever they were when the table was
    // built. The nursery home's dependencies are bound because the page may be opened without the
    // shell beneath it.
    return entry(name, [name] { return KresRoutes::build(name, Router::arguments()); }, &KresHomeBinding::dependencies,
                 Transition::RightToLeftWithFade);
}

// The teacher's counterpart of kresTablosundan: the path is both the route name and the key into
// the teacher's content table, and the page gets the arguments of the moment it is opened. It is
// called from ogretmenContentRoutes() for each path that is not held back there.
RouteDef ogretmenContent(const QString &name)
{
    return entry(name, [name] { return OgretmenContentRoutes::build(name, Router::arguments()); },
                 &OgretmenHomeBinding::dependencies, Transition::RightToLeftWithFade);
}

// Every page of the teacher's table as a global route, but those with an entry of their own
// (the home, the messages, the notification centre, the composer) and the operations root,
// which opens only inside the shell.
QList<RouteDef> ogretmenContentRoutes()
{
    // Paths to hold back, compared as exact strings. When a page of the teacher's table gets an
    // explicit entry in build(), add its path here as well, or the final list will hold two routes
    // with the same name. AppRoutes::ogretmenIslemler is the odd one out: it is held back without
    // having an entry in build().
    const QStringList own{AppRoutes::ogretmenHome, AppRoutes::ogretmenMesajlar, AppRoutes::ogretmenIslemler,
                          AppRoutes::bildirimler, AppRoutes::akisOlustur};
    QList<RouteDef> out;
    // Follows the order of the teacher's table. If it lists "/ogretmen/home" and
    // "/ogretmen/yoklama", the first is skipped and the second becomes a route, so a new page
    // added to that table becomes a global route without any change here.
    for (const QString &path : OgretmenContentRoutes::paths())
        if (!own.contains(path)) out.append(ogretmenContent(path));
    return out;
}

// Makes a page out of a single HR tab. The tab is passed as a factory rather than as a widget,
// because the table is built once while the page can be opened many times, and each opening needs
// a widget of its own.
RouteDef ikSekmesi(const QString &route, const char *title, std::function<QWidget *()> tab)
{
    // Only the title's pointer is captured, and it is converted when the page is made, so the
    // title must be a string literal or other text that lives as long as the table. In
    // forgotPassword() the text is converted at once and has no such limit.
    return entry(route, [title, tab = std::move(tab)] { return IkParca::sayfa(QString::fromUtf8(title), tab()); },
                 [] {
                     // The home's dependencies come first, then those of the page; the other
                     // combined nursery bindings in build() keep the same order, and new ones
                     // should too. The same home binding is part of many entries, so it has to
                     // bear running again while the nursery home is already open.
                     KresHomeBinding::dependencies();
                     KresIkBinding::dependencies();
                 },
                 Transition::RightToLeftWithFade);
}

// Creates the whole list in one expression: the explicit entries first, then the teacher's pages.
// A constant in AppRoutes does not make a route by itself; it also needs an entry here or, for a
// teacher page, a row in the teacher's content table.
QList<RouteDef> build()
{
    // Each page function returns a newly made widget without a parent, so whoever calls it takes
    // over the ownership. An entry's binding has to cover everything its page looks up, since a
    // page can be opened directly and not only from its role's home. The homes of the five roles
    // fade in, while most pages that open over them slide in from the right.
    return QList<RouteDef>{
        // Public and first-run pages.
        entry(AppRoutes::splash, [] { return new SplashView; }, &SplashBinding::dependencies),
        entry(AppRoutes::onboarding, [] { return new OnboardingView; }, &OnboardingBinding::dependencies, Transition::FadeIn),
        entry(AppRoutes::permissions, [] { return new PermissionView; }, &PermissionBinding::dependencies, Transition::FadeIn),
        entry(AppRoutes::roleSelection, [] { return new RoleSelectionView; }),

        // Sign-in of each role, and the password reset of the nursery, teacher and parent.
        entry(AppRoutes::adminLogin, [] { return new AdminLoginView; }, &AdminAuthBinding::dependencies),
        entry(AppRoutes::adminHome, [] { return new AdminHomeView; }, &AdminHomeBinding::dependencies, Transition::FadeIn),
        entry(AppRoutes::soforLogin, [] { return new SoforLoginView; }, &SoforAuthBinding::dependencies),
        // The driver's shell: its five pages live inside it.
        entry(AppRoutes::soforHome, [] { return new SoforHomeView; }, &SoforHomeBinding::dependencies, Transition::FadeIn),
        entry(AppRoutes::kresLogin, [] { return new KresLoginView; }, &KresAuthBinding::dependencies),
        forgotPassword(AppRoutes::kresForgotPassword, "kres", "Kreş — Şifremi Unuttum", RoleColorScheme::kres()),
        entry(AppRoutes::kresHome, [] { return new KresHomeView; }, &KresHomeBinding::dependencies, Transition::FadeIn),
        entry(AppRoutes::kresAkis, [] { return new KresAkisView; },
              [] {
                  // The feed page can stand alone over the whole window, so it binds the home's
                  // dependencies as well as its own controller.
                  KresHomeBinding::dependencies();
                  KresSayfaBinding::akis();
              }),
        entry(AppRoutes::kresProfilDuzenle, [] { return new KresProfilView; }, &KresProfilBinding::dependencies),
        // The public sign-up: the form's controller only.
        entry(AppRoutes::kresRegister, [] { return new KresRegisterView; }, &KresSayfaBinding::kayit,
              Transition::RightToLeftWithFade),
        entry(AppRoutes::ogretmenLogin, [] { return new OgretmenLoginView; }, &OgretmenAuthBinding::dependencies),
        forgotPassword(AppRoutes::ogretmenForgotPassword, "ogretmen", "Öğretmen — Şifremi Unuttum",
                       RoleColorScheme::ogretmen()),
        entry(AppRoutes::veliLogin, [] { return new VeliLoginView; }, &VeliAuthBinding::dependencies),
        forgotPassword(AppRoutes::veliForgotPassword, "veli", "Veli — Şifremi Unuttum", RoleColorScheme::veli()),

        // Nursery enrolment.
        entry(AppRoutes::kresVeliler, [] { return new KresVelilerView; }, [] { KresHomeBinding::dependencies(); KresSayfaBinding::veliler(); },
              Transition::RightToLeftWithFade),
        entry(AppRoutes::kresSiniflar, [] { return new KresSiniflarView; }, [] { KresHomeBinding::dependencies(); KresSayfaBinding::siniflar(); },
              Transition::RightToLeftWithFade),
        entry(AppRoutes::kresOnKayit, [] { return new KresOnKayitView; }, [] { KresHomeBinding::dependencies(); KresSayfaBinding::onKayit(); },
              Transition::RightToLeftWithFade),
        entry(AppRoutes::kresGorusmeler, [] { return new KresVeliGorusmeView; }, [] { KresHomeBinding::dependencies(); KresSayfaBinding::gorusmeler(); },
              Transition::RightToLeftWithFade),
        // Pages of the nursery shell's table, also opened over the whole window.
        kresTablosundan(AppRoutes::kresDevamsizlik),
        kresTablosundan(AppRoutes::kresOlayDefteri),
        kresTablosundan(AppRoutes::kresErkenUyari),
        kresTablosundan(AppRoutes::kresAktiviteIzin),
        kresTablosundan(AppRoutes::kresSaglik),
        kresTablosundan(AppRoutes::kresDuyurular),
        kresTablosundan(AppRoutes::kresBultenler),
        kresTablosundan(AppRoutes::kresAnketler),
        kresTablosundan(AppRoutes::kresKvkk),
        kresTablosundan(AppRoutes::kresIletisimDuzenle),
        kresTablosundan(AppRoutes::kresKadromuz),
        kresTablosundan(AppRoutes::kresAuditLog),
        kresTablosundan(AppRoutes::kresUyumluluk),
        kresTablosundan(AppRoutes::kresDersProgrami),
        kresTablosundan(AppRoutes::kresYemekMenu),
        kresTablosundan(AppRoutes::kresEtkinlikler),
        kresTablosundan(AppRoutes::kresToplantilar),
        entry(AppRoutes::kresOdemeler, [] { return new KresOdemeTakipView; }, [] { KresHomeBinding::dependencies(); KresSayfaBinding::odemeTakip(); },
              Transition::RightToLeftWithFade),

        // Nursery settings.
        entry(AppRoutes::kresAyarlar, [] { return new KresAyarlarYonetimView; }, &KresHomeBinding::dependencies,
              Transition::RightToLeftWithFade),

        // The nursery's children, a child's page (its id from the arguments) and the teachers.
        entry(AppRoutes::kresCocuklar, [] { return new KresCocuklarView; }, [] { KresHomeBinding::dependencies(); KresSayfaBinding::cocuklar(); },
              Transition::RightToLeftWithFade),
        entry(AppRoutes::kresCocukDetay, [] { return new KresCocukDetayView(KresCocukDetayView::idOfArguments(Router::arguments())); },
              [] {
                  // This binding and the page function above each take the child's id from the
                  // arguments through the same helper, so the controller and the view refer to the
                  // same child. Change how the id is found in KresCocukDetayView::idOfArguments,
                  // not in one of the two places.
                  KresHomeBinding::dependencies();
                  KresSayfaBinding::cocukDetay(KresCocukDetayView::idOfArguments(Router::arguments()));
              },
              Transition::RightToLeftWithFade),
        entry(AppRoutes::kresOgretmenler, [] { return new KresOgretmenlerView; }, [] { KresHomeBinding::dependencies(); KresSayfaBinding::ogretmenler(); },
              Transition::RightToLeftWithFade),
        // The staff module's HR tabs on their own.
        ikSekmesi(AppRoutes::kresIkMesai, "Mesai Takibi", [] { return new MesaiTab; }),
        ikSekmesi(AppRoutes::kresIkMaas, "Maaş & Giderler", [] { return new MaasGiderleriTab; }),
        ikSekmesi(AppRoutes::kresIkSigorta, "Sigorta", [] { return new SigortaTab; }),
        ikSekmesi(AppRoutes::kresIkOnboarding, "Onboarding", [] { return new OnboardingTab; }),
        ikSekmesi(AppRoutes::kresIkAnalitik, "İK Analitik", [] { return new IkAnalitikTab; }),
        ikSekmesi(AppRoutes::kresIkPerformans, "Performans", [] { return new PerformansTab; }),
        ikSekmesi(AppRoutes::kresIkCikarma, "İşten Çıkarma", [] { return new IstenCikarmaTab; }),
        ikSekmesi(AppRoutes::kresIkEgitim, "Eğitim & Belgeler", [] { return new EgitimBelgelerTab; }),
        // The staff module.
        entry(AppRoutes::kresPersonel, [] { return new PersonelModuluView; }, [] { KresHomeBinding::dependencies(); KresIkBinding::dependencies(); },
              Transition::RightToLeftWithFade),
        // The teacher's home; its pages as global routes follow the list (from its table).
        entry(AppRoutes::ogretmenHome, [] { return new OgretmenHomeView; }, &OgretmenHomeBinding::dependencies,
              Transition::FadeIn),
        // Messages of the nursery, the teacher and the parent.
        entry(AppRoutes::kresMesajlar, [] { return new KresMesajlarView; },
              [] { KresHomeBinding::dependencies(); KresMesajlasma::bagla(); }, Transition::RightToLeftWithFade),
        entry(AppRoutes::ogretmenMesajlar, [] { return new OgretmenMesajlarView(true); }, {}, Transition::RightToLeftWithFade),
        entry(AppRoutes::veliMesajlar, [] { return new VeliMesajlarView; }, {}, Transition::RightToLeftWithFade),
        entry(AppRoutes::veliMesajDetay, [] { return new VeliMesajDetayView; }, {}, Transition::RightToLeftWithFade),
        // The parent's shell; its pages also open on their own over the whole window.
        entry(AppRoutes::veliHome, [] { return new VeliHomeView; }, &VeliHomeBinding::dependencies, Transition::FadeIn),
        VeliRoutes::route(AppRoutes::veliCocuklarim),
        VeliRoutes::route(AppRoutes::veliProfilDuzenle),
        VeliRoutes::route(AppRoutes::veliSifreDegistir),
        VeliRoutes::route(AppRoutes::veliBildirimAyarlari),
        VeliRoutes::route(AppRoutes::veliDilAyarlari),
        VeliRoutes::route(AppRoutes::veliYenilikler),
        VeliRoutes::route(AppRoutes::veliKullanimKilavuzu),
        VeliRoutes::route(AppRoutes::veliAyarlar),
        VeliRoutes::route(AppRoutes::veliKvkk),
        VeliRoutes::route(AppRoutes::veliGorusmeOlustur),
        // Shared communication: the notification centre, the feed-post composer, the assistant.
        entry(AppRoutes::bildirimler, [] { return new BildirimMerkeziView(RoleColorScheme::veli()); },
              [] { BildirimController::instance(); }),
        entry(AppRoutes::akisOlustur, [] { return AkisOlusturView::fromArguments(Router::arguments()); }, {},
              Transition::RightToLeftWithFade),
        entry(AppRoutes::kresAkisOlustur,
              [] { return new AkisOlusturView(RoleColorScheme::kres(), std::nullopt, std::nullopt); },
              &KresHomeBinding::dependencies, Transition::RightToLeftWithFade),
        entry(AppRoutes::zandrelAi, [] { return new AiView; }, &AiBinding::sohbet, Transition::RightToLeft),
        entry(AppRoutes::zandrelAiAyarlar, [] { return new AiSettingsView; }, &AiBinding::ayarlar, Transition::RightToLeft),

        // The parent's child's day.
        VeliRoutes::route(AppRoutes::veliGunlukAkis),
        VeliRoutes::route(AppRoutes::veliGunSonu),
        VeliRoutes::route(AppRoutes::veliFotoVideo),
        VeliRoutes::route(AppRoutes::veliDevamDurumu),
        VeliRoutes::route(AppRoutes::veliDersProgrami),
        VeliRoutes::route(AppRoutes::veliYemekProgrami),
        VeliRoutes::route(AppRoutes::veliEtkinlikTakvimi),
        VeliRoutes::route(AppRoutes::veliGelisimRaporu),
        VeliRoutes::route(AppRoutes::veliAktiviteIzinleri),
        VeliRoutes::route(AppRoutes::veliEgitimPlani),
        VeliRoutes::route(AppRoutes::veliAkademikTakvim),

        // The parent's safety pages.
        VeliRoutes::route(AppRoutes::veliServis),
        VeliRoutes::route(AppRoutes::veliOlayKayitlari),
        VeliRoutes::route(AppRoutes::veliTeslimYetkilileri),
        VeliRoutes::route(AppRoutes::veliKurumZili),
        VeliRoutes::route(AppRoutes::veliSaglikIslemleri),
        // The parent's payments and meeting requests.
        VeliRoutes::route(AppRoutes::veliOdemeler),
        VeliRoutes::route(AppRoutes::veliGorusmelerim),
        VeliRoutes::route(AppRoutes::veliKadromuz),
        VeliRoutes::route(AppRoutes::veliIletisim),
        VeliRoutes::route(AppRoutes::veliToplantilar),
        VeliRoutes::route(AppRoutes::veliDuyurularBulten),
        VeliRoutes::route(AppRoutes::veliBultenler),
        VeliRoutes::route(AppRoutes::veliAnketler),
    } + ogretmenContentRoutes();
}

} // namespace

// Hands out a reference to the one list, which stays valid and unchanged until the program ends,
// so callers may keep references to its entries.
const QList<RouteDef> &AppPages::pages()
{
    // A local static is initialised on the first call, and the language makes that safe when
    // several threads arrive together. Building this late also lets the AppRoutes strings, which
    // are initialised at program start, exist before they are copied, as long as no other global's
    // initialiser calls pages(). Nothing that build() calls may call pages() in turn: entering the
    // initialisation again before it has finished is undefined behaviour.
    static const QList<RouteDef> list = build();
    return list;
}
