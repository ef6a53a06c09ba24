/*
 * Shows the enrolled children as a searchable, sortable list, painted as table rows on wide
 * windows and as cards on narrow ones. The search field writes to the controller, the header cells
 * or sort chips write to the sort held in Durum, and an effect in CocukListesi reads both and
 * rebuilds the rows. Durum is created before the page's frame so that the body and the actions can
 * be built from it; its page pointer is filled in last and is read at the moment of a click. From
 * there a row leads to the child's detail page, and the pencil or F2 to the edit form.
 */
#include "app/modules/kres/views/kres_cocuklar_view.h"

#include "app/core/page/page_refresh.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/kres/bindings/kres_sayfa_binding.h"

#include "app/core/page/load_region.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/app_search_field.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/list/app_list.h"
#include "app/modules/kres/controllers/cocuklar_controller.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/views/kres_cocuk_detay_view.h"
#include "app/modules/kres/views/kres_cocuk_form.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/router/router.h"
#include "app/routes/kres/kres_routes.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

// What the page's parts share; made before the frame, which is given the body.
struct KresCocuklarView::Durum {
    // Written by the header cells and the sort chips, and read by the list's effect; holding it
    // here keeps table and card layout on the same sort when the window changes width.
    Rx<KresCocuklarView::Siralama> siralama;
    // Null until the page's constructor body runs and again once the page is destroyed, so it is
    // tested before each use.
    QPointer<KresCocuklarView> sayfa;
};

