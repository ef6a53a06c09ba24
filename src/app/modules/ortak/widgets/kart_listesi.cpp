/*
 * Lays out, paints and handles a list of cards, each described by a Satir. One layout routine
 * serves measuring, painting, hit testing and clicks, so a place answers where it was drawn. A row
 * is either whole or an id with a shared maker, which tamIle turns into a full row for one call.
 * Showing a list makes a first part at once and adds the rest through zero-delay timers, with
 * m_yapici, m_siradaki and m_adet carrying the progress. Clicks are resolved to a place inside the
 * card, keys act on the current card, and both end in the callbacks of m_eylemler.
 */
#include "app/modules/ortak/widgets/kart_listesi.h"

#include "app/core/theme/app_elevation.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_gradients.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/network_image.h"
#include "app/core/ui/row_bands.h"
#include "platform/system/safe_file_name.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace KartListe {

// Resolved against the theme at each call, so a row stores the tone and not a colour; only `ozel`
// brings its own. The return after the switch covers a value outside the enumerators.
QColor Ton::of(const AppThemeContext &t) const
{
    switch (ad) {
    case birincil: return t.colors().primary.shade500;
    case basari: return t.colors().success.shade500;
    case uyari: return t.colors().warning.shade500;
    case tehlike: return t.colors().danger.shade500;
    case bilgi: return t.colors().info.shade600;
    case soluk: return t.colors().textTertiary;
    case ozel: return renk;
    case ikincil: return t.colors().secondary.shade300;
    }
    return t.colors().textTertiary;
}

// Builds the spoken description in reading order and joins it with ". ". Empty pieces are dropped
// at the end, so the steps above need not check for them. A row without a title, with badges "A"
// and "B" and a ticked box, reads "B. Seçili".
QString aciklama(const Satir &s)
{
    QStringList parts;
    // Without a title the first badge is the row's name.
    for (qsizetype i = s.baslik.isEmpty() ? 1 : 0; i < s.rozetler.size(); ++i) parts << s.rozetler[i].metin;
    if (!s.basNot.isEmpty()) parts << s.basNot;
    parts << s.altlar;
    // A negative `secim` means the row has no tick box, so nothing is said about it.
    if (s.secim >= 0) parts << (s.secim ? QStringLiteral("Seçili") : QStringLiteral("Seçili değil"));
    if (s.isaretli) parts << QStringLiteral("Son açılan");
    if (s.ek) {
        QStringList ek;
        if (!s.ek->baslik.isEmpty()) ek << s.ek->baslik + (s.ek->rozet ? QStringLiteral(": ") + s.ek->rozet->metin : QString());
        ek << s.ek->satirlar;
        parts << ek.join(QStringLiteral(". "));
    }
    if (!s.eylemAdi.isEmpty()) parts << QStringLiteral("Enter: ") + s.eylemAdi;
    if (!s.menuAdlari.isEmpty()) parts << QStringLiteral("Menü tuşu: ") + s.menuAdlari.join(QStringLiteral(", "));
    parts.removeAll(QString());
    return parts.join(QStringLiteral(". "));
}

// Returns the equal string already held, so rows with the same text share one buffer through
// QString's implicit sharing. Once enCok strings are held, new ones are handed back as they came:
// the result is equal either way, only not shared.
QString Ortak::metin(const QString &s) const
{
    if (const auto it = m_metin.constFind(s); it != m_metin.cend()) return *it;
    if (m_metin.size() < enCok) m_metin.insert(s);
    return s;
}

QStringList Ortak::metinler(const QStringList &l) const
{
    if (const auto it = m_metinler.constFind(l); it != m_metinler.cend()) return *it;
    if (m_metinler.size() < enCok) m_metinler.insert(l);
    return l;
}

QList<Rozet> Ortak::rozetler(const QList<Rozet> &l) const
{
    QString anahtar;
    // The key must tell apart all that is compared here: the text, the tone as one character, and
    // the colour with its alpha, since two `ozel` tones differ only in that. The closing null
    // character marks where one badge ends and the next begins.
    for (const Rozet &r : l) anahtar += r.metin + QChar(u'0' + int(r.ton.ad)) + r.ton.renk.name(QColor::HexArgb) + QChar(0);
    if (const auto it = m_rozetler.constFind(anahtar); it != m_rozetler.cend()) return *it;
    if (m_rozetler.size() < enCok) m_rozetler.insert(anahtar, l);
    return l;
}

// A plain search by value, kept short by the cap of 32. Past the cap a part not yet held gets a
// handle of its own, equal in content but not shared.
EkYeri Ortak::ek(const Ek &e) const
{
    for (const EkYeri &y : std::as_const(m_ekler))
        if (*y == e) return y;
    EkYeri yeni(e);
    if (m_ekler.size() < 32) m_ekler.append(yeni);
    return yeni;
}

