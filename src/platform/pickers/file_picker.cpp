/*
 * Turns requests for files into awaitable dialogs, or into prepared answers for tests. The dialog
 * picker translates each request into a `FileDialogRun::Request`, and `run` shows one QFileDialog
 * and suspends until it closes. An empty list stands for a cancel throughout, and the single-path
 * methods turn it into an absent value. The fake follows the same convention but takes its lists
 * from a queue.
 */
#include "platform/pickers/file_picker.h"

#include "platform/pickers/file_dialog.h"
#include "platform/system/safe_file_name.h"
#include "platform/system/system_folders.h"

#include <QCoroSignal>
#include <QDir>
#include <QPointer>

namespace {

std::unique_ptr<FilePicker> &installed()
{
    static std::unique_ptr<FilePicker> picker;
    return picker;
}

QStringList nameFilters(const QList<FileFilter> &filters)
{
    QStringList out;
    for (const FileFilter &f : filters)
        out << f.nameFilter();
    return out;
}

} // namespace

QCoro::Task<QStringList> FileDialogRun::run(Request request)
{
    // No parent: nothing else can delete the dialog while this coroutine waits for it.
    QPointer<QFileDialog> dialog = new QFileDialog(nullptr, request.title, request.directory);
    // Opening does not block the caller, so modality is what keeps the user from working in other
    // windows meanwhile.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setFileMode(request.fileMode);
    dialog->setAcceptMode(request.acceptMode);
    if (!request.nameFilters.isEmpty())
        dialog->setNameFilters(request.nameFilters);
    if (!request.defaultSuffix.isEmpty())
        dialog->setDefaultSuffix(request.defaultSuffix);
    if (!request.selectedName.isEmpty())
        dialog->selectFile(request.selectedName);
    dialog->open();
    // Suspends here while the event loop keeps running; accepting and rejecting both emit
    // `finished`, so a cancel resumes too.
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    QStringList chosen;
    if (dialog) {
        if (result == QDialog::Accepted)
            chosen = dialog->selectedFiles();
        // Deferred because the coroutine resumes in response to the dialog's own signal.
        dialog->deleteLater();
    }
    co_return chosen;
}

QString FileFilter::nameFilter() const
{
    QStringList patterns;
    for (const QString &e : extensions)
        patterns << QStringLiteral("*.") + e;
    // Without extensions the filter matches everything: the label "Belgeler" alone gives "Belgeler
    // (*)".
    if (patterns.isEmpty())
        patterns << QStringLiteral("*");
    return QStringLiteral("%1 (%2)").arg(label, patterns.join(QLatin1Char(' ')));
}

FilePicker &FilePicker::instance()
{
    auto &picker = installed();
    // Created on first use, so a test that installs its picker beforehand never builds the real
    // one.
    if (!picker)
        picker = std::make_unique<DialogFilePicker>();
    return *picker;
}

// Destroys the previous picker, so references obtained from `instance` earlier must not be kept
// across this call. Passing null brings the dialog picker back at the next `instance`.
void FilePicker::setInstance(std::unique_ptr<FilePicker> picker)
{
    installed() = std::move(picker);
}

QCoro::Task<std::optional<QString>> DialogFilePicker::pickFile(QString title, QList<FileFilter> filters)
{
    // Named, not a temporary inside co_await: GCC 12 destroys such temporaries twice.
    FileDialogRun::Request request{
        .title = title, .fileMode = QFileDialog::ExistingFile, .nameFilters = nameFilters(filters)};
    const QStringList chosen = co_await FileDialogRun::run(std::move(request));
    if (chosen.isEmpty())
        co_return std::nullopt;
    co_return chosen.first();
}

QCoro::Task<QStringList> DialogFilePicker::pickFiles(QString title, QList<FileFilter> filters)
{
    FileDialogRun::Request request{
        .title = title, .fileMode = QFileDialog::ExistingFiles, .nameFilters = nameFilters(filters)};
    co_return co_await FileDialogRun::run(std::move(request));
}

QCoro::Task<std::optional<QString>> DialogFilePicker::pickSavePath(QString title, QString suggestedName,
                                                                   QList<FileFilter> filters)
{
    // The first extension of the first filter completes a name typed without one: with {"pdf",
    // "docx"}, "rapor" becomes "rapor.pdf". With no filter or no extension the name stays as
    // typed.
    const QString suffix = !filters.isEmpty() && !filters.first().extensions.isEmpty()
                               ? filters.first().extensions.first()
                               : QString();
    FileDialogRun::Request request{
        .title = title,
        .fileMode = QFileDialog::AnyFile,
        .acceptMode = QFileDialog::AcceptSave,
        .nameFilters = nameFilters(filters),
        .directory = SystemFolders::documents(),
        .selectedName = suggestedName.isEmpty() ? QString() : safeFileName(suggestedName),
        .defaultSuffix = suffix,
    };
    const QStringList chosen = co_await FileDialogRun::run(std::move(request));
    if (chosen.isEmpty())
        co_return std::nullopt;
    co_return chosen.first();
}

// Answers are used up in the order they were queued. Running out looks the same as a queued empty
// list, so a forgotten answer shows up as a cancel.
QStringList FakeFilePicker::next()
{
    return _answers.isEmpty() ? QStringList() : _answers.takeFirst();
}

QCoro::Task<std::optional<QString>> FakeFilePicker::pickFile(QString title, QList<FileFilter> filters)
{
    // Recorded before the answer is taken, so cancelled calls appear in `calls` as well.
    _calls.append({QStringLiteral("file"), title, filters, {}});
    const QStringList paths = next();
    if (paths.isEmpty())
        co_return std::nullopt;
    co_return paths.first();
}

QCoro::Task<QStringList> FakeFilePicker::pickFiles(QString title, QList<FileFilter> filters)
{
    // Unlike the single-path methods, this hands over the whole list, and a cancel stays an empty
    // one.
    _calls.append({QStringLiteral("files"), title, filters, {}});
    co_return next();
}

QCoro::Task<std::optional<QString>> FakeFilePicker::pickSavePath(QString title, QString suggestedName,
                                                                 QList<FileFilter> filters)
{
    _calls.append({QStringLiteral("save"), title, filters, suggestedName});
    const QStringList paths = next();
    if (paths.isEmpty())
        co_return std::nullopt;
    co_return paths.first();
}
