// The root window as start-up builds it: which pages show the window's own title bar and what
// a dialog's shading covers, the user's font scale on every kind of text whatever the
// platform's own text scale, and page transitions across a resize of the window.
#include "support/page_fixture.h"

#include "app/core/a11y/text_scaler_scope.h"
#include "app/core/preferences/user_preferences.h"
#include "app/core/shell/adaptive_shell.h"
#include "app/core/shell/app_title_bar.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/modules/ortak/auth/widgets/auth_widgets.h"
#include "app/modules/ortak/widgets/akis_feed.h"
#include "main.h"
#include "platform/overlay/dialog_host.h"
#include "platform/overlay/modal_layer.h"
#include "platform/overlay/overlay_host.h"
#include "platform/overlay/snack_host.h"
#include "platform/router/navigator.h"
#include "platform/router/transition.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <boost/json.hpp>

using namespace PageFixture;

namespace {

// The window start-up shows: the host's top-level widget filled with the root view.
struct StartupWindow {
    std::unique_ptr<QWidget> window;
    ZandrelApp *app = nullptr;

    explicit StartupWindow(QSize size, bool keepSplash = false)
    {
        window = std::make_unique<QWidget>();
        window->setWindowFlag(Qt::FramelessWindowHint);
        app = AppStartup::showRootView(window.get());
        window->resize(size);
        // The splash decides after its entrance; a test that needs another page leaves it first.
        if (!keepSplash)
            open(QStringLiteral("/role-selection"));
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("the root window was not exposed");
        nav()->finishTransition();
    }
    ~StartupWindow()
    {
        DialogHost::closeAll();
        SnackHost::closeAll();
        window.reset();
        Shell::finishPending();
    }
    Navigator *nav() const { return app->navigator(); }
    void open(const QString &route)
    {
        auto navigation = nav()->offAllNamed(route);
        Q_UNUSED(navigation)
        nav()->finishTransition();
        QCoreApplication::processEvents();
    }
    void push(QWidget *page, const QString &name)
    {
        auto navigation = nav()->push(page, name);
        Q_UNUSED(navigation)
        nav()->finishTransition();
        QCoreApplication::processEvents();
    }
    void resize(QSize size)
    {
        window->resize(size);
        QCoreApplication::processEvents();
    }
    // The title bars a user sees, with where each sits in the window.
    QList<QRect> titleBars() const
    {
        QList<QRect> out;
        for (AppTitleBar *bar : window->findChildren<AppTitleBar *>()) {
            if (bar->isVisibleTo(window.get()))
                out.append(QRect(bar->mapTo(window.get(), QPoint(0, 0)), bar->size()));
        }
        return out;
    }
};

// A role home as the role homes build it: the adaptive shell around a body.
QWidget *roleHome()
{
    const QList<NavDestination> destinations{
        {QStringLiteral("Ana Sayfa"), Lucide::house, QStringLiteral("inline:home")},
        {QStringLiteral("Yoklama"), Lucide::clipboardList, QStringLiteral("inline:yoklama")},
    };
    auto *body = new QLabel(QStringLiteral("Gövde"));
    return new AdaptiveShell(destinations, 0, [](int) {}, body);
}

AkisModel feedPost()
{
    boost::json::object o{{"id", 1},
                          {"kres_id", 1},
                          {"paylasan_id", 3},
                          {"tip", "metin"},
                          {"created_at", "2025-03-05 10:00:00"},
                          {"paylasan_ad", "Ayşe"},
                          {"paylasan_soyad", "Öğretmen"},
                          {"metin", "Bugün bahçede oynadık."},
                          {"begeni_sayisi", 2},
                          {"yorum_sayisi", 1},
                          {"medya", boost::json::array{}}};
    return AkisModel::fromJson(o);
}

// A page holding one of each kind of text a page is built from.
struct TextKindsPage {
    QWidget *page = new QWidget;
    AppText *token = nullptr;
    AppFormTextField *field = nullptr;
    AkisFeed *feed = nullptr;
    AppText *scoped = nullptr;   // inside the text-scale scope the teacher's home uses
    TextEditingController controller;
    PagedState<AkisModel> akis;

