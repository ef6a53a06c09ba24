// The bus service page in the real window against the fake backend: the first loads, the
// route, vehicle and driver forms (cleared values, refused input, a refused save), the route's
// children sheet and boarding dialog, and the daily log's day.
#include "app/core/ui/app_text.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "kayit_sayfa.h"
#include "platform/reactive/di.h"

#include "app/core/maps/app_map_view.h"
#include "app/core/shell/adaptive_shell.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/components/app_form_text_field.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/app_time_field.h"
#include "app/modules/kres/controllers/kres_servis_controller.h"
#include "app/modules/kres/views/kres_home_view.h"
#include "app/modules/kres/views/kres_islemler_view.h"
#include "app/modules/kres/views/kres_servis_view.h"
#include "app/core/theme/app_theme_context.h"
#include "app/routes/kres/kres_routes.h"

#include <QDate>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// The same path constant registers the fake answer and counts the requests afterwards, so a stub
// and its check can't drift apart in spelling.
const QString kGuzergah = QStringLiteral("servis/guzergah_list.php");
const QString kArac = QStringLiteral("servis/araclar_list.php");
const QString kSofor = QStringLiteral("servis/soforler_list.php");
const QString kLogList = QStringLiteral("servis/log_list.php");
const QString kCocukList = QStringLiteral("servis/cocuk_list.php");
const QString kCocuklar = QStringLiteral("cocuklar/list");

// One route row as the backend would list it. Its arac_id 3 and sofor_id 5 match the single
// vehicle and driver rows in temel(), so the edit form can find both in its choice boxes. The
// departure carries seconds ("07:30:00") and there is no arrival at all; tests rely on both facts.
json::object guzergah()
{
    return {{"id", 1},          {"ad", "Kadıköy - Moda"}, {"bolge", "Moda"},       {"yon", "sabah"},
            {"arac_id", 3},     {"sofor_id", 5},          {"arac_plaka", "34 PBK 012"}, {"sofor_ad", "Hasan Çelik"},
            {"kalkis_saati", "07:30:00"}, {"cocuk_sayisi", 2}, {"aktif", 1}};
}

// Answers the four lists the page asks for on opening. Call it before open(), since the requests
// go out as the page comes up. A test that needs another answer registers it after this call,
// because a later registration for the same method and path takes the place of the earlier one.
// The route's child list is not answered here, so tests that open it add their own.
void temel(FakeBackend &f)
{
    f.on("GET", kGuzergah, R::ok(json::object{{"guzergahlar", json::array{guzergah()}}}));
    f.on("GET", kArac, R::ok(json::object{{"araclar", json::array{json::object{{"id", 3}, {"plaka", "34 PBK 012"}, {"kapasite", 16}}}}}));
    f.on("GET", kSofor, R::ok(json::object{{"soforler", json::array{json::object{{"id", 5}, {"ad_soyad", "Hasan Çelik"}, {"telefon", "05321112233"}}}}}));
    f.on("GET", kLogList, R::ok(json::object{{"kayitlar", json::array{}}}));
}
} // namespace

// Each test runs in a window and against a backend of its own: Qt Test calls init() and cleanup()
// around every test function and every data row, so stubs and request counts don't carry over. The
// usual path is temel(), then the test's own stubs, then open(), then a wait for the route's name
// as the sign that the lists have arrived. Dialogs are found by object name, and what the page
// sent is read back through requests().
class tst_KresServis : public QObject, KayitSayfa {
    Q_OBJECT

    KresServisYonetimView *open()
    {
        // Signs in with the kres role and lands on its home view. The service page is then reached
        // by running the rail entry's own tap action, so the test takes the same way in as a user.
        auto *home = qobject_cast<KresHomeView *>(m_app->openAs(QStringLiteral("kres"), AppRoutes::kresHome));
        if (!home) return nullptr;
        for (const NavDestination &d : KresIslemlerView::buildRailDestinations(home))
            if (d.label == QStringLiteral("Servis")) d.onTap();
        // The tap may build the page over several turns of the event loop, so the lookup waits for
        // things to settle. The result is null if the page did not come up.
        m_app->settle();
        return m_app->window->findChild<KresServisYonetimView *>();
    }

    // Opens the row menu of the item named kimin and picks an entry by keyboard. Entries count
    // from 0: entry 0 is Return alone, entry 1 is Down once and then Return. This holds only while
    // the popup opens with its first entry highlighted. On a route row, 0 opens the children sheet
    // and 1 the edit form.
    void menu(QWidget *page, const QString &kimin, int entry)
    {
        auto *m = byName<QAbstractButton>(page, QStringLiteral("İşlemler: ") + kimin);
        QVERIFY(m);
        m->setFocus();
        QTest::keyClick(m, Qt::Key_Space);
        // The popup appears only after the key press has been handled, so its arrival is waited
        // for before it is fetched and sent any keys.
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        for (int i = 0; i < entry; ++i) QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
    }

    // Picks an entry of a choice box by its visible text, as a user would. The checks inside
    // return from this helper only; the test is marked as failed, but the caller continues with
    // its next line.
    static void choose(QWidget *root, const QString &label, const QString &text)
    {
        auto *box = byName<QComboBox>(root, label);
        QVERIFY(box);
        const int i = box->findText(text);
        // findText gives -1 for a missing entry. Passing that on would empty the selection, so it
        // stops here and prints the text that was looked for.
        QVERIFY2(i >= 0, qPrintable(text));
        box->setCurrentIndex(i);
        // setCurrentIndex changes the selection but doesn't emit activated, which Qt keeps for
        // choices made by the user. It is emitted by hand so that code listening for a user's
        // choice runs too.
        Q_EMIT box->activated(i);
    }

private Q_SLOTS:
    // The session is set up once for the whole class, while the window and the backend are started
    // and ended for each test.
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    void cleanup() { bitir(); }

    // Opening the page asks for the four lists once, the log for today, and counts them.
    void opensWithTodaysLists()
    {
        temel(fake());
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Kadıköy - Moda")));
        // This compares without waiting, so all four requests must already have gone out by the
        // time the route's name is visible, and none may have been repeated.
        for (const QString &p : {kGuzergah, kArac, kSofor, kLogList}) QCOMPARE(requests(p).size(), 1);
        QCOMPARE(requests(kLogList).first().queryValue(QStringLiteral("tarih")), QDate::currentDate().toString(Qt::ISODate));
        QTRY_COMPARE(tile(page, "servisGuzergahSayisi"), QStringLiteral("1"));
        // The departure "07:30:00" is shown without its seconds, and the side after the arrow is
        // blank because the fixture route has no arrival time.
        QVERIFY(showsText(page, QStringLiteral("07:30 →      ")));
    }

