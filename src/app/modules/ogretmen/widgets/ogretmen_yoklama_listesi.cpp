/*
 * Paints the attendance rows and turns clicks and keys on them into changes of status, late
 * minutes and note. A single layout function, yerlesim, gives the geometry for measuring,
 * painting, hit testing, screen reader parts and the line editor, so what is drawn and what reacts
 * stay at the same place. Input handlers write to the controller and not to the rows. The
 * controller's collections then drive an effect, which calls durumlariUygula to copy the
 * differences back into the rows. After construction that is the path by which a row's state
 * changes.
 */
#include "app/modules/ogretmen/widgets/ogretmen_yoklama_listesi.h"

#include "app/core/format/app_format.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/list/app_row_editor.h"
#include "app/core/ui/list/row_chips.h"
#include "app/core/ui/row_bands.h"
#include "app/modules/ogretmen/controllers/ogretmen_yoklama_controller.h"
#include "app/modules/ortak/widgets/yoklama_renkleri.h"
#include "platform/reactive/reactive_widget.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace {

using C = OgretmenYoklamaController;

constexpr int kAra = 8;        // between two rows
constexpr int kYatay = 12;     // the card's side padding
constexpr int kDikey = 10;     // its top and bottom padding
constexpr int kBosluk = 8;     // between the parts of a row
constexpr int kCipYuksek = 34;
constexpr int kAlanYuksek = 34;
constexpr int kDakikaGenis = 88;

// Shared by olculer, which measures the labels, and satirCiz, which draws them. A different font
// in one of the two would make the labels miss the widths reserved for them.
QFont cipFontu(const AppThemeContext &t) { return t.text().labelMedium.withWeight(700).font(); }
TextStyle adStili(const AppThemeContext &t) { return t.text().bodyMedium.withWeight(700).withColor(t.colors().textPrimary); }
TextStyle rozetStili(const AppThemeContext &t) { return t.text().labelSmall.withWeight(700).withColor(Qt::white); }
TextStyle alanStili(const AppThemeContext &t) { return t.text().bodyMedium.withColor(t.colors().textPrimary); }
TextStyle notStili(const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().textSecondary); }

bool dakikaVar(const YoklamaSatiri &s) { return s.durum == YoklamaDurum::gec; }
// An unmarked row has no note field, and the test of the optional must come first because the
// status is dereferenced after it.
bool notVar(const YoklamaSatiri &s) { return s.durum && C::notAlaniVar(*s.durum); }

// What every row measures alike (chip and badge sizes), measured once per theme and text size:
// a class's rows are measured on every layout.
struct Olculer {
    // What the sizes follow (a theme's address alone may be reused by a later theme).
    const AppThemeData *tema = nullptr;
    double olcek = 0, cipBoyu = 0, rozetBoyu = 0;
    QString aile;
    QList<int> cipler;
    // Filled in the order of yoklamaDurumlari but read in yerlesim by the status's enum value, so
    // the enum and that array must keep the same order.
    std::array<int, yoklamaDurumlari.size()> rozetler{};
    int rozetYuksek = 0;
};

// Returns a reference to one shared object that a call with another theme or text scale
// overwrites. Use the values within the current layout and don't keep the reference.
const Olculer &olculer(const AppThemeContext &t)
{
    static Olculer o;
    const TextStyle &cs = t.text().labelMedium, &rs = t.text().labelSmall;
    if (o.tema == &t.theme() && o.olcek == t.textScale() && o.cipBoyu == cs.size && o.rozetBoyu == rs.size && o.aile == cs.family)
        return o;
    o.tema = &t.theme();
    o.olcek = t.textScale();
    o.cipBoyu = cs.size;
    o.rozetBoyu = rs.size;
    o.aile = cs.family;
    // The chip widths are appended, so without this the list would grow at each new measurement
    // and place extra chips. The badge array is overwritten in place.
    o.cipler.clear();
    const QFontMetrics cfm(cipFontu(t));
    const QFontMetrics rfm(rozetStili(t).font());
    for (std::size_t i = 0; i < yoklamaDurumlari.size(); ++i) {
        // Must agree with the offsets in satirCiz. A label 40 px wide gives a chip of 84; painting
        // insets it to 82, starts the text 30 in and stops 8 before the end, which leaves 44 px
        // for the 40.
        o.cipler.append(cfm.horizontalAdvance(etiket(yoklamaDurumlari[i])) + 16 + 14 + 14);
        // The 30 px are the 22 before the badge's text, where the icon sits, and the 8 after it,
        // as satirCiz paints them.
        o.rozetler[i] = rfm.horizontalAdvance(etiket(yoklamaDurumlari[i])) + 30;
    }
    o.rozetYuksek = int(std::ceil(rozetStili(t).lineHeight())) + 6;
    return o;
}