    TextKindsPage()
    {
        auto *v = new QVBoxLayout(page);
        token = new AppText(QStringLiteral("Örnek"), [](const AppThemeContext &t) { return t.text().bodyMedium; });
        v->addWidget(token);
        field = new AppFormTextField(&controller, QStringLiteral("Ad"), QStringLiteral("Adınız"));
        v->addWidget(field);
        scoped = new AppText(QStringLiteral("Kapsam"), [](const AppThemeContext &t) { return t.text().bodyMedium; });
        v->addWidget(new TextScalerScope(scoped));
        akis.first.setValue(PageOf<AkisModel>{{feedPost()}, false});
        feed = new AkisFeed(akis, []() -> QCoro::Task<> { co_return; }, [] {}, [](const AkisModel &) {});
        feed->setMinimumHeight(300);
        v->addWidget(feed, 1);
    }
};

// The post text's size, from the painted card's layout: a one-line text is one line of
// 1.45 times the text size.
double feedTextSize(const AkisFeed *feed)
{
    const QList<AkisModel> posts = feed->shownPosts();
    if (posts.isEmpty()) return -1;
    const AkisCard::Layout l = AkisCard::layout(posts.first(), 1000, AppThemeContext(feed->list()));
    return l.text.height() / 1.45;
}

double toastTextSize()
{
    AppToast::info(QStringLiteral("Kaydedildi"));
    QCoreApplication::processEvents();
    const auto shown = ToastWidget::shown();
    if (shown.isEmpty())
        return -1;
    const auto *msg = shown.last()->findChild<AppText *>(QStringLiteral("toastMessage"));
    const double size = msg ? msg->resolvedStyle().size : -1;
    SnackHost::closeAll();
    QCoreApplication::processEvents();
    return size;
}

} // namespace