namespace {

using Siralama = KresCocuklarView::Siralama;
using SiraKolonu = KresCocuklarView::SiraKolonu;

// Below this the table scrolls sideways; it fits the page of an 800 px wide window beside the
// sidebar (the text columns share what is left and cut their texts with an ellipsis).
constexpr int kTabloMinGenislik = 640;
constexpr int kBaslikYukseklik = 44;
constexpr int kSatirYukseklik = 56;

// Gives the empty string without a date; the table then paints a dash and the card leaves the chip
// out.
QString tarihMetni(const std::optional<QDateTime> &d)
{
    return d ? d->date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// One painted row: the child, its place in the sorted list (from 1), and what its cells show
// worked out once when the rows are made (a scrolled frame paints without reading the clock).
struct Satir {
    CocukModel cocuk;
    int sira = 0;
    // No value without a birth date, which is shown as a dash rather than as age zero.
    std::optional<int> yas;
    QString kayit;   // the enrolment day, empty without one

    // The initialisers read cocuk and not c, which has been moved from by then. This relies on
    // cocuk being declared before yas and kayit, since members are initialised in the order of
    // declaration. The caller passes bugun so that one reading of the date serves the whole list.
    Satir(CocukModel c, int i, QDate bugun)
        : cocuk(std::move(c)), sira(i),
          yas(cocuk.dogumTarihi() ? std::optional<int>(CocukModel::yasFromDate(*cocuk.dogumTarihi(), bugun)) : std::nullopt),
          kayit(tarihMetni(cocuk.kayitTarihi()))
    {
    }
};

struct CinsiyetGorunumu {
    QString metin;
    std::optional<QColor> renk;   // none: a plain "—"
};

// The two known values get their label and a colour of their own. Another non-empty value is shown
// as it is in a neutral tone, and a missing one becomes a dash without a colour, which the table
// paints as plain text.
CinsiyetGorunumu cinsiyetOf(const CocukModel &c, const AppThemeContext &t)
{
    const QString v = c.cinsiyet().value_or(QString());
    if (v == QLatin1String("kiz")) return {CocukModel::cinsiyetEtiketi(v), t.colors().danger.shade500};
    if (v == QLatin1String("erkek")) return {CocukModel::cinsiyetEtiketi(v), t.colors().info.shade500};
    if (!v.isEmpty()) return {v, t.colors().neutral.shade500};
    return {QStringLiteral("—"), std::nullopt};
}

// Table columns at a width: # | photo | name | class | age | gender | blood | date | edit.
QList<QRect> kolonlar(const QRect &r)
{
    // The age column is as wide as its heading and sort mark need; the text columns share the rest.
    const int sabit = 36 + 52 + 60 + 76 + 40;
    // Nine shares, because the flexible columns take 2.5 + 2 + 2 + 2.5. At a width of 714 the
    // fixed columns use 264, a share is 450 / 9 = 50, and the name column is 125 wide starting at
    // 88. Below 264 the shares are zero rather than negative.
    const double pay = std::max(0, r.width() - sabit) / 9.0;
    const QList<double> genislik{36, 52, 2.5 * pay, 2 * pay, 60, 2 * pay, 76, 2.5 * pay, 40};
    QList<QRect> out;
    double x = r.left();
    for (double w : genislik) {
        // Each width is the difference of two truncated positions, so neighbouring columns meet
        // exactly and rounding leaves neither gaps nor overlaps.
        out.append(QRect(int(x), r.top(), int(x + w) - int(x), r.height()));
        x += w;
    }
    return out;
}

// The chips' font and its metrics, made once per painted row.
struct ChipYazisi {
    QFont font = AppFonts::ui(12, 600);
    // Built from font, so it has to stay declared after it.
    QFontMetrics fm{font};
};

// What `ciz` paints in a box of `boyut` at `at`, drawn once into a pixmap kept under `key` and
// copied after that: the avatars, pencils and chips repeat from row to row, and a scrolled
// frame would otherwise flatten every rounded path and render every glyph again.
void onbellektenCiz(QPainter &p, const QString &key, QSize boyut, QPointF at, const std::function<void(QPainter &)> &ciz)
{
    // The pixel ratio is part of the key: after a move to a screen of another density the drawing
    // is made again instead of being scaled. A 30 by 30 box at ratio 2 is kept as 60 by 60 pixels.
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QString k = key + QLatin1Char('|') + QString::number(dpr);
    QPixmap pm;
    if (!QPixmapCache::find(k, &pm)) {
        pm = QPixmap(boyut * dpr);
        pm.setDevicePixelRatio(dpr);
        // A new pixmap has undefined contents, and the drawings leave their corners uncovered.
        pm.fill(Qt::transparent);
        QPainter q(&pm);
        q.setRenderHint(QPainter::Antialiasing);
        q.setRenderHint(QPainter::TextAntialiasing);
        ciz(q);
        // Painting has to end before the pixmap is handed to the cache, so that a finished picture
        // is what gets shared.
        q.end();
        QPixmapCache::insert(k, pm);
    }
    p.drawPixmap(at, pm);
}

// A chip: the text on a tint of its colour, optionally outlined; returns its width. `maxW`
// bounds it (the text is cut with an ellipsis).
int chipCiz(QPainter &p, const ChipYazisi &y, QPointF solOrta, const QString &metin, const QColor &renk, bool cerceve, int maxW,
            std::optional<char32_t> ikon = std::nullopt)
{
    const QFontMetrics &fm = y.fm;
    const int ikonW = ikon ? 16 : 0;
    const int icBosluk = 10;
    // Two paddings of 10 and, with an icon, 16 more are taken off first. With maxW 120 and an icon
    // the text may use 84 pixels; a text of 40 then gives a chip 76 wide.
    const int metinMax = std::max(8, maxW - 2 * icBosluk - ikonW);
    const QString kesik = fm.elidedText(metin, Qt::ElideRight, metinMax);
    const int w = std::min(maxW, fm.horizontalAdvance(kesik) + 2 * icBosluk + ikonW);
    // Holds what the drawing below depends on: the cut text, colour, outline, width, icon and
    // font. A new property that changes the look must be added here too, or a chip would be copied
    // from a picture made without it.
    const QString key = QStringLiteral("cocukChip|") + kesik + QLatin1Char('|') + QString::number(renk.rgba()) + QLatin1Char('|')
                      + QString::number(int(cerceve)) + QLatin1Char('|') + QString::number(w) + QLatin1Char('|')
                      + QString::number(ikon ? uint(*ikon) : 0u) + QLatin1Char('|') + y.font.key();
    onbellektenCiz(p, key, QSize(w, 24), QPointF(solOrta.x(), solOrta.y() - 12), [&](QPainter &q) {
        const QRectF kutu(0, 0, w, 24);
        QPainterPath path;
        // Half a pixel inside the box, so that the one pixel outline falls wholly within the
        // pixmap.
        path.addRoundedRect(kutu.adjusted(0.5, 0.5, -0.5, -0.5), 11.5, 11.5);
        q.fillPath(path, withAlpha(renk, 0.14));
        if (cerceve) {
            q.setPen(QPen(withAlpha(renk, 0.55), 1));
            q.drawPath(path);
        }
        if (ikon) AppIcons::paint(q, QRectF(6, 0, 14, 24), *ikon, renk, 12);
        q.setFont(y.font);
        q.setPen(renk);
        q.drawText(kutu.adjusted(icBosluk + ikonW, 0, -icBosluk + 2, 0), Qt::AlignVCenter | Qt::AlignLeft, kesik);
    });
    return w;
}

// Leaves its own font and pen on the painter, so whoever draws text afterwards has to set both
// again.
void tireCiz(QPainter &p, const QRectF &alan, const AppThemeContext &t)
{
    p.setFont(AppFonts::ui(13, 400));
    p.setPen(t.colors().textTertiary);
    p.drawText(alan, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("—"));
}

// Paints the photo from the shared image cache, or the placeholder while there is none. It never
// waits: a missing image is requested, and the list repaints when the cache reports it.
void fotoCiz(QPainter &p, QPointF merkez, double yaricap, const CocukModel &c, const AppThemeContext &t)
{
    const QRectF daire(merkez.x() - yaricap, merkez.y() - yaricap, 2 * yaricap, 2 * yaricap);
    QPainterPath path;
    path.addEllipse(daire);
    QImage img;
    if (c.fotoUrl() && !c.fotoUrl()->isEmpty()) {
        const QUrl url(*c.fotoUrl());
        auto &cache = NetworkImageCache::instance();
        img = cache.cached(url);
        // This runs at each repaint, so the request is made only when the URL is neither loading
        // nor known to have failed; otherwise scrolling would ask for the same picture over and
        // over.
        if (img.isNull() && !cache.hasFailed(url) && !cache.isLoading(url)) cache.request(url);
    }
    if (!img.isNull()) {
        // The circular clip must not reach what is painted next on the same row, hence the save
        // and restore around it.
        p.save();
        p.setClipPath(path);
        paintImageFit(p, img, daire, NetworkImageView::Fit::cover);
        p.restore();
        return;
    }
    const QColor renk = t.colors().primary.shade500;
    const int cap = int(std::ceil(2 * yaricap));
    // The radius is in the key because table and cards use different sizes, 18 and 22.
    onbellektenCiz(p, QStringLiteral("cocukFotoYok|") + QString::number(renk.rgba()) + QLatin1Char('|') + QString::number(yaricap),
                   QSize(cap, cap), daire.topLeft(), [&](QPainter &q) {
                       const QRectF ic(0, 0, 2 * yaricap, 2 * yaricap);
                       QPainterPath yer;
                       yer.addEllipse(ic);
                       q.fillPath(yer, withAlpha(renk, 0.12));
                       AppIcons::paint(q, ic, Lucide::baby, renk, yaricap);
                   });
}

// These two rectangles are used for painting the pencil as well as for deciding where a click
// opens the form, so the mark and its click area move together.
QRect duzenleAlaniTablo(const QRect &satir) { return kolonlar(satir).at(8); }
QRect duzenleAlaniKart(const QRect &satir) { return QRect(satir.right() - 12 - 32, satir.top() + 12, 32, 32); }

void kalemCiz(QPainter &p, const QRect &alan, const ListRowPaint &r)
{
    // A fixed box of 30 by 30 in the middle of the area. The hover tint is limited to this box,
    // while clicks count in the whole area, which in the table is the full last column.
    const QRect kutu(alan.center().x() - 15, alan.center().y() - 15, 30, 30);
    const bool ustunde = r.hovered && kutu.contains(r.mouse);
    if (ustunde) {
        QPainterPath path;
        path.addRoundedRect(kutu, 6, 6);
        p.fillPath(path, r.theme.colors().hover);
    }
    const QColor renk = r.theme.colors().primary.shade500;
    onbellektenCiz(p, QStringLiteral("cocukKalem|") + QString::number(renk.rgba()), kutu.size(), kutu.topLeft(),
                   [&](QPainter &q) { AppIcons::paint(q, QRect(QPoint(0, 0), kutu.size()), Lucide::pencil, renk, 16); });
}

// Paints one table row in layers: the striped background, the hover tint, the focus frame, then
// the cells by the column indexes of kolonlar. A column added there shifts these indexes as well
// as those in TabloBasligi.
void tabloSatiriCiz(QPainter &p, const ListRowPaint &r, const Satir &s)
{
    const AppThemeContext &t = r.theme;
    const CocukModel &c = s.cocuk;
    // Stripes follow the place in the sorted list, not the child: places 2, 4 and 6 are muted, so
    // the pattern stays regular after a new sort.
    p.fillRect(r.rect, s.sira % 2 == 0 ? t.colors().surfaceMuted : t.colors().surface);
    if (r.hovered) p.fillRect(r.rect, withAlpha(t.colors().primary.shade500, 0.05));
    if (r.focused) {
        p.setPen(QPen(t.colors().primary.shade500, 2));
        p.drawRect(QRectF(r.rect).adjusted(1, 1, -1, -1));
    }
    const QList<QRect> k = kolonlar(r.rect);
    const int cy = r.rect.center().y();
    p.setFont(AppFonts::ui(13, 400));
    p.setPen(t.colors().textSecondary);
    p.drawText(k[0].adjusted(8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QString::number(s.sira));
    fotoCiz(p, QPointF(k[1].center().x(), cy), 18, c, t);
    p.setFont(AppFonts::ui(14, 600));
    p.setPen(t.colors().textPrimary);
    const QRect adAlan = k[2].adjusted(8, 0, -8, 0);
    p.drawText(adAlan, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(p.font()).elidedText(c.fullName(), Qt::ElideRight, adAlan.width()));
    const ChipYazisi yazi;
    const auto chipVeyaTire = [&](const QRect &kolon, const QString &metin, const QColor &renk, bool cerceve) {
        const QRect ic = kolon.adjusted(4, 0, -4, 0);
        // An empty text would otherwise leave a coloured chip with nothing in it.
        if (metin.isEmpty()) return tireCiz(p, ic, t);
        chipCiz(p, yazi, QPointF(ic.left(), cy), metin, renk, cerceve, ic.width());
    };
    chipVeyaTire(k[3], c.sinifAd().value_or(QString()), t.colors().primary.shade500, false);
    chipVeyaTire(k[4], s.yas ? QString::number(*s.yas) : QString(), t.colors().warning.shade600, false);
    const CinsiyetGorunumu g = cinsiyetOf(c, t);
    if (g.renk) chipVeyaTire(k[5], g.metin, *g.renk, false);
    else tireCiz(p, k[5].adjusted(4, 0, 0, 0), t);
    chipVeyaTire(k[6], c.kanGrubu().value_or(QString()), t.colors().danger.shade500, true);
    const QString &kayit = s.kayit;
    // Set again here because the dash helper may have changed the painter's font and pen in the
    // cells before.
    p.setFont(AppFonts::ui(13, 400));
    p.setPen(kayit.isEmpty() ? t.colors().textTertiary : t.colors().textSecondary);
    p.drawText(k[7].adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, kayit.isEmpty() ? QStringLiteral("—") : kayit);
    kalemCiz(p, duzenleAlaniTablo(r.rect), r);
}

// The chips of a card in their order, each with its icon and colour.
struct KartChip {
    QString metin;
    QColor renk;
    char32_t ikon;
    bool cerceve = false;
};

// Missing class, age, blood group and date are skipped, but the gender chip is appended in each
// case, with a dash when unknown. A card therefore has at least one chip.
QList<KartChip> kartChipleri(const Satir &s, const AppThemeContext &t)
{
    const CocukModel &c = s.cocuk;
    QList<KartChip> out;
    if (c.sinifAd() && !c.sinifAd()->isEmpty()) out.append({*c.sinifAd(), t.colors().primary.shade500, Lucide::school});
    if (s.yas) out.append({QString::number(*s.yas) + QStringLiteral(" yaş"), t.colors().warning.shade600, Lucide::clock});
    const CinsiyetGorunumu g = cinsiyetOf(c, t);
    out.append({g.metin, g.renk.value_or(t.colors().textTertiary), Lucide::user});
    if (c.kanGrubu() && !c.kanGrubu()->isEmpty()) out.append({*c.kanGrubu(), t.colors().danger.shade500, Lucide::heart, true});
    if (!s.kayit.isEmpty()) out.append({s.kayit, t.colors().info.shade500, Lucide::calendar});
    return out;
}

// The width a chip takes in the layout: text plus 20 of padding and 16 for the icon, as chipCiz
// reckons it for a text that fits. A text that has to be cut takes the whole of maxW.
int chipGenisligi(const ChipYazisi &y, const KartChip &k, int maxW)
{
    return std::min(maxW, y.fm.horizontalAdvance(k.metin) + 20 + 16);
}

// Lays the chips out in wrapping rows from `sol`; returns the rows' height. Draws when p is set.
int kartChipDiz(QPainter *p, const QList<KartChip> &chipler, int sol, int ust, int genislik, int maxW)
{
    const ChipYazisi yazi;
    int x = sol, y = ust;
    for (const KartChip &k : chipler) {
        const int w = chipGenisligi(yazi, k, maxW);
        // The test on x keeps a chip wider than the row at its start instead of leaving an empty
        // row above it. With a width of 200 and chips of 90, 90 and 80, the second starts at 96
        // and fits; the third would start at 192, so it wraps to y 30 and the total height is 54.
        if (x > sol && x + w > sol + genislik) {
            x = sol;
            y += 24 + 6;
        }
        if (p) chipCiz(*p, yazi, QPointF(x, y + 12), k.metin, k.renk, k.cerceve, maxW, k.ikon);
        x += w + 6;
    }
    return chipler.isEmpty() ? 0 : y - ust + 24;
}

// A chip may take 55 percent of the screen's width, which is 198 at 360, and is never limited to
// less than 60.
int kartChipMax(const AppThemeContext &, int ekranGenisligi) { return std::max(60, int(ekranGenisligi * 0.55)); }

void kartCiz(QPainter &p, const ListRowPaint &r, const Satir &s, int ekranGenisligi)
{
    const AppThemeContext &t = r.theme;
    // The lowest 8 pixels of the row are the gap to the next card; kartYuksekligi adds the same 8.
    const QRectF kutu = QRectF(r.rect).adjusted(0, 0, 0, -8);
    QPainterPath path;
    path.addRoundedRect(kutu, 14, 14);
    p.fillPath(path, t.colors().surface);
    if (r.hovered) p.fillPath(path, withAlpha(t.colors().primary.shade500, 0.04));
    p.setPen(QPen(r.focused ? t.colors().primary.shade500 : t.colors().border, r.focused ? 2 : 1));
    p.drawPath(path);
    fotoCiz(p, QPointF(kutu.left() + 14 + 22, kutu.top() + 14 + 22), 22, s.cocuk, t);
    const int metinSol = int(kutu.left()) + 14 + 44 + 12;
    const QRect duzenle = duzenleAlaniKart(r.rect);
    p.setFont(AppFonts::ui(15, 700));
    p.setPen(t.colors().textPrimary);
    const QRect adAlan(metinSol, int(kutu.top()) + 12, duzenle.left() - 8 - metinSol, 22);
    p.drawText(adAlan, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(p.font()).elidedText(s.cocuk.fullName(), Qt::ElideRight, adAlan.width()));
    kalemCiz(p, duzenle, r);
    // Must come to the same number as in kartYuksekligi, the row's width less 84; otherwise chips
    // could wrap differently here than they were measured.
    const int genislik = int(kutu.right()) - 14 - metinSol;
    kartChipDiz(&p, kartChipleri(s, t), metinSol, int(kutu.top()) + 40, genislik, kartChipMax(t, ekranGenisligi));
}

int kartYuksekligi(const Satir &s, int width, const AppThemeContext &t, int ekranGenisligi)
{
    const int metinSol = 14 + 44 + 12;
    const int genislik = width - 14 - metinSol;
    const int chip = kartChipDiz(nullptr, kartChipleri(s, t), metinSol, 0, genislik, kartChipMax(t, ekranGenisligi));
    // The card is as tall as the photo with its margins, 72, or the name line with the chips,
    // whichever is more. One row of chips gives 40 + 24 + 14 = 78 and, with the gap, 86; two rows
    // give 116.
    return std::max(14 + 44 + 14, 40 + chip + 14) + 8;
}

// A sortable header cell of the table: the label (bolder when sorted) and its arrow.
class BaslikHucresi : public HoverButton {
public:
    BaslikHucresi(const QString &etiket, SiraKolonu kolon, Rx<Siralama> &siralama, QWidget *parent)
        : HoverButton(parent), m_kolon(kolon), m_siralama(siralama)
    {
        setText(etiket);
        setAccessibleName(etiket);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFocusRing(false);   // a white mark of its own shows on the coloured header
        connect(this, &QAbstractButton::clicked, this, [this] {
            // Reads the current sort at the moment of the click and lets sonraki decide between
            // turning the direction and changing the column.
            m_siralama = KresCocuklarView::sonraki(m_siralama.peek(), m_kolon);
        });
        // Reading the sort inside the effect ties the cell to it: when any cell or chip changes
        // the sort, the old column and the new one both repaint and update their spoken state.
        effect(this, [this] {
            const Siralama s = m_siralama();
            setAccessibleDescription(s.kolon == m_kolon ? (s.artan ? QStringLiteral("Artan sıralı") : QStringLiteral("Azalan sıralı"))
                                                        : QString());
            update();
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Siralama s = m_siralama.peek();
        const bool secili = s.kolon == m_kolon;
        const QColor beyaz = AppThemeContext(this).colors().onPrimary;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hasFocus()) {
            p.setPen(QPen(withAlpha8(beyaz, 180), 1.5));
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 6, -1, -6), 4, 4);
        }
        const QFont f = AppFonts::ui(13, secili ? 800 : 600);
        p.setFont(f);
        p.setPen(Qt::white);
        const QRect alan = rect().adjusted(4, 0, -4, 0);
        // Keeps 18 pixels for the arrow and its gap, so a long label is cut before it runs under
        // the arrow. In the 60 pixel age column this leaves 34 for the text.
        const int metinW = std::min(alan.width() - 18, QFontMetrics(f).horizontalAdvance(text()));
        p.drawText(QRect(alan.left(), 0, metinW, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(f).elidedText(text(), Qt::ElideRight, metinW));
        // A column that is not sorted shows a fainter down arrow as a hint that it can be.
        const char32_t ok = secili ? (s.artan ? Lucide::chevronUp : Lucide::chevronDown) : Lucide::chevronDown;
        AppIcons::paint(p, QRectF(alan.left() + metinW + 2, 0, 16, height()), ok, withAlpha8(beyaz, secili ? 255 : 170), 13);
    }

private:
    SiraKolonu m_kolon;
    // A reference into Durum, so the cell must not outlive it.
    Rx<Siralama> &m_siralama;
};

// The table's header: the role's primary colour with white labels, columns as the rows have.
class TabloBasligi : public ThemedWidget {
public:
    // The order of the cells made here is relied on by resizeEvent, which places them by index.
    TabloBasligi(Rx<Siralama> &siralama, QWidget *parent) : ThemedWidget(parent)
    {
        setObjectName(QStringLiteral("cocukTabloBasligi"));
        setFixedHeight(kBaslikYukseklik);
        m_hucreler = {new BaslikHucresi(QStringLiteral("Ad Soyad"), SiraKolonu::ad, siralama, this),
                      new BaslikHucresi(QStringLiteral("Sınıf"), SiraKolonu::sinif, siralama, this),
                      new BaslikHucresi(QStringLiteral("Yaş"), SiraKolonu::yas, siralama, this),
                      new BaslikHucresi(QStringLiteral("Kayıt Tarihi"), SiraKolonu::kayitTarihi, siralama, this)};
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // Uses the same column function as the rows, so headings stay above their cells at any
        // width. The cells take columns 2, 3, 4 and 7; the headings that do not sort are painted
        // in paintEvent.
        const QList<QRect> k = kolonlar(rect());
        m_hucreler[0]->setGeometry(k[2]);
        m_hucreler[1]->setGeometry(k[3]);
        m_hucreler[2]->setGeometry(k[4]);
        m_hucreler[3]->setGeometry(k[7]);
    }
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The shape runs 8 pixels past the bottom edge and is clipped there, so the rounding shows
        // mainly at the top and the header sits flat on the first row.
        path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 8), 10, 10);
        p.setClipRect(rect());
        p.fillPath(path, t.colors().primary.shade500);
        const QList<QRect> k = kolonlar(rect());
        p.setFont(AppFonts::ui(13, 600));
        p.setPen(Qt::white);
        p.drawText(k[0].adjusted(8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("#"));
        p.drawText(k[5].adjusted(8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Cinsiyet"));
        p.drawText(k[6].adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Kan Gr."));
    }

private:
    QList<BaslikHucresi *> m_hucreler;
};

// The narrow windows' sort strip: a chip per column, the selected one with its arrow.
QWidget *siralamaSeridi(Rx<Siralama> &siralama)
{
    // The strip is built anew whenever the sort changes, since the selected chip's text and look
    // depend on it. The sort is captured by reference and has to outlive the strip.
    auto *serit = new Reactive(nullptr, [&siralama](Reactive &r) {
        const Siralama s = siralama();
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("cocukSiralamaSeridi"));
        auto *row = new QHBoxLayout(w);
        row->setContentsMargins(AppGap::sm(), AppGap::xxsXs(), AppGap::sm(), AppGap::xxsXs());
        row->setSpacing(AppGap::xs());
        auto *ikon = new AppText(AppIcons::text(Lucide::chevronDown), [](const AppThemeContext &c) {
            TextStyle st = c.text().bodyMedium.withColor(c.colors().primary.shade500);
            st.family = QString::fromUtf8(AppIcons::kFamily);
            return st;
        }, w);
        row->addWidget(ikon);
        const QList<std::pair<QString, SiraKolonu>> secenekler{{QStringLiteral("Ad"), SiraKolonu::ad},
                                                              {QStringLiteral("Sınıf"), SiraKolonu::sinif},
                                                              {QStringLiteral("Yaş"), SiraKolonu::yas},
                                                              {QStringLiteral("Tarih"), SiraKolonu::kayitTarihi}};
        for (const auto &[etiket, kolon] : secenekler) {
            const bool secili = s.kolon == kolon;
            const QString gorunen = secili ? etiket + (s.artan ? QStringLiteral(" ↑") : QStringLiteral(" ↓")) : etiket;
            const SiraKolonu k = kolon;
            auto *chip = new AppFilterChip(gorunen, secili, [&siralama, k] { siralama = KresCocuklarView::sonraki(siralama.peek(), k); }, w);
            // The arrow is left out of the spoken name, so the chip keeps one name whichever way
            // it sorts.
            chip->setAccessibleName(etiket);
            row->addWidget(chip);
        }
        row->addStretch(1);
        auto *scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->setWidget(w);
        // Fixed to the chips' own height plus 4, so that the scroll area does not claim free
        // height in the column.
        scroll->setFixedHeight(w->sizeHint().height() + 4);
        makePlainScrollArea(scroll);
        r.set(scroll);
    });
    return serit;
}

// The list area once children are loaded: the filtered, sorted rows as a table or as cards,
// the footer count, or the empty placeholder when nothing matches the search.
class CocukListesi : public QWidget {
public:
    // Makes all the widgets once; later changes only swap rows and visibility. The placeholder,
    // the strip, the table area and the count share one column, and goster chooses which of them
    // show.
    CocukListesi(std::shared_ptr<KresCocuklarView::Durum> durum, CocuklarController &c) : m_durum(std::move(durum)), m_c(c)
    {
        setObjectName(QStringLiteral("cocukListesi"));
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);

        m_bos = new EmptyState(Lucide::baby, QStringLiteral("Henüz çocuk eklenmedi"),
                               QStringLiteral("\"Çocuk Ekle\" ile ilk kaydınızı oluşturun"));
        m_bos->setObjectName(QStringLiteral("cocukListesiBos"));
        col->addWidget(m_bos, 1);

        m_serit = siralamaSeridi(m_durum->siralama);
        col->addWidget(m_serit);

        m_alan = new QScrollArea;
        m_alan->setObjectName(QStringLiteral("cocukTabloAlani"));
        m_alan->setFrameShape(QFrame::NoFrame);
        m_alan->setWidgetResizable(true);
        // This outer area moves sideways only; scrolling down is left to the list inside it, so
        // the header stays in place above the rows.
        m_alan->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_alan->setFocusPolicy(Qt::NoFocus);
        makePlainScrollArea(m_alan);
        auto *ic = new QWidget;
        m_ic = ic;
        auto *icCol = new QVBoxLayout(ic);
        icCol->setContentsMargins(0, 0, 0, 0);
        icCol->setSpacing(0);
        m_baslik = new TabloBasligi(m_durum->siralama, ic);
        icCol->addWidget(m_baslik);

        ListRowKit<Satir> kit;
        // Row heights depend on the layout: fixed in the table, measured from the chips on a card.
        // This is why duzeniUygula has to call remeasure after switching.
        kit.height = [this](const Satir &s, int width, const AppThemeContext &t) {
            return m_dar ? kartYuksekligi(s, width, t, ekranGenisligi()) : kSatirYukseklik;
        };
        kit.paint = [this](QPainter &p, const ListRowPaint &r, const Satir &s) {
            if (m_dar) kartCiz(p, r, s, ekranGenisligi());
            else tabloSatiriCiz(p, r, s);
        };
        kit.name = [](const Satir &s) { return s.cocuk.fullName(); };
        // The pencil is painted and not a widget, so a screen reader has nothing to find there;
        // the row's description names the key that opens the form instead.
        kit.description = [](const Satir &s) {
            QStringList parcalar;
            if (s.cocuk.sinifAd()) parcalar << *s.cocuk.sinifAd();
            if (s.yas) parcalar << QString::number(*s.yas) + QStringLiteral(" yaş");
            parcalar << QStringLiteral("Düzenlemek için F2");
            return parcalar.join(QStringLiteral(", "));
        };
        // Takes the pencil's area out of the row's own hit area. A click there belongs to
        // eventFilter, which opens the form rather than the detail page.
        kit.hit = [this](const Satir &, const QRect &rect, const QPoint &pos, const AppThemeContext &) {
            return rect.contains(pos) && !duzenleAlani(rect).contains(pos);
        };
        // Both row painters draw the focus mark themselves when r.focused is set.
        kit.ownFocusRing = true;
        m_liste = new AppList<Satir>(std::move(kit), ic);
        m_liste->setObjectName(QStringLiteral("cocukListe"));
        m_liste->setAccessibleName(QStringLiteral("Çocuklar"));
        m_liste->onActivated([this](int, const Satir &s) {
            if (m_durum->sayfa) m_durum->sayfa->detayAc(s.cocuk);
        });
        // Mouse events arrive at the viewport and key presses at the list itself, so both are
        // watched.
        m_liste->viewport()->installEventFilter(this);
        m_liste->installEventFilter(this);
        icCol->addWidget(m_liste, 1);
        m_alan->setWidget(ic);
        col->addWidget(m_alan, 1);

        m_toplam = new AppText(QString(), [](const AppThemeContext &t) {
            return t.text().bodySmall.withWeight(600).withColor(t.colors().textSecondary);
        }, this);
        m_toplam->setObjectName(QStringLiteral("cocukToplam"));
        m_toplam->setFixedHeight(36);
        m_toplam->setContentsMargins(AppGap::sm(), 0, AppGap::sm(), 0);
        col->addWidget(m_toplam);

        auto &images = NetworkImageCache::instance();
        // fotoCiz requests images without waiting for them, so the rows have to be painted again
        // once one arrives or fails. The signals' arguments are dropped, and the whole viewport is
        // updated.
        connect(&images, &NetworkImageCache::imageReady, m_liste->viewport(), qOverload<>(&QWidget::update));
        connect(&images, &NetworkImageCache::imageFailed, m_liste->viewport(), qOverload<>(&QWidget::update));

        // The one place where rows are made. It reads the filtered list and the sort, so a change
        // in the search, the children or the sort runs it again.
        effect(this, [this] {
            const QList<CocukModel> liste = m_c.filtreliListe();
            Siralama s = m_durum->siralama();
            if (liste.isEmpty()) {
                // Shown again after the placeholder, the list starts by name, ascending.
                if (s != Siralama{}) untracked([this] { m_durum->siralama = Siralama{}; });
                // Returns without clearing the old rows; they are hidden with the table area and
                // replaced at the next run that finds children.
                goster(false);
                return;
            }
            QList<Satir> satirlar;
            satirlar.reserve(liste.size());
            int i = 0;
            const QDate bugun = QDate::currentDate();
            // The numbers are given after sorting, so the first visible row is always 1, and a
            // child's number changes with the sort.
            for (const CocukModel &c : KresCocuklarView::sirala(liste, s)) satirlar.append(Satir(c, ++i, bugun));
            m_liste->replaceAll(std::move(satirlar));
            m_toplam->setText(QStringLiteral("Toplam ") + QString::number(liste.size()) + QStringLiteral(" çocuk"));
            goster(true);
        });
        duzeniUygula();
    }

    AppList<Satir> *liste() const { return m_liste; }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QWidget::resizeEvent(e);
        duzeniUygula();
    }
    // Handles the two ways to the edit form that the list does not know: a left click on the
    // painted pencil and F2 on the current row.
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == m_liste->viewport() && e->type() == QEvent::MouseButtonRelease) {
            auto *me = static_cast<QMouseEvent *>(e);
            const QPoint pos = me->position().toPoint();
            const QModelIndex i = m_liste->indexAt(pos);
            if (me->button() == Qt::LeftButton && i.isValid() && duzenleAlani(m_liste->rowRect(i.row())).contains(pos)) {
                // The child is copied and the form opened from the event loop, so the list can
                // finish with this mouse release first. By then the rows may have been replaced
                // and the page closed, hence the copy and the guarded pointer.
                const CocukModel c = m_liste->row(i.row()).cocuk;
                QPointer<KresCocuklarView> sayfa = m_durum->sayfa;
                QMetaObject::invokeMethod(this, [sayfa, c] { if (sayfa) sayfa->formuAc(c); }, Qt::QueuedConnection);
            }
        }
        if (watched == m_liste && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F2) {
            const int row = m_liste->currentRow();
            if (row >= 0 && row < m_liste->count() && m_durum->sayfa) m_durum->sayfa->formuAc(m_liste->row(row).cocuk);
            // F2 is consumed here even when no row is current.
            return true;
        }
        return QWidget::eventFilter(watched, e);
    }

