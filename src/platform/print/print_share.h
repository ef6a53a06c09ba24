#pragma once
// Printing a finished document, or keeping it as a PDF file. Pages ask PrintShare::instance();
// the program shows a preview with "Yazdır…", "PDF olarak kaydet…" and "Kapat", and tests
// install a FakePrintShare. The document's own pages are printed at their own size and
// orientation whatever paper the print dialog was set to, and the file saved is the document's
// bytes as they were built.
#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPageLayout>
#include <QString>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPrinter;

struct PrintableDocument {
    QString title;           // the dialog's title
    QString jobName;         // the print job's name
    QString suggestedName;   // offered when saving; reduced to a safe file name ending in ".pdf"
    QByteArray pdf;          // what "PDF olarak kaydet" writes
    QPageLayout pageLayout;  // the document's own page, kept whatever the dialog's paper
    // Draws every page onto the device (one unit is one point, the device's page layout already
    // set), calling newPage() between pages. False when it could not.
    std::function<bool(QPagedPaintDevice &)> drawPages;
};

enum class PrintShareResult { Printed, Saved, Cancelled, PrintFailed, SaveFailed };

class PrintShare {
public:
    virtual ~PrintShare() = default;

    // Completes when the dialog has been closed: printed, saved, closed, or a print or write
    // that failed.
    virtual QCoro::Task<PrintShareResult> present(PrintableDocument document) = 0;

    // The document's pages onto a printer: its page layout and a resolution of one dot per point
    // are set first, so the document keeps its own page whatever paper was chosen.
    static bool print(QPrinter &printer, const PrintableDocument &document);
    // Writes the document's bytes to the path in one step (nothing half-written is left).
    static bool save(const QString &path, const QByteArray &pdf);
    // "Yazıcı kurulu değil..." when the system has no printer, else empty.
    static QString noPrinterNote();

    static PrintShare &instance();
    static void setInstance(std::unique_ptr<PrintShare> share);
};

// The preview dialog, shown application-modal without blocking the event loop. Saving asks
// FilePicker for the path.
class DialogPrintShare : public PrintShare {
public:
    QCoro::Task<PrintShareResult> present(PrintableDocument document) override;
};

// For tests: records every document; prints it to `printToFile` as a PDF (through print()) when
// that is set, and answers `answer`.
class FakePrintShare : public PrintShare {
public:
    PrintShareResult answer = PrintShareResult::Cancelled;
    QString printToFile;
    QList<PrintableDocument> presented;

    QCoro::Task<PrintShareResult> present(PrintableDocument document) override;
};
