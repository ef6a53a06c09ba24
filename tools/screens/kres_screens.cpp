#include "kres_screens.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_host.h"
#include "app/core/theme/theme_merger.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/navigation/kres_nav_controller.h"
#include "app/modules/kres/views/kres_home_view.h"
#include "app/modules/kres/controllers/kres_register_controller.h"
#include "app/modules/kres/views/kres_register_view.h"
#include "app/core/theme/role_theme_provider.h"
#include "app/core/theme/theme_controller.h"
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

// The public sign-up inside the real window: empty, filled (a province chosen, the e-mail
// confirmed, the SMS code awaited) and refused (every rule's message under its field).
int renderRegister(const QString &out)
{
    // No lookup service here: a refused loopback port gives empty pickers at once; the filled
    // scene then puts a demo list in.
    qputenv("ZANDREL_DIYANET_BASE_URL", "http://127.0.0.1:9");
    struct Size {
        QString name;
        int w, h;
    };
    const QList<Size> sizes{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("desktop"), 1440, 900}};
    int count = 0;
    for (const bool dark : {false, true}) {
        for (const Size &size : sizes) {
            for (const QString scene : {QStringLiteral("empty"), QStringLiteral("data"), QStringLiteral("error")}) {
                Di::reset();
                AppStartup::registerGlobalControllers();
                AppStartup::configureRouter();
                RoleThemeProvider::registered()->setRole(AppRole::misafir);
                ThemeController::registered()->setMode(dark ? ThemeMode::dark : ThemeMode::light);
                QWidget window;
                window.setWindowFlag(Qt::FramelessWindowHint);
                window.resize(size.w, size.h);
                ZandrelApp *root = AppStartup::showRootView(&window);
                Navigator *nav = root->navigator();
                auto open = nav->offAllNamed(QStringLiteral("/kres/register"));
                Q_UNUSED(open)
                nav->finishTransition();
                window.show();
                settle(200);
                auto *view = qobject_cast<KresRegisterView *>(nav->currentPage());
                if (view && scene != QLatin1String("empty")) {
                    KresRegisterController &c = view->controller();
                    c.iller = QList<Sehir>{{6, QStringLiteral("Ankara")}, {34, QStringLiteral("İstanbul")}, {35, QStringLiteral("İzmir")}};
                    c.kresAdi.setText(QStringLiteral("Papatya Kreşi"));
                    c.yetkiliAdi.setText(QStringLiteral("Ayşe Yılmaz"));
                    if (scene == QLatin1String("data")) {
                        c.seciliIl = Sehir{6, QStringLiteral("Ankara")};
                        c.ilceler = QList<Ilce>{{10, QStringLiteral("Çankaya")}, {11, QStringLiteral("Merkez")}};
                        c.seciliIlce = Ilce{10, QStringLiteral("Çankaya")};
                        c.adres.setText(QStringLiteral("Atatürk Cad. No: 5"));
                        c.email.setText(QStringLiteral("papatya@ornek.com"));
                        c.telefon.setText(QStringLiteral("5321234567"));
                        c.mail.sent = true;
                        c.mail.verified = true;
                        c.sms.sent = true;
                        c.sms.secondsLeft = 42;
                        c.smsKod.setText(QStringLiteral("12"));
                        c.sifre.setText(QStringLiteral("gizli123"));
                    } else {
                        c.email.setText(QStringLiteral("papatya@ornek"));
                        c.sifre.setText(QStringLiteral("abc"));
                        c.sifreTekrar.setText(QStringLiteral("abd"));
                        settle();
                        if (c.formKey)
                            c.formKey();
                    }
                }
                settle(500);
                window.grab().save(QStringLiteral("%1/kres_register_%2_%3_%4.png")
                                       .arg(out, scene, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
                ++count;
            }
        }
    }
    Di::reset();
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
    }
    Di::reset();
    count += renderRegister(out);
    return count;
}
