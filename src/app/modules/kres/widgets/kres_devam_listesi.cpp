/*
 * Shows a day's attendance as rows with a strip of status chips, and a month's attendance as rows
 * with a percentage and a bar. In the day list one layout function supplies the geometry for
 * height, painting, hit testing and accessibility, so a click lands on the chip that was drawn.
 * Clicks, keys and accessible parts only report the chosen status to the controller; an effect on
 * the controller's marks then brings the changed rows up to date. Painting relies on shared
 * measurements, laid-out rows and ready pictures, and a measuring number tells which of these are
 * stale.
 */
#include "app/modules/kres/widgets/kres_devam_listesi.h"

#include "app/core/theme/app_elevation.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/list/row_chips.h"
#include "app/core/ui/row_bands.h"
#include "app/modules/kres/controllers/kres_devamsizlik_controller.h"
#include "platform/reactive/reactive_widget.h"

#include <QCache>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStaticText>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using C = KresDevamsizlikController;

constexpr int kAra = 10;     // between two rows
constexpr int kIc = 12;      // the card's padding
constexpr int kIkon = 36;

// Late and sick share the warning colour and are told apart by their icons. An empty or unknown
// code gets the neutral text colour.
QColor durumRengi(const QString &kod, const AppThemeContext &t)
{
    if (kod == QLatin1String("var")) return t.colors().success.shade500;
    if (kod == QLatin1String("gec") || kod == QLatin1String("hasta")) return t.colors().warning.shade500;
    if (kod == QLatin1String("izinli")) return t.colors().info.shade500;
    if (kod == QLatin1String("yok")) return t.colors().danger.shade500;
    return t.colors().textTertiary;
}

TextStyle adStili(const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }
TextStyle altStili(const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().textSecondary); }
TextStyle cipStili(const AppThemeContext &t) { return t.text().bodySmall.withWeight(700); }

// Empty exactly when the row has no class but does have a status. yerlesim() reserves no height
// for the line under the same condition, so the two must change together.
QString altYazi(const DevamSatiri &s)
{
    QStringList alt;
    if (!s.sinif.isEmpty()) alt << s.sinif;
    if (s.kod.isEmpty()) alt << QStringLiteral("İşaretlenmedi");
    return alt.join(QStringLiteral(" · "));
}

// The rects use the coordinates of the rect the row was laid out in. yukseklik also counts the gap
// below the card, which kart leaves out.
struct Yerlesim {
    QRect kart;
    QRect ikon;
    QRect ad;
    QRect alt;
    QList<QRect> cipler;
    int yukseklik = 0;
};

// What every row measures alike, measured once per theme and text size: a day's rows are
// measured on every layout.
struct Olculer {
    // What the sizes follow (a theme's address alone may be reused by a later theme).
    const AppThemeData *tema = nullptr;
    double olcek = 0, cipBoyu = 0, adBoyu = 0, bosluk = 0;
    QString aile;
    QList<int> cipler;
    QList<QStaticText> cipYazilari;   // the chips' labels, laid out once
    int cipYuksek = 0, adYuksek = 0, altYuksek = 0;
    int surum = 0;                    // counts the measurings: what was laid out for an older one is stale
};

// A text laid out once for painting (outside text: never read as markup).
QStaticText hazirYazi(const QString &text, const QFont &font)
{
    QStaticText st(text);
    st.setTextFormat(Qt::PlainText);
    // Prepared with the font it will be painted in. If the painter has another font set at drawing
    // time, Qt lays the text out again and the preparation is wasted.
    st.prepare(QTransform(), font);
    return st;
}

// Draws `st` centred vertically in `r` (and horizontally when `ortala`), as drawText would.
void yaziCiz(QPainter &p, const QRectF &r, const QStaticText &st, bool ortala = false)
{
    const QSizeF boy = st.size();
    const double x = ortala ? r.center().x() - boy.width() / 2 : r.left();
    p.drawStaticText(QPointF(x, r.center().y() - boy.height() / 2), st);
}

