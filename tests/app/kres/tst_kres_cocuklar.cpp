// The management's children page against the fake backend: the list, its search and sort, a
// failed first load, the cache, the child form (validation, what is sent when creating and
// editing, the photo of a new child), deleting, and the children tab of the shell.
#include "support/focus_walk.h"
#include "support/page_fixture.h"

#include "app/core/ui/app_text.h"
#include "app/core/ui/list/app_list.h"
#include "app/modules/kres/controllers/cocuklar_controller.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/views/kres_cocuk_detay_view.h"
#include "app/modules/kres/views/kres_cocuk_form.h"
#include "app/modules/kres/views/kres_cocuklar_view.h"
#include "app/modules/kres/views/kres_home_view.h"
#include "app/routes/kres/kres_routes.h"
#include "app/services/cache_service.h"
#include "app/widgets/phone_form_field.h"
#include "platform/overlay/dialog_host.h"
#include "platform/pickers/image_picker.h"

#include <QAccessible>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {

// Used both to register the fake reply and to count the requests made, so the two cannot drift
// apart.
const QString kList = QStringLiteral("cocuklar/list");

// Builds a child as the server would list it. Keys in ek win over the defaults: passing sinif_ad
// "Laleler" replaces "Papatyalar", while sinif_id stays 1 unless it is given too.
json::object cocuk(qint64 id, const char *ad, const char *soyad, json::object ek = {})
{
    json::object o{{"id", id}, {"ad", ad}, {"soyad", soyad}, {"sinif_id", 1}, {"sinif_ad", "Papatyalar"}};
    // A nullptr value arrives as a JSON null under the key, not as a missing key; the search and
    // sort data use that for a child without a class.
    for (auto &kv : ek) o[kv.key()] = kv.value();
    return o;
}

// Wraps the children in the object the list endpoint answers with; their order is kept, so a test
// can serve them unsorted.
json::object liste(std::initializer_list<json::object> cocuklar)
{
    json::array a;
    for (const auto &c : cocuklar) a.push_back(c);
    return json::object{{"cocuklar", a}};
}

// For JSON bodies: parse throws on anything else. The photo upload is multipart and has to be
// searched as raw bytes instead.
json::object govdeOf(const FakeBackend::Request &r) { return json::parse(std::string(r.body.constData(), size_t(r.body.size()))).as_object(); }

// Goes through fromJson, so the static filter and sort tests work on models parsed from the same
// JSON shape the list tests serve.
CocukModel model(qint64 id, const char *ad, const char *soyad, json::object ek = {})
{
    return CocukModel::fromJson(cocuk(id, ad, soyad, std::move(ek)));
}

// The cast to a reference throws std::bad_cast unless a FakeImagePicker is installed, which
// initTestCase and init take care of.
FakeImagePicker &picker() { return dynamic_cast<FakeImagePicker &>(ImagePicker::instance()); }

} // namespace

