#pragma once
// An on/off switch in the role's primary colour; Space and Enter toggle it like a click.
#include <QAbstractButton>

class AppSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit AppSwitch(const QString &accessibleName, QWidget *parent = nullptr);
    // Held by the page: a click only reports itself, and the switch moves when the page sets it
    // (once the change is accepted).
    void setHeldByPage(bool held) { m_held = held; }
    QSize sizeHint() const override { return {46, 28}; }

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *e) override;
    void nextCheckState() override;

private:
    bool m_held = false;
};