private:
    int ekranGenisligi() const { return int(ResponsiveContext::screenWidth(this)); }
    QRect duzenleAlani(const QRect &satir) const { return m_dar ? duzenleAlaniKart(satir) : duzenleAlaniTablo(satir); }

    // The strip needs both conditions, since the wide layout sorts by its header instead.
    // duzeniUygula applies the same rule when the width changes.
    void goster(bool veri)
    {
        m_bos->setVisible(!veri);
        m_alan->setVisible(veri);
        m_toplam->setVisible(veri);
        m_serit->setVisible(veri && m_dar);
    }

    void duzeniUygula()
    {
        const bool dar = ResponsiveContext::isMobile(this);
        // Resizing calls this often, and the work is needed only when the layout flips. m_duzenVar
        // lets the first call through, as m_dar starts out equal to the wide case.
        if (dar == m_dar && m_duzenVar) return;
        m_duzenVar = true;
        m_dar = dar;
        m_baslik->setVisible(!dar);
        // Asks whether the table area would show if this widget did, which gives the right answer
        // even before the page is on screen.
        m_serit->setVisible(dar && m_alan->isVisibleTo(this));
        // The minimum width is what makes the table scroll sideways in a tight window; cards have
        // none and follow the window's width.
        m_ic->setMinimumWidth(dar ? 0 : kTabloMinGenislik);
        m_alan->setHorizontalScrollBarPolicy(dar ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        m_liste->setContentMargins(dar ? QMargins(AppGap::sm(), AppGap::xs(), AppGap::sm(), AppGap::xs()) : QMargins(0, 0, 0, 0));
        m_liste->remeasure();
    }

    std::shared_ptr<KresCocuklarView::Durum> m_durum;
    CocuklarController &m_c;
    EmptyState *m_bos;
    QWidget *m_serit;
    QScrollArea *m_alan;
    QWidget *m_ic;
    TabloBasligi *m_baslik;
    AppList<Satir> *m_liste;
    AppText *m_toplam;
    bool m_dar = false;
    bool m_duzenVar = false;
};

