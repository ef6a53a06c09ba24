// The public pages without a mouse, with a screen reader and in small windows: every focused
// control answers Enter and Space, Tab visits only named controls, field messages are read
// with their fields, the landing page fits the window it is given, and the login pages keep
// no session controller of their own.
#include "support/page_fixture.h"

#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/modules/admin/controllers/admin_auth_controller.h"
#include "app/modules/admin/views/admin_login_view.h"
#include "app/modules/kesfet/views/role_selection_view.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/views/kres_login_view.h"
#include "app/modules/ogretmen/controllers/ogretmen_auth_controller.h"
#include "app/modules/ogretmen/views/ogretmen_login_view.h"
#include "app/modules/ortak/auth/role_sessions.h"
#include "app/modules/ortak/auth/views/role_login_scaffold.h"
#include "app/modules/ortak/auth/widgets/auth_widgets.h"
#include "app/modules/ortak/onboarding/controllers/onboarding_controller.h"
#include "app/modules/ortak/onboarding/views/onboarding_view.h"
#include "app/modules/sofor/controllers/sofor_auth_controller.h"
#include "app/modules/sofor/views/sofor_login_view.h"
#include "app/modules/veli/controllers/veli_auth_controller.h"
#include "app/modules/veli/views/veli_login_view.h"
#include "app/widgets/email_form_field.h"
#include "app/widgets/phone_form_field.h"
#include "platform/reactive/di.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

using namespace PageFixture;

namespace {

// One way to press a control from the keyboard. The name ends up in the row tag, so a failing row
// says which key was used.
struct Key {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
// Qt gives the main Return key and the keypad's Enter different key codes, and the keypad one
// comes with KeypadModifier. A control that handles just one of them passes one row and fails the
// other.
const Key kKeys[] = {{"Space", Qt::Key_Space, Qt::NoModifier},
                     {"Return", Qt::Key_Return, Qt::NoModifier},
                     {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};

// The login page of a role, built on its own (no route, so no binding ran).
QWidget *loginViewOf(const QString &role)
{
    // The page is built without a parent, so the caller owns it. A role that matches no branch
    // falls through to the admin page, here and in sessionOf() and forgetSessionOf(); a new role
    // needs a branch in all three, or its row would quietly test admin.
    if (role == QLatin1String("kres")) return new KresLoginView;
    if (role == QLatin1String("ogretmen")) return new OgretmenLoginView;
    if (role == QLatin1String("veli")) return new VeliLoginView;
    if (role == QLatin1String("sofor")) return new SoforLoginView;
    return new AdminLoginView;
}

// The strong pointer from the container is a temporary that ends with the return statement, so the
// caller watches the controller without keeping it alive. The type is erased to void so that five
// unrelated controller classes fit one return type.
template<class C>
std::weak_ptr<void> weakOf()
{
    return Di::findShared<C>();
}

// Picks the controller type at run time, since the container is asked by type and the tests know a
// role as a string.
std::weak_ptr<void> sessionOf(const QString &role)
{
    if (role == QLatin1String("kres")) return weakOf<KresAuthController>();
    if (role == QLatin1String("ogretmen")) return weakOf<OgretmenAuthController>();
    if (role == QLatin1String("veli")) return weakOf<VeliAuthController>();
    if (role == QLatin1String("sofor")) return weakOf<SoforAuthController>();
    return weakOf<AdminAuthController>();
}

// Must name the same controller for a role as sessionOf() does. If the two differed,
// loginPagesRegisterNothing() would drop one session and watch another.
void forgetSessionOf(const QString &role)
{
    if (role == QLatin1String("kres")) Di::remove<KresAuthController>({}, true);
    else if (role == QLatin1String("ogretmen")) Di::remove<OgretmenAuthController>({}, true);
    else if (role == QLatin1String("veli")) Di::remove<VeliAuthController>({}, true);
    else if (role == QLatin1String("sofor")) Di::remove<SoforAuthController>({}, true);
    else Di::remove<AdminAuthController>({}, true);
}

// Asks the accessibility layer rather than the widget, so the tests see what a screen reader is
// given. Without an interface the result is empty: that passes a check that a message is absent,
// but fails the comparison with the expected message.
QString described(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Description) : QString();
}

// The interface may work out a name that was never set on the widget, such as a button's text, so
// it is asked first. The plain accessibleName property is the fallback when there is no interface.
QString accessibleNameOf(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : w->accessibleName();
}

// Walks up from the parent, so the nearest enclosing scroll area wins and w itself is never the
// answer. Null means that no ancestor scrolls.
QScrollArea *scrollAreaOf(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(p))
            return area;
    }
    return nullptr;
}

