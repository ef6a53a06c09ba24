/*
 * Draws rows of label and value pairs as a table with equal columns and a fixed row height. Since
 * no row wraps, paging is plain arithmetic: satirPerSayfa gives the rows that fit on a page, and
 * sayfaSayisi the number of pages, closing lines included. ciz relies on both and carries one row
 * index across the pages. cizim binds the data into a callback, and disariAktar turns away an
 * empty list before it draws and opens the dialog.
 */
#include "app/core/pdf/tablo_pdf.h"

#include "app/core/pdf/pdf_fonts.h"
#include "app/core/pdf/pdf_paylas.h"
#include "app/core/ui/app_toast.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPagedPaintDevice>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMargin = 32;
constexpr double kHeader = 56;
constexpr double kFooter = 28;
constexpr double kRow = 20;
constexpr double kSummary = 40;

QSizeF sayfa() { return QPageSize(QPageSize::A4).size(QPageSize::Point).transposed(); }

int satirPerSayfa()
{
    // On A4 landscape this is 595 - 64 - 56 - 28 - 20 = 427 points, which holds 21 rows of 20.
    const double room = sayfa().height() - 2 * kMargin - kHeader - kFooter - kRow;   // one row is the column titles
    return std::max(1, int(room / kRow));
}

QFont boyut(QFont f, double pt)
{
    f.setPointSizeF(pt);
    return f;
}

} // namespace

int TabloPdf::sayfaSayisi(int rowCount)
{
    // The summary lines need room under the last row.
    const int per = satirPerSayfa();
    // The closing lines count as 40 / 20 = 2 rows, and the division rounds up. With 21 rows to a
    // page, 19 rows give (19 + 2 + 20) / 21 = 1 page, while 20 rows give 42 / 21 = 2.
    const int summaryRows = int(std::ceil(kSummary / kRow));
    return std::max(1, (rowCount + summaryRows + per - 1) / per);
}

PdfCizimi TabloPdf::cizim(const QList<Satir> &rows, const QString &title, const QDateTime &now)
{
    PdfCizimi c;
    c.sayfa = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    c.baslik = title;
    // Captured by value, so the callback does not depend on the caller's list, title or time.
    c.ciz = [rows, title, now](QPagedPaintDevice &writer) { return ciz(writer, rows, title, now); };
    return c;
}

QByteArray TabloPdf::pdf(const QList<Satir> &rows, const QString &title, const QDateTime &now)
{
    return PdfPaylas::pdf(cizim(rows, title, now));
}

bool TabloPdf::ciz(QPagedPaintDevice &writer, const QList<Satir> &rows, const QString &title, const QDateTime &now)
{
    const PdfTheme theme = PdfFonts::themeNow();
    QStringList cols;
    // The first row's labels set the columns and their order for the whole table; a label found
    // only in later rows gets no column.
    if (!rows.isEmpty())
        for (const auto &c : rows.first()) cols << c.first;
    QPainter p;
    if (!p.begin(&writer)) return false;
    const QSizeF size = sayfa();
    const double width = size.width() - 2 * kMargin;
    // The width between the margins is 778 points, so four columns get 194.5 each. Without columns
    // the full width avoids a division by zero.
    const double colW = cols.isEmpty() ? width : width / cols.size();
    const int per = satirPerSayfa();
    const int pages = sayfaSayisi(int(rows.size()));
    const QString zaman = now.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    int at = 0;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) writer.newPage();
        double y = kMargin;
        // Reset on each page, because the page number at the foot leaves the pen grey.
        p.setPen(Qt::black);
        p.setFont(boyut(theme.bold, 16));
        p.drawText(QRectF(kMargin, y, width, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zandrel"));
        p.setFont(boyut(theme.base, 10));
        p.drawText(QRectF(kMargin, y, width, 20), Qt::AlignRight | Qt::AlignVCenter, zaman);
        p.setFont(boyut(theme.bold, 13));
        p.drawText(QRectF(kMargin, y + 22, width, 20), Qt::AlignLeft | Qt::AlignVCenter, title);
        y += kHeader;
        p.setFont(boyut(theme.bold, 9));
        p.fillRect(QRectF(kMargin, y, width, kRow), QColor(0xEE, 0xEE, 0xEE));
        for (int c = 0; c < cols.size(); ++c)
            p.drawText(QRectF(kMargin + c * colW + 4, y, colW - 8, kRow), Qt::AlignLeft | Qt::AlignVCenter, cols.at(c));
        y += kRow;
        p.setFont(boyut(theme.base, 9));
        // n starts again on each page, while at runs on, so the next page continues with the first
        // row not yet drawn.
        for (int n = 0; n < per && at < rows.size(); ++n, ++at) {
            const Satir &r = rows.at(at);
            for (int c = 0; c < cols.size(); ++c) {
                QString cell;
                // Cells are matched by label, so a row may list its pairs in another order. A
                // missing label leaves the cell empty, and of a repeated one the last value is
                // shown.
                for (const auto &kv : r)
                    if (kv.first == cols.at(c)) cell = kv.second;
                // Rows cannot grow, so a text wider than the column less 4 points on either side
                // is shortened with an ellipsis.
                const QString shown = p.fontMetrics().elidedText(cell, Qt::ElideRight, int(colW - 8));
                p.drawText(QRectF(kMargin + c * colW + 4, y, colW - 8, kRow), Qt::AlignLeft | Qt::AlignVCenter, shown);
            }
            p.fillRect(QRectF(kMargin, y + kRow - 0.5, width, 0.5), QColor(0xE0, 0xE0, 0xE0));
            y += kRow;
        }
        // The last page may hold no rows at all: with 20 rows, the first page takes them all and
        // these lines stand alone on the second.
        if (at >= rows.size() && page == pages) {
            y += 8;
            p.setFont(boyut(theme.base, 10));
            p.drawText(QRectF(kMargin, y, width, 14), Qt::AlignLeft, QStringLiteral("Toplam Kayıt: ") + QString::number(rows.size()));
            p.drawText(QRectF(kMargin, y + 16, width, 14), Qt::AlignLeft, QStringLiteral("Rapor Tarihi: ") + zaman);
        }
        p.setFont(boyut(theme.base, 9));
        p.setPen(QColor(0x61, 0x61, 0x61));
        // Placed from the bottom edge of the page and not from y, so it keeps its position on a
        // page that is only partly filled.
        p.drawText(QRectF(kMargin, size.height() - kMargin - 14, width, 14), Qt::AlignHCenter,
                   QStringLiteral("Sayfa ") + QString::number(page) + QStringLiteral(" / ") + QString::number(pages));
    }
    return p.end();
}

QCoro::Task<bool> TabloPdf::disariAktar(QList<Satir> rows, QString title)
{
    if (rows.isEmpty()) {
        AppToast::warning(title + QStringLiteral(" için veri yok"), {.title = QStringLiteral("Boş")});
        co_return false;
    }
    co_await PdfFonts::theme();
    const QDateTime now = QDateTime::currentDateTime();
    PdfCizimi c = cizim(rows, title, now);
    const QByteArray bytes = PdfPaylas::pdf(c);
    co_return co_await PdfPaylas::paylas(std::move(c), bytes,
                                         title + QLatin1Char(' ') + now.toString(QStringLiteral("yyyy-MM-dd")));
}
