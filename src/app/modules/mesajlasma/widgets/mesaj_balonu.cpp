/*
 * Measures, hit-tests and paints one message bubble. The three entry points yukseklik, bolgeAt and
 * boya all start from hazirla, which keeps the strings from icerik() and the geometry from
 * yerlesim in a shared cache, computed for a row at the origin. Hit testing and painting then
 * shift that geometry to the real row, so they agree with the measured height as long as the row
 * and window widths are the same. Colours are not cached; boya takes them from the role and the
 * theme each time.
 */
#include "app/modules/mesajlasma/widgets/mesaj_balonu.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/network_image.h"
#include "app/modules/mesajlasma/widgets/mesaj_icons.h"
#include "app/modules/mesajlasma/widgets/rol_renk.h"
#include "app/modules/mesajlasma/widgets/ses_oynatici.h"
#include "platform/system/safe_file_name.h"

#include <QCache>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QUrl>

#include <memory>

namespace {

// All measures are pixels, and yerlesim and boya both build on them, so a change here moves the
// painted parts and the click areas together.
constexpr double kPad = 10;        // inside the bubble
constexpr double kSatirBosluk = 3; // above and below each row
constexpr double kYan = 12;        // list side margin
constexpr double kGonderenH = 18;
constexpr double kAltH = 16;

QFont govdeFont() { return AppFonts::ui(14, 400); }
QFont silinmisFont()
{
    QFont f = AppFonts::ui(13, 400);
    f.setItalic(true);
    return f;
}
QFont kucukFont(int weight = 500) { return AppFonts::ui(11, weight); }

// Filled by yerlesim. A rectangle left at its default is null and means the part is absent;
// bolgeAt and boya test for that before using it.
struct Yerlesim {
    QRectF gonderen;   // sender line (empty when none)
    QRectF balon;      // the bubble
    QRectF icerik;     // content inside the bubble
    QRectF alt;        // footer inside the bubble
    QRectF indir;      // download icon (empty when none)
    QRectF oynat;      // voice play button or video box (empty when none)
    QRectF dosya;      // file row (empty when none)
};

// The widest a bubble may be: 78% of the window or the row less both margins, whichever is
// smaller, but at least 120. A 1000 window with a 600 row gives min(780, 576) = 576; a 400 window
// with a 400 row gives 312.
double maxBalon(int pencere, int genislik)
{
    return std::max(120.0, std::min(0.78 * pencere, double(genislik) - 2 * kYan));
}

// Lays `text` out in `layout`, wrapped at words within `width` as drawText would; its size.
QSizeF metniDiz(QTextLayout &layout, const QString &text, const QFont &font, double width)
{
    // Empty text is laid out as one space, so an empty message still has the height of a line.
    layout.setText(text.isEmpty() ? QStringLiteral(" ") : text);
    layout.setFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    // Keeps the shaped glyphs after endLayout, so drawing the layout later need not shape the text
    // again.
    layout.setCacheEnabled(true);
    double height = 0, natural = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Positions are relative to the layout's own origin; boya supplies the place in the row
        // when it draws.
        line.setPosition(QPointF(0, height));
        height += line.height();
        natural = std::max(natural, line.naturalTextWidth());
    }
    layout.endLayout();
    return {natural, height};
}

