#pragma once
// What opening a link or a file gave: ok, or the message to show the user.
#include <QString>

struct OpenResult {
    bool ok = false;
    QString message;   // for the user when !ok
};
