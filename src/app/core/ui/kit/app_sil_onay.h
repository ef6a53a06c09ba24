#pragma once
// The design kit's delete confirmation, the same dialog for every role's records.
#include "platform/reactive/async.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <memory>

class QWidget;

// "<Kelime> silinsin mi?" with "Bu kayıt kalıcı olarak silinecek.", "Vazgeç" and "Sil"; true only
// on "Sil". `kelime` names the record in lower case ("ödeme"); its first letter is upper-cased the
// Turkish way.
QCoro::Task<bool> appSilOnay(QWidget *context, QString kelime);
// The same dialog with a title and text of its own (a record named in the question).
QCoro::Task<bool> appSilOnay(QWidget *context, QString baslik, QString metin);

// Asks with the dialog above; on "Sil", and while the controller is open, runs `c->sil(id)`. The
// row stays until the backend deleted the record (the controller reloads its list).
template<class C, class Id>
void appSilSor(QPointer<QWidget> p, std::shared_ptr<C> c, Id id, QString baslik, QString metin, QString logName)
{
    spawnDetached([](QPointer<QWidget> p, std::shared_ptr<C> c, Id id, QString baslik, QString metin) -> QCoro::Task<> {
        const bool evet = co_await appSilOnay(p, std::move(baslik), std::move(metin));
        if (evet && !c->isClosed()) co_await c->sil(id);
    }(std::move(p), std::move(c), std::move(id), std::move(baslik), std::move(metin)), std::move(logName));
}