class tst_RootWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { PageFixture::initSession(); }
    void init()
    {
        reset();
        TextScale::setPlatformFactor(1.0);
        UserPreferencesController::instance().setFontScale(1.0);
    }
    void cleanup() { TextScale::setPlatformFactor(1.0); }

    // Only the desktop frame of a role home has the window's own title bar, at the very top of
    // the window; the narrow frame, the splash and the public pages have none.
    void titleBars_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("bars");
        QTest::newRow("role home 1280") << "home" << QSize(1280, 800) << 1;
        QTest::newRow("role home 800") << "home" << QSize(800, 600) << 1;
        QTest::newRow("role home 500") << "home" << QSize(500, 700) << 0;
        QTest::newRow("splash") << "/splash" << QSize(1280, 800) << 0;
        QTest::newRow("role selection") << "/role-selection" << QSize(1280, 800) << 0;
        QTest::newRow("login 1280") << "/veli/login" << QSize(1280, 800) << 0;
        QTest::newRow("login 500") << "/veli/login" << QSize(500, 700) << 0;
    }
    void titleBars()
    {
        QFETCH(QString, page);
        QFETCH(QSize, size);
        QFETCH(int, bars);
        StartupWindow root(size, page == QLatin1String("/splash"));
        if (page == QLatin1String("home"))
            root.push(roleHome(), QStringLiteral("/rol/ana"));
        else if (page != QLatin1String("/splash"))
            root.open(page);
        const QList<QRect> shown = root.titleBars();
        QCOMPARE(shown.size(), bars);
        for (const QRect &r : shown)
            QCOMPARE(r, QRect(0, 0, size.width(), 40));
        shot(root.window.get(), QStringLiteral("root_titlebars_") + QString(page).remove(QLatin1Char('/'))
                                    + QString::number(size.width()));
    }

    // The desktop frame's title bar goes and comes back with the width of the window.
    void titleBarFollowsTheWidth()
    {
        StartupWindow root({1280, 800});
        root.push(roleHome(), QStringLiteral("/rol/ana"));
        QCOMPARE(root.titleBars().size(), 1);
        root.resize({500, 700});
        QTRY_COMPARE(root.titleBars().size(), 0);
        root.resize({1280, 800});
        QTRY_COMPARE(root.titleBars().size(), 1);
    }

    // A dialog of the root navigator shades the whole window, the title bar included.
    void dialogShadesTheWholeWindow()
    {
        StartupWindow root({1280, 800});
        root.push(roleHome(), QStringLiteral("/rol/ana"));
        auto *content = new QLabel(QStringLiteral("İçerik"));
        content->resize(300, 120);
        auto dialog = DialogHost::show(content);
        Q_UNUSED(dialog)
        QCoreApplication::processEvents();
        OverlayHost *host = OverlayHost::of(root.nav());
        QVERIFY(host);
        ModalLayer *layer = host->topModal();
        QVERIFY(layer);
        QCOMPARE(QRect(layer->mapTo(root.window.get(), QPoint(0, 0)), layer->size()), root.window->rect());
        QVERIFY(root.titleBars().size() == 1);
        const QRect bar = root.titleBars().first();
        QVERIFY(QRect(layer->mapTo(root.window.get(), QPoint(0, 0)), layer->size()).contains(bar));
    }

    // Every kind of text follows the user's font scale, at once, and the platform's own text
    // scale changes nothing (the font scale replaces it). The teacher's text-scale scope clamps
    // the font scale to 0.85..1.3 and does not multiply it with anything.
    void fontScaleReachesEveryText_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("platform");
        for (const double platform : {1.0, 1.5}) {
            for (const double scale : {0.85, 1.0, 1.4})
                QTest::addRow("font %.2f, platform %.1f", scale, platform) << scale << platform;
        }
    }
    void fontScaleReachesEveryText()
    {
        QFETCH(double, scale);
        QFETCH(double, platform);
        using Sizes = QList<std::pair<QString, double>>;
        // Each kind of text on a page of kinds; `when` tells the page that was open when the
        // scale changed from the one built after.
        const auto measure = [](TextKindsPage &kinds, const QString &when) {
            // The feed builds its rows from the event loop; rows that never come measure 0.
            (void)QTest::qWaitFor([&kinds] { return feedTextSize(kinds.feed) > 0; });
            return Sizes{{when + QStringLiteral(" token style"), kinds.token->resolvedStyle().size},
                         {when + QStringLiteral(" base style"),
                          AppThemeContext(kinds.page).theme().textTheme.bodyLarge.size},
                         {when + QStringLiteral(" field input"),
                          double(kinds.field->findChild<QLineEdit *>()->font().pixelSize())},
                         {when + QStringLiteral(" feed"), feedTextSize(kinds.feed)},
                         {when + QStringLiteral(" text-scale scope"), kinds.scoped->resolvedStyle().size}};
        };
        // What is not part of a page: a toast, and a hand-painted public page (the login page's
        // link and its identifier field).
        const auto measureOthers = [](StartupWindow &root) {
            Sizes s{{QStringLiteral("toast"), toastTextSize()}};
            root.open(QStringLiteral("/veli/login"));
            auto *link = root.nav()->currentPage()->findChild<AuthLinkButton *>();
            auto *edit = root.nav()->currentPage()->findChild<QLineEdit *>(QStringLiteral("authFieldEdit"));
            s.append({QStringLiteral("painted page"), link ? link->sizeHint().width() - 8 : -1.0});
            s.append({QStringLiteral("painted page field"), edit ? double(edit->font().pixelSize()) : -1.0});
            return s;
        };
        const auto all = [&](StartupWindow &root, TextKindsPage &open) {
            Sizes s = measure(open, QStringLiteral("open page:"));
            auto *fresh = new TextKindsPage;
            root.push(fresh->page, QStringLiteral("/metinler/yeni"));
            s += measure(*fresh, QStringLiteral("new page:"));
            s += measureOthers(root);
            delete fresh;
            return s;
        };

        // The sizes as designed: no font scale, no platform scale.
        Sizes designed;
        {
            StartupWindow root({1280, 800});
            TextKindsPage kinds;
            root.push(kinds.page, QStringLiteral("/metinler"));
            designed = all(root, kinds);
        }
        for (const auto &[kind, size] : designed)
            QVERIFY2(size > 0, qPrintable(kind + QStringLiteral(" was not found")));

        TextScale::setPlatformFactor(platform);
        StartupWindow root({1280, 800});
        TextKindsPage kinds;
        root.push(kinds.page, QStringLiteral("/metinler"));
        // The change reaches the page that is already open, and the pages opened after it.
        UserPreferencesController::instance().setFontScale(scale);
        QCoreApplication::processEvents();
        const Sizes got = all(root, kinds);

        QStringList wrong;
        for (int i = 0; i < got.size(); ++i) {
            const QString &kind = got.at(i).first;
            const double design = designed.at(i).second;
            // Pixel sizes are whole numbers; a painted width follows the rounded pixel size.
            const double tolerance = kind.contains(QLatin1String("painted page"))
                ? 0.08 : kind.contains(QLatin1String("field")) ? 0.05 : 0.001;
            const double factor = kind.contains(QLatin1String("scope")) ? std::clamp(scale, 0.85, 1.3) : scale;
            if (std::abs(got.at(i).second - design * factor) > std::max(tolerance * design * factor, 0.5))
                wrong << QStringLiteral("%1: %2 instead of %3 × %4").arg(kind).arg(got.at(i).second).arg(design).arg(factor);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    // Going back from a login page after the window shrank: the page below is what shows, and
    // no copy of the login page is left over it. The page below was hidden while the window
    // shrank, so it changes to its narrow layout on its way back; every part of it repaints.
    void backAfterShrinkingLeavesNoFadedCopy()
    {
        StartupWindow root({1280, 800});
        auto navigation = root.nav()->toNamed(QStringLiteral("/veli/login"));
        Q_UNUSED(navigation)
        QTRY_VERIFY(!root.nav()->isTransitioning());
        QCOMPARE(root.nav()->currentRoute(), QStringLiteral("/veli/login"));
        // The window manager's minimum height applies to the 500 × 400 the user drags to.
        root.window->setMinimumSize(400, 600);
        for (int w = 1200; w >= 500; w -= 100) {
            root.resize({w, 600});
            QTest::qWait(20);
        }
        QAbstractButton *back = nullptr;
        for (QAbstractButton *b : root.nav()->currentPage()->findChildren<QAbstractButton *>()) {
            if (b->accessibleName() == QLatin1String("Geri") && b->isVisibleTo(root.window.get()))
                back = b;
        }
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(root.nav()->currentRoute(), QStringLiteral("/role-selection"));
        // The transition ends by itself, without another resize.
        QTRY_VERIFY(!root.nav()->isTransitioning());
        for (const TransitionCover *cover : root.window->findChildren<TransitionCover *>())
            QVERIFY2(!cover->isVisible(), "a transition snapshot is still on screen");
        QWidget *page = root.nav()->currentPage();
        QVERIFY(page->isVisible());
        QCOMPARE(page->geometry(), root.nav()->rect());
        QStringList frozen;
        for (const QWidget *w : page->findChildren<QWidget *>()) {
            if (w->isVisible() && !w->updatesEnabled())
                frozen << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('#') + w->objectName();
        }
        QVERIFY2(frozen.isEmpty(), qPrintable(QStringLiteral("never repainted: ") + frozen.join(QLatin1Char(' '))));
        shot(root.window.get(), QStringLiteral("root_back_after_shrink"));
    }
};

QTEST_MAIN(tst_RootWindow)
#include "tst_root_window.moc"