// Keeps a single set of measurements. A call with a different theme, text size or spacing
// overwrites it in place, so a reference obtained earlier then shows the new numbers.
const Olculer &olculer(const AppThemeContext &t)
{
    static Olculer o;
    const TextStyle &bs = t.text().bodySmall;
    if (o.tema == &t.theme() && o.olcek == t.textScale() && o.cipBoyu == bs.size && o.adBoyu == t.text().titleSmall.size
        && o.bosluk == t.spacing().md && o.aile == bs.family)
        return o;
    // Raising the number is what retires old work: a cached row with a lower number no longer
    // matches in hazirSatir(), and the chip pictures get new keys.
    ++o.surum;
    o.tema = &t.theme();
    o.olcek = t.textScale();
    o.cipBoyu = bs.size;
    o.adBoyu = t.text().titleSmall.size;
    o.bosluk = t.spacing().md;
    o.aile = bs.family;
    const TextStyle cs = cipStili(t);
    const QFontMetricsF fm(cs.font());
    // 48 is the least height of a chip. A line of 20 with 4 of padding above and below needs only
    // 28 and still gets 48; only large text makes the chip grow.
    o.cipYuksek = int(std::ceil(std::max(48.0, cs.lineHeight() + 2 * t.spacing().xs)));
    o.cipler.clear();
    o.cipYazilari.clear();
    // Widths and labels are appended in the order of durumStilleri(), so one index means the same
    // status in all three lists. Painting, clicks and number keys depend on that.
    for (const auto &d : C::durumStilleri()) {
        o.cipler.append(int(std::ceil(fm.horizontalAdvance(d.etiket) + 2 * t.spacing().md)));
        o.cipYazilari.append(hazirYazi(d.etiket, cs.font()));
    }
    o.adYuksek = int(std::ceil(adStili(t).lineHeight()));
    o.altYuksek = int(std::ceil(altStili(t).lineHeight()));
    return o;
}

// Works downwards from the top edge: icon beside name and second line, then the chips. Only the
// position and width of rect are read, which is why callers that just want the height pass a rect
// of height 0. At width 400 the content is 376 wide from 12, the texts start at 58 and the name
// has 330.
Yerlesim yerlesim(const DevamSatiri &s, const QRect &rect, const AppThemeContext &t)
{
    const Olculer &o = olculer(t);
    Yerlesim y;
    const int x = rect.left() + kIc;
    // Keeps the content width positive when the row is narrower than its padding.
    const int w = std::max(1, rect.width() - 2 * kIc);
    int top = rect.top() + kIc;
    y.ikon = QRect(x, top, kIkon, kIkon);
    const int adH = o.adYuksek;
    const int altH = s.sinif.isEmpty() && !s.kod.isEmpty() ? 0 : o.altYuksek;
    const int tx = x + kIkon + 10;
    y.ad = QRect(tx, top, x + w - tx, adH);
    if (altH > 0) y.alt = QRect(tx, top + adH + 2, x + w - tx, altH);
    // The taller of icon and text block decides where the chips start: a name of 20 and a second
    // line of 16 make 38 with their gap, more than the icon's 36, while a name alone leaves the
    // icon in charge.
    top += std::max(kIkon, adH + (altH > 0 ? 2 + altH : 0)) + 8;
    y.cipler = RowChips::place(o.cipler, x, top, w, o.cipYuksek, 6);
    // The strip's height is taken from the chips as placed, so the card's height follows the
    // placement.
    top += RowChips::stripHeight(y.cipler, top) + kIc;
    y.kart = QRect(rect.left(), rect.top(), rect.width(), top - rect.top());
    y.yukseklik = top - rect.top() + kAra;
    return y;
}

// What a row's paint reuses while the row, its width and the theme stay: its geometry (at the
// row's origin) and its name and class line laid out.
struct HazirSatir {
    DevamSatiri satir;
    int genislik = 0;
    int surum = 0;
    Yerlesim y;
    QStaticText ad, alt;
};

