#pragma once
// The base of every custom-painted interactive widget (chips, cards that act as buttons,
// tabs, list rows, check rows). A subclass says what it is (role), what it is called
// (label) and, when it has them, its checked and selected state; the base makes it usable
// without a mouse and visible to screen readers and accessibility-driven tests:
// - it takes keyboard focus, and Space, Enter and Return press it;
// - a left click (pressed and released inside) presses it;
// - assistive technology sees the role, the name (the accessible name set on the widget,
//   else `accessibleLabel()`), the checkable/checked and selectable/selected states, and a
//   press action (and a toggle action when checkable) that calls `press()`.
//
//   class FiltreChip : public AccessibleControl {
//   public:
//       QAccessible::Role accessibleRole() const override { return QAccessible::CheckBox; }
//       QString accessibleLabel() const override { return _metin; }
//       std::optional<bool> accessibleChecked() const override { return _secili; }
//       void press() override { _secili = !_secili; update(); announceChange(); AccessibleControl::press(); }
//   };
#include <QAccessible>
#include <QWidget>

#include <optional>

class AccessibleControl : public QWidget {
    Q_OBJECT

public:
    explicit AccessibleControl(QWidget *parent = nullptr);

    // Button, CheckBox, RadioButton, PageTab, ListItem, MenuItem, Link, ...
    virtual QAccessible::Role accessibleRole() const { return QAccessible::Button; }
    // The name read out when no accessible name is set on the widget.
    virtual QString accessibleLabel() const { return {}; }
    // A value makes the control checkable (check boxes, switches, toggle chips).
    virtual std::optional<bool> accessibleChecked() const { return std::nullopt; }
    // A value makes the control selectable (tabs, list items, choice chips).
    virtual std::optional<bool> accessibleSelected() const { return std::nullopt; }

    // What a click, Space, Enter or the press action does. The base emits `activated`;
    // an override changes its state first and then calls the base.
    virtual void press();

    // Tells assistive technology that the label or a state changed.
    void announceChange();

    // The accessibility factory A11y::install registers.
    static QAccessibleInterface *accessibleFactory(const QString &className, QObject *object);

Q_SIGNALS:
    void activated();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool _mouseDown = false;
};
