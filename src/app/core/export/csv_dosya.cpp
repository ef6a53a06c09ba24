/*
 * Builds CSV text from a header and rows and saves it where the user chooses. kaydet gets the
 * whole text from metin, which passes each cell through tirnakli and so through formulSavar, then
 * asks for a path and writes the bytes. The class keeps no state between calls.
 */
#include "app/core/export/csv_dosya.h"

#include "app/core/ui/app_toast.h"
#include "platform/pickers/file_picker.h"
#include "platform/system/safe_file_name.h"

#include <QDateTime>
#include <QSaveFile>

QString CsvDosya::formulSavar(const QString &text)
{
    static const QString baslar = QStringLiteral("=+-@\t\r");
    // Only the first character counts, so a negative number is marked too: "-5" becomes "'-5".
    if (!text.isEmpty() && baslar.contains(text.at(0))) return QLatin1Char('\'') + text;
    return text;
}

QString CsvDosya::tirnakli(const QString &text)
{
    // The formula check must come before the quoting, or the first character would always be a
    // quote. =A"1 becomes '=A"1, then '=A""1, and is enclosed last.
    QString s = formulSavar(text);
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString CsvDosya::metin(const QStringList &basliklar, const QList<QStringList> &satirlar)
{
    // In UTF-8 this mark becomes the bytes EF BB BF, by which spreadsheet programs recognise the
    // encoding.
    QString out(QChar(0xFEFF));
    const auto satir = [&out](const QStringList &cells) {
        QStringList q;
        for (const QString &c : cells) q << tirnakli(c);
        out += q.join(QLatin1Char(',')) + QLatin1Char('\n');
    };
    satir(basliklar);
    for (const QStringList &s : satirlar) satir(s);
    return out;
}

QString CsvDosya::dosyaAdi(const QString &ad, const QDateTime &now)
{
    return QStringLiteral("zandrel_") + ad + QLatin1Char('_') + now.toString(QStringLiteral("yyyyMMdd_HHmmss"))
           + QStringLiteral(".csv");
}

QCoro::Task<bool> CsvDosya::kaydet(QStringList basliklar, QList<QStringList> satirlar, QString ad)
{
    const QByteArray bytes = metin(basliklar, satirlar).toUtf8();
    // Built before the co_await: GCC cannot keep a braced list alive across it.
    QList<FileFilter> filtreler;
    filtreler.append(FileFilter{QStringLiteral("CSV dosyaları"), QStringList{QStringLiteral("csv")}});
    const QString onerilen = safeFileName(dosyaAdi(ad, QDateTime::currentDateTime()));
    const std::optional<QString> yol =
        co_await FilePicker::instance().pickSavePath(QStringLiteral("CSV olarak kaydet"), onerilen, filtreler);
    // A cancelled dialog ends here without a message.
    if (!yol || yol->isEmpty()) co_return false;
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile f(*yol);
    QString hata;
    if (!f.open(QIODevice::WriteOnly)) hata = f.errorString();
    else if (f.write(bytes) != bytes.size()) hata = f.errorString();
    else if (!f.commit()) hata = f.errorString();
    if (!hata.isEmpty()) {
        AppToast::error(QStringLiteral("CSV dışa aktarma başarısız: ") + hata, {.title = QStringLiteral("Hata")});
        co_return false;
    }
    AppToast::success(QStringLiteral("Dosya kaydedildi"));
    co_return true;
}
