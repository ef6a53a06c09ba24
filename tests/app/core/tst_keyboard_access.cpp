// The program from the keyboard alone: Enter and Return press every focused button, a field or
// a dialog keeps its own Enter, the desktop frame's first Tab stop leads past the sidebar to the
// page, the focus follows the navigation into a page and back, every Tab stop of a role home
// shows that it has the focus, and a button with a focus mark of its own is not given a second
// one.
#include "support/focus_walk.h"
#include "support/page_fixture.h"

#include "app/core/navigation/page_focus.h"
#include "app/core/shell/adaptive_shell.h"
#include "app/core/ui/kit/app_page_scaffold.h"
#include "app/core/shell/app_title_bar.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/hover_button.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/ui/app_button.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/focus_ring.h"
#include "app/core/ui/keyboard_activation.h"
#include "platform/overlay/dialog_host.h"
#include "platform/overlay/snack_host.h"
#include "platform/router/navigator.h"
#include "app/routes/core/app_routes.h"
#include "app/routes/kres/kres_routes.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "app/routes/veli/veli_routes.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QStyleHints>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <boost/json.hpp>

using namespace PageFixture;

namespace {

QWidget *focused() { return QApplication::focusWidget(); }

} // namespace

class tst_KeyboardAccess : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;

    AdaptiveShell *shell() const
    {
        for (auto *s : m_app->window->findChildren<AdaptiveShell *>())
            if (s->isVisibleTo(m_app->window.get()))
                return s;
        return nullptr;
    }

    // A role's home as its user meets it after signing in.
    void openHome(const QString &role, QSize size)
    {
        m_app = std::make_unique<AppWindow>(size);
        QVERIFY(m_app->openAs(role, QLatin1Char('/') + role + QStringLiteral("/home")));
        QTRY_VERIFY(shell());
        m_app->settle();
        QApplication::setActiveWindow(m_app->window.get());
        QTRY_VERIFY(focused());
    }

