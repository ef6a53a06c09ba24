#pragma once
// The design kit's runs round a modal: a save that closes its form only once it succeeded, and
// a question whose yes runs the work. Neither blocks the caller.
#include <QCoroTask>
#include <QString>

#include <functional>

class QWidget;

// Runs `kaydet` and closes the modal `form` stands in once it succeeded; a refused or failed
// save keeps the form as the user left it. A failure is logged as `gorev`.
void appKaydedinceKapat(QWidget *form, std::function<QCoro::Task<bool>()> kaydet, const QString &gorev);

// Asks `soru` under `baslik` over `dugme`, with a destructive `onay` button; only a yes runs
// `is`. A failure is logged as `gorev`.
void appOnayla(QWidget *dugme, const QString &baslik, const QString &soru, const QString &onay,
               std::function<QCoro::Task<bool>()> is, const QString &gorev);