// Where everything of a row goes inside `rect` (the row, its gap below included).
struct Yerlesim {
    QRect kart;
    QRect avatar;
    QRect ad;
    // Null while the row has no status, as the two minute rectangles and the note are when their
    // field is not shown. A null rectangle contains no point, so hit tests need no separate check.
    QRect rozet;
    QList<QRect> cipler;
    QRect dakika;
    QRect dakikaYazi;
    QRect not_;
    int yukseklik = 0;
};

// Works downwards: `top` is where the next part starts, and each part adds its height and a gap.
// Only the left, top and width of `rect` are read, so the height can be asked for before the row
// has one.
Yerlesim yerlesim(const YoklamaSatiri &s, const QRect &rect, const AppThemeContext &t)
{
    Yerlesim y;
    const int x = rect.left() + kYatay;
    // Keeps the width positive when the list is narrower than the two side paddings, as it can be
    // before its first real layout.
    const int w = std::max(1, rect.width() - 2 * kYatay);
    int top = rect.top() + kDikey;
    y.avatar = QRect(x, top, 32, 32);
    const Olculer &o = olculer(t);
    if (s.durum) {
        const int bw = o.rozetler[std::size_t(*s.durum)];
        const int bh = o.rozetYuksek;
        y.rozet = QRect(x + w - bw, y.avatar.center().y() - bh / 2, bw, bh);
    }
    // The name starts after the 32 px avatar and a gap of 8, and ends 8 px before the badge or,
    // without one, at the padding. With x = 12, w = 336 and a badge of 70, the badge starts at 278
    // and the name gets 278 - 8 - 52 = 218 px.
    y.ad = QRect(x + 40, top, (y.rozet.isNull() ? x + w : y.rozet.left() - 8) - (x + 40), 32);
    top += 32 + kBosluk;
    y.cipler = RowChips::place(o.cipler, x, top, w, kCipYuksek, 6);
    // Takes the height from the chips as placed, so that the fields below move with the strip.
    top += RowChips::stripHeight(y.cipler, top) + kBosluk;
    if (dakikaVar(s)) {
        y.dakika = QRect(x, top, kDakikaGenis, kAlanYuksek);
        y.dakikaYazi = QRect(x + kDakikaGenis + 8, top, std::max(0, w - kDakikaGenis - 8), kAlanYuksek);
        top += kAlanYuksek + kBosluk;
    }
    if (notVar(s)) {
        y.not_ = QRect(x, top, w, kAlanYuksek);
        top += kAlanYuksek + kBosluk;
    }
    // The last part has added a gap that nothing follows, so it is taken off before the bottom
    // padding. For a late row at top 0 with a 34 px chip strip, `top` goes 10, 50, 92, 134; the
    // card ends at 136 and the row is 144 high with kAra.
    const int bottom = top - kBosluk + kDikey;
    y.kart = QRect(rect.left(), rect.top(), rect.width(), bottom - rect.top());
    y.yukseklik = bottom - rect.top() + kAra;
    return y;
}

void alanCiz(QPainter &p, const QRect &r, const QString &metin, const QString &ipucu, const AppThemeContext &t)
{
    QPainterPath path;
    // The half pixel inset puts the centre of the 1 px pen inside the edge, so the border stays
    // within the field's rectangle.
    path.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.fillPath(path, t.colors().surface);
    p.setPen(QPen(t.colors().border, 1));
    p.drawPath(path);
    const TextStyle st = alanStili(t);
    p.setFont(st.font());
    p.setPen(metin.isEmpty() ? t.colors().textTertiary : st.color);
    const QRect in = r.adjusted(10, 0, -10, 0);
    p.drawText(in, Qt::AlignVCenter | Qt::AlignLeft, p.fontMetrics().elidedText(metin.isEmpty() ? ipucu : metin, Qt::ElideRight, in.width()));
}

