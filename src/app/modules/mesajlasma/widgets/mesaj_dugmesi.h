#pragma once
// A plain push button of the messaging screens (attachment cards, search hits, person rows,
// chips) that Enter presses as well as Space, as every button of the program.
#include <QKeyEvent>
#include <QPushButton>

class MesajDugmesi : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        if (enter && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (!e->isAutoRepeat() && isEnabled())
                click();
            e->accept();
            return;
        }
        QPushButton::keyPressEvent(e);
    }
};
