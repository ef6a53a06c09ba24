#pragma once
// The default page of a route name that the table does not know: says so, names the route and
// offers a way back (the previous page, or the initial route when there is none).
#include <QWidget>

class QPushButton;

class NotFoundPage : public QWidget {
    Q_OBJECT
public:
    explicit NotFoundPage(const QString &routeName, QWidget *parent = nullptr);
    QString routeName() const { return _routeName; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void goBack();
    QString _routeName;
    QPushButton *_back = nullptr;
};
