/*
 * Shows a finished document in a preview dialog and carries out the choice made there. present()
 * hands one printer to both the preview and the print dialog, then waits on chosen() in a loop: a
 * cancelled print or save dialog leads back to the preview, anything else ends the loop with a
 * result. The actual printing and writing are static functions free of any dialog, so the fake
 * prints through the same code. The shared instance is built on first use unless setInstance()
 * supplied one.
 */
#include "platform/print/print_share.h"
#include "platform/print/print_share_dialog.h"

#include "platform/pickers/file_picker.h"
#include "platform/system/safe_file_name.h"

#include <QCoroSignal>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QVBoxLayout>

namespace {

std::unique_ptr<PrintShare> &installed()
{
    static std::unique_ptr<PrintShare> share;
    return share;
}

// The suffix test ignores case: a cleaned name "Rapor.PDF" stays as it is, "Rapor" becomes
// "Rapor.pdf" and "notlar.txt" becomes "notlar.txt.pdf".
QString pdfName(const QString &suggested)
{
    QString name = safeFileName(suggested);
    if (!name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    return name;
}

} // namespace

PrintShareDialog::PrintShareDialog(const PrintableDocument &document, QPrinter *printer)
{
    setWindowTitle(document.title);
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    _preview = new QPrintPreviewWidget(printer, this);
    _preview->setAccessibleName(QStringLiteral("Belge önizlemesi"));
    // The preview asks for the pages whenever it lays them out.
    const auto draw = document.drawPages;
    // The lambda holds its own copy of the drawing function, because `document` is a reference
    // that need not outlive the constructor.
    connect(_preview, &QPrintPreviewWidget::paintRequested, this, [draw](QPrinter *p) {
        if (draw) draw(*p);
    });
    layout->addWidget(_preview, 1);
    const QString note = PrintShare::noPrinterNote();
    if (!note.isEmpty()) {
        auto *label = new QLabel(note, this);
        // Plain text is set explicitly so that QLabel does not guess the format from the content.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *print = new QPushButton(QStringLiteral("Yazdır…"), this);
    auto *save = new QPushButton(QStringLiteral("PDF olarak kaydet…"), this);
    auto *close = new QPushButton(QStringLiteral("Kapat"), this);
    print->setDefault(true);
    buttons->addWidget(print);
    buttons->addWidget(save);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(print, &QPushButton::clicked, this, [this] { Q_EMIT chosen(Print); });
    connect(save, &QPushButton::clicked, this, [this] { Q_EMIT chosen(Save); });
    connect(close, &QPushButton::clicked, this, [this] { Q_EMIT chosen(Close); });
    QSize size(900, 720);
    // Each side is limited on its own: with 1280 x 720 available, 90% is 1152 x 648, so the dialog
    // opens at 900 x 648.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 0.9);
    resize(size);
    print->setFocus();
}

// QDialog::reject() is deliberately not called: the dialog stays visible until present() receives
// Close and hides it.
void PrintShareDialog::reject()
{
    // Escape and the window's close button: the caller hides and deletes the dialog.
    Q_EMIT chosen(Close);
}

bool PrintShare::print(QPrinter &printer, const PrintableDocument &document)
{
    if (!document.drawPages)
        return false;
    printer.setDocName(document.jobName);
    // At 72 dots per inch an A4 page is about 595 by 842 units, matching the point coordinates
    // drawPages works in.
    printer.setResolution(72);
    // A printer may refuse the layout as a whole. Size, orientation and zero margins are then set
    // one by one, so that refusing one does not lose the others; drawing goes on either way.
    if (!printer.setPageLayout(document.pageLayout)) {
        printer.setPageSize(document.pageLayout.pageSize());
        printer.setPageOrientation(document.pageLayout.orientation());
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    }
    return document.drawPages(printer);
}

bool PrintShare::save(const QString &path, const QByteArray &pdf)
{
    QSaveFile file(path);
    // The chain stops before commit() on a failed open or a short write. An uncommitted QSaveFile
    // discards its temporary file, so an older file at the path stays as it was.
    return file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size() && file.commit();
}

QString PrintShare::noPrinterNote()
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        return {};
    return QStringLiteral("Bu bilgisayarda kurulu bir yazıcı yok. Belgeyi PDF olarak kaydedebilir ya da "
                          "yazdırma penceresinden bir dosyaya yazdırabilirsiniz.");
}

PrintShare &PrintShare::instance()
{
    auto &share = installed();
    if (!share)
        share = std::make_unique<DialogPrintShare>();
    return *share;
}

// Destroys the previous instance, which ends every reference taken from it. After a null argument
// the next instance() builds a DialogPrintShare again.
void PrintShare::setInstance(std::unique_ptr<PrintShare> share)
{
    installed() = std::move(share);
}

// The document is taken by value so that the coroutine's frame holds it through every wait.
QCoro::Task<PrintShareResult> DialogPrintShare::present(PrintableDocument document)
{
    // The printer outlives every dialog that points at it; it goes with the preview dialog.
    auto *printer = new QPrinter(QPrinter::HighResolution);
    // The preview calls drawPages directly, not through print(), so resolution and page layout
    // must already be right here.
    printer->setResolution(72);
    printer->setDocName(document.jobName);
    printer->setPageLayout(document.pageLayout);
    // No parent: nothing else can delete the dialog while this coroutine waits for it.
    QPointer<PrintShareDialog> dialog = new PrintShareDialog(document, printer);
    // Tied to the dialog's destruction, this frees the printer on the early returns below as well.
    QObject::connect(dialog.data(), &QObject::destroyed, [printer] { delete printer; });
    dialog->open();
    PrintShareResult result = PrintShareResult::Cancelled;
    for (;;) {
        const int choice = co_await qCoro(dialog.data(), &PrintShareDialog::chosen);
        // The dialog can be gone when the coroutine resumes; the QPointer is then null and there
        // is nothing left to hide or delete.
        if (!dialog)
            co_return PrintShareResult::Cancelled;
        if (choice == PrintShareDialog::Print) {
            // The print dialog works on the shared printer and is a child of the preview, so it
            // can vanish with it during the wait; `pick` is therefore checked before
            // deleteLater().
            QPointer<QPrintDialog> pick = new QPrintDialog(printer, dialog);
            pick->setWindowModality(Qt::WindowModal);
            pick->open();
            const int answer = co_await qCoro(pick.data(), &QDialog::finished);
            if (pick)
                pick->deleteLater();
            if (!dialog)
                co_return PrintShareResult::Cancelled;
            if (answer != QDialog::Accepted)
                continue;
            // print() sets resolution and layout again, since the print dialog may have changed
            // them. A failed print ends the loop too; only a cancelled dialog returns to the
            // preview.
            result = print(*printer, document) ? PrintShareResult::Printed : PrintShareResult::PrintFailed;
            break;
        }
        if (choice == PrintShareDialog::Save) {
            QList<FileFilter> filters;
            filters.append(FileFilter{QStringLiteral("PDF belgeleri"), QStringList{QStringLiteral("pdf")}});
            const std::optional<QString> path = co_await FilePicker::instance().pickSavePath(
                QStringLiteral("PDF olarak kaydet"), pdfName(document.suggestedName), filters);
            if (!dialog)
                co_return PrintShareResult::Cancelled;
            // An absent or empty path counts as cancelling the save dialog, and the preview stays
            // open.
            if (!path || path->isEmpty())
                continue;
            result = save(*path, document.pdf) ? PrintShareResult::Saved : PrintShareResult::SaveFailed;
            break;
        }
        // Reached for Close, with `result` still Cancelled.
        break;
    }
    // The coroutine may be resumed from inside one of this dialog's own signals, so deletion waits
    // for the event loop while hide() acts at once.
    dialog->hide();
    dialog->deleteLater();
    co_return result;
}

QCoro::Task<PrintShareResult> FakePrintShare::present(PrintableDocument document)
{
    presented.append(document);
    if (!printToFile.isEmpty()) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printToFile);
        // What a user may pick in the dialog: the document keeps its own page anyway.
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageOrientation(QPageLayout::Portrait);
        // A failed print overrides the prepared `answer`; the document has already been recorded
        // by then.
        if (!print(printer, document))
            co_return PrintShareResult::PrintFailed;
    }
    co_return answer;
}
