#pragma once
// "Raporlama": every list of the staff module in one place. Each report card prints its list
// as a PDF report or copies it as CSV or JSON text; two shortcuts print the most used reports;
// the executive summary shows the analytics and payroll figures and copies them as text.
#include "app/modules/kres/controllers/ik/kurum_personel_ik.h"
#include "app/records/kres/ik_analitik_model.h"

#include <QWidget>

class RaporlamaTab : public QWidget {
    Q_OBJECT
public:
    explicit RaporlamaTab(QWidget *parent = nullptr);

    // The clipboard's CSV of a card: the first row's keys as the header, a value quoted only
    // when it holds a comma, a double quote or a line feed; keys and values that a spreadsheet
    // would run as a formula are neutralised.
    static QString csvMetni(const IkListe &rows);
    // The rows as one JSON array indented by two spaces.
    static QString jsonMetni(const IkListe &rows);
    // The executive summary as plain text.
    static QString ozetMetni(const IkAnalitik &analitik, double toplamNet, double toplamMaliyet, const QDateTime &now);
};
