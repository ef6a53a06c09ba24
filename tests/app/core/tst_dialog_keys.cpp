// Real dialogs of several roles driven from the keyboard alone: the first field takes the first
// keystrokes, Enter (Ctrl+Enter from a multi-line field) does what the primary button does and
// sends it once, Escape throws nothing away unasked and sends nothing.
#include "../admin/admin_fixture.h"
#include "support/focus_walk.h"
#include "support/page_fixture.h"

#include "app/modules/admin/views/admin_kres_basvurular_view.h"
#include "app/modules/admin/views/admin_users_view.h"
#include "app/modules/kres/views/kres_home_view.h"
#include "app/modules/kres/views/kres_islemler_view.h"
#include "app/modules/kres/views/kres_servis_view.h"
#include "app/routes/core/app_routes.h"
#include "platform/overlay/dialog_host.h"
#include "platform/overlay/modal_layer.h"
#include "platform/overlay/overlay_host.h"
#include "app/routes/kres/kres_routes.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {

// The active flag goes out as the number 1 or 0, not as a JSON boolean. The surname is fixed, so a
// row made with "Ayla" is the one looked for as "Ayla Deneme".
json::object kullanici(qint64 id, const char *ad, bool aktif)
{
    return json::object{{"id", id}, {"ad", ad}, {"soyad", "Deneme"}, {"email", "a@b.test"}, {"role", "veli"}, {"aktif", aktif ? 1 : 0}};
}

// The given name lands in kres_adi, the text by which openDialog finds the application whose
// rejection it presses.
json::object basvuru(qint64 id, const char *ad)
{
    return json::object{{"id", id}, {"kres_adi", ad}, {"yetkili_adi", "Yetkili"}, {"email", "a@b.test"}, {"telefon", "555"},
                        {"sehir", "Ankara"}, {"ilce", ""}, {"durum", "beklemede"}, {"ilk_kayit_tarihi", "2026-03-05 10:00:00"}};
}

// Null while no widget of the application has the focus.
QWidget *focused() { return QApplication::focusWidget(); }

} // namespace

