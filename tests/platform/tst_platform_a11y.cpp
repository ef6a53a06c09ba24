// Accessibility of custom-painted controls: role, name, checked/selected state and the
// press action reach assistive technology, and keyboard and mouse press them.
#include "platform/a11y/a11y.h"
#include "platform/a11y/accessible_control.h"
#include "platform/a11y/scroll_area_accessible.h"

#include <QSignalSpy>
#include <QTest>
#include <QtWidgets>

namespace {

// A control whose role and states the test chooses.
class TestControl : public AccessibleControl {
public:
    QAccessible::Role role = QAccessible::Button;
    QString label;
    // Unset means that the control cannot be checked at all, which is not the same as false,
    // checkable and off. selected follows the same rule.
    std::optional<bool> checked;
    std::optional<bool> selected;
    int presses = 0;

    QAccessible::Role accessibleRole() const override { return role; }
    QString accessibleLabel() const override { return label; }
    std::optional<bool> accessibleChecked() const override { return checked; }
    std::optional<bool> accessibleSelected() const override { return selected; }
    // Counts the press, flips the checked state if there is one, and only then announces the
    // change, so a client that asks in response reads the new state. The base implementation runs
    // last and so also acts on the state after the press.
    void press() override
    {
        ++presses;
        if (checked)
            checked = !*checked;
        announceChange();
        AccessibleControl::press();
    }
};

} // namespace

// Looks at controls the way assistive technology does, through the interface Qt returns for a
// widget, and presses them through the action interface, the keyboard and the mouse. TestControl
// is the subject wherever role, state or presses matter; the scroll area tests build their own
// widgets and depend on A11y::install().
class tst_PlatformA11y : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();

    void rolesAndStates_data();
    void rolesAndStates();
    void nameSetOnTheWidgetWins();
    void pressActionPresses();
    void disabledControlOffersNoPress();
    void keyboardPresses_data();
    void keyboardPresses();
    void mouseClickPresses();
    void setNameOnStandardWidgets();
    void scrollAreaChildOutOfRange_data();
    void scrollAreaChildOutOfRange();
    void scrollAreaNamedAfterItsRegion_data();
    void scrollAreaNamedAfterItsRegion();

private:
    // Owns the control as its child widget; _control only points into it and is valid as long as
    // this window lives.
    std::unique_ptr<QWidget> _window;
    TestControl *_control = nullptr;
};

void tst_PlatformA11y::init()
{
    // Replacing the window deletes the previous one together with its control, so the pointer has
    // to be renewed right after, and each test starts with a count of 0.
    _window = std::make_unique<QWidget>();
    _control = new TestControl;
    _control->setParent(_window.get());
    // Smaller than the window, which leaves room beside the control for a release outside it.
    _control->resize(80, 30);
    _window->resize(200, 100);
    _window->show();
    // The tests send keys and clicks, so they wait until the window is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
}

void tst_PlatformA11y::rolesAndStates_data()
{
    // Passed as int and turned back into a role in the test, so the enumeration needs no
    // registration as a column type.
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("checked");    // invalid: not checkable
    QTest::addColumn<QVariant>("selected");   // invalid: not selectable
    QTest::newRow("button") << int(QAccessible::Button) << QVariant() << QVariant();
    QTest::newRow("check box, on") << int(QAccessible::CheckBox) << QVariant(true) << QVariant();
    QTest::newRow("check box, off") << int(QAccessible::CheckBox) << QVariant(false) << QVariant();
    QTest::newRow("tab, selected") << int(QAccessible::PageTab) << QVariant() << QVariant(true);
    QTest::newRow("list item, not selected") << int(QAccessible::ListItem) << QVariant() << QVariant(false);
    // Checked and selected are independent: one control may report both.
    QTest::newRow("choice chip") << int(QAccessible::RadioButton) << QVariant(true) << QVariant(true);
}