// Registered by the page's binding.
std::shared_ptr<CocuklarController> cocuklarController() { return Di::findShared<CocuklarController>(); }

QWidget *govde(const std::shared_ptr<KresCocuklarView::Durum> &durum, CocuklarController *c);

} // namespace

namespace {

// Builds the search row and the loading region below it. It runs while the page's base class is
// still being constructed, so it gets the shared state and the controller instead of the page.
QWidget *govde(const std::shared_ptr<KresCocuklarView::Durum> &durum, CocuklarController *c)
{
    auto *w = new QWidget;
    // Starts with the search text the controller already holds, so that the field agrees with the
    // filter in force when the page is opened again.
    auto *aramaMetni = new TextEditingController(c->arama.peek(), w);
    // Looks the page up at the click, because the pointer in durum is still null while this body
    // is being built.
    const auto sayfaOf = [durum]() -> KresCocuklarView * { return durum->sayfa.data(); };
    auto *col = new QVBoxLayout(w);
    const int md = int(AppThemeContext(w).spacing().md);
    col->setContentsMargins(md, md, md, 0);
    col->setSpacing(md);
    auto *ust = new QHBoxLayout;
    ust->setSpacing(md);
    auto *ara = new AppSearchField(aramaMetni, QStringLiteral("Çocuk ara (ad, soyad, sınıf)"),
                                   [c](const QString &metin) { c->arama = metin; });
    ara->setObjectName(QStringLiteral("cocukArama"));
    ara->setAccessibleName(QStringLiteral("Çocuk ara"));
    ust->addWidget(ara, 1);
    auto *ekle = new AppActionButton(QStringLiteral("Çocuk Ekle"));
    ekle->setGlyph(Lucide::plus);
    ekle->setObjectName(QStringLiteral("cocukEkleButonu"));
    QObject::connect(ekle, &QAbstractButton::clicked, w, [sayfaOf] {
        if (auto *s = sayfaOf()) s->formuAc();
    });
    ust->addWidget(ekle);
    col->addLayout(ust);

    LoadViews views;
    views.retry = [c] { spawnDetached(c->yukle(true), QStringLiteral("kres.cocuklar")); };
    views.emptyTitle = QStringLiteral("Henüz çocuk eklenmedi");
    views.emptyMessage = QStringLiteral("\"Çocuk Ekle\" ile ilk kaydınızı oluşturun");
    views.errorTitle = QStringLiteral("Çocuklar yüklenemedi");
    // The loaded list is not handed to CocukListesi, which reads the filtered one from the
    // controller itself and follows its later changes.
    col->addWidget(LoadRegion::of<QList<CocukModel>>(w, c->cocuklar,
                                                     [durum, c](const QList<CocukModel> &) -> QWidget * {
                                                         return new CocukListesi(durum, *c);
                                                     },
                                                     std::move(views)),
                   1);
    return w;
}

} // namespace