// `metin` receives the laid-out text of a text message.
QSizeF icerikBoyutu(const MesajBalonu &b, double maxIc, QTextLayout &metin)
{
    const Mesaj &m = b.mesaj;
    // Tested before the type, so a deleted picture or video shrinks to a single line. The 20 is
    // the column boya leaves for the icon before the text.
    if (m.silindi) {
        const QFontMetricsF fm(silinmisFont());
        return {std::min(maxIc, fm.horizontalAdvance(QStringLiteral("Bu mesaj silindi")) + 20), fm.height()};
    }
    switch (m.mesaj_tipi) {
    case MesajTipi::metin:
    case MesajTipi::sistem: {
        const QSizeF r = metniDiz(metin, m.icerik.value_or(QString()), govdeFont(), maxIc);
        // The widest line is rounded up with one pixel to spare, then capped: 87.3 becomes 89.
        return {std::min(maxIc, std::ceil(r.width()) + 1), std::ceil(r.height())};
    }
    case MesajTipi::resim: return {std::min(maxIc, 240.0), 160};
    case MesajTipi::video:
        // Without an address the height is zero, which makes yerlesim leave out the play box and
        // the gap, so that only the footer remains.
        if (m.dosya_url.value_or(QString()).isEmpty()) return {60, 0};
        return {std::min(maxIc, 260.0), 146};
    case MesajTipi::pdf:
    // A 38 icon square, a 10 gap and up to 200 of text. boya subtracts the same 48 to find the
    // room for the text.
    case MesajTipi::dosya: return {std::min(maxIc, 38 + 10 + 200.0), 38};
    case MesajTipi::ses: return {std::min(maxIc, 220.0), 38};
    }
    return {60, 0};
}

// Works from the inside out: the content size and the footer width decide the bubble, and the
// other rectangles are placed within it. Only the row's left, top and width matter, not its
// height.
Yerlesim yerlesim(const MesajBalonu &b, const QRectF &satir, int pencere, const MesajBalonu::Icerik &bilgi,
                  QTextLayout &metin)
{
    Yerlesim y;
    const double maxB = maxBalon(pencere, int(satir.width()));
    const QSizeF ic = icerikBoyutu(b, maxB - 2 * kPad, metin);
    const QFontMetricsF fk(kucukFont());
    // The download icon and the read mark each take 16 plus a gap of 4. The wider of footer and
    // content sets the bubble's width, so a one-letter message still has room for its time.
    double altW = fk.horizontalAdvance(bilgi.saat) + (bilgi.indirilebilir ? 20 : 0) + (bilgi.okundu != MesajBalonu::Okundu::yok ? 20 : 0);
    const double w = std::max(ic.width(), altW) + 2 * kPad;
    double top = satir.top() + kSatirBosluk;
    // The sender line may be as wide as the widest bubble, not just this one, and pushes the
    // bubble down by its own height.
    if (!bilgi.gonderenSatiri.isEmpty()) {
        y.gonderen = QRectF(satir.left() + kYan, top, maxB, kGonderenH);
        top += kGonderenH;
    }
    // The gap of 2 exists only above a footer that follows real content. A text 20 high gives 10 +
    // 20 + 2 + 16 + 6 = 54.
    const double h = kPad + ic.height() + (ic.height() > 0 ? 2 : 0) + kAltH + kPad * 0.6;
    const double left = b.benim ? satir.right() - kYan - w : satir.left() + kYan;
    y.balon = QRectF(left, top, w, h);
    y.icerik = QRectF(left + kPad, top + kPad, ic.width(), ic.height());
    y.alt = QRectF(left + kPad, y.icerik.bottom() + (ic.height() > 0 ? 2 : 0), w - 2 * kPad, kAltH);
    if (bilgi.indirilebilir)
        y.indir = QRectF(y.alt.left(), y.alt.top(), 16, kAltH);
    // A deleted message gets no play or file area. A picture has none either; its only click
    // target is the download icon.
    if (!b.mesaj.silindi) {
        if (b.mesaj.mesaj_tipi == MesajTipi::ses)
            y.oynat = QRectF(y.icerik.left(), y.icerik.top(), 38, 38);
        else if (b.mesaj.mesaj_tipi == MesajTipi::video && ic.height() > 0)
            y.oynat = y.icerik;
        else if (b.mesaj.mesaj_tipi == MesajTipi::pdf || b.mesaj.mesaj_tipi == MesajTipi::dosya)
            y.dosya = y.icerik;
    }
    return y;
}