void tst_PlatformA11y::rolesAndStates()
{
    QFETCH(int, role);
    QFETCH(QVariant, checked);
    QFETCH(QVariant, selected);
    _control->role = QAccessible::Role(role);
    _control->label = QStringLiteral("Yoklama Al");
    // The validity test comes first because an invalid QVariant turns into false, which would make
    // each plain button a checkable one that is off.
    if (checked.isValid())
        _control->checked = checked.toBool();
    if (selected.isValid())
        _control->selected = selected.toBool();

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(_control);
    QVERIFY(iface);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Yoklama Al"));
    const QAccessible::State state = iface->state();
    QCOMPARE(bool(state.checkable), checked.isValid());
    // Off and not checkable both read as unchecked here; only the checkable flag above tells them
    // apart.
    QCOMPARE(bool(state.checked), checked.isValid() && checked.toBool());
    QCOMPARE(bool(state.selectable), selected.isValid());
    QCOMPARE(bool(state.selected), selected.isValid() && selected.toBool());
    QVERIFY(state.focusable);
    QVERIFY(!state.disabled);
    QVERIFY(iface->actionInterface());
    // Toggle is offered exactly when there is something to toggle; a plain button must not list
    // it.
    QCOMPARE(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()),
             checked.isValid());
}

void tst_PlatformA11y::nameSetOnTheWidgetWins()
{
    // The control's own label is set as well, so the test shows which of two names is used and not
    // merely that one arrives.
    _control->label = QStringLiteral("Etiket");
    A11y::setName(_control, QStringLiteral("Kaydet"), QStringLiteral("Değişiklikleri kaydeder"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(_control);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Kaydet"));
    QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Değişiklikleri kaydeder"));
}

void tst_PlatformA11y::pressActionPresses()
{
    _control->role = QAccessible::CheckBox;
    _control->checked = false;
    QSignalSpy activated(_control, &AccessibleControl::activated);
    QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(_control)->actionInterface();
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(_control->presses, 1);
    QCOMPARE(activated.size(), 1);
    QVERIFY(QAccessible::queryAccessibleInterface(_control)->state().checked);
    // Toggling goes through the same press(): the count reaches 2 and the state, on after the
    // first press, is off again.
    actions->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(_control->presses, 2);
    QVERIFY(!QAccessible::queryAccessibleInterface(_control)->state().checked);
}

void tst_PlatformA11y::disabledControlOffersNoPress()
{
    _control->setEnabled(false);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(_control);
    QVERIFY(iface->state().disabled);
    QVERIFY(!iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Called although it is not on offer, as a client with an outdated action list would do. Key
    // and click follow, and none of the three routes may reach press().
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTest::keyClick(_control, Qt::Key_Space);
    QTest::mouseClick(_control, Qt::LeftButton);
    QCOMPARE(_control->presses, 0);
}

void tst_PlatformA11y::keyboardPresses_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("presses");
    QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier) << 1;
    QTest::newRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
    // The Enter key of the number pad arrives with the keypad modifier set, so a check that
    // refuses any modifier would wrongly ignore it.
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
    // With Ctrl held the key is a different shortcut and has to be left alone.
    QTest::newRow("ctrl+space") << int(Qt::Key_Space) << int(Qt::ControlModifier) << 0;
    QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << 0;
}

void tst_PlatformA11y::keyboardPresses()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, presses);
    // Strong focus lets the control be reached with Tab as well as by a click; without it,
    // keyboard users could not get to it.
    QCOMPARE(_control->focusPolicy(), Qt::StrongFocus);
    _control->setFocus();
    QTest::keyClick(_control, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(_control->presses, presses);
}

