#pragma once
// An on/off switch in the role colour; Space and Enter toggle it like a click.
#include <QAbstractButton>

class VeliSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit VeliSwitch(const QString &accessibleName, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {46, 28}; }

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *e) override;
};
