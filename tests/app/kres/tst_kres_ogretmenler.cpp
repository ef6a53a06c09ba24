// The teacher accounts page against the fake backend: the status filter and the figures, the
// delayed search, the add sheet (the configured initial password, masked; the checks before
// sending; a create that names no id), the edit sheet (active switch, new password) and delete.
#include "support/page_fixture.h"

#include "app/core/ui/kit/app_stat_card.h"
#include "app/core/ui/list/app_list.h"
#include "app/modules/kres/controllers/kres_ogretmen_controller.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/services/baslangic_sifresi.h"
#include "app/modules/kres/views/kres_ogretmenler_view.h"
#include "app/routes/kres/kres_routes.h"
#include "platform/storage/preferences.h"

#include <QLineEdit>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kList = QStringLiteral("kres/ogretmen/list");

// A null aktif leaves the key out altogether, so a row can tell "not sent" from an explicit 0. The
// last name is fixed: a first name of "Elif" must show up in the list as "Elif Kaya".
json::object ogretmen(qint64 id, const char *ad, json::value aktif, json::array siniflar = {})
{
    json::object o{{"id", id}, {"ad", ad}, {"soyad", "Kaya"}, {"email", "e@demo.zivezov"}, {"phone", "5551112233"}, {"siniflar", siniflar}};
    if (!aktif.is_null()) o["aktif"] = aktif;
    return o;
}

// The three rows are chosen so that the figures differ by filter. Elif is active with two classes,
// Zeynep is active by default with none, Deniz is passive with none. That makes two active rows in
// the whole list, and one row without a class among the active, one among the passive, two in all.
json::object liste()
{
    return json::object{{"ogretmenler", json::array{
        ogretmen(1, "Elif", 1, json::array{json::object{{"ad", "Papatyalar"}, {"birincil", 1}}, json::object{{"ad", "Güller"}, {"birincil", 0}}}),
        ogretmen(2, "Zeynep", json::value()),   // no "aktif": counts as active
        ogretmen(3, "Deniz", 0),
    }}};
}

// The body is read with its explicit size, so it need not end in a null byte. A body that is not a
// JSON object throws here, which ends the test instead of letting a later lookup mislead.
json::object govdeOf(const FakeBackend::Request &r) { return json::parse(std::string(r.body.constData(), size_t(r.body.size()))).as_object(); }
} // namespace

class tst_KresOgretmenler : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }
    QWidget *win() const { return m_app->window.get(); }
    // Looked up in the window at each call instead of being kept, because the page appears only
    // after navigation and goes away with the window. It is null until then, so callers wait for
    // it first.
    KresOgretmenlerView *page() const { return m_app->window->findChild<KresOgretmenlerView *>(); }
    // Reads the names from the model, so rows scrolled out of view count too. A missing page, a
    // missing list or a hidden one gives an empty list instead of a crash, which lets QTRY_COMPARE
    // keep polling while the page loads.
    QStringList names() const
    {
        QStringList out;
        auto *l = page() ? page()->findChild<AppListView *>(QStringLiteral("ogretmenListe")) : nullptr;
        if (!l || !l->isVisibleTo(win())) return out;
        for (int i = 0; i < l->rowCount(); ++i) out << l->model()->index(i, 0).data(Qt::DisplayRole).toString();
        return out;
    }
    // A missing or hidden card gives a null string. It can never equal an expected figure such as
    // "2", so a figure the user can't see fails the comparison. The page must exist already.
    QString tile(const char *name) const
    {
        auto *t = page()->findChild<AppStatCard *>(QString::fromUtf8(name));
        return t && t->isVisibleTo(win()) ? t->value() : QString();
    }
    // The list reply is registered before the page opens, because opening it starts the first
    // load. On return the content phase is reached and exactly one list request has gone out;
    // tests that wait for a second or third request count from there.
    void openPage()
    {
        fake().on("GET", kList, R::ok(liste()));
        QVERIFY(m_app->openAs(QStringLiteral("kres"), AppRoutes::kresOgretmenler));
        QTRY_VERIFY(page());
        QTRY_COMPARE(loadPhaseOf(page()), QStringLiteral("loadContent"));
    }
    // The icons are hit by position inside the row, not found as buttons. With a row whose right
    // edge is at 400 and top at 0, delete is clicked at x = 400 - 14 - 15 = 371 and edit at x =
    // 400 - 14 - 49 = 337, both at y = 25. A change to the row's layout has to be followed here.
    void clickIcon(int row, bool sil)
    {
        auto *l = page()->findChild<AppListView *>(QStringLiteral("ogretmenListe"));
        const QRect r = l->rowRect(row);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 14 - (sil ? 15 : 49), r.top() + 14 + 11));
        m_app->settle();
    }

