/*
 * Turns the page list into the shell engine's route table, pairing each page's title and icon with
 * a function that creates its root view. The table is built on the first call to table() and
 * shared from then on; buildRoot() looks views up in it by the page's integer value.
 */
#include "app/modules/admin/navigation/admin_routes.h"

#include "app/modules/admin/views/admin_aktivite_logu_view.h"
#include "app/modules/admin/views/admin_bildirim_ayarlari_view.h"
#include "app/modules/admin/views/admin_dashboard_view.h"
#include "app/modules/admin/views/admin_duyurular_view.h"
#include "app/modules/admin/views/admin_kres_basvurular_view.h"
#include "app/modules/admin/views/admin_kvkk_view.h"
#include "app/modules/admin/views/admin_sayfalar.h"
#include "app/modules/admin/views/admin_users_view.h"

namespace {

// The returned builder ignores its argument and creates a new parentless view on each call, so
// ownership passes to whoever calls it.
template <typename View>
ShellRoute::Builder make()
{
    return [](const QVariant &) -> QWidget * { return new View; };
}

ShellRoute::Builder viewOf(AdminPage page)
{
    // Without a default case the compiler can warn when a new page has no view.
    switch (page) {
    case AdminPage::home: return make<AdminDashboardView>();
    case AdminPage::users: return make<AdminUsersView>();
    case AdminPage::basvurular: return make<AdminKresBasvurularView>();
    case AdminPage::duyurular: return make<AdminDuyurularView>();
    case AdminPage::mesajlar: return make<AdminMesajlarView>();
    case AdminPage::kvkk: return make<AdminKvkkView>();
    case AdminPage::aktivite: return make<AdminAktiviteLoguView>();
    case AdminPage::bildirimler: return make<AdminBildirimAyarlariView>();
    case AdminPage::islemler: return make<AdminIslemlerView>();
    case AdminPage::ayarlar: return make<AdminSettingsView>();
    }
    return {};
}

QList<ShellRoute> rows()
{
    QList<ShellRoute> out;
    // The id stored here must be the same int(page) that buildRoot() passes in.
    for (AdminPage page : AdminPages::all())
        out.append(ShellRoute::placeRoot(int(page), AdminPages::title(page), AdminPages::icon(page), viewOf(page)));
    return out;
}

} // namespace

ShellTable &AdminRoutes::table()
{
    static ShellTable t(rows());
    return t;
}

QWidget *AdminRoutes::buildRoot(AdminPage page) { return table().buildRoot(int(page)); }
