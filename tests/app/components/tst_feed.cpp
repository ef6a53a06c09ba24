/*
 * Drives the post feed from a small owner that moves a paged state the way a controller would,
 * then checks what the feed shows, announces and asks for. Tests build posts through JSON, hand
 * them to Owner, create the feed with Owner::feed(), and call settle() after later changes before
 * reading results. Rows of the list are posts and day dividers together, so a post's row is looked
 * up with rowOfPost(). onScreen() gives the places inside a card, click() presses them and heard()
 * reads what assistive tools get. The fake backend and the picture cache are shared between tests,
 * so tests that count requests clear the backend first.
 */
#include "app/core/a11y/text_scaler_scope.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/network_image.h"
#include "app/modules/ortak/widgets/akis_feed.h"
#include "support/page_fixture.h"
#include "support/fake_backend.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCoroTimer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
namespace json = boost::json;

namespace {

// Every item has the id 1, so items are told apart by their url. The cover is left out of the JSON
// altogether when there is none, instead of being sent as an empty text.
json::object medya(const QString &tip, const QString &url, const QString &kapak = {})
{
    json::object m{{"id", 1}, {"tip", tip.toStdString()}, {"url", url.toStdString()}};
    if (!kapak.isEmpty()) m["kapak_url"] = kapak.toStdString();
    return m;
}

// Goes through AkisModel::fromJson so that the tests also cover the parsing. A missing text or
// class leaves its key out. The 12 likes and 3 comments are fixed, and several tests expect them
// in the spoken text. The time is written with whole seconds, so milliseconds are lost.
AkisModel post(qint64 id, const QDateTime &at, const QString &tip = QStringLiteral("metin"),
               std::optional<QString> metin = QStringLiteral("Bugün bahçede oynadık."), json::array media = {},
               std::optional<QString> sinif = QStringLiteral("Papatyalar"))
{
    json::object o{{"id", id},
                   {"kres_id", 1},
                   {"paylasan_id", 3},
                   {"tip", tip.toStdString()},
                   {"created_at", at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString()},
                   {"paylasan_ad", "Ayşe"},
                   {"paylasan_soyad", "Öğretmen"},
                   {"begeni_sayisi", 12},
                   {"yorum_sayisi", 3},
                   {"medya", media}};
    if (metin) o["metin"] = metin->toStdString();
    if (sinif) o["sinif_ad"] = sinif->toStdString();
    return AkisModel::fromJson(o);
}

// The feed's owner: a paged state moved as a controller moves it, from what the test sets.
struct Owner {
    PagedState<AkisModel> state;
    QList<AkisModel> posts;
    // Lets a test write o.loading = true like a plain assignment while the paged state follows at
    // once. It keeps a pointer to its Owner, so an Owner must not be copied or moved.
    struct Flag {
        Owner *owner;
        bool value;
        Flag &operator=(bool v)
        {
            value = v;
            owner->push();
            return *this;
        }
    };
    // The same idea for the posts: assign() replaces the whole list, it does not append, and then
    // updates the state.
    struct Items {
        Owner *owner;
        void assign(QList<AkisModel> l)
        {
            owner->posts = std::move(l);
            owner->push();
        }
    };
    Items items{this};
    Flag loading{this, false}, loadingMore{this, false}, hasMore{this, false};
    int refreshes = 0, loadMores = 0;

    Owner() { push(); }
    // Rebuilds the paged state from the fields. Loading without posts is the first load and resets
    // the state, so the feed shows its spinner. Otherwise the value is set first and marked as
    // loading afterwards, so the posts stay visible during a reload.
    void push()
    {
        if (loading.value && posts.isEmpty()) {
            state.reset();
            return;
        }
        state.first.setValue(PageOf<AkisModel>{posts, hasMore.value});
        if (loading.value) state.first.setLoading();
        if (loadingMore.value) state.next.setLoading();
    }
    QList<qint64> tapped;
    // While true, a started refresh does not finish, which lets a test look at the feed in the
    // middle of one.
    bool refreshHold = false;

