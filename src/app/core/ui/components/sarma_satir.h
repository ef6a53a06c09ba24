#pragma once
#include <QList>
#include <QWidget>

// Widgets at their size hints in rows that wrap, `gap` apart both ways.
class SarmaSatir : public QWidget {
    Q_OBJECT
public:
    explicit SarmaSatir(int gap = 6, QWidget *parent = nullptr);
    void add(QWidget *w);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(width, false); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    int place(int width, bool apply) const;
    QList<QWidget *> m_items;
    int m_gap;
};
