// A region filled after the widgets around it were made takes its place in the Tab order: the
// keyboard reaches what it shows where it stands on screen, not after the rest of the window.
#include "platform/a11y/focus_order.h"
#include "platform/reactive/reactive_widget.h"

#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

namespace {

QPushButton *button(const QString &name, QWidget *parent = nullptr)
{
    auto *b = new QPushButton(name, parent);
    b->setObjectName(name);
    return b;
}

// A button made after the window is shown (a rebuilt sidebar entry, a header action).
void addLate(QVBoxLayout *v, QWidget *window, const QString &name)
{
    QPushButton *b = button(name, window);
    v->addWidget(b);
    b->show();
}

// The window's Tab stops by name, in Tab order.
QStringList tabOrder(QWidget *window)
{
    QStringList out;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && !w->objectName().isEmpty()
            && !w->objectName().startsWith(QLatin1String("qt_")))
            out.append(w->objectName());
    return out;
}

QWidget *content(const QString &kind)
{
    auto *box = new QWidget;
    auto *v = new QVBoxLayout(box);
    if (kind == QLatin1String("buttons")) {
        v->addWidget(button(QStringLiteral("x")));
        v->addWidget(button(QStringLiteral("y")));
    } else if (kind == QLatin1String("spin")) {
        auto *spin = new QSpinBox;
        spin->setObjectName(QStringLiteral("spin"));
        v->addWidget(spin);
        v->addWidget(button(QStringLiteral("y")));
    }
    return box;
}

} // namespace

class tst_PlatformFocusOrder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filledRegionTakesItsPlace_data();
    void filledRegionTakesItsPlace();
    void nestedRegionsFilledLater();
    void tabWalksTheScreensOrder();
};

void tst_PlatformFocusOrder::filledRegionTakesItsPlace_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("stopBefore");   // a button above the region
    QTest::addColumn<QStringList>("order");
    QTest::newRow("buttons") << QStringLiteral("buttons") << true
                             << QStringList{"a", "x", "y", "b", "late"};
    // The spin box's line edit is its own stop inside it; the two move together.
    QTest::newRow("compound") << QStringLiteral("spin") << true << QStringList{"a", "spin", "y", "b", "late"};
    // Nothing above it: the region stays where Qt put it.
    QTest::newRow("first in window") << QStringLiteral("buttons") << false << QStringList{"b", "late", "x", "y"};
}

void tst_PlatformFocusOrder::filledRegionTakesItsPlace()
{
    QFETCH(QString, kind);
    QFETCH(bool, stopBefore);
    QFETCH(QStringList, order);
    QWidget window;
    auto *v = new QVBoxLayout(&window);
    if (stopBefore) v->addWidget(button(QStringLiteral("a"), &window));
    auto *region = new Reactive(&window, {});
    v->addWidget(region);
    v->addWidget(button(QStringLiteral("b"), &window));
    window.show();
    addLate(v, &window, QStringLiteral("late"));
    region->set(content(kind));
    QCOMPARE(tabOrder(&window), order);
}

void tst_PlatformFocusOrder::nestedRegionsFilledLater()
{
    QWidget window;
    auto *v = new QVBoxLayout(&window);
    v->addWidget(button(QStringLiteral("a"), &window));
    auto *outer = new Reactive(&window, {});
    v->addWidget(outer);
    v->addWidget(button(QStringLiteral("b"), &window));
    window.show();
    addLate(v, &window, QStringLiteral("late"));
    auto *box = new QWidget;
    auto *bv = new QVBoxLayout(box);
    bv->addWidget(button(QStringLiteral("head")));
    auto *inner = new Reactive(nullptr, {});
    bv->addWidget(inner);
    outer->set(box);
    addLate(v, &window, QStringLiteral("later"));
    inner->set(content(QStringLiteral("buttons")));
    QCOMPARE(tabOrder(&window), (QStringList{"a", "head", "x", "y", "b", "late", "later"}));
    // A rebuild puts the new content where the old one stood.
    inner->set(content(QStringLiteral("spin")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(tabOrder(&window), (QStringList{"a", "head", "spin", "y", "b", "late", "later"}));
}

void tst_PlatformFocusOrder::tabWalksTheScreensOrder()
{
    QWidget window;
    auto *v = new QVBoxLayout(&window);
    auto *a = button(QStringLiteral("a"), &window);
    v->addWidget(a);
    auto *region = new Reactive(&window, {});
    v->addWidget(region);
    v->addWidget(button(QStringLiteral("b"), &window));
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    addLate(v, &window, QStringLiteral("late"));
    region->set(content(QStringLiteral("buttons")));
    a->setFocus(Qt::TabFocusReason);
    QStringList reached;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(reached, (QStringList{"x", "y", "b", "late"}));
}

QTEST_MAIN(tst_PlatformFocusOrder)
#include "tst_platform_focus_order.moc"
