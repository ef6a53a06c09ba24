/*
 * Exercises the frame around the pages: AdaptiveShell picking a layout by width, the navigation
 * entries and history, TopBar following the published header, and AppTitleBar's window buttons. A
 * FakeWindowManager replaces the platform's one for each test; it records calls and holds
 * maximised queries until answerAll(). The title bar therefore changes state in two steps, first
 * the operation and its signal, then the answer to the query that follows. Widgets live under a
 * stack-allocated window, get their size set by hand and need a flush() before they are read.
 */
#include "app/core/navigation/navigation_controller.h"
#include "app/core/shell/adaptive_shell.h"
#include "app/core/shell/app_title_bar.h"
#include "app/core/shell/shell_controller.h"
#include "app/core/shell/top_bar.h"
#include "app/core/shell/window_manager.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/hover_button.h"
#include "support/page_fixture.h"
#include "platform/reactive/di.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QTest>

namespace {

// Records the window operations and answers the maximised query when told to.
class FakeWindowManager : public WindowManager {
public:
    // Read when a query is answered, not when it is asked, so a test may change it in between.
    bool maximized = false;
    QStringList calls;
    // Answers are kept instead of being called at once, so a test chooses when they arrive, even
    // after the widget that asked has been deleted.
    QList<std::function<void(bool)>> pending;

