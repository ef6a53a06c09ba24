/*
 * Decides which widget and which binding stand behind each page of the parent shell, and behind
 * two further routes that are not shell pages. rows() starts each page with a placeholder, then
 * one switch puts in the real view and a second one adds the bindings of the child's-day pages.
 * The table made from these rows is shared by all callers: buildRoot() asks it by page number,
 * build() by route text, and route() wraps build() for the router.
 */
#include "app/modules/veli/navigation/veli_routes.h"

#include "app/core/theme/role_color_scheme.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_detail_page.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/bildirim/controllers/bildirim_controller.h"
#include "app/modules/bildirim/views/bildirim_merkezi_view.h"
#include "app/modules/mesajlasma/sayfalar/mesaj_sayfalari.h"
#include "app/modules/veli/bindings/veli_cocuk_gunu_binding.h"
#include "app/modules/veli/bindings/veli_home_binding.h"
#include "app/modules/veli/bindings/veli_sayfa_binding.h"
#include "app/modules/veli/navigation/veli_nav.h"
#include "app/modules/veli/views/veli_aktivite_izinleri_view.h"
#include "app/modules/veli/views/veli_ayar_sayfalari.h"
#include "app/modules/veli/views/veli_ayarlar_hub_view.h"
#include "app/modules/veli/views/veli_cocuklarim_hub_view.h"
#include "app/modules/veli/views/veli_dashboard_view.h"
#include "app/modules/veli/views/veli_devam_view.h"
#include "app/modules/veli/views/veli_duyurular_view.h"
#include "app/modules/veli/views/veli_egitim_plan_view.h"
#include "app/modules/veli/views/veli_foto_video_view.h"
#include "app/modules/veli/views/veli_gelisim_view.h"
#include "app/modules/veli/views/veli_gorusmelerim_view.h"
#include "app/modules/veli/views/veli_gun_sonu_view.h"
#include "app/modules/veli/views/veli_iletisim_view.h"
#include "app/modules/veli/views/veli_gunluk_akis_view.h"
#include "app/modules/veli/views/veli_islemler_view.h"
#include "app/modules/veli/views/veli_kurum_zili_view.h"
#include "app/modules/veli/views/veli_kvkk_view.h"
#include "app/modules/veli/views/veli_olay_view.h"
#include "app/modules/veli/views/veli_servis_view.h"
#include "app/modules/veli/views/veli_teslim_view.h"
#include "app/modules/veli/views/veli_kadromuz_view.h"
#include "app/modules/veli/views/veli_odemeler_view.h"
#include "app/modules/veli/views/veli_profil_view.h"
#include "app/modules/veli/views/veli_saglik_islemleri_view.h"
#include "app/modules/veli/views/veli_program_view.h"
#include "app/modules/veli/views/veli_takvim_view.h"
#include "app/modules/veli/views/veli_toplantilar_view.h"
#include "app/modules/veli/widgets/veli_icons.h"
#include "app/routes/core/app_routes.h"
#include "app/routes/veli/veli_routes.h"

