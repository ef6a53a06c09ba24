// The parents page in the real window against the fake backend: the list's query (search and
// status), the figures, the create and edit form (the initial password setting, the "Aktif"
// switch, the password rules), the id of a create reply and the children chips.
#include "kayit_sayfa.h"
#include "support/focus_walk.h"
#include "platform/reactive/di.h"

#include "app/modules/kres/controllers/kres_veli_controller.h"
#include "app/modules/kres/services/baslangic_sifresi.h"
#include "app/modules/kres/views/kres_veliler_view.h"
#include "app/modules/kres/widgets/finans_components.h"
#include "app/routes/kres/kres_routes.h"
#include "platform/overlay/dialog_host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kList = QStringLiteral("kres/veliler/list");
const QString kCreate = QStringLiteral("kres/veliler/create");
const QString kUpdate = QStringLiteral("kres/veliler/update");

// Builds one parent row in the shape of the list reply. E-mail and phone are the same for every
// parent, so the tests tell parents apart by name or id. `aktif` is sent as a number, not as true
// or false.
json::object veli(int id, const char *ad, const char *soyad, int aktif, json::array cocuklar = {})
{
    return json::object{{"id", id}, {"ad", ad}, {"soyad", soyad}, {"email", "v@demo.zivezov"}, {"phone", "5321112233"},
                        {"aktif", aktif}, {"cocuklar", std::move(cocuklar)}};
}

// Two opposite parents: id 1 is active with one linked child, id 2 is passive with none. That
// gives the figures 1 active, 1 without children and 2 in total. The order matters too, since
// tests take the first and the last parent by position.
json::array demo()
{
    return json::array{veli(1, "Ayşe", "Kaya", 1, json::array{json::object{{"cocuk_id", 4}, {"ad", "Can"}, {"soyad", "Kaya"}, {"iliski", "baba"}}}),
                       veli(2, "Mehmet", "Demir", 0)};
}
} // namespace

// Covers the page through its widgets and the recorded requests. The edit form and the link sheet
// are opened through the view's static functions instead, with the same shared controller that
// dependency injection hands out.
class tst_KresVeliler : public QObject, KayitSayfa {
    Q_OBJECT

    KresVelilerView *open() { return sayfaAc<KresVelilerView>(AppRoutes::kresVeliler); }

    // Opens the form by its button and waits up to about 2 seconds (100 times 20 ms) for it. It
    // returns null when the button cannot be clicked or the form never comes, so callers must
    // check the result.
    QWidget *openCreateForm(QWidget *page)
    {
        if (!click(page, QStringLiteral("Veli Ekle"))) return nullptr;
        // A hand-written wait is needed because QTRY_VERIFY leaves the function with a plain
        // return, which does not compile in one that returns a pointer.
        for (int i = 0; i < 100 && !modal("veliFormu"); ++i) QTest::qWait(20);
        return modal("veliFormu");
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    void cleanup() { bitir(); }

    // In the first two columns a null string means that the step is skipped. The four blanks are
    // not null: they are typed, still cause one request, and must be trimmed down to no search at
    // all.
    void queryFollowsSearchAndStatus_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("arama");   // empty: not sent
        QTest::addColumn<QString>("durum");   // empty: not sent
        QTest::newRow("first load") << QString() << QString() << "" << "aktif";
        QTest::newRow("word with blanks") << "  ayşe  " << QString() << "ayşe" << "aktif";
        QTest::newRow("blanks only") << "    " << QString() << "" << "aktif";
        // The list starts filtered to active parents; choosing "Tümü" is expressed by leaving the
        // key out, not by a value of its own.
        QTest::newRow("all statuses") << QString() << "Tümü" << "" << "";
        QTest::newRow("passive") << QString() << "Pasif" << "" << "pasif";
    }
    void queryFollowsSearchAndStatus()
    {
        QFETCH(QString, typed);
        QFETCH(QString, chip);
        QFETCH(QString, arama);
        QFETCH(QString, durum);
        // The same parents are returned whatever is asked, because this test looks at the query
        // that was sent and not at the filtering.
        fake().on("GET", kList, R::ok(json::object{{"veliler", demo()}}));
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        // Counted after the first load has settled, so exactly one more request can be demanded
        // for the search or the chip.
        const int before = requests(kList).size();
        if (!typed.isNull()) {
            QVERIFY(typeText(page, QStringLiteral("Ad, soyad, telefon, e-posta…"), typed));
            QTRY_COMPARE(requests(kList).size(), before + 1);   // one request after the pause
        }
        if (!chip.isNull()) {
            QVERIFY(click(page, chip));
            QTRY_COMPARE(requests(kList).size(), before + 1);
        }
        const auto last = requests(kList).last();
        // The key's presence is checked apart from its value: a key sent with an empty value would
        // satisfy the value comparison alone.
        QCOMPARE(last.queryKeys().contains(QStringLiteral("arama")), !arama.isEmpty());
        QCOMPARE(last.queryValue(QStringLiteral("arama")), arama);
        QCOMPARE(last.queryKeys().contains(QStringLiteral("durum")), !durum.isEmpty());
        QCOMPARE(last.queryValue(QStringLiteral("durum")), durum);
    }