// Choosing the sorted column again turns its direction, and another column starts ascending: from
// name ascending, a tap on name gives name descending, and a tap on age then gives age ascending.
KresCocuklarView::Siralama KresCocuklarView::sonraki(Siralama simdiki, SiraKolonu kolon)
{
    if (simdiki.kolon == kolon) return {kolon, !simdiki.artan};
    return {kolon, true};
}

// Returns a sorted copy in three steps: a small key for each child, a stable sort of the keys,
// then the children gathered in key order. Children with equal keys keep their incoming order in
// both directions.
QList<CocukModel> KresCocuklarView::sirala(QList<CocukModel> liste, Siralama s)
{
    // Today read once: each reading consults the time zone's file.
    const QDate bugun = QDate::currentDate();
    // A child without a birth date counts as -1, below any real age: 4, none and 3 sort ascending
    // as none, 3, 4 and descending as 4, 3, none.
    const auto yas = [bugun](const CocukModel &c) { return c.dogumTarihi() ? CocukModel::yasFromDate(*c.dogumTarihi(), bugun) : -1; };
    const auto kayit = [](const CocukModel &c) {
        return c.kayitTarihi() ? c.kayitTarihi()->date() : QDate(0, 1, 1);
    };
    // Each child's key made once: comparing built every name again, twice per comparison (most of
    // the turn that showed 20,000 children), and the sort moved whole records.
    struct Anahtar {
        // Filled for the name and class columns; age and enrolment day use sayi instead.
        QString metin;
        qint64 sayi = 0;
        // The child's index in the incoming list, by which the record is fetched after sorting.
        qsizetype yer = 0;
    };
    std::vector<Anahtar> anahtarlar;
    anahtarlar.reserve(std::size_t(liste.size()));
    for (qsizetype i = 0; i < liste.size(); ++i) {
        const CocukModel &c = liste[i];
        Anahtar a{.yer = i};
        switch (s.kolon) {
        case SiraKolonu::ad: a.metin = c.fullName(); break;
        case SiraKolonu::sinif: a.metin = c.sinifAd().value_or(QString()); break;
        case SiraKolonu::yas: a.sayi = yas(c); break;
        case SiraKolonu::kayitTarihi: a.sayi = kayit(c).toJulianDay(); break;
        }
        anahtarlar.push_back(std::move(a));
    }
    const bool metinle = s.kolon == SiraKolonu::ad || s.kolon == SiraKolonu::sinif;
    std::stable_sort(anahtarlar.begin(), anahtarlar.end(), [&](const Anahtar &a, const Anahtar &b) {
        // Yields a negative, zero or positive order, so that the direction is applied in a single
        // place below. Descending tests for greater instead of negating the ascending answer,
        // which would call equal keys smaller than each other and break the sort's contract.
        const int k = metinle ? QString::compare(a.metin, b.metin, Qt::CaseSensitive) : (a.sayi < b.sayi ? -1 : (b.sayi < a.sayi ? 1 : 0));
        return s.artan ? k < 0 : k > 0;
    });
    QList<CocukModel> sirali;
    sirali.reserve(liste.size());
    for (const Anahtar &a : anahtarlar) sirali.append(liste[a.yer]);
    return sirali;
}

