#pragma once
// CSV text of exported lists and the file it is saved to. A cell that a spreadsheet would run
// as a formula (it begins with =, +, -, @, a tab or a carriage return) gets a leading
// apostrophe, in files and in text copied to the clipboard alike.
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class CsvDosya {
public:
    CsvDosya() = delete;

    // The text with an apostrophe before a formula's first character; other text unchanged.
    static QString formulSavar(const QString &text);
    // Neutralised, enclosed in double quotes, inner double quotes doubled.
    static QString tirnakli(const QString &text);
    // The file's text: a byte-order mark, the quoted header line and one quoted line per row,
    // every line ended by a line feed.
    static QString metin(const QStringList &basliklar, const QList<QStringList> &satirlar);
    // "zandrel_<ad>_<yyyyMMdd_HHmmss>.csv".
    static QString dosyaAdi(const QString &ad, const QDateTime &now);
    // Offers the file to save under that name and writes it in UTF-8 where the user chose;
    // nothing is left anywhere else. A failure says "CSV dışa aktarma başarısız: " and why.
    // True when the file was written.
    static QCoro::Task<bool> kaydet(QStringList basliklar, QList<QStringList> satirlar, QString ad);
};