// Allows half a pixel of rounding on each side: with an outer right edge at 300, an inner edge at
// 300.4 passes and one at 300.6 fails. QRectF::contains() refuses a rectangle without width or
// height, so a part that collapsed to nothing fails as well.
bool inside(const QRectF &outer, const QRectF &inner)
{
    return outer.adjusted(-0.5, -0.5, 0.5, 0.5).contains(inner);
}

} // namespace

// QtTest runs init() and cleanup() around each data row, so every row gets a Shell of its own and
// no row starts on the page a previous one left open. The helpers look controls up in the page the
// Shell shows at that moment, so they are called after openAt().
class tst_PublicAccess : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;

    void openAt(const QString &route, QSize size)
    {
        // Resized before the route opens, so the page is built for the size under test instead of
        // being adapted to it afterwards.
        m_shell->window->resize(size);
        m_shell->open(route);
        m_shell->settle();
        // QApplication::focusWidget() stays null while no window of the application is active, and
        // both the key tests and the Tab walk depend on it.
        QApplication::setActiveWindow(m_shell->window.get());
    }

    // Finds a control by object name. The page is compared first because findChild() searches
    // descendants only; null means there is no page or no such control.
    QWidget *control(const QString &name) const
    {
        QWidget *page = m_shell->page();
        if (page && page->objectName() == name)
            return page;
        return page ? page->findChild<QWidget *>(name) : nullptr;
    }

    // The focusable widget of the page with this accessible name.
    QWidget *focusableNamed(const QString &name) const
    {
        // Several widgets can share a name, a label and its input for instance, so hidden ones and
        // those Tab cannot reach are passed over. The test is on the TabFocus bit: StrongFocus
        // contains it, ClickFocus does not.
        for (QWidget *w : m_shell->page()->findChildren<QWidget *>()) {
            if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && accessibleNameOf(w) == name)
                return w;
        }
        return nullptr;
    }

    // What Tab visits from the focused widget until it comes back to it.
    static QList<QWidget *> tabCycle(int limit = 40)
    {
        // Sends real Tab keys and records who has the focus before each one. With three controls
        // A, B and C the list holds those three when the fourth step finds A again, and it is
        // returned.
        QList<QWidget *> seen;
        for (int i = 0; i < limit; ++i) {
            QWidget *w = QApplication::focusWidget();
            // Only a return to the first widget closes the cycle. A focus trapped further on, as
            // in A, B, C, B, C, never meets A and runs into the limit. If the focus is lost, the
            // widgets seen so far are returned.
            if (!w || (!seen.isEmpty() && w == seen.first()))
                return seen;
            seen.append(w);
            QTest::keyClick(w, Qt::Key_Tab);
        }
        // The empty list differs from the names a caller expects, so an endless walk shows up as a
        // failed comparison instead of a hang.
        return {};   // never came back
    }

