#pragma once
// The management's attendance page: the day's marks of a class ("Yoklama"), the monthly
// absence report ("Rapor") and the parents' absence notices ("Veli İzinleri").
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <QCoroTask>

#include <memory>

class KresDevamsizlikController;

class KresDevamsizlikView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresDevamsizlikView(QWidget *parent = nullptr);
    KresDevamsizlikView(std::shared_ptr<KresDevamsizlikController> c, QWidget *parent = nullptr);

    KresDevamsizlikController &controller() const { return *m_c; }
    // Yes when no mark changed since the day loaded or saved, or the user chose to drop them.
    static QCoro::Task<bool> kayipOnayi(QWidget *context, std::shared_ptr<KresDevamsizlikController> c);

private:
    std::shared_ptr<KresDevamsizlikController> m_c;
};
