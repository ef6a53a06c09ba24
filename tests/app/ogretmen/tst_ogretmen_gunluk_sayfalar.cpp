// The teacher's day pages as the shell opens them: every route shows its page (never "Sayfa
// bulunamadı") inside the content area on wide windows and as a global route on narrow ones,
// and the day-end page saves what the teacher chose on it.
#include "support/page_fixture.h"

#include "app/core/shell/shell_controller.h"
#include "app/modules/ogretmen/controllers/ogretmen_gun_sonu_controller.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_nav.h"
#include "app/modules/ogretmen/views/ogretmen_gun_sonu_view.h"
#include "app/modules/ogretmen/views/ogretmen_home_view.h"
#include "app/modules/ortak/auth/base_auth_controller.h"
#include "app/routes/core/app_routes.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/router/navigator.h"

#include <QPointer>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

// Each test builds a Shell of a given width and goes through ac(), which signs in as a teacher,
// lands on the home and pushes a page from there. The width decides which navigator holds the
// page: the one inside the home's content area at 600 or more, the shell's own below that.
// Expectations about routes and closing therefore split on width, and frame() settles both
// navigators between steps.
class tst_OgretmenGunlukSayfalar : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;

    // Null when the shell's current page is something else, as on a narrow window once a page has
    // been pushed over the home.
    OgretmenHomeView *home() const { return qobject_cast<OgretmenHomeView *>(m_shell->page()); }

    // Brings the window to rest: handling events can post further ones, hence the rounds, and
    // running transitions are ended at once instead of being waited for. Afterwards currentPage()
    // and page() can be relied on.
    void frame()
    {
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
        QTest::qWait(30);
        // There may be no content navigator, so it is checked; the shell's own navigator is
        // finished in either case.
        if (Navigator *n = OgretmenContentNav::_activeNavigator()) n->finishTransition();
        m_shell->navigator->finishTransition();
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }

    // Opens the home first, because the push starts from the home view, and returns null if the
    // home did not come up, which callers catch with QVERIFY.
    QWidget *ac(const QString &path, const QVariant &args = {})
    {
        if (!m_shell->openAs(QStringLiteral("ogretmen"), AppRoutes::ogretmenHome) || !home())
            return nullptr;
        frame();
        auto navigation = OgretmenContentNav::push(home(), path, args);
        Q_UNUSED(navigation)
        frame();
        // Where the pushed page is looked for depends on the width: 1280 finds it in the content
        // area, 420 on the shell.
        if (Navigator *n = OgretmenContentNav::_activeNavigator(); n && m_shell->window->width() >= 600)
            return n->currentPage();
        return m_shell->page();
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        FakeBackend::shared().on("GET", QStringLiteral("ogretmen/siniflar.php"),
                                 R::ok(json::object{{"siniflar", json::array{json::object{{"id", 1}, {"ad", "Papatyalar"}}}}}));
        FakeBackend::shared().on("GET", QStringLiteral("cocuklar/list"),
                                 R::ok(json::object{{"cocuklar", json::array{json::object{{"id", 1}, {"ad", "Ada"}, {"soyad", "Yılmaz"}, {"sinif_id", 1}}}}}));
        BaseAuthController::pushClearLimit = std::chrono::milliseconds(200);
        BaseAuthController::themeClearDelay = std::chrono::milliseconds(10);
    }
    void cleanup() { m_shell.reset(); }

    void everyPageOpens_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("width");
        // Thirteen routes with the title their scaffold must show. Each runs wide and narrow,
        // which makes 26 rows; a new day page is covered by adding its pair here.
        const QList<std::pair<QString, QString>> sayfalar{
            {QStringLiteral("/ogretmen/akis"), QStringLiteral("Akış")},
            {QStringLiteral("/ogretmen/gun-sonu"), QStringLiteral("Gün Sonu")},
            {QStringLiteral("/ogretmen/fotograflar"), QStringLiteral("Fotoğraflar")},
            {QStringLiteral("/ogretmen/kadromuz"), QStringLiteral("Kadromuz")},
            {QStringLiteral("/ogretmen/iletisim"), QStringLiteral("İletişim")},
            {QStringLiteral("/ogretmen/aktivite"), QStringLiteral("Aktiviteler")},
            {QStringLiteral("/ogretmen/profil-duzenle"), QStringLiteral("Profilim")},
            {QStringLiteral("/ogretmen/sifre-degistir"), QStringLiteral("Şifre Değiştir")},
            {QStringLiteral("/ogretmen/ayarlar"), QStringLiteral("Ayarlar")},
            {QStringLiteral("/ogretmen/bildirim-ayarlari"), QStringLiteral("Bildirim Ayarları")},
            {QStringLiteral("/ogretmen/dil-ayarlari"), QStringLiteral("Dil Ayarları")},
            {QStringLiteral("/ogretmen/yenilikler"), QStringLiteral("Yenilikler")},
            {QStringLiteral("/ogretmen/kullanim-kilavuzu"), QStringLiteral("Kullanım Kılavuzu")},
        };
        for (const auto &[path, title] : sayfalar) {
            QTest::newRow(qPrintable(path + QStringLiteral(" wide"))) << path << title << 1280;
            QTest::newRow(qPrintable(path + QStringLiteral(" narrow"))) << path << title << 420;
        }
    }
    void everyPageOpens()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QFETCH(int, width);
        m_shell = std::make_unique<Shell>(QSize(width, 800));
        // Gives the shell a first page before the teacher signs in, so the home is not opened into
        // an empty shell.
        m_shell->open(QStringLiteral("/role-selection"));
        QWidget *page = ac(path);
        QVERIFY(page);
        QVERIFY(!showsText(page, QStringLiteral("Sayfa bulunamadı")));
        auto *scaffold = qobject_cast<AppPageScaffold *>(page);
        // If the page is not a scaffold the cast gives null, and the message names the class that
        // came up instead.
        QVERIFY2(scaffold, qPrintable(page->metaObject()->className()));
        QCOMPARE(scaffold->title(), title);
    }

    // The feed's "Paylaş" and the photos' "Yükle" open the post composer where the teacher is:
    // inside the content area on wide windows, as its own route on narrow ones.
    void composerOpensFromFeedAndPhotos_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("width");
        for (const int width : {1280, 420}) {
            const QString w = width >= 600 ? QStringLiteral(" wide") : QStringLiteral(" narrow");
            QTest::newRow(qPrintable(QStringLiteral("feed") + w)) << QStringLiteral("/ogretmen/akis") << QStringLiteral("Paylaş") << width;
            QTest::newRow(qPrintable(QStringLiteral("photos") + w))
                << QStringLiteral("/ogretmen/fotograflar") << QStringLiteral("Yükle") << width;
        }
    }
    void composerOpensFromFeedAndPhotos()
    {
        QFETCH(QString, path);
        QFETCH(QString, button);
        QFETCH(int, width);
        m_shell = std::make_unique<Shell>(QSize(width, 800));
        m_shell->open(QStringLiteral("/role-selection"));
        QWidget *page = ac(path);
        QVERIFY(page);
        QVERIFY(click(page, button));
        frame();
        if (width >= 600) {
            // Looked up after frame(), so it is the navigator that received the composer.
            Navigator *area = OgretmenContentNav::_activeNavigator();
            QTRY_COMPARE(area->currentRoute(), QStringLiteral("/akis-olustur"));
            // The route may change before the transition is over; settling first makes
            // currentPage() the composer and not the page it slides over.
            frame();
            QWidget *composer = area->currentPage();
            QVERIFY(!showsText(composer, QStringLiteral("Sayfa bulunamadı")));
            QCOMPARE(composer->objectName(), QStringLiteral("akisOlustur"));
            // The shell's breadcrumb names it.
            QTRY_VERIFY(ShellController::instance().header.peek().has_value());
            QCOMPARE(ShellController::instance().header.peek()->breadcrumbs.last().label, QStringLiteral("Paylaşım Oluştur"));
        } else {
            // On a narrow window the composer is a route of the shell itself, so the shell's route
            // changes and there is no content area to ask.
            QTRY_COMPARE(m_shell->route(), QStringLiteral("/akis-olustur"));
            QVERIFY(!showsText(m_shell->page(), QStringLiteral("Sayfa bulunamadı")));
        }
    }

    // A successful save of the profile or the password closes the page where it was opened:
    // inside the content area on wide windows, over the home on narrow ones.
    void savingClosesThePage_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QStringList>("fields");   // field name, text, ...
        QTest::addColumn<int>("width");
        // Label and text alternate. The new password is entered twice with the same text, as the
        // repeat field has to match.
        const QStringList sifre{QStringLiteral("Mevcut Şifre"), QStringLiteral("eski123"), QStringLiteral("Yeni Şifre"),
                                QStringLiteral("yeni1234"), QStringLiteral("Yeni Şifre Tekrar"), QStringLiteral("yeni1234")};
        const QStringList profil{QStringLiteral("Ad"), QStringLiteral("Zeynep")};
        for (const int width : {1280, 420}) {
            const QString w = width >= 600 ? QStringLiteral(" wide") : QStringLiteral(" narrow");
            QTest::newRow(qPrintable(QStringLiteral("password") + w))
                << QStringLiteral("/ogretmen/sifre-degistir") << QStringLiteral("profil/sifre_degistir") << sifre << width;
            QTest::newRow(qPrintable(QStringLiteral("profile") + w))
                << QStringLiteral("/ogretmen/profil-duzenle") << QStringLiteral("profil/guncelle") << profil << width;
        }
    }
    void savingClosesThePage()
    {
        QFETCH(QString, path);
        QFETCH(QString, endpoint);
        QFETCH(QStringList, fields);
        QFETCH(int, width);
        FakeBackend::shared().on("POST", endpoint, R::ok());
        m_shell = std::make_unique<Shell>(QSize(width, 800));
        m_shell->open(QStringLiteral("/role-selection"));
        QWidget *page = ac(path);
        QVERIFY(page);
        // The QPointer turns null when the page is destroyed, which lets the last check tell a
        // closed page from one that is merely hidden. The plain pointer could not be asked after
        // that.
        QPointer<QWidget> shown(page);
        // Walks the list in pairs: six entries give i = 0, 2 and 4, so three fields are filled.
        // The bound i + 1 keeps an odd list from reading past its end.
        for (int i = 0; i + 1 < fields.size(); i += 2) QVERIFY2(type(page, fields[i], fields[i + 1]), qPrintable(fields[i]));
        QVERIFY(click(page, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(endpoint).size(), 1);
        if (width >= 600) {
            // Asks for the home's navigator by page. A depth of 1 means the pushed page is gone
            // and the root of the content area is left, while the shell's route stayed on the home
            // throughout.
            Navigator *area = OgretmenContentNav::_navigatorOf(OgretmenPage::home);
            QTRY_COMPARE(area->depth(), 1);
            QCOMPARE(m_shell->route(), QStringLiteral("/ogretmen/home"));
        } else {
            QTRY_COMPARE(m_shell->route(), QStringLiteral("/ogretmen/home"));
        }
        QTRY_VERIFY(!shown);
    }

    // On the page itself: the chosen segments are what the save sends for the selected child.
    void dayEndSavesWhatWasChosen()
    {
        // An empty answer means no stored report, so the values in the body come from the clicks
        // below.
        FakeBackend::shared().on("GET", QStringLiteral("gun_sonu/get"), R::ok(json::object{}));
        FakeBackend::shared().on("POST", QStringLiteral("gun_sonu/kaydet"), R::ok());
        m_shell = std::make_unique<Shell>(QSize(1280, 900));
        m_shell->open(QStringLiteral("/role-selection"));
        auto *page = qobject_cast<OgretmenGunSonuView *>(ac(QStringLiteral("/ogretmen/gun-sonu")));
        QVERIFY(page);
        QTRY_VERIFY(page->controller().formHazir());
        frame();
        QTRY_VERIFY(click(page, QStringLiteral("Kahvaltı: Az")));
        QVERIFY(click(page, QStringLiteral("Ruh Hali: Sakin")));
        // The segment labelled "Az" under breakfast is azYedi in the controller and "az_yedi" in
        // the request; this line checks the first half, the body below the second.
        QTRY_COMPARE(page->controller().kahvalti.peek(), std::optional<OgunSonuc>(OgunSonuc::azYedi));
        frame();
        QVERIFY(click(page, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(QStringLiteral("gun_sonu/kaydet")).size(), 1);
        const auto body = requests(QStringLiteral("gun_sonu/kaydet")).last().jsonObject();
        // Ada, id 1, is the one child that init() serves, and the page selects her without a
        // click.
        QCOMPARE(body.at("cocuk_id").to_number<int>(), 1);
        QCOMPARE(json::value_to<std::string>(body.at("kahvalti")), std::string("az_yedi"));
        QCOMPARE(json::value_to<std::string>(body.at("mood")), std::string("sakin"));
    }
};

QTEST_MAIN(tst_OgretmenGunlukSayfalar)
#include "tst_ogretmen_gunluk_sayfalar.moc"