// Traces the outline clockwise from the top left, with each corner a curve whose control point is
// the square corner. The bottom corner on the sender's side has radius 2 instead of 14, which
// forms the tail.
QPainterPath balonYolu(const QRectF &r, bool benim)
{
    const double R = 14, k = 2;
    const double tl = R, tr = R, br = benim ? k : R, bl = benim ? R : k;
    QPainterPath p;
    p.moveTo(r.left() + tl, r.top());
    p.lineTo(r.right() - tr, r.top());
    p.quadTo(r.right(), r.top(), r.right(), r.top() + tr);
    p.lineTo(r.right(), r.bottom() - br);
    p.quadTo(r.right(), r.bottom(), r.right() - br, r.bottom());
    p.lineTo(r.left() + bl, r.bottom());
    p.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - bl);
    p.lineTo(r.left(), r.top() + tl);
    p.quadTo(r.left(), r.top(), r.left() + tl, r.top());
    return p;
}

// Replaces the colour's alpha instead of scaling it; the caller's colour is untouched, as `c` is a
// copy.
QColor alfa(QColor c, double a)
{
    c.setAlphaF(a);
    return c;
}

// What a bubble's measuring, hit test and paint reuse while the message, the widths and the
// fonts stay: what it shows, its geometry (for a row at the origin) and, once it is painted,
// its text laid out. Rows only measured (most of an open chat's) keep no layout: its glyphs
// are several times the text's size.
struct Hazir {
    // A full copy to compare against, since the cache key is only a hash.
    MesajBalonu balon;
    int genislik = 0, pencere = 0;
    QFont govde;
    MesajBalonu::Icerik bilgi;
    Yerlesim y;
    double metinGenisligi = 0;   // the width the text wraps within
    // Null until the first paint; mutable so that metinDuzeni can fill it through the const
    // reference hazirla returns.
    mutable std::unique_ptr<QTextLayout> metin;
};

// The text of a text bubble laid out for painting, made on its first paint.
const QTextLayout &metinDuzeni(const Hazir &h)
{
    if (!h.metin) {
        h.metin = std::make_unique<QTextLayout>();
        // Uses the font and wrap width of the measuring pass, so the lines break where they did
        // when the height was computed.
        metniDiz(*h.metin, h.balon.mesaj.icerik.value_or(QString()), h.govde, h.metinGenisligi);
    }
    return *h.metin;
}

// The result belongs to the cache and can be evicted by a later call, so use it at once and don't
// store the reference.
const Hazir &hazirla(const MesajBalonu &b, int genislik, int pencere)
{
    // The rows on screen and a few screens around them. Emptied in the application's teardown
    // while its font cache is still there: the laid-out texts hold font engines that only that
    // cache frees, and kept past it they stayed alive to the end of the process.
    static auto &cache = *[] {
        static auto *c = new QCache<quint64, Hazir>(600);
        // Only the entries are dropped here. The cache object itself is never deleted, so the
        // reference to it stays valid.
        qAddPostRoutine([] { c->clear(); });
        return c;
    }();
    // The key leaves out the text, the deleted flag and the read position, so a changed message
    // finds its old entry and the comparison below decides whether it still holds.
    const quint64 key = qHashMulti(0, b.mesaj.id, b.benim, genislik, pencere);
    // Asked for on each call, so that a changed font shows up as a mismatch and forces a new
    // measurement.
    const QFont govde = govdeFont();
    Hazir *h = cache.object(key);
    if (h && h->genislik == genislik && h->pencere == pencere && h->govde == govde && h->balon == b)
        return *h;
    auto made = std::make_unique<Hazir>();
    made->balon = b;
    made->genislik = genislik;
    made->pencere = pencere;
    made->govde = govde;
    made->bilgi = b.icerik();
    // Used for measuring only and dropped on return; metinDuzeni makes a lasting one if the row is
    // painted.
    QTextLayout olcum;
    made->y = yerlesim(b, QRectF(0, 0, genislik, 0), pencere, made->bilgi, olcum);
    made->metinGenisligi = maxBalon(pencere, genislik) - 2 * kPad;
    h = made.get();
    // The cache takes ownership and deletes an older entry with the same key. Each entry has the
    // default cost of 1 against a limit of 600, so the new one is kept and `h` stays valid.
    cache.insert(key, made.release());
    return *h;
}