// The page's binding must have registered the controller beforehand, because building the body
// reads from it at once.
KresCocuklarView::KresCocuklarView(QWidget *parent) : KresCocuklarView(cocuklarController(), parent) {}

// An extra step that makes the shared state, so that one and the same object can go to the base
// class's arguments and to the member.
KresCocuklarView::KresCocuklarView(std::shared_ptr<CocuklarController> c, QWidget *parent)
    : KresCocuklarView(c, std::make_shared<Durum>(), parent)
{
}

namespace {
// Built before the page exists, like the body, so the button reaches the page through durum when
// it is clicked.
QList<QWidget *> eylemler(const std::shared_ptr<KresCocuklarView::Durum> &durum)
{
    auto *ekle = new AppIconButton(Lucide::plus, QStringLiteral("Çocuk Ekle"), 20, 40);
    QObject::connect(ekle, &QAbstractButton::clicked, ekle, [durum] {
        if (durum->sayfa) durum->sayfa->formuAc();
    });
    return {ekle};
}
} // namespace

KresCocuklarView::KresCocuklarView(std::shared_ptr<CocuklarController> c, std::shared_ptr<Durum> durum, QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Çocuklar"), .actions = eylemler(durum), .body = govde(durum, c.get())}, parent),
      m_c(std::move(c)), m_durum(std::move(durum))
{
    setObjectName(QStringLiteral("kresCocuklarView"));
    // From here on the buttons and rows can reach the page; a click handler run earlier would have
    // found null and done nothing.
    m_durum->sayfa = this;
    // The desktop's pull-to-refresh: the cached list while it is younger than ten minutes.
    PageRefresh::katil(this, m_c);
}

Rx<KresCocuklarView::Siralama> &KresCocuklarView::siralama() { return m_durum->siralama; }

// Without a child the form opens empty to add one; with a child it edits that one. The form shares
// this page's controller.
void KresCocuklarView::formuAc(std::optional<CocukModel> cocuk)
{
    KresCocukFormu::ac(this, m_c, std::move(cocuk));
}

void KresCocuklarView::detayAc(const CocukModel &cocuk)
{
    // Id and name are copied out, so the builder does not depend on the row's record, which a
    // reload may replace.
    const qint64 id = cocuk.id();
    const QString ad = cocuk.fullName();
    // The page's binding, then the page, as its route does.
    const PageBuilder builder = [id, ad] {
        KresSayfaBinding::cocukDetay(id);
        return new KresCocukDetayView(id, ad);
    };
    const QString route = AppRoutes::kresCocukDetay;
    bool sekmede = false;
    // Looks through the ancestors for the tab navigator. Inside it the child page is pushed within
    // the tab; without one it goes through the router.
    for (QWidget *w = parentWidget(); w && !sekmede; w = w->parentWidget()) sekmede = qobject_cast<KresTabNavigator *>(w);
    if (sekmede) {
        KresNav::Options o;
        o.builder = builder;
        auto navigation = KresNav::push(this, route, ad, std::move(o));
        Q_UNUSED(navigation)
        return;
    }
    // Opened as a page of its own (not inside the shell's tab): the child page goes over it.
    PushOptions po;
    po.transition = Transition::RightToLeftWithFade;
    auto pushed = Router::to(builder, route, po);
    Q_UNUSED(pushed)
}
