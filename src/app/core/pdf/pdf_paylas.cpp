/*
 * Renders a drawing callback into memory, then hands finished bytes and the same callback to the
 * dialog. pdf has to run first, because paylas takes bytes it does not make itself. The dialog's
 * outcome comes back as a bool, with a toast after a save or a failure.
 */
#include "app/core/pdf/pdf_paylas.h"

#include "app/core/ui/app_toast.h"
#include "platform/print/print_share.h"

#include <QBuffer>
#include <QPdfWriter>

QByteArray PdfPaylas::pdf(const PdfCizimi &cizim)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool drawn = false;
    {
        // The inner block ends the writer's life before the bytes are returned, so it has nothing
        // left to write into them.
        QPdfWriter writer(&buffer);
        writer.setResolution(72);   // one unit is one point
        writer.setPageLayout(cizim.sayfa);
        writer.setTitle(cizim.baslik);
        // An empty callback counts as a failed drawing, and whatever a failed drawing wrote is
        // discarded.
        drawn = cizim.ciz && cizim.ciz(writer);
    }
    return drawn ? bytes : QByteArray();
}

QCoro::Task<bool> PdfPaylas::paylas(PdfCizimi cizim, QByteArray bytes, QString onerilenAd, QString isAdi)
{
    PrintableDocument belge{
        .title = cizim.baslik,
        .jobName = isAdi,
        .suggestedName = onerilenAd,
        .pdf = std::move(bytes),
        .pageLayout = cizim.sayfa,
        .drawPages = cizim.ciz,
    };
    const PrintShareResult sonuc = co_await PrintShare::instance().present(std::move(belge));
    switch (sonuc) {
    case PrintShareResult::Saved:
        AppToast::success(QStringLiteral("Belge kaydedildi"));
        co_return true;
    case PrintShareResult::Printed:
        co_return true;
    case PrintShareResult::PrintFailed:
        AppToast::error(QStringLiteral("Belge yazdırılamadı"));
        co_return false;
    case PrintShareResult::SaveFailed:
        AppToast::error(QStringLiteral("Belge kaydedilemedi"));
        co_return false;
    case PrintShareResult::Cancelled:
        break;
    }
    co_return false;
}
