#pragma once
// The design kit's grid of equal cells whose shape follows the window's width class.
#include "app/core/responsive/breakpoints.h"
#include "app/core/ui/kit/app_gap.h"

#include <QList>
#include <QWidget>

#include <functional>

// Lays its items out in equal cells: columns and width-to-height ratio come from the width
// class of the window (AppBreakpoints::of), re-read on every resize. A cell is never lower than
// its content asks for.
class AppAspectGrid : public QWidget {
    Q_OBJECT
public:
    struct Shape {
        int columns = 2;
        double aspect = 2;
    };
    using ShapeFn = std::function<Shape(DeviceType)>;

    AppAspectGrid(ShapeFn shape, QList<QWidget *> items, int gap = AppGap::sm(), QWidget *parent = nullptr);

    Shape shape() const;
    int columns() const { return shape().columns; }
    QList<QWidget *> items() const { return m_items; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool event(QEvent *e) override;

private:
    int rowHeight(int width, const Shape &s) const;
    void arrange();

    ShapeFn m_shape;
    QList<QWidget *> m_items;
    int m_gap;
    int m_lastColumns = -1;
};