// The bubble's geometry for the row `satir`.
Yerlesim yerlesimOf(const Hazir &h, const QRectF &satir)
{
    // Moves a copy, so the cached geometry stays at the origin for the next row position.
    Yerlesim y = h.y;
    const QPointF at = satir.topLeft();
    for (QRectF *r : {&y.gonderen, &y.balon, &y.icerik, &y.alt, &y.indir, &y.oynat, &y.dosya})
        if (!r->isNull()) r->translate(at);
    return y;
}

} // namespace

// Voice notes are not counted, so they get no download icon.
bool MesajBalonu::medyaMi(MesajTipi tip)
{
    return tip == MesajTipi::resim || tip == MesajTipi::video || tip == MesajTipi::pdf || tip == MesajTipi::dosya;
}

QString MesajBalonu::kategori(MesajTipi tip)
{
    switch (tip) {
    case MesajTipi::resim: return QStringLiteral("resim");
    case MesajTipi::video: return QStringLiteral("video");
    case MesajTipi::pdf: return QStringLiteral("pdf");
    default: return QStringLiteral("dosya");
    }
}

// Small files round down to nothing: 10,240 bytes read "0.0 MB".
QString MesajBalonu::boyutMetni(qint64 bayt)
{
    return QString::number(double(bayt) / 1024.0 / 1024.0, 'f', 1) + QStringLiteral(" MB");
}

MesajBalonu::Icerik MesajBalonu::icerik() const
{
    Icerik i;
    const Mesaj &m = mesaj;
    // Only others' messages with a non-empty name get the line. boya relies on this when it reads
    // gonderenAd.
    if (!benim && gonderenAd && !gonderenAd->isEmpty())
        i.gonderenSatiri = *gonderenAd + QStringLiteral(" · ") + MesajlasmaRol::etiketOf(m.gonderen_rol);
    if (m.created_at)
        i.saat = m.created_at->toLocalTime().toString(QStringLiteral("HH:mm"));
    // The sender line and the time are already set and stay; the early return leaves out the read
    // mark, download and delete.
    if (m.silindi) {
        i.metin = QStringLiteral("Bu mesaj silindi");
        return i;
    }
    i.silinebilir = benim;
    i.indirilebilir = medyaMi(m.mesaj_tipi);
    // Read once the other side's last read id reaches this message: for id 42, a value of 41 gives
    // one tick and 42 gives two.
    if (benim)
        i.okundu = karsiSonOkunan < m.id ? Okundu::tek : Okundu::cift;
    switch (m.mesaj_tipi) {
    case MesajTipi::metin:
    case MesajTipi::sistem: i.metin = m.icerik.value_or(QString()); break;
    case MesajTipi::pdf:
    case MesajTipi::dosya: {
        const QString etiket = m.mesaj_tipi == MesajTipi::pdf ? QStringLiteral("PDF") : QStringLiteral("Dosya");
        i.dosyaAdi = withoutDirectionMarks(m.dosya_adi.value_or(etiket));
        if (m.dosya_boyut)
            i.dosyaAlt = etiket + QStringLiteral(" · ") + boyutMetni(*m.dosya_boyut);
        break;
    }
    case MesajTipi::resim: i.metin = QStringLiteral("Fotoğraf"); break;
    case MesajTipi::video: i.metin = QStringLiteral("Video"); break;
    // The length is stored in seconds and passed on in milliseconds; a missing one counts as 0.
    case MesajTipi::ses: i.metin = SesOynatici::fmt(m.ses_sure_sn.value_or(0) * 1000); break;
    }
    return i;
}

