/*
 * Turns the list of driver pages into rows of the shell engine and builds a page's widget from
 * them on request. Each row carries the page's enum value as its id, a factory for the widget and,
 * except for the messages page, a binding. The same id leads buildRoot() back to the row.
 */
#include "app/modules/sofor/navigation/sofor_routes.h"

#include "app/core/theme/role_color_scheme.h"
#include "app/modules/bildirim/controllers/bildirim_controller.h"
#include "app/modules/bildirim/views/bildirim_merkezi_view.h"
#include "app/modules/sofor/bindings/sofor_home_binding.h"
#include "app/modules/sofor/navigation/sofor_nav_controller.h"
#include "app/modules/sofor/views/sofor_gecmis_view.h"
#include "app/modules/sofor/views/sofor_mesajlar_view.h"
#include "app/modules/sofor/views/sofor_profil_view.h"
#include "app/modules/sofor/views/sofor_surus_view.h"
#include "platform/reactive/di.h"

namespace {

QWidget *bildirimMerkezi()
{
    // A message notification opens the driver's messages; other kinds open nothing here.
    return new BildirimMerkeziView(RoleColorScheme::sofor(), [](QWidget *, const Bildirim &b) {
        if (b.kategori() != BildirimKategori::mesaj) return;
        // The navigator is looked up when a notification is opened, and nothing happens if there
        // is none.
        if (auto nav = Di::findShared<SoforNavController>()) nav->goMesajlar();
    });
}

QList<ShellRoute> rows()
{
    QList<ShellRoute> out;
    for (SoforPage page : SoforPages::all()) {
        ShellRoute root = ShellRoute::placeRoot(int(page), SoforPages::title(page), SoforPages::icon(page));
        switch (page) {
        case SoforPage::bugun:
            root.page = [](const QVariant &) -> QWidget * { return new SoforBugunView; };
            root.binding = &SoforHomeBinding::surus;
            break;
        case SoforPage::gecmis:
            root.page = [](const QVariant &) -> QWidget * { return new SoforGecmisView; };
            root.binding = &SoforHomeBinding::gecmis;
            break;
        case SoforPage::mesajlar: root.page = [](const QVariant &) -> QWidget * { return new SoforMesajlarView; }; break;
        case SoforPage::profil:
            root.page = [](const QVariant &) -> QWidget * { return new SoforProfilView; };
            root.binding = &SoforHomeBinding::profil;
            break;
        case SoforPage::bildirimler:
            root.page = [](const QVariant &) { return bildirimMerkezi(); };
            // The result of instance() is dropped; the call is made only to have the shared
            // controller ready before the page.
            root.binding = [] { BildirimController::instance(); };
            break;
        }
        out.append(root);
    }
    return out;
}

} // namespace

ShellTable &SoforRoutes::table()
{
    // rows() runs once, on the first call, and later calls share the same table.
    static ShellTable t(rows());
    return t;
}

QWidget *SoforRoutes::buildRoot(SoforPage page)
{
    // The result may be null, and a page that has already set its own accessible name keeps it.
    QWidget *built = table().buildRoot(int(page));
    // Named with the header's title: what its scroll areas are named after.
    if (built && built->accessibleName().isEmpty()) built->setAccessibleName(SoforPages::title(page));
    return built;
}
