/*
 * Pictures the teacher's main pages: home, class list, attendance and the operations menu. Each
 * scene name carries both the page and its state, and render() splits it to decide where to
 * navigate and what to fill. For each picture it opens the home page, sets the class selection,
 * goes to the page, waits for the failing loads and then calls the matching fill function. The
 * fill functions write straight into the controllers found through Di, so they must run after the
 * page has been opened.
 */
#include "gallery_window.h"
#include "ogretmen_screens.h"

#include "app/core/theme/role_theme_provider.h"
#include "app/core/theme/theme_controller.h"
#include "app/records/ortak/cocuk_model.h"
#include "app/modules/ogretmen/controllers/ogretmen_auth_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_dashboard_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinifim_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_yoklama_controller.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_nav.h"
#include "app/modules/ogretmen/navigation/ogretmen_nav_controller.h"
#include "app/modules/ogretmen/views/ogretmen_home_view.h"
#include "main.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <boost/json.hpp>

namespace {

using GalleryWindow::settle;

// Runs as a callback of GalleryWindow::openHome. The user is built from JSON with null phone and
// foto_url, so the pages are drawn for a teacher without either.
void signInDemoTeacher()
{
    auto &auth = Di::put(std::make_shared<OgretmenAuthController>(), {.permanent = true});
    const boost::json::object u{{"id", 3},           {"role", "ogretmen"}, {"email", "ogretmen@demo.zivezov"},
                                {"phone", nullptr},   {"ad", "Elif"},       {"soyad", "Kaya"},
                                {"foto_url", nullptr}, {"kres_id", 1},      {"aktif", 1}};
    auth.user = std::make_shared<const UserModel>(UserModel::fromJson(u));
}

// Fixes the role, start route and sign-in for this gallery, so render() passes just what varies:
// window, size and theme.
Navigator *openHome(QWidget &window, QSize size, bool dark)
{
    return GalleryWindow::openHome(window, size, dark, AppRole::ogretmen, QStringLiteral("/ogretmen/home"),
                                   signInDemoTeacher, 300);
}

// The gallery has no backend: the pages' loads fail, then the demo values are set.
void siniflar()
{
    // The class controller is shared between pages. Class 1 is selected here, and the dashboard
    // and attendance fills below use the same id.
    auto &s = OgretmenSinifSecimController::shared();
    s.siniflar.setValue(QList<OgretmenSinifOzet>{{1, QStringLiteral("Papatyalar")}, {2, QStringLiteral("Kelebekler")}});
    s.secili = std::optional<qint64>(1);
}

// Plain UTF-8 text, so the Qt models need QString::fromUtf8 while boost::json takes the pointers
// as they are.
struct Demo {
    const char *ad, *soyad, *dogum, *kan, *alerji;
};
// A child's id is its position in this table, starting at 1: Ada is 1, Can 2 and Defne 3. The
// attendance marks refer to these ids, so reordering the rows moves the marks to other children.
const Demo kCocuklar[] = {
    {"Ada", "Yılmaz", "2021-03-05", "A Rh+", "Fıstık"},     {"Can", "Demir", "2020-11-12", "0 Rh+", ""},
    {"Defne", "Aksoy", "2021-06-30", "B Rh-", ""},          {"Efe", "Çelik", "2020-09-01", "", "Süt ürünleri, yumurta"},
    {"Zeynep", "Koç", "2021-01-17", "AB Rh+", ""},          {"Ömer", "Şahin", "", "A Rh-", ""},
};

void dashboardDoldur(bool hata)
{
    auto &c = Di::find<OgretmenDashboardController>();
    OgretmenDashboardController::CocukOzeti cocuklar;
    cocuklar.toplam = 24;
    // One class id per child: the first 12 get class 1 and the other 12 class 2, which makes up
    // the total of 24.
    for (int i = 0; i < 24; ++i)
        cocuklar.siniflar.append(i < 12 ? 1 : 2);
    cocuklar.dogumGunleri = QStringList{QStringLiteral("Ada Yılmaz")};
    c.cocuklar.setValue(cocuklar);
    // The numbers fit class 1 above: 9 recorded and 3 missing make its 12 children.
    c.sinifOzeti.setValue({.sinif = 1, .yoklama = 9, .eksik = 3});
    c.gorusmeler.setValue(2);
    // The error is set last, over the value just given, and on the meetings alone; the rest of the
    // dashboard keeps its data, so the picture shows a partial failure.
    if (hata)
        c.gorusmeler.setError(QStringLiteral("İnternet bağlantısı yok"));
}

void sinifimDoldur(const QString &durum)
{
    auto &c = Di::find<OgretmenSinifimController>();
    if (durum == QLatin1String("hata")) {
        // The list is reset before the error is set, so the page has no earlier rows to show
        // beside the message.
        c.cocuklar.reset();
        c.cocuklar.setError(QStringLiteral("İnternet bağlantısı yok"));
        return;
    }
    QList<OgretmenCocukSatiri> list;
    // "bos" skips the rows but still sets the list: an empty value is a successful load without
    // children, unlike the error above.
    if (durum != QLatin1String("bos")) {
        int id = 1;
        for (const Demo &d : kCocuklar)
            list.append(OgretmenCocukSatiri::fromVariant({{"id", id++}, {"ad", QString::fromUtf8(d.ad)},
                                                          {"soyad", QString::fromUtf8(d.soyad)},
                                                          {"dogum_tarihi", QString::fromUtf8(d.dogum)},
                                                          {"kan_grubu", QString::fromUtf8(d.kan)},
                                                          {"alerjiler", QString::fromUtf8(d.alerji)}}));
    }
    c.cocuklar.setValue(list);
}

void yoklamaDoldur(const QString &durum)
{
    auto &c = Di::find<OgretmenYoklamaController>();
    // Set ahead of the error branch, so the failed picture also has a class chosen.
    c.sinifId = std::optional<qint64>(1);
    if (durum == QLatin1String("hata")) {
        c.cocuklar.reset();
        c.cocuklar.setError(QStringLiteral("İnternet bağlantısı yok"));
        return;
    }
    QList<CocukModel> list;
    if (durum != QLatin1String("bos")) {
        int id = 1;
        for (const Demo &d : kCocuklar)
            list.append(CocukModel::fromJson(boost::json::object{{"id", id++}, {"kres_id", 1}, {"sinif_id", 1},
                                                                 {"ad", d.ad}, {"soyad", d.soyad}}));
    }
    c.cocuklar.setValue(list);
    // No saved records and no leaves, so the marks in the picture come from the selections set
    // below.
    c.kayitlar.setValue({});
    c.izinler.setValue({});
    // Ada is present, Can is late by 15 minutes and Defne is absent with a note. The maps share
    // the child id as key; children 4 to 6 have no entry and show the unmarked state.
    c.secimler = QMap<qint64, YoklamaDurum>{{1, YoklamaDurum::var_}, {2, YoklamaDurum::gec}, {3, YoklamaDurum::yok}};
    c.gecDakikalar = QMap<qint64, std::optional<int>>{{2, 15}};
    c.aciklamalar = QMap<qint64, QString>{{3, QStringLiteral("Ateşi var, evde dinleniyor")}};
    // The percentage is supplied with the counts, not worked out from them here, so changing a
    // count does not move it.
    c.istatistik.setValue(YoklamaIstatistik::fromJson(boost::json::object{
        {"durumlar", {{"var", 186}, {"yok", 12}, {"gec", 7}, {"izinli", 9}, {"hasta", 4}}}, {"katilim_yuzdesi", 88.2}}));
}

} // namespace