    // The list is accepted under either key of the reply, and both must lead to the same figures
    // and cards.
    void figuresAndChildChips_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("under veliler") << "veliler";
        QTest::newRow("under data") << "data";
    }
    void figuresAndChildChips()
    {
        QFETCH(QString, key);
        fake().on("GET", kList, R::ok(json::object{{key.toStdString(), demo()}}));
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        // The figures follow from demo(): Ayşe is the active one, Mehmet the one without a child.
        QTRY_COMPARE(tile(page, "veliAktif"), QStringLiteral("1"));
        QCOMPARE(tile(page, "veliCocuksuz"), QStringLiteral("1"));
        QCOMPARE(tile(page, "veliToplam"), QStringLiteral("2"));
        // The relation is shown as stored, not by its label.
        QVERIFY(!kartListesi(page)->alan(kartSirasi(page, QStringLiteral("Ayşe Kaya")), QStringLiteral("Can Kaya • baba")).isEmpty());
        // The state leads the description of a passive parent's card.
        QVERIFY(kartAciklamasi(page, QStringLiteral("Mehmet Demir")).startsWith(QStringLiteral("Pasif")));
        // Every action of the card is in its menu, for the keyboard.
        QCOMPARE(kartMenusu(page, QStringLiteral("Ayşe Kaya")),
                 (QStringList{QStringLiteral("Düzenle"), QStringLiteral("Çocuk Bağla"), QStringLiteral("Bağlantıyı Kaldır: Can Kaya • baba"),
                              QStringLiteral("|"), QStringLiteral("Sil")}));
        menudenSec(QString());
    }

    // The child chip and the form's switch each mark their focus once.
    void everyStopShowsOneFocusMark_data()
    {
        QTest::addColumn<bool>("form");
        QTest::newRow("list") << false;
        QTest::newRow("new parent form") << true;
    }
    void everyStopShowsOneFocusMark()
    {
        QFETCH(bool, form);
        fake().on("GET", kList, R::ok(json::object{{"veliler", demo()}}));
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        // Waits for the cards themselves, since the walk can only visit stops that already exist.
        QTRY_VERIFY(kartSirasi(page, QStringLiteral("Ayşe Kaya")) >= 0);
        // Null lets the walk cover the whole window; with the form open it is confined to the
        // form.
        QWidget *within = nullptr;
        if (form) {
            within = openCreateForm(page);
            QVERIFY(within);
        }
        // Keyboard focus only takes effect in the active window, so without this the walk could
        // find no focused widget.
        QApplication::setActiveWindow(m_app->window.get());
        FocusMarks marks;
        walkTabChain(m_app->window.get(), marks, within);
        // A failed check inside the helper returns from the helper only, so the test has to look
        // for the failure itself before going on.
        if (QTest::currentTestFailed()) return;
        // Guards the check after it: a walk that visited next to nothing would have no doubled
        // marks either and would pass without proving anything.
        QVERIFY(marks.stops > 3);
        QVERIFY2(marks.doubled.isEmpty(), qPrintable(marks.doubled.join(QStringLiteral(", "))));
    }

    void createSendsTheConfiguredPasswordAndTheSwitch_data()
    {
        QTest::addColumn<QString>("password");   // typed into the password field
        QTest::addColumn<bool>("aktif");
        QTest::addColumn<QString>("sent");       // empty: refused
        // Emptying the field does not create a parent without a password: the configured 482913 is
        // sent in its place.
        QTest::newRow("field emptied, setting used") << "" << true << "482913";
        QTest::newRow("switch off is kept") << "gizli99" << false << "gizli99";
        // Three characters are one below the minimum of four, so nothing may be sent.
        QTest::newRow("three characters refused") << "abc" << true << "";
    }
    void createSendsTheConfiguredPasswordAndTheSwitch()
    {
        QFETCH(QString, password);
        QFETCH(bool, aktif);
        QFETCH(QString, sent);
        // Set before the form opens, because the form fills its password field from it. Every row
        // sets it again and so does not depend on the row before.
        BaslangicSifresi::ayarla(QStringLiteral("482913"));
        fake().on("GET", kList, R::ok(json::object{{"veliler", demo()}}));
        // The id arrives as text inside `data`, the less direct of the reply forms that
        // idOfACreateReply() goes through.
        fake().on("POST", kCreate, R::ok(json::object{{"data", json::object{{"id", "42"}}}}));
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QWidget *form = openCreateForm(page);
        QVERIFY(form);
        QLineEdit *pw = fieldOf(form, QStringLiteral("Başlangıç Şifresi"));
        QVERIFY(pw);
        QCOMPARE(pw->text(), QStringLiteral("482913"));   // pre-filled from the setting ...
        QCOMPARE(pw->echoMode(), QLineEdit::Password);    // ... and masked
        QVERIFY(typeText(form, QStringLiteral("Ad"), QStringLiteral("Zeynep")));
        QVERIFY(typeText(form, QStringLiteral("Soyad"), QStringLiteral("Ak")));
        QVERIFY(typeText(form, QStringLiteral("E-posta"), QStringLiteral("zeynep@demo.zivezov")));
        // What is typed takes the place of the pre-filled password; with an empty string the field
        // ends up empty.
        QVERIFY(typeText(form, QStringLiteral("Başlangıç Şifresi"), password));
        // The switch starts on, so a single click turns it off.
        if (!aktif) QVERIFY(click(form, QStringLiteral("Aktif")));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        // The toast is awaited first: it proves that the click was handled, which makes the empty
        // request list meaningful. The rest of the test needs a created parent, so the refused row
        // ends here.
        if (sent.isEmpty()) {
            QTRY_VERIFY(toastShows(QStringLiteral("Şifre en az 4 karakter olmalı.")));
            QVERIFY(requests(kCreate).isEmpty());
            return;
        }
        QTRY_COMPARE(requests(kCreate).size(), 1);
        const json::object body = requests(kCreate).first().jsonObject();
        QCOMPARE(QString::fromUtf8(body.at("sifre").as_string().c_str()), sent);
        QCOMPARE(body.at("aktif").as_bool(), aktif);
        QCOMPARE(body.at("kres_id").as_int64(), 1);
        // The text id of the reply is read: the login-details dialog is offered with what was sent.
        QTRY_VERIFY(modal("veliFormu") == nullptr);
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("Giriş Bilgilerini İlet")));
    }

    void editWithoutPasswordSendsNone()
    {
        fake().on("GET", kList, R::ok(json::object{{"veliler", demo()}}));
        fake().on("POST", kUpdate, R::ok());
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        // The first parent is Ayşe, which is why the body is expected to carry id 1. Handing over
        // a parent is what makes this the edit form, with its own label for the password.
        KresVelilerView::ekleSheet(page, Di::findShared<KresVeliController>(), page->controller().veliler().first());
        QTRY_VERIFY(modal("veliFormu"));
        QWidget *form = modal("veliFormu");
        QCOMPARE(fieldText(form, QStringLiteral("Yeni Şifre (boş = değişmez)")), QString());
        // A cleared e-mail has to be sent as an empty string, unlike the password, whose key is
        // left out when the field is empty.
        QVERIFY(typeText(form, QStringLiteral("E-posta"), QString()));
        QVERIFY(click(form, QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(kUpdate).size(), 1);
        const json::object body = requests(kUpdate).first().jsonObject();
        QCOMPARE(body.at("id").as_int64(), 1);
        QVERIFY(!body.contains("sifre"));
        QCOMPARE(body.at("email").as_string(), "");
        QTRY_VERIFY(!modal("veliFormu"));
        // The login-details dialog would come after the form has closed, so it is given a moment
        // to appear before its absence is checked.
        QTest::qWait(50);
        QVERIFY(!showsText(m_app->window.get(), QStringLiteral("Giriş Bilgilerini İlet")));
    }

    void olderAnswerNeverLandsOnANewerFilter()
    {
        // The first list ("aktif") answers late; the "Tümü" list asked after it answers first.
        fake().on("GET", kList, R::ok(json::object{{"veliler", json::array{veli(7, "Eski", "Liste", 1)}}}).delayed(600)).times(1)
            .then(R::ok(json::object{{"veliler", demo()}}));
        auto *page = open();
        // Makes sure the first request has gone out and taken the delayed reply. Waiting for the
        // content instead would let the late answer arrive before the filter is changed.
        QTRY_COMPARE(requests(kList).size(), 1);
        QVERIFY(click(page, QStringLiteral("Tümü")));
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QTRY_VERIFY(kartSirasi(page, QStringLiteral("Mehmet Demir")) >= 0);
        // The first answer is held back for 600 ms and was asked for before this wait began, so
        // 800 ms more is enough for it to have come in.
        QTest::qWait(800);   // the late answer has arrived by now
        // The cards and the controller's list are both checked, since a stale answer could reach
        // one of them without the other.
        QCOMPARE(kartBasliklari(page), (QStringList{QStringLiteral("Ayşe Kaya"), QStringLiteral("Mehmet Demir")}));
        QCOMPARE(page->controller().veliler().size(), 2);
    }

    void linkAndUnlinkChildren()
    {
        fake().on("GET", kList, R::ok(json::object{{"veliler", demo()}}));
        // Can is already linked to Ayşe and Ela to nobody. Ela is the one chosen below, so the
        // expected child id is 5.
        fake().on("GET", QStringLiteral("cocuklar/list"),
                  R::ok(json::object{{"cocuklar", json::array{json::object{{"id", 4}, {"ad", "Can"}, {"soyad", "Kaya"}, {"sinif_id", 1}},
                                                              json::object{{"id", 5}, {"ad", "Ela"}, {"soyad", "Kaya"}, {"sinif_id", 1}}}}}));
        fake().on("POST", QStringLiteral("kres/veliler/cocuk_bagla"), R::ok());
        fake().on("POST", QStringLiteral("kres/veliler/cocuk_kaldir"), R::ok());
        auto *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        // The last parent is Mehmet, id 2, who has no child yet.
        KresVelilerView::cocukBagla(page, Di::findShared<KresVeliController>(), page->controller().veliler().last());
        // The sheet can open before the children have been read, so the wait is for a child's
        // entry and not only for the sheet.
        QTRY_VERIFY(modal("cocukBaglaFormu") && byName(modal("cocukBaglaFormu"), QStringLiteral("Ela Kaya")));
        QWidget *sheet = modal("cocukBaglaFormu");
        QVERIFY(!byName(sheet, QStringLiteral("Bağla"))->isEnabled());   // no child chosen yet
        QVERIFY(click(sheet, QStringLiteral("Ela Kaya")));
        // The sheet is looked up by name again after the choice, so the check does not depend on
        // the earlier pointer outliving a redraw.
        QTRY_VERIFY(byName(modal("cocukBaglaFormu"), QStringLiteral("Bağla"))->isEnabled());
        QVERIFY(click(modal("cocukBaglaFormu"), QStringLiteral("Bağla")));
        QTRY_COMPARE(requests(QStringLiteral("kres/veliler/cocuk_bagla")).size(), 1);
        const json::object body = requests(QStringLiteral("kres/veliler/cocuk_bagla")).first().jsonObject();
        QCOMPARE(body.at("veli_id").as_int64(), 2);
        QCOMPARE(body.at("cocuk_id").as_int64(), 5);
        QCOMPARE(body.at("iliski").as_string(), "anne");   // the sheet starts at "anne"
        QTRY_VERIFY(!modal("cocukBaglaFormu"));

        // A click on a child's button asks before the link goes.
        QVERIFY(kartaTikla(page, QStringLiteral("Ayşe Kaya"), QStringLiteral("Can Kaya • baba")));
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("Can Kaya ile Ayşe Kaya bağlantısı kaldırılacak.")));
        // The request may only follow this confirmation; it must name both sides of the link,
        // parent 1 and child 4.
        QVERIFY(click(m_app->window.get(), QStringLiteral("Kaldır")));
        QTRY_COMPARE(requests(QStringLiteral("kres/veliler/cocuk_kaldir")).size(), 1);
        const json::object kaldir = requests(QStringLiteral("kres/veliler/cocuk_kaldir")).first().jsonObject();
        QCOMPARE(kaldir.at("veli_id").as_int64(), 1);
        QCOMPARE(kaldir.at("cocuk_id").as_int64(), 4);
    }

    // The id may be a number or text, at the top level or inside `data`. Text that is not a number
    // counts as no id and not as an error.
    void idOfACreateReply_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<qint64>("id");   // 0: none
        QTest::newRow("number") << QByteArray(R"({"id":5})") << qint64(5);
        QTest::newRow("text inside data") << QByteArray(R"({"data":{"id":"42"}})") << qint64(42);
        QTest::newRow("unreadable text") << QByteArray(R"({"id":"abc"})") << qint64(0);
        QTest::newRow("none") << QByteArray(R"({})") << qint64(0);
    }
    void idOfACreateReply()
    {
        QFETCH(QByteArray, data);
        QFETCH(qint64, id);
        const std::optional<qint64> got = KresVeliController::yeniId(json::parse(data.toStdString()));
        // An empty result is read as 0, which is how the rows write "none".
        QCOMPARE(got.value_or(0), id);
    }
};

QTEST_MAIN(tst_KresVeliler)
#include "tst_kres_veliler.moc"