void tst_PlatformA11y::mouseClickPresses()
{
    QTest::mouseClick(_control, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(_control->presses, 1);
    // The count stays at 1: only the left button presses.
    QTest::mouseClick(_control, Qt::RightButton, {}, QPoint(10, 10));
    QCOMPARE(_control->presses, 1);
    // Pressed inside, released outside: no press, as with a standard button.
    QTest::mousePress(_control, Qt::LeftButton, {}, QPoint(10, 10));
    // Positions are relative to the control, which is 80 wide, so 150 lies beyond its right edge
    // but still inside the window.
    QTest::mouseRelease(_control, Qt::LeftButton, {}, QPoint(150, 10));
    QCOMPARE(_control->presses, 1);
}

void tst_PlatformA11y::setNameOnStandardWidgets()
{
    auto *field = new QLineEdit(_window.get());
    A11y::setName(field, QStringLiteral("E-posta"), QStringLiteral("Giriş için e-posta adresi"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
    // Naming a widget must not change what it is: the role stays that of a text field.
    QCOMPARE(iface->role(), QAccessible::EditableText);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("E-posta"));
    QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Giriş için e-posta adresi"));
    A11y::setName(nullptr, QStringLiteral("x"));   // nothing to name: no crash
}

void tst_PlatformA11y::scrollAreaChildOutOfRange_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("before the first") << -1;
    // Index 1 was valid while the scroll bar was shown; 2 equals the old count, and the last row
    // lies far beyond any list.
    QTest::newRow("the scroll bar gone") << 1;
    QTest::newRow("past the old count") << 2;
    QTest::newRow("far past") << (1 << 24);
}

// A client reads the children of a scroll area with a count from before the page changed:
// the content is swapped and the scroll bar hidden in between. An index past the end answers
// nothing (Qt's own interface read past its list there and crashed).
void tst_PlatformA11y::scrollAreaChildOutOfRange()
{
    QFETCH(int, index);
    // Installed before the area is first asked for its interface, because Qt keeps the interface
    // it has made for an object.
    A11y::install();
    QScrollArea area;
    area.resize(200, 200);
    // Forced on, so the bar exists whatever the style decides and the count of 2 below holds.
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *tall = new QWidget;
    tall->setMinimumHeight(2000);
    area.setWidget(tall);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&area);
    QVERIFY(iface);
    QCOMPARE(iface->childCount(), 2);   // the viewport and the scroll bar's container
    QAccessibleInterface *viewport = iface->child(0);
    QVERIFY(viewport);
    QCOMPARE(viewport->object(), area.viewport());
    // indexOfChild() has to be the reverse of child(), or a client could not find its way back
    // from a child to its place.
    QCOMPARE(iface->indexOfChild(iface->child(1)), 1);

    // The interface fetched above is kept on purpose: setWidget() deletes the old content, and the
    // client still holds what it got before.
    area.setWidget(new QWidget);   // the page changes under the client
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QCOMPARE(iface->childCount(), 1);
    QCOMPARE(iface->child(index), nullptr);
    // The viewport survives the change and has to be answered with the same interface as before.
    QCOMPARE(iface->child(0), viewport);
    // A point far outside the area hits no child, so the answer is null.
    QVERIFY(!iface->childAt(-10000, -10000));
}

void tst_PlatformA11y::scrollAreaNamedAfterItsRegion_data()
{
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("region");   // the named ancestor's name, if any
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("page");       // what the application says of the page
    QTest::addColumn<QString>("expected");
    // The rows follow the order of preference: each takes away the name that won before it, from
    // the area's own to the region's to the page's.
    QTest::newRow("own name") << "Mesajlar" << "Sohbet" << "Zivezov" << "Ödemeler" << "Mesajlar";
    QTest::newRow("the region's") << "" << "Sohbet" << "Zivezov" << "Ödemeler" << "Sohbet";
    QTest::newRow("the page's") << "" << "" << "Zivezov" << "Ödemeler" << "Ödemeler";
    // The window's name says nothing of what scrolls: the area stays unnamed, and the keyboard
    // check reports it.
    QTest::newRow("window only") << "" << "" << "Zivezov" << "" << "";
}

void tst_PlatformA11y::scrollAreaNamedAfterItsRegion()
{
    QFETCH(QString, own);
    QFETCH(QString, region);
    QFETCH(QString, window);
    QFETCH(QString, page);
    QFETCH(QString, expected);
    A11y::install();
    // The function is kept in static state, so it holds its own copy of the page name.
    ScrollAreaAccessible::setPageName([page](const QWidget *) { return page; });
    // A failed check returns from the test at once; the guard still clears the function then, so
    // no later row sees this row's page.
    const auto restore = qScopeGuard([] { ScrollAreaAccessible::setPageName({}); });
    QWidget top;
    top.setAccessibleName(window);
    auto *outer = new QWidget(&top);
    // An empty name counts as none, so in the rows without a region the search has to go on past
    // this widget.
    outer->setAccessibleName(region);
    auto *plain = new QWidget(outer);   // an unnamed container between them
    auto *area = new QScrollArea(plain);
    area->setAccessibleName(own);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(area);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), expected);
    // A borrowed name is given as the name only; repeated as a description, it would be read out
    // twice.
    QCOMPARE(iface->text(QAccessible::Description), QString());
}

QTEST_MAIN(tst_PlatformA11y)
#include "tst_platform_a11y.moc"
