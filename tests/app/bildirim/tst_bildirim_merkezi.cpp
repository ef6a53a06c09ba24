// The notification centre in the real window against the fake backend: what each state shows,
// the category chips, opening, deleting one and all, the bell and the nursery shell's tab.
#include "support/page_fixture.h"

#include "app/core/shell/shell_controller.h"
#include "app/core/ui/list/app_list.h"
#include "app/modules/bildirim/controllers/bildirim_controller.h"
#include "app/modules/bildirim/views/bildirim_merkezi_view.h"
#include "app/modules/bildirim/widgets/bildirim_bell.h"
#include "app/modules/kres/navigation/kres_nav_controller.h"
#include "app/routes/core/app_routes.h"
#include "app/routes/kres/kres_routes.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {

// Drives the notification centre page inside a real application window and checks it from three
// sides: what the page shows, which requests reach the fake backend, and what the shared
// BildirimController holds. Each test that loads the page scripts the backend's replies first and
// opens the page after, because opening it already asks for the list. Replies are built by two
// small JSON helpers, so ids, read flags and unread counts in a test are the ones its later checks
// rely on. Backend, session and controller outlive a single check, so every run starts from a
// reset and a new window.
const QString kList = QStringLiteral("bildirim/list");
const QString kOku = QStringLiteral("bildirim/oku");
const QString kSil = QStringLiteral("bildirim/sil");

// Builds one notification as the server would send it. The title comes from the id, so id 2 reads
// "Bildirim 2" and a test can tell from the text which row it is looking at.
json::object bildirim(qint64 id, const char *kategori, bool okundu, const char *route = nullptr)
{
    json::object o{{"id", id},
                   {"alici_id", 4},
                   {"kategori", kategori},
                   {"baslik", ("Bildirim " + std::to_string(id)).c_str()},
                   {"mesaj", "Ayrıntı metni"},
                   {"okundu", okundu},
                   {"created_at", "2026-12-17 09:00:00"}};
    // Without a route the key is left out altogether, rather than sent as null or as an empty
    // string.
    if (route)
        o["route"] = route;
    return o;
}

// Wraps rows in the list reply. The unread figure is passed in and not counted from the rows, so a
// test whose rows are all read must pass 0 itself or it gets the default of 1.
json::object liste(json::array a, bool hasMore = false, int okunmamis = 1)
{
    return json::object{{"bildirimler", std::move(a)}, {"has_more", hasMore}, {"okunmamis_sayi", okunmamis}};
}

} // namespace