// Joins the non-empty parts of icerik() with commas, so an own text that was read becomes "Sen,
// Merhaba, 14:05, okundu". Others without a name are announced by their role.
QString MesajBalonu::okunan() const
{
    const Icerik i = icerik();
    QStringList parts;
    parts << (benim ? QStringLiteral("Sen") : (i.gonderenSatiri.isEmpty() ? MesajlasmaRol::etiketOf(mesaj.gonderen_rol) : i.gonderenSatiri));
    if (!i.metin.isEmpty()) parts << i.metin;
    if (!i.dosyaAdi.isEmpty()) parts << i.dosyaAdi;
    if (!i.dosyaAlt.isEmpty()) parts << i.dosyaAlt;
    if (!i.saat.isEmpty()) parts << i.saat;
    if (i.okundu == Okundu::tek) parts << QStringLiteral("iletildi");
    if (i.okundu == Okundu::cift) parts << QStringLiteral("okundu");
    return parts.join(QStringLiteral(", "));
}

// The bubble's bottom already includes the space above it and any sender line, so only the space
// below is added. Rounding up keeps the last pixel row inside: a bubble 54 high without sender
// line gives 3 + 54 + 3 = 60.
int MesajBalonu::yukseklik(int genislik, int pencereGenisligi) const
{
    return int(std::ceil(hazirla(*this, genislik, pencereGenisligi).y.balon.bottom() + kSatirBosluk));
}

MesajBalonu::Bolge MesajBalonu::klavyeBolgesi() const
{
    if (mesaj.silindi)
        return Bolge::yok;
    switch (mesaj.mesaj_tipi) {
    case MesajTipi::ses: return Bolge::oynat;
    case MesajTipi::video: return Bolge::video;
    case MesajTipi::pdf:
    case MesajTipi::dosya: return Bolge::dosya;
    case MesajTipi::resim: return Bolge::indir;
    case MesajTipi::metin:
    case MesajTipi::sistem: break;
    }
    return Bolge::yok;
}

MesajBalonu::Bolge MesajBalonu::bolgeAt(const QRectF &satir, int pencereGenisligi, const QPointF &pos) const
{
    const Yerlesim y = yerlesimOf(hazirla(*this, int(satir.width()), pencereGenisligi), satir);
    // Tested first and enlarged by 4 on each side, which makes the 16 pixel icon a 24 pixel
    // target. It reaches 2 pixels into the content above, and there the download wins.
    if (!y.indir.isEmpty() && y.indir.adjusted(-4, -4, 4, 4).contains(pos)) return Bolge::indir;
    if (!y.oynat.isEmpty() && y.oynat.contains(pos))
        return mesaj.mesaj_tipi == MesajTipi::ses ? Bolge::oynat : Bolge::video;
    if (!y.dosya.isEmpty() && y.dosya.contains(pos)) return Bolge::dosya;
    return Bolge::yok;
}

