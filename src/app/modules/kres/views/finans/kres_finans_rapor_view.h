#pragma once
// The month's finance summary: seven figures, the year's monthly income and expenses as paired
// bars, and the month's income and expense categories.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <memory>

class KresFinansRaporController;

class KresFinansRaporView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresFinansRaporView(QWidget *parent = nullptr);
    KresFinansRaporController &controller() const { return *m_c; }

private:
    std::shared_ptr<KresFinansRaporController> m_c;
};
