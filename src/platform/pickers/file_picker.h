#pragma once
// Choosing files: one or several to open, or where to save one. Views ask
// FilePicker::instance(); the program uses the system's file dialog and tests install a
// FakeFilePicker that answers with prepared paths. Cancelling gives absent / an empty list.
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// A list of filters is built before awaiting, as DialogOptions (dialog_host.h).
struct FileFilter {
    QString label;            // "PDF belgeleri"
    QStringList extensions;   // without dots: {"pdf", "docx"}

    // The dialog's form: "PDF belgeleri (*.pdf *.docx)".
    QString nameFilter() const;
};

class FilePicker {
public:
    virtual ~FilePicker() = default;

    virtual QCoro::Task<std::optional<QString>> pickFile(QString title, QList<FileFilter> filters = {}) = 0;
    virtual QCoro::Task<QStringList> pickFiles(QString title, QList<FileFilter> filters = {}) = 0;
    // `suggestedName` is reduced to a safe file name before it is offered.
    virtual QCoro::Task<std::optional<QString>> pickSavePath(QString title, QString suggestedName,
                                                             QList<FileFilter> filters = {}) = 0;

    // The process-wide picker: the system's file dialog unless a test installed another.
    static FilePicker &instance();
    static void setInstance(std::unique_ptr<FilePicker> picker);
};

// The system's file dialog (QFileDialog), shown application-modal without blocking the
// event loop.
class DialogFilePicker : public FilePicker {
public:
    QCoro::Task<std::optional<QString>> pickFile(QString title, QList<FileFilter> filters = {}) override;
    QCoro::Task<QStringList> pickFiles(QString title, QList<FileFilter> filters = {}) override;
    QCoro::Task<std::optional<QString>> pickSavePath(QString title, QString suggestedName,
                                                     QList<FileFilter> filters = {}) override;
};

// For tests: answers each call with the next prepared list of paths (an empty list, or
// none left, is a cancel) and records what was asked.
class FakeFilePicker : public FilePicker {
public:
    struct Call {
        QString kind;            // "file", "files" or "save"
        QString title;
        QList<FileFilter> filters;
        QString suggestedName;   // "save" only
    };

    void enqueue(QStringList paths) { _answers.append(std::move(paths)); }
    const QList<Call> &calls() const { return _calls; }

    QCoro::Task<std::optional<QString>> pickFile(QString title, QList<FileFilter> filters = {}) override;
    QCoro::Task<QStringList> pickFiles(QString title, QList<FileFilter> filters = {}) override;
    QCoro::Task<std::optional<QString>> pickSavePath(QString title, QString suggestedName,
                                                     QList<FileFilter> filters = {}) override;

private:
    QStringList next();
    QList<QStringList> _answers;
    QList<Call> _calls;
};
