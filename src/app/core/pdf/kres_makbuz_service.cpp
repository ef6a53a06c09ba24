/*
 * Turns one payment record into a receipt page. The two row builders decide which label and value
 * pairs appear, and cizim puts them into a callback that draws from top to bottom by moving a
 * single y, so nothing is laid out until a paint device is supplied. pdf runs that callback for
 * the bytes alone, while tahsilatMakbuzu passes on both the bytes and the callback.
 */
#include "app/core/pdf/kres_makbuz_service.h"

#include "app/core/pdf/pdf_fonts.h"
#include "app/core/pdf/pdf_paylas.h"

#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPagedPaintDevice>

#include <algorithm>
#include <cmath>

QString KresMakbuzService::para(double amount)
{
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return tr.toCurrencyString(amount, QStringLiteral("₺"), 2);
}

double KresMakbuzService::kalan(const TahsilatMakbuzu &m)
{
    // An overpayment ends at zero: a plan of 1000 with 600 paid before and 500 now gives max(0,
    // -100) = 0, and tutarSatirlari then leaves out the remaining amount.
    return std::max(0.0, m.planTutari - m.oncekiOdenen - m.odenen);
}

double KresMakbuzService::kurumCiz(QPainter &p, const QString &kurum, QPointF sol, double genislik)
{
    // A long name wraps (a single long word too) and the header grows with it: none is cut off.
    QTextOption sarma(Qt::AlignLeft | Qt::AlignTop);
    sarma.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Measured in a box 10000 high, so that only the width limits the text. The painter must
    // already carry the font used for drawing. Rounding up keeps the last line whole: 43.2 becomes
    // 44, while a single line of 21 gets the minimum of 28.
    const double gereken = p.boundingRect(QRectF(sol, QSizeF(genislik, 10000)), kurum, sarma).height();
    const double yukseklik = std::max(28.0, std::ceil(gereken));
    p.drawText(QRectF(sol, QSizeF(genislik, yukseklik)), kurum, sarma);
    return yukseklik;
}

QList<QPair<QString, QString>> KresMakbuzService::ustSatirlar(const TahsilatMakbuzu &m)
{
    QList<QPair<QString, QString>> out{{QStringLiteral("Tarih"), m.tarih.toString(QStringLiteral("dd.MM.yyyy"))},
                                       {QStringLiteral("Öğrenci"), m.ogrenci},
                                       {QStringLiteral("Dönem"), m.donem}};
    // An absent value and an empty one are treated alike, so no label stands beside a blank.
    if (m.yontem && !m.yontem->isEmpty()) out.append({QStringLiteral("Ödeme Yöntemi"), *m.yontem});
    if (m.aciklama && !m.aciklama->isEmpty()) out.append({QStringLiteral("Açıklama"), *m.aciklama});
    return out;
}

QList<QPair<QString, QString>> KresMakbuzService::tutarSatirlari(const TahsilatMakbuzu &m)
{
    QList<QPair<QString, QString>> out{{QStringLiteral("Plan Tutarı"), para(m.planTutari)}};
    if (m.oncekiOdenen > 0) out.append({QStringLiteral("Önceki Ödemeler"), para(m.oncekiOdenen)});
    out.append({QStringLiteral("Ödenen"), para(m.odenen)});
    const double k = kalan(m);
    // The threshold lies under half of the last printed decimal: a trace such as 0.000001 left by
    // double arithmetic would otherwise appear as a row of ₺0,00.
    if (k > 0.004) out.append({QStringLiteral("Kalan"), para(k)});
    return out;
}

namespace {

// The font is taken by value, so the theme's own font keeps its size.
QFont boyut(QFont f, double pt)
{
    f.setPointSizeF(pt);
    return f;
}

} // namespace