// The row must have the width that yukseklik was given, or the bubble will not fit its height. The
// player may be null; voice notes then look stopped.
void MesajBalonu::boya(QPainter &p, const QRectF &satir, int pencereGenisligi, const AppThemeContext &t,
                       const SesOynatici *oynatici) const
{
    const Hazir &hazir = hazirla(*this, int(satir.width()), pencereGenisligi);
    const Yerlesim y = yerlesimOf(hazir, satir);
    const Icerik &bilgi = hazir.bilgi;
    const QColor renk = MesajlasmaRol::renkOf(mesaj.gonderen_rol);
    const QColor yazi = benim ? QColor(Qt::white) : t.colors().textPrimary;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    // Name and role are drawn separately because their weight and opacity differ. The dot takes 6,
    // the name starts at 10, and the role follows 4 after the measured name.
    if (!y.gonderen.isEmpty()) {
        p.setPen(Qt::NoPen);
        p.setBrush(renk);
        p.drawEllipse(QRectF(y.gonderen.left(), y.gonderen.center().y() - 3, 6, 6));
        QFont ad = kucukFont(700);
        p.setFont(ad);
        p.setPen(renk);
        const QString isim = *gonderenAd;
        const double wAd = QFontMetricsF(ad).horizontalAdvance(isim);
        p.drawText(y.gonderen.adjusted(10, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, isim);
        p.setFont(kucukFont());
        p.setPen(alfa(renk, 0.7));
        p.drawText(y.gonderen.adjusted(10 + wAd + 4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("· ") + MesajlasmaRol::etiketOf(mesaj.gonderen_rol));
    }

    const QPainterPath yol = balonYolu(y.balon, benim);
    // Own bubbles are filled with the full role colour, which is why their text is white; others
    // get a 10% tint and a thin outline under the theme's text colour.
    if (benim) {
        p.fillPath(yol, renk);
    } else {
        p.fillPath(yol, alfa(renk, 0.10));
        p.setPen(QPen(alfa(renk, 0.35), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(yol);
    }

    const QRectF ic = y.icerik;
    if (mesaj.silindi) {
        p.setPen(alfa(yazi, 0.7));
        AppIcons::paint(p, QRectF(ic.left(), ic.top(), 16, ic.height()), MesajIcons::yasak, alfa(yazi, 0.7), 13);
        p.setFont(silinmisFont());
        p.drawText(ic.adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, bilgi.metin);
    } else {
        switch (mesaj.mesaj_tipi) {
        case MesajTipi::metin:
        case MesajTipi::sistem:
            p.setPen(yazi);
            metinDuzeni(hazir).draw(&p, ic.topLeft());
            break;
        case MesajTipi::resim: {
            QPainterPath clip;
            clip.addRoundedRect(ic, 10, 10);
            const QString url = mesaj.dosyaAdresi();
            auto &cache = NetworkImageCache::instance();
            const QUrl u(url);
            // Painting only looks in the image cache and never waits; a picture not there yet is
            // requested below and a placeholder is drawn.
            const QImage img = url.isEmpty() ? QImage() : cache.cached(u);
            if (!img.isNull()) {
                p.save();
                p.setClipPath(clip);
                // Scales the picture to cover the box and centres it, with the clip cutting off
                // the excess. An 800 x 600 picture in a 240 x 160 box becomes 240 x 180 and loses
                // 10 at the top and bottom.
                const QSizeF s = QSizeF(img.size()).scaled(ic.size(), Qt::KeepAspectRatioByExpanding);
                p.drawImage(QRectF(ic.center() - QPointF(s.width() / 2, s.height() / 2), s), img);
                p.restore();
            } else {
                p.fillPath(clip, alfa(yazi, 0.12));
                // A missing address counts as failed. Failed and loading pictures are not
                // requested again, so repeated paints don't start the same download twice.
                const bool failed = url.isEmpty() || cache.hasFailed(u);
                if (!failed && !cache.isLoading(u))
                    cache.request(u);
                AppIcons::paint(p, ic, failed ? MesajIcons::resim : 0xE10D, alfa(yazi, 0.8), failed ? 28 : 16);
            }
            break;
        }
        case MesajTipi::video:
            if (!y.oynat.isEmpty()) {
                QPainterPath box;
                box.addRoundedRect(ic, 10, 10);
                p.fillPath(box, withAlpha8(t.colors().shadow, 90));
                p.setPen(Qt::NoPen);
                p.setBrush(withAlpha8(t.colors().onPrimary, 61));
                p.drawEllipse(QRectF(ic.center() - QPointF(22, 22), QSizeF(44, 44)));
                AppIcons::paint(p, ic, MesajIcons::oynat, Qt::white, 22);
            }
            break;
        case MesajTipi::pdf:
        case MesajTipi::dosya: {
            const QRectF kare(ic.left(), ic.top(), 38, 38);
            QPainterPath kp;
            kp.addRoundedRect(kare, 10, 10);
            p.fillPath(kp, alfa(yazi, 0.15));
            AppIcons::paint(p, kare, mesaj.mesaj_tipi == MesajTipi::pdf ? MesajIcons::belge : MesajIcons::dosya, yazi, 16);
            const QRectF metin(kare.right() + 10, ic.top(), std::min(200.0, ic.width() - 48), 38);
            QFont ad = AppFonts::ui(13, 700);
            p.setFont(ad);
            p.setPen(yazi);
            const QString adMetin = AppText::elided(QFontMetricsF(ad), bilgi.dosyaAdi, metin.width());
            // Without a size the name is centred in the row; otherwise it sits in the upper 19
            // pixels and the size line starts at 21.
            if (bilgi.dosyaAlt.isEmpty()) {
                p.drawText(metin, Qt::AlignLeft | Qt::AlignVCenter, adMetin);
            } else {
                p.drawText(metin.adjusted(0, 0, 0, -19), Qt::AlignLeft | Qt::AlignBottom, adMetin);
                p.setFont(kucukFont());
                p.setPen(alfa(yazi, 0.8));
                p.drawText(metin.adjusted(0, 21, 0, 0), Qt::AlignLeft | Qt::AlignTop, bilgi.dosyaAlt);
            }
            break;
        }
        case MesajTipi::ses: {
            // The player is matched by address, so only the row whose voice note it holds shows
            // progress and the running time; the others show an empty bar and the full length.
            const bool bu = oynatici && oynatici->url() == mesaj.dosyaAdresi();
            const bool caliyor = bu && oynatici->caliyor();
            const QRectF dugme = y.oynat;
            p.setPen(QPen(alfa(Qt::white, 0.54), 1));
            p.setBrush(benim ? alfa(Qt::white, 0.24) : alfa(renk, 0.24));
            p.drawEllipse(dugme);
            AppIcons::paint(p, dugme, caliyor ? MesajIcons::duraklat : MesajIcons::oynat, yazi, 16);
            const QRectF cubuk(dugme.right() + 10, ic.top() + 10, ic.width() - 48, 4);
            QPainterPath arka;
            arka.addRoundedRect(cubuk, 2, 2);
            p.fillPath(arka, alfa(yazi, 0.24));
            const double oran = bu ? oynatici->ilerleme() : 0;
            if (oran > 0) {
                QPainterPath on;
                on.addRoundedRect(QRectF(cubuk.topLeft(), QSizeF(cubuk.width() * oran, 4)), 2, 2);
                p.fillPath(on, yazi);
            }
            p.setPen(yazi);
            p.setFont(kucukFont());
            p.drawText(QRectF(cubuk.left(), cubuk.bottom() + 4, cubuk.width(), 16), Qt::AlignLeft | Qt::AlignTop,
                       bu ? oynatici->zamanMetni() : bilgi.metin);
            break;
        }
        }
    }

    // Footer: download, time, read mark.
    double x = y.alt.left();
    if (!y.indir.isEmpty()) {
        AppIcons::paint(p, y.indir, MesajIcons::indir, alfa(yazi, 0.75), 14);
        x = y.indir.right() + 4;
    }
    p.setFont(kucukFont());
    p.setPen(alfa(yazi, 0.6));
    // The time gets what is left between the download icon and the read mark. On own messages it
    // is pushed right, next to the mark, and on others' to the left.
    const QRectF saat(x, y.alt.top(), y.alt.right() - x - (bilgi.okundu != Okundu::yok ? 20 : 0), kAltH);
    p.drawText(saat, (benim ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, bilgi.saat);
    if (bilgi.okundu != Okundu::yok) {
        const QRectF tik(y.alt.right() - 16, y.alt.top(), 16, kAltH);
        const bool cift = bilgi.okundu == Okundu::cift;
        AppIcons::paint(p, tik, cift ? MesajIcons::ciftTik : MesajIcons::tik,
                        cift ? t.colors().info.shade300 : alfa(yazi, 0.6), 14);
    }
    p.restore();
}
