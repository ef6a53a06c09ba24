#pragma once
// "Raporlama": every list of the staff module in one place. Each report card prints its list
// as a PDF report or copies it as CSV or JSON text; two shortcuts print the most used reports;
// the executive summary shows the analytics and payroll figures and copies them as text.
#include "app/records/kres/ik_analitik_model.h"

#include <QDateTime>
#include <QWidget>

class RaporlamaTab : public QWidget {
    Q_OBJECT
public:
    explicit RaporlamaTab(QWidget *parent = nullptr);

    // The executive summary as plain text.
    static QString ozetMetni(const IkAnalitik &analitik, double toplamNet, double toplamMaliyet, const QDateTime &now);
};
