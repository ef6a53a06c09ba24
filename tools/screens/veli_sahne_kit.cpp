/*
 * Draws pages of the parent shell from demo data, one picture for each mix of theme, width, page
 * and state. sayfalariCiz empties the container and builds a new window per picture, so pictures
 * don't share controllers. openVeliHome brings up the shell with the parent signed in and fills
 * the children controller; the caller's sahne then puts the page's own state in place before the
 * window is grabbed.
 */
#include "gallery_window.h"
#include "veli_sahne_kit.h"

#include "app/modules/veli/controllers/veli_auth_controller.h"
#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "app/modules/veli/navigation/veli_nav_controller.h"
#include "app/routes/veli/veli_routes.h"
#include "main.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"

#include <QStringList>
#include <QWidget>
#include <boost/json.hpp>

namespace {

using GalleryWindow::settle;

boost::json::object parse(const char *text)
{
    return boost::json::parse(text).as_object();
}

void signInDemoParent()
{
    auto &auth = Di::put(std::make_shared<VeliAuthController>(), {.permanent = true});
    auth.user = std::make_shared<const UserModel>(UserModel::fromJson(parse(
        R"({"id":4,"role":"veli","email":"veli@demo.zivezov","phone":null,"ad":"Murat","soyad":"Demir","foto_url":null,"kres_id":1,"aktif":1})")));
}

} // namespace

Navigator *VeliSahneKit::openVeliHome(QWidget &window, QSize size, bool dark, int cocukSayisi)
{
    Navigator *root = GalleryWindow::openHome(window, size, dark, AppRole::veli, AppRoutes::veliHome, signInDemoParent);
    auto &c = Di::find<VeliCocuklarimController>();
    QList<CocukRef> l;
    l << std::make_shared<const CocukModel>(CocukModel::fromJson(parse(
        R"({"id":1,"kres_id":1,"sinif_id":1,"sinif_ad":"Papatyalar","ad":"Ada","soyad":"Demir","foto_url":null,"aktif":1})")));
    // Counts above one all give two children, and zero or less still gives Ada. The list is
    // therefore never empty, which first() below relies on.
    if (cocukSayisi > 1)
        l << std::make_shared<const CocukModel>(CocukModel::fromJson(parse(
            R"({"id":2,"kres_id":1,"sinif_id":2,"sinif_ad":"Güller","ad":"Kerem","soyad":"Demir","foto_url":null,"aktif":1})")));
    c.cocuklar.assign(l);
    c.aktifCocuk = l.first();
    settle();
    return root;
}

int VeliSahneKit::sayfalariCiz(const QString &out, const QList<VeliPage> &sayfalar,
                               const std::function<void(VeliPage, const QString &)> &sahne, int cocukSayisi,
                               const std::function<int(const Boy &, bool dark)> &ek)
{
    const QList<Boy> boylar{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("desktop"), 1440, 900}};
    const QStringList durumlar{QStringLiteral("veri"), QStringLiteral("bos"), QStringLiteral("hata")};
    // Two themes, two widths and three states make 12 pictures per page, so two pages give 24,
    // plus whatever `ek` reports. A shell that doesn't open is skipped and not counted.
    int count = 0;
    for (const bool dark : {false, true}) {
        for (const Boy &boy : boylar) {
            for (VeliPage page : sayfalar) {
                for (const QString &durum : durumlar) {
                    Di::reset();
                    QWidget window;
                    Navigator *root = openVeliHome(window, QSize(boy.w, boy.h), dark, cocukSayisi);
                    if (!root)
                        continue;
                    Di::find<VeliNavController>().goTo(page);
                    settle(250);
                    root->finishTransition();
                    // Runs after the page has been opened and its transition ended, so the chosen
                    // state is put over what the page loaded on opening.
                    sahne(page, durum);
                    settle(350);
                    window.grab().save(QStringLiteral("%1/veli_%2_%3_%4_%5.png")
                                           .arg(out, VeliPages::name(page), boy.name, dark ? QStringLiteral("dark") : QStringLiteral("light"), durum));
                    ++count;
                }
            }
            // The last page's window is already destroyed here, but the container is still as that
            // picture left it; `ek` has to reset it and open its own shell.
            if (ek)
                count += ek(boy, dark);
        }
    }
    Di::reset();
    return count;
}