    // The callbacks keep a pointer to this Owner, so the feed has to go first; tests declare the
    // Owner before the feed for that reason. The size of 480 by 700 matters to the tests that
    // scroll or count the posts in view.
    std::unique_ptr<AkisFeed> feed()
    {
        auto f = std::make_unique<AkisFeed>(
            state,
            [this]() -> QCoro::Task<> {
                // Counted before any waiting, so a test sees the call even while the refresh is
                // held.
                ++refreshes;
                // Checks the flag again every 5 milliseconds and gives control back to the event
                // loop in between; a plain loop would block the test that has to clear the flag.
                while (refreshHold) {
                    QTimer timer;
                    timer.setSingleShot(true);
                    timer.start(5);
                    co_await timer;
                }
            },
            [this] { ++loadMores; }, [this](const AkisModel &m) { tapped << m.id(); }, QMargins(12, 12, 12, 12));
        f->resize(480, 700);
        f->show();
        settle();
        return f;
    }
};

// A post's card as it is on screen: its places moved to viewport coordinates, after the list
// scrolled it into view.
AkisCard::Layout onScreen(AkisFeed *f, qint64 id)
{
    // Dividers take up rows too, so the row is not the post's index. The rectangle is read only
    // after scrolling and settling, as both can move it.
    const int row = f->rowOfPost(id);
    f->list()->scrollTo(f->list()->model()->index(row, 0));
    settle();
    const QRect r = f->list()->rowRect(row);
    // The layout is computed afresh at the row's own width and theme, so the places match the
    // drawn card as long as both use the same function with the same input.
    AkisCard::Layout l = AkisCard::layout(f->list()->row(row).post, r.width(), AppThemeContext(f->list()));
    const QPointF o = r.topLeft();
    // Parts that the card does not have are empty and stay untouched, so a test can still ask
    // isEmpty() to learn that they are missing.
    for (QRectF *place : {&l.card, &l.badge, &l.time, &l.avatar, &l.names, &l.text, &l.gunSonu, &l.likes, &l.comments, &l.yorumlar})
        if (!place->isEmpty()) place->translate(o);
    for (QRectF &tile : l.tiles) tile.translate(o);
    return l;
}

void click(AkisFeed *f, const QRectF &place)
{
    // Sent to the viewport, since that is where a scrolling list receives its mouse events and
    // what the places from onScreen() are measured against.
    QTest::mouseClick(f->list()->viewport(), Qt::LeftButton, {}, place.center().toPoint());
}

// What a screen reader hears for each row of the feed: name, then the description's lines.
QList<QStringList> heard(AkisFeed *f)
{
    QList<QStringList> out;
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(f->list());
    // If the list has no accessible interface the result is empty, so a caller's check fails
    // instead of crashing on a null pointer.
    for (int i = 0; list && i < list->childCount(); ++i) {
        QStringList row{list->child(i)->text(QAccessible::Name)};
        const QString d = list->child(i)->text(QAccessible::Description);
        // Splitting an empty text would give one empty entry; skipping it leaves a divider with
        // its name alone.
        if (!d.isEmpty()) row << d.split(QLatin1Char('\n'));
        out << row;
    }
    return out;
}

} // namespace

