/*
 * Fills the outlined box with a vertical layout, equally inset on all four sides.
 */
#include "app/core/ui/kit/app_outlined_column.h"

#include <QVBoxLayout>

AppOutlinedColumn::AppOutlinedColumn(QWidget *parent, int padding) : AppOutlinedBox(parent)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(padding, padding, padding, padding);
    m_column->setSpacing(AppGap::xsSm());
}
