// Printing and keeping a document: printed pages keep the document's own size and orientation
// whatever paper was chosen, saving writes the document's bytes, and the preview dialog ends
// with what the user did without blocking the event loop.
#include "platform/pickers/file_picker.h"
#include "platform/print/print_share.h"
#include "platform/system/system_folders.h"

#include <QCoroTask>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <QtWidgets>

#include <optional>

namespace {

// Two pages, each naming itself, on the given page.
PrintableDocument document(const QPageLayout &page)
{
    PrintableDocument d;
    d.title = QStringLiteral("Deneme Belgesi");
    d.jobName = QStringLiteral("Document");
    // The colon is there on purpose: it is not allowed in file names everywhere, and the save test
    // expects it to be replaced.
    d.suggestedName = QStringLiteral("Deneme: rapor 2026");
    d.pageLayout = page;
    // The layout is captured by value because the function is stored in the document and called
    // long after this one has returned.
    d.drawPages = [page](QPagedPaintDevice &device) {
        QPainter p;
        if (!p.begin(&device))
            return false;
        // A margin of 20 points on every side: an A5 page of 420x595 leaves an area of 380x555.
        const QRectF area(QPointF(20, 20), page.fullRect(QPageLayout::Point).size() - QSizeF(40, 40));
        p.drawText(area, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Birinci sayfa"));
        if (!device.newPage())
            return false;
        p.drawText(area, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("İkinci sayfa"));
        return p.end();
    };
    // The writer's output goes straight into the document's own byte array. Ending the painter
    // inside drawPages completes the PDF, so the array holds the whole file on return.
    QBuffer buffer(&d.pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dots per inch one unit is one point, the unit in which the text area was worked out.
    writer.setResolution(72);
    writer.setPageLayout(page);
    d.drawPages(writer);
    return d;
}

// Without margins the page and its printable area are the same.
QPageLayout page(QPageSize::PageSizeId size, QPageLayout::Orientation orientation)
{
    return QPageLayout(QPageSize(size), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

// Returns what the program wrote to standard output. A program that is not installed or takes
// longer than 20 seconds gives an empty text, so the checks on its output fail instead of hanging.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(20000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Waits for a visible top-level window of the given type. Subclasses match too, so asking for
// QDialog finds any dialog, and a second one on top of the preview needs its exact type.
template <typename T>
T *shown()
{
    T *found = nullptr;
    (void)QTest::qWaitFor([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<T *>(w); d && d->isVisible())
                found = d;
        return found != nullptr;
    });
    return found;
}

// The whole label has to match, including the ellipsis character; without a match the result is
// null.
QPushButton *button(QWidget *in, const QString &text)
{
    for (auto *b : in->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Runs the real dialog to its end; `act` is what the user does while it is open.
PrintShareResult present(PrintableDocument d, const std::function<void(QDialog *)> &act)
{
    std::optional<PrintShareResult> result;
    auto task = DialogPrintShare().present(std::move(d));
    // The callback fills the result when the task ends, so this function stays free to play the
    // user meanwhile.
    QCoro::connect(std::move(task), qApp, [&](PrintShareResult r) { result = r; });
    QDialog *dialog = shown<QDialog>();
    if (!dialog)
        qFatal("the preview dialog did not show");
    act(dialog);
    // The callback refers to the local result, so leaving before it has run is no option: a
    // preview that does not end within five seconds aborts the run.
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 5000))
        qFatal("the preview dialog did not end");
    return *result;
}

} // namespace

// Printing is checked by sending it to a PDF file and reading that with pdfinfo and pdftotext.
// Saving and closing are checked on the real preview through present(), with a fake file picker
// answering in place of the save dialog.
class tst_PlatformPrint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        _dir = std::make_unique<QTemporaryDir>();
        SystemFolders::setRootForTests(_dir->filePath(QStringLiteral("system")));
        // FilePicker owns the fake from the next line on; the plain pointer is kept to queue
        // answers and read the calls, and is good until cleanup().
        _files = new FakeFilePicker;
        FilePicker::setInstance(std::unique_ptr<FilePicker>(_files));
    }
    void cleanup()
    {
        FilePicker::setInstance(nullptr);
        SystemFolders::setRootForTests({});
    }

    // Whatever paper the print dialog was set to, the pages are the document's.
    void printKeepsTheDocumentsPage_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("chosen");
        // The size as pdfinfo words it, width first: A4 is 595x842 points upright and so 842x595
        // in landscape.
        QTest::addColumn<QString>("pageSize");
        QTest::newRow("A5 receipt, Letter chosen") << int(QPageSize::A5) << int(QPageLayout::Portrait)
                                                   << int(QPageSize::Letter) << QStringLiteral("420 x 595 pts (A5)");
        QTest::newRow("A4 landscape report, A4 portrait chosen")
            << int(QPageSize::A4) << int(QPageLayout::Landscape) << int(QPageSize::A4)
            << QStringLiteral("842 x 595 pts (A4)");
    }
    void printKeepsTheDocumentsPage()
    {
        QFETCH(int, size);
        QFETCH(int, orientation);
        QFETCH(int, chosen);
        QFETCH(QString, pageSize);
        const PrintableDocument d =
            document(page(QPageSize::PageSizeId(size), QPageLayout::Orientation(orientation)));
        const QString out = _dir->filePath(QStringLiteral("printed.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out);
        // Paper and orientation are set against the document before printing, as a user could do
        // in the print dialog; print() has to put the document's own layout in their place.
        printer.setPageSize(QPageSize(QPageSize::PageSizeId(chosen)));
        printer.setPageOrientation(QPageLayout::Portrait);
        QVERIFY(PrintShare::print(printer, d));
        const QString info = run(QStringLiteral("pdfinfo"), {out});
        // The spaces are pdfinfo's column padding and part of the match.
        QVERIFY2(info.contains(QStringLiteral("Pages:           2")), qPrintable(info));
        QVERIFY2(info.contains(pageSize), qPrintable(info));
        // The dash sends the text to standard output, where run() reads it.
        const QString text = run(QStringLiteral("pdftotext"), {out, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Birinci sayfa")) && text.contains(QStringLiteral("İkinci sayfa")),
                 qPrintable(text));
        // The print job carries the document's job name, not its title.
        QCOMPARE(printer.docName(), QStringLiteral("Document"));
    }

    // "PDF olarak kaydet" writes the document's own bytes under a safe name; a cancelled save
    // dialog leaves the preview open; a write that fails is said as such.
    void saveWritesTheDocument()
    {
        const PrintableDocument d = document(page(QPageSize::A5, QPageLayout::Portrait));
        const QString out = _dir->filePath(QStringLiteral("kayit.pdf"));
        // Answers are used in order: the empty one is a cancelled save dialog, the next one picks
        // the file.
        _files->enqueue({});
        _files->enqueue({out});
        const PrintShareResult r = present(d, [](QDialog *dialog) {
            QVERIFY(dialog->findChild<QPrintPreviewWidget *>());
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Deneme Belgesi"));
            QTest::mouseClick(button(dialog, QStringLiteral("PDF olarak kaydet…")), Qt::LeftButton);
            // The first save dialog was cancelled: still open, ask again.
            QTest::qWait(50);
            QVERIFY(dialog->isVisible());
            QTest::mouseClick(button(dialog, QStringLiteral("PDF olarak kaydet…")), Qt::LeftButton);
        });
        QCOMPARE(r, PrintShareResult::Saved);
        QCOMPARE(_files->calls().size(), 2);
        // The colon became an underscore and the suffix was added.
        QCOMPARE(_files->calls().last().suggestedName, QStringLiteral("Deneme_ rapor 2026.pdf"));
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The stored bytes are compared, so drawing the pages anew for the file would not do.
        // present() worked on a copy, which leaves this document whole.
        QCOMPARE(f.readAll(), d.pdf);

        // The folders in this path do not exist, so the file cannot be opened for writing. Unlike
        // a cancel, this ends the preview.
        _files->enqueue({_dir->filePath(QStringLiteral("yok/olmayan/klasor.pdf"))});
        const PrintShareResult failed = present(d, [](QDialog *dialog) {
            QTest::mouseClick(button(dialog, QStringLiteral("PDF olarak kaydet…")), Qt::LeftButton);
        });
        QCOMPARE(failed, PrintShareResult::SaveFailed);
    }

    // Closing the preview, by its button or Escape, ends it as cancelled; a cancelled print
    // dialog leaves the preview open.
    void closingIsACancel_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Kapat") << false;
        QTest::newRow("Escape") << true;
    }
    void closingIsACancel()
    {
        QFETCH(bool, escape);
        const PrintShareResult r = present(document(page(QPageSize::A4, QPageLayout::Landscape)), [&](QDialog *dialog) {
            QTest::mouseClick(button(dialog, QStringLiteral("Yazdır…")), Qt::LeftButton);
            QPrintDialog *print = shown<QPrintDialog>();
            if (!print)
                qFatal("the print dialog did not show");
            // Becomes null when the dialog is deleted, which a plain pointer could not show.
            QPointer<QPrintDialog> gone = print;
            print->reject();
            QTRY_VERIFY(!gone);   // let go once the preview waits again
            QVERIFY(dialog->isVisible());
            if (escape)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(button(dialog, QStringLiteral("Kapat")), Qt::LeftButton);
        });
        QCOMPARE(r, PrintShareResult::Cancelled);
        // Neither the cancelled print dialog nor closing the preview may lead to a save dialog.
        QCOMPARE(_files->calls().size(), 0);
    }

private:
    // Replaced by the next init(), which deletes the previous directory.
    std::unique_ptr<QTemporaryDir> _dir;
    FakeFilePicker *_files = nullptr;
};

// The dialogs need a full QApplication. The include below brings in the meta-object code, needed
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_PlatformPrint)
#include "tst_platform_print.moc"
