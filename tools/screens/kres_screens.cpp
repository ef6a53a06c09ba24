#include "kres_screens.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_host.h"
#include "app/core/theme/theme_merger.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/navigation/kres_nav_controller.h"
#include "app/modules/kres/views/kres_home_view.h"
#include "app/modules/kres/controllers/kres_kullanici_hub_controller.h"
#include "app/modules/kres/views/kres_ayarlar_view.h"
#include "app/modules/kres/views/kres_ayarlar_yonetim_view.h"
#include "app/modules/kres/views/kres_hesap_bilgi_dialog.h"
#include "app/modules/kres/views/kres_islemler_view.h"
#include "app/modules/kres/views/kres_kullanici_hub_view.h"
#include "app/routes/app_routes.h"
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

// Settings, the user hub (figures and a failed load) and the account details dialog.
int renderAyarlar(const QString &out, bool dark)
{
    struct Size {
        QString name;
        int w, h;
    };
    const QList<Size> sizes{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("desktop"), 1440, 900}};
    const QStringList scenes{QStringLiteral("ayarlar"), QStringLiteral("ayarlar-yonetim"), QStringLiteral("hub"),
                             QStringLiteral("hub-hata"), QStringLiteral("hesap-bilgi"), QStringLiteral("sifre")};
    int count = 0;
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
            if (!home) continue;
            const bool narrow = size.w < 600;
            if (scene.startsWith(QLatin1String("ayarlar")) || scene == QLatin1String("sifre")) {
                Di::find<KresNavController>().goTo(KresPage::ayarlar);
                settle();
                if (scene != QLatin1String("ayarlar")) {
                    auto push = KresNav::push(home, AppRoutes::kresAyarlar, QStringLiteral("Kreş Ayarları"));
                    Q_UNUSED(push)
                    settle(400);
                    root->finishTransition();
                }
                if (scene == QLatin1String("sifre")) {
                    auto dialog = KresAyarlarDialoglari::sifreDegistir(root->currentPage());
                    Q_UNUSED(dialog)
                }
            } else if (scene.startsWith(QLatin1String("hub"))) {
                // Figures as the demo institution would show them, or the failed first load.
                auto c = std::make_shared<KresKullaniciHubController>();
                Di::put(c);
                for (const KresIslem &i : KresIslemlerView::islemler())
                    if (i.routeName == QLatin1String(KresKullaniciHubView::kRouteName)) {
                        if (narrow) {
                            auto push = Router::to(i.builder(), QString());
                            Q_UNUSED(push)
                        } else {
                            KresIslemlerView::openFromSidebar(home, i);
                        }
                    }
                settle(200);
                root->finishTransition();
                if (scene == QLatin1String("hub")) {
                    c->ozet.setValue(KresKullaniciOzet::fromJson(boost::json::parse(
                        R"({"cocuk":46,"veli":61,"ogretmen":7,"sinif":4,"bekleyen_basvuru":3,"bugun_devamsiz":5,)"
                        R"("bugun_gorusme":2,"yaklasan_asi":6,"doluluk_yuzde":87})")));
                } else {
                    c->ozet.reset();
                    c->ozet.setError(QStringLiteral("İnternet bağlantısı yok"));
                }
            } else if (scene == QLatin1String("hesap-bilgi")) {
                auto dialog = kresGirisBilgilendirDialog(home, QStringLiteral("zeynep.kaya@demo.zivezov"),
                                                         QStringLiteral("Öğretmen"), QStringLiteral("x"), QString(), 12);
                Q_UNUSED(dialog)
            }
            settle(400);
            window.grab().save(QStringLiteral("%1/kres_%2_%3_%4.png")
                                   .arg(out, scene, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
            ++count;
            Router::setRoot(nullptr);
        }
    }
    return count;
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
        count += renderAyarlar(out, dark);
    }
    Di::reset();
    return count;
}
