#pragma once
// Internal to the pickers: shows a QFileDialog without blocking the event loop.
#include <QCoroTask>
#include <QFileDialog>
#include <QString>
#include <QStringList>

namespace FileDialogRun {

struct Request {
    QString title;
    QFileDialog::FileMode fileMode = QFileDialog::ExistingFile;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    QStringList nameFilters;
    QString directory;
    QString selectedName;
    QString defaultSuffix;
};

// The chosen paths; empty when the dialog was cancelled.
QCoro::Task<QStringList> run(Request request);

} // namespace FileDialogRun
