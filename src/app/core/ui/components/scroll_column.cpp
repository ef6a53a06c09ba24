/*
 * Builds vertical-only scroll areas, and a column of content that stays outside its scroll area
 * until the caller has filled it and places it.
 */
#include "app/core/ui/components/scroll_column.h"

#include "app/core/responsive/responsive_layout.h"
#include "app/core/ui/components/component_kit.h"

#include <QScrollArea>
#include <QVBoxLayout>

QScrollArea *makeVerticalScrollArea(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    makePlainScrollArea(scroll);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

QScrollArea *verticalScrollOf(QWidget *content)
{
    QScrollArea *scroll = makeVerticalScrollArea();
    scroll->setWidget(content);
    return scroll;
}

ScrollColumn makeScrollColumn(int spacing, const QMargins &margins, QWidget *parent)
{
    ScrollColumn out;
    out.scroll = makeVerticalScrollArea(parent);
    out.content = new QWidget;
    out.content->setAttribute(Qt::WA_TranslucentBackground);
    out.column = new QVBoxLayout(out.content);
    out.column->setContentsMargins(margins);
    out.column->setSpacing(spacing);
    return out;
}

QScrollArea *ScrollColumn::finishCapped(double maxWidth, const QMargins &insets)
{
    // setWidget() hands the box to the scroll area, which deletes it; up to this call the content
    // has no parent and nothing owns it.
    scroll->setWidget(new MaxWidthBox(maxWidth, content, insets));
    return scroll;
}
