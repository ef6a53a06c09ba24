/*
 * Checks when AppPageScaffold hands its header to the shared ShellController and when it draws one
 * itself. The tests build a page, show it and call flush(), because the controller's header is
 * stored only after the current turn of the event loop; a check before the flush still sees the
 * old value. Whether a header is published depends on the inline setting, an enclosing HeaderHost,
 * the page's width and the constructor used. The controller is shared by the tests, so init()
 * resets Di first, and tests that begin by expecting a null header rely on that.
 */
#include "app/core/shell/header_host.h"
#include "app/core/ui/kit/app_page_scaffold.h"
#include "app/core/shell/shell_controller.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "platform/reactive/di.h"
#include "support/page_fixture.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {
QStringList texts(QWidget *root)
{
    // isVisibleTo(root) ignores whether root itself is on screen, so labels under a hidden child
    // are left out while a page that was never shown can still be read.
    QStringList out;
    for (AppText *t : root->findChildren<AppText *>())
        if (t->isVisibleTo(root)) out << t->text();
    return out;
}

// Runs the end-of-frame callbacks and the stores they queue.
void flush()
{
    // More than one pass, because a callback run in one pass can queue a store that only a later
    // pass delivers.
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

HeaderAction someAction()
{
    // Each call builds a new action. republishOnlyOnChange relies on this: two results with the
    // same icon and label still count as different.
    return HeaderAction::icon(Lucide::plus, QStringLiteral("Ekle"), [] {});
}
} // namespace