void satirCiz(QPainter &p, const ListRowPaint &st, const YoklamaSatiri &s)
{
    const AppThemeContext &t = st.theme;
    const Yerlesim y = yerlesim(s, st.rect, t);
    const QRectF kart = QRectF(y.kart).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(kart, t.radius().md, t.radius().md);
    // The area is wider than the card because the 2 px focus border, centred half a pixel inside
    // the edge, reaches half a pixel outside it.
    paintInRowBands(p, y.kart.adjusted(-2, -2, 2, 2), [&] {
        p.fillPath(path, t.colors().surface);
        // Focus wins over the status colour, and the status colour over the plain border.
        p.setPen(QPen(st.focused ? t.colors().primary.shade500 : s.durum ? withAlpha(gradient(*s.durum)[0], 0.38) : t.colors().border,
                      st.focused ? 2 : 1.2));
        p.drawPath(path);
    });

    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(t.colors().primary.shade500, 0.15));
    p.drawEllipse(y.avatar);
    p.setFont(t.text().labelLarge.withWeight(800).font());
    p.setPen(t.colors().primary.shade600);
    p.drawText(y.avatar, Qt::AlignCenter, s.bas);

    const TextStyle ad = adStili(t);
    p.setFont(ad.font());
    p.setPen(ad.color);
    p.drawText(y.ad, Qt::AlignVCenter | Qt::AlignLeft, p.fontMetrics().elidedText(s.ad, Qt::ElideRight, y.ad.width()));

    if (s.durum) {
        const QRectF b(y.rozet);
        QPainterPath bp;
        bp.addRoundedRect(b, b.height() / 2, b.height() / 2);
        const auto g = gradient(*s.durum);
        QLinearGradient lg(b.topLeft(), b.topRight());
        lg.setColorAt(0, g[0]);
        lg.setColorAt(1, g[1]);
        p.fillPath(bp, lg);
        AppIcons::paint(p, QRectF(b.left() + 6, b.center().y() - 6, 12, 12), OgretmenYoklamaListesi::durumIkon(*s.durum), Qt::white, 12);
        p.setFont(rozetStili(t).font());
        p.setPen(Qt::white);
        p.drawText(b.adjusted(22, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, etiket(*s.durum));
    }

    p.setFont(cipFontu(t));
    for (int i = 0; i < y.cipler.size(); ++i) {
        const YoklamaDurum d = yoklamaDurumlari[std::size_t(i)];
        const QRectF r = QRectF(y.cipler[i]).adjusted(1, 1, -1, -1);
        QPainterPath cp;
        cp.addRoundedRect(r, r.height() / 2, r.height() / 2);
        const auto g = gradient(d);
        // An empty optional equals no status, so an unmarked row paints all its chips as
        // unselected.
        const bool on = s.durum == d;
        const bool uzerinde = st.hovered && y.cipler[i].contains(st.mouse);
        if (on) {
            QLinearGradient lg(r.topLeft(), r.topRight());
            lg.setColorAt(0, g[0]);
            lg.setColorAt(1, g[1]);
            p.fillPath(cp, lg);
        } else {
            p.fillPath(cp, uzerinde ? withAlpha(g[0], st.pressed ? 0.16 : 0.08) : t.colors().surface);
            p.setPen(QPen(t.colors().border, 1));
            // The brush still holds the avatar's tint from above; drawPath would fill the chip
            // with it.
            p.setBrush(Qt::NoBrush);
            p.drawPath(cp);
        }
        const QColor fg = on ? QColor(Qt::white) : t.colors().textSecondary;
        AppIcons::paint(p, QRectF(r.left() + 10, r.center().y() - 7, 14, 14), OgretmenYoklamaListesi::durumIkon(d), on ? fg : g[0], 14);
        p.setFont(cipFontu(t));
        p.setPen(fg);
        p.drawText(r.adjusted(30, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, etiket(d));
    }

    if (!y.dakika.isNull()) {
        // A missing or zero minute count shows the hint instead of a number. The description and
        // the editor's starting text use the same test.
        alanCiz(p, y.dakika, s.gec && *s.gec >= 1 ? QString::number(*s.gec) : QString(), QStringLiteral("dk"), t);
        const TextStyle n = notStili(t);
        p.setFont(n.font());
        p.setPen(n.color);
        p.drawText(y.dakikaYazi, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("dakika geç geldi (opsiyonel)"));
    }
    if (!y.not_.isNull()) alanCiz(p, y.not_, s.aciklama, QStringLiteral("Açıklama (opsiyonel)…"), t);
}

// Builds the text read out for a row, leaving out parts without content. An unmarked row gives
// "İşaretlenmedi" and then the key help.
QString aciklamaMetni(const YoklamaSatiri &s)
{
    QStringList parts;
    parts << (s.durum ? QStringLiteral("Durum: ") + etiket(*s.durum) : QStringLiteral("İşaretlenmedi"));
    if (dakikaVar(s) && s.gec && *s.gec >= 1) parts << QString::number(*s.gec) + QStringLiteral(" dakika geç");
    if (notVar(s) && !s.aciklama.isEmpty()) parts << s.aciklama;
    // Fixed text: its order has to follow yoklamaDurumlari, since the number keys pick a status by
    // its position there.
    parts << QStringLiteral("1–5: Geldi, Gelmedi, Geç, İzinli, Hasta");
    return parts.join(QStringLiteral(". "));
}

ListRowKit<YoklamaSatiri> kit()
{
    ListRowKit<YoklamaSatiri> k;
    k.height = [](const YoklamaSatiri &s, int width, const AppThemeContext &t) { return yerlesim(s, QRect(0, 0, width, 0), t).yukseklik; };
    k.paint = &satirCiz;
    k.name = [](const YoklamaSatiri &s) { return s.ad; };
    k.description = &aciklamaMetni;
    // A click acts on a chip or a field only; the rest of the card is not a control.
    k.hit = [](const YoklamaSatiri &s, const QRect &rect, const QPoint &pos, const AppThemeContext &t) {
        const Yerlesim y = yerlesim(s, rect, t);
        return RowChips::at(y.cipler, pos) >= 0 || y.dakika.contains(pos) || y.not_.contains(pos);
    };
    // Each status chip a radio button of the row to a screen reader; its key is the one the
    // row takes for it.
    k.parts = [](const YoklamaSatiri &s, const QRect &rect, const AppThemeContext &t) {
        const Yerlesim y = yerlesim(s, rect, t);
        QList<ListRowPart> out;
        for (int i = 0; i < y.cipler.size(); ++i) {
            const YoklamaDurum d = yoklamaDurumlari[std::size_t(i)];
            // The part's position in this list is what onPartPressed gets back as its index, and
            // the key i + 1 is the one tus maps to the same status.
            out.append({etiket(d), y.cipler[i], s.durum == d, QString::number(i + 1)});
        }
        return out;
    };
    // satirCiz already shows the focus with the card's thicker border.
    k.ownFocusRing = true;
    return k;
}

// Fills only what comes from the child; the constructor adds status, note and minutes. A blank
// name gives "?" as the initial.
YoklamaSatiri satirYap(const CocukModel &c)
{
    YoklamaSatiri s;
    s.id = c.id();
    s.ad = c.fullName();
    const QString trimmed = s.ad.trimmed();
    s.bas = trimmed.isEmpty() ? QStringLiteral("?") : AppFormat::upper(trimmed.left(1));
    return s;
}

} // namespace

