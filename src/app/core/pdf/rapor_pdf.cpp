/*
 * Lays out a report table first and draws it page by page afterwards. The Dizgi constructor
 * measures with the fonts and the device it will draw with: column widths, then the row heights
 * that depend on them, then the split into pages. Its ciz method reads those results and decides
 * nothing anew, so measuring and drawing have to agree on fonts, padding and wrapping. cizim puts
 * this into a callback that turns exceptions into false, and disariAktar checks the bytes before
 * it opens the dialog.
 */
#include "app/core/pdf/rapor_pdf.h"

#include "app/core/pdf/pdf_fonts.h"
#include "app/core/pdf/pdf_paylas.h"
#include "app/core/ui/app_toast.h"
#include "platform/log/dev_log.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPagedPaintDevice>

#include <algorithm>
#include <exception>
#include <numeric>

namespace {

constexpr double kMargin = 24;
constexpr double kPad = 4;          // inner space of a table cell
constexpr double kKutuPad = 10;     // inner space of the summary box
const QColor kYesil(0x7A, 0xA3, 0x40);
const QColor kIzgara(0xE0, 0xE0, 0xE0);
const QColor kZebra(0xF9, 0xF9, 0xF9);
const QColor kOzetZemin(0xF3, 0xF7, 0xD0);
// Shared by measuring and drawing: with different flags the text would break at other places than
// its row height was worked out for.
constexpr int kSarma = Qt::TextWordWrap;

QFont boyut(QFont f, double pt)
{
    f.setPointSizeF(pt);
    return f;
}

// One page of the table: the rows it holds and whether the summary box opens it.
struct Sayfa {
    // The rows form a half-open range; ilk equal to son is a page without rows, which is what an
    // empty table gets.
    int ilk = 0;
    int son = 0;   // one past the last row
};

// Keeps a reference to the report and a pointer to the device, so both must outlive it. The
// callback in cizim meets this by creating it as a local beside its own copy of the report.
class Dizgi {
public:
    Dizgi(const RaporBelgesi &b, QPaintDevice *device, const PdfTheme &theme)
        : m_b(b), m_device(device),
          m_marka(boyut(theme.bold, 18)), m_baslik(boyut(theme.base, 12)), m_tarih(boyut(theme.base, 9)),
          m_thead(boyut(theme.bold, 9)), m_hucre(boyut(theme.base, 8)), m_ozet(boyut(theme.base, 10)),
          m_altbilgi(boyut(theme.base, 9))
    {
        // A4 is 595 by 842 points; turned on its side it is 842 wide, with 794 between the
        // margins.
        m_boyut = QPageSize(QPageSize::A4).size(QPageSize::Point).transposed();
        m_genislik = m_boyut.width() - 2 * kMargin;
        const double sol = fm(m_marka).height() + fm(m_baslik).height();
        // The 10 and the 2 are the gap and the thickness of the green rule in basliklar; a change
        // there has to be made here too, or the body starts at the wrong height.
        m_ustYukseklik = std::max(sol, fm(m_tarih).height()) + 10 + 2;
        m_altYukseklik = 10 + fm(m_altbilgi).height();
        m_govdeUst = kMargin + m_ustYukseklik + 8;
        m_govdeAlt = m_boyut.height() - kMargin - m_altYukseklik;
        // The order is fixed: satirYuksekligi reads the column widths, and sayfala reads the
        // heights of the header and the rows.
        sutunlariOlc();
        m_theadYukseklik = satirYuksekligi(m_b.sutunlar, m_thead);
        for (const QStringList &s : m_b.satirlar) m_satirYukseklik << satirYuksekligi(s, m_hucre);
        sayfala();
    }

    QSizeF boyutu() const { return m_boyut; }
    int sayfaSayisi() const { return int(m_sayfalar.size()); }

