#pragma once
// The outcome of one write of an admin page: the message to show and whether it succeeded.
// An empty message with ok false means the write was not started (another one was running).
#include <QString>

struct AdminIslemSonucu {
    QString mesaj;
    bool ok = false;

    bool yoksayildi() const { return !ok && mesaj.isEmpty(); }
};
