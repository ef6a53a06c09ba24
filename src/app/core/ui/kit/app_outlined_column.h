#pragma once
// The design kit's outlined box with a column inside it, `padding` from its edge.
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"

class QVBoxLayout;

class AppOutlinedColumn : public AppOutlinedBox {
    Q_OBJECT
public:
    explicit AppOutlinedColumn(QWidget *parent = nullptr, int padding = AppGap::smMd());
    QVBoxLayout *column() const { return m_column; }

private:
    QVBoxLayout *m_column;
};
