#pragma once
// The public page that presents the product before anyone signs in: brand, introduction,
// value badges, the annual plan, contact details and two calls to action. Pushed by the
// landing page; its close button returns there.
#include <QWidget>

class QScrollArea;

class AboutAppView : public QWidget {
    Q_OBJECT
public:
    explicit AboutAppView(QWidget *parent = nullptr);

    QScrollArea *scrollArea() const { return _scroll; }
    QWidget *closeButton() const { return _close; }
    QWidget *column() const { return _column; }

protected:
    void paintEvent(QPaintEvent *) override;
    bool event(QEvent *e) override;

private:
    void applySpacing();

    QScrollArea *_scroll;
    QWidget *_close;
    QWidget *_column;
};
