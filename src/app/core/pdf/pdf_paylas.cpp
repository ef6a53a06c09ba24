#include "app/core/pdf/pdf_paylas.h"

#include "app/core/ui/app_toast.h"
#include "platform/pickers/file_picker.h"
#include "platform/system/safe_file_name.h"

#include <QSaveFile>

QCoro::Task<bool> PdfPaylas::kaydet(QByteArray pdf, QString onerilenAd, QString baslik)
{
    QString ad = safeFileName(onerilenAd);
    if (!ad.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) ad += QStringLiteral(".pdf");
    // Built before the co_await: GCC cannot keep a braced list alive across it.
    QList<FileFilter> filtreler;
    filtreler.append(FileFilter{QStringLiteral("PDF belgeleri"), QStringList{QStringLiteral("pdf")}});
    const std::optional<QString> yol = co_await FilePicker::instance().pickSavePath(baslik, ad, filtreler);
    if (!yol || yol->isEmpty()) co_return false;
    QSaveFile f(*yol);
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size() || !f.commit()) {
        AppToast::error(QStringLiteral("Belge kaydedilemedi"));
        co_return false;
    }
    AppToast::success(QStringLiteral("Belge kaydedildi"));
    co_return true;
}