// Each data row names a dialog, the keys to press and the expected result. openDialog scripts the
// fake, brings the dialog up and hands back the path of its POST; the test then counts the
// requests on that path to tell confirming from cancelling.
class tst_DialogKeys : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }
    QWidget *win() const { return m_app->window.get(); }
    // Asked afresh at each use and never kept, because the modal comes and goes during a row. Null
    // also stands for "the dialog has closed" in the waits below.
    ModalLayer *top() const
    {
        OverlayHost *host = OverlayHost::primary();
        return host ? host->topModal() : nullptr;
    }

    // Opens `dialog` as its user does; what the fake is to receive when it is confirmed.
    QString openDialog(const QString &dialog)
    {
        // In each branch the replies are scripted before the page opens, so its first requests
        // already find them. An empty result means the dialog could not be reached, and the test
        // stops there.
        if (dialog == QLatin1String("deactivate account")) {
            AdminFixture::scriptEmpty(fake());
            fake().on("GET", "admin/users/list",
                      R::ok(json::object{{"items", json::array{kullanici(5, "Ayla", true)}}, {"total", 1}}));
            fake().on("POST", "admin/users/aktif_pasif", R::ok(nullptr, QStringLiteral("Güncellendi")));
            auto *page = AdminFixture::open<AdminUsersView>(*m_app, AdminPage::users);
            // The tap itself is the polled condition: it is tried again until the card has been
            // built from the list reply, and the first success ends the wait.
            if (!page || !QTest::qWaitFor([&] { return AdminFixture::kartaTikla(page, QStringLiteral("Ayla Deneme"), QStringLiteral("Pasif Yap")); }))
                return {};
            return QStringLiteral("admin/users/aktif_pasif");
        }
        if (dialog == QLatin1String("rejection reason")) {
            AdminFixture::scriptEmpty(fake());
            fake().on("GET", "kres/basvuru/list.php", R::ok(json::object{{"items", json::array{basvuru(3, "Lale Kreşi")}}}));
            fake().on("POST", "kres/basvuru/reddet.php", R::ok());
            auto *page = AdminFixture::open<AdminKresBasvurularView>(*m_app, AdminPage::basvurular);
            if (!page || !QTest::qWaitFor([&] { return AdminFixture::kartaTikla(page, QStringLiteral("Lale Kreşi"), QStringLiteral("Reddet")); }))
                return {};
            return QStringLiteral("kres/basvuru/reddet.php");
        }
        // The nursery's new vehicle form on its bus page.
        fake().setWarnUnscripted(false);
        // Empty lists are enough here, since the form creates a vehicle and needs no existing one.
        fake().on("GET", "servis/guzergah_list.php", R::ok(json::object{{"guzergahlar", json::array{}}}));
        fake().on("GET", "servis/araclar_list.php", R::ok(json::object{{"araclar", json::array{}}}));
        fake().on("GET", "servis/soforler_list.php", R::ok(json::object{{"soforler", json::array{}}}));
        fake().on("GET", "servis/log_list.php", R::ok(json::object{{"kayitlar", json::array{}}}));
        fake().on("POST", "servis/araclar_kaydet.php", R::ok());
        auto *home = qobject_cast<KresHomeView *>(m_app->openAs(QStringLiteral("kres"), AppRoutes::kresHome));
        if (!home) return {};
        // The page is entered through the rail entry's own handler. Should no label match, nothing
        // opens, the findChild below gives null and the path comes back empty.
        for (const NavDestination &d : KresIslemlerView::buildRailDestinations(home))
            if (d.label == QStringLiteral("Servis")) d.onTap();
        m_app->settle();
        auto *page = win()->findChild<KresServisYonetimView *>();
        if (!page) return {};
        page->sekmeSec(QStringLiteral("Araçlar"));
        // The button has to exist before it is clicked, and switching the tab may not show it at
        // once.
        if (!QTest::qWaitFor([&] { return byName(page, QStringLiteral("Yeni Araç")); })) return {};
        click(page, QStringLiteral("Yeni Araç"));
        return QStringLiteral("servis/araclar_kaydet.php");
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup()
    {
        // A failed check leaves the test early with its dialog still open, so dialogs are closed
        // here while their window still exists; the window goes next, and what is still pending is
        // finished last.
        DialogHost::closeAll();
        m_app.reset();
        finishPending();
    }

    void keysAnswerTheDialog_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("typed");      // typed at once into whatever has the focus
        QTest::addColumn<QString>("field");      // what must have the focus on opening; empty: the dialog
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("sentKey");    // a body key and the value it must carry
        QTest::addColumn<QString>("sentValue");
        const int none = int(Qt::NoModifier);
        // The account is scripted as active, so confirming must send aktif as 0.
        QTest::newRow("deactivate account, Return") << "deactivate account" << QString() << QString() << int(Qt::Key_Return) << none << "aktif" << "0";
        QTest::newRow("deactivate account, keypad Enter") << "deactivate account" << QString() << QString() << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "aktif" << "0";
        // An empty sentKey marks a row that must send nothing.
        QTest::newRow("deactivate account, Escape") << "deactivate account" << QString() << QString() << int(Qt::Key_Escape) << none << QString() << QString();
        QTest::newRow("rejection reason, Ctrl+Return") << "rejection reason" << "Eksik belge" << "Red Nedeni" << int(Qt::Key_Return) << int(Qt::ControlModifier) << "red_nedeni" << "Eksik belge";
        // Typed in lower case and expected in upper case: "34 abc 12" has to arrive as "34 ABC
        // 12".
        QTest::newRow("new vehicle, Return in the plate") << "new vehicle" << "34 abc 12" << "Plaka" << int(Qt::Key_Return) << none << "plaka" << "34 ABC 12";
        QTest::newRow("new vehicle, Escape") << "new vehicle" << QString() << "Plaka" << int(Qt::Key_Escape) << none << QString() << QString();
    }
    void keysAnswerTheDialog()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, sentKey);
        QFETCH(QString, sentValue);
        const QString path = openDialog(dialog);
        QVERIFY(!path.isEmpty());
        QApplication::setActiveWindow(win());
        // Having a modal is not enough: the focus must also have moved inside it, or the keys
        // would go to the page behind.
        QTRY_VERIFY(top() && focused() && top()->isAncestorOf(focused()));
        m_app->settle();
        // On a loaded machine the offscreen platform was seen with no window active here (nothing
        // focused at all), which a window manager does not leave: the window is made active again.
        QApplication::setActiveWindow(win());
        // The focus may still be on its way into the field (a slow machine): waited for, and read
        // without taking a widget for granted.
        const auto focusedName = [this] { QWidget *f = focused(); return f ? f->accessibleName() : QString(); };
        if (field.isEmpty())
            QTRY_VERIFY(top() && focused() == top()->frame());
        else
            QTRY_VERIFY2(focusedName() == field, qPrintable(describeWidget(focused())));
        // No click or setFocus comes first, so the text reaches the field only if the dialog
        // focused it by itself.
        if (!typed.isEmpty()) QTest::keyClicks(focused(), typed);
        QTest::keyClick(focused(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        m_app->settle();
        if (sentKey.isEmpty()) {
            QTRY_VERIFY(!top());
            // A request sent late would slip past a count taken at once, so a little time passes
            // before zero is checked.
            QTest::qWait(100);
            QCOMPARE(requests(path).size(), 0);
            return;
        }
        QTRY_COMPARE(requests(path).size(), 1);
        const json::object sent = requests(path).first().jsonObject();
        // at() throws when the key is absent, so a body without it cannot pass.
        const json::value &v = sent.at(sentKey.toStdString());
        // Strings are compared raw because serialize would put quotes round them; other values are
        // compared as JSON text, so the number 0 becomes "0" while a boolean false would give
        // "false" and fail.
        QCOMPARE(v.is_string() ? QString::fromStdString(std::string(v.as_string())) : QString::fromStdString(json::serialize(v)), sentValue);
        QTRY_VERIFY(!top());
        QTest::qWait(100);
        // Counted again after the dialog has closed and a pause, to catch a second send from the
        // same key press.
        QCOMPARE(requests(path).size(), 1);
    }
};

QTEST_MAIN(tst_DialogKeys)
#include "tst_dialog_keys.moc"