// Each test gets its own window from init and drives it through the fake backend. Page tests
// usually start with openPage, which leaves exactly one list request behind; later counts build on
// that one. The tests of filtrele, sirala and sonraki call static functions and leave the window
// unused.
class tst_KresCocuklar : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    // Holds the photo files and removes them when the test object is destroyed.
    QTemporaryDir m_dir;

    FakeBackend &fake() { return FakeBackend::shared(); }
    // The shell's tab and the routed page can both be a KresCocuklarView, so the hidden ones are
    // passed over. Returns null while none is visible, which lets callers poll with
    // QTRY_VERIFY(page()). The result is looked up anew on each call.
    KresCocuklarView *page() const
    {
        for (auto *v : m_app->window->findChildren<KresCocuklarView *>())
            if (v->isVisibleTo(m_app->window.get())) return v;
        return nullptr;
    }
    AppListView *list() const { return page() ? page()->findChild<AppListView *>(QStringLiteral("cocukListe")) : nullptr; }
    // The rows as displayed, in their current order. A hidden list and a list without rows both
    // give an empty result, so a test that needs to tell them apart must also check what is shown
    // instead.
    QStringList shownNames() const
    {
        QStringList out;
        auto *l = list();
        if (!l || !l->isVisibleTo(m_app->window.get())) return out;
        for (int i = 0; i < l->rowCount(); ++i) out << l->model()->index(i, 0).data(Qt::DisplayRole).toString();
        return out;
    }
    QWidget *win() const { return m_app->window.get(); }

    // Gives an empty string when the footer is missing or hidden, so comparing with a text also
    // checks that it is visible.
    QString footer() const
    {
        auto *t = page() ? page()->findChild<AppText *>(QStringLiteral("cocukToplam")) : nullptr;
        return t && t->isVisibleTo(win()) ? t->text() : QString();
    }

    // Signs in, opens the shell's children tab as the user does (it loads the list once) and
    // opens the page by its route.
    void openPage(const json::object &data)
    {
        // Registered before signing in, because the tab already reads the list during openAs.
        fake().on("GET", kList, R::ok(data));
        // Passed to openAs as its signedIn step. A failing check in here leaves only this lambda,
        // not openPage.
        const auto tabRead = [this] {
            QVERIFY(click(m_app->window.get(), QStringLiteral("Çocuklar")));
            // This single request is the baseline for the tests: a reload after a write makes it
            // 2, and an action that must not reload leaves it at 1.
            QTRY_COMPARE(requests(kList).size(), 1);
            // The tab's answer is in the cache before the page opens.
            QTRY_VERIFY(CacheService::readText(QStringLiteral("cocuklar:kres")).has_value());
            m_app->settle();
        };
        QVERIFY(m_app->openAs(QStringLiteral("kres"), AppRoutes::kresCocuklar, {}, {.signedIn = tabRead}));
        QTRY_VERIFY(page());
        // The page exists before its list is shown, so waiting for the page alone would let a test
        // read rows too early.
        QTRY_COMPARE(loadPhaseOf(page()), QStringLiteral("loadContent"));
    }

    // Clicks a row by its position after sorting and filtering, not by its place in the served
    // data. With edit the click lands 20 pixels inside the right edge, on the pencil; otherwise
    // 200 pixels from the left, which needs a row wider than that.
    void clickRow(int row, bool edit = false)
    {
        auto *l = list();
        // A failure here returns from clickRow only; the calling test goes on and fails at its
        // next check.
        QVERIFY(l);
        const QRect r = l->rowRect(row);
        const QPoint at = edit ? QPoint(r.right() - 20, r.center().y()) : QPoint(r.left() + 200, r.center().y());
        // rowRect is in viewport coordinates, and an item view takes its mouse events on the
        // viewport, so the click is sent there and not to the list itself.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
        m_app->settle();
    }

    // The newest visible control of that name (a confirmation opened over a form).
    bool clickLast(const QString &name)
    {
        QWidget *last = nullptr;
        // Later matches overwrite earlier ones, so the last in child order wins. Disabled and
        // hidden controls do not count.
        for (QWidget *w : win()->findChildren<QWidget *>())
            if (w->accessibleName() == name && w->isVisibleTo(win()) && w->isEnabled()) last = w;
        if (!last) return false;
        QTest::mouseClick(last, Qt::LeftButton, {}, last->rect().center());
        return true;
    }

    // Writes a real 8 by 8 PNG for the picker to hand out. The name is fixed, so a second call
    // overwrites the first file.
    QString newPhoto()
    {
        const QString path = m_dir.filePath(QStringLiteral("foto.png"));
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::red);
        img.save(path);
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        PageFixture::initSession();
        ImagePicker::setInstance(std::make_unique<FakeImagePicker>());
    }
    void init()
    {
        reset();
        // A new picker per test starts with no recorded calls; the photo test expects to find
        // exactly one.
        ImagePicker::setInstance(std::make_unique<FakeImagePicker>());
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup()
    {
        // The window goes before finishPending, so whatever is still pending ends without a live
        // page and does not run into the next test.
        m_app.reset();
        finishPending();
    }

    // ---- The search: trimmed, lower-cased the language-neutral way, names and class names.

    void search_data()
    {
        QTest::addColumn<QString>("arama");
        QTest::addColumn<QStringList>("bulunan");
        // The blanks are trimmed to an empty search, which matches all three.
        QTest::newRow("blanks match all") << "   " << QStringList{"Ada Demir", "Irmak Işık", "Can Öz"};
        QTest::newRow("lower case finds capitals") << "ada" << QStringList{"Ada Demir"};
        // "Irmak" is lower-cased to "irmak" with a dotted i. Turkish rules would give "ırmak" and
        // make this row match.
        QTest::newRow("capital I is i, not dotless") << "ırmak" << QStringList{};
        QTest::newRow("capital I found with i") << "irmak" << QStringList{"Irmak Işık"};
        // "gül" is in no name here, but it is in "Güller", the class of Can Öz.
        QTest::newRow("class name matches") << "gül" << QStringList{"Can Öz"};
        QTest::newRow("child without class by name only") << "papatya" << QStringList{"Ada Demir"};
        QTest::newRow("nothing") << "zzz" << QStringList{};
    }
    void search()
    {
        QFETCH(QString, arama);
        // Irmak's null class replaces the helper's default "Papatyalar"; without it the "papatya"
        // row would find her as well.
        const QList<CocukModel> l{model(1, "Ada", "Demir", {{"sinif_ad", "Papatyalar"}}),
                                  model(2, "Irmak", "Işık", {{"sinif_ad", nullptr}}),
                                  model(3, "Can", "Öz", {{"sinif_ad", "Güller"}})};
        QStringList names;
        for (const CocukModel &c : CocuklarController::filtrele(l, arama)) names << c.fullName();
        QTEST(names, "bulunan");
    }

    // ---- Sorting: by character codes, missing values first when ascending.

    void sorting_data()
    {
        // The column travels as an int and is cast back to SiraKolonu in sorting().
        QTest::addColumn<int>("kolon");
        QTest::addColumn<bool>("artan");
        QTest::addColumn<QStringList>("sira");
        // Ö is U+00D6 and Z is U+005A, so by code Ömer comes after Zeki, where a Turkish collation
        // would put him before.
        QTest::newRow("name asc, Ö after Z") << int(KresCocuklarView::SiraKolonu::ad) << true << QStringList{"Ada", "Zeki", "Ömer"};
        QTest::newRow("name desc") << int(KresCocuklarView::SiraKolonu::ad) << false << QStringList{"Ömer", "Zeki", "Ada"};
        // Zeki has no class and leads; then "Güller" before "Papatyalar" puts Ömer ahead of Ada.
        QTest::newRow("class asc, none first") << int(KresCocuklarView::SiraKolonu::sinif) << true << QStringList{"Zeki", "Ömer", "Ada"};
        // Ömer has no birth date and leads, then Ada at 2 years and Zeki at 4. Sorting by the date
        // itself would put Zeki before Ada.
        QTest::newRow("age asc, no birth date first") << int(KresCocuklarView::SiraKolonu::yas) << true << QStringList{"Ömer", "Ada", "Zeki"};
        QTest::newRow("registration asc, none first") << int(KresCocuklarView::SiraKolonu::kayitTarihi) << true << QStringList{"Ada", "Zeki", "Ömer"};
    }
    void sorting()
    {
        QFETCH(int, kolon);
        QFETCH(bool, artan);
        // Birth dates are counted back from today, so the ages stay 4 and 2 whenever the test
        // runs.
        const QString y4 = QDate::currentDate().addYears(-4).toString(Qt::ISODate);
        const QString y2 = QDate::currentDate().addYears(-2).toString(Qt::ISODate);
        // Each child lacks a different value: Ada the registration date, Zeki the class, Ömer the
        // birth date. That gives each of those columns one missing entry to place.
        const QList<CocukModel> l{
            model(1, "Ada", "", {{"sinif_ad", "Papatyalar"}, {"dogum_tarihi", y2.toStdString()}}),
            model(2, "Zeki", "", {{"sinif_ad", nullptr}, {"dogum_tarihi", y4.toStdString()}, {"kayit_tarihi", "2024-01-01"}}),
            model(3, "Ömer", "", {{"sinif_ad", "Güller"}, {"kayit_tarihi", "2025-01-01"}}),
        };
        QStringList out;
        for (const CocukModel &c : KresCocuklarView::sirala(l, {KresCocuklarView::SiraKolonu(kolon), artan})) out << c.ad();
        QTEST(out, "sira");
    }

    void headerTapsTurnTheDirection()
    {
        using S = KresCocuklarView::Siralama;
        using K = KresCocuklarView::SiraKolonu;
        S s;
        // A column other than the current one starts ascending; tapping the same one again turns
        // it to descending.
        s = KresCocuklarView::sonraki(s, K::sinif);
        QCOMPARE(s, (S{K::sinif, true}));
        s = KresCocuklarView::sonraki(s, K::sinif);
        QCOMPARE(s, (S{K::sinif, false}));
        // The sort was descending on the class. Moving to the name does not carry that direction
        // over.
        s = KresCocuklarView::sonraki(s, K::ad);
        QCOMPARE(s, (S{K::ad, true}));
    }

    // ---- The page.

    void listSearchAndFooter()
    {
        openPage(liste({cocuk(1, "Ada", "Demir"), cocuk(2, "Kerem", "Koç", {{"sinif_ad", "Laleler"}}), cocuk(3, "Ela", "Şahin")}));
        // Served as Ada, Kerem, Ela: the page sorts by name, ascending, before any header is
        // tapped.
        QCOMPARE(shownNames(), (QStringList{"Ada Demir", "Ela Şahin", "Kerem Koç"}));
        QCOMPARE(footer(), QStringLiteral("Toplam 3 çocuk"));
        // Capitals that match a class name, "Laleler", and no child's name.
        QVERIFY(type(page(), QStringLiteral("Çocuk ara"), QStringLiteral("LALE")));
        QTRY_COMPARE(shownNames(), QStringList{"Kerem Koç"});
        // The footer counts what is listed, not every child.
        QCOMPARE(footer(), QStringLiteral("Toplam 1 çocuk"));
        QVERIFY(type(page(), QStringLiteral("Çocuk ara"), QStringLiteral("zzz")));
        // A search without a match shows the same text as a list with no children at all.
        QTRY_VERIFY(showsText(page(), QStringLiteral("Henüz çocuk eklenmedi")));
        QVERIFY(shownNames().isEmpty());
        // Sorting by a header, on a wide window.
        QVERIFY(type(page(), QStringLiteral("Çocuk ara"), QStringLiteral("a")));
        // All three match "a", Kerem through his class "Laleler". Waiting for the three rows makes
        // sure the header tap sorts the full list.
        QTRY_COMPARE(shownNames().size(), 3);
        // The name is already the ascending sort column, so one tap is enough to reverse the
        // order.
        QVERIFY(click(page(), QStringLiteral("Ad Soyad")));
        QTRY_COMPARE(shownNames(), (QStringList{"Kerem Koç", "Ela Şahin", "Ada Demir"}));
    }

    // The sort headers and the form's photo circle each mark their focus once.
    void everyStopShowsOneFocusMark_data()
    {
        QTest::addColumn<bool>("form");
        QTest::newRow("list") << false;
        QTest::newRow("new child form") << true;
    }
    void everyStopShowsOneFocusMark()
    {
        QFETCH(bool, form);
        openPage(liste({cocuk(1, "Ada", "Demir"), cocuk(2, "Kerem", "Koç")}));
        QTRY_VERIFY(byName(page(), QStringLiteral("Ad Soyad")));
        if (form) {
            QVERIFY(click(page(), QStringLiteral("Çocuk Ekle")));
            QTRY_VERIFY(byName(win(), QStringLiteral("Fotoğraf Seç")));
            m_app->settle();
        }
        // Qt gives keyboard focus to widgets of the active window, so the tab walk needs this
        // first.
        QApplication::setActiveWindow(win());
        FocusMarks marks;
        walkTabChain(win(), marks);
        // A failed check inside walkTabChain returns from the helper only, so the test has to stop
        // here by itself.
        if (QTest::currentTestFailed()) return;
        // Without a minimum number of stops, a walk that got nowhere would pass with no doubled
        // marks.
        QVERIFY(marks.stops > 3);
        QVERIFY2(marks.doubled.isEmpty(), qPrintable(marks.doubled.join(QStringLiteral(", "))));
    }

    void narrowWindowShowsCardsAndKeepsTheSort()
    {
        // The window made by init has the default size; it is destroyed before the narrow one is
        // built, so the two never exist together.
        m_app.reset();
        m_app = std::make_unique<AppWindow>(QSize(390, 844));
        openPage(liste({cocuk(1, "Ada", "Demir", {{"sinif_ad", "Zambaklar"}}), cocuk(2, "Kerem", "Koç", {{"sinif_ad", "Laleler"}})}));
        auto *header = page()->findChild<QWidget *>(QStringLiteral("cocukTabloBasligi"));
        // The table header still exists on a narrow window and is merely hidden, which is why the
        // same pointer can be checked again after widening.
        QVERIFY(header && !header->isVisibleTo(win()));
        QTRY_VERIFY(byName(page(), QStringLiteral("Sınıf")));
        QVERIFY(click(page(), QStringLiteral("Sınıf")));
        // "Laleler" sorts before "Zambaklar", so Kerem moves above Ada, the reverse of the name
        // order.
        QTRY_COMPARE(shownNames(), (QStringList{"Kerem Koç", "Ada Demir"}));
        // F2 on the focused card opens its form.
        auto *l = list();
        l->setFocus();
        // Row 1 is Ada after the sort by class; the form opened below has to show her and not the
        // first child served.
        l->setCurrentRow(1);
        QTest::keyClick(l, Qt::Key_F2);
        QTRY_COMPARE(fieldText(win(), QStringLiteral("Ad")), QStringLiteral("Ada"));
        // The form is closed first, so that the resize is checked on the page alone.
        DialogHost::closeAll();
        m_app->settle();
        // Wider: the table comes back with the same order.
        m_app->window->resize(1280, 800);
        QTRY_VERIFY(header->isVisibleTo(win()));
        // The sort is held by the page and not by the cards or the table, so changing the layout
        // must leave it as it was.
        QCOMPARE(page()->siralama().peek(), (KresCocuklarView::Siralama{KresCocuklarView::SiraKolonu::sinif, true}));
        QCOMPARE(shownNames(), (QStringList{"Kerem Koç", "Ada Demir"}));
    }

    // At 800x600 the table's columns, the edit column included, fit the page: no sideways
    // scrolling, and the pencil opens the form.
    void tableFitsA800x600Window()
    {
        m_app.reset();
        m_app = std::make_unique<AppWindow>(QSize(800, 600));
        // openPage is not used here: the routed page would have the whole width, while the shell's
        // tab shares 800 pixels with the sidebar.
        fake().on("GET", kList, R::ok(liste({cocuk(4, "Mert", "Koç", {{"sinif_ad", "Papatyalar"}, {"kan_grubu", "A RH+"}})})));
        QVERIFY(signIn(QStringLiteral("kres")));
        m_app->settle();
        // The children tab of the shell, beside its sidebar.
        auto *home = qobject_cast<KresHomeView *>(m_app->page());
        QVERIFY(home);
        home->onSelect(int(KresPage::cocuklar));
        QTRY_VERIFY(page());
        QTRY_COMPARE(shownNames(), QStringList{"Mert Koç"});
        auto *header = page()->findChild<QWidget *>(QStringLiteral("cocukTabloBasligi"));
        QVERIFY(header && header->isVisibleTo(win()));
        auto *alan = page()->findChild<QScrollArea *>(QStringLiteral("cocukTabloAlani"));
        QVERIFY(alan);
        // Before the layout has run the viewport can have no width, and the measurements below
        // would mean nothing.
        QTRY_VERIFY(alan->viewport()->width() > 0);
        m_app->settle();
        // A scroll bar whose maximum is 0 has nothing to scroll: the columns are no wider than the
        // viewport.
        QCOMPARE(alan->horizontalScrollBar()->maximum(), 0);
        auto *l = list();
        const QRect row = l->rowRect(0);
        // The same spot clickRow uses for the pencil, carried into the scroll area's coordinates.
        // A pencil pushed out past the right edge would have an x beyond the viewport's width and
        // fail the next check.
        const QPoint pencil = l->viewport()->mapTo(alan->viewport(), QPoint(row.right() - 20, row.center().y()));
        QVERIFY2(alan->viewport()->rect().contains(pencil),
                 qPrintable(QStringLiteral("pencil at %1, viewport %2").arg(pencil.x()).arg(alan->viewport()->width())));
        shot(win(), QStringLiteral("kres_cocuklar_800x600"));
        clickRow(0, true);
        QTRY_VERIFY(byName(win(), QStringLiteral("Soyad")));
    }

    void failedFirstLoadIsAnErrorWithRetry()
    {
        // Shared with the handler, which stays registered in the backend and may outlive this
        // function's locals. Turning it to true makes the same handler answer with a list.
        auto hazir = std::make_shared<bool>(false);
        fake().on("GET", kList, [hazir](const FakeBackend::Request &) {
            return *hazir ? R::ok(liste({cocuk(1, "Ada", "Demir")})) : R::fail(QStringLiteral("Sunucu meşgul"));
        });
        // openPage cannot be used, since it waits for a list that loaded.
        QVERIFY(signIn(QStringLiteral("kres")));
        m_app->open(AppRoutes::kresCocuklar);
        QTRY_VERIFY(page());
        QTRY_COMPARE(loadPhaseOf(page()), QStringLiteral("loadError"));
        // A failed load must not look like a nursery without children.
        QVERIFY(!showsText(page(), QStringLiteral("Henüz çocuk eklenmedi")));
        QVERIFY(logged(QStringLiteral("cocuklar:list yüklenemedi: Sunucu meşgul")));
        *hazir = true;
        // The retry button runs the load again, this time against the successful answer.
        QVERIFY(click(page(), QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(loadPhaseOf(page()), QStringLiteral("loadContent"));
        QCOMPARE(shownNames(), QStringList{"Ada Demir"});
    }

    void cachedListIsNotAskedAgain()
    {
        openPage(liste({cocuk(1, "Ada", "Demir")}));
        // The page found the list the tab had loaded a moment ago in the cache.
        QCOMPARE(requests(kList).size(), 1);
        // The load is started without being forced. That no request follows cannot be polled for,
        // so the test waits a moment and then counts.
        spawnDetached(page()->controller().yukle(), QStringLiteral("test"));
        m_app->settle(100);
        QCOMPARE(requests(kList).size(), 1);
        // A forced load asks.
        QCoro::waitFor(page()->controller().yukle(true));
        // waitFor returns once the load has finished, so the count can be compared at once.
        QCOMPARE(requests(kList).size(), 2);
    }

    // ---- The form.

    void formValidation_data()
    {
        QTest::addColumn<QString>("soyad");
        QTest::addColumn<QString>("telefon");
        QTest::addColumn<QString>("mesaj");
        // The phone is left empty and the first name is filled in, so the last name is what stops
        // the save.
        QTest::newRow("empty last name") << "" << "" << "Zorunlu";
        // Ten digits, so the length is right and the first digit alone is wrong; the next row has
        // a valid first digit and is one digit short.
        QTest::newRow("phone starting with 4") << "Demir" << "4321234567" << "5 ile başlamalı";
        QTest::newRow("nine digits") << "Demir" << "532123456" << "Telefon 10 haneli olmalı";
    }
    void formValidation()
    {
        QFETCH(QString, soyad);
        QFETCH(QString, telefon);
        QFETCH(QString, mesaj);
        openPage(liste({cocuk(1, "Ada", "Demir")}));
        QVERIFY(click(page(), QStringLiteral("Çocuk Ekle")));
        QTRY_VERIFY(byName(win(), QStringLiteral("Soyad")));
        QVERIFY(type(win(), QStringLiteral("Ad"), QStringLiteral("Ela")));
        QVERIFY(type(win(), QStringLiteral("Soyad"), soyad));
        QVERIFY(type(win(), QStringLiteral("Telefon"), telefon));
        QVERIFY(click(win(), QStringLiteral("Kaydet")));
        // Gives a wrongly sent request time to arrive before the test asserts that there is none.
        m_app->settle(100);
        QVERIFY(requests(QStringLiteral("cocuklar/create")).isEmpty());
        bool shown = false;
        // The message may belong to any of the form's fields, so all of them are searched for the
        // exact text.
        for (auto *f : win()->findChildren<AppFormTextField *>())
            if (f->errorText() == mesaj) shown = true;
        QVERIFY2(shown, qPrintable(mesaj));
    }

    void newChildPhotoGoesToTheCreatedId_data()
    {
        // The answers are raw bytes, so the id reaches the page in exactly the shape each row
        // describes.
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("fotoId");   // empty: no photo sent
        QTest::newRow("id as number") << QByteArray(R"({"success":true,"data":{"id":7}})") << "7";
        QTest::newRow("id as text") << QByteArray(R"({"success":true,"data":{"id":"7"}})") << "7";
        QTest::newRow("id under data") << QByteArray(R"({"success":true,"data":{"data":{"id":7}}})") << "7";
        // The create succeeds but names no child, so there is nothing to attach the photo to.
        QTest::newRow("no id") << QByteArray(R"({"success":true,"data":null})") << "";
    }
    void newChildPhotoGoesToTheCreatedId()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(QString, fotoId);
        // A namesake with a higher id is already listed: it must not get the photo.
        openPage(liste({cocuk(9, "Ela", "Demir")}));
        fake().on("POST", QStringLiteral("cocuklar/create"), 200, cevap);
        fake().on("POST", QStringLiteral("cocuklar/foto"), R::ok(json::object{{"foto_url", "/u/x.png"}}));
        QVERIFY(click(page(), QStringLiteral("Çocuk Ekle")));
        QTRY_VERIFY(byName(win(), QStringLiteral("Fotoğraf Seç")));
        // Queued before the click, so that the picker has an answer ready when the form asks.
        picker().enqueue({newPhoto()});
        QVERIFY(click(win(), QStringLiteral("Fotoğraf Seç")));
        QTRY_COMPARE(picker().calls().size(), 1);
        QCOMPARE(picker().calls().first().options.maxWidth, 1200);
        // The surrounding blanks must be gone from the name that is sent.
        QVERIFY(type(win(), QStringLiteral("Ad"), QStringLiteral(" Ela ")));
        QVERIFY(type(win(), QStringLiteral("Soyad"), QStringLiteral("Demir")));
        QVERIFY(click(win(), QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(QStringLiteral("cocuklar/create")).size(), 1);
        const json::object body = govdeOf(requests(QStringLiteral("cocuklar/create")).first());
        QCOMPARE(body.at("ad").as_string(), "Ela");
        // A new child sends no empty optional fields.
        QVERIFY(!body.contains("alerjiler"));
        QVERIFY(!body.contains("acil_telefon"));
        // Without an id the child is still saved and the user is told that the photo was not sent.
        // Guessing the child by name would have picked the namesake with id 9.
        if (fotoId.isEmpty()) {
            QTRY_VERIFY(toastShows(QStringLiteral("fotoğraf gönderilmedi")));
            QVERIFY(requests(QStringLiteral("cocuklar/foto")).isEmpty());
        } else {
            QTRY_COMPARE(requests(QStringLiteral("cocuklar/foto")).size(), 1);
            const QByteArray multipart = requests(QStringLiteral("cocuklar/foto")).first().body;
            // A multipart text field: its name, an empty line, the value and a line end. For id 7
            // the closing line end keeps 70 from matching.
            const QByteArray beklenen = QByteArray("name=\"id\"\r\n\r\n") + fotoId.toUtf8() + QByteArray("\r\n");
            QVERIFY(multipart.contains(beklenen));
        }
        // The form closed: the create succeeded.
        QTRY_VERIFY(!byName(win(), QStringLiteral("Soyad")));
    }

    // Saves an edited child after clearing one field, and checks what becomes of the cleared, the
    // untouched and the unrecognised values.
    void editSendsClearedFields()
    {
        openPage(liste({cocuk(4, "Mert", "Koç",
                              {{"alerjiler", "Süt"}, {"notlar", "Not"}, {"kan_grubu", "A RH+"}, {"cinsiyet", "erkek"},
                               {"acil_telefon", "0 532 123 45 67"}, {"dogum_tarihi", "2022-05-01"}})}));
        fake().on("POST", QStringLiteral("cocuklar/update"), R::ok());
        clickRow(0, true);
        QTRY_VERIFY(byName(win(), QStringLiteral("Soyad")));
        // The stored number is shown as its ten digits; an unknown blood group is not chosen.
        QCOMPARE(fieldText(win(), QStringLiteral("Telefon")), QStringLiteral("5321234567"));
        QCOMPARE(fieldText(win(), QStringLiteral("Doğum Tarihi")), QStringLiteral("01.05.2022"));
        auto *alerji = byName<QPlainTextEdit>(win(), QStringLiteral("Alerjiler"));
        QVERIFY(alerji);
        alerji->clear();
        QVERIFY(click(win(), QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(QStringLiteral("cocuklar/update")).size(), 1);
        const json::object body = govdeOf(requests(QStringLiteral("cocuklar/update")).first());
        QCOMPARE(body.at("id").as_int64(), 4);
        // A cleared field is sent as an empty string, where a new child would leave the key out;
        // otherwise the server could not tell that it was emptied.
        QCOMPARE(body.at("alerjiler").as_string(), "");
        QCOMPARE(body.at("notlar").as_string(), "Not");
        QCOMPARE(body.at("acil_telefon").as_string(), "5321234567");
        QCOMPARE(body.at("cinsiyet").as_string(), "erkek");
        // Shown as 01.05.2022 but sent back in ISO form, as it was received.
        QCOMPARE(body.at("dogum_tarihi").as_string(), "2022-05-01");
        // The key is left out and not sent empty: the user did not clear this value, the form just
        // had no choice for it.
        QVERIFY(!body.contains("kan_grubu"));
        // The write dropped every cached children list and reloaded.
        QTRY_COMPARE(requests(kList).size(), 2);
    }

    void failedSaveKeepsTheForm()
    {
        openPage(liste({cocuk(4, "Mert", "Koç")}));
        fake().on("POST", QStringLiteral("cocuklar/update"), R::fail(QStringLiteral("Kayıt kilitli")));
        clickRow(0, true);
        QTRY_VERIFY(byName(win(), QStringLiteral("Soyad")));
        QVERIFY(type(win(), QStringLiteral("Ad"), QStringLiteral("Mertcan")));
        QVERIFY(click(win(), QStringLiteral("Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Kayıt kilitli")));
        // What was typed survives the failure, so the user can try again without entering it anew.
        QCOMPARE(fieldText(win(), QStringLiteral("Ad")), QStringLiteral("Mertcan"));
        // Polled, because the button may come back slightly after the message appears.
        QTRY_VERIFY(byName(win(), QStringLiteral("Kaydet"))->isEnabled());
        // A failed write changes nothing on the server, so the list is not loaded again.
        QCOMPARE(requests(kList).size(), 1);
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("onay");
        QTest::newRow("Vazgeç keeps the child") << false;
        QTest::newRow("Sil deletes") << true;
    }
    void deleteAsksFirst()
    {
        QFETCH(bool, onay);
        openPage(liste({cocuk(4, "Mert", "Koç"), cocuk(5, "Ela", "Şahin")}));
        fake().on("POST", QStringLiteral("cocuklar/delete"), R::ok());
        // Sorted by name Ela is row 0 and Mert row 1, although Mert was served first.
        clickRow(1, true);
        QTRY_VERIFY(byName(win(), QStringLiteral("Sil")));
        QVERIFY(click(win(), QStringLiteral("Sil")));
        QTRY_VERIFY(showsText(win(), QStringLiteral("Mert Koç listeden kaldırılacak.")));
        // The form's own "Sil" is still visible behind the confirmation, so the button has to be
        // looked up with clickLast.
        QVERIFY(clickLast(onay ? QStringLiteral("Sil") : QStringLiteral("Vazgeç")));
        m_app->settle(100);
        if (!onay) {
            QVERIFY(requests(QStringLiteral("cocuklar/delete")).isEmpty());
            // Declining closes the question but leaves the form open.
            QVERIFY(byName(win(), QStringLiteral("Soyad")));
            return;
        }
        QTRY_COMPARE(requests(QStringLiteral("cocuklar/delete")).size(), 1);
        QCOMPARE(govdeOf(requests(QStringLiteral("cocuklar/delete")).first()).at("id").as_int64(), 4);
        // The fake still answers with both children, so Mert's disappearance comes from the page's
        // own removal.
        QTRY_COMPARE(shownNames(), QStringList{"Ela Şahin"});
        // Removed locally: no list request follows.
        QCOMPARE(requests(kList).size(), 1);
    }

    void writesDropEveryCachedChildrenList()
    {
        openPage(liste({cocuk(4, "Mert", "Koç")}));
        // A list cached under another role's key, which this page does not show. It shares the
        // "cocuklar:" start of the key with the page's own entry.
        CacheService::write(QStringLiteral("cocuklar:ogretmen:sinif=2"), json::object{{"cocuklar", json::array{}}}, std::nullopt);
        // Makes sure the entry was really stored; otherwise its absence after the write would
        // prove nothing.
        QVERIFY(CacheService::readText(QStringLiteral("cocuklar:ogretmen:sinif=2")));
        fake().on("POST", QStringLiteral("cocuklar/update"), R::ok());
        QVERIFY(QCoro::waitFor(page()->controller().guncelle(4, json::object{{"ad", "Mert"}})));
        QVERIFY(!CacheService::readText(QStringLiteral("cocuklar:ogretmen:sinif=2")));
        // Compared without polling: guncelle has already reloaded the list by the time it
        // completes.
        QCOMPARE(requests(kList).size(), 2);
    }

    // ---- Opening a child and the shell's tab.

    void rowOpensTheChildPage()
    {
        fake().on("GET", QStringLiteral("kres/cocuk/ozet"), R::ok(json::object{{"cocuk", json::object{{"ad", "Ada"}}}}));
        openPage(liste({cocuk(1, "Ada", "Demir")}));
        clickRow(0);
        QTRY_VERIFY(m_app->window->findChild<KresCocukDetayView *>());
        QCOMPARE(m_app->window->findChild<KresCocukDetayView *>()->cocukId(), 1);
    }

    // From the keyboard: Return on the current row opens the child, whose page takes the focus
    // and is announced by its title (the child's name), not as an unnamed panel.
    void returnOnARowOpensTheChildPageByName()
    {
        fake().on("GET", QStringLiteral("kres/cocuk/ozet"), R::ok(json::object{{"cocuk", json::object{{"ad", "Ada"}}}}));
        openPage(liste({cocuk(1, "Ada", "Demir")}));
        // Without an active window QApplication::focusWidget() would stay null and the focus
        // checks below could not pass.
        QApplication::setActiveWindow(win());
        list()->setFocus(Qt::TabFocusReason);
        // Down makes a row current, so that Return has a child to open.
        QTest::keyClick(list(), Qt::Key_Down);
        QTest::keyClick(list(), Qt::Key_Return);
        QTRY_VERIFY(m_app->window->findChild<KresCocukDetayView *>());
        auto *detay = m_app->window->findChild<KresCocukDetayView *>();
        // The focus may rest on the page or on something inside it, and can be null for a moment
        // while the pages change.
        QTRY_VERIFY(QApplication::focusWidget() && (QApplication::focusWidget() == detay || detay->isAncestorOf(QApplication::focusWidget())));
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
        QVERIFY(a);
        // The summary reply holds just "Ada", so the last name must come from the row that was
        // opened.
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Ada Demir"));
    }

    void childrenTabShowsTheList()
    {
        fake().on("GET", kList, R::ok(liste({cocuk(1, "Ada", "Demir")})));
        QVERIFY(signIn(QStringLiteral("kres")));
        m_app->settle();
        auto *home = qobject_cast<KresHomeView *>(m_app->page());
        QVERIFY(home);
        home->onSelect(int(KresPage::cocuklar));
        QTRY_VERIFY(page());
        QTRY_COMPARE(shownNames(), QStringList{"Ada Demir"});
        // The text of a section that is not open yet must not appear in place of the list.
        QVERIFY(!showsText(m_app->window.get(), QStringLiteral("Bu bölüm henüz kullanıma açılmadı.")));
    }
};

// Provides main with a QApplication. The moc file is included below because the Q_OBJECT class is
// declared in this source file and not in a header.
QTEST_MAIN(tst_KresCocuklar)
#include "tst_kres_cocuklar.moc"
