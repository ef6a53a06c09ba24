#pragma once
// Hands a generated PDF to the user: the save dialog offers a safe file name, and the bytes are
// written where the user chose. The file is never opened or run by itself.
#include <QByteArray>
#include <QCoroTask>
#include <QString>

class PdfPaylas {
public:
    PdfPaylas() = delete;
    // True when the document was written; a cancel or a failed write gives false (a failed
    // write says so in a toast).
    static QCoro::Task<bool> kaydet(QByteArray pdf, QString onerilenAd, QString baslik);
};
