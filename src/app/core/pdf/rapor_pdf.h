#pragma once
// The frame of a management report as a PDF: A4 landscape with 24-point margins, a header on
// every page (the product word, the report's title, the date and time, a green rule), "Sayfa
// n / m" at every foot, an optional box of summary lines and one table whose green header row
// is repeated on every page it continues onto. Handed to the print and share dialog (pdf_paylas.h).
#include "app/core/pdf/pdf_paylas.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

struct RaporBelgesi {
    QString baslik;
    QStringList sutunlar;
    QList<QStringList> satirlar;   // one text per column, in column order
    QStringList ozet;              // summary lines; none draws no box
};

class RaporPdf {
public:
    RaporPdf() = delete;

    // The document's page and drawing, and its bytes (empty when it could not be built).
    // `sayfa`, when given, receives the number of pages when the drawing runs.
    static PdfCizimi cizim(const RaporBelgesi &belge, const QDateTime &now, int *sayfa = nullptr);
    static QByteArray pdf(const RaporBelgesi &belge, const QDateTime &now, int *sayfa = nullptr);
    // Builds the document and opens the print and share dialog. A document that cannot be built
    // is said so ("PDF oluşturulamadı"); true when it was printed or saved.
    static QCoro::Task<bool> disariAktar(RaporBelgesi belge);
};
