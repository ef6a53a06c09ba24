#pragma once
// The permissions page: a loading panel, shown only for the moment before it forwards.
#include <QWidget>

class PermissionView : public QWidget {
    Q_OBJECT
public:
    explicit PermissionView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    double _angle = 0;
};