private Q_SLOTS:
    void initTestCase()
    {
        initSession();
        // A field's caret shows steadily, not in blinks a grab may fall between.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }
    void init() { reset(); }
    void cleanup()
    {
        SnackHost::closeAll();
        DialogHost::closeAll();
        m_app.reset();
        finishPending();
    }

    void enterPressesPlainButtons_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        for (const char *control : {"not found page's Geri dön", "snack bar's close"}) {
            QTest::addRow("%s, Return", control) << QString::fromUtf8(control) << int(Qt::Key_Return);
            QTest::addRow("%s, Enter", control) << QString::fromUtf8(control) << int(Qt::Key_Enter);
        }
    }

    void enterPressesPlainButtons()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        m_app = std::make_unique<AppWindow>();
        m_app->open(QStringLiteral("/role-selection"));
        m_app->settle();
        QApplication::setActiveWindow(m_app->window.get());
        const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;

        if (control.startsWith(QLatin1String("not found"))) {
            m_app->push(QStringLiteral("/boyle-bir-sayfa-yok"));
            m_app->settle();
            auto *back = byName<QPushButton>(m_app->page(), QStringLiteral("Geri dön"));
            QVERIFY(back);
            back->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(focused(), back);
            QTest::keyClick(focused(), Qt::Key(key), modifiers);
            QTRY_COMPARE(m_app->route(), QStringLiteral("/role-selection"));
        } else {
            const SnackId id = SnackHost::show(SnackNotice{QString(), QStringLiteral("Silinemedi"), SnackKind::Error}, 0);
            QWidget *content = SnackHost::content(id);
            QVERIFY(content);
            auto *close = byName<QToolButton>(content, QStringLiteral("Kapat"));
            QVERIFY(close);
            close->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(focused(), close);
            QTest::keyClick(focused(), Qt::Key(key), modifiers);
            QTRY_VERIFY(!SnackHost::content(id));
        }
    }

    // Enter stays with what already answers it: a field's own return, a dialog's default button,
    // and a key with a modifier presses nothing.
    void enterKeepsItsOtherMeanings()
    {
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *field = new QLineEdit(&window);
        auto *button = new QPushButton(QStringLiteral("Ara"), &window);
        column->addWidget(field);
        column->addWidget(button);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        QSignalSpy returned(field, &QLineEdit::returnPressed);
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        field->setFocus();
        QTRY_COMPARE(focused(), field);
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(returned.size(), 1);
        QCOMPARE(clicked.size(), 0);
        button->setFocus();
        QTRY_COMPARE(focused(), button);
        QTest::keyClick(focused(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(clicked.size(), 0);

        QDialog dialog;
        auto *dialogColumn = new QVBoxLayout(&dialog);
        auto *dialogField = new QLineEdit(&dialog);
        auto *other = new QPushButton(QStringLiteral("Vazgeç"), &dialog);
        other->setAutoDefault(false);
        auto *ok = new QPushButton(QStringLiteral("Tamam"), &dialog);
        ok->setDefault(true);
        dialogColumn->addWidget(dialogField);
        dialogColumn->addWidget(other);
        dialogColumn->addWidget(ok);
        QSignalSpy okClicked(ok, &QAbstractButton::clicked);
        QSignalSpy otherClicked(other, &QAbstractButton::clicked);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QApplication::setActiveWindow(&dialog);
        dialogField->setFocus();
        QTRY_COMPARE(focused(), dialogField);
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(okClicked.size(), 1);
        QCOMPARE(otherClicked.size(), 0);
    }

    // Tab moves on from a multi-line field, both ways, and types nothing into it.
    void tabLeavesMultiLineFields_data()
    {
        QTest::addColumn<bool>("rich");
        QTest::newRow("plain text") << false;
        QTest::newRow("rich text") << true;
    }

    void tabLeavesMultiLineFields()
    {
        QFETCH(bool, rich);
        KeyboardActivation::install();
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *before = new QLineEdit(&window);
        QWidget *notes = rich ? static_cast<QWidget *>(new QTextEdit(&window)) : new QPlainTextEdit(&window);
        auto *after = new QLineEdit(&window);
        column->addWidget(before);
        column->addWidget(notes);
        column->addWidget(after);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        notes->setFocus();
        QTRY_COMPARE(focused(), notes);
        QTest::keyClicks(notes, QStringLiteral("not"));
        QTest::keyClick(notes, Qt::Key_Tab);
        QTRY_COMPARE(focused(), after);
        notes->setFocus();
        QTRY_COMPARE(focused(), notes);
        QTest::keyClick(notes, Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(focused(), before);
        const QString text = rich ? static_cast<QTextEdit *>(notes)->toPlainText() : static_cast<QPlainTextEdit *>(notes)->toPlainText();
        QCOMPARE(text, QStringLiteral("not"));
    }

    // Role homes in the desktop frame: with the wide sidebar and with the rail.
    static void homes()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QSize>("size");
        QTest::newRow("nursery, wide sidebar") << QStringLiteral("kres") << QSize(1280, 800);
        QTest::newRow("nursery, rail") << QStringLiteral("kres") << QSize(800, 600);
        QTest::newRow("parent, wide sidebar") << QStringLiteral("veli") << QSize(1280, 800);
        QTest::newRow("teacher, wide sidebar") << QStringLiteral("ogretmen") << QSize(1280, 800);
    }

    void skipLinkLeadsToThePage_data() { homes(); }

    void skipLinkLeadsToThePage()
    {
        QFETCH(QString, role);
        QFETCH(QSize, size);
        openHome(role, size);
        QTest::keyClick(focused(), Qt::Key_Tab);
        QWidget *skip = focused();
        QCOMPARE(describeWidget(skip), QStringLiteral("SkipLink İçeriğe geç"));
        // Drawn while it has the focus, clear of the window's edges.
        QVERIFY(skip->isVisible());
        QVERIFY(m_app->window->rect().contains(QRect(skip->mapTo(m_app->window.get(), QPoint(0, 0)), skip->size())));
        shot(m_app->window.get(), QStringLiteral("skip_link_%1_%2").arg(role).arg(size.width()));
        QTest::keyClick(focused(), Qt::Key_Return);
        QWidget *landed = focused();
        QVERIFY2(landed && shell()->body()->isAncestorOf(landed), qPrintable(describeWidget(landed)));
        // Further Tabs stay in the page for a while instead of walking the sidebar.
        QTest::keyClick(focused(), Qt::Key_Tab);
        QVERIFY2(focused() && shell()->body()->isAncestorOf(focused()), qPrintable(describeWidget(focused())));
    }

    // Every role's shell, with the wide sidebar and with the narrow bottom bar: Enter on an
    // entry of the navigation puts the focus in the page it opens (not back on the navigation);
    // in the desktop frame Back (Alt+Left) gives the focus to that entry again.
    void focusFollowsTheNavigation_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QSize>("size");
        for (const char *role : {"kres", "ogretmen", "veli", "sofor", "admin"}) {
            QTest::addRow("%s, wide sidebar", role) << QString::fromLatin1(role) << QSize(1280, 800);
            QTest::addRow("%s, bottom bar", role) << QString::fromLatin1(role) << QSize(560, 760);
        }
    }
    void focusFollowsTheNavigation()
    {
        QFETCH(QString, role);
        QFETCH(QSize, size);
        openHome(role, size);
        AdaptiveShell *s = shell();
        const bool narrow = s->frame() == AdaptiveShell::Frame::mobile;
        QCOMPARE(narrow, size.width() < 600);
        const QString entryName = QLatin1String(narrow ? "mobileNavItem" : "sidebarItem");
        QWidget *entry = nullptr;
        for (int i = 0; i < 120 && !entry; ++i) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            QWidget *w = focused();
            if (w && w->objectName() == entryName && !w->property("selected").toBool()) entry = w;
        }
        QVERIFY2(entry, qPrintable(describeWidget(focused())));
        const QString name = entry->accessibleName();
        QTest::keyClick(entry, Qt::Key_Return);
        QTRY_VERIFY2(focused() && s->body()->isAncestorOf(focused()) && focused()->isVisible(),
                     qPrintable(describeWidget(focused())));
        m_app->settle();
        QVERIFY2(focused() && s->body()->isAncestorOf(focused()), qPrintable(describeWidget(focused())));
        if (narrow)
            return;
        QTest::keyClick(focused(), Qt::Key_Left, Qt::AltModifier);
        QTRY_VERIFY2(focused() && focused()->objectName() == entryName && focused()->accessibleName() == name,
                     qPrintable(describeWidget(focused())));
    }

    // A page with no control yet (its content still loading) takes the focus itself and is
    // announced by its title, not as an unnamed panel.
    void aPageWithoutControlsIsNamedByItsTitle()
    {
        auto *body = new QWidget;
        AppPageScaffold frame(QStringLiteral("Yoklama"), body);
        frame.resize(600, 400);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.activateWindow();
        QVERIFY(PageFocus::land(body));
        QCOMPARE(QApplication::focusWidget(), body);
        QCOMPARE(body->accessibleName(), QStringLiteral("Yoklama"));
    }

    void everyTabStopShowsFocus_data() { homes(); }

    // Every stop marks its focus, and with one mark: a button that draws its own is not also
    // given the kit's ring.
    void everyTabStopShowsFocus()
    {
        QFETCH(QString, role);
        QFETCH(QSize, size);
        openHome(role, size);
        FocusMarks marks;
        walkTabChain(m_app->window.get(), marks);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(marks.stops > 10);
        QVERIFY2(marks.unmarked.isEmpty(), qPrintable(marks.unmarked.join(QStringLiteral(", "))));
        QVERIFY2(marks.faint.isEmpty(), qPrintable(marks.faint.join(QStringLiteral(", "))));
        QVERIFY2(marks.doubled.isEmpty(), qPrintable(marks.doubled.join(QStringLiteral(", "))));
    }

    // The kit's buttons show their focus in every role's light and dark theme, the red of a
    // destructive button and the plain fill of a primary one included.
    void focusMarkShowsInEveryTheme_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("control");
        const std::pair<AppRole, const char *> roles[] = {{AppRole::yonetim, "admin"}, {AppRole::kres, "nursery"},
                                                          {AppRole::ogretmen, "teacher"}, {AppRole::veli, "parent"},
                                                          {AppRole::sofor, "driver"}, {AppRole::misafir, "guest"}};
        for (const auto &[role, name] : roles)
            for (bool dark : {false, true})
                for (const char *control : {"filled", "filled destructive", "action filled", "action destructive", "text", "icon"})
                    QTest::addRow("%s, %s, %s", name, dark ? "dark" : "light", control) << int(role) << dark << QString::fromLatin1(control);
    }
    void focusMarkShowsInEveryTheme()
    {
        QFETCH(int, role);
        QFETCH(bool, dark);
        QFETCH(QString, control);
        PageFixture::useTheme(AppRole(role), dark);
        QWidget host;
        const AppThemeContext t(&host);
        QPalette pal = host.palette();
        pal.setColor(QPalette::Window, t.colors().surface);
        host.setPalette(pal);
        host.setAutoFillBackground(true);
        auto *column = new QVBoxLayout(&host);
        column->setContentsMargins(12, 12, 12, 12);
        const QColor danger = t.colors().danger.shade500;
        QAbstractButton *button = nullptr;
        if (control == QLatin1String("filled") || control == QLatin1String("filled destructive")) {
            auto *b = new AppButton(QStringLiteral("Pasif Yap"), AppButton::Variant::filled, &host);
            if (control.endsWith(QLatin1String("destructive"))) b->setFillColor(danger);
            button = b;
        } else if (control.startsWith(QLatin1String("action"))) {
            auto *b = new AppActionButton(QStringLiteral("Seferi Bitir"), AppActionButton::Variant::filled, &host);
            if (control.endsWith(QLatin1String("destructive"))) b->setAccentFn([](const AppThemeContext &c) { return c.colors().danger.shade500; });
            button = b;
        } else if (control == QLatin1String("text")) {
            button = new AppButton(QStringLiteral("Vazgeç"), AppButton::Variant::text, &host);
        } else {
            button = new AppIconButton(Lucide::x, QStringLiteral("Kapat"), 18, 32, &host);
        }
        column->addWidget(button);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QApplication::setActiveWindow(&host);
        const QRect around = button->geometry().adjusted(-4, -4, 4, 4);
        button->clearFocus();   // the window's activation gave it the focus
        QTRY_VERIFY(!button->hasFocus());
        const QImage without = host.grab(around).toImage();
        button->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(button->hasFocus());
        const QImage withFocus = host.grab(around).toImage();
        QVERIFY(focusMarkShows(withFocus, without, button->size()));
        QVERIFY(contrastRatio(FocusRing::color(t), t.colors().surface) >= FocusRing::kMinContrast);
    }

    // A toast leaves the window's own minimise, maximise and close buttons free to reach, at
    // the widths the frame has them at, once it has slid in.
    void toastsLeaveTheWindowButtonsFree_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide, a card at the top right") << QSize(1280, 800);
        QTest::newRow("rail, a card at the top right") << QSize(800, 600);
    }
    void toastsLeaveTheWindowButtonsFree()
    {
        QFETCH(QSize, size);
        openHome(QStringLiteral("kres"), size);
        QWidget *window = m_app->window.get();
        AppTitleBar *bar = nullptr;
        for (auto *b : window->findChildren<AppTitleBar *>())
            if (b->isVisible()) bar = b;
        QVERIFY(bar);
        AppToast::success(QStringLiteral("Kaydedildi"));
        QWidget *toast = nullptr;
        QTRY_VERIFY((toast = window->findChild<QWidget *>(QStringLiteral("snackFrame"))) && toast->isVisible());
        QTest::qWait(1200);   // the bar's slide from the top edge has ended
        const QRect toastRect(toast->mapTo(window, QPoint(0, 0)), toast->size());
        for (HoverButton *b : {bar->minimizeButton(), bar->maximizeButton(), bar->closeButton()}) {
            const QRect r(b->mapTo(window, QPoint(0, 0)), b->size());
            QVERIFY2(!toastRect.intersects(r), qPrintable(describeWidget(b)));
        }
    }

    // Pages whose buttons draw a focus mark of their own, walked round from their first stop.
    void oneMarkPerStop_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("route");
        QTest::newRow("nursery settings") << QStringLiteral("kres") << AppRoutes::kresAyarlar;
        QTest::newRow("nursery profile") << QStringLiteral("kres") << AppRoutes::kresProfilDuzenle;
        QTest::newRow("nursery sign-up") << QString() << AppRoutes::kresRegister;
        QTest::newRow("assistant settings") << QStringLiteral("kres") << AppRoutes::zandrelAiAyarlar;
        QTest::newRow("new post") << QStringLiteral("kres") << AppRoutes::kresAkisOlustur;
        QTest::newRow("notifications") << QStringLiteral("kres") << AppRoutes::bildirimler;
        QTest::newRow("forgotten password") << QString() << AppRoutes::veliForgotPassword;
        QTest::newRow("parent's calendar") << QStringLiteral("veli") << AppRoutes::veliEtkinlikTakvimi;
        QTest::newRow("teacher's contacts") << QStringLiteral("ogretmen") << AppRoutes::ogretmenIletisim;
        QTest::newRow("teacher's attendance") << QStringLiteral("ogretmen") << AppRoutes::ogretmenYoklama;
        QTest::newRow("teacher's class") << QStringLiteral("ogretmen") << AppRoutes::ogretmenSinifim;
    }

    void oneMarkPerStop()
    {
        QFETCH(QString, role);
        QFETCH(QString, route);
        // The teacher's contacts page with rows that open a call and a web page.
        FakeBackend::shared().on("GET", QStringLiteral("iletisim/get"),
                                 FakeBackend::Reply::ok(boost::json::object{
                                     {"kres", boost::json::object{{"id", 1}, {"ad", "Minik Adımlar"}, {"telefon", "02120000000"}}},
                                     {"destek", boost::json::object{{"ad", "Destek"}, {"web", "https://destek.example.org"}}}}));
        // The teacher's one class with one child, no attendance taken yet.
        const boost::json::object cocuk{{"id", 11}, {"kres_id", 1}, {"sinif_id", 1}, {"ad", "Ada"},
                                        {"soyad", "Yılmaz"}, {"aktif", 1}, {"dogum_tarihi", "2021-03-05"}};
        FakeBackend::shared().on("GET", "ogretmen/siniflar.php",
                                 FakeBackend::Reply::ok(boost::json::object{
                                     {"siniflar", boost::json::array{boost::json::object{{"id", 1}, {"ad", "Papatyalar"}}}}}));
        for (const char *path : {"cocuklar/list", "cocuklar/list?sinif_id=1"})
            FakeBackend::shared().on("GET", path, FakeBackend::Reply::ok(boost::json::object{{"cocuklar", boost::json::array{cocuk}}}));
        FakeBackend::shared().on("GET", "yoklama/list",
                                 FakeBackend::Reply::ok(boost::json::object{{"yoklamalar", boost::json::array{}}}));
        m_app = std::make_unique<AppWindow>();
        if (!role.isEmpty())
            QVERIFY(signIn(role));
        m_app->open(route);
        m_app->settle();
        QApplication::setActiveWindow(m_app->window.get());
        QTRY_VERIFY(QApplication::activeWindow() == m_app->window.get());
        FocusMarks marks;
        walkTabChain(m_app->window.get(), marks);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(marks.doubled.isEmpty(), qPrintable(marks.doubled.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(tst_KeyboardAccess)
#include "tst_keyboard_access.moc"
