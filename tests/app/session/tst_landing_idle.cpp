// The landing page idles: with motion reduced nothing repaints once its entrance is over, and
// its looping animations (typewriter, taglines, colour shade, photo) stop while it is hidden
// under another page and resume when it shows again.
#include "support/page_fixture.h"

#include "app/core/ui/decorative_surfaces.h"
#include "app/core/ui/loop_timer.h"
#include "app/modules/kesfet/views/role_selection_view.h"
#include "platform/overlay/motion.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QPointer>
#include <QTimerEvent>
#include <QTest>

using namespace PageFixture;

namespace {

// Counts paint and timer events received by `root` and everything inside it.
class EventCounter : public QObject {
public:
    explicit EventCounter(QWidget *root) : m_root(root) { qApp->installEventFilter(this); }
    ~EventCounter() override { qApp->removeEventFilter(this); }
    int paints = 0;
    int timers = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint && event->type() != QEvent::Timer)
            return false;
        if (!inside(watched))
            return false;
        (event->type() == QEvent::Paint ? paints : timers) += 1;
        return false;
    }

private:
    bool inside(QObject *o) const
    {
        for (; o; o = o->parent())
            if (o == m_root)
                return true;
        return false;
    }
    QPointer<QWidget> m_root;
};

} // namespace

class tst_LandingIdle : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;

    RoleSelectionView *openLanding()
    {
        m_shell->open(QStringLiteral("/role-selection"));
        auto *view = qobject_cast<RoleSelectionView *>(m_shell->page());
        if (view)
            QTest::qWait(1500);   // the entrance animations end
        return view;
    }

private Q_SLOTS:
    void initTestCase() { PageFixture::initSession(); }
    void init()
    {
        reset();
        m_shell = std::make_unique<Shell>(QSize(1280, 800));
    }
    void cleanup()
    {
        m_shell.reset();
        Motion::setReduced(false);
    }

    // With motion reduced the headline and taglines stand still and the photo shows its
    // still image: only the shade's once-a-second colour step repaints the left panel.
    void reducedMotionRepaintsOnlyTheShadeSteps()
    {
        Motion::setReduced(true);
        auto *view = openLanding();
        QVERIFY(view);
        QVERIFY(view->isWideDesign());
        const auto loops = view->findChildren<LoopTimer *>();
        QCOMPARE(loops.size(), 3);
        int active = 0;
        for (const LoopTimer *t : loops)
            active += t->isActive() ? 1 : 0;
        QCOMPARE(active, 1);
        const auto photos = view->findChildren<KenBurnsImage *>();
        QCOMPARE(photos.size(), 1);
        QWidget *panel = photos.first()->parentWidget();
        // A step repaints the panel, what lies in it and what lies beneath it up to the page.
        int panelWidgets = int(panel->findChildren<QWidget *>().size()) + 1;
        for (QWidget *w = panel->parentWidget(); w; w = w == view ? nullptr : w->parentWidget())
            ++panelWidgets;
        EventCounter counter(view);
        QTest::qWait(1200);
        // At most two steps fall in 1.2 s, each one frame of the panel (the photo alone would
        // have asked for some seventy frames).
        QVERIFY2(counter.paints <= 2 * panelWidgets,
                 qPrintable(QStringLiteral("%1 paints, %2 widgets in the panel").arg(counter.paints).arg(panelWidgets)));
    }

    void loopsRunOnlyWhileShown()
    {
        auto *view = openLanding();
        QVERIFY(view);
        QVERIFY(view->isWideDesign());
        const auto loops = view->findChildren<LoopTimer *>();
        QCOMPARE(loops.size(), 3);   // typewriter, taglines, colour shade
        {
            // Shown: the headline keeps typing, so the page repaints.
            EventCounter counter(view);
            QTest::qWait(600);
            QVERIFY(counter.paints > 0);
        }
        // Another page over it: the landing is hidden and nothing of it ticks or paints.
        auto navigation = Router::toNamed(QStringLiteral("/kres/login"));
        Q_UNUSED(navigation)
        m_shell->settle(400);
        QCOMPARE(m_shell->route(), QStringLiteral("/kres/login"));
        QVERIFY(!view->isVisible());
        {
            EventCounter counter(view);
            QTest::qWait(1200);
            QCOMPARE(counter.paints, 0);
            QCOMPARE(counter.timers, 0);
        }
        for (const KenBurnsImage *photo : view->findChildren<KenBurnsImage *>())
            QVERIFY(!photo->isRunning());
        // Back: the loops resume.
        m_shell->navigator->back();
        m_shell->settle(400);
        QVERIFY(view->isVisible());
        EventCounter counter(view);
        QTest::qWait(600);
        QVERIFY(counter.paints > 0);
        bool ticking = false;
        for (const LoopTimer *t : loops)
            ticking = ticking || t->isActive();
        QVERIFY(ticking);
    }

    // A loop whose widget cannot be seen holds its tick back and repaints nothing; hiding it
    // stops it; showing it runs the held tick.
    void loopTimerWaitsForTheScreen()
    {
        QWidget window;
        window.resize(200, 200);
        auto *child = new QWidget(&window);
        child->setGeometry(0, 0, 100, 100);
        auto *cover = new QWidget(&window);   // an opaque sibling over the whole child
        cover->setAttribute(Qt::WA_OpaquePaintEvent);
        cover->setGeometry(0, 0, 200, 200);
        cover->hide();
        int ticks = 0;
        auto *loop = new LoopTimer(child, [&] { ++ticks; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(isOnScreen(child));
        loop->start(10);
        QTRY_COMPARE(ticks, 1);
        QVERIFY(!loop->isActive());   // a tick schedules the next one itself

        cover->show();
        cover->raise();
        QVERIFY(!isOnScreen(child));
        loop->start(10);
        QTRY_VERIFY(loop->isWaiting());
        QCOMPARE(ticks, 1);
        cover->hide();
        QTRY_COMPARE(ticks, 2);   // seen again: the held tick runs

        loop->start(10);
        child->hide();
        QTest::qWait(50);
        QCOMPARE(ticks, 2);
        QVERIFY(loop->isActive());
        child->show();
        QTRY_COMPARE(ticks, 3);
    }
};

QTEST_MAIN(tst_LandingIdle)
#include "tst_landing_idle.moc"