namespace {

// The root of a page that a later feature provides.
QWidget *placeholder(VeliPage page)
{
    // The same title serves the header bar and the message in the body, so the page is
    // recognisable although it has no content.
    const QString title = VeliPages::title(page);
    auto *w = new AppDetailPage({.title = title,
                                  .body = new AppEmptyState(VeliIcons::bilgi, title, QStringLiteral("Bu bölüm henüz kullanıma açılmadı."), {.large = true}),
                                  .responsive = true,
                                  .bar = AppDetailPage::Bar::bold});
    // The page's name in the object name tells one placeholder from another, for example
    // "veliPlaceholder_servis".
    w->setObjectName(QStringLiteral("veliPlaceholder_") + VeliPages::name(page));
    return w;
}

QWidget *bildirimMerkezi()
{
    // A tapped notification opens its route in the shell.
    return new BildirimMerkeziView(RoleColorScheme::veli(), [](QWidget *context, const Bildirim &b) {
        // A notification without a route gives an empty string, and tapping it then opens nothing
        // from here.
        const QString route = b.route().value_or(QString());
        if (!route.isEmpty()) VeliNav::open(context, route);
    });
}

// Gives a builder that makes a new View on each call, with no parent set, and ignores the
// argument. It fits only views that can be constructed without arguments; others need a lambda of
// their own, as the notification centre has.
template <typename View>
ShellRoute::Builder make()
{
    return [](const QVariant &) -> QWidget * { return new View; };
}

QList<ShellRoute> rows()
{
    QList<ShellRoute> out;
    // The rows follow the enum order, and int(page) is the number under which buildRoot() later
    // asks for them.
    for (VeliPage page : VeliPages::all()) {
        // The starting builder for every page. Each current page replaces it below; a value newly
        // added to the enum would show the placeholder until it gets a case. The page is captured
        // by value because the builder runs long after this loop has moved on.
        ShellRoute root = ShellRoute::placeRoot(int(page), VeliPages::title(page), std::nullopt,
                                                [page](const QVariant &) { return placeholder(page); });
        switch (page) {
        case VeliPage::home:
            root.page = make<VeliDashboardView>();
            // Only the function's address is stored here; nothing is bound while the table is
            // being made.
            root.binding = &VeliHomeBinding::dashboard;
            break;
        case VeliPage::cocuklarim: root.page = make<VeliCocuklarimHubView>(); break;
        case VeliPage::gunlukAkis: root.page = make<VeliGunlukAkisView>(); break;
        case VeliPage::gunSonu: root.page = make<VeliGunSonuView>(); break;
        case VeliPage::fotoVideo: root.page = make<VeliFotoVideoView>(); break;
        case VeliPage::devamDurumu: root.page = make<VeliDevamView>(); break;
        case VeliPage::dersProgrami: root.page = make<VeliDersProgramiView>(); break;
        case VeliPage::yemekProgrami: root.page = make<VeliYemekProgramiView>(); break;
        case VeliPage::etkinlikTakvimi: root.page = make<VeliEtkinlikTakvimiView>(); break;
        case VeliPage::akademikTakvim: root.page = make<VeliAkademikTakvimView>(); break;
        case VeliPage::gelisimRaporu: root.page = make<VeliGelisimRaporuView>(); break;
        case VeliPage::egitimPlani: root.page = make<VeliEgitimPlanView>(); break;
        case VeliPage::aktiviteIzinleri: root.page = make<VeliAktiviteIzinleriView>(); break;
        // Pages with a controller of their own name their view and binding together. When one is
        // given a new view, check that its binding still readies what that view looks up.
        case VeliPage::olayKayitlari:
            root.page = make<VeliOlayView>();
            root.binding = &VeliSayfaBinding::olay;
            break;
        case VeliPage::servis:
            root.page = make<VeliServisView>();
            root.binding = &VeliSayfaBinding::servis;
            break;
        case VeliPage::teslimYetkilileri:
            root.page = make<VeliTeslimView>();
            root.binding = &VeliSayfaBinding::teslim;
            break;
        case VeliPage::kurumZili:
            root.page = make<VeliKurumZiliView>();
            root.binding = &VeliSayfaBinding::kurumZili;
            break;
        case VeliPage::saglikIslemleri:
            root.page = make<VeliSaglikIslemleriView>();
            root.binding = &VeliSayfaBinding::saglik;
            break;
        case VeliPage::mesajlar: root.page = make<VeliMesajlarHubView>(); break;
        case VeliPage::bildirimler:
            // Wrapped in a lambda because bildirimMerkezi() takes no argument while a builder is
            // handed one.
            root.page = [](const QVariant &) { return bildirimMerkezi(); };
            // Asking for the instance is all this binding does; the result is not needed here.
            root.binding = [] { BildirimController::instance(); };
            break;
        case VeliPage::islemler: root.page = make<VeliIslemlerView>(); break;
        case VeliPage::odemeler:
            root.page = make<VeliOdemelerView>();
            root.binding = &VeliSayfaBinding::odemeler;
            break;
        case VeliPage::gorusmelerim:
            root.page = make<VeliGorusmelerimView>();
            root.binding = &VeliSayfaBinding::gorusmeler;
            break;
        case VeliPage::kadromuz:
            root.page = make<VeliKadromuzView>();
            root.binding = &VeliSayfaBinding::kadromuz;
            break;
        case VeliPage::iletisim:
            root.page = make<VeliIletisimView>();
            root.binding = &VeliSayfaBinding::iletisim;
            break;
        case VeliPage::toplantilar:
            root.page = make<VeliToplantilarView>();
            root.binding = &VeliSayfaBinding::toplantilar;
            break;
        // Announcements, bulletins and surveys are three views over one binding, so a change to
        // VeliHomeBinding::duyurular touches all three pages.
        case VeliPage::duyurularBulten:
            root.page = make<VeliDuyurularView>();
            root.binding = &VeliHomeBinding::duyurular;
            break;
        case VeliPage::bultenler:
            root.page = make<VeliBultenlerView>();
            root.binding = &VeliHomeBinding::duyurular;
            break;
        case VeliPage::anketler:
            root.page = make<VeliAnketlerView>();
            root.binding = &VeliHomeBinding::duyurular;
            break;
        // The settings pages from here on set no binding in either switch and keep what
        // placeRoot() gave them.
        case VeliPage::ayarlar: root.page = make<VeliAyarlarHubView>(); break;
        case VeliPage::profil: root.page = make<VeliProfilDuzenleView>(); break;
        case VeliPage::sifre: root.page = make<VeliSifreDegistirView>(); break;
        case VeliPage::bildirimAyarlari: root.page = make<VeliBildirimAyarlariView>(); break;
        case VeliPage::dilAyarlari: root.page = make<VeliDilAyarlariView>(); break;
        case VeliPage::yenilikler: root.page = make<VeliYeniliklerView>(); break;
        case VeliPage::kullanimKilavuzu: root.page = make<VeliKullanimKilavuzuView>(); break;
        default: break;
        }
        // Runs after the first switch and would overwrite a binding set there. No page sets one in
        // both, and it should stay that way, since the earlier one would be lost without notice.
        switch (page) {
        case VeliPage::gunlukAkis:
        case VeliPage::gunSonu:
        case VeliPage::fotoVideo:
        case VeliPage::dersProgrami:
        case VeliPage::yemekProgrami:
        case VeliPage::etkinlikTakvimi:
        case VeliPage::gelisimRaporu:
        // Eight pages share this one binding, so it has to suit whichever of them is opened first.
        case VeliPage::aktiviteIzinleri: root.binding = &VeliCocukGunuBinding::kaydet; break;
        // Attendance, the academic calendar and the education plan also belong to the child's day,
        // but each has a binding of its own.
        case VeliPage::devamDurumu: root.binding = &VeliSayfaBinding::devam; break;
        case VeliPage::akademikTakvim: root.binding = &VeliSayfaBinding::akademikTakvim; break;
        case VeliPage::egitimPlani: root.binding = &VeliSayfaBinding::egitimPlani; break;
        default: break;
        }
        out.append(root);
    }
    // Not a VeliPage, so it has no page number and is found by its route text alone.
    // VeliPages::ofRoute() does not know it either, which is why VeliNav::open() hands it to the
    // router instead of switching the shell's page.
    ShellRoute kvkk;
    kvkk.route = AppRoutes::veliKvkk;
    kvkk.title = QStringLiteral("Veri Silme Talebim");
    kvkk.page = make<VeliKvkkView>();
    kvkk.binding = &VeliHomeBinding::kvkk;
    out.append(kvkk);
    ShellRoute gorusmeOlustur;
    gorusmeOlustur.route = AppRoutes::veliGorusmeOlustur;
    gorusmeOlustur.title = QStringLiteral("Görüşme Talebi");
    gorusmeOlustur.page = make<VeliGorusmeOlusturView>();
    // The request form uses the same binding as the gorusmelerim page, so the form also works when
    // it is opened without that page having been shown.
    gorusmeOlustur.binding = &VeliSayfaBinding::gorusmeler;
    out.append(gorusmeOlustur);
    return out;
}

} // namespace