char32_t OgretmenYoklamaListesi::durumIkon(YoklamaDurum d)
{
    switch (d) {
    case YoklamaDurum::var_: return Lucide::circleCheck;
    case YoklamaDurum::yok: return Lucide::circleX;
    case YoklamaDurum::gec: return Lucide::clock;
    case YoklamaDurum::izinli: return Lucide::calendarX;
    case YoklamaDurum::hasta: return Lucide::heart;
    }
    // Reached only by a value outside the enumerators above.
    return Lucide::circle;
}


OgretmenYoklamaListesi::OgretmenYoklamaListesi(OgretmenYoklamaController &c, const QList<CocukModel> &cocuklar, QWidget *parent)
    : AppPageList<YoklamaSatiri>(kit(), parent), m_c(c)
{
    setObjectName(QStringLiteral("yoklamaSatirlari"));
    setAccessibleName(QStringLiteral("Çocuklar"));
    QList<YoklamaSatiri> rows;
    rows.reserve(cocuklar.size());
    const auto &sec = c.secimler.peek();
    const auto &acik = c.aciklamalar.peek();
    const auto &gec = c.gecDakikalar.peek();
    for (const CocukModel &k : cocuklar) {
        // The size before the append is the index this row will get. The map is filled only here,
        // so the rows must keep their order; with a repeated id the later row wins.
        m_satir.insert(k.id(), int(rows.size()));
        YoklamaSatiri s = satirYap(k);
        // Built with their state: one model reset, not one change per marked row.
        if (const auto d = sec.constFind(s.id); d != sec.constEnd()) s.durum = *d;
        s.aciklama = acik.value(s.id);
        s.gec = gec.value(s.id);
        rows.append(std::move(s));
    }
    replaceAll(std::move(rows));
    m_duzenleyici = new AppRowEditor(this);
    // A status change can add or remove a field and so shift the rows below; an open editor has to
    // move with its row.
    afterLayout([this] { m_duzenleyici->follow(); });
    onActivated([this](int row, const YoklamaSatiri &) { tikla(row); });
    onPartPressed([this](int, int part, const YoklamaSatiri &s) {
        if (part >= 0 && part < int(yoklamaDurumlari.size())) m_c.durumSec(s.id, yoklamaDurumlari[std::size_t(part)]);
    });
    takeKeys([this](QKeyEvent *e) { return tus(e); });
    // The three calls are made for the effect's tracking, as durumlariUygula itself reads with
    // peek. A run without differences updates no row.
    effect(this, [this] {
        m_c.secimler();
        m_c.aciklamalar();
        m_c.gecDakikalar();
        durumlariUygula();
    });
}