class tst_ShellHeader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PageFixture::initCore(); }
    void init() { Di::reset(); }

    void nothingPublishedYet() { QVERIFY(!ShellController::instance().header()); }

    void setThenClearInOneTurnLeavesNull()
    {
        ShellController &sc = ShellController::instance();
        // Both calls fall in the same turn, so the clear must also cancel the value still waiting
        // to be stored, or "A" would appear after the flush.
        sc.setHeader(PageHeaderData{QStringLiteral("A"), {}, {}, {}});
        QVERIFY(!sc.header.peek());  // stored later, not during the call
        sc.clearHeader();
        flush();
        QVERIFY(!sc.header.peek());
        sc.setHeader(PageHeaderData{QStringLiteral("A"), {}, {}, {}});
        // Of two headers set in one turn, the later one wins: "B" is stored.
        sc.setHeader(PageHeaderData{QStringLiteral("B"), {}, {}, {}});
        flush();
        QCOMPARE(sc.header.peek()->title, QStringLiteral("B"));
    }

    // An inline page draws its subtitle and action itself, so outside a host it publishes its
    // title alone. Inside a HeaderHost neither kind publishes. publishedSubtitle is read only in
    // rows where published is true.
    void publication_data()
    {
        QTest::addColumn<bool>("inlineHeader");
        QTest::addColumn<bool>("host");
        QTest::addColumn<bool>("published");
        QTest::addColumn<bool>("publishedSubtitle");
        QTest::addColumn<QStringList>("shownByPage");
        QTest::addColumn<int>("actionButtonsInPage");
        QTest::newRow("plain, no host") << false << false << true << true << QStringList{} << 0;
        QTest::newRow("inline, no host") << true << false << true << false
                                         << QStringList{"Sınıflar", "3 şube"} << 1;
        QTest::newRow("inline, in host") << true << true << false << false
                                         << QStringList{"Sınıflar", "3 şube"} << 0;
        QTest::newRow("plain, in host") << false << true << false << false << QStringList{} << 0;
    }
    void publication()
    {
        QFETCH(bool, inlineHeader);
        QFETCH(bool, host);
        ShellController &sc = ShellController::instance();
        int notified = 0;
        // Registered before the page exists, so a null stored and then repeated, or a header set
        // and cleared again, would be counted too.
        Subscription sub = sc.header.listen([&notified](const auto &) { ++notified; });
        // Declared after the subscription and its counter, so the window and the page it owns are
        // destroyed first, while both still exist.
        QWidget window;
        window.resize(1280, 720);
        auto *page = new AppPageScaffold(QStringLiteral("Sınıflar"), new QWidget);
        page->setSubtitle(QStringLiteral("3 şube"));
        page->setActions({someAction()});
        page->setInlineHeader(inlineHeader);
        auto *l = new QVBoxLayout(&window);
        // The cast gives both branches of the conditional a common type; HeaderHost and
        // AppPageScaffold pointers do not convert to each other.
        l->addWidget(host ? static_cast<QWidget *>(new HeaderHost(page)) : page);
        window.show();
        QVERIFY(!sc.header.peek());  // after the frame, not during it
        flush();
        QFETCH(bool, published);
        QCOMPARE(bool(sc.header.peek()), published);
        if (published) {
            QCOMPARE(sc.header.peek()->title, QStringLiteral("Sınıflar"));
            QVERIFY(sc.header.peek()->breadcrumbs.isEmpty());
            QFETCH(bool, publishedSubtitle);
            // publishedSubtitle also decides the action count: a header that carries the subtitle
            // carries the one action too, and a title-only header has neither.
            QCOMPARE(sc.header.peek()->subtitle.has_value(), publishedSubtitle);
            QCOMPARE(sc.header.peek()->actions.size(), publishedSubtitle ? 1 : 0);
        } else {
            QCOMPARE(notified, 0);
        }
        QTEST(texts(page), "shownByPage");
        // Hidden buttons are counted as well, so 0 means the page did not build a button for its
        // action at all.
        const auto buttons = page->findChildren<QAbstractButton *>();
        QTEST(int(buttons.size()), "actionButtonsInPage");
        QCOMPARE(page->variant(), PageVariant::main);
    }

    // One page goes from 1000 to 500 to 800 wide, crossing the limit of 600 both ways. It has no
    // parent, so the test deletes it.
    void narrowingSwitchesToMobileFrame()
    {
        ShellController &sc = ShellController::instance();
        auto *page = new AppPageScaffold(QStringLiteral("Yoklama"), new QWidget);
        page->resize(1000, 700);
        page->show();
        flush();
        QCOMPARE(sc.header.peek()->title, QStringLiteral("Yoklama"));
        // Attached after the first publication, so only later ones count. The zero below also
        // shows that listen() does not call back on registration.
        int notified = 0;
        Subscription sub = sc.header.listen([&notified](const auto &) { ++notified; });
        page->resize(500, 700);
        // Checked before any flush: the variant and the bar change during the resize itself, and
        // only publishing waits for the end of the frame.
        QCOMPARE(page->variant(), PageVariant::mobile);
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("kresAppBar")));
        QCOMPARE(texts(page), QStringList{QStringLiteral("Yoklama")});
        flush();
        QCOMPARE(notified, 0);  // nothing is published below 600
        page->resize(800, 700);
        QCOMPARE(page->variant(), PageVariant::main);
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("kresAppBar")));
        QCOMPARE(notified, 0);  // widening publishes at the end of the frame
        flush();
        // The title is the same as the one stored at the start, yet widening counts as one new
        // publication.
        QCOMPARE(notified, 1);
        delete page;
    }

    void republishOnlyOnChange()
    {
        ShellController &sc = ShellController::instance();
        auto *page = new AppPageScaffold(QStringLiteral("Duyurular"), new QWidget);
        // Kept in a variable so that the very same action can be passed twice; passing it again
        // with an unchanged title must not notify.
        const QList<HeaderAction> constant{someAction()};
        page->setActions(constant);
        page->resize(1000, 600);
        page->show();
        flush();
        int notified = 0;
        Subscription sub = sc.header.listen([&notified](const auto &) { ++notified; });
        page->setActions(constant);
        page->setTitle(QStringLiteral("Duyurular"));
        flush();
        QCOMPARE(notified, 0);
        // Icon and label equal those of the old action, but the action itself is new, so the
        // header counts as changed. A page that rebuilds its actions on each update would publish
        // each time.
        page->setActions({someAction()});  // a newly built list
        flush();
        QCOMPARE(notified, 1);
        page->setSubtitle(QStringLiteral("Bugün"));
        flush();
        QCOMPARE(notified, 2);
        QCOMPARE(*sc.header.peek()->subtitle, QStringLiteral("Bugün"));
        delete page;
    }

    void removedPageDoesNotPublish()
    {
        ShellController &sc = ShellController::instance();
        auto *page = new AppPageScaffold(QStringLiteral("Geçici"), new QWidget);
        page->resize(1000, 600);
        page->show();
        // The publication queued by show() is still pending here and must be dropped together with
        // the page.
        delete page;  // gone before the frame ended
        flush();
        QVERIFY(!sc.header.peek());
    }

    // One frame for both kinds of page: only the page that names itself publishes a header; the
    // one its shell row names leaves the shell's header alone. Narrow, both show their title and
    // actions in their own bar.
    void onlyAPageThatNamesItselfPublishes_data()
    {
        QTest::addColumn<bool>("namesItself");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("published");
        QTest::addColumn<bool>("ownBar");
        // A header is published only at 1000 by the page that names itself. At 500 both kinds draw
        // their own bar, and neither publishes.
        QTest::newRow("names itself, wide") << true << 1000 << true << false;
        QTest::newRow("names itself, narrow") << true << 500 << false << true;
        QTest::newRow("named by its row, wide") << false << 1000 << false << false;
        QTest::newRow("named by its row, narrow") << false << 500 << false << true;
    }
    void onlyAPageThatNamesItselfPublishes()
    {
        QFETCH(bool, namesItself);
        QFETCH(int, width);
        ShellController &sc = ShellController::instance();
        AppPageScaffold *page = nullptr;
        if (namesItself) {
            page = new AppPageScaffold(QStringLiteral("Sınıflar"), new QWidget);
            page->setActions({someAction()});
        } else {
            auto *ekle = new QPushButton(QStringLiteral("Ekle"));
            // This constructor takes finished widgets as actions, where setActions() above takes
            // HeaderAction values.
            page = new AppPageScaffold({.title = QStringLiteral("Sınıflar"), .actions = {ekle}, .body = new QWidget});
        }
        page->resize(width, 600);
        page->show();
        flush();
        QFETCH(bool, published);
        QCOMPARE(bool(sc.header.peek()), published);
        QFETCH(bool, ownBar);
        QCOMPARE(page->hasOwnBar(), ownBar);
        QCOMPARE(page->variant(), ownBar ? PageVariant::mobile : PageVariant::main);
        QCOMPARE(texts(page), ownBar ? QStringList{QStringLiteral("Sınıflar")} : QStringList{});
        // Only visible buttons count, so a button that the page keeps hidden does not pass for one
        // shown in its bar.
        int shownButtons = 0;
        for (auto *b : page->findChildren<QAbstractButton *>())
            shownButtons += b->isVisibleTo(page) ? 1 : 0;
        QCOMPARE(shownButtons, ownBar ? 1 : 0);
        delete page;
    }

    // The inline bar is 56 high with a title alone and 64 with a subtitle. The second height is
    // read without a flush, so the bar must grow inside setSubtitle(). It is looked up again
    // because the page may have rebuilt it.
    void inlineBarHeight()
    {
        auto *page = new AppPageScaffold(QStringLiteral("Başlık"), new QWidget);
        page->setInlineHeader(true);
        page->resize(1000, 600);
        page->show();
        QCOMPARE(page->findChild<QWidget *>(QStringLiteral("inlineAppBar"))->height(), 56);
        page->setSubtitle(QStringLiteral("Alt başlık"));
        QCOMPARE(page->findChild<QWidget *>(QStringLiteral("inlineAppBar"))->height(), 64);
        delete page;
    }
};

// The test class is declared in a .cpp, so the moc output has to be included here; without it the
// Q_OBJECT members would have no definition.
QTEST_MAIN(tst_ShellHeader)
#include "tst_shell_header.moc"