    // A failed list is an error with a retry, and the figures stay hidden instead of reading 0.
    void failedLoadIsNotZero()
    {
        temel(fake());
        // Registered after temel() so that it replaces the good route list; the other three lists
        // still load normally.
        fake().on("GET", kGuzergah, R::fail(QStringLiteral("Sunucu hatası"), 500));
        auto *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("Güzergahlar yüklenemedi")));
        auto *figure = page->findChild<AppStatCard *>(QStringLiteral("servisGuzergahSayisi"));
        // Either outcome is accepted: the card was not built, or it exists but is hidden.
        // isVisibleTo asks about the card relative to the page, so the answer doesn't depend on
        // whether the window itself is on screen.
        QVERIFY(!figure || !figure->isVisibleTo(page));
    }

    // Editing a route and clearing its region and its vehicle or driver clears them on the
    // backend; the other choice keeps its stored value.
    void routeFormSendsClearedValues_data()
    {
        // secim is the label of the choice box that gets unassigned, bosAlan the JSON key that
        // must then be null, and doluAlan with doluDeger the other key and the stored id it must
        // keep.
        QTest::addColumn<QString>("secim");
        QTest::addColumn<QString>("bosAlan");
        QTest::addColumn<QString>("doluAlan");
        QTest::addColumn<int>("doluDeger");
        // Here the vehicle is taken off: arac_id goes out as null while sofor_id is still 5. The
        // next row is the mirror image, with arac_id staying 3.
        QTest::newRow("vehicle unassigned") << "Araç" << "arac_id" << "sofor_id" << 5;
        QTest::newRow("driver unassigned") << "Şoför" << "sofor_id" << "arac_id" << 3;
    }
    void routeFormSendsClearedValues()
    {
        QFETCH(QString, secim);
        QFETCH(QString, bosAlan);
        QFETCH(QString, doluAlan);
        QFETCH(int, doluDeger);
        temel(fake());
        fake().on("POST", QStringLiteral("servis/guzergah_kaydet.php"), R::ok());
        auto *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("Kadıköy - Moda")));
        menu(page, QStringLiteral("Kadıköy - Moda"), 1);
        QTRY_VERIFY(modal("guzergahFormu"));
        // The stored "07:30:00" must reach the field as "07:30", the form in which the field takes
        // a time and in which it is sent back below.
        QCOMPARE(fieldText(modal("guzergahFormu"), QStringLiteral("Kalkış (HH:MM)")), QStringLiteral("07:30"));
        // Typing an empty string empties the field. The region was "Moda" before, so the empty
        // value in the request can only come from this step.
        QVERIFY(typeText(modal("guzergahFormu"), QStringLiteral("Bölge / Mahalle"), QString()));
        choose(modal("guzergahFormu"), secim, QStringLiteral("— Atanmadı —"));
        QVERIFY(click(modal("guzergahFormu"), QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(QStringLiteral("servis/guzergah_kaydet.php")).size(), 1);
        const json::object body = requests(QStringLiteral("servis/guzergah_kaydet.php")).first().jsonObject();
        // The two kinds of clearing look different on the wire: an emptied text is sent as an
        // empty string, an unassigned vehicle or driver as null. The keys must be present in both
        // cases, since at() throws on a missing one.
        QCOMPARE(body.at("bolge"), json::value(""));
        QVERIFY(body.at(bosAlan.toStdString()).is_null());
        QCOMPARE(body.at(doluAlan.toStdString()), json::value(doluDeger));
        // The departure was not touched, yet it is sent along, so a save carries the whole form
        // and not just the changes.
        QCOMPARE(body.at("kalkis_saati"), json::value("07:30"));
        // An accepted save closes the dialog by itself; the refused saves in
        // formsRefuseAndKeepInput leave it open.
        QTRY_VERIFY(!modal("guzergahFormu"));
    }

    // What a form refuses is never sent, and a refused save keeps the dialog with its input.
    void formsRefuseAndKeepInput_data()
    {
        // acan is the text of the button that opens the dialog, form the dialog's object name and
        // path the save endpoint. alanlar and degerler run in parallel: value i is typed into
        // field i. The field a row is about must come last, because only the last one is read back
        // at the end. gonderilir says whether a request is expected.
        QTest::addColumn<QString>("acan");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("alanlar");
        QTest::addColumn<QStringList>("degerler");
        QTest::addColumn<bool>("gonderilir");
        const QString g = QStringLiteral("servis/guzergah_kaydet.php");
        const QString a = QStringLiteral("servis/araclar_kaydet.php");
        const QString s = QStringLiteral("servis/soforler_kaydet.php");
        // "8:1" has a single minute digit, so it can't be told whether 8:10 or 8:01 was meant. A
        // single hour digit is fine: "8:15" is accepted in logFormFollowsTheChosenRoute.
        QTest::newRow("route time unfinished") << "Yeni Güzergah" << "guzergahFormu" << g
                                               << QStringList{"Güzergah Adı", "Kalkış (HH:MM)"} << QStringList{"Ataşehir", "8:1"} << false;
        QTest::newRow("route time out of range") << "Yeni Güzergah" << "guzergahFormu" << g
                                                 << QStringList{"Güzergah Adı", "Varış (HH:MM)"} << QStringList{"Ataşehir", "25:00"} << false;
        // The input is acceptable here, so the request goes out and the refusal comes from the
        // backend's answer.
        QTest::newRow("route refused by backend") << "Yeni Güzergah" << "guzergahFormu" << g
                                                  << QStringList{"Güzergah Adı"} << QStringList{"Ataşehir"} << true;
        // The dotted form itself is accepted, as vehicleDatesSentAsDates shows with 30.06.2025.
        // This one is refused because February has no 31st day.
        QTest::newRow("vehicle date typed the Turkish way") << "Yeni Araç" << "aracFormu" << a
                                                            << QStringList{"Plaka", "Muayene (yyyy-MM-dd)"} << QStringList{"34 ab 1", "31.02.2025"} << false;
        // "16,5" is a fraction written with a decimal comma. It has to be refused as a whole, not
        // cut down to 16.
        QTest::newRow("vehicle capacity not whole") << "Yeni Araç" << "aracFormu" << a
                                                    << QStringList{"Plaka", "Kapasite"} << QStringList{"34 ab 1", "16,5"} << false;
        QTest::newRow("vehicle refused by backend") << "Yeni Araç" << "aracFormu" << a
                                                    << QStringList{"Plaka"} << QStringList{"34 ab 1"} << true;
        // "abc" is one character short of the minimum of four that the field's label states. Name
        // and phone are filled in so that the password is the only thing left to refuse.
        QTest::newRow("driver short password") << "Yeni Şoför" << "soforFormu" << s
                                               << QStringList{"Ad Soyad", "Telefon", "Şifre (giriş için, en az 4 hane)"}
                                               << QStringList{"Ali Kaya", "05320000000", "abc"} << false;
        QTest::newRow("driver identity not 11 digits") << "Yeni Şoför" << "soforFormu" << s
                                                       << QStringList{"Ad Soyad", "TC No (11 hane)"} << QStringList{"Ali Kaya", "1234"} << false;
        // The date has the right shape but names a day that doesn't exist, so checking the pattern
        // alone would let it through.
        QTest::newRow("driver licence date not a date") << "Yeni Şoför" << "soforFormu" << s
                                                        << QStringList{"Ad Soyad", "Ehliyet Tarihi"} << QStringList{"Ali Kaya", "30.02.2025"} << false;
        QTest::newRow("driver refused by backend") << "Yeni Şoför" << "soforFormu" << s
                                                   << QStringList{"Ad Soyad"} << QStringList{"Ali Kaya"} << true;
        const QString l = QStringLiteral("servis/log_kaydet.php");
        // The minutes are valid; it is the hour 24 that lies outside 0 to 23.
        QTest::newRow("log time out of range") << "Yeni Kayıt" << "logFormu" << l
                                               << QStringList{"Saat (HH:MM)"} << QStringList{"24:30"} << false;
        QTest::newRow("log refused by backend") << "Yeni Kayıt" << "logFormu" << l
                                                << QStringList{"Saat (HH:MM)"} << QStringList{"08:05"} << true;
    }
    void formsRefuseAndKeepInput()
    {
        QFETCH(QString, acan);
        QFETCH(QString, form);
        QFETCH(QString, path);
        QFETCH(QStringList, alanlar);
        QFETCH(QStringList, degerler);
        QFETCH(bool, gonderilir);
        temel(fake());
        // The refusal is registered for every row, including those where nothing should be sent.
        // If such a form did send, the request would still be recorded and the count below would
        // show it.
        fake().on("POST", path, R::fail(QStringLiteral("Kayıt reddedildi")));
        auto *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("Kadıköy - Moda")));
        // The page starts on the routes, so only the other three forms need a change of tab before
        // their opening button exists.
        if (form == QLatin1String("aracFormu")) page->sekmeSec(QStringLiteral("Araçlar"));
        if (form == QLatin1String("soforFormu")) page->sekmeSec(QStringLiteral("Şoförler"));
        if (form == QLatin1String("logFormu")) {
            // The log dialog loads the children of its route, so the answer has to be in place
            // before the tab and the dialog are opened.
            fake().on("GET", kCocukList, R::ok(json::object{{"cocuklar", json::array{json::object{
                                                                 {"cocuk_id", 9}, {"cocuk_ad", "Ela"}, {"cocuk_soyad", "Demir"}}}}}));
            page->sekmeSec(QStringLiteral("Günlük Log"));
        }
        QTRY_VERIFY(showsText(page, acan));
        QVERIFY(click(page, acan));
        // The byte array is kept in a local because modal() takes a plain char pointer, which
        // stays valid only as long as the array lives.
        const QByteArray name = form.toUtf8();
        QTRY_VERIFY(modal(name.constData()));
        // The log form sends only once its child list is there.
        if (form == QLatin1String("logFormu")) QTRY_VERIFY(byName<QComboBox>(modal(name.constData()), QStringLiteral("Çocuk")));
        // The dialog is looked up again for each field instead of being held, so a dialog that
        // closed early shows up as a failed check and not as a dangling pointer.
        for (int i = 0; i < alanlar.size(); ++i) QVERIFY(typeText(modal(name.constData()), alanlar.at(i), degerler.at(i)));
        QVERIFY(click(modal(name.constData()), QStringLiteral("Kaydet")));
        if (gonderilir) {
            QTRY_COMPARE(requests(path).size(), 1);
            QTRY_VERIFY(toastShows(QStringLiteral("Kayıt reddedildi")));
        } else {
            // There is no event to wait for when nothing should happen. Settling first gives a
            // request the chance to go out, so that the count of 0 means something.
            m_app->settle();
            QCOMPARE(requests(path).size(), 0);
        }
        QVERIFY(modal(name.constData()));
        // The text must be exactly what was typed, with no tidying. For the vehicle refused by the
        // backend that means "34 ab 1" is still in the box in small letters, though a plate is
        // sent in capitals.
        QCOMPARE(fieldText(modal(name.constData()), alanlar.last()), degerler.last());
    }

    // The route form's refusals stand under their fields (and in the warning), each field's
    // own, and typing into a refused field takes its refusal away; nothing is sent.
    void routeRefusalsUnderTheField()
    {
        temel(fake());
        auto *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("Kadıköy - Moda")));
        QVERIFY(click(page, QStringLiteral("Yeni Güzergah")));
        QTRY_VERIFY(modal("guzergahFormu"));
        // The pointer can be held for the whole test, since no save succeeds here and the dialog
        // therefore stays open.
        QWidget *f = modal("guzergahFormu");
        // Only the arrival is typed and the name stays empty, so the first press of "Kaydet" meets
        // two refusals at once.
        QVERIFY(typeText(f, QStringLiteral("Varış (HH:MM)"), QStringLiteral("25:00")));
        QVERIFY(click(f, QStringLiteral("Kaydet")));
        auto *ad = byName<AppFormTextField>(f, QStringLiteral("Güzergah Adı"));
        QVERIFY(ad);
        QCOMPARE(ad->errorText(), std::optional<QString>(QStringLiteral("Güzergah adı zorunlu")));
        // With two fields refused, the warning names the missing name first; the arrival gets its
        // turn only after the name is given.
        QTRY_VERIFY(toastShows(QStringLiteral("Güzergah adı zorunlu")));
        QVERIFY(typeText(f, QStringLiteral("Güzergah Adı"), QStringLiteral("Ataşehir")));
        // The refusal must be gone as nullopt, not left as an empty text. It is taken away by the
        // typing itself, before the form is submitted again.
        QCOMPARE(ad->errorText(), std::nullopt);
        // With the name given, the unfinished arrival is what the warning names.
        QVERIFY(click(f, QStringLiteral("Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Varış: Saati SS:DD biçiminde girin (ör. 08:15)")));
        m_app->settle();
        QCOMPARE(requests(QStringLiteral("servis/guzergah_kaydet.php")).size(), 0);
    }

    // A vehicle's dates typed as 30.06.2025 are sent as the calendar date they name, and the
    // plate in capitals.
    void vehicleDatesSentAsDates()
    {
        temel(fake());
        fake().on("POST", QStringLiteral("servis/araclar_kaydet.php"), R::ok());
        auto *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("Kadıköy - Moda")));
        page->sekmeSec(QStringLiteral("Araçlar"));
        QTRY_VERIFY(showsText(page, QStringLiteral("Yeni Araç")));
        QVERIFY(click(page, QStringLiteral("Yeni Araç")));
        QTRY_VERIFY(modal("aracFormu"));
        // The plate is typed with spaces around it and in small letters. " 34 abc 12 " must be
        // sent as "34 ABC 12": trimmed at the ends, raised to capitals, with the inner spaces
        // kept.
        QVERIFY(typeText(modal("aracFormu"), QStringLiteral("Plaka"), QStringLiteral(" 34 abc 12 ")));
        // The label names yyyy-MM-dd, but the day-first form is accepted as well and turned round
        // before sending, from 30.06.2025 to "2025-06-30".
        QVERIFY(typeText(modal("aracFormu"), QStringLiteral("Muayene (yyyy-MM-dd)"), QStringLiteral("30.06.2025")));
        QVERIFY(click(modal("aracFormu"), QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(QStringLiteral("servis/araclar_kaydet.php")).size(), 1);
        const json::object body = requests(QStringLiteral("servis/araclar_kaydet.php")).first().jsonObject();
        QCOMPARE(body.at("plaka"), json::value("34 ABC 12"));
        QCOMPARE(body.at("muayene_tarihi"), json::value("2025-06-30"));
        // The test never fills in the capacity, so 16 is what the form of a new vehicle starts
        // with. It is sent as a number; the text "16" would fail the comparison.
        QCOMPARE(body.at("kapasite"), json::value(16));
        QTRY_VERIFY(!modal("aracFormu"));
    }

    // A failed list of the route's children is an error with a retry: nobody is offered under
    // "Eklenebilir", so no child on the route can be "added" over its boarding data.
    void failedRouteChildrenIsAnError()
    {
        temel(fake());
        // The failure has an empty message, so the text expected below is the page's own and not
        // one passed on from the backend.
        fake().on("GET", kCocukList, R::fail(QString(), 500));
        // The list of all children does load and contains Ela. Without a child to offer, the
        // checks that nobody is offered would pass for the wrong reason.
        fake().on("GET", kCocuklar, R::ok(json::object{{"cocuklar", json::array{json::object{{"id", 9}, {"ad", "Ela"}, {"soyad", "Demir"}}}}}));
        auto *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("Kadıköy - Moda")));
        menu(page, QStringLiteral("Kadıköy - Moda"), 0);
        QTRY_VERIFY(modal("guzergahCocuklari"));
        // The error is waited for before the two checks for absence. Asked any earlier, they would
        // pass simply because the sheet was still loading.
        QTRY_VERIFY(showsText(modal("guzergahCocuklari"), QStringLiteral("Güzergahın çocukları yüklenemedi")));
        QVERIFY(!showsText(modal("guzergahCocuklari"), QStringLiteral("Eklenebilir")));
        QVERIFY(!byName<QAbstractButton>(modal("guzergahCocuklari"), QStringLiteral("Ekle: Ela Demir")));
    }

    // Taking a child off asks first; rewriting the boarding data keeps the child's place and ride
    // type and clears what the user emptied.
    void childRemovalAndBoardingRewrite()
    {
        temel(fake());
        // The row's own id is 40 and the child's is 9. It has a boarding place, a time with
        // seconds and a position, so each of them can be seen kept or cleared below, but neither
        // sira nor tip.
        fake().on("GET", kCocukList, R::ok(json::object{{"cocuklar", json::array{json::object{
                                                             {"id", 40}, {"cocuk_id", 9}, {"cocuk_ad", "Ela"}, {"cocuk_soyad", "Demir"},
                                                             {"binme_noktasi", "Moda Cd. 40"}, {"binme_saati", "07:50:00"},
                                                             {"binme_lat", 40.985}, {"binme_lng", 29.027}}}}}));
        fake().on("GET", kCocuklar, R::ok(json::object{{"cocuklar", json::array{json::object{{"id", 9}, {"ad", "Ela"}, {"soyad", "Demir"}}}}}));
        fake().on("POST", QStringLiteral("servis/cocuk_ekle.php"), R::ok());
        fake().on("POST", QStringLiteral("servis/cocuk_cikar.php"), R::ok());
        auto *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("Kadıköy - Moda")));
        menu(page, QStringLiteral("Kadıköy - Moda"), 0);
        QTRY_VERIFY(modal("guzergahCocuklari"));
        QTRY_VERIFY(byName<QAbstractButton>(modal("guzergahCocuklari"), QStringLiteral("Çıkar: Ela Demir")));
        // The first press may only bring up the question. The count is checked twice, before the
        // question is answered and after it is declined, and must be 0 both times.
        QVERIFY(click(modal("guzergahCocuklari"), QStringLiteral("Çıkar: Ela Demir")));
        m_app->settle();
        QCOMPARE(requests(QStringLiteral("servis/cocuk_cikar.php")).size(), 0);
        // The question's cancel button may carry either of two labels. The expression is tried
        // again until one of the clicks lands, and the search starts at the window because the
        // question is not part of the children sheet.
        QTRY_VERIFY(click(m_app->window.get(), QStringLiteral("Vazgeç")) || click(m_app->window.get(), QStringLiteral("İptal")));
        m_app->settle();
        QCOMPARE(requests(QStringLiteral("servis/cocuk_cikar.php")).size(), 0);

        QVERIFY(click(modal("guzergahCocuklari"), QStringLiteral("Binme noktası / saat: Ela Demir")));
        QTRY_VERIFY(modal("binmeFormu"));
        // The stored position is shown with five decimals, so 40.985 reads 40.98500 and 29.027
        // reads 29.02700.
        QVERIFY(showsText(modal("binmeFormu"), QStringLiteral("Seçilen: 40.98500, 29.02700")));
        QVERIFY(typeText(modal("binmeFormu"), QStringLiteral("Binme Noktası (adres/tarif)"), QString()));
        QVERIFY(click(modal("binmeFormu"), QStringLiteral("Konumu temizle")));
        QVERIFY(click(modal("binmeFormu"), QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(QStringLiteral("servis/cocuk_ekle.php")).size(), 1);
        const json::object body = requests(QStringLiteral("servis/cocuk_ekle.php")).first().jsonObject();
        // Both keys must be left out altogether. The same endpoint serves a first add, which does
        // send them as 0 and "her_iki" (see addPressedTwiceSendsOnce), so reusing that request
        // here would overwrite the child's place and ride type with those defaults.
        QVERIFY(!body.contains("sira"));
        QVERIFY(!body.contains("tip"));
        QCOMPARE(body.at("binme_noktasi"), json::value(""));
        // The time was not touched and keeps its value, losing only the seconds: "07:50:00"
        // becomes "07:50".
        QCOMPARE(body.at("binme_saati"), json::value("07:50"));
        // Clearing the position sets both halves to null while the keys stay in the request;
        // leaving them out would not say that the user removed the position.
        QVERIFY(body.at("binme_lat").is_null());
        QVERIFY(body.at("binme_lng").is_null());
    }

    // The boarding dialog sends a time only as hours and minutes, and a refused save keeps the
    // dialog with what was typed.
    void boardingFormRefusesAndKeeps_data()
    {
        // saat is what gets typed, gonderilen what the request must contain. In the rows with
        // gonderilir false, gonderilen is not looked at.
        QTest::addColumn<QString>("saat");
        QTest::addColumn<bool>("gonderilir");
        QTest::addColumn<QString>("gonderilen");
        QTest::newRow("time unfinished") << "8:1" << false << "";
        QTest::newRow("time out of range") << "24:10" << false << "";
        // A dot counts as a separator, and the hour is padded to two digits.
        QTest::newRow("time with a dot") << "8.05" << true << "08:05";
        // Without a separator the last two digits are the minutes, so "805" splits into 8 and 05.
        QTest::newRow("time without a separator") << "805" << true << "08:05";
        // An emptied time is valid input and is sent as an empty string, so the stored 07:50 can
        // be removed.
        QTest::newRow("time cleared") << "" << true << "";
        QTest::newRow("refused by backend") << "8:05" << true << "08:05";
    }
    void boardingFormRefusesAndKeeps()
    {
        QFETCH(QString, saat);
        QFETCH(bool, gonderilir);
        QFETCH(QString, gonderilen);
        temel(fake());
        fake().on("GET", kCocukList, R::ok(json::object{{"cocuklar", json::array{json::object{
                                                             {"id", 40}, {"cocuk_id", 9}, {"cocuk_ad", "Ela"}, {"cocuk_soyad", "Demir"},
                                                             {"binme_noktasi", "Moda Cd. 40"}, {"binme_saati", "07:50:00"}}}}}));
        fake().on("GET", kCocuklar, R::ok(json::object{{"cocuklar", json::array{json::object{{"id", 9}, {"ad", "Ela"}, {"soyad", "Demir"}}}}}));
        // The backend refuses in every row, not just the last one. That keeps the dialog open
        // wherever a request was sent, so the checks after the branch can be the same for all
        // rows.
        fake().on("POST", QStringLiteral("servis/cocuk_ekle.php"), R::fail(QStringLiteral("Kayıt reddedildi")));
        auto *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("Kadıköy - Moda")));
        menu(page, QStringLiteral("Kadıköy - Moda"), 0);
        QTRY_VERIFY(modal("guzergahCocuklari"));
        QTRY_VERIFY(byName<QAbstractButton>(modal("guzergahCocuklari"), QStringLiteral("Binme noktası / saat: Ela Demir")));
        QVERIFY(click(modal("guzergahCocuklari"), QStringLiteral("Binme noktası / saat: Ela Demir")));
        QTRY_VERIFY(modal("binmeFormu"));
        QVERIFY(typeText(modal("binmeFormu"), QStringLiteral("Binme Saati (HH:MM)"), saat));
        QVERIFY(click(modal("binmeFormu"), QStringLiteral("Kaydet")));
        if (gonderilir) {
            QTRY_COMPARE(requests(QStringLiteral("servis/cocuk_ekle.php")).size(), 1);
            // The value is compared as text, so the time must go out already padded; "8:05" would
            // not do.
            QCOMPARE(requests(QStringLiteral("servis/cocuk_ekle.php")).first().jsonObject().at("binme_saati"),
                     json::value(gonderilen.toStdString()));
            QTRY_VERIFY(toastShows(QStringLiteral("Kayıt reddedildi")));
        } else {
            m_app->settle();
            QCOMPARE(requests(QStringLiteral("servis/cocuk_ekle.php")).size(), 0);
        }
        QVERIFY(modal("binmeFormu"));
        // An accepted time may be written out in full as the box loses the focus; a refused one stays as typed.
        const QString kalan = fieldText(modal("binmeFormu"), QStringLiteral("Binme Saati (HH:MM)"));
        // Both sides go through the parser, so "8:05" and "08:05" count as the same time. A
        // refused entry is compared letter for letter, because the user has to find it unchanged
        // to correct it.
        if (gonderilir)
            QCOMPARE(AppTimeField::parse(kalan), AppTimeField::parse(gonderilen));
        else
            QCOMPARE(kalan, saat);
    }

    // Another day's failed log is an error under that day, never the previous day's rows.
    void logOfAnotherDayNeverShowsTheOld()
    {
        temel(fake());
        // The answers are used in the order they are asked for: the first request, made as the
        // page opens, gets Ela's row, and the next one gets the failure.
        fake().on("GET", kLogList, R::ok(json::object{{"kayitlar", json::array{json::object{
                                                            {"id", 1}, {"guzergah_id", 1}, {"cocuk_ad", "Ela"}, {"cocuk_soyad", "Demir"},
                                                            {"durum", "alindi"}, {"yon", "sabah"}, {"guzergah_ad", "Kadıköy - Moda"}}}}}))
            .then(R::fail(QStringLiteral("Sunucu hatası"), 500));
        auto *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("Kadıköy - Moda")));
        page->sekmeSec(QStringLiteral("Günlük Log"));
        // The old row must be on screen before the day changes, or its absence at the end would
        // prove nothing.
        QTRY_VERIFY(showsText(page, QStringLiteral("Ela Demir")));
        auto &c = page->controller();
        c.spawn(c.tarihiDegistir(QDate::currentDate().addDays(-1)));
        // The second request has to be for yesterday. Its date is read from the query, so a reload
        // of the same day would be noticed.
        QTRY_COMPARE(requests(kLogList).size(), 2);
        QCOMPARE(requests(kLogList).last().queryValue(QStringLiteral("tarih")), QDate::currentDate().addDays(-1).toString(Qt::ISODate));
        // The error is waited for first; the check that follows then looks at the final state of
        // the new day and not at a moment in between.
        QTRY_VERIFY(showsText(page, QStringLiteral("Servis kayıtları yüklenemedi")));
        QVERIFY(!showsText(page, QStringLiteral("Ela Demir")));
    }

    // A log state the page has no colour for wears the muted text colour, readable on the
    // dark card (the secondary text colour is near-white there).
    void unknownLogStateIsMuted_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void unknownLogStateIsMuted()
    {
        QFETCH(bool, dark);
        temel(fake());
        // "bekliyor" is the state the page has no colour for. It is still shown, with its raw text
        // as the badge's label, and that is how the badge is found below.
        fake().on("GET", kLogList, R::ok(json::object{{"kayitlar", json::array{json::object{
                                                            {"id", 1}, {"guzergah_id", 1}, {"cocuk_ad", "Ela"}, {"cocuk_soyad", "Demir"},
                                                            {"durum", "bekliyor"}, {"yon", "sabah"}, {"guzergah_ad", "Kadıköy - Moda"}}}}}));
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(showsText(page, QStringLiteral("Kadıköy - Moda")));
        useTheme(dark, AppRole::kres);
        // A failed check returns from the test at once. The guard puts the light theme back on
        // that way out too, so that later tests don't run in the dark one.
        const auto backToLight = qScopeGuard([] { useTheme(false, AppRole::misafir); });
        page->sekmeSec(QStringLiteral("Günlük Log"));
        QTRY_VERIFY(showsText(page, QStringLiteral("Ela Demir")));
        AppStatusBadge *badge = nullptr;
        for (auto *b : page->findChildren<AppStatusBadge *>())
            if (b->label() == QStringLiteral("bekliyor")) badge = b;
        QVERIFY(badge);
        // The expected colour is taken from the theme in force at the badge itself, so one
        // comparison serves both the light and the dark row.
        QCOMPARE(badge->color(), AppThemeContext(badge).colors().textTertiary);
        // Confirms that the theme switch reached the badge. Otherwise the dark row could pass
        // while still measuring the light palette.
        QCOMPARE(AppThemeContext(badge).isDark(), dark);
    }

    // An answer for the day chosen before lands on no day: the newer day's rows stay.
    void aLateAnswerForTheEarlierDayIsDropped()
    {
        temel(fake());
        const QString bugun = QDate::currentDate().toString(Qt::ISODate);
        // The answer depends on the day asked for: today gives Ela after 600 ms, any other day
        // gives Can at once. The answers thus arrive in the opposite order to the requests. The
        // date is captured by value because the handler runs later.
        fake().on("GET", kLogList, [bugun](const FakeBackend::Request &r) {
            const bool ilk = r.queryValue(QStringLiteral("tarih")) == bugun;
            const json::object k{{"id", ilk ? 1 : 2}, {"guzergah_id", 1}, {"cocuk_ad", ilk ? "Ela" : "Can"}, {"cocuk_soyad", ilk ? "Demir" : "Kaya"},
                                 {"durum", "alindi"}, {"yon", "sabah"}, {"guzergah_ad", "Kadıköy - Moda"}};
            const R reply = R::ok(json::object{{"kayitlar", json::array{k}}});
            return ilk ? reply.delayed(600) : reply;
        });
        auto *page = open();
        QVERIFY(page);
        auto &c = page->controller();
        // The day is changed straight after opening, without waiting for today's rows, so that
        // today's slow answer is still on its way.
        c.spawn(c.tarihiDegistir(QDate::currentDate().addDays(-1)));
        page->sekmeSec(QStringLiteral("Günlük Log"));
        QTRY_VERIFY(showsText(page, QStringLiteral("Can Kaya")));
        // 800 ms from here is longer than the 600 ms delay of the first answer, which started even
        // earlier. Without this pause the test would end before the late answer could do any harm.
        QTest::qWait(800);   // the earlier day's answer has come by now
        QVERIFY(showsText(page, QStringLiteral("Can Kaya")));
        QVERIFY(!showsText(page, QStringLiteral("Ela Demir")));
        // The selected day is checked as well as the rows: a late answer must not move the
        // selection back to its own day.
        QCOMPARE(c.seciliTarih.peek(), QDate::currentDate().addDays(-1));
    }

    // "Ekle" runs once while an add is under way.
    void addPressedTwiceSendsOnce()
    {
        temel(fake());
        // The route has no children yet, which is what puts Ela among those who can be added.
        fake().on("GET", kCocukList, R::ok(json::object{{"cocuklar", json::array{}}}));
        fake().on("GET", kCocuklar, R::ok(json::object{{"cocuklar", json::array{json::object{{"id", 9}, {"ad", "Ela"}, {"soyad", "Demir"}}}}}));
        // The request is left without an answer, so the first add is still running when the second
        // press comes.
        fake().hang("POST", QStringLiteral("servis/cocuk_ekle.php"));
        auto *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("Kadıköy - Moda")));
        menu(page, QStringLiteral("Kadıköy - Moda"), 0);
        QTRY_VERIFY(modal("guzergahCocuklari"));
        QTRY_VERIFY(byName<QAbstractButton>(modal("guzergahCocuklari"), QStringLiteral("Ekle: Ela Demir")));
        auto *ekle = byName<QAbstractButton>(modal("guzergahCocuklari"), QStringLiteral("Ekle: Ela Demir"));
        // Both clicks come one after the other with no event loop between them, so the guard
        // against a second add must already be in place when the first click returns.
        ekle->click();
        ekle->click();
        QTRY_COMPARE(requests(QStringLiteral("servis/cocuk_ekle.php")).size(), 1);
        // The wait above ends as soon as one request is seen. Settling and counting again catches
        // a second one that goes out a little later.
        m_app->settle();
        QCOMPARE(requests(QStringLiteral("servis/cocuk_ekle.php")).size(), 1);
        const json::object body = requests(QStringLiteral("servis/cocuk_ekle.php")).first().jsonObject();
        // A first add supplies the defaults itself, place 0 and both rides; the later rewrite of
        // the boarding data leaves them out.
        QCOMPARE(body.at("sira"), json::value(0));
        QCOMPARE(body.at("tip"), json::value("her_iki"));
    }

    // The report: a failed load is an error, not zero counters and "no records"; over capacity
    // is read however the backend spells yes.
    void report_data()
    {
        // The answers are written as raw JSON text so that each spelling of asim reaches the page
        // exactly as it stands here. shown is waited for, and notShown is checked after it.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("notShown");
        // The answer comes with status 200 like the others; the only sign of failure is success
        // being false in the body. Its message is empty, so the page has to find its own words.
        QTest::newRow("failed") << QByteArray(R"({"success":false,"message":""})") << "Rapor yüklenemedi" << "Bu dönemde servis kaydı yok";
        QTest::newRow("asim true") << QByteArray(R"({"success":true,"data":{"doluluk":[{"ad":"Moda","cocuk":18,"kapasite":16,"asim":true}]}})")
                                   << "Moda · kapasite aşımı" << "Rapor yüklenemedi";
        QTest::newRow("asim 1") << QByteArray(R"({"success":true,"data":{"doluluk":[{"ad":"Moda","cocuk":18,"kapasite":16,"asim":1}]}})")
                                << "Moda · kapasite aşımı" << "Rapor yüklenemedi";
        QTest::newRow("asim text 1") << QByteArray(R"({"success":true,"data":{"doluluk":[{"ad":"Moda","cocuk":18,"kapasite":16,"asim":"1"}]}})")
                                     << "Moda · kapasite aşımı" << "Rapor yüklenemedi";
        // 10 children for 16 seats is within capacity. notShown starts with "· " because the
        // expected sentence itself contains "kapasite aşımı"; the dot limits the search to the
        // label that follows a route's name.
        QTest::newRow("asim 0") << QByteArray(R"({"success":true,"data":{"doluluk":[{"ad":"Moda","cocuk":10,"kapasite":16,"asim":0}]}})")
                                << "Yaklaşan belge veya kapasite aşımı yok" << "· kapasite aşımı";
    }
    void report()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, shown);
        QFETCH(QString, notShown);
        temel(fake());
        fake().on("GET", QStringLiteral("servis/rapor.php"), 200, answer);
        fake().on("GET", QStringLiteral("servis/sefer_list.php"), R::ok(json::object{{"seferler", json::array{}}}));
        fake().on("GET", QStringLiteral("servis/arac_durum_list.php"), R::ok(json::object{{"kayitlar", json::array{}}}));
        auto *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("Kadıköy - Moda")));
        page->sekmeSec(QStringLiteral("Rapor"));
        QTRY_VERIFY(showsText(page, shown));
        QVERIFY(!showsText(page, notShown));
    }

    // The live map never passes old positions off as current: a failing poll says so, an
    // old position says so, and an older poll's late answer never replaces a newer one.
    void liveMapIsHonestAboutAge()
    {
        temel(fake());
        // Builds an answer with one bus. The route name in it marks which answer is on screen, and
        // zaman sets the age of the position.
        const auto bus = [](const char *ad, const QString &zaman) {
            return json::object{{"servisler", json::array{json::object{{"guzergah_id", 1}, {"guzergah_ad", ad}, {"lat", 40.98}, {"lng", 29.03},
                                                                        {"durum", "hareket_halinde"}, {"cocuk_sayisi", 3},
                                                                        {"updated_at", zaman.toStdString()}}}}};
        };
        const QString simdi = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // 900 seconds is 15 minutes back. The times are written without a zone, in the local time
        // of the machine running the test.
        const QString eski = QDateTime::currentDateTime().addSecs(-900).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // The slow answer carries the fresher position time and the quick one the old. So "Eski
        // Cevap" is late by the order of the polls and not by its timestamp, and comparing
        // timestamps alone would not drop it.
        const QByteArray yavas = QByteArray::fromStdString(json::serialize(json::object{{"success", true}, {"data", bus("Eski Cevap", simdi)}}));
        const QByteArray hizli = QByteArray::fromStdString(json::serialize(json::object{{"success", true}, {"data", bus("Yeni Cevap", eski)}}));
        // Three polls in order: the first is answered after 600 ms, the second at once, the third
        // fails.
        fake().on("GET", QStringLiteral("servis/canli_tum.php"), 200, yavas, {}, 600)
            .then(200, hizli)
            .then(R::fail(QStringLiteral("Bağlantı yok")));
        auto *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("Kadıköy - Moda")));
        page->sekmeSec(QStringLiteral("Canlı Harita"));
        // The first poll must have gone out before the second is started, because the fake answers
        // are handed out in the order of the requests.
        QTRY_COMPARE(requests(QStringLiteral("servis/canli_tum.php")).size(), 1);
        auto &c = page->controller();
        c.spawn(c.tumServisleriYukle());
        QTRY_VERIFY(showsText(page, QStringLiteral("Yeni Cevap")));
        QTRY_VERIFY(showsText(page, QStringLiteral("Konum güncel değil")));
        // Long enough for the first poll's 600 ms to run out, so its answer has arrived and had
        // its chance to be shown.
        QTest::qWait(800);
        QVERIFY(!showsText(page, QStringLiteral("Eski Cevap")));
        c.spawn(c.tumServisleriYukle());
        QTRY_VERIFY(showsText(page, QStringLiteral("Konumlar güncellenemiyor: Bağlantı yok")));
        // A failed poll keeps the last known bus on screen beside the warning; the map is not
        // emptied.
        QVERIFY(showsText(page, QStringLiteral("Yeni Cevap")));
        page->sekmeSec(QStringLiteral("Güzergahlar"));
        // Polling is bound to the map tab. Leaving it must switch the polling off, or requests
        // would continue behind the other tabs.
        QTRY_VERIFY(!c.canliPollAcik());
    }

    // A poll moves the buses on the map the user is looking at: the map keeps the zoom and
    // centre the user gave it, and the focus stays on the card's button.
    void aPollUpdatesTheMapInPlace()
    {
        temel(fake());
        // Latitude and speed vary between the two polls: the speed is the visible sign that the
        // new answer has been drawn, the latitude shows that the marker moved. The position time
        // is taken at each call, so the bus counts as current.
        const auto bus = [](double lat, int hiz) {
            const QString simdi = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            return R::ok(json::object{{"servisler", json::array{json::object{{"guzergah_id", 1}, {"guzergah_ad", "Kadıköy - Moda"}, {"lat", lat},
                                                                              {"lng", 29.03}, {"durum", "hareket_halinde"}, {"cocuk_sayisi", 3},
                                                                              {"hiz_kmh", hiz}, {"updated_at", simdi.toStdString()}}}}});
        };
        fake().on("GET", QStringLiteral("servis/canli_tum.php"), bus(40.98, 20));
        auto *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("Kadıköy - Moda")));
        page->sekmeSec(QStringLiteral("Canlı Harita"));
        // A guarded pointer turns null when its widget is destroyed. If a poll rebuilt the map
        // instead of updating it, the check after the poll would see that.
        QPointer<AppMapView> harita;
        QTRY_VERIFY((harita = PageFixture::findChild<AppMapView>(page, QStringLiteral("canliHarita"))));
        QTRY_VERIFY(showsText(page, QStringLiteral("20 km/s")));
        QVERIFY(harita);
        // The centre is deliberately not the bus's position (40.98, 29.03), so a map that centres
        // itself on the bus again would be caught.
        const QGeoCoordinate merkez(40.97, 29.05);
        harita->controller()->move(merkez, 14);
        QPointer<QWidget> iz = byName(page, QStringLiteral("Bugünkü izi göster: Kadıköy - Moda"));
        QVERIFY(iz);
        // A widget has the focus only while its window is the active one, so the window is
        // activated and waited for first.
        iz->window()->activateWindow();
        QTRY_VERIFY(iz->window()->isActiveWindow());
        iz->setFocus();
        QTRY_VERIFY(iz->hasFocus());

        fake().on("GET", QStringLiteral("servis/canli_tum.php"), bus(40.99, 35));
        auto &c = page->controller();
        c.spawn(c.tumServisleriYukle());
        // Once the new speed is on screen the poll has been applied, and the checks that follow
        // describe the state after it.
        QTRY_VERIFY(showsText(page, QStringLiteral("35 km/s")));
        QVERIFY(harita);
        QCOMPARE(harita->controller()->zoom(), 14.0);
        QCOMPARE(harita->controller()->center(), merkez);
        // The marker has moved from 40.98 to 40.99 on the same map object, while zoom and centre
        // are still the user's.
        QCOMPARE(harita->markers().value(0).position, QGeoCoordinate(40.99, 29.03));
        QVERIFY(iz);
        QVERIFY(iz->hasFocus());
    }

    // A position that was current turns into "not current" as the clock of the polls moves on,
    // without a new answer for that bus.
    void aPositionAgesWithTheClock()
    {
        temel(fake());
        const QString simdi = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        fake().on("GET", QStringLiteral("servis/canli_tum.php"),
                  R::ok(json::object{{"servisler", json::array{json::object{{"guzergah_id", 1}, {"guzergah_ad", "Kadıköy - Moda"}, {"lat", 40.98},
                                                                             {"lng", 29.03}, {"durum", "hareket_halinde"}, {"cocuk_sayisi", 3},
                                                                             {"updated_at", simdi.toStdString()}}}}}));
        auto *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("Kadıköy - Moda")));
        page->sekmeSec(QStringLiteral("Canlı Harita"));
        QTRY_VERIFY(byName(page, QStringLiteral("Bugünkü izi göster: Kadıköy - Moda")));
        // This absence is meaningful because the bus's card is already on screen, as the wait
        // before it made sure.
        QVERIFY(!showsText(page, QStringLiteral("Konum güncel değil")));
        // The page's clock is set 600 seconds ahead by hand instead of waiting. The bus still
        // carries its old timestamp, so it becomes 10 minutes old purely because the clock moved.
        page->controller().canliSaat = QDateTime::currentDateTime().addSecs(600);
        QTRY_VERIFY(showsText(page, QStringLiteral("Konum güncel değil")));
    }

    // In the add dialog, a late answer for the route chosen before never fills the child list
    // of the route chosen now, and the entry is sent for the day on screen with seconds.
    void logFormFollowsTheChosenRoute()
    {
        temel(fake());
        // The second route is a copy that differs only in id and name, so the choice box offers
        // two entries and nothing else sets them apart.
        json::object ikinci = guzergah();
        ikinci["id"] = 2;
        ikinci["ad"] = "Göztepe";
        fake().on("GET", kGuzergah, R::ok(json::object{{"guzergahlar", json::array{guzergah(), ikinci}}}));
        // Route 1 answers with Ela after 700 ms, route 2 with Can at once. Changing to route 2
        // while the dialog's first request is open makes the older answer arrive last.
        fake().on("GET", kCocukList, [](const FakeBackend::Request &r) {
            const bool ilk = r.queryValue(QStringLiteral("guzergah_id")) == QLatin1String("1");
            const json::object c{{"cocuk_id", ilk ? 9 : 8}, {"cocuk_ad", ilk ? "Ela" : "Can"}, {"cocuk_soyad", ilk ? "Demir" : "Kaya"}};
            const R reply = R::ok(json::object{{"cocuklar", json::array{c}}});
            return ilk ? reply.delayed(700) : reply;
        });
        fake().on("POST", QStringLiteral("servis/log_kaydet.php"), R::ok());
        auto *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("Kadıköy - Moda")));
        page->sekmeSec(QStringLiteral("Günlük Log"));
        QTRY_VERIFY(showsText(page, QStringLiteral("Yeni Kayıt")));
        QVERIFY(click(page, QStringLiteral("Yeni Kayıt")));
        QTRY_VERIFY(modal("logFormu"));
        choose(modal("logFormu"), QStringLiteral("Güzergah"), QStringLiteral("Göztepe"));
        QTRY_VERIFY(byName<QComboBox>(modal("logFormu"), QStringLiteral("Çocuk")));
        // 900 ms outlasts the 700 ms delay, so route 1's answer has arrived before the child box
        // is read. The box is fetched again afterwards, in case the list was rebuilt meanwhile.
        QTest::qWait(900);
        auto *cocuk = byName<QComboBox>(modal("logFormu"), QStringLiteral("Çocuk"));
        QVERIFY(cocuk);
        QCOMPARE(cocuk->currentText(), QStringLiteral("Can Kaya"));
        QVERIFY(typeText(modal("logFormu"), QStringLiteral("Saat (HH:MM)"), QStringLiteral("8:15")));
        QVERIFY(click(modal("logFormu"), QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(QStringLiteral("servis/log_kaydet.php")).size(), 1);
        const json::object body = requests(QStringLiteral("servis/log_kaydet.php")).first().jsonObject();
        QCOMPARE(body.at("guzergah_id"), json::value(2));
        QCOMPARE(body.at("cocuk_id"), json::value(8));
        // "8:15" is padded and given seconds here, unlike the route and boarding forms, which send
        // hours and minutes only.
        QCOMPARE(body.at("saat"), json::value("08:15:00"));
        QCOMPARE(body.at("tarih"), json::value(QDate::currentDate().toString(Qt::ISODate).toStdString()));
    }

    // A new route's trace never carries the previous route's stops after its stops fail.
    void traceOfAnotherRouteDropsOldStops()
    {
        temel(fake());
        fake().on("GET", QStringLiteral("servis/konum_gecmisi.php"),
                  R::ok(json::object{{"iz", json::array{json::object{{"lat", 40.9}, {"lng", 29.0}}, json::object{{"lat", 40.91}, {"lng", 29.01}}}}}));
        // The first child has a latitude but no longitude, so it can't be placed and must be
        // skipped, not drawn at longitude 0. Only the second child gives a stop. The next request
        // for the list fails.
        fake().on("GET", kCocukList, R::ok(json::object{{"cocuklar", json::array{json::object{{"cocuk_id", 9}, {"binme_lat", 40.95}, {"binme_lng", nullptr}},
                                                                                 json::object{{"cocuk_id", 8}, {"binme_lat", 40.96}, {"binme_lng", 29.02}}}}}))
            .then(R::fail(QStringLiteral("Sunucu hatası"), 500));
        auto *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("Kadıköy - Moda")));
        auto &c = page->controller();
        c.spawn(c.izGoster(1));
        // The first route's stops must really be there before the second route is asked for, since
        // the test is about their disappearing.
        QTRY_VERIFY(c.durakNoktalari.hasValue());
        QCOMPARE(c.durakNoktalari.value(), (QList<QGeoCoordinate>{QGeoCoordinate(40.96, 29.02)}));
        c.spawn(c.izGoster(2));
        QTRY_COMPARE(c.izGuzergahId.peek(), std::optional<qint64>(2));
        // The order matters: the second request has gone out, then loading has ended, and only
        // then is the value checked. Right after the call, a missing value could just mean that
        // loading was under way.
        QTRY_COMPARE(requests(kCocukList).size(), 2);
        QTRY_VERIFY(!c.durakNoktalari.isLoading());
        QVERIFY(!c.durakNoktalari.hasValue());
        // Asking for the route that is already shown switches its trace off: the id becomes empty,
        // and the count of trace requests stays at 2, one for each route.
        c.spawn(c.izGoster(2));
        QTRY_COMPARE(c.izGuzergahId.peek(), std::optional<qint64>());
        QCOMPARE(requests(QStringLiteral("servis/konum_gecmisi.php")).size(), 2);
    }
};

// Supplies main() with an application object and runs the class. The moc file has to be included
// below because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(tst_KresServis)
#include "tst_kres_servis.moc"