int OgretmenYoklamaListesi::satirOf(qint64 id) const { return m_satir.value(id, -1); }

QRect OgretmenYoklamaListesi::cipAlani(int row, YoklamaDurum durum) const
{
    if (row < 0 || row >= count()) return {};
    const Yerlesim y = yerlesim(this->row(row), rowRect(row), AppThemeContext(this));
    const auto i = std::find(yoklamaDurumlari.begin(), yoklamaDurumlari.end(), durum) - yoklamaDurumlari.begin();
    // A status not found gives an index past the end, for which value() returns a null rectangle.
    return y.cipler.value(int(i));
}

QRect OgretmenYoklamaListesi::dakikaAlani(int row) const
{
    if (row < 0 || row >= count()) return {};
    return yerlesim(this->row(row), rowRect(row), AppThemeContext(this)).dakika;
}

QRect OgretmenYoklamaListesi::notAlani(int row) const
{
    if (row < 0 || row >= count()) return {};
    return yerlesim(this->row(row), rowRect(row), AppThemeContext(this)).not_;
}

void OgretmenYoklamaListesi::durumlariUygula()
{
    const auto &sec = m_c.secimler.peek();
    const auto &acik = m_c.aciklamalar.peek();
    const auto &gec = m_c.gecDakikalar.peek();
    // Only the rows whose state changed are repainted (and measured again).
    for (int i = 0; i < count(); ++i) {
        const YoklamaSatiri &old = row(i);
        const auto d = sec.constFind(old.id);
        // No entry in the controller means no mark, so a status removed there is also cleared in
        // the row.
        const std::optional<YoklamaDurum> durum = d == sec.constEnd() ? std::nullopt : std::optional<YoklamaDurum>(*d);
        const QString aciklama = acik.value(old.id);
        const std::optional<int> dakika = gec.value(old.id);
        if (old.durum == durum && old.aciklama == aciklama && old.gec == dakika) continue;
        // Works on a copy, because `old` refers to the list's own row, which updateRow replaces.
        YoklamaSatiri s = old;
        s.durum = durum;
        s.aciklama = aciklama;
        s.gec = dakika;
        updateRow(i, std::move(s));
    }
}

