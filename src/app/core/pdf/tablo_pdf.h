#pragma once
// A list exported as an A4 landscape PDF table: a header with the title and the date and time,
// one column per key of the first row, the record count and the report time under it, and
// "Sayfa n / m" at the foot of every page. Handed to the print and share dialog (pdf_paylas.h).
#include "app/core/pdf/pdf_paylas.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

class TabloPdf {
public:
    TabloPdf() = delete;
    using Satir = QList<QPair<QString, QString>>;   // column title, cell text

    static PdfCizimi cizim(const QList<Satir> &rows, const QString &title, const QDateTime &now);
    static QByteArray pdf(const QList<Satir> &rows, const QString &title, const QDateTime &now);
    // With no rows a warning "<title> için veri yok"; otherwise the document to print or save.
    static QCoro::Task<bool> disariAktar(QList<Satir> rows, QString title);
    // The pages the rows take.
    static int sayfaSayisi(int rowCount);

private:
    static bool ciz(QPagedPaintDevice &writer, const QList<Satir> &rows, const QString &title, const QDateTime &now);
};
