#include "app/core/ui/button_accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

constexpr const char *kIsaret = "accessibleButton";

class DugmeArayuzu : public QAccessibleWidget {
public:
    explicit DugmeArayuzu(QWidget *w) : QAccessibleWidget(w, QAccessible::Button) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // A tab of a tab bar: which one is shown.
        if (const auto *b = qobject_cast<const QAbstractButton *>(widget()); b && b->isCheckable()) {
            s.selectable = true;
            s.selected = b->isChecked();
        }
        return s;
    }
    QStringList actionNames() const override
    {
        return widget()->isEnabled() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString &action) override
    {
        if (action != pressAction() || !widget()->isEnabled())
            return;
        if (auto *b = qobject_cast<QAbstractButton *>(widget())) {
            b->click();
            return;
        }
        // The widget's own key handling runs its tap.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(widget(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(widget(), &release);
    }
    QStringList keyBindingsForAction(const QString &action) const override
    {
        return action == pressAction() ? QStringList{QStringLiteral("Space")} : QStringList{};
    }
};

QAccessibleInterface *fabrika(const QString &, QObject *object)
{
    if (object && object->isWidgetType() && object->property(kIsaret).toBool())
        return new DugmeArayuzu(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

namespace ButtonAccessibility {

void mark(QWidget *widget, const QString &name)
{
    static const bool kuruldu = [] {
        QAccessible::installFactory(&fabrika);
        return true;
    }();
    Q_UNUSED(kuruldu);
    widget->setProperty(kIsaret, true);
    if (!name.isEmpty())
        widget->setAccessibleName(name);
    // A base class's constructor may have had its interface made already (a name or state
    // change asks for it); that one is dropped, so the next query makes the button.
    if (QAccessibleInterface *onceki = QAccessible::queryAccessibleInterface(widget); onceki && !dynamic_cast<DugmeArayuzu *>(onceki))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(onceki));
    if (!(widget->focusPolicy() & Qt::TabFocus))
        widget->setFocusPolicy(Qt::StrongFocus);
}

} // namespace ButtonAccessibility