class tst_Feed : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        PageFixture::initComponents();
        // Many posts here point at pictures for which no reply is scripted, and warnings about
        // those would only fill the log.
        FakeBackend::shared().setWarnUnscripted(false);
        // Pictures go to a directory of this run, so files kept by an earlier run cannot answer in
        // place of the backend.
        NetworkImageCache::instance().setCacheDirectory(m_cache.path());
    }
    void init() { useTheme(false); }

    // Posts win over loading: the spinner is for a first load only, and a reload keeps the list on
    // screen.
    void modes_data()
    {
        QTest::addColumn<bool>("loading");
        QTest::addColumn<int>("posts");
        QTest::addColumn<int>("mode");
        QTest::newRow("first load") << true << 0 << int(AkisFeed::Mode::spinner);
        QTest::newRow("loading with posts shows them") << true << 2 << int(AkisFeed::Mode::list);
        QTest::newRow("empty") << false << 0 << int(AkisFeed::Mode::empty);
        QTest::newRow("posts") << false << 3 << int(AkisFeed::Mode::list);
    }
    void modes()
    {
        QFETCH(bool, loading);
        QFETCH(int, posts);
        Owner o;
        o.loading = loading;
        QList<AkisModel> list;
        for (int i = 0; i < posts; ++i) list << post(i + 1, QDateTime::currentDateTime().addSecs(-60 * i));
        o.items.assign(list);
        auto f = o.feed();
        QTEST(int(f->mode()), "mode");
        // Counts posts, not rows, so the dividers do not matter here.
        QCOMPARE(f->shownPosts().size(), posts);
        if (f->mode() == AkisFeed::Mode::empty) {
            QVERIFY(texts(f.get()).contains(QStringLiteral("Henüz paylaşım yok")));
            QVERIFY(texts(f.get()).contains(QStringLiteral("Öğretmen paylaşımları burada görünecek")));
            // The empty view is not pulled to refresh.
            f->refresh();
            // Calling refresh() in the empty view must do nothing, so the owner's callback is not
            // reached.
            QCOMPARE(o.refreshes, 0);
        }
    }

    void followsTheOwner()
    {
        Owner o;
        o.loading = true;
        auto f = o.feed();
        QCOMPARE(f->mode(), AkisFeed::Mode::spinner);
        const QDateTime now = QDateTime::currentDateTime();
        // The posts arrive while loading is still set, so the state holds a value and is loading
        // until the next line clears the flag.
        o.items.assign({post(1, now), post(2, now.addSecs(-30))});
        o.loading = false;
        settle();
        QCOMPARE(f->mode(), AkisFeed::Mode::list);
        f->list()->setCurrentRow(f->rowOfPost(1));
        // Watching starts only after the first list is in place, because what matters is that
        // later changes insert or update rows. A reset would lose the current row and the scroll
        // position.
        QSignalSpy resets(f->list()->model(), &QAbstractItemModel::modelReset);
        // New posts at the top: the old rows stay (the keyboard's row follows its post).
        o.items.assign({post(3, now.addSecs(10)), post(1, now), post(2, now.addSecs(-30))});
        settle();
        QCOMPARE(f->shownPosts().size(), 3);
        QCOMPARE(f->shownPosts()[0].id(), 3);
        // With all posts on one day the current row moves from 1 to 2, as the divider is row 0 and
        // post 3 is inserted above post 1.
        QCOMPARE(f->list()->currentRow(), f->rowOfPost(1));
        QCOMPARE(resets.size(), 0);
        // A post changed by the owner shows its new counts in place.
        o.items.assign({post(3, now.addSecs(10)), post(1, now).copyWith({.begeniSayisi = 40}), post(2, now.addSecs(-30))});
        settle();
        QCOMPARE(f->shownPosts()[1].begeniSayisi(), 40);
        // The new count must also reach the spoken text, not just the model.
        QVERIFY(heard(f.get())[f->rowOfPost(1)].contains(QStringLiteral("40 beğeni")));
        QCOMPARE(resets.size(), 0);
    }

    // A further page arrives as the whole list again, the 20 known posts followed by 20 new ones.
    // The feed has to recognise the known ones and append the rest, so that the reader's place
    // does not move although the scroll range grows.
    void pageAtTheEndKeepsThePlace()
    {
        Owner o;
        QList<AkisModel> list;
        const QDateTime now = QDateTime::currentDateTime();
        for (int i = 0; i < 20; ++i) list << post(i + 1, now.addSecs(-600 * i));
        o.items.assign(list);
        o.hasMore = true;
        auto f = o.feed();
        QScrollBar *bar = f->scrollArea()->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        const int value = bar->value();
        // The scroll value alone could stay the same while rows above changed their height, so the
        // row at the top of the viewport is remembered as well.
        const int firstRow = f->list()->indexAt(QPoint(100, 5)).row();
        for (int i = 20; i < 40; ++i) list << post(i + 1, now.addSecs(-600 * i));
        o.items.assign(list);
        settle();
        QCOMPARE(f->shownPosts().size(), 40);
        QCOMPARE(bar->value(), value);
        QCOMPARE(f->list()->indexAt(QPoint(100, 5)).row(), firstRow);
        // The footer sits under the new last post.
        bar->setValue(bar->maximum());
        settle();
        QVERIFY(f->moreButton()->isVisible());
        // The button's place is mapped into the viewport because the row's rectangle is given in
        // those coordinates.
        QVERIFY(f->moreButton()->mapTo(f->list()->viewport(), QPoint(0, 0)).y()
                > f->list()->rowRect(f->list()->count() - 1).top());
    }

    // Days are calendar days, not spans of 24 hours: 00:10 today and 23:50 yesterday are 20
    // minutes apart and still get separate dividers, while 00:30 and 00:10 share one.
    void dividers()
    {
        const QDateTime now = QDateTime::currentDateTime();
        const QDate today = now.date();
        const QDate yesterday = now.addSecs(-24 * 3600).date();
        Owner o;
        o.items.assign({post(1, QDateTime(today, QTime(0, 30))), post(2, QDateTime(today, QTime(0, 10))),
                        post(3, QDateTime(yesterday, QTime(23, 50))), post(4, QDateTime(QDate(2025, 3, 5), QTime(9, 0))),
                        // Not sorted: the same day again gets a second divider.
                        post(5, QDateTime(yesterday, QTime(8, 0)))});
        auto f = o.feed();
        // A divider is set wherever the day differs from that of the post before it. The list is
        // not sorted or grouped first, so "Dün" appears twice.
        QCOMPARE(f->dividerLabels(),
                 (QStringList{"Bugün", "Dün", "5 Mart 2025, Çarşamba", "Dün"}));
    }

    void dayLabel_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("label");
        QTest::newRow("today") << QDate(2025, 3, 5) << "Bugün";
        QTest::newRow("yesterday") << QDate(2025, 3, 4) << "Dün";
        QTest::newRow("earlier") << QDate(2025, 3, 3) << "3 Mart 2025, Pazartesi";
        QTest::newRow("last year") << QDate(2024, 12, 31) << "31 Aralık 2024, Salı";
    }
    void dayLabel()
    {
        QFETCH(QDate, day);
        // The current time is passed in, so the rows do not depend on the clock. At five past
        // midnight the day before is already "Dün", though only minutes have passed since it
        // ended.
        QTEST(AkisFeed::dayLabel(day, QDateTime(QDate(2025, 3, 5), QTime(0, 5))), "label");
        // Year, month and day without separators and with leading zeros.
        QCOMPARE(AkisFeed::dayKey(QDateTime(QDate(2025, 3, 5), QTime(0, 30))), QStringLiteral("20250305"));
    }

    void footerAndEndlessScrolling()
    {
        Owner o;
        QList<AkisModel> list;
        for (int i = 0; i < 12; ++i) list << post(i + 1, QDateTime::currentDateTime().addSecs(-600 * i));
        o.items.assign(list);
        auto f = o.feed();
        QScrollBar *bar = f->scrollArea()->verticalScrollBar();
        // The positions used below, up to 300 short of the end, need a range clearly longer than
        // that, or they would be cut off at the top.
        QVERIFY(bar->maximum() > 400);
        // No more posts: no footer, and the end of the list calls nothing.
        QVERIFY(f->moreButton()->isHidden());
        bar->setValue(bar->maximum());
        QCOMPARE(o.loadMores, 0);

        // Back to the top before more posts are announced, so that the feed is not already near
        // its end when the counting starts.
        bar->setValue(0);
        o.hasMore = true;
        settle();
        QVERIFY(f->moreButton()->isVisible());
        QCOMPARE(f->moreButton()->label(), QStringLiteral("Daha fazla"));
        QTest::mouseClick(f->moreButton(), Qt::LeftButton);
        // The button asks directly, however far the list is from its end.
        QCOMPARE(o.loadMores, 1);
        // Nearer than 240 to the end: every scroll event asks again.
        bar->setValue(bar->maximum() - 300);
        // 300 short of the end is still outside the limit of 240, so the count stays where the
        // button left it.
        QCOMPARE(o.loadMores, 1);
        bar->setValue(bar->maximum() - 200);
        QCOMPARE(o.loadMores, 2);
        bar->setValue(bar->maximum() - 100);
        // The feed does not remember that it has asked. It is up to the owner to mark the next
        // page as loading, and only then do further scroll events stay silent.
        QCOMPARE(o.loadMores, 3);
        // While a next page loads: a spinner instead of the button, and scrolling asks nothing.
        o.loadingMore = true;
        settle();
        QVERIFY(f->isLoadingMoreShown());
        QVERIFY(f->moreButton()->isHidden());
        bar->setValue(bar->maximum());
        // Even the very end of the list asks nothing now.
        QCOMPARE(o.loadMores, 3);
    }

    void failedPageShowsItsErrorAndRetry()
    {
        Owner o;
        QList<AkisModel> list;
        for (int i = 0; i < 12; ++i) list << post(i + 1, QDateTime::currentDateTime().addSecs(-600 * i));
        o.items.assign(list);
        o.hasMore = true;
        auto f = o.feed();
        // Works on the paged state directly because Owner has no flag for an error. The page goes
        // through loading into failure, as a real request does.
        o.state.next.setLoading();
        o.state.next.setError(QStringLiteral("Bağlantı yok"));
        settle();
        // A failed further page must not take away the posts that are already shown.
        QCOMPARE(f->shownPosts().size(), 12);
        QCOMPARE(f->moreErrorShown(), QStringLiteral("Bağlantı yok"));
        QVERIFY(f->moreButton()->isVisible());
        QCOMPARE(f->moreButton()->label(), QStringLiteral("Tekrar dene"));
        // The end of the list does not ask again on every scroll; the retry does.
        QScrollBar *bar = f->scrollArea()->verticalScrollBar();
        bar->setValue(bar->maximum());
        settle();
        shot(f.get(), QStringLiteral("feed_more_error"));
        // Were scrolling to ask here, each scroll event near the end would repeat the failing
        // request.
        QCOMPARE(o.loadMores, 0);
        QTest::mouseClick(f->moreButton(), Qt::LeftButton);
        QCOMPARE(o.loadMores, 1);
        // The page asked again is on its way: the spinner, no error.
        o.state.next.setLoading();
        settle();
        QVERIFY(f->isLoadingMoreShown());
        QCOMPARE(f->moreErrorShown(), QString());
    }

    // The card's counters: with a like action they are the like and the comments buttons, for
    // the mouse, the keys and assistive tools alike; without one only "Yorumlar" opens the post.
    void cardCounters_data()
    {
        QTest::addColumn<bool>("likes");
        QTest::newRow("like button") << true;
        QTest::newRow("counts only") << false;
    }
    void cardCounters()
    {
        QFETCH(bool, likes);
        Owner o;
        const QDateTime now = QDateTime::currentDateTime();
        o.items.assign({post(1, now), post(2, now.addSecs(-60))});
        auto f = o.feed();
        QList<qint64> liked;
        // The like action is set after the feed was built, so the feed has to take it up while it
        // is already showing cards.
        if (likes) f->setOnLike([&liked](const AkisModel &m) { liked << m.id(); });
        const AkisCard::Layout l = onScreen(f.get(), 2);
        click(f.get(), l.likes);
        click(f.get(), l.comments);
        // With the action the first click likes post 2 and the second opens it. Without it the
        // counters are plain text, and neither click does anything.
        QCOMPARE(liked, likes ? QList<qint64>{2} : QList<qint64>{});
        QCOMPARE(o.tapped, likes ? QList<qint64>{2} : QList<qint64>{});

        f->list()->setFocus();
        // The two buttons belong to the post in the current row. Moving to post 1 makes the key
        // presses below act on it, while the clicks above acted on post 2.
        f->list()->setCurrentRow(f->rowOfPost(1));
        settle();
        QAbstractButton *yorumlar = f->commentsButton();
        QVERIFY(yorumlar);
        QCOMPARE(yorumlar->accessibleName(), QStringLiteral("Yorumlar"));
        QCOMPARE(QAccessible::queryAccessibleInterface(yorumlar)->role(), QAccessible::Button);
        // Found by walking the feed, as assistive tools do.
        QAccessibleInterface *feed = QAccessible::queryAccessibleInterface(f.get());
        bool inTree = false;
        // The button must be a child of the feed in the accessible tree; being reachable through
        // commentsButton() would not help a screen reader.
        for (int i = 0; feed && i < feed->childCount(); ++i)
            inTree = inTree || feed->child(i)->object() == yorumlar;
        QVERIFY(inTree);
        QVERIFY(yorumlar->focusPolicy() & Qt::TabFocus);
        yorumlar->setFocus();
        QTest::keyClick(yorumlar, Qt::Key_Return);
        QCOMPARE(o.tapped.last(), qint64(1));
        QAbstractButton *like = f->likeButton();
        // Without a like action there is no like button to focus, so the rest of the test does not
        // apply.
        QCOMPARE(like != nullptr, likes);
        if (!likes) return;
        QCOMPARE(like->accessibleName(), QStringLiteral("Beğen"));
        QAccessibleInterface *ai = QAccessible::queryAccessibleInterface(like);
        QCOMPARE(ai->role(), QAccessible::Button);
        // The name stays the same whatever the count; the number is in the description.
        QCOMPARE(ai->text(QAccessible::Description), QStringLiteral("12 beğeni"));
        like->setFocus();
        QTest::keyClick(like, Qt::Key_Space);
        QTest::keyClick(like, Qt::Key_Enter);
        // The 2 comes from the mouse, the two 1s from Space and Enter, so each key press likes
        // exactly once.
        QCOMPARE(liked, (QList<qint64>{2, 1, 1}));
    }

    // Holding the first refresh open shows that a second call during it is dropped, not queued.
    // Once the first has ended, F5 starts a new one, so the block is not permanent.
    void refreshRunsOnce()
    {
        Owner o;
        o.items.assign({post(1, QDateTime::currentDateTime())});
        o.refreshHold = true;
        auto f = o.feed();
        f->refresh();
        QVERIFY(f->isRefreshing());
        f->refresh();
        QCOMPARE(o.refreshes, 1);
        o.refreshHold = false;
        QTRY_VERIFY(!f->isRefreshing());
        QTest::keyClick(f.get(), Qt::Key_F5);
        QTRY_COMPARE(o.refreshes, 2);
    }

    void media_data()
    {
        QTest::addColumn<QList<QPair<QString, QString>>>("items");   // tip, kapak ("" none)
        QTest::addColumn<QString>("shape");     // object name of the preview
        QTest::addColumn<int>("tiles");
        QTest::addColumn<QString>("overlay");
        using L = QList<QPair<QString, QString>>;
        // A single picture and a single video have shapes of their own; two or more items, or a
        // single one of another type, go into the row.
        QTest::newRow("one picture") << L{{"resim", ""}} << "akisPicture" << 1 << "";
        QTest::newRow("one video, no cover") << L{{"video", ""}} << "akisVideoTile" << 1 << "";
        QTest::newRow("two") << L{{"resim", ""}, {"video", "/k.jpg"}} << "akisMediaRow" << 2 << "";
        QTest::newRow("three") << L{{"resim", ""}, {"resim", ""}, {"resim", ""}} << "akisMediaRow" << 3 << "";
        // Three tiles are shown and the rest is counted: 7 - 3 = 4.
        QTest::newRow("seven") << L(7, {"resim", ""}) << "akisMediaRow" << 3 << "+4 Daha\nfazla";
        QTest::newRow("one of another type") << L{{"belge", ""}} << "akisMediaRow" << 1 << "";
    }
    void media()
    {
        using L = QList<QPair<QString, QString>>;
        QFETCH(L, items);
        QFETCH(QString, shape);
        QFETCH(int, tiles);
        QFETCH(QString, overlay);
        json::array arr;
        for (int i = 0; i < items.size(); ++i)
            arr.push_back(medya(items[i].first, QStringLiteral("/files/m%1.jpg").arg(i), items[i].second));
        Owner o;
        o.items.assign({post(1, QDateTime::currentDateTime(), QStringLiteral("resim"), std::nullopt, arr)});
        auto f = o.feed();
        const AkisCard::Layout l = onScreen(f.get(), 1);
        // Turns the names used in the data rows into the values of the enum that the layout
        // reports.
        const QHash<QString, AkisCard::Preview> shapes{{"akisPicture", AkisCard::Preview::picture},
                                                       {"akisVideoTile", AkisCard::Preview::video},
                                                       {"akisMediaRow", AkisCard::Preview::row}};
        QCOMPARE(l.preview, shapes.value(shape));
        QCOMPARE(l.tiles.size(), tiles);
        // Only the third tile of a longer list carries the count of the others.
        QCOMPARE(l.overlay, overlay);
        // Tiles of a row share its width, 6 apart, 110 high; a single one is 16:11.
        for (int i = 0; i < l.tiles.size(); ++i) {
            if (l.preview == AkisCard::Preview::row) {
                QCOMPARE(l.tiles[i].height(), 110.0);
                if (i > 0) QCOMPARE(l.tiles[i].left() - l.tiles[i - 1].right(), 6.0);
            } else {
                // Both sides are rounded, as the height for a width that is no multiple of 16 is
                // not a whole number.
                QCOMPARE(qRound(l.tiles[i].height()), qRound(l.tiles[i].width() * 11 / 16));
            }
        }
        // Taps: a single picture does nothing; every other tile opens the post.
        for (const QRectF &tile : l.tiles) click(f.get(), tile);
        // Each tile adds the post's id once, so three tiles give three entries for the same post.
        QCOMPARE(o.tapped.size(), shape == QLatin1String("akisPicture") ? 0 : tiles);
        // A tap on the card's plain surface opens nothing.
        o.tapped.clear();
        // Moves the badge's rectangle right by its own width and 10 more, so the click lands
        // beside the badge, where the card has nothing to press.
        click(f.get(), l.badge.adjusted(l.badge.width() + 10, 0, l.badge.width() + 10, 0));
        QCOMPARE(o.tapped.size(), 0);
    }

    void dayEndPost()
    {
        Owner o;
        // Without text, media or class, the card is reduced to the parts that this type always
        // has.
        o.items.assign({post(7, QDateTime::currentDateTime(), QStringLiteral("gun_sonu"), std::nullopt, {}, std::nullopt)});
        auto f = o.feed();
        const QStringList card = heard(f.get()).value(f->rowOfPost(7));
        // The name of a row is the label of the type followed by the author, so listening to the
        // names alone already tells the posts apart by kind.
        QCOMPARE(card.value(0), QStringLiteral("Gün Sonu, Ayşe Öğretmen"));
        QVERIFY(!card.contains(QStringLiteral("Papatyalar")));
        QVERIFY(!card.contains(QStringLiteral("Bugün bahçede oynadık.")));
        QVERIFY(card.contains(QStringLiteral("Detaylar için tıklayın")));
        QVERIFY(card.contains(QStringLiteral("12 beğeni")));
        QVERIFY(card.contains(QStringLiteral("3 yorum")));
        const AkisCard::Layout l = onScreen(f.get(), 7);
        QVERIFY(l.text.isEmpty());
        QVERIFY(l.tiles.isEmpty());
        // In place of text and tiles this type has its own area, which opens the post just as
        // "Yorumlar" does; the two clicks below therefore give two entries.
        QVERIFY(!l.gunSonu.isEmpty());
        click(f.get(), l.gunSonu);
        click(f.get(), l.yorumlar);
        QCOMPARE(o.tapped, (QList<qint64>{7, 7}));
    }

    void keyboardOpensTheFocusedPost()
    {
        Owner o;
        const QDateTime now = QDateTime::currentDateTime();
        o.items.assign({post(1, now), post(2, now.addSecs(-60)), post(3, now.addDays(-3))});
        auto f = o.feed();
        f->setFocus();
        // Focus given to the feed goes on to the list, which is what handles the keys.
        QVERIFY(f->list()->hasFocus());
        // The first row is today's divider: the cursor starts on the first post.
        QTest::keyClick(f->list(), Qt::Key_Home);
        QTest::keyClick(f->list(), Qt::Key_Return);
        // Down to the next post, then past the next divider to the third.
        QTest::keyClick(f->list(), Qt::Key_Down);
        QTest::keyClick(f->list(), Qt::Key_Space);
        QTest::keyClick(f->list(), Qt::Key_Down);
        QTest::keyClick(f->list(), Qt::Key_Enter);
        // The rows are divider, 1, 2, divider, 3, as the third post is three days older. The
        // cursor skips dividers, so three different keys open the three posts in order and none is
        // lost on a divider.
        QCOMPARE(o.tapped, (QList<qint64>{1, 2, 3}));
    }

    void picturesLoadForPostsInView()
    {
        FakeBackend::shared().clear();
        Owner o;
        QList<AkisModel> list;
        const QDateTime now = QDateTime::currentDateTime();
        // Each post has an address of its own, so a request can be traced to one post and no
        // picture is served for another.
        for (int i = 0; i < 60; ++i) {
            json::array arr;
            arr.push_back(medya(QStringLiteral("resim"), QStringLiteral("/files/lazy%1.jpg").arg(i)));
            list << post(i + 1, now.addSecs(-60 * i), QStringLiteral("resim"), std::nullopt, arr);
        }
        o.items.assign(list);
        auto f = o.feed();
        // Paints at once instead of when the event loop gets to it, so the posts in view ask for
        // their pictures before the wait begins.
        f->list()->viewport()->repaint();
        QVERIFY(FakeBackend::shared().waitForRequest(QStringLiteral("/files/lazy0.jpg")));
        settle();
        // Only the few posts on screen ask for their pictures; the last one does not yet.
        QVERIFY(FakeBackend::shared().requests(QStringLiteral("/files/lazy59.jpg")).isEmpty());
        // The bound is loose on purpose, as the number of cards that fit depends on the fonts;
        // what counts is that it is far below 60.
        QVERIFY(FakeBackend::shared().requests().size() < 10);
        f->list()->scrollToBottom();
        f->list()->viewport()->repaint();
        // Scrolling the last post into view is what makes it ask, which proves that its picture
        // was put off and not left out.
        QVERIFY(FakeBackend::shared().waitForRequest(QStringLiteral("/files/lazy59.jpg")));
    }

    void textGrowsWithTheFontScale()
    {
        // The card's text sizes follow the theme's type scale, as the user's font scale sets it.
        Owner o;
        o.items.assign({post(1, QDateTime::currentDateTime())});
        auto f = o.feed();
        auto base = theme(AppRole::kres, false);
        QList<int> heights;
        for (double factor : {0.85, 1.0, 1.4}) {
            // Every factor is applied to the unscaled base theme, so the steps do not multiply.
            // The feed is kept, which means that rows already measured have to be measured again.
            AppThemeContext::setScopeTheme(f.get(), std::make_shared<AppThemeData>(TextScale::themeAt(*base, factor)));
            settle();
            heights << f->list()->rowRect(f->rowOfPost(1)).height();
        }
        // The heights must grow strictly; equal ones would mean that the rows kept an old size and
        // cut the larger text.
        QVERIFY2(heights[0] < heights[1] && heights[1] < heights[2], qPrintable(QStringLiteral("%1 %2 %3").arg(heights[0]).arg(heights[1]).arg(heights[2])));
    }

    void cardBasics()
    {
        FakeBackend::shared().clear();
        Owner o;
        // A fixed time on the current day makes both the "Bugün" divider and the spoken 09:05
        // predictable.
        o.items.assign({post(4, QDateTime(QDate::currentDate(), QTime(9, 5)), QStringLiteral("duyuru"))});
        auto f = o.feed();
        QCOMPARE(f->list()->accessibleName(), QStringLiteral("Akış"));
        const QList<QStringList> rows = heard(f.get());
        // The divider and the card; a divider is a row for assistive tools as well.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0], QStringList{QStringLiteral("Bugün")});
        QCOMPARE(rows[1], (QStringList{"Duyuru, Ayşe Öğretmen", "09:05", "Papatyalar", "Bugün bahçede oynadık.", "12 beğeni", "3 yorum"}));
        // No photo: the person glyph on the avatar, nothing fetched.
        f->list()->viewport()->repaint();
        settle();
        QCOMPARE(NetworkImageCache::instance().pendingCount(), 0);
        // Holds only because the backend's record was cleared at the start of this test.
        QVERIFY(FakeBackend::shared().requests().isEmpty());
        // The card as drawn: the badge's kind colour shows at the card's accent strip.
        const AkisCard::Layout l = onScreen(f.get(), 4);
        const QImage shot = f->list()->viewport()->grab().toImage();
        const QColor strip = shot.pixelColor(QPoint(int(l.card.center().x()), int(l.card.top() + 2)));
        // The expected green of 0x9A, 154, lies between the 140 and 170 of the two colours that
        // kinds_data() lists for this type, since the sample is taken halfway along the strip. The
        // tolerances allow for drawing differences.
        QVERIFY2(qAbs(strip.red() - 0xFF) < 40 && qAbs(strip.green() - 0x9A) < 50, qPrintable(strip.name()));
    }

    void kinds_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QColor>("second");
        QTest::newRow("duyuru") << int(AkisTip::duyuru) << "Duyuru" << QColor(0xFF8C42) << QColor(0xFFAA6E);
        QTest::newRow("metin") << int(AkisTip::metin) << "Mesaj" << QColor(0x5DADE2) << QColor(0x7AC0E8);
        QTest::newRow("video") << int(AkisTip::video) << "Video" << QColor(0x4ECDC4) << QColor(0x26A69A);
        QTest::newRow("resim") << int(AkisTip::resim) << "Resim" << QColor(0xFF6B9D) << QColor(0xFF8AB3);
        QTest::newRow("gunSonu") << int(AkisTip::gunSonu) << "Gün Sonu" << QColor(0x9B7EDE) << QColor(0xB69CE6);
    }
    void kinds()
    {
        QFETCH(int, tip);
        const AkisTipGorunum g = AkisTipGorunum::of(AkisTip(tip));
        QTEST(g.etiket, "label");
        QTEST(g.renk, "colour");
        // The gradient begins with the kind's own colour, so only its end needs a column of its
        // own.
        QCOMPARE(g.gradyanBas, g.renk);
        QTEST(g.gradyanSon, "second");
    }

    void resolveUrl_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");
        const QString origin = FakeBackend::shared().origin();
        // An address with a scheme is kept as it is. Anything else is put behind the backend's
        // origin, with a slash added if it lacks one and its path unchanged, "/api" included.
        QTest::newRow("absolute") << "https://cdn.example.com/a.jpg" << "https://cdn.example.com/a.jpg";
        QTest::newRow("absolute http") << "http://x.org/b.png" << "http://x.org/b.png";
        QTest::newRow("path") << "/files/y.jpg" << origin + "/files/y.jpg";
        QTest::newRow("path without slash") << "files/y.jpg" << origin + "/files/y.jpg";
        QTest::newRow("uploads under api") << "/api/uploads/z.jpg" << origin + "/api/uploads/z.jpg";
    }
    void resolveUrl()
    {
        QFETCH(QString, address);
        QTEST(AkisCard::resolveUrl(address), "expected");
    }

private:
    // The directory is deleted together with this object, so it lasts through all tests that write
    // pictures into it.
    QTemporaryDir m_cache;
};

QTEST_MAIN(tst_Feed)
#include "tst_feed.moc"
