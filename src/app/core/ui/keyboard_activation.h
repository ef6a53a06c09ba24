#pragma once
// Plain push and tool buttons answer Space only; with this filter on the application a focused
// one is pressed with Enter or Return as well, as the design kit's own buttons are. A button
// that already takes Enter (a dialog's default or auto-default button) and every button of a
// QDialog keep Qt's own handling, so the dialog's default button still answers from its fields.
// Tab and Shift+Tab move on from a multi-line field as from any other field.
#include <QObject>

class QKeyEvent;

class KeyboardActivation : public QObject {
public:
    // Installs the filter on the application once; later calls do nothing.
    static void install();
    // Whether `e` presses a focused control of our own: Return, Enter or Space.
    static bool activates(const QKeyEvent *e);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
