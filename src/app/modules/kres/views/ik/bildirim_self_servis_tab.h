#pragma once
// "Bildirim & Self-Servis": the HR notifications (marked read one by one), the staff requests
// the management records and answers, and every active staff member's payslip of the payroll
// period with a button that has the backend compute a missing one.
#include <QWidget>

class BildirimSelfServisTab : public QWidget {
    Q_OBJECT
public:
    explicit BildirimSelfServisTab(QWidget *parent = nullptr);
};