PdfCizimi KresMakbuzService::cizim(const TahsilatMakbuzu &m)
{
    PdfCizimi c;
    c.sayfa = QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    c.baslik = kBaslik;
    // The callback holds its own copy of the receipt, because it runs after this method has
    // returned.
    c.ciz = [m](QPagedPaintDevice &writer) {
        const PdfTheme theme = PdfFonts::themeNow();
        QPainter p;
        if (!p.begin(&writer)) return false;
        const double margin = 28;
        // A5 is 420 points wide, which leaves 364 between the margins; the issuer's name gets 62
        // percent of that, about 225.
        const double width = QPageSize(QPageSize::A5).size(QPageSize::Point).width() - 2 * margin;
        const QColor yesil(0x7A, 0xA3, 0x40), gri(0x61, 0x61, 0x61), acikGri(0xE0, 0xE0, 0xE0), soluk(0x9E, 0x9E, 0x9E);
        double y = margin;

        // Header: the issuer on the left, the document's name on the right.
        p.setFont(boyut(theme.bold, 18));
        p.setPen(yesil);
        const double baslik = kurumCiz(p, m.kurum, QPointF(margin, y), width * 0.62);
        p.setFont(boyut(theme.base, 12));
        p.setPen(gri);
        // Drawn from the same y as the issuer's name, so it stays level with the first line of a
        // name that wraps.
        p.drawText(QRectF(margin, y, width, 28), Qt::AlignRight | Qt::AlignTop, kBaslik);
        y += baslik + 4;

        const auto cizgi = [&](double kalinlik, const QColor &renk) {
            // The rule is centred 8 points down in a 16-point band: with a thickness of 2 it
            // covers y + 7 to y + 9.
            p.fillRect(QRectF(margin, y + 8 - kalinlik / 2, width, kalinlik), renk);
            y += 16;
        };
        const auto satir = [&](const QString &label, const QString &value, bool vurgu) {
            y += 3;
            p.setFont(boyut(theme.base, 11));
            p.setPen(gri);
            p.drawText(QRectF(margin, y, width / 2, 16), Qt::AlignLeft | Qt::AlignVCenter, label);
            p.setFont(boyut(vurgu ? theme.bold : theme.base, 11));
            p.setPen(Qt::black);
            p.drawText(QRectF(margin + width / 2, y, width / 2, 16), Qt::AlignRight | Qt::AlignVCenter, value);
            y += 16 + 3;
        };

        cizgi(2, yesil);
        // The band already leaves 8 points under the rule's centre, so 6 more bring the gap to 14.
        y += 14 - 8;
        for (const auto &s : ustSatirlar(m)) satir(s.first, s.second, false);
        y += 12;
        cizgi(1, acikGri);
        // The bold row is recognised by its label, so this text must stay equal to the one in
        // tutarSatirlari.
        for (const auto &s : tutarSatirlari(m)) satir(s.first, s.second, s.first == QStringLiteral("Ödenen"));
        y += 28;
        p.setFont(boyut(theme.base, 8));
        p.setPen(soluk);
        p.drawText(QRectF(margin, y, width, 12), Qt::AlignHCenter | Qt::AlignVCenter, kAltNot);
        return p.end();
    };
    return c;
}

QByteArray KresMakbuzService::pdf(const TahsilatMakbuzu &m)
{
    return PdfPaylas::pdf(cizim(m));
}

QCoro::Task<bool> KresMakbuzService::tahsilatMakbuzu(TahsilatMakbuzu m)
{
    co_await PdfFonts::theme();   // build the fonts once, off the first receipt's path
    PdfCizimi c = cizim(m);
    const QByteArray bytes = PdfPaylas::pdf(c);
    const QString ad = QStringLiteral("Tahsilat Makbuzu ") + m.ogrenci + QLatin1Char(' ')
                     + m.tarih.toString(QStringLiteral("yyyy-MM-dd"));
    // c may be moved only here, after the bytes have been drawn from it.
    co_return co_await PdfPaylas::paylas(std::move(c), bytes, ad, QStringLiteral("Tahsilat Makbuzu"));
}