// Looks a row up by its id, then compares the whole row, the width and the measuring number, so a
// changed status or a resize leads to a fresh layout. Rows that share an id, such as those without
// one, which all get 0, replace each other in the cache but do not show each other's content.
const HazirSatir &hazirSatir(const DevamSatiri &s, int genislik, const AppThemeContext &t)
{
    // The rows on screen and a few screens around them. Emptied in the application's teardown
    // while its font cache is still there: the laid-out texts hold font engines that only that
    // cache frees, and kept past it they stayed alive to the end of the process.
    static auto &cache = *[] {
        static auto *c = new QCache<qint64, HazirSatir>(600);
        qAddPostRoutine([] { c->clear(); });
        return c;
    }();
    const Olculer &o = olculer(t);
    HazirSatir *h = cache.object(s.id);
    if (h && h->satir == s && h->genislik == genislik && h->surum == o.surum)
        return *h;
    auto made = std::make_unique<HazirSatir>();
    made->satir = s;
    made->genislik = genislik;
    made->surum = o.surum;
    // Laid out at the origin so that scrolling does not make it stale; satirCiz() moves a copy to
    // the row's place.
    made->y = yerlesim(s, QRect(0, 0, genislik, 0), t);
    const QFont adFont = adStili(t).font();
    // Shortened with the same font it is drawn in and to the width just laid out, which is one
    // reason the row's width is part of the comparison above.
    made->ad = hazirYazi(QFontMetrics(adFont).elidedText(s.ad, Qt::ElideRight, made->y.ad.width()), adFont);
    if (!made->y.alt.isNull()) {
        const QFont altFont = altStili(t).font();
        made->alt = hazirYazi(QFontMetrics(altFont).elidedText(altYazi(s), Qt::ElideRight, made->y.alt.width()), altFont);
    }
    h = made.get();
    // The cache takes ownership. An entry costs 1 of 600, so the new one survives its own
    // insertion, but a later insertion may evict it: use the returned reference before asking for
    // other rows.
    cache.insert(s.id, made.release());
    return *h;
}

// A picture of `size` drawn by `draw` once per `key` (which names everything the drawing
// reads): the rows' cards with their shadows, their chips and icon plates at rest look alike
// from row to row, so their blurs and antialiased edges are drawn once and a paint copies them.
const QPixmap &resim(const QString &key, const QSize &size, qreal dpr, const std::function<void(QPainter &)> &draw)
{
    // Emptied in the application's teardown, as the rows' texts.
    static auto &cache = *[] {
        static auto *c = new QCache<QString, QPixmap>(64);
        qAddPostRoutine([] { c->clear(); });
        return c;
    }();
    // Size and pixel ratio are part of the key, so a window moved to a screen with another scale
    // gets its own sharp pictures.
    const QString tam = key + QStringLiteral(" %1x%2@%3").arg(size.width()).arg(size.height()).arg(dpr);
    if (QPixmap *pm = cache.object(tam))
        return *pm;
    // Allocated in device pixels, 40 × 48 at a ratio of 1.5 being 60 × 72. With the ratio set on
    // the pixmap, the drawing code keeps working in logical units.
    auto made = std::make_unique<QPixmap>((QSizeF(size) * dpr).toSize());
    made->setDevicePixelRatio(dpr);
    // A new pixmap's content is undefined, so it is cleared before anything translucent is drawn
    // on it.
    made->fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is stored and used.
        QPainter q(made.get());
        q.setRenderHint(QPainter::Antialiasing);
        draw(q);
    }
    QPixmap *pm = made.get();
    // As with the rows, a later insertion may evict this picture, so callers draw it at once and
    // do not keep the reference.
    cache.insert(tam, made.release());
    return *pm;
}

// Includes the alpha channel, so two colours that differ only in opacity do not share a picture.
QString renkAnahtari(const QColor &c) { return QString::number(c.rgba(), 16); }