// Built on first use, after the application's routes exist.
ShellTable &VeliRoutes::table()
{
    // Made once and kept for the run; a route string changed afterwards would not reach the rows
    // already built.
    static ShellTable t(rows());
    return t;
}

// The cast matches the int(page) given to placeRoot() in rows(), so both must keep using the enum
// value.
QWidget *VeliRoutes::buildRoot(VeliPage page) { return table().buildRoot(int(page)); }

QWidget *VeliRoutes::build(const QString &route)
{
    // Rows known by their route text come first, which covers the two extra routes. What the table
    // does not find by text is tried as a shell page.
    if (table().find(route)) return table().build(route, {});
    if (const auto page = VeliPages::ofRoute(route)) return buildRoot(*page);
    // A route known to neither gives null, so callers have to be ready for it.
    return nullptr;
}

// Describes a route without building anything: the widget is made when the router calls `page`. An
// unknown name is not noticed here but only then, when build() returns null.
RouteDef VeliRoutes::route(const QString &name)
{
    RouteDef def;
    def.name = name;
    // The name is copied into the lambda, because the reference passed in may be gone by the time
    // the route is opened.
    def.page = [name]() -> QWidget * { return build(name); };
    // Every route made here gets this same binding, whatever binding its row in the table names.
    def.binding = &VeliHomeBinding::dependencies;
    // The same transition that VeliNav::push() uses on narrow windows, so full-screen pages move
    // in alike.
    def.transition = Transition::RightToLeftWithFade;
    return def;
}
