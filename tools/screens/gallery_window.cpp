#include "gallery_window.h"

#include "app/core/theme/role_theme_provider.h"
#include "app/core/theme/theme_controller.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "main.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <boost/json.hpp>

namespace GalleryWindow {

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (timer.elapsed() < ms);
}

void signInDemoManager()
{
    auto &auth = Di::put(std::make_shared<KresAuthController>(), {.permanent = true});
    const boost::json::object u{{"id", 7},           {"role", "kres"}, {"email", "kres@demo.zivezov"},
                                {"phone", nullptr},   {"ad", "Ayşe"},   {"soyad", "Yılmaz"},
                                {"foto_url", nullptr}, {"kres_id", 1},  {"aktif", 1}};
    auth.user = std::make_shared<const UserModel>(UserModel::fromJson(u));
}

Navigator *openHome(QWidget &window, QSize size, bool dark, AppRole role, const QString &route,
                    const std::function<void()> &signIn, int settleMs)
{
    AppStartup::registerGlobalControllers();
    AppStartup::configureRouter();
    RoleThemeProvider::registered()->setRole(role);
    ThemeController::registered()->setMode(dark ? ThemeMode::dark : ThemeMode::light);
    if (signIn) signIn();
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.resize(size);
    Navigator *root = AppStartup::showRootView(&window)->navigator();
    window.show();
    auto navigation = root->offAllNamed(route);
    Q_UNUSED(navigation)
    root->finishTransition();
    settle(settleMs);
    return root;
}

} // namespace GalleryWindow
