/*
 * Label and colour are set at construction and have no setters; the size follows from the label
 * and the theme, so the minimum equals the preferred size.
 */
#pragma once
// A short status word on a tint of its colour.
#include <QColor>
#include <QWidget>

class AppStatusBadge : public QWidget {
    Q_OBJECT
public:
    AppStatusBadge(const QString &label, const QColor &color, QWidget *parent = nullptr);
    QString label() const { return m_label; }
    QColor color() const { return m_color; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;
    bool event(QEvent *e) override;

private:
    QString m_label;
    QColor m_color;
};