    void queryMaximized(QWidget *, std::function<void(bool)> answer) override { pending << answer; }
    void maximize(QWidget *w) override
    {
        // The state changes before the signal goes out, so a listener that asks again in response
        // is later answered with the new value.
        calls << QStringLiteral("maximize");
        maximized = true;
        Q_EMIT windowMaximized(w);
    }
    void unmaximize(QWidget *w) override
    {
        calls << QStringLiteral("unmaximize");
        maximized = false;
        Q_EMIT windowUnmaximized(w);
    }
    void minimize(QWidget *) override { calls << QStringLiteral("minimize"); }
    void close(QWidget *) override { calls << QStringLiteral("close"); }
    bool startDrag(QWidget *) override { calls << QStringLiteral("drag"); return true; }
    // No native window events are followed; the signals come only from maximize() and unmaximize()
    // above.
    void listen(QWidget *) override {}
    void answerAll()
    {
        // The list is copied and emptied before the loop, because an answer may lead to a new
        // query. That query lands in pending and waits for the next answerAll(), and the loop
        // never walks a list that is growing.
        const auto p = pending;
        pending.clear();
        for (const auto &a : p) a(maximized);
    }
};

// The page title differs from the label ("A" and "A sayfası"), so a test can tell which of the two
// a tooltip uses. Without onTap, a tap goes to the shell's selection callback.
NavDestination dest(const QString &label, const QString &section = {}, std::function<void()> onTap = {})
{
    NavDestination d;
    d.label = label;
    d.icon = Lucide::house;
    d.pageTitle = label + QStringLiteral(" sayfası");
    d.section = section;
    d.onTap = std::move(onTap);
    return d;
}

// Without a name the search covers every descendant of type T. Visibility is judged relative to
// root, so entries of a hidden frame do not count.
template <class T>
QList<T *> visible(QWidget *root, const QString &name = {})
{
    QList<T *> out;
    for (T *w : root->findChildren<T *>(name))
        if (w->isVisibleTo(root)) out << w;
    return out;
}

QStringList visibleTexts(QWidget *root)
{
    QStringList out;
    for (AppText *t : visible<AppText>(root)) out << t->text();
    return out;
}

void flush()
{
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

} // namespace

class tst_ShellLayouts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PageFixture::initCore(); }
    void init()
    {
        // The fake is one member shared by the whole class, so its record, waiting answers and
        // state are cleared for each test. Answers left over from an earlier test could otherwise
        // call into widgets that no longer exist.
        Di::reset();
        WindowManager::install(&m_wm);
        m_wm.calls.clear();
        m_wm.pending.clear();
        m_wm.maximized = false;
    }
    // Runs after failed tests as well, so the installed pointer does not remain set between tests.
    void cleanup() { WindowManager::install(nullptr); }

    // One shell is taken through the widths 1300, 1000, 500 and 700. The entry selected at the
    // start, index 1, must stay selected in each of the first three layouts, and the body must
    // stay visible in the narrow one.
    void threeFrames()
    {
        QList<int> chosen;
        QWidget window;
        auto *shell = new AdaptiveShell({dest(QStringLiteral("Ana Sayfa")), dest(QStringLiteral("Çocuklar")),
                                         dest(QStringLiteral("Ödemeler"))},
                                        1, [&chosen](int i) { chosen << i; }, new QWidget, nullptr, nullptr,
                                        std::nullopt, &window);
        // No layout ties the shell to the window, so both are resized by hand at each step.
        window.resize(1300, 800);
        shell->resize(1300, 800);
        window.show();
        flush();
        QCOMPARE(shell->frame(), AdaptiveShell::Frame::sidebar);
        // The full sidebar is 240 wide and the rail 80, under the same object name, so the width
        // tells them apart.
        QCOMPARE(shell->currentFrame()->findChild<QWidget *>(QStringLiteral("sidebar"))->width(), 240);
        QVERIFY(shell->currentFrame()->findChild<AppTitleBar *>());
        QVERIFY(shell->currentFrame()->findChild<TopBar *>());
        auto items = visible<QAbstractButton>(shell, QStringLiteral("sidebarItem"));
        QCOMPARE(items.size(), 3);
        QVERIFY(items[1]->property("selected").toBool());
        // The full sidebar gives its entries no tooltip. The rail does, and there the tooltip is
        // the entry's label.
        QVERIFY(items[0]->toolTip().isEmpty());
        // Painted widgets reach assistive technology with their role and name.
        QAccessibleInterface *item = QAccessible::queryAccessibleInterface(items[1]);
        QCOMPARE(item->role(), QAccessible::Button);
        QCOMPARE(item->text(QAccessible::Name), QStringLiteral("Çocuklar"));
        // The selected state reaches assistive technology as the description, while the name stays
        // the plain label.
        QCOMPARE(item->text(QAccessible::Description), QStringLiteral("Seçili"));
        AppText *brand = shell->findChild<AppText *>(QStringLiteral("brandCaption"));
        QVERIFY(brand);
        QAccessibleInterface *text = QAccessible::queryAccessibleInterface(brand);
        QCOMPARE(text->role(), QAccessible::StaticText);
        QCOMPARE(text->text(QAccessible::Name), QStringLiteral("Zivezov Idar"));

        window.resize(1000, 800);
        shell->resize(1000, 800);
        flush();
        QCOMPARE(shell->frame(), AdaptiveShell::Frame::rail);
        QCOMPARE(shell->currentFrame()->findChild<QWidget *>(QStringLiteral("sidebar"))->width(), 80);
        items = visible<QAbstractButton>(shell, QStringLiteral("sidebarItem"));
        QVERIFY(items[1]->property("selected").toBool());
        QCOMPARE(items[0]->toolTip(), QStringLiteral("Ana Sayfa"));

        window.resize(500, 800);
        shell->resize(500, 800);
        flush();
        QCOMPARE(shell->frame(), AdaptiveShell::Frame::mobile);
        // Searched from the shell and not from its current frame, so a title bar merely hidden in
        // an old frame would fail the check.
        QVERIFY(!shell->findChild<AppTitleBar *>());
        QVERIFY(!shell->findChild<TopBar *>());
        const auto bar = visible<QAbstractButton>(shell, QStringLiteral("mobileNavItem"));
        QCOMPARE(bar.size(), 3);
        QVERIFY(bar[1]->property("selected").toBool());
        // On mobile the tooltip is the page title, while the accessible name is still the short
        // label.
        QCOMPARE(bar[2]->toolTip(), QStringLiteral("Ödemeler sayfası"));
        QCOMPARE(bar[2]->accessibleName(), QStringLiteral("Ödemeler"));
        QVERIFY(shell->body()->isVisibleTo(shell));

        // Widening again brings the title bar back.
        window.resize(700, 800);
        shell->resize(700, 800);
        flush();
        // The narrow layout had removed the title bar, so this one must have been built anew.
        QVERIFY(shell->findChild<AppTitleBar *>());
    }

    void sectionsInSidebarAndRail_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("headers");
        QTest::addColumn<int>("dividers");
        // The entries carry GÜNLÜK, GÜNLÜK, none, GÜNLÜK, PROGRAM and FİNANS. That makes three
        // headers, since D only resumes a section that already has one. The rail shows no headers
        // but a divider between sections, so three sections give two.
        QTest::newRow("wide sidebar") << 1300 << 3 << 0;
        QTest::newRow("collapsed rail") << 900 << 0 << 2;
    }
    void sectionsInSidebarAndRail()
    {
        QFETCH(int, width);
        QWidget window;
        // A section that resumes after entries without one gets no second header.
        auto *shell = new AdaptiveShell({dest(QStringLiteral("A"), QStringLiteral("GÜNLÜK")),
                                         dest(QStringLiteral("B"), QStringLiteral("GÜNLÜK")),
                                         dest(QStringLiteral("C")),
                                         dest(QStringLiteral("D"), QStringLiteral("GÜNLÜK")),
                                         dest(QStringLiteral("E"), QStringLiteral("PROGRAM")),
                                         dest(QStringLiteral("F"), QStringLiteral("FİNANS"))},
                                        0, [](int) {}, new QWidget, nullptr, nullptr, std::nullopt, &window);
        window.resize(width, 800);
        shell->resize(width, 800);
        window.show();
        flush();
        // The cast matters: QTEST compares with the column's own type, int, while size() returns
        // qsizetype.
        QTEST(int(visible<QWidget>(shell, QStringLiteral("sectionHeader")).size()), "headers");
        QTEST(int(visible<QWidget>(shell, QStringLiteral("sectionDivider")).size()), "dividers");
        // Only the wide row has headers to index; in the rail the list is empty.
        if (width >= 1200) {
            const auto headers = visible<QWidget>(shell, QStringLiteral("sectionHeader"));
            // The first header sits at the top of the list and needs less space above it than one
            // that follows other entries.
            QVERIFY(headers[0]->layout()->contentsMargins().top() < headers[1]->layout()->contentsMargins().top());
            QVERIFY(visibleTexts(headers[2]).contains(QStringLiteral("FİNANS")));
        }
    }

    // In the sidebar an entry's own onTap replaces the selection callback. In the mobile bar the
    // same entry reports its index through the callback and its onTap is not run, so ownTaps stays
    // at 1.
    void ownTapReplacesSelectionInSidebarOnly()
    {
        QList<int> chosen;
        int ownTaps = 0;
        QWidget window;
        auto *shell = new AdaptiveShell({dest(QStringLiteral("A")), dest(QStringLiteral("B"), {}, [&ownTaps] { ++ownTaps; })},
                                        0, [&chosen](int i) { chosen << i; }, new QWidget, nullptr, nullptr,
                                        std::nullopt, &window);
        window.resize(1300, 800);
        shell->resize(1300, 800);
        window.show();
        flush();
        QTest::mouseClick(visible<QAbstractButton>(shell, QStringLiteral("sidebarItem"))[1], Qt::LeftButton);
        QCOMPARE(ownTaps, 1);
        QVERIFY(chosen.isEmpty());
        window.resize(400, 800);
        shell->resize(400, 800);
        flush();
        PageFixture::devLog().clear();
        QTest::mouseClick(visible<QAbstractButton>(shell, QStringLiteral("mobileNavItem"))[1], Qt::LeftButton);
        QCOMPARE(chosen, QList<int>{1});
        QCOMPARE(ownTaps, 1);
    }

    void historyBindingAndPushes()
    {
        NavigationController &nav = NavigationController::instance();
        QList<int> chosen;
        QWidget window;
        AdaptiveShell *shell = nullptr;
        // The callback captures shell by reference, because the variable gets its value only after
        // the constructor returns. It must not be called during construction, when shell is still
        // null.
        shell = new AdaptiveShell({dest(QStringLiteral("A")), dest(QStringLiteral("B")), dest(QStringLiteral("C"))},
                                  0, [&](int i) { chosen << i; shell->setCurrentIndex(i); }, new QWidget, nullptr,
                                  nullptr, std::nullopt, &window);
        // Constructing the shell is enough to bind it to the history and make its index the
        // current one.
        QCOMPARE(nav.current.peek(), std::optional<int>(0));
        shell->setCurrentIndex(2);
        // Selecting the current entry again leaves the history alone: the stack stays {0} and does
        // not become {0, 2}.
        shell->setCurrentIndex(2);
        QCOMPARE(nav.backStack.peek(), QList<int>{0});
        // back() does not move the shell directly; it calls the shell's callback with 0, and the
        // callback sets the index. That move must not be pushed again, so the stack ends empty.
        nav.back();
        QCOMPARE(chosen, QList<int>{0});
        QCOMPARE(shell->currentIndex(), 0);
        QVERIFY(nav.backStack.peek().isEmpty());
        // A newer shell's binding survives the older shell's removal.
        auto *newer = new AdaptiveShell({dest(QStringLiteral("X"))}, 0, [](int) {}, new QWidget, nullptr, nullptr,
                                        std::nullopt, &window);
        // The newer shell took over the binding when it was built. The older one may release the
        // binding on removal only if it still holds it, or back() would lose its target.
        delete shell;
        QCOMPARE(nav.boundShell(), static_cast<const void *>(newer));
    }

    void topBarFollowsTheHeader()
    {
        QWidget window;
        // Passing nullopt gives the bar its default shell actions, among them the cmdKHint; an
        // empty list, used in the next test, gives none.
        auto *bar = new TopBar(std::nullopt, &window);
        bar->resize(1000, 56);
        window.show();
        flush();
        // Nothing published: the brand caption, no page actions and no separator.
        QCOMPARE(visibleTexts(bar->titleArea()), QStringList{QStringLiteral("Zivezov Idar")});
        QVERIFY(!bar->findChild<QWidget *>(QStringLiteral("headerActionsSeparator")));
        QVERIFY(bar->findChild<QWidget *>(QStringLiteral("cmdKHint")));

        int taps = 0;
        PageHeaderData h;
        h.title = QStringLiteral("Sınıf Detayı");
        // The optional holds a value here, but an empty one, so the bar has to look at the text
        // and not just at whether a subtitle is set.
        h.subtitle = QString();
        // The three segments differ on purpose: one with callback and icon, one with a callback
        // only, and a last one without either.
        h.breadcrumbs = {BreadcrumbSegment{QStringLiteral("Kreş"), [&taps] { ++taps; }, Lucide::house},
                         BreadcrumbSegment{QStringLiteral("Sınıflar"), [&taps] { ++taps; }, std::nullopt},
                         BreadcrumbSegment{QStringLiteral("Papatyalar"), {}, std::nullopt}};
        h.actions = {HeaderAction::icon(Lucide::plus, QStringLiteral("Ekle"), [] {})};
        ShellController::instance().setHeader(h);
        flush();
        auto *crumb = bar->titleArea()->findChild<Breadcrumb *>();
        QVERIFY(crumb);
        QCOMPARE(crumb->chipCount(), 3);
        // Separators stand between chips only, so three chips have two.
        QCOMPARE(crumb->separatorCount(), 2);
        QVERIFY(!bar->titleArea()->findChild<AppText *>(QStringLiteral("headerSubtitle")));  // empty subtitle
        const auto chips = crumb->findChildren<QAbstractButton *>();
        QTest::mouseClick(chips[0], Qt::LeftButton);
        QTest::mouseClick(chips[2], Qt::LeftButton);  // no callback: ignores the pointer
        // Two clicks, one tap: only the first chip carried a callback.
        QCOMPARE(taps, 1);
        QVERIFY(chips[2]->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(bar->findChild<QWidget *>(QStringLiteral("headerActionsSeparator")));

        // Title only: one plain, non-clickable chip; a subtitle shows under it.
        ShellController::instance().setHeader(PageHeaderData{QStringLiteral("Duyurular"), QStringLiteral("12 yayında"), {}, {}});
        flush();
        // Looked up again, because the new header may have replaced the earlier breadcrumb and
        // left the old pointer dangling.
        crumb = bar->titleArea()->findChild<Breadcrumb *>();
        QCOMPARE(crumb->chipCount(), 1);
        QCOMPARE(crumb->findChild<QAbstractButton *>()->accessibleName(), QStringLiteral("Duyurular"));
        QVERIFY(visibleTexts(bar->titleArea()).contains(QStringLiteral("12 yayında")));
        // The separator divides page actions from shell actions. This header has no page actions,
        // so it disappears.
        QVERIFY(!bar->findChild<QWidget *>(QStringLiteral("headerActionsSeparator")));
    }

    void pageActionsWithoutShellActionsHaveNoSeparator()
    {
        QWidget window;
        auto *bar = new TopBar(QList<HeaderAction>{}, &window);
        bar->resize(1000, 56);
        window.show();
        ShellController::instance().setHeader(PageHeaderData{QStringLiteral("A"), {}, {},
                                                             {HeaderAction::icon(Lucide::plus, QStringLiteral("Ekle"), [] {})}});
        flush();
        // The reverse case: there is a page action, but no shell actions for it to be divided
        // from.
        QVERIFY(!bar->findChild<QWidget *>(QStringLiteral("headerActionsSeparator")));
        QVERIFY(!bar->findChild<QWidget *>(QStringLiteral("cmdKHint")));
        // With no header there are no segments at all; the brand caption seen in the previous test
        // is not one of them.
        QCOMPARE(TopBar::resolveSegments(std::nullopt).size(), 0);
    }

    void titleBarMaximiseCycle()
    {
        QWidget window;
        auto *bar = new AppTitleBar(QStringLiteral("Zivezov Idar"), &window);
        bar->resize(1000, 40);
        window.show();
        flush();
        QCOMPARE(bar->height(), 40);
        QCOMPARE(bar->maximizeButton()->toolTip(), QStringLiteral("Büyüt"));
        // The bar has already asked by now, but the answer is built from this value when
        // answerAll() runs, so it learns that it is maximised.
        m_wm.maximized = true;  // the window starts maximised
        m_wm.answerAll();
        QVERIFY(bar->isMaximizedState());
        QCOMPARE(bar->maximizeButton()->toolTip(), QStringLiteral("Geri yükle"));
        // Double click on the drag area restores; the event resynchronises.
        QTest::mouseDClick(bar->dragArea(), Qt::LeftButton);
        // The bar asks again after the signal, and only the answerAll() below turns its state and
        // tooltip back.
        QCOMPARE(m_wm.calls.last(), QStringLiteral("unmaximize"));
        m_wm.answerAll();
        QVERIFY(!bar->isMaximizedState());
        QCOMPARE(bar->maximizeButton()->toolTip(), QStringLiteral("Büyüt"));
        QTest::mouseClick(bar->minimizeButton(), Qt::LeftButton);
        QTest::mouseClick(bar->closeButton(), Qt::LeftButton);
        // mid(1) skips the earlier "unmaximize". The extra parentheses keep the macro from
        // splitting the braced list at its comma.
        QCOMPARE(m_wm.calls.mid(1), (QStringList{QStringLiteral("minimize"), QStringLiteral("close")}));
        QCOMPARE(bar->closeButton()->toolTip(), QStringLiteral("Kapat"));
        QCOMPARE(bar->minimizeButton()->toolTip(), QStringLiteral("Küçült"));
    }

    void lateAnswerAfterRemovalChangesNothing()
    {
        QWidget window;
        auto *bar = new AppTitleBar(QStringLiteral("Zivezov Idar"), &window);
        window.show();
        flush();
        // Without a waiting query the rest would prove nothing.
        QVERIFY(!m_wm.pending.isEmpty());
        delete bar;
        m_wm.maximized = true;
        // The stored callback outlives the bar, so it has to notice that the bar is gone. Reaching
        // the next line without a crash is the actual check.
        m_wm.answerAll();  // must not touch the removed bar
        QVERIFY(true);
    }

    void closeButtonHover()
    {
        QWidget window;
        auto *bar = new AppTitleBar(QStringLiteral("Zivezov Idar"), &window);
        bar->resize(600, 40);
        window.show();
        flush();
        HoverButton *close = bar->closeButton();
        close->setFadeDuration(0);  // the end state of the fade, without waiting for it
        // The event is built and sent by hand, so the result does not depend on where the
        // machine's pointer is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), close->mapToGlobal(QPointF(5, 5)));
        QCoreApplication::sendEvent(close, &enter);
        QVERIFY(close->isHovered());
        flush();
        const QImage img = close->grab().toImage();
        // A pixel near the corner shows the hover fill and not the symbol drawn in the button.
        QCOMPARE(img.pixelColor(3, 3), QColor("#EF4444"));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(close, &leave);
        QVERIFY(!close->isHovered());
    }

    void dragStartsASystemMove()
    {
        QWidget window;
        auto *bar = new AppTitleBar(QStringLiteral("Zivezov Idar"), &window);
        bar->resize(600, 40);
        window.show();
        flush();
        // Pressed at (100, 20) and moved to (130, 22), a distance of 30 across, beyond Qt's
        // default start distance for a drag. The press alone is not what is being tested.
        QTest::mousePress(bar->dragArea(), Qt::LeftButton, {}, QPoint(100, 20));
        // A move has no button that caused it, so the button is NoButton, while the held left
        // button appears in the button state.
        QMouseEvent move(QEvent::MouseMove, QPointF(130, 22), bar->dragArea()->mapToGlobal(QPointF(130, 22)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar->dragArea(), &move);
        // value(0) returns an empty string when nothing was recorded, so a missing drag fails the
        // comparison and does not stop the program.
        QCOMPARE(m_wm.calls.value(0), QStringLiteral("drag"));
        // In an 800 by 600 window, (2, 300) is 2 from the left and far from top and bottom, so one
        // edge matches. (798, 598) is 2 from both right and bottom and yields the corner; the
        // centre yields none.
        QCOMPARE(WindowEdgeResizer::edgesAt(QSize(800, 600), QPoint(2, 300)), Qt::Edges(Qt::LeftEdge));
        QCOMPARE(WindowEdgeResizer::edgesAt(QSize(800, 600), QPoint(798, 598)), Qt::Edges(Qt::RightEdge | Qt::BottomEdge));
        QCOMPARE(WindowEdgeResizer::edgesAt(QSize(800, 600), QPoint(400, 300)), Qt::Edges());
    }

private:
    FakeWindowManager m_wm;
};

QTEST_MAIN(tst_ShellLayouts)
#include "tst_shell_layouts.moc"
