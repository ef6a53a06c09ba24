#pragma once
// Profit and loss of a year or a month: the period picker, the result, the expense split, the
// per-child figures, the cash-flow projection and the note.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <QString>

#include <memory>

class KresKarZararController;

class KresKarZararView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresKarZararView(QWidget *parent = nullptr);
    KresKarZararController &controller() const { return *m_c; }
    // "₺" and the whole lira, "." between groups, "-" before "₺" for a loss: -₺1.500.
    static QString tl(double amount);

private:
    std::shared_ptr<KresKarZararController> m_c;
};
