#pragma once
// Detached coroutines ("not waited for").
//
// QCoro tasks start at once and run to their first suspension inside the call. A task that
// nobody co_awaits loses its exception silently; spawnDetached awaits it on its own and writes
// any exception to the developer log (level 1000) under logName, so no failure is lost.
//
//   spawnDetached(AktiviteTakip::instance().gonder(), QStringLiteral("aktivite"));
//
// The caller keeps whatever the task uses alive (controllers: Controller::spawn and keepAlive()).
#include <QCoroTask>
#include <QString>

void spawnDetached(QCoro::Task<> task, QString logName);