// A chip as the row shows it at rest, in `r` (the chip's rect at the origin).
void cipCiz(QPainter &p, const QRectF &r, const QColor &accent, bool on, const QColor &dolgu, const QStaticText *etiket)
{
    // A corner radius of half the height makes round ends. The painter must already have the chip
    // font set, because the label is drawn in the painter's current font.
    QPainterPath pill;
    pill.addRoundedRect(r, r.height() / 2, r.height() / 2);
    p.fillPath(pill, dolgu);
    p.setPen(QPen(on ? accent : opaqueOver(withAlpha(accent, 0.35), dolgu), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(pill);
    p.setPen(on ? QColor(Qt::white) : accent);
    if (etiket) yaziCiz(p, r, *etiket, true);
}

// Paints from back to front: card with shadow, focus outline, icon plate, texts, chips. What looks
// the same from row to row comes out of resim(); what depends on focus or the pointer is drawn
// directly.
void satirCiz(QPainter &p, const ListRowPaint &st, const DevamSatiri &s)
{
    const AppThemeContext &t = st.theme;
    const HazirSatir &hazir = hazirSatir(s, st.rect.width(), t);
    // A copy, because the cached geometry must stay at the origin for the next paint. A null
    // second-line rect remains null when moved, so the test before drawing that line still works.
    Yerlesim y = hazir.y;
    const QPoint at = st.rect.topLeft();
    y.kart.translate(at);
    y.ikon.translate(at);
    y.ad.translate(at);
    y.alt.translate(at);
    for (QRect &c : y.cipler) c.translate(at);
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const double radius = t.radius().md;
    const QColor yuzey = t.colors().surface;
    const QRectF kart(y.kart);

    // Names the inputs of the drawing below: surface colour, radius and every value of every
    // shadow. Anything new the drawing reads has to be added here, or an outdated picture will be
    // shown.
    QString kartAnahtari = QStringLiteral("kart %1 r%2").arg(renkAnahtari(yuzey)).arg(radius);
    for (const BoxShadow &b : t.elevation().level1.shadows)
        kartAnahtari += QStringLiteral(" %1,%2,%3,%4,%5").arg(renkAnahtari(b.color)).arg(b.offset.x()).arg(b.offset.y())
                            .arg(b.blurRadius).arg(b.spreadRadius);
    // Leaves 24 on every side for the shadow: a card of 400 × 120 gets a picture of 448 × 168,
    // drawn 24 up and left of the card so that the card itself lands in place.
    const QPixmap &kartResmi = resim(kartAnahtari, y.kart.size() + QSize(48, 48), dpr, [&](QPainter &q) {
        const QRectF r(24, 24, y.kart.width(), y.kart.height());
        QPainterPath path;
        path.addRoundedRect(r, radius, radius);
        ComponentPaint::boxShadows(q, r, radius, t.elevation().level1.shadows);
        q.fillPath(path, yuzey);
    });
    const QRect alan = y.kart.adjusted(-24, -24, 24, 24);
    paintInRowBands(p, alan, [&] { p.drawPixmap(alan.topLeft(), kartResmi); });
    // Drawn over the picture, not into it, since the card's key says nothing about focus.
    if (st.focused) {
        QPainterPath path;
        path.addRoundedRect(kart, radius, radius);
        p.setPen(QPen(t.colors().primary.shade500, 2));
        p.setBrush(Qt::NoBrush);
        paintInRowBands(p, alan, [&] { p.drawPath(path); });
    }

    // Tints are mixed with the card's colour: opaque fills stay on this thread.
    const QColor renk = durumRengi(s.kod, t);
    // The code is needed beside the colour: "gec" and "hasta" have the same colour but different
    // icons.
    const QString ikonAnahtari = QStringLiteral("ikon %1 %2 %3").arg(s.kod, renkAnahtari(renk), renkAnahtari(yuzey));
    p.drawPixmap(y.ikon.topLeft(), resim(ikonAnahtari, y.ikon.size(), dpr, [&](QPainter &q) {
        const QRectF r(QPointF(0, 0), QSizeF(y.ikon.size()));
        QPainterPath ip;
        ip.addRoundedRect(r, 10, 10);
        q.fillPath(ip, opaqueOver(withAlpha(renk, 0.12), yuzey));
        AppIcons::paint(q, r, KresDevamListesi::durumIkonu(s.kod), renk, kIkon * 0.5);
    }));

    const TextStyle ad = adStili(t);
    p.setFont(ad.font());
    p.setPen(ad.color);
    yaziCiz(p, y.ad, hazir.ad);
    if (!y.alt.isNull()) {
        const TextStyle alt = altStili(t);
        p.setFont(alt.font());
        p.setPen(alt.color);
        yaziCiz(p, y.alt, hazir.alt);
    }

    const QFont cipFont = cipStili(t).font();
    p.setFont(cipFont);
    const auto &stiller = C::durumStilleri();
    const Olculer &o = olculer(t);
    const QList<QStaticText> &etiketler = o.cipYazilari;
    for (int i = 0; i < y.cipler.size() && i < stiller.size(); ++i) {
        const QColor accent = durumRengi(stiller[i].kod, t);
        const bool on = stiller[i].kod == s.kod;
        const QColor dolgu = on ? accent : opaqueOver(withAlpha(accent, 0.10), yuzey);
        const QStaticText *etiket = i < etiketler.size() ? &etiketler[i] : nullptr;
        // Inset by half a unit so the 1-wide outline stays inside the chip: its centre line runs
        // from 0.5 to 79.5 on a chip 80 wide, and the stroke covers 0 to 80.
        const QRectF r = QRectF(y.cipler[i]).adjusted(0.5, 0.5, -0.5, -0.5);
        // The chip's key does not mention the pointer, so a picture taken here would also appear
        // on chips at rest.
        if (st.hovered && y.cipler[i].contains(st.mouse)) {
            // The chip under the pointer is drawn as it is now.
            const QColor ustu = withAlpha(on ? QColor(Qt::white) : t.colors().primary.shade500, st.pressed ? 0.12 : 0.06);
            cipCiz(p, r, accent, on, opaqueOver(ustu, dolgu), etiket);
            continue;
        }
        // The index stands for the label and the measuring number for its font; accent, surface
        // and the selected flag together determine the fill.
        const QString anahtar = QStringLiteral("cip %1 %2 %3 %4 s%5")
                                    .arg(i).arg(on).arg(renkAnahtari(accent), renkAnahtari(yuzey)).arg(o.surum);
        p.drawPixmap(y.cipler[i].topLeft(), resim(anahtar, y.cipler[i].size(), dpr, [&](QPainter &q) {
            // The picture's painter starts with a default font, so the chip font has to be set
            // again. Moving the rect to the origin keeps its half-unit inset.
            q.setFont(cipFont);
            cipCiz(q, r.translated(-QPointF(y.cipler[i].topLeft())), accent, on, dolgu, etiket);
        }));
    }
}

// The spoken text gives the class, the status and the number keys with their labels. The range
// "1–5" is fixed text while the labels come from the table, so a change in the number of statuses
// must be made here too.
QString aciklamaMetni(const DevamSatiri &s)
{
    QStringList parts;
    if (!s.sinif.isEmpty()) parts << s.sinif;
    QString etiket;
    for (const auto &d : C::durumStilleri())
        if (d.kod == s.kod) etiket = d.etiket;
    parts << (etiket.isEmpty() ? QStringLiteral("İşaretlenmedi") : QStringLiteral("Durum: ") + etiket);
    QStringList tuslar;
    for (const auto &d : C::durumStilleri()) tuslar << d.etiket;
    parts << QStringLiteral("1–5: ") + tuslar.join(QStringLiteral(", "));
    return parts.join(QStringLiteral(". "));
}

ListRowKit<DevamSatiri> kit()
{
    ListRowKit<DevamSatiri> k;
    k.height = [](const DevamSatiri &s, int width, const AppThemeContext &t) { return yerlesim(s, QRect(0, 0, width, 0), t).yukseklik; };
    k.paint = &satirCiz;
    k.name = [](const DevamSatiri &s) { return s.ad; };
    k.description = &aciklamaMetni;
    // Only the chips count as a hit; the rest of the card does not.
    k.hit = [](const DevamSatiri &s, const QRect &rect, const QPoint &pos, const AppThemeContext &t) {
        return RowChips::at(yerlesim(s, rect, t).cipler, pos) >= 0;
    };
    // Each status chip a radio button of the row to a screen reader, with the row's key for it.
    k.parts = [](const DevamSatiri &s, const QRect &rect, const AppThemeContext &t) {
        const Yerlesim y = yerlesim(s, rect, t);
        const auto &stiller = C::durumStilleri();
        QList<ListRowPart> out;
        // The key offered for a part is its index plus 1, matching tus(), which turns the key 1
        // back into index 0.
        for (int i = 0; i < y.cipler.size() && i < stiller.size(); ++i)
            out.append({stiller[i].etiket, y.cipler[i], stiller[i].kod == s.kod, QString::number(i + 1)});
        return out;
    };
    k.ownFocusRing = true;
    return k;
}

} // namespace

char32_t KresDevamListesi::durumIkonu(const QString &kod)
{
    if (kod == QLatin1String("var")) return Lucide::circleCheck;
    if (kod == QLatin1String("gec")) return Lucide::clock;
    if (kod == QLatin1String("izinli")) return Lucide::calendarX;
    if (kod == QLatin1String("hasta")) return Lucide::heart;
    if (kod == QLatin1String("yok")) return Lucide::circleX;
    return Lucide::circleDashed;
}


KresDevamListesi::KresDevamListesi(std::shared_ptr<KresDevamsizlikController> c, const QList<DevamCocugu> &satirlar,
                                   QWidget *parent)
    : AppPageList<DevamSatiri>(kit(), parent), m_c(std::move(c))
{
    setObjectName(QStringLiteral("devamListe"));
    setAccessibleName(QStringLiteral("Çocuklar"));
    QList<DevamSatiri> rows;
    rows.reserve(satirlar.size());
    const auto &durumlar = m_c->durumlar.peek();
    for (const auto &row : satirlar) {
        DevamSatiri s;
        // A child without an id gets 0, and its mark is then looked up under 0.
        s.id = row.id().value_or(0);
        s.ad = row.adSoyad();
        s.sinif = row.sinifAd();
        s.kod = durumlar.value(s.id);   // built with their marks: one model reset
        rows.append(std::move(s));
    }
    replaceAll(std::move(rows));
    onActivated([this](int row, const DevamSatiri &s) {
        // Laid out again in the row's current rect, the coordinates in which the last click is
        // compared. An activation that hit no chip gives -1 and changes nothing.
        const int i = RowChips::at(yerlesim(s, rowRect(row), AppThemeContext(this)).cipler, lastClick());
        if (i < 0 || i >= C::durumStilleri().size()) return;
        // Makes the clicked row current, so number and arrow keys pressed next act on it.
        setCurrentRow(row);
        m_c->durumSec(s.id, C::durumStilleri().at(i).kod);
    });
    // The part number is the position in the list built by the kit's parts function, hence also
    // the index of the status.
    onPartPressed([this](int, int part, const DevamSatiri &s) {
        if (part >= 0 && part < C::durumStilleri().size()) m_c->durumSec(s.id, C::durumStilleri().at(part).kod);
    });
    takeKeys([this](QKeyEvent *e) { return tus(e); });
    effect(this, [this] {
        // The result is dropped on purpose: this read ties the effect to the marks, while
        // durumlariUygula() itself only peeks at them.
        m_c->durumlar();
        durumlariUygula();
    });
}

// Compares the full name exactly. Of several children with the same name the first is found;
// without a match the result is -1.
int KresDevamListesi::satirOf(const QString &ad) const
{
    for (int i = 0; i < count(); ++i)
        if (row(i).ad == ad) return i;
    return -1;
}

// Gives the chip's rect in the coordinates of rowRect(), or a null rect for a row out of range or
// an unknown code.
QRect KresDevamListesi::cipAlani(int row, const QString &kod) const
{
    if (row < 0 || row >= count()) return {};
    const Yerlesim y = yerlesim(this->row(row), rowRect(row), AppThemeContext(this));
    const auto &stiller = C::durumStilleri();
    for (int i = 0; i < stiller.size(); ++i)
        if (stiller[i].kod == kod) return y.cipler.value(i);
    return {};
}

void KresDevamListesi::durumlariUygula()
{
    const auto &durumlar = m_c->durumlar.peek();
    for (int i = 0; i < count(); ++i) {
        const QString kod = durumlar.value(row(i).id);
        // Rows whose mark is unchanged are left alone, so one tap updates one row and not the
        // whole list. A child missing from the marks gets an empty code and shows as unmarked
        // again.
        if (row(i).kod == kod) continue;
        DevamSatiri s = row(i);
        s.kod = kod;
        updateRow(i, std::move(s));
    }
}

bool KresDevamListesi::tus(QKeyEvent *e)
{
    const int r = currentRow();
    // Without a current row there is nothing to mark, and combinations with Ctrl or Alt are left
    // to others. Returning false reports the key as not used here.
    if (r < 0 || r >= count() || e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const auto &stiller = C::durumStilleri();
    const int n = int(stiller.size());
    const int k = e->key();
    // The accepted keys follow the number of statuses: with five, 1 to 5 are taken, and 3 picks
    // index 2.
    if (k >= Qt::Key_1 && k < Qt::Key_1 + n) {
        m_c->durumSec(row(r).id, stiller.at(k - Qt::Key_1).kod);
        return true;
    }
    if (k == Qt::Key_Left || k == Qt::Key_Right) {
        // From the controller's mark: the row shows a change a turn later.
        const QString kod = m_c->durumlar.peek().value(row(r).id);
        int i = -1;
        for (int j = 0; j < n; ++j)
            if (stiller[j].kod == kod) i = j;
        // An unmarked row starts just outside the list, so Right gives the first status and Left
        // the last: with five statuses, 5 - 1 is index 4. The clamp below stops at the ends and
        // does not wrap round.
        if (i < 0) i = k == Qt::Key_Right ? -1 : n;
        i = std::clamp(i + (k == Qt::Key_Right ? 1 : -1), 0, n - 1);
        m_c->durumSec(row(r).id, stiller.at(i).kod);
        return true;
    }
    return false;
}

// ---- the month report ------------------------------------------------------------------

namespace {

constexpr int kRaporYatay = 14;
constexpr int kRaporDikey = 12;

// 80 and above is shown as success, 60 to 79 as warning and anything lower as danger.
TextStyle oranStili(const AppThemeContext &t, int oran)
{
    const QColor renk = oran >= 80 ? t.colors().success.shade500 : oran >= 60 ? t.colors().warning.shade500 : t.colors().danger.shade500;
    return t.text().titleSmall.withWeight(800).withColor(renk);
}

struct RaporYerlesim {
    QRect kart, ad, oran, cubuk, sayilar;
    int yukseklik = 0;
};

// Depends on the width and the theme, not on the row's data, so all rows are equally high. At
// width 400 the content is 372 wide: the percentage takes the last 64, the name the first 300, and
// 8 stay free between them. With lines of 20 and 16 the card is 82 high and the row 92.
RaporYerlesim raporYerlesim(const QRect &rect, const AppThemeContext &t)
{
    RaporYerlesim y;
    const int x = rect.left() + kRaporYatay;
    const int w = std::max(1, rect.width() - 2 * kRaporYatay);
    int top = rect.top() + kRaporDikey;
    const int adH = int(std::ceil(t.text().titleSmall.lineHeight()));
    y.oran = QRect(x + w - 64, top, 64, adH);
    y.ad = QRect(x, top, w - 72, adH);
    top += adH + 8;
    y.cubuk = QRect(x, top, w, 6);
    top += 6 + 8;
    const int sayiH = int(std::ceil(altStili(t).lineHeight()));
    y.sayilar = QRect(x, top, w, sayiH);
    top += sayiH + kRaporDikey;
    y.kart = QRect(rect.left(), rect.top(), rect.width(), top - rect.top());
    y.yukseklik = top - rect.top() + kAra;
    return y;
}

void raporCiz(QPainter &p, const ListRowPaint &st, const DevamRaporSatiri &s)
{
    const AppThemeContext &t = st.theme;
    const RaporYerlesim y = raporYerlesim(st.rect, t);
    const double radius = t.radius().md;
    QPainterPath path;
    path.addRoundedRect(QRectF(y.kart), radius, radius);
    paintInRowBands(p, y.kart.adjusted(-24, -24, 24, 24), [&] {
        ComponentPaint::boxShadows(p, QRectF(y.kart), radius, t.elevation().level1.shadows);
        p.fillPath(path, t.colors().surface);
        if (st.focused) {
            p.setPen(QPen(t.colors().primary.shade500, 2));
            p.drawPath(path);
        }
    });
    const TextStyle ad = adStili(t);
    p.setFont(ad.font());
    p.setPen(ad.color);
    p.drawText(y.ad, Qt::AlignVCenter | Qt::AlignLeft, p.fontMetrics().elidedText(s.ad, Qt::ElideRight, y.ad.width()));
    const TextStyle oran = oranStili(t, s.oran);
    p.setFont(oran.font());
    p.setPen(oran.color);
    p.drawText(y.oran, Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("%") + QString::number(s.oran));
    // The present share in the success colour over a pale danger tint.
    const qint64 toplam = s.geldi + s.gelmedi + s.izinli;
    QPainterPath all;
    all.addRoundedRect(QRectF(y.cubuk), 3, 3);
    p.fillPath(all, withAlpha(t.colors().danger.shade500, 0.15));
    // With no days recorded only the pale track remains, and the division is skipped. 15 present
    // days out of 20 fill three quarters of the track; the upper limit keeps the bar from running
    // past it.
    if (toplam > 0 && s.geldi > 0) {
        QPainterPath part;
        part.addRoundedRect(QRectF(y.cubuk.left(), y.cubuk.top(), y.cubuk.width() * std::min(1.0, double(s.geldi) / double(toplam)), 6), 3, 3);
        p.fillPath(part, t.colors().success.shade500);
    }
    const TextStyle alt = altStili(t);
    p.setFont(alt.font());
    int x = y.sayilar.left();
    const QList<std::pair<QString, QColor>> sayilar{
        {QStringLiteral("Geldi: ") + QString::number(s.geldi), t.colors().success.shade500},
        {QStringLiteral("Gelmedi: ") + QString::number(s.gelmedi), t.colors().danger.shade500},
        {QStringLiteral("İzinli: ") + QString::number(s.izinli), t.colors().info.shade500}};
    for (const auto &[metin, renk] : sayilar) {
        p.setPen(Qt::NoPen);
        p.setBrush(renk);
        p.drawEllipse(QRectF(x, y.sayilar.center().y() - 3.5, 8, 8));
        // The dot is 8 wide, so a step of 12 leaves 4 before its text; a further 14 separates the
        // text from the next dot.
        x += 12;
        const int w = p.fontMetrics().horizontalAdvance(metin);
        p.setPen(alt.color);
        p.drawText(QRect(x, y.sayilar.top(), w + 1, y.sayilar.height()), Qt::AlignVCenter | Qt::AlignLeft, metin);
        x += w + 14;
    }
}

} // namespace

DevamRaporSatiri KresDevamRaporListesi::satir(const DevamRaporCocugu &cocuk)
{
    DevamRaporSatiri s;
    s.geldi = cocuk.geldi();
    s.gelmedi = cocuk.gelmedi();
    s.izinli = cocuk.izinli();
    const qint64 toplam = s.geldi + s.gelmedi + s.izinli;
    // The share is taken over all three counts, excused days included: 17 present, 3 absent and 2
    // excused give 17 of 22, or 77. No days at all gives 0, which oranStili() shows in the danger
    // colour.
    s.oran = toplam < 1 ? 0 : int(std::lround(100.0 * double(s.geldi) / double(toplam)));
    s.ad = cocuk.adSoyad().isEmpty() ? QStringLiteral("-") : cocuk.adSoyad();
    return s;
}

KresDevamRaporListesi::KresDevamRaporListesi(const QList<DevamRaporCocugu> &satirlar, QWidget *parent)
    : AppPageList<DevamRaporSatiri>(
          [] {
              // The kit is built inside the initializer because the base class needs it before
              // this constructor's body runs.
              ListRowKit<DevamRaporSatiri> k;
              k.height = [](const DevamRaporSatiri &, int width, const AppThemeContext &t) {
                  return raporYerlesim(QRect(0, 0, width, 0), t).yukseklik;
              };
              k.paint = &raporCiz;
              k.name = [](const DevamRaporSatiri &s) { return s.ad; };
              k.description = [](const DevamRaporSatiri &s) -> QString {
                  return QStringLiteral("%") + QString::number(s.oran) + QStringLiteral(". Geldi: ") + QString::number(s.geldi)
                       + QStringLiteral(", Gelmedi: ") + QString::number(s.gelmedi) + QStringLiteral(", İzinli: ")
                       + QString::number(s.izinli);
              };
              // The report is for reading only: no position in a row counts as a hit.
              k.hit = [](const DevamRaporSatiri &, const QRect &, const QPoint &, const AppThemeContext &) { return false; };
              k.ownFocusRing = true;
              return k;
          }(),
          parent)
{
    setObjectName(QStringLiteral("raporListe"));
    setAccessibleName(QStringLiteral("Çocuklar"));
    QList<DevamRaporSatiri> rows;
    rows.reserve(satirlar.size());
    for (const DevamRaporCocugu &row : satirlar) rows.append(satir(row));
    replaceAll(std::move(rows));
}