// Turns the boxed part's buttons into menu entries. Each entry captures its own copy of the row,
// so it still names the right record if the list changes while the menu is open. A row without a
// boxed part gives an empty list.
std::function<QList<Girdi>(const Satir &)> dugmeMenusu(std::function<void(const Satir &, int)> dugme)
{
    return [dugme = std::move(dugme)](const Satir &k) {
        QList<Girdi> out;
        for (int i = 0; k.ek && i < k.ek->dugmeler.size(); ++i) out << Girdi{k.ek->dugmeler[i].metin, [dugme, k, i] { dugme(k, i); }};
        return out;
    };
}

std::function<QList<Girdi>(const Satir &)> etkinDugmeMenusu(std::function<void(const Satir &, int)> dugme)
{
    return [dugme = std::move(dugme)](const Satir &k) {
        QList<Girdi> out;
        for (int i = 0; k.ek && i < k.ek->dugmeler.size(); ++i)
            if (!k.ek->dugmeler[i].pasif) out << Girdi{k.ek->dugmeler[i].metin, [dugme, k, i] { dugme(k, i); }};
        return out;
    };
}

} // namespace KartListe

namespace {

using namespace KartListe;

// What a card shows of a text from outside: without the marks that turn text around, so
// "Bülten\u202Efdp.exe" never reads as "Bültenexe.pdf".
QString yazi(const QString &s) { return withoutDirectionMarks(s); }

constexpr int kAra = 8;        // between two cards
constexpr int kYatay = 14;     // the card's padding
constexpr int kDikey = 12;
constexpr int kIkon = 44;
constexpr int kAvatar = 48;
constexpr int kKutu = 20;      // the tick box
constexpr int kMenu = 36;
constexpr int kDugme = 40;
constexpr int kEkIc = 10;

TextStyle baslikStili(const AppThemeContext &t) { return t.text().titleSmall.withWeight(600).withColor(t.colors().textPrimary); }
TextStyle altStili(const AppThemeContext &t) { return t.text().labelSmall.withWeight(500).withColor(t.colors().textTertiary); }
TextStyle sagStili(const AppThemeContext &t) { return t.text().titleSmall.withWeight(800); }
TextStyle rozetStili(const AppThemeContext &t) { return t.text().labelSmall.withWeight(700); }
TextStyle ekBaslikStili(const AppThemeContext &t) { return t.text().bodyMedium.withWeight(700).withColor(t.colors().textPrimary); }
TextStyle ekSatirStili(const AppThemeContext &t) { return t.text().bodySmall; }
TextStyle dugmeStili(const AppThemeContext &t) { return t.text().labelLarge.withWeight(600); }

// What every card measures alike, once per theme and text size: a long list measures every row
// on each layout.
struct Olculer {
    // The fields down to `aile` are the key the cache is checked against; the heights and fonts
    // after them are derived from it.
    const AppThemeData *tema = nullptr;
    double olcek = 0, baslikBoyu = 0, altBoyu = 0;
    QString aile;
    int baslikH = 0, altH = 0, sagH = 0, rozetH = 0, ekBaslikH = 0, ekSatirH = 0;
    QFont baslik, alt, sag, rozet, ekBaslik, ekSatir, dugme;
};

// Holds a single entry, refilled when the theme, the scale, one of two text sizes or the family
// differs. The reference points at that shared entry, so its contents change under a caller who
// keeps it across a call with another theme. A new measure that depends on something else needs
// that added to the comparison and to the stored key.
const Olculer &olculer(const AppThemeContext &t)
{
    static Olculer o;
    if (o.tema == &t.theme() && o.olcek == t.textScale() && o.baslikBoyu == t.text().titleSmall.size
        && o.altBoyu == t.text().labelSmall.size && o.aile == t.text().bodySmall.family)
        return o;
    o.tema = &t.theme();
    o.olcek = t.textScale();
    o.baslikBoyu = t.text().titleSmall.size;
    o.altBoyu = t.text().labelSmall.size;
    o.aile = t.text().bodySmall.family;
    const auto yukseklik = [](const TextStyle &s) { return int(std::ceil(s.lineHeight())); };
    o.baslikH = yukseklik(baslikStili(t));
    o.altH = yukseklik(altStili(t));
    o.sagH = yukseklik(sagStili(t));
    // The 6 extra pixels leave 3 above and 3 below the centred text of the pill.
    o.rozetH = yukseklik(rozetStili(t)) + 6;
    o.ekBaslikH = yukseklik(ekBaslikStili(t));
    o.ekSatirH = yukseklik(ekSatirStili(t));
    o.baslik = baslikStili(t).font();
    o.alt = altStili(t).font();
    o.sag = sagStili(t).font();
    o.rozet = rozetStili(t).font();
    o.ekBaslik = ekBaslikStili(t).font();
    o.ekSatir = ekSatirStili(t).font();
    o.dugme = dugmeStili(t).font();
    return o;
}

// The 16 added is 8 on each side of the centred text.
int rozetGenisligi(const Olculer &o, const QString &metin)
{
    return int(std::ceil(QFontMetricsF(o.rozet).horizontalAdvance(metin))) + 16;
}

// A part of a card that answers the pointer by itself. `ad` is also what alan() looks it up by.
struct Yer {
    QString ad;
    QRect rect;
    int dugme = -2;   // the boxed part's button, -1 its picture, -2 neither
};

// Rectangles of parts the row lacks stay null. When the row has a note, `altlar` holds it first,
// before the lines under the title. `kart` is the visible card, while `yukseklik` also counts the
// gap below it.
struct Yerlesim {
    QRect kart, kutu, bas, baslik, sag, menu, ek, resim, ekBaslik, ekRozet;
    QList<QRect> rozetler, altlar, ekSatirlar;
    QList<QRect> dugmeler;
    QList<Yer> yerler;
    int yukseklik = 0;
};

// `yatay` false: the heights only (every row is measured on a layout; widths need the text shaped).
Yerlesim yerlesim(const Satir &s, const QRect &rect, const AppThemeContext &t, bool yatay = true)
{
    const Olculer &o = olculer(t);
    Yerlesim y;
    const int left = rect.left() + kYatay;
    // QRect::right() is the last pixel inside, hence the + 1 for the edge itself: a row 400 wide
    // at 0 gives 386.
    const int right = rect.right() + 1 - kYatay;
    int top = rect.top() + kDikey;
    int x = left;
    int sagSinir = right;
    if (s.secim >= 0) {
        y.kutu = QRect(x, top, kKutu, kKutu);   // centred on the head below
        x += kKutu + 10;
    }
    // An icon wins over a letter or photo; with none of them the size is 0 and no column is kept
    // for the picture.
    const int basBoyu = s.ikon ? kIkon : !s.harf.isEmpty() || !s.fotoUrl.isEmpty() ? kAvatar : 0;
    if (basBoyu) {
        y.bas = QRect(x, top, basBoyu, basBoyu);
        x += basBoyu + 12;
    }
    if (s.menu) {
        y.menu = QRect(right - kMenu, top, kMenu, kMenu);
        sagSinir = y.menu.left() - 4;
    }
    if (!s.sag.isEmpty()) {
        const int w = yatay ? int(std::ceil(QFontMetricsF(o.sag).horizontalAdvance(s.sag))) + 2 : 0;
        y.sag = QRect(sagSinir - w, top, w, o.sagH);
        sagSinir = y.sag.left() - 12;
    }
    // The title line: the title, then its badges and the note, which keep their width.
    int ustH = std::max(s.baslik.isEmpty() ? 0 : o.baslikH, s.rozetler.isEmpty() ? 0 : o.rozetH);
    if (!s.basNot.isEmpty()) ustH = std::max(ustH, o.altH);
    for (const Rozet &r : s.rozetler) y.rozetler.append(QRect(0, 0, yatay ? rozetGenisligi(o, r.metin) : 0, o.rozetH));
    int bx = x;
    if (!s.baslik.isEmpty() && yatay) {
        int rozetW = 0;
        for (const QRect &r : y.rozetler) rozetW += r.width() + 4;
        // The title takes its natural width but gives way to the badges. With x at 70, the limit
        // at 346 and one badge 60 wide, it gets at most 346 - 70 - 64 = 212 and is cut with dots
        // when painted.
        const int baslikW = std::max(0, std::min(int(std::ceil(QFontMetricsF(o.baslik).horizontalAdvance(s.baslik))) + 1,
                                                 sagSinir - x - rozetW));
        y.baslik = QRect(x, top + (ustH - o.baslikH) / 2, baslikW, o.baslikH);
        bx = x + baslikW + 6;
    }
    for (QRect &r : y.rozetler) {
        r.moveTo(bx, top + (ustH - o.rozetH) / 2);
        bx += r.width() + 4;
    }
    int ty = top + ustH;
    for (int i = 0; i < s.altlar.size(); ++i) {
        ty += 2;
        y.altlar.append(QRect(x, ty, std::max(0, sagSinir - x), o.altH));
        ty += o.altH;
    }
    // The head is as high as its tallest part. Only now is that known, so the tick box, right-hand
    // text and picture, first put at `top`, are moved to its middle; the menu button stays at the
    // top.
    const int basH = std::max({basBoyu, ty - top, s.menu ? kMenu : 0, s.sag.isEmpty() ? 0 : o.sagH});
    if (s.secim >= 0) y.kutu.moveTop(top + (basH - kKutu) / 2);
    if (!s.sag.isEmpty()) y.sag.moveTop(top + (basH - o.sagH) / 2);
    if (basBoyu) y.bas.moveTop(top + (basH - basBoyu) / 2);
    // The note after the badges on the title line.
    if (!s.basNot.isEmpty()) y.altlar.prepend(QRect(bx + 4, top + (ustH - o.altH) / 2, std::max(0, sagSinir - bx - 4), o.altH));
    top += basH;

    if (s.ek) {
        const Ek &e = *s.ek;
        top += 10;
        // Used for its left and right edges only; the height is settled once the contents are
        // placed.
        const QRect kutu(left, top, right - left, 0);
        int ix = kutu.left() + kEkIc;
        int iy = top + kEkIc;
        const int iw = kutu.width() - 2 * kEkIc;
        int ustEk = 0;
        if (!e.resimUrl.isEmpty()) {
            y.resim = QRect(ix, iy, kIkon, kIkon);
            ustEk = kIkon;
            ix += kIkon + 12;
        }
        int cy = iy;
        if (!e.baslik.isEmpty()) {
            y.ekBaslik = QRect(ix, cy, std::max(0, kutu.right() - kEkIc - ix), o.ekBaslikH);
            cy += o.ekBaslikH + 4;
        }
        if (e.rozet) {
            y.ekRozet = QRect(ix, cy, yatay ? rozetGenisligi(o, e.rozet->metin) : 0, o.rozetH);
            cy += o.rozetH;
        }
        // The heading and badge stand beside the picture, so the lines below start under whichever
        // of the two ends lower.
        iy = std::max(iy + ustEk, cy);
        const QFontMetrics fm(o.ekSatir);
        for (const QString &satir : e.satirlar) {
            if (iy > top + kEkIc) iy += 4;
            // Measured in the heights-only pass as well, since wrapping decides how many lines
            // there are. The rectangle is about a million pixels high so that it never limits the
            // text, and at least 1 wide for a very narrow card.
            const int h = fm.boundingRect(QRect(0, 0, std::max(1, iw), 1 << 20), Qt::TextWordWrap, satir).height();
            // An empty text still takes one line's height.
            y.ekSatirlar.append(QRect(kutu.left() + kEkIc, iy, iw, std::max(o.ekSatirH, h)));
            iy += std::max(o.ekSatirH, h);
        }
        if (!e.dugmeler.isEmpty()) {
            iy += 8;
            const int n = int(e.dugmeler.size());
            // Buttons share the width equally. A card 400 wide has 352 inside the box, so two
            // buttons get (352 - 8) / 2 = 172 each and three get (352 - 16) / 3 = 112.
            const int w = (iw - 8 * (n - 1)) / n;
            for (int i = 0; i < n; ++i) y.dugmeler.append(QRect(kutu.left() + kEkIc + i * (w + 8), iy, w, kDugme));
            iy += kDugme;
        }
        y.ek = QRect(kutu.left(), top, kutu.width(), iy + kEkIc - top);
        top = y.ek.bottom() + 1;
    }
    top += kDikey;
    y.kart = QRect(rect.left(), rect.top(), rect.width(), top - rect.top());
    // The gap to the next card belongs to the row but not to `kart`, so the hit test in kit()
    // turns down a point in it.
    y.yukseklik = y.kart.height() + kAra;

    // The tick box answers on 8 more pixels all round, 36 by 36 instead of 20 by 20. tiklandi()
    // recognises it by the "Seç: " prefix, so the two texts must change together.
    if (s.secim >= 0) y.yerler.append({QStringLiteral("Seç: ") + s.baslik, y.kutu.adjusted(-8, -8, 8, 8)});
    if (s.menu) y.yerler.append({QStringLiteral("İşlemler: ") + s.baslik, y.menu});
    if (s.ek && !y.resim.isNull()) y.yerler.append({s.ek->resimAdi, y.resim, -1});
    // The third value is the button's index in the boxed part, which is what the `dugme` callback
    // receives.
    for (int i = 0; s.ek && i < y.dugmeler.size(); ++i) y.yerler.append({s.ek->dugmeler[i].metin, y.dugmeler[i], i});
    return y;
}

// The first match in the order of `yerler` wins. The pointer reaches into `y`, so it is valid only
// while that layout lives and is unchanged.
const Yer *yerAt(const Yerlesim &y, const QPoint &pos)
{
    for (const Yer &yer : y.yerler)
        if (yer.rect.contains(pos)) return &yer;
    return nullptr;
}

void rozetCiz(QPainter &p, const QRect &r, const Rozet &rozet, const QColor &zemin, const AppThemeContext &t)
{
    const QColor renk = rozet.ton.of(t);
    QPainterPath pill;
    pill.addRoundedRect(QRectF(r), r.height() / 2.0, r.height() / 2.0);
    // The tint is flattened onto the background first, so callers must pass the colour the pill
    // really lies on.
    p.fillPath(pill, opaqueOver(withAlpha(renk, 0.12), zemin));
    p.setFont(olculer(t).rozet);
    p.setPen(renk);
    p.drawText(r, Qt::AlignCenter, yazi(rozet.metin));
}

// Paints the photo if it is in the cache and otherwise leaves what the caller drew beneath, a
// letter or a placeholder icon, in view.
void fotoCiz(QPainter &p, const QRectF &alan, const QString &adres, double radius, bool daire)
{
    const QUrl url(adres);
    auto &cache = NetworkImageCache::instance();
    const QImage img = cache.cached(url);
    // A paint may come many times before the answer. Without the loading check it would ask again
    // each time, and without the failure check a broken address would loop: the failure repaints
    // the list, and the repaint would ask anew.
    if (img.isNull() && !cache.hasFailed(url) && !cache.isLoading(url)) cache.request(url);
    QPainterPath path;
    if (daire) path.addEllipse(alan);
    else path.addRoundedRect(alan, radius, radius);
    if (img.isNull()) return;
    p.save();
    p.setClipPath(path);
    paintImageFit(p, img, alan, NetworkImageView::Fit::cover);
    p.restore();
}

// Draws from back to front: shadow, surface and edge marks, then the head, then the boxed part. It
// takes its rectangles from the same layout as the hit test, so the painter has no positions of
// its own to keep in step.
void kartCiz(QPainter &p, const ListRowPaint &st, const Satir &s)
{
    const AppThemeContext &t = st.theme;
    const Olculer &o = olculer(t);
    const Yerlesim y = yerlesim(s, st.rect, t);
    // The record opened last keeps a tint and the accent bar, as a selected tile does.
    const QColor yuzey = s.isaretli ? opaqueOver(withAlpha(t.colors().primary.shade500, t.isDark() ? 0.18 : 0.10), t.colors().surface)
                                    : t.colors().surface;
    const double radius = t.radius().md;
    const QRectF kart(y.kart);
    QPainterPath path;
    path.addRoundedRect(kart, radius, radius);
    const Yer *ustunde = st.hovered ? yerAt(y, st.mouse) : nullptr;
    // The card lights up only when the pointer is on none of its own places, so the highlight
    // shows what a click would reach.
    const bool kartUstunde = st.hovered && !ustunde && y.kart.contains(st.mouse);
    // The area is 24 larger on each side to take in the shadow, which falls outside the card.
    paintInRowBands(p, y.kart.adjusted(-24, -24, 24, 24), [&] {
        ComponentPaint::boxShadows(p, kart, radius, t.elevation().level1.shadows);
        p.fillPath(path, kartUstunde ? opaqueOver(t.colors().hover, yuzey) : yuzey);
        if (s.isaretli) {
            p.save();
            p.setClipPath(path);
            const QRectF bar(kart.left(), kart.top(), 3, kart.height());
            p.fillRect(bar, t.gradients().activeNavIndicator.brush(bar));
            p.restore();
        }
        // Drawn after the accent bar, from the same edge and 4 wide against its 3, so on a row
        // with both it is the stripe that shows.
        if (s.serit) {
            p.save();
            p.setClipPath(path);
            p.fillRect(QRectF(kart.left(), kart.top(), 4, kart.height()), s.serit->of(t));
            p.restore();
        }
        if (st.focused) {
            p.setPen(QPen(t.colors().primary.shade500, 2));
            p.drawPath(path);
        }
    });

    if (s.secim >= 0) {
        QPainterPath kutu;
        kutu.addRoundedRect(QRectF(y.kutu).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        if (s.secim) {
            p.fillPath(kutu, t.colors().primary.shade500);
            AppIcons::paint(p, QRectF(y.kutu), Lucide::check, t.colors().onPrimary, 14);
        } else {
            p.setPen(QPen(t.colors().borderStrong, 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawPath(kutu);
        }
    }
    if (s.ikon) {
        const QColor renk = s.ikonTonu.of(t);
        QPainterPath tile;
        tile.addRoundedRect(QRectF(y.bas), 10, 10);
        p.fillPath(tile, opaqueOver(withAlpha(renk, 0.12), yuzey));
        AppIcons::paint(p, QRectF(y.bas), s.ikon, renk, 22);
    } else if (!y.bas.isNull()) {
        // The letter is drawn even when there is a photo address, and the photo then covers it.
        // Until the picture arrives, or if it fails, the letter stays.
        const QColor renk = s.ikonTonu.of(t);
        QPainterPath daire;
        daire.addEllipse(QRectF(y.bas));
        p.fillPath(daire, opaqueOver(withAlpha(renk, 0.12), yuzey));
        p.setFont(o.baslik);
        p.setPen(renk);
        p.drawText(y.bas, Qt::AlignCenter, yazi(s.harf));
        if (!s.fotoUrl.isEmpty()) fotoCiz(p, QRectF(y.bas), s.fotoUrl, 0, true);
    }
    if (!s.baslik.isEmpty()) {
        p.setFont(o.baslik);
        p.setPen(t.colors().textPrimary);
        p.drawText(y.baslik, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(o.baslik).elidedText(yazi(s.baslik), Qt::ElideRight, y.baslik.width()));
    }
    for (int i = 0; i < y.rozetler.size(); ++i) rozetCiz(p, y.rozetler[i], s.rozetler[i], yuzey, t);
    p.setFont(o.alt);
    p.setPen(t.colors().textTertiary);
    QStringList altlar = s.altlar;
    if (!s.basNot.isEmpty()) altlar.prepend(s.basNot);
    for (int i = 0; i < y.altlar.size() && i < altlar.size(); ++i)
        p.drawText(y.altlar[i], Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(o.alt).elidedText(yazi(altlar[i]), Qt::ElideRight, y.altlar[i].width()));
    if (!s.sag.isEmpty()) {
        p.setFont(o.sag);
        p.setPen(s.sagTonu.of(t));
        p.drawText(y.sag, Qt::AlignVCenter | Qt::AlignRight, yazi(s.sag));
    }
    if (s.menu) {
        // Compared by rectangle because the menu and the tick box both carry -2 in `dugme`.
        if (ustunde && ustunde->rect == y.menu) {
            QPainterPath h;
            h.addRoundedRect(QRectF(y.menu), 8, 8);
            p.fillPath(h, opaqueOver(t.colors().hover, yuzey));
        }
        AppIcons::paint(p, QRectF(y.menu), Lucide::menu, t.colors().textSecondary, 18);
    }
    if (!s.ek) return;
    const Ek &e = *s.ek;
    QPainterPath kutu;
    kutu.addRoundedRect(QRectF(y.ek).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    // A framed box is not filled, so its badge and button tints are mixed with the card's own
    // surface instead.
    const QColor ekZemin = e.cerceve ? yuzey : opaqueOver(t.colors().hover, yuzey);
    // Buttons alone sit on the card itself.
    const bool yalnizDugme = e.baslik.isEmpty() && !e.rozet && e.satirlar.isEmpty() && e.resimUrl.isEmpty();
    if (!yalnizDugme && e.cerceve) {
        p.setPen(QPen(t.colors().border, 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(kutu);
    } else if (!yalnizDugme) {
        p.fillPath(kutu, ekZemin);
    }
    if (!y.resim.isNull()) {
        QPainterPath r;
        r.addRoundedRect(QRectF(y.resim), 8, 8);
        p.fillPath(r, opaqueOver(t.colors().hover, yuzey));
        AppIcons::paint(p, QRectF(y.resim), Lucide::imageOff, t.colors().textTertiary, 18);
        fotoCiz(p, QRectF(y.resim), e.resimUrl, 8, false);
    }
    if (!e.baslik.isEmpty()) {
        p.setFont(o.ekBaslik);
        p.setPen(t.colors().textPrimary);
        p.drawText(y.ekBaslik, Qt::AlignVCenter | Qt::AlignLeft, yazi(e.baslik));
    }
    if (e.rozet) rozetCiz(p, y.ekRozet, *e.rozet, ekZemin, t);
    p.setFont(o.ekSatir);
    // `soluk` is treated apart here: Ton::of would give the tertiary text colour, while these
    // lines use the stronger secondary one.
    p.setPen(e.satirTonu.ad == Ton::soluk ? t.colors().textSecondary : e.satirTonu.of(t));
    for (int i = 0; i < y.ekSatirlar.size() && i < e.satirlar.size(); ++i)
        p.drawText(y.ekSatirlar[i], Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, yazi(e.satirlar[i]));
    p.setFont(o.dugme);
    for (int i = 0; i < y.dugmeler.size() && i < e.dugmeler.size(); ++i) {
        const Dugme &d = e.dugmeler[i];
        const QColor renk = d.pasif ? t.colors().textDisabled : d.ton.of(t);
        const QRectF r = QRectF(y.dugmeler[i]).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath b;
        b.addRoundedRect(r, 10, 10);
        // `dugme` is -1 or -2 for the other places, so it matches no index here; a disabled button
        // never lights up.
        const bool hover = !d.pasif && ustunde && ustunde->dugme == i;
        if (d.dolu) {
            p.fillPath(b, hover ? renk.darker(110) : renk);
            p.setPen(t.colors().onPrimary);
        } else {
            if (hover) p.fillPath(b, opaqueOver(withAlpha(renk, 0.08), ekZemin));
            p.setPen(QPen(renk, 1));
            p.setBrush(Qt::NoBrush);
            p.drawPath(b);
            p.setPen(renk);
        }
        p.drawText(r, Qt::AlignCenter, yazi(d.metin));
    }
}

// Runs `f` on the row whole: a row kept by its place is made for it (and freed after), one kept
// whole is not copied.
template<class F>
auto tamIle(const Satir &s, F f)
{
    // `tam` lives only until `f` returns, so `f` must not keep or return a pointer into the row.
    // The plain `auto` return type makes the result a value, not a reference.
    if (!s.yapici) return f(s);
    const Satir tam = s.tam();
    return f(tam);
}

// Connects the generic list to the card code. Each callback goes through tamIle, because a row
// kept by its place holds no texts until it is made.
ListRowKit<Satir> kit()
{
    ListRowKit<Satir> k;
    k.height = [](const Satir &s, int width, const AppThemeContext &t) {
        return tamIle(s, [&](const Satir &r) { return yerlesim(r, QRect(0, 0, width, 0), t, false).yukseklik; });
    };
    k.paint = [](QPainter &p, const ListRowPaint &st, const Satir &s) { tamIle(s, [&](const Satir &r) { kartCiz(p, st, r); }); };
    k.name = [](const Satir &s) {
        return tamIle(s, [](const Satir &r) {
            // An untitled row is named by its first badge, the one aciklama() then leaves out, so
            // it is not read twice.
            const QString ad = r.baslik.isEmpty() && !r.rozetler.isEmpty() ? r.rozetler.first().metin : r.baslik;
            return yazi(r.sag.isEmpty() ? ad : ad + QStringLiteral(", ") + r.sag);
        });
    };
    k.description = [](const Satir &s) { return tamIle(s, [](const Satir &r) { return yazi(aciklama(r)); }); };
    k.hit = [](const Satir &s, const QRect &rect, const QPoint &pos, const AppThemeContext &t) {
        return tamIle(s, [&](const Satir &r) { return yerlesim(r, rect, t).kart.contains(pos); });
    };
    // kartCiz draws the focus outline along the card's rounded edge.
    k.ownFocusRing = true;
    return k;
}

} // namespace

KartListesi::KartListesi(Eylemler eylemler, QWidget *parent) : AppPageList<Satir>(kit(), parent), m_eylemler(std::move(eylemler))
{
    setObjectName(QStringLiteral("kartListesi"));
    onActivated([this](int row, const Satir &) { tiklandi(row); });
    takeKeys([this](QKeyEvent *e) { return tus(e); });
    auto &images = NetworkImageCache::instance();
    // Painting only starts a download, so the list has to repaint when one ends. The cache is
    // shared, so pictures asked for elsewhere cause a repaint here too.
    connect(&images, &NetworkImageCache::imageReady, viewport(), qOverload<>(&QWidget::update));
    connect(&images, &NetworkImageCache::imageFailed, viewport(), qOverload<>(&QWidget::update));
}


// The function below may call the maker long after this one returns, so the lambda shares
// ownership of the rows instead of referring to a local.
void KartListesi::goster(QList<Satir> rows)
{
    auto liste = std::make_shared<const QList<Satir>>(std::move(rows));
    goster(liste->size(), [liste](qsizetype i) { return liste->at(i); });
}

// Replaces what is shown with `adet` rows made by `satir`. Since `satir` is kept and called on
// later turns, it must own what it reads.
void KartListesi::goster(qsizetype adet, std::function<Satir(qsizetype)> satir)
{
    if (m_yapim == Yapim::boyanirken) {
        // The row keeps its id and place; its texts are made again whenever it is painted,
        // measured or read, from the same maker (which holds the pass's records). Rows of two
        // passes never compare equal, so no row kept in place reads an older pass's records.
        auto yapici = std::make_shared<const std::function<Satir(qsizetype)>>(std::move(satir));
        satir = [yapici](qsizetype i) {
            Satir k;
            // The row is made once here just for its id, which the comparison in assign() needs;
            // the rest of it is dropped.
            k.id = (*yapici)(i).id;
            k.yapici = yapici;
            k.yer = i;
            return k;
        };
    }
    // A long list comes in parts, one per turn of the event loop: the rows a part adds are made
    // and measured then, so no turn makes and measures twenty thousand cards. The rows shown so
    // far follow the newest call at once; the rest of it takes the place of what was to come.
    m_yapici = {};
    // At least as many rows as are shown now, so a refresh does not shorten the list under the
    // user. If `dilim` were 100, a call for 1000 rows over 250 shown would make 250 now and leave
    // 750 for later turns.
    const qsizetype simdi = std::min<qsizetype>(adet, std::max<qsizetype>(count(), dilim));
    QList<Satir> rows;
    rows.reserve(simdi);
    for (qsizetype i = 0; i < simdi; ++i) rows.append(satir(i));
    if (simdi < adet) {
        m_yapici = std::move(satir);
        m_siradaki = simdi;
        m_adet = adet;
    }
    assign(std::move(rows), [](const Satir &a, const Satir &b) { return a.id == b.id; });
    // The parts to come go into room made once: growing by doubling left a long list with
    // room for half as many rows again.
    if (m_yapici) reserve(m_adet);
    // One timer at most is pending. If an earlier call left one, it will carry on with the new
    // maker and position, so a second is not started.
    if (!m_yapici || m_parcaBekliyor) return;
    m_parcaBekliyor = true;
    QTimer::singleShot(0, this, [this] { parcaEkle(); });
}

// Adds the next part and books another turn while rows remain. With `dilim` at 100 and 250 rows,
// goster() makes 0 to 99 and two turns here add 100 to 199 and 200 to 249.
void KartListesi::parcaEkle()
{
    m_parcaBekliyor = false;
    // A newer goster() may have shown all its rows at once and cleared the maker while this turn
    // was waiting.
    if (!m_yapici) return;
    const qsizetype son = std::min<qsizetype>(m_adet, m_siradaki + dilim);
    QList<Satir> parca;
    parca.reserve(son - m_siradaki);
    for (; m_siradaki < son; ++m_siradaki) parca.append(m_yapici(m_siradaki));
    // After the last row the maker is released, and with it this list's hold on the records behind
    // it.
    if (m_siradaki >= m_adet) m_yapici = {};
    append(parca);
    if (!m_yapici) return;
    m_parcaBekliyor = true;
    QTimer::singleShot(0, this, [this] { parcaEkle(); });
}

// Finds the first row with exactly this title, or -1. It sees only the rows added so far, and
// makes each row kept by its place along the way, so it is costly on a long list.
int KartListesi::satirOf(const QString &baslik) const
{
    for (int i = 0; i < count(); ++i)
        if (tamIle(row(i), [&](const Satir &s) { return s.baslik == baslik; })) return i;
    return -1;
}

// Gives the rectangle of a named place in a row, placed from rowRect, or an empty one if the row
// or the name is not there.
QRect KartListesi::alan(int r, const QString &ad) const
{
    if (r < 0 || r >= count()) return {};
    const Yerlesim y = yerlesim(kart(r), rowRect(r), AppThemeContext(this));
    for (const Yer &yer : y.yerler)
        if (yer.ad == ad) return yer.rect;
    return {};
}

// Sends a click to the place under it, or to the card's main action when it hit none.
void KartListesi::tiklandi(int r)
{
    if (r < 0 || r >= count()) return;
    const Satir s = kart(r);   // an action may change the rows
    setCurrentRow(r);
    const QPoint at = lastClick();   // only a click activates through here: the keys are taken first
    // The layout outlives the look-up: the place found points into it.
    const Yerlesim duzen = yerlesim(s, rowRect(r), AppThemeContext(this));
    const Yer *yer = at.x() >= 0 ? yerAt(duzen, at) : nullptr;
    if (!yer) {
        if (m_eylemler.birincil) m_eylemler.birincil(s);
        return;
    }
    // Buttons and the picture are tested before the name, so a button whose label happens to begin
    // with "Seç: " is still a button. A click on a disabled one ends here and does not fall back
    // to the main action.
    if (yer->dugme >= -1) {
        const bool pasif = yer->dugme >= 0 && s.ek->dugmeler[yer->dugme].pasif;
        if (m_eylemler.dugme && !pasif) m_eylemler.dugme(s, yer->dugme);
    } else if (yer->ad.startsWith(QStringLiteral("Seç: "))) {
        if (m_eylemler.secim) m_eylemler.secim(s);
    } else {
        menuAc(r, yer->rect.bottomLeft());
    }
}

// Opens the row's menu and returns it at once, as popup() does not wait for a choice. The result
// is null when the row does not exist, no menu callback is set or it has no entries to offer.
QMenu *KartListesi::menuAc(int r, QPoint at)
{
    if (r < 0 || r >= count() || !m_eylemler.menu) return nullptr;
    const QList<Girdi> girdiler = m_eylemler.menu(kart(r));
    if (girdiler.isEmpty()) return nullptr;
    QMenu *menu = IslemMenusu::liste(girdiler, this);
    menu->setObjectName(QStringLiteral("kartMenusu"));
    // A null point means no pointer position, as from the keyboard. For a row 400 wide with its
    // top at 100, the menu then opens at 199, 116.
    if (at.isNull()) {
        const QRect rr = rowRect(r);
        at = QPoint(rr.right() - 200, rr.top() + 16);
    }
    menu->popup(viewport()->mapToGlobal(at));
    return menu;
}

void KartListesi::contextMenuEvent(QContextMenuEvent *e)
{
    // The menu can also be asked for from the keyboard, where the event's position says nothing
    // about the row meant; the current row is used instead. With no row at all the base class
    // handles the event.
    const bool fare = e->reason() == QContextMenuEvent::Mouse;
    const int r = fare ? indexAt(e->pos()).row() : currentRow();
    if (r < 0) return AppPageList<Satir>::contextMenuEvent(e);
    setCurrentRow(r);
    menuAc(r, fare ? e->pos() : QPoint());
    e->accept();
}

// Returns true for a key it has used up and false for one left to the list, such as the arrows.
// Without a current row it takes nothing.
bool KartListesi::tus(QKeyEvent *e)
{
    const int r = currentRow();
    if (r < 0 || r >= count()) return false;
    if (e->key() == Qt::Key_Menu || (e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier)) {
        menuAc(r);
        return true;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) && !e->modifiers()) {
        // A key acts on the card as a whole, wherever the pointer was let go last.
        const Satir s = kart(r);
        if (m_eylemler.birincil) m_eylemler.birincil(s);
        return true;
    }
    // With no `sil` callback the key is not taken.
    if (e->key() == Qt::Key_Delete && !e->modifiers() && m_eylemler.sil) {
        m_eylemler.sil(kart(r));
        return true;
    }
    return false;
}
