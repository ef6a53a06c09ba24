#include "kres_screens.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_host.h"
#include "app/core/theme/theme_merger.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/navigation/kres_nav_controller.h"
#include "app/modules/kres/views/kres_home_view.h"
#include "main.h"
#include "platform/overlay/overlay_host.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QElapsedTimer>
#include <QVBoxLayout>
#include <boost/json.hpp>

namespace {

void settle(int ms = 60)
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

} // namespace

int KresScreens::render(const QString &out)
{
    struct Size {
        QString name;
        int w, h;
    };
    const QList<Size> sizes{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("tablet"), 900, 720},
                            {QStringLiteral("desktop"), 1440, 900}};
    const QStringList scenes{QStringLiteral("home"), QStringLiteral("pushed"), QStringLiteral("islemler")};
    int count = 0;
    for (const bool dark : {false, true}) {
        AppThemeHost::apply(std::make_shared<AppThemeData>(ThemeMerger::mergeV2(
            AppRole::kres, dark ? AppTheme::darkTheme(AppRole::kres) : AppTheme::lightTheme(AppRole::kres))));
        for (const Size &size : sizes) {
            for (const QString &scene : scenes) {
                Di::reset();
                AppStartup::configureRouter();
                signInDemoManager();
                QWidget window;
                window.setWindowFlag(Qt::FramelessWindowHint);
                window.resize(size.w, size.h);
                auto *l = new QVBoxLayout(&window);
                l->setContentsMargins(0, 0, 0, 0);
                auto *root = new Navigator(&window);
                l->addWidget(root);
                Router::setRoot(root);
                OverlayHost::install(&window);
                window.show();
                auto navigation = root->offAllNamed(QStringLiteral("/kres/home"));
                Q_UNUSED(navigation)
                root->finishTransition();
                settle();
                auto *home = qobject_cast<KresHomeView *>(root->currentPage());
                if (home && scene == QLatin1String("pushed")) {
                    home->onSelect(1);
                    settle();
                    auto push = KresNav::push(home, QStringLiteral("/kres/siniflar"), QStringLiteral("Sınıflar"));
                    Q_UNUSED(push)
                    root->finishTransition();
                } else if (home && scene == QLatin1String("islemler")) {
                    Di::find<KresNavController>().goTo(KresPage::islemler);
                }
                settle(300);
                window.grab().save(QStringLiteral("%1/kres_%2_%3_%4.png")
                                       .arg(out, scene, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
                ++count;
                Router::setRoot(nullptr);
            }
        }
    }
    Di::reset();
    return count;
}
