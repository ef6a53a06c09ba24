/*
 * Turns key presses, left clicks and actions from assistive technology into one virtual call,
 * press(), which in the base emits activated(). The interface class holds no state of its own:
 * role, name and states are read from the control's virtual methods at each query, so a subclass
 * that changes them calls announceChange() afterwards. The constructor runs A11y::install(), so
 * the factory is registered before a control can be queried.
 */
#include "platform/a11y/accessible_control.h"

#include "platform/a11y/a11y.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// What assistive technology sees of an AccessibleControl.
class AccessibleControlInterface : public QAccessibleWidget {
public:
    explicit AccessibleControlInterface(AccessibleControl *control)
        : QAccessibleWidget(control, control->accessibleRole()) {}

    AccessibleControl *control() const { return static_cast<AccessibleControl *>(widget()); }

    QAccessible::Role role() const override { return control()->accessibleRole(); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = control()->accessibleName();
            return name.isEmpty() ? control()->accessibleLabel() : name;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Tests whether the optional holds a value, not what the value is: an unchecked box
        // returns an optional holding false and is still reported as checkable.
        if (const auto checked = control()->accessibleChecked()) {
            s.checkable = true;
            s.checked = *checked;
        }
        if (const auto selected = control()->accessibleSelected()) {
            s.selectable = true;
            s.selected = *selected;
        }
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (control()->isEnabled()) {
            names << pressAction();
            if (control()->accessibleChecked())
                names << toggleAction();
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        // A client may send an action it listed while the control was still enabled, so this is
        // tested again here.
        if (!control()->isEnabled())
            return;
        if (action == pressAction() || (action == toggleAction() && control()->accessibleChecked()))
            control()->press();
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == pressAction() || action == toggleAction())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }
};

} // namespace

QAccessibleInterface *AccessibleControl::accessibleFactory(const QString &, QObject *object)
{
    if (auto *control = qobject_cast<AccessibleControl *>(object))
        return new AccessibleControlInterface(control);
    return nullptr;
}

AccessibleControl::AccessibleControl(QWidget *parent) : QWidget(parent)
{
    A11y::install();
    setFocusPolicy(Qt::StrongFocus);
}

void AccessibleControl::press()
{
    Q_EMIT activated();
}

void AccessibleControl::announceChange()
{
    // Both events are sent whichever of the two changed. The flags below say which states may have
    // changed, not their new values, so checked is set here even when the control has just been
    // unchecked; the value itself comes from state().
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessible::State changed;
    changed.checked = true;
    changed.selected = true;
    QAccessibleStateChangeEvent stateEvent(this, changed);
    QAccessible::updateAccessibility(&stateEvent);
}

void AccessibleControl::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Enter:
    case Qt::Key_Return:
        // A held key must not press again and again, so repeats are left out. Enter on the keypad
        // carries KeypadModifier, which is masked off first; Ctrl+Space still has a modifier left
        // and goes on to QWidget.
        if (!event->isAutoRepeat() && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            press();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void AccessibleControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        _mouseDown = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void AccessibleControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && _mouseDown) {
        // Cleared wherever the release lands, so a drag that ends outside the control uses up the
        // press without calling press().
        _mouseDown = false;
        event->accept();
        if (rect().contains(event->position().toPoint()))
            press();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