// Yields 2 themes x 2 sizes x 9 scenes = 36 pictures.
int OgretmenScreens::render(const QString &out)
{
    struct Size {
        QString name;
        int w, h;
    };
    const QList<Size> sizes{{QStringLiteral("mobile"), 390, 844}, {QStringLiteral("desktop"), 1440, 900}};
    // The part before the dash picks the page and the part after it the state.
    const QStringList scenes{QStringLiteral("home"),         QStringLiteral("home-hata"),   QStringLiteral("sinifim"),
                             QStringLiteral("sinifim-bos"),  QStringLiteral("sinifim-hata"), QStringLiteral("yoklama"),
                             QStringLiteral("yoklama-bos"),  QStringLiteral("yoklama-hata"), QStringLiteral("islemler")};
    int count = 0;
    for (const bool dark : {false, true}) {
        for (const Size &size : sizes) {
            for (const QString &scene : scenes) {
                Di::reset();
                QWidget window;
                Navigator *root = openHome(window, QSize(size.w, size.h), dark);
                siniflar();
                // "sinifim-bos" gives "bos". A name without a dash, such as "sinifim", gives an
                // empty string, which the fill functions treat as the case with data.
                const QString durum = scene.section(QLatin1Char('-'), 1);
                auto &nav = Di::find<OgretmenNavController>();
                if (scene.startsWith(QLatin1String("home"))) {
                    settle(300);
                    dashboardDoldur(durum == QLatin1String("hata"));
                } else if (scene.startsWith(QLatin1String("sinifim"))) {
                    nav.goSinifim();
                    settle(400);
                    sinifimDoldur(durum);
                } else if (scene.startsWith(QLatin1String("yoklama"))) {
                    // At 390 wide attendance is opened as a route of its own; at 1440 it is a page
                    // switched inside the home view.
                    if (size.w < 600) {
                        auto r = Router::toNamed(QStringLiteral("/ogretmen/yoklama"));
                        Q_UNUSED(r)
                    } else {
                        nav.goTo(OgretmenPage::yoklama);
                    }
                    settle(400);
                    // Needed for the pushed route, whose transition could otherwise still be
                    // running when the picture is taken.
                    root->finishTransition();
                    yoklamaDoldur(durum);
                } else {
                    // The menu gets no demo values, so it goes straight to the common wait below.
                    nav.goTo(OgretmenPage::islemler);
                }
                settle(500);
                window.grab().save(QStringLiteral("%1/ogretmen_%2_%3_%4.png")
                                       .arg(out, scene, size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
                ++count;
                // Releases the navigator before the local window is destroyed at the end of the
                // round.
                Router::setRoot(nullptr);
            }
        }
    }
    return count;
}