private Q_SLOTS:
    void initTestCase() { PageFixture::initSession(); }
    // The fixture's state is reset before the Shell is built, so the new window starts from that
    // state.
    void init()
    {
        reset();
        m_shell = std::make_unique<Shell>();
    }
    // QtTest calls this even after a failed check has left the test function early, so the window
    // of a failed row does not stay around for the next.
    void cleanup() { m_shell.reset(); }

    // ---- keyboard

    void keysPressControls_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("control");
        // Key and modifiers travel as plain int, a type QtTest columns take without registration;
        // the test casts them back.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("opens");   // the route shown afterwards

        struct Row {
            const char *what, *route;
            QSize size;
            const char *control, *opens;
        };
        // The landing page changes its design between these widths: 1280 shows the role cards, 500
        // the carousel.
        const QSize wide(1280, 800), narrow(500, 400);
        // An empty last field means the route is not checked. Where it repeats the starting route,
        // the key must act without leaving the page. The carousel rows expect the Veli login
        // because that is the slide shown first.
        const Row rows[] = {
            {"role card", "/role-selection", wide, "roleCard_ogretmen", "/ogretmen/login"},
            {"brand", "/role-selection", wide, "brandButton", "/admin/login"},
            {"carousel", "/role-selection", narrow, "mobileRoleSelection", "/veli/login"},
            {"carousel button", "/role-selection", narrow, "carouselLogin", "/veli/login"},
            {"bottom bar", "/role-selection", narrow, "navAbout", ""},
            {"Devam Et", "/onboarding", wide, "onboardingPrimary", "/onboarding"},
            {"Atla", "/onboarding", wide, "onboardingSkip", "/role-selection"},
            {"back arrow", "/veli/login", wide, "backButton", "/role-selection"},
            {"eye", "/veli/login", narrow, "obscureToggle", "/veli/login"},
            {"remember", "/veli/login", wide, "rememberBox", "/veli/login"},
            {"forgot", "/veli/login", wide, "forgotLink", "/veli/forgot-password"},
            {"login", "/veli/login", narrow, "loginButton", "/veli/login"},
        };
        for (const Row &r : rows) {
            // Twelve controls times three keys make 36 rows, tagged like "brand, keypad Enter".
            for (const Key &k : kKeys)
                QTest::addRow("%s, %s", r.what, k.name) << QString::fromUtf8(r.route) << r.size
                                                        << QString::fromLatin1(r.control) << int(k.key)
                                                        << int(k.modifiers) << QString::fromLatin1(r.opens);
        }
    }

    // Gives the control the focus as Tab would, sends one key and judges the effect: one click for
    // buttons, the route where the row names one, and a closer look at the two controls whose
    // effect stays within the page.
    void keysPressControls()
    {
        QFETCH(QString, route);
        QFETCH(QSize, size);
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, opens);
        openAt(route, size);
        // The fetched local variable hides the method of the same name, hence the explicit this.
        QWidget *w = this->control(control);
        QVERIFY2(w, qPrintable(control));
        w->setFocus(Qt::TabFocusReason);
        // The focus may arrive only after the window's activation has been processed, so the check
        // retries.
        QTRY_COMPARE(QApplication::focusWidget(), w);
        // A control that is not a QAbstractButton has no clicked signal to count; for it the spy
        // stays null and the route is the evidence.
        auto *button = qobject_cast<QAbstractButton *>(w);
        std::unique_ptr<QSignalSpy> clicked;
        if (button)
            clicked = std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked);
        const bool wasChecked = button && button->isChecked();

        // keyClick() sends both press and release; the release matters because Qt's buttons click
        // on Space when the key comes up.
        QTest::keyClick(w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        m_shell->settle();

        // Zero means the key was ignored, two that it was handled twice, for example by the button
        // and by an extra handler. The spy keeps its own record, so it can be read even if the key
        // has led to another page.
        if (clicked)
            QCOMPARE(clicked->size(), 1);
        if (!opens.isEmpty())
            QTRY_COMPARE(m_shell->route(), opens);
        // The button is read again only here, on a row whose route does not change. Comparing with
        // the earlier state works whichever way the box starts.
        if (control == QLatin1String("rememberBox"))
            QCOMPARE(button->isChecked(), !wasChecked);
        // The route is /veli/login before and after, so it proves nothing about the key. The
        // message for an empty identifier does: it appears because the login was attempted.
        if (control == QLatin1String("loginButton"))
            QCOMPARE(qobject_cast<RoleLoginScaffold *>(m_shell->page())->identifierField()->error(),
                     QStringLiteral("Bu alan zorunlu"));
    }

    void tabVisitsNamedControlsOnce_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("names");
        // The lists are in visiting order and hold accessible names, not object names. The three
        // login sizes share one list, so the order must not depend on the layout.
        const QStringList login{"Geri", "E-posta veya Telefon", "Şifre", "Şifreyi göster", "Beni Hatırla",
                                "Şifremi unuttum", "Giriş Yap"};
        const QStringList cards{"Platform Yöneticisi Girişi", "Kreş Yönetimi", "Öğretmen", "Veli", "Şoför"};
        QTest::newRow("login 1280") << "/veli/login" << QSize(1280, 800) << login;
        QTest::newRow("login 800") << "/veli/login" << QSize(800, 600) << login;
        QTest::newRow("login 500") << "/veli/login" << QSize(500, 400) << login;
        QTest::newRow("landing 1280") << "/role-selection" << QSize(1280, 800) << cards;
        QTest::newRow("landing 800") << "/role-selection" << QSize(800, 600) << cards;
        QTest::newRow("landing 500")
            << "/role-selection" << QSize(500, 400)
            << QStringList{"Veli", "Giriş Yap", "İletişim", "Zivezov Idar", "Web Sitemiz"};
    }

    // Starts on the first expected name and compares one whole Tab round with the list. A missing,
    // extra, repeated or misplaced control changes the result, and a control without a name
    // appears as an empty string.
    void tabVisitsNamedControlsOnce()
    {
        QFETCH(QString, route);
        QFETCH(QSize, size);
        QFETCH(QStringList, names);
        openAt(route, size);
        QWidget *first = focusableNamed(names.first());
        QVERIFY(first);
        first->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), first);
        QStringList visited;
        for (QWidget *w : tabCycle())
            visited << accessibleNameOf(w);
        QCOMPARE(visited, names);
    }

    // ---- screen reader

    void fieldMessagesAreReadWithTheField_data()
    {
        // The first column selects the branch that builds the field; the second is the whole
        // description expected after a failed validation.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("e-mail") << "email" << "Geçerli bir e-posta girin";
        QTest::newRow("phone") << "phone" << "Bu alan zorunlu";
        QTest::newRow("form text field") << "form" << "Ad en az 2 karakter olmalı";
        QTest::newRow("login identifier") << "identifier" << "Bu alan zorunlu";
        QTest::newRow("login password") << "password" << "En az 4 karakter";
    }

    // Each branch supplies the same three things for a different kind of field, so one sequence
    // serves them all: message absent, validate, message present, correct the value, validate,
    // message gone.
    void fieldMessagesAreReadWithTheField()
    {
        QFETCH(QString, field);
        QFETCH(QString, message);
        // The input a screen reader lands on, how to validate, and a value that passes.
        QWidget *input = nullptr;
        std::function<void()> validate;
        std::function<void()> fill;
        // Owned by the window and not by the page, so the text controller is still there while the
        // page and its field are being destroyed.
        auto *controller = new TextEditingController(QString(), m_shell->window.get());
        auto *page = new QWidget;
        // The page has no parent; the close() at the end of the test is what deletes it.
        page->setAttribute(Qt::WA_DeleteOnClose);
        if (field == QLatin1String("email")) {
            // Filled in but not acceptable, so the message about the format is expected and not
            // the one about a required field. The corrected value adds a dot to the domain.
            controller->setText(QStringLiteral("veli@demo"));
            auto *f = new EmailFormField(controller, QStringLiteral("E-posta"), page);
            input = f->lineEdit();
            validate = [f] { f->validate(); };
            fill = [controller] { controller->setText(QStringLiteral("veli@demo.zivezov")); };
        } else if (field == QLatin1String("phone")) {
            // The controller is left empty here, which is why this row expects the message for a
            // required field.
            auto *f = new PhoneFormField(controller, true, QStringLiteral("Telefon"), page);
            input = f->edit();
            validate = [f] { f->validateField(); };
            fill = [controller] { controller->setText(QStringLiteral("5321234567")); };
        } else if (field == QLatin1String("form")) {
            controller->setText(QStringLiteral("A"));
            auto *f = new AppFormTextField(controller, QStringLiteral("Ad"), QStringLiteral("Adınız"), page);
            f->setValidator([](const QString &v) -> std::optional<QString> {
                // Spaces around the name do not count: "A" and "A " both have one character and
                // are refused, while "Ada" has three and passes.
                if (v.trimmed().size() < 2) return QStringLiteral("Ad en az 2 karakter olmalı");
                return std::nullopt;
            });
            input = f->lineEdit();
            validate = [f] { f->validate(); };
            fill = [controller] { controller->setText(QStringLiteral("Ada")); };
        } else {
            // The login fields are tested on the real login page, so the blank page is thrown
            // away. The null pointer then skips the show() and close() meant for it.
            delete page;
            page = nullptr;
            openAt(QStringLiteral("/veli/login"), QSize(1280, 800));
            auto *login = qobject_cast<RoleLoginScaffold *>(m_shell->page());
            QVERIFY(login);
            AuthTextField *f = field == QLatin1String("identifier") ? login->identifierField() : login->passwordField();
            input = f->edit();
            // Clicking the login button validates both fields in one go, and each row looks at the
            // message of its own field.
            validate = [login] { QTest::mouseClick(login->loginButton(), Qt::LeftButton); };
            // With both values valid the click goes on to the backend, so a reply has to be ready.
            // It is a refusal, so the click does not end in a login.
            fill = [login] {
                login->identifierField()->setText(QStringLiteral("veli@demo.zivezov"));
                login->passwordField()->setText(QStringLiteral("demo1234"));
                FakeBackend::shared().on("POST", "auth/login", FakeBackend::Reply::fail(QStringLiteral("hatalı"), 400));
            };
        }
        if (page) {
            page->resize(360, 200);
            page->show();
        }
        QVERIFY(input);
        // Without this check, a message that was in the description from the start would pass for
        // the result of validating.
        QVERIFY(!described(input).contains(message));

        validate();
        // The message is the field's own description: read when the field takes the focus.
        QCOMPARE(described(input), message);

        fill();
        validate();
        // Looks for this message only, since other text may remain in the description. It retries
        // because the message may be cleared a moment after the call.
        QTRY_VERIFY(!described(input).contains(message));
        if (page)
            page->close();
    }

    // ---- layout

    void landingCardsFit_data()
    {
        QTest::addColumn<QSize>("size");
        // At the narrowest wide window a description may end in an ellipsis; a name never does.
        QTest::addColumn<bool>("descriptionsWhole");
        // 600 is the narrowest width tested for the wide design, and carouselFits() expects the
        // narrow one at 599, so the two tables pin the point of change from both sides.
        QTest::newRow("600x900") << QSize(600, 900) << false;
        QTest::newRow("800x600") << QSize(800, 600) << true;
        QTest::newRow("1280x800") << QSize(1280, 800) << true;
        QTest::newRow("1000x700") << QSize(1000, 700) << true;
        QTest::newRow("1600x900") << QSize(1600, 900) << true;
    }

    // Works out each card's layout again from the size the card really has, then checks the
    // resulting rectangles and texts instead of comparing pixels.
    void landingCardsFit()
    {
        QFETCH(QSize, size);
        QFETCH(bool, descriptionsWhole);
        openAt(QStringLiteral("/role-selection"), size);
        auto *view = qobject_cast<RoleSelectionView *>(m_shell->page());
        QTRY_VERIFY(view->isWideDesign());
        QCoreApplication::processEvents();   // the layout of the new size
        const auto roles = RoleSelectionView::gridRoles();
        for (const RoleCardData &role : roles) {
            // The role is the first part of the route: "/ogretmen/login" splits at the slashes
            // into "", "ogretmen" and "login", which gives the object name roleCard_ogretmen.
            auto *card = control(QStringLiteral("roleCard_") + role.route.section(QLatin1Char('/'), 1, 1));
            QVERIFY(card);
            QScrollArea *scroll = scrollAreaOf(card);
            QVERIFY(scroll);
            const auto l = RoleSelectionView::cardLayout(role, card->size());
            // The card as drawn lies in the visible part of its column.
            const QRectF drawn = l.card.translated(card->mapTo(scroll->viewport(), QPoint(0, 0)));
            // The layout is in the card's coordinates and is moved into the viewport's first.
            // Nothing is scrolled, so a card must be visible as the page opens: one at y 500 and
            // 110 high ends at 610 and fails in a viewport 600 high.
            QVERIFY2(inside(scroll->viewport()->rect(), drawn),
                     qPrintable(role.name + QStringLiteral(" at %1,%2 %3x%4").arg(drawn.x()).arg(drawn.y())
                                    .arg(drawn.width()).arg(drawn.height())));
            // Its texts whole, inside the card and clear of each other and of the arrow.
            QCOMPARE(l.name.shown(), role.name);
            if (descriptionsWhole)
                QCOMPARE(l.description.shown(), role.description);
            else
                QVERIFY(!l.description.shown().isEmpty());
            for (const QRectF &part : {l.tile, l.name.rect, l.description.rect, l.arrow})
                QVERIFY(inside(l.card, part));
            // Rectangles that merely touch do not intersect in Qt, so parts may sit edge to edge.
            QVERIFY(!l.name.rect.intersects(l.description.rect));
            QVERIFY(!l.description.rect.intersects(l.arrow));
            QVERIFY(!l.tile.intersects(l.name.rect));
        }
        // The left panel's badges whole, apart from each other.
        QList<QRect> badges;
        for (const QString &name : {QStringLiteral("Güvenli"), QStringLiteral("Hızlı"), QStringLiteral("Sıcak")}) {
            QWidget *badge = byName<QWidget>(view, name);
            QVERIFY2(badge, qPrintable(name));
            // A widget's geometry is in its parent's coordinates, so it is held against the
            // parent's own rectangle. Comparing badges with each other relies on them having the
            // same parent.
            QVERIFY2(badge->parentWidget()->rect().contains(badge->geometry()), qPrintable(name));
            for (const QRect &other : badges)
                QVERIFY2(!other.intersects(badge->geometry()), qPrintable(name));
            badges << badge->geometry();
        }
        shot(m_shell->window.get(), QStringLiteral("landing_fit_%1x%2").arg(size.width()).arg(size.height()));
    }

    void carouselFits_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("bigIcon");   // room for the large icon of the gradient slides
        // The large icon depends on the height: both windows of 500 or less go without it, those
        // of 640 and 860 show it, although 599x500 is the widest of the four.
        QTest::newRow("500x400") << QSize(500, 400) << false;
        QTest::newRow("360x640") << QSize(360, 640) << true;
        QTest::newRow("420x860") << QSize(420, 860) << true;
        QTest::newRow("599x500") << QSize(599, 500) << false;
    }

    // Checks the slide that is showing, swipes to the next and repeats, four times in all. The
    // layout is fetched anew on each pass because it belongs to the current slide.
    void carouselFits()
    {
        QFETCH(QSize, size);
        QFETCH(bool, bigIcon);
        openAt(QStringLiteral("/role-selection"), size);
        auto *view = qobject_cast<RoleSelectionView *>(m_shell->page());
        QTRY_VERIFY(!view->isWideDesign());
        auto *mobile = qobject_cast<MobileRoleSelection *>(view->currentDesign());
        QVERIFY(mobile);
        for (int i = 0; i < 4; ++i) {
            // Asks the carousel which role it shows instead of counting along, so the expected
            // texts match the slide whatever the starting one is.
            const RoleCardData role = RoleSelectionView::carouselRoles().value(mobile->roleIndex());
            const auto l = mobile->currentLayout();
            const QRectF page(mobile->rect());
            const QRectF counter(mobile->counterRect());
            // The button's geometry is relative to its own parent and is shifted into the
            // carousel's coordinates. As a QRectF its bottom is top plus height, so the
            // comparisons below let neighbours touch.
            const QRectF button(mobile->loginButton()->geometry().translated(
                mobile->loginButton()->parentWidget()->mapTo(mobile, QPoint(0, 0))));
            QCOMPARE(l.name.shown(), role.name);
            QCOMPARE(l.description.shown(), role.description);
            for (const QRectF &part : {l.circle, l.name.rect, l.description.rect})
                QVERIFY2(inside(page, part), qPrintable(role.name));
            // The column is checked link by link from top to bottom: circle, name, description,
            // counter, button, bottom bar. Each link holding means that no two of them overlap
            // vertically.
            QVERIFY(l.circle.bottom() <= l.name.rect.top());
            QVERIFY(l.name.rect.bottom() <= l.description.rect.top());
            QVERIFY2(l.description.rect.bottom() <= counter.top(), qPrintable(role.name));
            QVERIFY(counter.bottom() <= button.top());
            QVERIFY(button.bottom() <= mobile->bottomBar()->geometry().top());
            // An empty rectangle means the slide draws no large icon. One that is drawn has to
            // keep clear of everything else and stay on the page.
            if (!l.icon.isEmpty()) {
                for (const QRectF &part : {l.circle, l.name.rect, l.description.rect, counter, button})
                    QVERIFY2(!l.icon.intersects(part), qPrintable(role.name));
                QVERIFY(inside(page, l.icon));
            }
            // The driver has no photo: its slide shows the large icon whenever there is room.
            if (role.photoAsset.isEmpty())
                QCOMPARE(l.icon.width() >= 120, bigIcon);
            shot(m_shell->window.get(), QStringLiteral("carousel_%1x%2_%3").arg(size.width()).arg(size.height()).arg(i));
            mobile->swipe(true);
            // The next pass may start only when the new slide rests at the origin; during the
            // swipe it is still shifted.
            QTRY_VERIFY(mobile->slide()->pos() == QPoint(0, 0));
        }
    }



    void onboardingFits_data()
    {
        QTest::addColumn<QSize>("size");
        // 500x400 is the lowest window and 400x600 the narrowest, the two directions in which the
        // slides run out of room.
        QTest::newRow("500x400") << QSize(500, 400);
        QTest::newRow("400x600") << QSize(400, 600);
        QTest::newRow("500x700") << QSize(500, 700);
        QTest::newRow("800x600") << QSize(800, 600);
        QTest::newRow("1280x800") << QSize(1280, 800);
    }

    // Goes through the slides by calling the controller rather than pressing the button, and
    // compares what each slide shows with the controller's data for that page.
    void onboardingFits()
    {
        QFETCH(QSize, size);
        openAt(QStringLiteral("/onboarding"), size);
        auto *view = qobject_cast<OnboardingView *>(m_shell->page());
        QVERIFY(view);
        auto &c = Di::find<OnboardingController>();
        for (int page = 0; page < c.totalPages(); ++page) {
            // Once the slide has come to rest.
            QTRY_COMPARE(c.currentPage.peek(), page);
            QTRY_VERIFY(view->currentSlide() && view->currentSlide()->pos() == QPoint(0, 0));
            QWidget *slide = view->currentSlide();
            // The expected title, description and features come from the controller, so changed
            // onboarding texts need no change here.
            const OnboardingPageData data = c.pages.value(page);
            // The badge (when shown), the title, the description and every chip, whole, apart
            // from each other and above the buttons.
            QList<QWidget *> parts;
            // The badge is optional: it joins the overlap checks only if the slide shows it.
            if (auto *badge = slide->findChild<QWidget *>(QStringLiteral("onboardingBadge")); badge && badge->isVisible())
                parts << badge;
            QStringList chips;
            for (QWidget *w : slide->findChildren<QWidget *>()) {
                // The texts are recognised by accessible name. A description broken over lines is
                // named with spaces, so "a\nb" in the data is looked up as "a b".
                if (w->isVisible() && (w->accessibleName() == data.title
                                       || w->accessibleName() == QString(data.description).replace(QLatin1Char('\n'), QLatin1Char(' '))))
                    parts << w;
                if (w->isVisible() && w->objectName() == QLatin1String("onboardingChip")) {
                    parts << w;
                    chips << w->accessibleName();
                }
            }
            // The loops below pass without checking anything if the list is empty, so finding too
            // few parts has to fail here.
            QCOMPARE(parts.size() >= 2, true);
            QCOMPARE(chips.size(), data.features.size());
            const QRect controls(view->primaryButton()->parentWidget()->geometry());
            QList<QRect> boxes;
            for (QWidget *w : parts) {
                // Parts can sit in different holders; mapped into the view's coordinates they can
                // be compared with each other.
                boxes << QRect(w->mapTo(view, QPoint(0, 0)), w->size());
                // Not cut off by the boxes that hold it.
                for (QWidget *holder = w->parentWidget(); holder && holder != slide; holder = holder->parentWidget())
                    QVERIFY2(holder->rect().contains(QRect(w->mapTo(holder, QPoint(0, 0)), w->size())),
                             qPrintable(data.title + QStringLiteral(": ") + w->accessibleName()));
            }
            for (int i = 0; i < boxes.size(); ++i) {
                // QRect::bottom() is the last pixel row inside the rectangle, hence the strict
                // comparison: a part at 100 with height 20 ends at 119 and may stand directly on
                // buttons that start at 120.
                QVERIFY2(boxes[i].top() >= 0 && boxes[i].bottom() < controls.top(),
                         qPrintable(data.title + QStringLiteral(" part %1").arg(i)));
                // Starting after i compares each pair once, so five parts take ten comparisons.
                for (int j = i + 1; j < boxes.size(); ++j)
                    QVERIFY2(!boxes[i].intersects(boxes[j]), qPrintable(data.title));
            }
            shot(m_shell->window.get(), QStringLiteral("onboarding_%1x%2_%3").arg(size.width()).arg(size.height()).arg(page));
            // Called after the last page too, but the loop ends there and nothing more is checked.
            c.nextPage();
        }
    }

    // ---- controllers

    void loginPagesRegisterNothing_data()
    {
        QTest::addColumn<QString>("role");
        // The rows come from the application's own list, so a new role gets its row by itself; the
        // three role helpers at the top still need a branch for it.
        for (const QString &role : RoleSessions::roles())
            QTest::newRow(qPrintable(role)) << role;
    }

    // Three stages in a fixed order: the page built alone, the page opened by its route while its
    // session is taken away, and the page opened again. The first needs a container without a
    // session for the role, so it comes before any route is opened.
    void loginPagesRegisterNothing()
    {
        QFETCH(QString, role);
        // Built where no binding ran, the page registers no session of its own...
        std::unique_ptr<QWidget> page(loginViewOf(role));
        QVERIFY(!RoleSessions::registered(role));
        // Destroying the page is checked as well, since a lookup during teardown could also
        // register a session.
        page.reset();
        QVERIFY(!RoleSessions::registered(role));

        // ...and opened by its route it uses the binding's, holding no reference to it: when the
        // container lets the session go, nothing of the page keeps it alive.
        const QString route = QLatin1Char('/') + role + QStringLiteral("/login");
        openAt(route, QSize(1280, 800));
        QVERIFY(qobject_cast<RoleLoginScaffold *>(m_shell->page()));
        // Taken before the session is removed, as there would be nothing to find afterwards. That
        // it has not expired shows the binding did register one.
        const std::weak_ptr<void> session = sessionOf(role);
        QVERIFY(!session.expired());
        forgetSessionOf(role);
        // The page is still open here on purpose. A weak pointer expires when the last strong one
        // goes, so a page holding the controller would keep it alive and fail this line.
        QVERIFY(session.expired());
        QVERIFY(!RoleSessions::registered(role));

        // Leaving the page and coming back registers it once more, through the binding.
        m_shell->open(QStringLiteral("/role-selection"));
        // The detour through the landing page makes this a fresh opening of the route, which was
        // already showing.
        openAt(route, QSize(1280, 800));
        QVERIFY(RoleSessions::registered(role));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_PublicAccess)
#include "tst_public_access.moc"
