#include "app/core/ui/keyboard_activation.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace {

bool isEnter(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
           && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The button that Enter on `watched` should press, or null when Qt's own handling stays.
QAbstractButton *pressable(QObject *watched)
{
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (!button || !button->hasFocus() || !button->isEnabled())
        return nullptr;
    if (auto *push = qobject_cast<QPushButton *>(button)) {
        if (push->autoDefault() || push->isDefault())
            return nullptr;
    } else if (!qobject_cast<QToolButton *>(button)) {
        return nullptr;   // check boxes, radio buttons and the kit's own buttons
    }
    for (QWidget *w = button; w; w = w->parentWidget()) {
        if (qobject_cast<QDialog *>(w))
            return nullptr;
    }
    return button;
}

} // namespace

void KeyboardActivation::install()
{
    static KeyboardActivation *installed = nullptr;
    if (installed || !qApp)
        return;
    installed = new KeyboardActivation(qApp);
    qApp->installEventFilter(installed);
}

bool KeyboardActivation::activates(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space;
}

bool KeyboardActivation::eventFilter(QObject *watched, QEvent *event)
{
    // Tab leaves a multi-line field for the next control instead of typing a tab character
    // nobody wants in a note or an announcement.
    if (event->type() == QEvent::Polish) {
        if (auto *plain = qobject_cast<QPlainTextEdit *>(watched))
            plain->setTabChangesFocus(true);
        else if (auto *rich = qobject_cast<QTextEdit *>(watched))
            rich->setTabChangesFocus(true);
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!isEnter(key))
        return false;
    QAbstractButton *button = pressable(watched);
    if (!button)
        return false;
    // Pressed once per key press, as Space does; the release and the repeats are taken too.
    if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
        button->click();
    event->accept();
    return true;
}