class tst_BildirimMerkezi : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }

    // Opens the centre for the given role. The cast gives null when another page came up, which is
    // why callers verify the pointer before using it.
    BildirimMerkeziView *open(const QString &role = QStringLiteral("veli"))
    {
        return qobject_cast<BildirimMerkeziView *>(m_app->openAs(role, AppRoutes::bildirimler));
    }

    // Clicks a row by position: 24 px in from the right edge and 20 px below the top hits the bin,
    // while 80 px from the left at mid-height hits the body that opens the row. These offsets
    // follow the painted row layout, so moving the bin means changing them here. The click goes to
    // the viewport, since rows are painted there and are not widgets of their own.
    void clickRow(BildirimMerkeziView *v, int row, bool onBin = false)
    {
        AppList<Bildirim> *list = v->list();
        const QRect r = list->rowRect(row);
        const QPoint at = onBin ? QPoint(r.right() - 24, r.top() + 20) : QPoint(r.left() + 80, r.center().y());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    // Runs before every data row too, not just once per test function. The reset comes before the
    // window is built, so the window starts on clean state.
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    // Destroys the window before the next reset, so no page is still alive while the shared state
    // is cleared.
    void cleanup() { m_app.reset(); }

    void whatEachStateShows_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("text");
        QTest::newRow("loading") << QByteArray("hang") << QStringLiteral("loading") << QString();
        QTest::newRow("failed first page") << QByteArray("fail") << QStringLiteral("error") << QStringLiteral("Tekrar dene");
        QTest::newRow("empty") << QByteArray("empty") << QStringLiteral("empty") << QStringLiteral("Henüz bildirim yok");
        // An empty page that claims has_more must still show the empty state, not a list without
        // rows.
        QTest::newRow("empty while more exist") << QByteArray("emptyMore") << QStringLiteral("empty")
                                                << QStringLiteral("Henüz bildirim yok");
        QTest::newRow("rows") << QByteArray("rows") << QStringLiteral("list") << QString();
    }
    void whatEachStateShows()
    {
        QFETCH(QByteArray, kind);
        QFETCH(QString, state);
        QFETCH(QString, text);
        // The request is left unanswered, which holds the page in its loading state for as long as
        // the check needs.
        if (kind == "hang") fake().hang("GET", kList);
        if (kind == "fail") fake().on("GET", kList, R::json(500, QByteArray("{}")));
        if (kind == "empty") fake().on("GET", kList, R::ok(liste({}, false, 0)));
        if (kind == "emptyMore") fake().on("GET", kList, R::ok(liste({}, true, 0)));
        if (kind == "rows") fake().on("GET", kList, R::ok(liste({bildirim(2, "duyuru", false), bildirim(1, "odeme", true)})));
        auto *v = open();
        QVERIFY(v);
        // Replies arrive through the event loop, so the state is polled until it matches instead
        // of being read once.
        QTRY_COMPARE(v->shownState(), state);
        if (!text.isEmpty())
            QVERIFY(showsText(v, text));
        if (kind == "rows") {
            QCOMPARE(v->list()->count(), 2);
            QCOMPARE(v->list()->row(0).baslik(), QStringLiteral("Bildirim 2"));
        }
        if (kind == "fail") {
            // The failing reply has to go before the button is clicked, or the retry would meet
            // the same 500 again.
            fake().clear();
            fake().on("GET", kList, R::ok(liste({bildirim(7, "duyuru", false)})));
            QVERIFY(click(v, QStringLiteral("Tekrar dene")));
            QTRY_COMPARE(v->shownState(), QStringLiteral("list"));
        }
    }

    // A further page that failed says so at the list end with "Tekrar dene", which asks for the
    // same page again; a refresh that failed keeps the rows shown and says it failed.
    void failuresOverAShownList()
    {
        json::array ilk;
        // Ids run from 40 down to 11, newest first, which makes 30 rows with 11 as the oldest.
        for (int i = 40; i > 10; --i) ilk.push_back(bildirim(i, "duyuru", true));
        // The first request gets the full page with has_more set, and later ones fail, so the
        // failure can only hit the second page.
        fake().on("GET", kList, R::ok(liste(ilk, true, 0))).times(1).then(R::fail(QStringLiteral("Sunucu meşgul")));
        auto *v = open();
        QVERIFY(v);
        QTRY_COMPARE(v->shownState(), QStringLiteral("list"));
        QCOMPARE(v->list()->count(), 30);
        QVERIFY(v->list()->footer()->isVisibleTo(v));
        v->list()->scrollToBottom();
        QTRY_VERIFY(showsText(v, QStringLiteral("Sunucu meşgul")));
        QVERIFY(v->list()->footer()->isVisibleTo(v));
        QCOMPARE(v->list()->count(), 30);
        // The next page is asked for by the last row's id: with rows 40 to 11 shown, "once" is 11.
        QCOMPARE(requests(kList).last().queryValue(QStringLiteral("once")), QStringLiteral("11"));
        fake().clear();
        fake().on("GET", kList, R::ok(liste({bildirim(10, "duyuru", true)}, false, 0)));
        QVERIFY(click(v, QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(v->list()->count(), 31);
        // Still 11, because the failed page added no rows and the cursor must not move. A
        // different value here would skip or repeat notifications.
        QCOMPARE(requests(kList).last().queryValue(QStringLiteral("once")), QStringLiteral("11"));
        // The retried page came with has_more false, so nothing is left to load and the footer
        // goes away.
        QTRY_VERIFY(!v->list()->footer()->isVisibleTo(v));

        fake().clear();
        fake().on("GET", kList, R::fail(QStringLiteral("Bağlantı yok")));
        QTest::keyClick(v->list(), Qt::Key_F5);
        QTRY_VERIFY(showsText(v, QStringLiteral("Bildirimler yenilenemedi: Bağlantı yok")));
        QCOMPARE(v->shownState(), QStringLiteral("list"));
        QCOMPARE(v->list()->count(), 31);
    }

    void chipsCountAndFilter()
    {
        // The total of 3 is deliberately not the sum of the category counts below (2 + 0), which
        // shows that "Tümü" takes the server's total.
        fake().on("GET", kList, R::ok(liste({bildirim(2, "duyuru", false)}, false, 3)));
        fake().on("GET", QStringLiteral("bildirim/sayim"),
                  R::ok(json::object{{"kategoriler", json::object{{"duyuru", 2}, {"odeme", 0}}}, {"toplam_okunmamis", 3}}));
        auto *v = open();
        QVERIFY(v);
        QTRY_COMPARE(v->shownState(), QStringLiteral("list"));
        QCoro::waitFor(BildirimController::instance().sayimYenile());
        QTRY_COMPARE(byName(v, QStringLiteral("Tümü"))->accessibleDescription(), QStringLiteral("seçili, 3 okunmamış"));
        QTRY_COMPARE(byName(v, QStringLiteral("Duyurular"))->accessibleDescription(), QStringLiteral("2 okunmamış"));
        // A category counted as 0 and one absent from the reply, as "Sistem" is, both leave the
        // description empty.
        QCOMPARE(byName(v, QStringLiteral("Ödemeler"))->accessibleDescription(), QString());
        QCOMPARE(byName(v, QStringLiteral("Sistem"))->accessibleDescription(), QString());

        QVERIFY(click(v, QStringLiteral("Ödemeler")));
        // The first request came from opening the page, so the chip's own is the second.
        QTRY_COMPARE(requests(kList).size(), 2);
        QCOMPARE(requests(kList).last().queryValue(QStringLiteral("kategori")), QStringLiteral("odeme"));
        QTRY_COMPARE(byName(v, QStringLiteral("Ödemeler"))->accessibleDescription(), QStringLiteral("seçili"));
        // The selected chip again reloads the first page.
        QVERIFY(click(v, QStringLiteral("Ödemeler")));
        QTRY_COMPARE(requests(kList).size(), 3);
        QVERIFY(click(v, QStringLiteral("Tümü")));
        QTRY_COMPARE(requests(kList).size(), 4);
        // For all categories the parameter is missing from the query, not sent empty.
        QVERIFY(!requests(kList).last().hasQuery(QStringLiteral("kategori")));
    }

    void openingANotification_data()
    {
        QTest::addColumn<bool>("okundu");
        QTest::addColumn<QByteArray>("route");
        QTest::addColumn<QString>("opened");
        QTest::newRow("unread with a known route") << false << QByteArray("/zandrel-ai") << AppRoutes::zandrelAi;
        QTest::newRow("read: no read request") << true << QByteArray("/zandrel-ai") << AppRoutes::zandrelAi;
        QTest::newRow("no route") << false << QByteArray() << AppRoutes::bildirimler;
        QTest::newRow("unknown route") << false << QByteArray("/yok/boyle") << AppRoutes::bildirimler;
    }
    // Opening always adds one page to the navigator. With a known route that page is the target;
    // with none or an unknown one the depth still grows by one while the route stays the centre's.
    void openingANotification()
    {
        QFETCH(bool, okundu);
        QFETCH(QByteArray, route);
        QFETCH(QString, opened);
        fake().on("GET", kList,
                  R::ok(liste({bildirim(5, "duyuru", okundu, route.isEmpty() ? nullptr : route.constData())}, false, okundu ? 0 : 1)));
        fake().on("POST", kOku, R::ok());
        auto *v = open();
        QVERIFY(v);
        QTRY_COMPARE(v->shownState(), QStringLiteral("list"));
        const int before = m_app->navigator->depth();
        clickRow(v, 0);
        QTRY_COMPARE(m_app->navigator->depth(), before + 1);
        m_app->settle();
        QCOMPARE(m_app->route(), opened);
        QCOMPARE(requests(kOku).size(), okundu ? 0 : 1);
        // Only the unread row with a known route gets here. The read row sent no request, so index
        // 0 would not exist for it.
        if (!okundu && opened != AppRoutes::bildirimler) {
            QCOMPARE(requests(kOku)[0].jsonObject(), (json::object{{"id", 5}}));
            QVERIFY(BildirimController::instance().bildirimler.peekItems()[0].okundu());
        }
    }

    void deletingOne_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("viaKey");
        QTest::newRow("bin, accepted") << true << false;
        QTest::newRow("Delete key, accepted") << true << true;
        QTest::newRow("bin, refused") << false << false;
    }
    void deletingOne()
    {
        QFETCH(bool, accepted);
        QFETCH(bool, viaKey);
        fake().on("GET", kList, R::ok(liste({bildirim(2, "duyuru", false), bildirim(1, "odeme", true)}, false, 1)));
        fake().on("POST", kSil, accepted ? R::ok() : R::fail(QStringLiteral("Silinemedi")));
        // The count poll, in flight beside the list, fails here: only the list and the deletion
        // move the badge (a late count would set it from the server's own figure).
        fake().on("GET", QStringLiteral("bildirim/sayim"), R::fail(QStringLiteral("Sayım yok")));
        auto *v = open();
        QVERIFY(v);
        QTRY_COMPARE(v->shownState(), QStringLiteral("list"));
        auto &c = BildirimController::instance();
        // Waits for the list's unread figure first, so that a later 0 can only come from the
        // deletion.
        QTRY_COMPARE(c.okunmamis.peek(), 1);
        if (viaKey) {
            // The Delete key acts on the current row and needs the list to have focus, so both are
            // set before the key is sent.
            v->list()->setFocus();
            v->list()->setCurrentRow(0);
            QTest::keyClick(v->list(), Qt::Key_Delete);
        } else {
            clickRow(v, 0, true);
        }
        QTRY_COMPARE(requests(kSil).size(), 1);
        QCOMPARE(requests(kSil)[0].jsonObject(), (json::object{{"id", 2}}));
        QCOMPARE(requests(kOku).size(), 0);   // the bin does not open the row
        if (accepted) {
            QTRY_COMPARE(v->list()->count(), 1);
            QCOMPARE(c.okunmamis.peek(), 0);
        } else {
            QTRY_VERIFY(toastShows(QStringLiteral("Bildirim silinemedi")));
            // Polled, so the row may leave at once and return after the refusal; what counts is
            // that both rows and the unread count of 1 stand at the end.
            QTRY_COMPARE(v->list()->count(), 2);
            QCOMPARE(c.okunmamis.peek(), 1);
        }
    }

    void deletingAllAsksFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("requestsSent");
        QTest::newRow("Sil") << QStringLiteral("Sil") << 1;
        QTest::newRow("İptal") << QStringLiteral("İptal") << 0;
    }
    void deletingAllAsksFirst()
    {
        QFETCH(QString, answer);
        QFETCH(int, requestsSent);
        m_app->window->resize(500, 800);   // the page's own bar carries its actions here
        fake().on("GET", kList, R::ok(liste({bildirim(2, "duyuru", false)})));
        fake().on("POST", kSil, R::ok());
        auto *v = open();
        QVERIFY(v);
        QTRY_COMPARE(v->shownState(), QStringLiteral("list"));
        QTRY_VERIFY(byName(v, QStringLiteral("Diğer")));
        QVERIFY(click(v, QStringLiteral("Diğer")));
        QMenu *menu = nullptr;
        // The menu is looked up anew on each try, since it appears some time after the click. The
        // extra parentheses mark the assignment as intended.
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions()[0]->text(), QStringLiteral("Tümünü sil"));
        menu->actions()[0]->trigger();
        // Triggering an action from code does not close its menu, and an open popup would keep
        // taking the input meant for the dialog.
        menu->close();
        QTRY_VERIFY(showsText(m_app->window.get(), QStringLiteral("Tüm bildirimler kalıcı olarak silinecek.")));
        QTest::qWait(300);   // the modal's entrance
        QTRY_VERIFY(click(m_app->window.get(), answer));
        // A fixed wait, because "İptal" expects no request and there is nothing to poll for.
        QTest::qWait(200);
        QCOMPARE(requests(kSil).size(), requestsSent);
        // Deleting all sends the "tumu" flag instead of an id. After "İptal" there is no request
        // to look at.
        if (requestsSent)
            QCOMPARE(requests(kSil)[0].jsonObject(), (json::object{{"tumu", true}}));
        QTRY_COMPARE(v->shownState(), requestsSent ? QStringLiteral("empty") : QStringLiteral("list"));
    }

    void bellBadge_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("badge");
        QTest::newRow("none") << qint64(0) << QString();
        QTest::newRow("one") << qint64(1) << QStringLiteral("1");
        // 99 is the last count shown as it is; from 100 on the badge stays at "99+".
        QTest::newRow("99") << qint64(99) << QStringLiteral("99");
        QTest::newRow("100") << qint64(100) << QStringLiteral("99+");
        QTest::newRow("1000") << qint64(1000) << QStringLiteral("99+");
    }
    void bellBadge()
    {
        QFETCH(qint64, count);
        QFETCH(QString, badge);
        // Nothing has created the controller yet, and the header actions depend on it: none before
        // the bell exists, two after.
        QVERIFY(!Di::isRegistered<BildirimController>());
        QVERIFY(bildirimMerkeziHeaderActions().isEmpty());
        // Declared before the bell, whose callback holds a reference to it, so it outlives the
        // bell.
        bool tapped = false;
        BildirimBell bell([&tapped] { tapped = true; });
        QVERIFY(Di::isRegistered<BildirimController>());   // a bell always has the poll running
        QCOMPARE(bildirimMerkeziHeaderActions().size(), 2);
        // Sets the shared count directly, without a backend reply, to show that the bell follows
        // the controller.
        BildirimController::instance().okunmamis = count;
        QTRY_COMPARE(bell.badgeText(), badge);
        QCOMPARE(bell.accessibleName(), QStringLiteral("Bildirimler"));
        bell.click();
        QVERIFY(tapped);
    }

    void nurseryTabAndBell()
    {
        fake().on("GET", QStringLiteral("bildirim/sayim"),
                  R::ok(json::object{{"kategoriler", json::object{{"duyuru", 4}}}, {"toplam_okunmamis", 4}}));
        fake().on("GET", kList, R::ok(liste({bildirim(9, "duyuru", false)}, false, 4)));
        QVERIFY(signIn(QStringLiteral("kres")));
        m_app->open(AppRoutes::kresHome);
        m_app->settle();
        // Fetches the count now instead of waiting for the next poll to bring the 4.
        QCoro::waitFor(BildirimController::instance().sayimYenile());
        BildirimBell *bell = nullptr;
        // The shell's header carries the bell on every tab but the home and the centre itself.
        Di::find<KresNavController>().goCocuklar();
        QTRY_VERIFY((bell = m_app->window->findChild<BildirimBell *>()) && bell->isVisibleTo(m_app->window.get()));
        QTRY_COMPARE(bell->badgeText(), QStringLiteral("4"));
        bell->click();
        BildirimMerkeziView *centre = nullptr;
        QTRY_VERIFY((centre = m_app->window->findChild<BildirimMerkeziView *>()) && centre->isVisibleTo(m_app->window.get()));
        QTRY_COMPARE(centre->shownState(), QStringLiteral("list"));
        // The bell must switch the shell to its notification tab, not merely put a centre on
        // screen.
        QCOMPARE(Di::find<KresNavController>().current.peek(), KresPage::bildirimler);
        // While the centre is shown the shell's header carries its two actions.
        QTRY_COMPARE(ShellController::instance().header.peek()->actions.size(), 2);
        // Swiping away (here: its bin) an unread notification lowers the bell's count at once,
        // before the answer (the centre's header has no bell: the one above is gone with it).
        fake().on("POST", kSil, R::ok().delayed(400));
        clickRow(centre, 0, true);
        // The text comes from the static formatter, which needs no bell: the count of 4 less the
        // unread row 9 gives "3".
        QTRY_COMPARE(BildirimBell::badgeTextFor(BildirimController::instance().okunmamis.peek()), QStringLiteral("3"));
    }
};

// The test class is defined in this .cpp file, so its moc output has to be included after it for
// the Q_OBJECT code to be built.
QTEST_MAIN(tst_BildirimMerkezi)
#include "tst_bildirim_merkezi.moc"