private Q_SLOTS:
    void initTestCase() { PageFixture::initSession(); }
    // Qt Test runs this and cleanup around each data row as well as each test, so no row inherits
    // a window, an open sheet or a typed text from the one before.
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup()
    {
        // The window is destroyed first, so the work finished on the next line no longer finds a
        // live page.
        m_app.reset();
        finishPending();
    }

    // The expected figures are counted over the rows that pass the filter, not over the whole
    // answer: under "Pasif" the active figure is 0 although the backend sent two active teachers.
    // An empty chip stands for the state right after opening.
    void statusFilter_data()
    {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QStringList>("gorunen");
        QTest::addColumn<QString>("aktif");
        QTest::addColumn<QString>("sinifsiz");
        QTest::newRow("Aktif (first load)") << "" << QStringList{"Elif Kaya", "Zeynep Kaya"} << "2" << "1";
        QTest::newRow("Pasif") << "Pasif" << QStringList{"Deniz Kaya"} << "0" << "1";
        QTest::newRow("Tümü") << "Tümü" << QStringList{"Elif Kaya", "Zeynep Kaya", "Deniz Kaya"} << "2" << "2";
    }
    void statusFilter()
    {
        QFETCH(QString, chip);
        QFETCH(QStringList, gorunen);
        openPage();
        if (!chip.isEmpty()) {
            QVERIFY(click(page(), chip));
            // A chip asks the backend again even though the status is applied in the page. Waiting
            // for that second request keeps the checks below from being met by the rows of the
            // first load.
            QTRY_COMPARE(requests(kList).size(), 2);
        }
        QTRY_COMPARE(names(), gorunen);
        QTEST(tile("ogretmenAktif"), "aktif");
        QTEST(tile("ogretmenSinifsiz"), "sinifsiz");
        // The status is never sent: it is applied here.
        for (const auto &r : requests(kList)) {
            for (const auto &q : r.queryItems) QVERIFY(q.first != QLatin1String("durum"));
        }
    }

    // The term is typed with blanks around it, so one pass covers both the delay and the trimming:
    // " elif " must lead to a single further request carrying "elif".
    void searchWaitsForTheLastLetter()
    {
        openPage();
        QVERIFY(type(page(), QStringLiteral("Öğretmen ara"), QStringLiteral(" elif ")));
        QTRY_COMPARE(requests(kList).size(), 2);
        // The wait above ends as soon as the count reaches 2. Staying longer gives further
        // requests, one per letter for example, time to arrive, so the repeated count means
        // something.
        m_app->settle(400);
        QCOMPARE(requests(kList).size(), 2);
        QVERIFY(requests(kList).last().queryItems.contains(qMakePair(QStringLiteral("arama"), QStringLiteral("elif"))));
        // Blanks alone send no search key.
        QVERIFY(type(page(), QStringLiteral("Öğretmen ara"), QStringLiteral("   ")));
        // Going from "elif" to blanks changes the effective term to nothing, so the list is loaded
        // a third time, now unfiltered.
        QTRY_COMPARE(requests(kList).size(), 3);
        const auto sonSorgu = requests(kList).last().queryItems;   // a copy: the list is a temporary
        for (const auto &q : sonSorgu) QVERIFY(q.first != QLatin1String("arama"));
    }

    // "-" means the field isn't touched, an empty value means it is cleared by hand. They need
    // separate marks because both must end in the configured password being sent, yet they reach
    // it by different routes.
    void newAccountUsesTheConfiguredPassword_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("gonderilen");
        QTest::newRow("field left as filled") << QString("-") << "654321";
        QTest::newRow("field emptied") << QString() << "654321";
        QTest::newRow("own password") << "gizli9" << "gizli9";
    }
    void newAccountUsesTheConfiguredPassword()
    {
        QFETCH(QString, yazilan);
        QFETCH(QString, gonderilen);
        // The setting is stored before the sheet opens, since the field is filled from it. 654321
        // differs from the built-in default 123456, so a page that ignored the setting would fail
        // here.
        QVERIFY(BaslangicSifresi::ayarla(QStringLiteral("654321")));
        openPage();
        // The id is deliberately text. The page must still read it as an id, because the
        // login-details dialog at the end depends on having one.
        fake().on("POST", QStringLiteral("kres/ogretmen/create"), R::ok(json::object{{"id", "41"}}));
        QVERIFY(click(page(), QStringLiteral("Öğretmen Ekle")));
        QTRY_VERIFY(fieldOf(win(), QStringLiteral("Başlangıç Şifresi")));
        QLineEdit *sifre = fieldOf(win(), QStringLiteral("Başlangıç Şifresi"));
        // Pre-filled with the setting and shown masked.
        QCOMPARE(sifre->text(), QStringLiteral("654321"));
        QCOMPARE(sifre->echoMode(), QLineEdit::Password);
        if (yazilan.isEmpty()) {
            // Emptied as a user does it.
            sifre->setFocus();
            sifre->selectAll();
            QTest::keyClick(sifre, Qt::Key_Backspace);
            QCOMPARE(sifre->text(), QString());
        } else if (yazilan != QLatin1String("-")) {
            QVERIFY(type(win(), QStringLiteral("Başlangıç Şifresi"), yazilan));
        }
        QVERIFY(type(win(), QStringLiteral("Ad"), QStringLiteral("Ece")));
        QVERIFY(type(win(), QStringLiteral("Soyad"), QStringLiteral("Tan")));
        // The blanks around the address are part of the test: the body below must carry it
        // trimmed.
        QVERIFY(type(win(), QStringLiteral("E-posta (giriş için)"), QStringLiteral(" ece@demo.zivezov ")));
        QVERIFY(click(win(), QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(QStringLiteral("kres/ogretmen/create")).size(), 1);
        const json::object body = govdeOf(requests(QStringLiteral("kres/ogretmen/create")).first());
        QCOMPARE(QString::fromUtf8(body.at("sifre").as_string().c_str()), gonderilen);
        QCOMPARE(body.at("email").as_string(), "ece@demo.zivezov");
        // as_int64 accepts only a JSON integer, so this line and the next also fix the type: "1"
        // sent as text would not pass.
        QCOMPARE(body.at("kres_id").as_int64(), 1);
        QCOMPARE(body.at("aktif").as_int64(), 1);
        // The id came as text: the login-details dialog opens for it.
        QTRY_VERIFY(showsText(win(), QStringLiteral("Giriş Bilgilerini İlet")));
        // The password was sent and is offered for passing on, but it must not have been written
        // to the log on the way.
        QVERIFY(!logged(gonderilen));
    }

    // Each row breaks one rule and satisfies the other two, so the message shows which check
    // fired. An empty password means the field keeps its pre-filled value, which is long enough;
    // "abc" has three characters and falls one short of the minimum.
    void sheetChecksBeforeSending_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("eposta");
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("no last name") << "Ece" << "e@x.com" << "" << "Ad ve soyad zorunludur.";
        QTest::newRow("no e-mail") << "Ece Tan" << "" << "" << "Giriş için e-posta zorunludur.";
        QTest::newRow("short password") << "Ece Tan" << "e@x.com" << "abc" << "Şifre en az 4 karakter olmalı.";
    }
    void sheetChecksBeforeSending()
    {
        QFETCH(QString, ad);
        QFETCH(QString, eposta);
        QFETCH(QString, sifre);
        QFETCH(QString, mesaj);
        openPage();
        QVERIFY(click(page(), QStringLiteral("Öğretmen Ekle")));
        QTRY_VERIFY(fieldOf(win(), QStringLiteral("Ad")));
        // One column holds both names. "Ece Tan" gives section 0 "Ece" and section 1 "Tan"; "Ece"
        // has no section 1, so the last name is typed as empty text.
        QVERIFY(type(win(), QStringLiteral("Ad"), ad.section(QLatin1Char(' '), 0, 0)));
        QVERIFY(type(win(), QStringLiteral("Soyad"), ad.section(QLatin1Char(' '), 1, 1)));
        QVERIFY(type(win(), QStringLiteral("E-posta (giriş için)"), eposta));
        if (!sifre.isEmpty()) QVERIFY(type(win(), QStringLiteral("Başlangıç Şifresi"), sifre));
        QVERIFY(click(win(), QStringLiteral("Kaydet")));
        QTRY_VERIFY(toastShows(mesaj));
        // Checked only after the message has appeared: by then the save has been handled, so an
        // empty request list shows that the check stopped it.
        QVERIFY(requests(QStringLiteral("kres/ogretmen/create")).isEmpty());
        // The sheet must still be open, so the user can correct the entry without typing it all
        // again.
        QVERIFY(fieldOf(win(), QStringLiteral("Ad")));
    }

    void createWithoutIdClosesTheSheet()
    {
        openPage();
        // A success answer without any id. The login-details dialog can't open for it, yet it must
        // not be treated as a failure.
        fake().on("POST", QStringLiteral("kres/ogretmen/create"), R::ok());
        QVERIFY(click(page(), QStringLiteral("Öğretmen Ekle")));
        QTRY_VERIFY(fieldOf(win(), QStringLiteral("Ad")));
        QVERIFY(type(win(), QStringLiteral("Ad"), QStringLiteral("Ece")));
        QVERIFY(type(win(), QStringLiteral("Soyad"), QStringLiteral("Tan")));
        QVERIFY(type(win(), QStringLiteral("E-posta (giriş için)"), QStringLiteral("ece@demo.zivezov")));
        QVERIFY(click(win(), QStringLiteral("Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Öğretmen eklendi")));
        // The account exists: nothing invites a second create.
        QTRY_VERIFY(!fieldOf(win(), QStringLiteral("E-posta (giriş için)")));
        QVERIFY(!showsText(win(), QStringLiteral("Giriş Bilgilerini İlet")));
        QCOMPARE(requests(QStringLiteral("kres/ogretmen/create")).size(), 1);
    }

    // The login details are worth passing on only when the password has changed, so the dialog is
    // expected in the second row alone.
    void editSendsTheSwitchAndOnlyANewPassword_data()
    {
        QTest::addColumn<QString>("sifre");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("no new password") << "" << false;
        QTest::newRow("new password") << "yeni12" << true;
    }
    void editSendsTheSwitchAndOnlyANewPassword()
    {
        QFETCH(QString, sifre);
        QFETCH(bool, dialog);
        openPage();
        fake().on("POST", QStringLiteral("kres/ogretmen/update"), R::ok());
        // Row 0 is Elif, with id 1 and active. The body checked below relies on both: the id is
        // hers, and one click on her switch turns 1 into 0.
        clickIcon(0, false);
        QTRY_VERIFY(byName(win(), QStringLiteral("Aktif")));
        // The edit sheet has no e-mail field, and the update body must not carry the key either.
        // An empty password field likewise leaves its key out, where sending an empty text could
        // be read as a new password.
        QVERIFY(!fieldOf(win(), QStringLiteral("E-posta (giriş için)")));
        QCOMPARE(fieldText(win(), QStringLiteral("Yeni Şifre (boş = değişmez)")), QString());
        if (!sifre.isEmpty()) QVERIFY(type(win(), QStringLiteral("Yeni Şifre (boş = değişmez)"), sifre));
        // The switch is the last control named "Aktif" (the status chip comes first).
        QAbstractButton *sw = nullptr;
        // The loop doesn't stop at the first match: each later one replaces it, so the last
        // checkable button of that name remains. With no match the pointer stays null and the next
        // check fails before it is used.
        for (auto *b : win()->findChildren<QAbstractButton *>())
            if (b->accessibleName() == QLatin1String("Aktif") && b->isCheckable()) sw = b;
        QVERIFY(sw && sw->isChecked());
        sw->click();
        QVERIFY(click(win(), QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(QStringLiteral("kres/ogretmen/update")).size(), 1);
        const json::object body = govdeOf(requests(QStringLiteral("kres/ogretmen/update")).first());
        QCOMPARE(body.at("id").as_int64(), 1);
        QCOMPARE(body.at("aktif").as_int64(), 0);
        QVERIFY(!body.contains("email"));
        QCOMPARE(body.contains("sifre"), !sifre.isEmpty());
        QTRY_VERIFY(toastShows(QStringLiteral("Öğretmen güncellendi")));
        // The dialog may follow the message a little later. Without this pause, the row that
        // expects no dialog could pass before one had the chance to open.
        m_app->settle(100);
        QCOMPARE(showsText(win(), QStringLiteral("Giriş Bilgilerini İlet")), dialog);
    }

    // The same question is answered twice. Cancelling must send nothing and leave the row in
    // place, so that the second round can still delete it.
    void deleteAsksFirst()
    {
        openPage();
        fake().on("POST", QStringLiteral("kres/ogretmen/delete"), R::ok());
        // The list opens on the active teachers, so row 1 is Zeynep with id 2. Another default
        // filter or sort order would move the click to someone else.
        clickIcon(1, true);
        QTRY_VERIFY(showsText(win(), QStringLiteral("Öğretmen silinsin mi?")));
        QVERIFY(click(win(), QStringLiteral("Vazgeç")));
        m_app->settle(100);
        QVERIFY(requests(QStringLiteral("kres/ogretmen/delete")).isEmpty());
        clickIcon(1, true);
        QTRY_VERIFY(showsText(win(), QStringLiteral("Öğretmen silinsin mi?")));
        QVERIFY(click(win(), QStringLiteral("Sil")));
        QTRY_COMPARE(requests(QStringLiteral("kres/ogretmen/delete")).size(), 1);
        QCOMPARE(govdeOf(requests(QStringLiteral("kres/ogretmen/delete")).first()).at("id").as_int64(), 2);
        QTRY_VERIFY(toastShows(QStringLiteral("Öğretmen silindi")));
    }

    // The other tests open the page directly. This one signs in and pushes the route from the home
    // page, so it also proves that the route is known to that navigation and that the list loads
    // when reached this way.
    void opensInsideTheShell()
    {
        fake().on("GET", kList, R::ok(liste()));
        QVERIFY(signIn(QStringLiteral("kres")));
        m_app->settle();
        auto *home = m_app->page();
        QVERIFY(home);
        // As the operations menu and the user hub open it.
        auto navigation = KresNav::push(home, AppRoutes::kresOgretmenler, QStringLiteral("Öğretmenler"));
        QVERIFY(navigation.has_value());
        QTRY_VERIFY(page() && page()->isVisibleTo(win()));
        QVERIFY(!m_app->window->findChild<QWidget *>(QStringLiteral("kresRouteNotFound")));
        QTRY_COMPARE(names(), (QStringList{"Elif Kaya", "Zeynep Kaya"}));
    }

    void initialPasswordSetting_data()
    {
        QTest::addColumn<QString>("kayitli");
        QTest::addColumn<QString>("deger");
        QTest::newRow("not set: default") << QString() << "123456";
        QTest::newRow("six digits") << "908172" << "908172";
        QTest::newRow("not six digits: default") << "12ab" << "123456";
    }
    void initialPasswordSetting()
    {
        QFETCH(QString, kayitli);
        // Written straight to the preferences, because the setter refuses malformed values. Only
        // so can "12ab" be in the store and show that reading falls back to the default as well.
        if (!kayitli.isEmpty()) Preferences::setString(BaslangicSifresi::kAnahtar, kayitli);
        QTEST(BaslangicSifresi::deger(), "deger");
        // Five digits are one short of the required six. The setter must report the refusal by
        // returning false.
        QVERIFY(!BaslangicSifresi::ayarla(QStringLiteral("12345")));
    }
};

QTEST_MAIN(tst_KresOgretmenler)
#include "tst_kres_ogretmenler.moc"
