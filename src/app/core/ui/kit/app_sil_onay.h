#pragma once
// The design kit's delete confirmation, the same dialog for every role's records.
#include <QCoroTask>
#include <QString>

class QWidget;

// "<Kelime> silinsin mi?" with "Bu kayıt kalıcı olarak silinecek.", "Vazgeç" and "Sil"; true only
// on "Sil". `kelime` names the record in lower case ("ödeme"); its first letter is upper-cased the
// Turkish way.
QCoro::Task<bool> appSilOnay(QWidget *context, QString kelime);
