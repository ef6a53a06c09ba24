/*
 * Turns a VeliPage or a route name into a builder, a callable that creates the page widget only
 * when it is run. A page is looked up in a fixed order that ends in a placeholder, so builderFor
 * always returns a usable builder, while builderForRoute can return an empty one. Any binding a
 * page needs runs inside its builder, just before the view is constructed.
 */
#include "app/modules/veli/views/veli_root_pages.h"

#include "app/modules/veli/bindings/veli_home_binding.h"
#include "app/modules/veli/navigation/veli_nav.h"
#include "app/modules/veli/views/veli_ayar_sayfalari.h"
#include "app/modules/veli/views/veli_ayarlar_hub_view.h"
#include "app/modules/veli/views/veli_cocuklarim_hub_view.h"
#include "app/modules/veli/views/veli_dashboard_view.h"
#include "app/modules/veli/views/veli_islemler_view.h"
#include "app/modules/veli/views/veli_kvkk_view.h"
#include "app/modules/veli/views/veli_profil_view.h"
#include "app/modules/veli/widgets/veli_icons.h"
#include "app/routes/app_routes.h"
#include "app/modules/veli/widgets/veli_kit.h"

namespace {
QWidget *placeholder(VeliPage page)
{
    const QString title = VeliPages::title(page);
    auto *w = new VeliDetailPage({.title = title,
                                  .body = new VeliEmptyState(VeliIcons::bilgi, title,
                                                             QStringLiteral("Bu bölüm henüz kullanıma açılmadı."))});
    // The page's name goes into the object name, so placeholders of different pages can be told
    // apart.
    w->setObjectName(QStringLiteral("veliPlaceholder_") + VeliPages::name(page));
    return w;
}

PageBuilder ownPage(VeliPage page)
{
    switch (page) {
    case VeliPage::home:
        return [] {
            // The binding runs before the view is constructed, so what it sets up is there when
            // the constructor runs.
            VeliHomeBinding::dashboard();
            return new VeliDashboardView;
        };
    case VeliPage::cocuklarim: return [] { return new VeliCocuklarimHubView; };
    case VeliPage::islemler: return [] { return new VeliIslemlerView; };
    case VeliPage::ayarlar: return [] { return new VeliAyarlarHubView; };
    case VeliPage::profil: return [] { return new VeliProfilDuzenleView; };
    case VeliPage::sifre: return [] { return new VeliSifreDegistirView; };
    case VeliPage::bildirimAyarlari: return [] { return new VeliBildirimAyarlariView; };
    case VeliPage::dilAyarlari: return [] { return new VeliDilAyarlariView; };
    case VeliPage::yenilikler: return [] { return new VeliYeniliklerView; };
    case VeliPage::kullanimKilavuzu: return [] { return new VeliKullanimKilavuzuView; };
    // An empty builder tests as false, which sends builderFor on to the placeholder.
    default: return {};
    }
}
} // namespace

PageBuilder VeliRootPages::builderFor(VeliPage page)
{
    // The registry is asked first, so a registered page wins even where ownPage has one.
    if (PageBuilder b = VeliPageRegistry::tabRoot(page)) return b;
    if (PageBuilder b = ownPage(page)) return b;
    return [page] { return placeholder(page); };
}

PageBuilder VeliRootPages::builderForRoute(const QString &route)
{
    // This route is matched by itself, before the lookup by VeliPage, because its view has no case
    // in ownPage.
    if (route == AppRoutes::veliKvkk)
        return [] {
            VeliHomeBinding::kvkk();
            return new VeliKvkkView;
        };
    const auto page = VeliPages::ofRoute(route);
    if (!page) return {};
    return builderFor(*page);
}

RouteDef VeliRootPages::route(const QString &name)
{
    RouteDef def;
    def.name = name;
    def.page = [name]() -> QWidget * {
        // The builder is looked up when the page opens, not when the route table is made, so a
        // feature registered in between is still found.
        const PageBuilder b = builderForRoute(name);
        return b ? b() : nullptr;
    };
    def.binding = &VeliHomeBinding::dependencies;
    def.transition = Transition::RightToLeftWithFade;
    return def;
}
