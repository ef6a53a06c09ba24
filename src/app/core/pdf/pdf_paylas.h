#pragma once
// Hands a generated PDF to the user through the print and share dialog (print_share.h): the
// user prints it, or saves the bytes as a file under a safe name. One drawing makes both, so
// what is printed is the saved document's pages at their own size and orientation. Nothing is
// opened or run by itself.
#include <QByteArray>
#include <QCoroTask>
#include <QPageLayout>
#include <QString>

#include <functional>

class QPagedPaintDevice;

struct PdfCizimi {
    QPageLayout sayfa;   // in points, without margins
    QString baslik;      // the file's title
    // Draws every page (one unit is one point), newPage() between pages; false when it could not.
    std::function<bool(QPagedPaintDevice &)> ciz;
};

class PdfPaylas {
public:
    PdfPaylas() = delete;

    // The document's bytes; empty when the drawing failed.
    static QByteArray pdf(const PdfCizimi &cizim);
    // Opens the dialog with the document; completes when it is closed. True when it was printed
    // or saved; a failed print or write says so in a toast.
    static QCoro::Task<bool> paylas(PdfCizimi cizim, QByteArray bytes, QString onerilenAd,
                                    QString isAdi = QStringLiteral("Document"));
};