void OgretmenYoklamaListesi::alaniAc(int row, bool not_)
{
    if (row < 0 || row >= count()) return;
    const YoklamaSatiri &s = this->row(row);
    const qint64 id = s.id;
    AppRowEditor::Field alan;
    // Looks the row up by the child's id each time it is called, as the callback outlives this
    // function and the field can move meanwhile.
    alan.place = [this, id, not_] {
        const int r = satirOf(id);
        return not_ ? notAlani(r) : dakikaAlani(r);
    };
    if (not_) {
        alan.text = s.aciklama;
        alan.hint = QStringLiteral("Açıklama (opsiyonel)…");
        alan.name = QStringLiteral("Açıklama");
        alan.edited = [this, id](const QString &text) { m_c.aciklamaGuncelle(id, text); };
    } else {
        alan.text = s.gec && *s.gec >= 1 ? QString::number(*s.gec) : QString();
        alan.hint = QStringLiteral("dk");
        alan.name = QStringLiteral("Geç kalınan dakika");
        alan.maxLength = 4;
        alan.edited = [this, id](const QString &text) { m_c.gecDakikaGuncelle(id, C::dakikaOku(text)); };
    }
    setCurrentRow(row);
    m_duzenleyici->open(std::move(alan));
}

void OgretmenYoklamaListesi::tikla(int row)
{
    const QPoint pos = lastClick();
    const Yerlesim y = yerlesim(this->row(row), rowRect(row), AppThemeContext(this));
    // Uses the same layout as the kit's hit test. A click on a chip selects its status and opens
    // no field.
    const int cip = RowChips::at(y.cipler, pos);
    if (cip >= 0) {
        setCurrentRow(row);
        m_c.durumSec(this->row(row).id, yoklamaDurumlari[std::size_t(cip)]);
        return;
    }
    if (y.dakika.contains(pos)) alaniAc(row, false);
    else if (y.not_.contains(pos)) alaniAc(row, true);
}

// Returns true when the key is used up here and false to leave it to the list. Combinations with
// Ctrl or Alt are left to it.
bool OgretmenYoklamaListesi::tus(QKeyEvent *e)
{
    const int row = currentRow();
    if (row < 0 || row >= count() || e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const YoklamaSatiri &s = this->row(row);
    const int k = e->key();
    if (k >= Qt::Key_1 && k <= Qt::Key_5) {
        m_c.durumSec(s.id, yoklamaDurumlari[std::size_t(k - Qt::Key_1)]);
        return true;
    }
    if (k == Qt::Key_Left || k == Qt::Key_Right) {
        // From the controller's status: the row shows a change a turn later.
        const int n = int(yoklamaDurumlari.size());
        const auto &sec = m_c.secimler.peek();
        const auto d = sec.constFind(s.id);
        // An unmarked row starts just outside the range: with five statuses, Right goes from -1 to
        // 0, the first, and Left from 5 to 4, the last. The clamp below stops at the ends instead
        // of wrapping round.
        int i = d != sec.constEnd() ? int(std::find(yoklamaDurumlari.begin(), yoklamaDurumlari.end(), *d) - yoklamaDurumlari.begin())
                                    : (k == Qt::Key_Right ? -1 : n);
        i = std::clamp(i + (k == Qt::Key_Right ? 1 : -1), 0, n - 1);
        m_c.durumSec(s.id, yoklamaDurumlari[std::size_t(i)]);
        return true;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space || k == Qt::Key_F2) {
        // Brings the rows up to date at once, since the effect may not have run yet: pressing 3
        // and then Enter quickly would otherwise still see the old status and open the wrong field
        // or none. The row is read again below because this call may have replaced it.
        durumlariUygula();
        if (dakikaVar(this->row(row))) alaniAc(row, false);
        else if (notVar(this->row(row))) alaniAc(row, true);
        return true;
    }
    return false;
}