    void ciz(QPainter &p, int index, const QString &zaman) const
    {
        const Sayfa &s = m_sayfalar.at(index);
        basliklar(p, zaman);
        p.setFont(m_altbilgi);
        p.setPen(QColor(0x9E, 0x9E, 0x9E));
        p.drawText(QRectF(kMargin, m_govdeAlt + 10, m_genislik, fm(m_altbilgi).height()), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Sayfa %1 / %2").arg(index + 1).arg(sayfaSayisi()));
        double y = m_govdeUst;
        // sayfala reserves this same box height plus 10 on the first page, so both places must
        // change together.
        if (index == 0 && !m_b.ozet.isEmpty()) y += ozetKutusu(p, y) + 10;
        satir(p, y, m_b.sutunlar, m_theadYukseklik, m_thead, true, false);
        y += m_theadYukseklik;
        for (int i = s.ilk; i < s.son; ++i) {
            // The stripe follows the row's index in the whole table, so the pattern carries on
            // across a page break.
            satir(p, y, m_b.satirlar.at(i), m_satirYukseklik.at(i), m_hucre, false, i % 2 == 1);
            y += m_satirYukseklik.at(i);
        }
    }

private:
    QFontMetricsF fm(const QFont &f) const { return QFontMetricsF(f, m_device); }

    double metinYuksekligi(const QString &text, const QFont &f, double width) const
    {
        // The box is high enough not to limit the text, and the width is held at 1 or more because
        // a narrow column less its padding could fall to zero or below.
        return fm(f).boundingRect(QRectF(0, 0, std::max(1.0, width), 1e6), kSarma, text).height();
    }

    // Widths follow the content and together span the width between the margins.
    void sutunlariOlc()
    {
        const int n = int(m_b.sutunlar.size());
        QList<double> dogal(n, 0);
        for (int c = 0; c < n; ++c) {
            dogal[c] = fm(m_thead).horizontalAdvance(m_b.sutunlar.at(c));
            // A row may have fewer cells than there are columns: the missing ones do not count
            // here, and satir draws them empty.
            for (const QStringList &s : m_b.satirlar)
                if (c < s.size()) dogal[c] = std::max(dogal[c], fm(m_hucre).horizontalAdvance(s.at(c)));
            dogal[c] = std::max(dogal[c] + 2 * kPad, 24.0);
        }
        m_sutunlar = QList<double>(n, n ? m_genislik / n : 0);
        const double toplam = std::accumulate(dogal.begin(), dogal.end(), 0.0);
        if (n == 0 || toplam <= 0) return;
        if (toplam <= m_genislik) {
            // Spare width is shared out in proportion: natural widths of 100 and 297 on 794 points
            // both double, to 200 and 594.
            for (int c = 0; c < n; ++c) m_sutunlar[c] = dogal[c] * m_genislik / toplam;
            return;
        }
        // Too wide: narrow columns keep their width, the others share what is left and wrap.
        QList<bool> sabit(n, false);
        double kalan = m_genislik;
        int acik = n;
        // Each fixed column takes no more than the even share, so the share of the others grows
        // and another pass may fix more of them. With natural widths 100, 300 and 900 on 794
        // points, the share is 264.7 and fixes 100; then 694 / 2 = 347 fixes 300; then 394 fixes
        // nothing, and the last column gets 394.
        for (bool degisti = true; degisti && acik > 0;) {
            degisti = false;
            const double pay = kalan / acik;
            for (int c = 0; c < n; ++c) {
                if (sabit[c] || dogal[c] > pay) continue;
                sabit[c] = true;
                m_sutunlar[c] = dogal[c];
                kalan -= dogal[c];
                --acik;
                degisti = true;
            }
        }
        // acik counts the columns that are not fixed, so it is above zero whenever this divides.
        for (int c = 0; c < n; ++c)
            if (!sabit[c]) m_sutunlar[c] = kalan / acik;
    }

    double satirYuksekligi(const QStringList &cells, const QFont &f) const
    {
        // Starting from the height of one line gives a row of empty cells a normal height.
        double h = fm(f).height();
        for (int c = 0; c < m_sutunlar.size() && c < cells.size(); ++c)
            h = std::max(h, metinYuksekligi(cells.at(c), f, m_sutunlar.at(c) - 2 * kPad));
        return h + 2 * kPad;
    }

    double ozetYuksekligi() const
    {
        double h = 2 * kKutuPad;
        for (const QString &line : m_b.ozet) h += metinYuksekligi(line, m_ozet, m_genislik - 2 * kKutuPad) + 2;
        return h;
    }

    void sayfala()
    {
        // Only the first page gives room to the summary box; the pages after a break start with
        // the header row alone.
        double y = m_govdeUst + (m_b.ozet.isEmpty() ? 0 : ozetYuksekligi() + 10) + m_theadYukseklik;
        Sayfa s;
        for (int i = 0; i < m_satirYukseklik.size(); ++i) {
            const double h = m_satirYukseklik.at(i);
            // With the body ending at 550, a row of 24 at y = 530 would reach 554 and so opens the
            // next page. A page is closed only once it holds a row, so a very high row leaves no
            // empty page before it.
            if (y + h > m_govdeAlt && s.son > s.ilk) {
                m_sayfalar << s;
                s = Sayfa{i, i};
                y = m_govdeUst + m_theadYukseklik;
            }
            y += h;
            s.son = i + 1;
        }
        // Added even when there are no rows, so a report has at least one page with its headers.
        m_sayfalar << s;
    }

    void basliklar(QPainter &p, const QString &zaman) const
    {
        const double solH = fm(m_marka).height() + fm(m_baslik).height();
        const double satirH = std::max(solH, fm(m_tarih).height());
        // Centres the two title lines on the height of the taller side; when they are the taller
        // side themselves, this is just the margin.
        const double solY = kMargin + (satirH - solH) / 2;
        p.setFont(m_marka);
        p.setPen(kYesil);
        p.drawText(QRectF(kMargin, solY, m_genislik * 0.7, fm(m_marka).height()), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Zandrel"));
        p.setFont(m_baslik);
        p.setPen(QColor(0x61, 0x61, 0x61));
        p.drawText(QRectF(kMargin, solY + fm(m_marka).height(), m_genislik * 0.7, fm(m_baslik).height()),
                   Qt::AlignLeft | Qt::AlignVCenter, m_b.baslik);
        p.setFont(m_tarih);
        p.setPen(QColor(0x75, 0x75, 0x75));
        p.drawText(QRectF(kMargin, kMargin, m_genislik, satirH), Qt::AlignRight | Qt::AlignVCenter, zaman);
        p.fillRect(QRectF(kMargin, kMargin + satirH + 10, m_genislik, 2), kYesil);
    }

    double ozetKutusu(QPainter &p, double y) const
    {
        const double h = ozetYuksekligi();
        QPainterPath path;
        path.addRoundedRect(QRectF(kMargin, y, m_genislik, h), 6, 6);
        p.fillPath(path, kOzetZemin);
        p.setFont(m_ozet);
        p.setPen(Qt::black);
        double at = y + kKutuPad;
        for (const QString &line : m_b.ozet) {
            const double lh = metinYuksekligi(line, m_ozet, m_genislik - 2 * kKutuPad);
            p.drawText(QRectF(kMargin + kKutuPad, at + 1, m_genislik - 2 * kKutuPad, lh), Qt::AlignLeft | kSarma, line);
            at += lh + 2;
        }
        return h;
    }

    void satir(QPainter &p, double y, const QStringList &cells, double h, const QFont &f, bool baslik, bool zebra) const
    {
        if (baslik) p.fillRect(QRectF(kMargin, y, m_genislik, h), kYesil);
        else if (zebra) p.fillRect(QRectF(kMargin, y, m_genislik, h), kZebra);
        p.setFont(f);
        double x = kMargin;
        for (int c = 0; c < m_sutunlar.size(); ++c) {
            const double w = m_sutunlar.at(c);
            p.setPen(baslik ? Qt::white : Qt::black);
            const QString text = c < cells.size() ? cells.at(c) : QString();
            const int align = (baslik ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter | kSarma;
            p.drawText(QRectF(x + kPad, y + kPad, w - 2 * kPad, h - 2 * kPad), align, text);
            // Text and grid share the painter's one pen, so it is set anew for both in each cell.
            // No brush is set, so drawRect outlines the cell without covering its text.
            p.setPen(QPen(kIzgara, 1));
            p.drawRect(QRectF(x, y, w, h));
            x += w;
        }
    }

    const RaporBelgesi &m_b;
    QPaintDevice *m_device;
    QFont m_marka, m_baslik, m_tarih, m_thead, m_hucre, m_ozet, m_altbilgi;
    QSizeF m_boyut;
    double m_genislik = 0, m_ustYukseklik = 0, m_altYukseklik = 0, m_govdeUst = 0, m_govdeAlt = 0, m_theadYukseklik = 0;
    QList<double> m_sutunlar;
    QList<double> m_satirYukseklik;
    QList<Sayfa> m_sayfalar;
};

} // namespace

PdfCizimi RaporPdf::cizim(const RaporBelgesi &belge, const QDateTime &now, int *sayfa)
{
    PdfCizimi c;
    c.sayfa = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    c.baslik = belge.baslik;
    // The report and the time are copied, because the callback runs after this method has
    // returned. sayfa stays a plain pointer, so its target must still exist when the drawing runs.
    c.ciz = [belge, now, sayfa](QPagedPaintDevice &writer) {
        try {
            const PdfTheme theme = PdfFonts::themeNow();
            // Measured on the writer itself: at the 72 dpi set in PdfPaylas::pdf, text sizes come
            // out in points, the unit of all the lengths here.
            const Dizgi dizgi(belge, &writer, theme);
            QPainter p;
            if (!p.begin(&writer)) return false;
            const QString zaman = now.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
            for (int i = 0; i < dizgi.sayfaSayisi(); ++i) {
                if (i > 0 && !writer.newPage()) return false;
                dizgi.ciz(p, i, zaman);
            }
            if (!p.end()) return false;
            // Written only after the painter has ended well; a failed drawing leaves the caller's
            // number as it was.
            if (sayfa) *sayfa = dizgi.sayfaSayisi();
            return true;
        } catch (const std::exception &e) {
            DevLog::log(QStringLiteral("report PDF failed: %1").arg(QString::fromUtf8(e.what())), QStringLiteral("pdf"), 900);
            return false;
        }
    };
    return c;
}

QByteArray RaporPdf::pdf(const RaporBelgesi &belge, const QDateTime &now, int *sayfa)
{
    return PdfPaylas::pdf(cizim(belge, now, sayfa));
}

QCoro::Task<bool> RaporPdf::disariAktar(RaporBelgesi belge)
{
    co_await PdfFonts::theme();
    // One moment serves both the header and the suggested name, so the two cannot fall on
    // different days around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QString ad = belge.baslik + QLatin1Char(' ') + now.toString(QStringLiteral("yyyy-MM-dd"));
    PdfCizimi c = cizim(belge, now);
    const QByteArray bytes = PdfPaylas::pdf(c);
    // A failed drawing gives empty bytes, which do not begin with the PDF signature, so the method
    // ends here without opening the dialog.
    if (!bytes.startsWith("%PDF")) {
        AppToast::error(QStringLiteral("PDF oluşturulamadı"), {.title = QStringLiteral("Hata")});
        co_return false;
    }
    co_return co_await PdfPaylas::paylas(std::move(c), bytes, ad);
}
