/*
 * Turns a paged list of posts into a scrolling feed of painted rows, with a divider above each run
 * of posts from one day. State changes reach sync(), which picks the spinner, the empty page or
 * the list, rebuilds the rows and then updates the footer and the buttons over the current card.
 * Row height, painting, mouse hits and button places all come from one calculation,
 * AkisCard::layout, so a change there moves them together. Taps, likes, refreshes and further
 * pages go out through the callbacks the owner gave; the feed itself changes no post. A small
 * helper at the end builds the input row for writing a comment.
 */
#include "app/core/theme/color_scale.h"
#include "app/core/theme/role_color_scheme.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/ortak/widgets/akis_feed.h"

#include "app/core/page/page_refresh.h"
#include "app/core/theme/app_elevation.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/network_image.h"
#include "app/records/ortak/model_okuma.h"
#include "platform/log/dev_log.h"
#include "platform/reactive/reactive_widget.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QTextLayout>
#include <QTimer>
#include <QWheelEvent>

// A button over a counter painted on the current card: it draws only the keyboard's focus ring
// (the card paints the rest) and presses with Enter as with Space.
class AkisSayacButonu : public QAbstractButton {
public:
    // Takes focus by Tab as well as by click, which is what lets the keyboard reach a count that
    // is otherwise just paint on the card.
    explicit AkisSayacButonu(QWidget *parent) : QAbstractButton(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Without focus nothing is drawn, so the card's own painting shows through and the button
        // stays invisible to mouse users.
        if (!hasFocus())
            return;
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(t.theme().colorScheme.primary, 2));
        p.setBrush(Qt::NoBrush);
        // The pen is 2 wide and straddles its path, so the path is moved in by 1 on each side to
        // keep the whole ring inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        // QAbstractButton handles Space by itself; Enter and Return are added here through
        // click(), so they raise the same clicked signal. Other keys go on to the base class,
        // which Tab and Space need.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(e);
    }
};

namespace {

// A text style of the base theme's family at a size (grown with the user's font scale), weight
// and colour.
TextStyle feedStyle(const AppThemeContext &t, double size, int weight, const QColor &color, double height = 1.3)
{
    // The size goes through t.textSize, so a caller passes the unscaled design size. The height is
    // a factor of that size and matters only where text is wrapped; single lines are measured with
    // lineHeight() instead. Layout and painting must ask for the same size and weight, or the text
    // no longer fits the place reserved for it.
    TextStyle s;
    s.family = t.theme().fontFamily.isEmpty() ? QStringLiteral("Quicksand") : t.theme().fontFamily;
    s.size = t.textSize(size);
    s.weight = weight;
    s.height = height;
    s.color = color;
    return s;
}

AppText *text(const QString &s, std::function<TextStyle(const AppThemeContext &)> fn, QWidget *parent = nullptr)
{
    return new AppText(s, std::move(fn), parent);
}

// The same role colours as the "Gün Sonu" and "Resim" badges, used for the end-of-day strip and
// the filled heart.
const QColor kGunSonu = RoleColorScheme::ogretmen().primary;
const QColor kHeart = RoleColorScheme::ogretmen().secondary;
constexpr double kSpacing = 12;     // between the parts of a card
constexpr double kInsetX = 22;      // card side (6) and its padding (16)
constexpr double kInsetTop = 20;    // card top (4) and its padding (16)
constexpr double kInsetBottom = 28; // padding (14) and the 14 below the card, which holds its shadow

// The font's natural height, for one-line texts. It ignores the style's height factor, unlike
// wrappedHeight().
double lineHeight(const TextStyle &st) { return QFontMetricsF(st.font()).height(); }

// Breaks a text into lines of `width`, each `lh` high, from y = 0.
void layoutText(QTextLayout &layout, double width, double lh)
{
    // Lines are created between beginLayout and endLayout, and each needs its width before its
    // height can be read. A line's natural height is centred in the `lh` slot: with 18 in a slot
    // of 20.3 the line starts 1.15 lower. The slots, not the natural heights, add up to the
    // block's height.
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y + (lh - line.height()) / 2));
        y += lh;
    }
    layout.endLayout();
}

// Runs the same layoutText() that paint() uses, so the height reserved equals the height drawn. At
// a size of 14 and a factor of 1.45 a line takes 20.3, and three lines take 60.9.
double wrappedHeight(const QString &s, const TextStyle &st, double width)
{
    QTextLayout layout(s, st.font());
    const double lh = st.size * st.height;
    layoutText(layout, width, lh);
    return layout.lineCount() * lh;
}

// The label is worked out from the clock on each call, while the row stores just the date. A
// "Bugün" divider therefore turns into "Dün" at the first repaint after midnight, without the rows
// being rebuilt.
QString dayLabelOf(const QDate &day) { return AkisFeed::dayLabel(day, QDateTime::currentDateTime()); }

// The picture of an address from the shared cache; asks for it the first time it is painted.
QImage picture(const QString &address)
{
    if (address.isEmpty()) return {};
    const QUrl url(AkisCard::resolveUrl(address));
    auto &cache = NetworkImageCache::instance();
    // Returns a null image while the picture is on its way, and the caller paints a placeholder.
    // The feed repaints its viewport when the cache reports an arrival, and that later paint finds
    // the picture here. An address that has failed is not requested again from here.
    QImage img = cache.cached(url);
    if (img.isNull() && !cache.hasFailed(url)) cache.request(url);
    return img;
}

// An empty address is not a failure: there was nothing to load. The address is resolved as in
// picture(), so both look under the same cache key.
bool pictureFailed(const QString &address)
{
    return !address.isEmpty() && NetworkImageCache::instance().hasFailed(QUrl(AkisCard::resolveUrl(address)));
}

// What a media tile shows: for a picture its address, for a video its cover when it has one.
QString tileAddress(const AkisMedyaModel &m)
{
    // The cover may be absent or an empty string; both fall back to the item's own address.
    if (!m.isResim() && m.kapakUrl() && !m.kapakUrl()->isEmpty()) return *m.kapakUrl();
    return m.url();
}

// ---- day divider -----------------------------------------------------------------------------

int dividerHeight(const AppThemeContext &t) { return int(std::ceil(std::max(44.0, lineHeight(feedStyle(t, 12, 800, Qt::white)) + 22))); }

void paintDivider(QPainter &p, const QRectF &r, const QDate &day, const AppThemeContext &t)
{
    const TextStyle st = feedStyle(t, 12, 800, Qt::white);
    const QString s = dayLabelOf(day);
    const QFontMetricsF fm(st.font());
    // The pill is the text plus 12 at each side and 5 above and below. dividerHeight() reserves
    // the font height plus 22, so at least 6 stays free above and below the pill, into which its
    // shadow falls.
    const double pw = fm.horizontalAdvance(s) + 24, ph = fm.height() + 10;
    const QRectF pill(r.left() + (r.width() - pw) / 2, r.top() + (r.height() - ph) / 2, pw, ph);
    const double cy = r.center().y();
    const QColor line = AppTheme::AppColors::of(t).divider;
    // The two hairlines stop 12 short of the pill. In a row 400 wide with a pill of 100, the pill
    // spans 150 to 250 and the lines run from 0 to 138 and from 262 to 400.
    p.fillRect(QRectF(r.left(), cy - 0.5, pill.left() - 12 - r.left(), 1), line);
    p.fillRect(QRectF(pill.right() + 12, cy - 0.5, r.right() - pill.right() - 12, 1), line);
    ComponentPaint::boxShadow(p, pill, 99, BoxShadow{withAlpha(AkisFeed::accent(), 0.32), QPointF(0, 2), 6, 0});
    QLinearGradient g(pill.topLeft(), pill.bottomRight());
    g.setColorAt(0, RoleColorScheme::kres().secondary);
    g.setColorAt(1, AkisFeed::accent());
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(pill, ph / 2, ph / 2);
    p.setFont(st.font());
    p.setPen(Qt::white);
    p.drawText(pill, Qt::AlignCenter, s);
}

// ---- parts of a card -------------------------------------------------------------------------

void paintBadge(QPainter &p, const QRectF &pill, const AkisTipGorunum &look, const AppThemeContext &t)
{
    // The shadow goes first so that the pill covers its inner part. The offsets below (icon at 10,
    // text at 30) match the 10 + 14 + 6 that layout() adds up for the badge's width; changing one
    // side alone clips or misplaces the label.
    ComponentPaint::boxShadow(p, pill, 99, BoxShadow{withAlpha(look.renk, 0.32), QPointF(0, 2), 6, 0});
    QLinearGradient g(pill.topLeft(), pill.bottomRight());
    g.setColorAt(0, look.gradyanBas);
    g.setColorAt(1, look.gradyanSon);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    AppIcons::paint(p, QRectF(pill.left() + 10, pill.top(), 14, pill.height()), look.glyph, Qt::white, 14);
    const TextStyle st = feedStyle(t, 11, 800, Qt::white);
    p.setFont(st.font());
    p.setPen(Qt::white);
    p.drawText(QRectF(pill.left() + 30, pill.top(), pill.width() - 30, pill.height()), Qt::AlignVCenter | Qt::AlignLeft, look.etiket);
}

void paintAvatar(QPainter &p, const QRectF &r, const std::optional<QString> &photo, const AppThemeContext &t)
{
    // Three cases: a loaded picture is cropped to the circle, a photo still loading or failed
    // leaves a plain disc, and the person glyph appears when the post has no photo at all.
    const auto &pal = AppTheme::AppColors::of(t);
    const QImage img = photo && !photo->isEmpty() ? picture(*photo) : QImage();
    QPainterPath circle;
    circle.addEllipse(r);
    if (!img.isNull()) {
        // The clip stays on the painter until it is restored, so it is bracketed to keep it off
        // everything painted after the avatar.
        p.save();
        p.setClipPath(circle);
        paintImageFit(p, img, r, NetworkImageView::Fit::cover);
        p.restore();
        return;
    }
    p.fillPath(circle, pal.surfaceVariant);
    if (!photo || photo->isEmpty()) AppIcons::paint(p, r, Lucide::user, pal.textTertiary, 18);
}

// The black "Video" badge and download mark over a video tile.
void paintVideoMarks(QPainter &p, const QRectF &r, const AppThemeContext &t)
{
    const TextStyle st = feedStyle(t, 11, 700, Qt::white);
    const QFontMetricsF fm(st.font());
    // The width is padding 8, icon 14, gap 4, text and padding 8, which is why the text below
    // starts at 26. The badge grows with the font but is at least 24 high.
    const double bw = 8 + 14 + 4 + fm.horizontalAdvance(QStringLiteral("Video")) + 8, bh = std::max(24.0, fm.height() + 6);
    const QRectF badge(r.right() - 10 - bw, r.top() + 10, bw, bh);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha8(t.colors().shadow, 115));
    p.drawRoundedRect(badge, 8, 8);
    AppIcons::paint(p, QRectF(badge.left() + 8, badge.top(), 14, bh), Lucide::video, Qt::white, 14);
    p.setFont(st.font());
    p.setPen(Qt::white);
    p.drawText(QRectF(badge.left() + 26, badge.top(), bw - 26, bh), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Video"));
    const QRectF dl(r.left() + 10, r.top() + 10, 32, 32);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha8(t.colors().shadow, 115));
    p.drawEllipse(dl);
    AppIcons::paint(p, dl, Lucide::download, Qt::white, 18);
}

// Paints back to front inside a rounded clip: picture or fill, pressed tint, play mark, then the
// "+N" veil. The veil comes last so that it also dims the play mark of a video beneath it.
void paintTile(QPainter &p, const QRectF &r, AkisCard::Preview kind, const AkisMedyaModel &m, const QString &overlay,
               bool pressed, const AppThemeContext &t)
{
    const double radius = kind == AkisCard::Preview::row ? 12 : 14;
    QPainterPath shape;
    shape.addRoundedRect(r, radius, radius);
    p.save();
    p.setClipPath(shape);
    // A lone video without a cover gets an empty address, so picture() requests nothing and the
    // near-black fill below stands in for the cover.
    const QString address = kind == AkisCard::Preview::video ? m.kapakUrl().value_or(QString()) : tileAddress(m);
    const QImage img = picture(address);
    if (!img.isNull()) {
        paintImageFit(p, img, r, NetworkImageView::Fit::cover);
    } else if (kind == AkisCard::Preview::video) {
        p.fillRect(r, withAlpha8(t.colors().shadow, 222));   // a video without its cover: near black
    } else {
        p.fillRect(r, withAlpha8(t.colors().shadow, 31));
        // The broken-picture glyph is kept for a single large picture whose load has failed. One
        // still loading shows the grey fill, and so does a small tile in either case.
        if (kind == AkisCard::Preview::picture && pictureFailed(address))
            AppIcons::paint(p, r, Lucide::imageOff, withAlpha8(t.colors().shadow, 110), 36);
    }
    if (pressed) p.fillRect(r, withAlpha8(t.colors().shadow, 30));
    if (kind == AkisCard::Preview::video) {
        AppIcons::paint(p, r, Lucide::circlePlay, Qt::white, 64);
        paintVideoMarks(p, r, t);
    } else if (!m.isResim()) {
        AppIcons::paint(p, r, Lucide::circlePlay, Qt::white, 36);
    }
    if (!overlay.isEmpty()) {
        p.fillRect(r, withAlpha8(t.colors().shadow, 128));
        const TextStyle st = feedStyle(t, 13, 800, Qt::white);
        p.setFont(st.font());
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, overlay);
    }
    p.restore();
}

void paintCount(QPainter &p, const QRectF &r, bool heart, qint64 count, const AppThemeContext &t, bool outlined = false)
{
    // The icon is 16 square and centred in height; the number starts at 21, after a gap of 5.
    // layout() uses the same 21 for the width of the count's place, which is also its click area.
    const QRectF icon(r.left(), r.center().y() - 8, 16, 16);
    // The outlined heart means "can be liked and is not yet". In a feed without a like action
    // `outlined` stays false, so the heart is filled whatever the user's own like.
    if (heart && outlined) AppIcons::paint(p, icon, Lucide::heart, AppTheme::AppColors::of(t).textSecondary, 16);
    else if (heart) p.fillPath(ComponentPaint::heart(icon.adjusted(0.5, 1, -0.5, 0)), kHeart);
    else AppIcons::paint(p, icon, Lucide::messageCircle, AppTheme::AppColors::of(t).textTertiary, 16);
    const TextStyle st = feedStyle(t, 12.5, 700, AppTheme::AppColors::of(t).textSecondary);
    p.setFont(st.font());
    p.setPen(st.color);
    p.drawText(QRectF(r.left() + 21, r.top(), r.width() - 21, r.height()), Qt::AlignVCenter | Qt::AlignLeft, QString::number(count));
}

// Compares what a card shows, so that syncList() can tell a changed post from an unchanged one. A
// field added to the card has to be added here too, or a row whose only change is that field
// counts as unchanged. Media are compared in order, so the same items rearranged count as a
// change.
bool samePost(const AkisModel &a, const AkisModel &b)
{
    const auto sameMedia = [](const QList<AkisMedyaModel> &x, const QList<AkisMedyaModel> &y) {
        if (x.size() != y.size()) return false;
        for (qsizetype i = 0; i < x.size(); ++i)
            if (x[i].id() != y[i].id() || x[i].tip() != y[i].tip() || x[i].url() != y[i].url() || x[i].kapakUrl() != y[i].kapakUrl())
                return false;
        return true;
    };
    return a.id() == b.id() && a.tip() == b.tip() && a.createdAt() == b.createdAt() && a.paylasanFoto() == b.paylasanFoto()
        && a.paylasanFullName() == b.paylasanFullName() && a.sinifAd() == b.sinifAd() && a.metin() == b.metin()
        && a.begeniSayisi() == b.begeniSayisi() && a.begendim() == b.begendim() && a.yorumSayisi() == b.yorumSayisi()
        && sameMedia(a.medya(), b.medya());
}

} // namespace

// ---- kinds -----------------------------------------------------------------------------------

AkisTipGorunum AkisTipGorunum::of(AkisTip tip)
{
    // The colours serve the badge's shadow and a gradient that is painted both in the badge and in
    // the strip along the card's top. A kind without a case of its own falls through to the
    // "Mesaj" look, so a card can be painted for it.
    switch (tip) {
    case AkisTip::duyuru:
        return {QStringLiteral("Duyuru"), Lucide::megaphone, RoleColorScheme::kres().primary, RoleColorScheme::kres().primary, RoleColorScheme::kres().primaryLight};
    case AkisTip::video:
        return {QStringLiteral("Video"), Lucide::circlePlay, ColorScales::teal().shade500, ColorScales::teal().shade500, ColorScales::teal().shade600};
    case AkisTip::resim:
        return {QStringLiteral("Resim"), Lucide::image, RoleColorScheme::ogretmen().secondary, RoleColorScheme::ogretmen().secondary, RoleColorScheme::ogretmen().secondaryLight};
    case AkisTip::gunSonu:
        return {QStringLiteral("Gün Sonu"), Lucide::moon, RoleColorScheme::ogretmen().primary, RoleColorScheme::ogretmen().primary, RoleColorScheme::ogretmen().primaryLight};
    case AkisTip::metin:
    default:
        return {QStringLiteral("Mesaj"), Lucide::messageCircle, ColorScales::sky().shade500, ColorScales::sky().shade500, ColorScales::sky().shade300};
    }
}

// ---- card ------------------------------------------------------------------------------------

QString AkisCard::resolveUrl(const QString &address)
{
    // The one place where a stored address becomes the one to load. Requests and failure lookups
    // both pass through it, so they agree on the cache's key.
    return ModelOkuma::absoluteFotoUrl(address);
}

// Works out every rectangle of a card from the post, the width and the theme alone, in coordinates
// that start at the row's top left corner. Parts are stacked with a running `y`, and a missing
// part adds neither height nor gap. Height, painting, hit tests and button placement each call it
// afresh, so it must give the same answer for the same input.
AkisCard::Layout AkisCard::layout(const AkisModel &post, int width, const AppThemeContext &t)
{
    Layout l;
    // The content width is held at 40 or more, so a row that is still very narrow while the window
    // is being laid out cannot give negative tile widths. At a width of 400 it is 400 - 44 = 356.
    const double x0 = kInsetX, cw = std::max(40.0, width - 2 * kInsetX);
    double y = kInsetTop;

    // Header: the kind badge (room below for its shadow) and the time on the right.
    const TextStyle badgeSt = feedStyle(t, 11, 800, Qt::white);
    const QFontMetricsF bfm(badgeSt.font());
    const AkisTipGorunum look = AkisTipGorunum::of(post.tip());
    const double pillH = std::max(24.0, bfm.height() + 8);
    const TextStyle timeSt = feedStyle(t, 12, 600, Qt::black);
    // The header takes 8 more than the pill, which starts 2 down, so 6 stays below it for the
    // shadow.
    const double headerH = std::max(pillH + 8, lineHeight(timeSt));
    l.badge = QRectF(x0, y + 2, 10 + 14 + 6 + bfm.horizontalAdvance(look.etiket) + 12, pillH);
    // Measured on a sample of the widest shape the time takes, plus 4 of slack, so the column
    // keeps one width from card to card for a given font.
    const double timeW = QFontMetricsF(timeSt.font()).horizontalAdvance(QStringLiteral("00:00")) + 4;
    l.time = QRectF(x0 + cw - timeW, l.badge.center().y() - lineHeight(timeSt) / 2, timeW, lineHeight(timeSt));
    y += headerH + kSpacing;

    // Poster: avatar, the name and under it the class.
    const double nameH = lineHeight(feedStyle(t, 13.5, 800, Qt::black));
    // Without a class the name stands alone, and both blocks are centred against each other: a 36
    // avatar beside a name of 18 puts the name 9 down. A taller name block pushes the avatar down
    // instead.
    const double namesH = nameH + (post.sinifAd() ? 1 + lineHeight(feedStyle(t, 11.5, 600, Qt::black)) : 0);
    const double posterH = std::max(36.0, namesH);
    l.avatar = QRectF(x0, y + (posterH - 36) / 2, 36, 36);
    l.names = QRectF(x0 + 46, y + (posterH - namesH) / 2, cw - 46, namesH);
    y += posterH + kSpacing;

    // `l.text` is set for a present, non-empty text and stays empty otherwise. paint() relies on
    // this when it dereferences metin() after checking just the rectangle.
    if (post.metin() && !post.metin()->isEmpty()) {
        const double h = wrappedHeight(*post.metin(), feedStyle(t, 14, 400, Qt::black, 1.45), cw);
        l.text = QRectF(x0, y, cw, h);
        y += h + kSpacing;
    }
    if (post.tip() == AkisTip::gunSonu) {
        const double h = std::max(48.0, lineHeight(feedStyle(t, 13, 700, Qt::black)) + 20);
        l.gunSonu = QRectF(x0, y, cw, h);
        y += h + kSpacing;
    }
    const QList<AkisMedyaModel> &medya = post.medya();
    if (!medya.isEmpty()) {
        // One video or one picture gets a large tile; anything else, including a single item of
        // another kind, goes into the row of small tiles.
        if (medya.size() == 1 && medya[0].tip() == QLatin1String("video")) l.preview = Preview::video;
        else if (medya.size() == 1 && medya[0].isResim()) l.preview = Preview::picture;
        else l.preview = Preview::row;
        if (l.preview == Preview::row) {
            const int shown = int(std::min<qsizetype>(3, medya.size()));
            // Tiles share the width left by the gaps of 6. At a content width of 356, three tiles
            // are (356 - 12) / 3 = 114.67 wide, two are 175, and one takes it all.
            const double tw = (cw - 6 * (shown - 1)) / shown;
            for (int i = 0; i < shown; ++i) l.tiles << QRectF(x0 + i * (tw + 6), y, tw, 110);
            // Counts the items without a tile, so five items give "+2 Daha". paint() puts the text
            // on the last tile.
            if (medya.size() > 3) l.overlay = QStringLiteral("+%1 Daha\nfazla").arg(medya.size() - 3);
            y += 110 + kSpacing;
        } else {
            // The height follows from the width alone, not from the picture's own proportions: 356
            // gives 245. A picture that arrives later therefore moves no rows.
            const double h = std::round(cw * 11.0 / 16.0);
            l.tiles << QRectF(x0, y, cw, h);
            y += h + kSpacing;
        }
    }

    // Footer: the two counts and the "Yorumlar" pill on the right.
    const TextStyle countSt = feedStyle(t, 12.5, 700, Qt::black);
    const QFontMetricsF cfm(countSt.font());
    const TextStyle pillSt = feedStyle(t, 12, 800, Qt::black);
    const double footerH = std::max({30.0, lineHeight(pillSt) + 10, cfm.height() + 4});
    // Icon 16, gap 5, the number, and 1 of slack against rounding. The place grows with the
    // digits, so the comments count beside it shifts when the likes go from 9 to 10.
    const double likesW = 21 + cfm.horizontalAdvance(QString::number(post.begeniSayisi())) + 1;
    l.likes = QRectF(x0, y, likesW, footerH);
    l.comments = QRectF(l.likes.right() + 16, y, 21 + cfm.horizontalAdvance(QString::number(post.yorumSayisi())) + 1, footerH);
    const double pillW = 12 + 14 + 5 + QFontMetricsF(pillSt.font()).horizontalAdvance(QStringLiteral("Yorumlar")) + 12;
    l.yorumlar = QRectF(x0 + cw - pillW, y, pillW, footerH);
    y += footerH;

    // Rounded up because rows have whole-pixel heights; rounding down would cut into the space for
    // the shadow.
    l.height = int(std::ceil(y + kInsetBottom));
    // The half pixels put the 1-wide outline in the middle of a pixel row, which keeps it sharp.
    // The 14 at the bottom is the gap between cards.
    l.card = QRectF(0, 0, width, l.height).adjusted(6.5, 4.5, -6.5, -14 - 0.5);
    return l;
}

// Takes a position in card coordinates. The pill and the end-of-day strip are tested before the
// preview kind, so they still work on a post with a single picture.
bool AkisCard::opensPost(const AkisModel &, const Layout &l, const QPointF &pos)
{
    if (l.yorumlar.contains(pos) || l.gunSonu.contains(pos)) return true;
    // A single picture has no tap action; every other tile opens the post.
    if (l.preview == Preview::picture) return false;
    for (const QRectF &tile : l.tiles)
        if (tile.contains(pos)) return true;
    return false;
}

// Recomputes the layout and paints from back to front, shadow first. `likeButton` tells whether
// this feed has a like action and affects the heart alone.
void AkisCard::paint(QPainter &p, const ListRowPaint &row, const AkisModel &post, bool likeButton)
{
    const AppThemeContext &t = row.theme;
    const auto &pal = AppTheme::AppColors::of(t);
    const Layout l = layout(post, row.rect.width(), t);
    // The mouse is brought into card coordinates, since it is compared with layout rectangles.
    // Pressed and hovered belong to the whole row, so isDown and isOver narrow them to the part
    // under the mouse.
    const QPointF mouse = QPointF(row.mouse - row.rect.topLeft());
    const auto isDown = [&](const QRectF &r) { return row.pressed && r.contains(mouse); };
    const auto isOver = [&](const QRectF &r) { return row.hovered && r.contains(mouse); };
    p.save();
    p.translate(row.rect.topLeft());

    // The box: shadow, surface, the accent strip along the top inside the corners, outline.
    ComponentPaint::boxShadow(p, l.card, 22, BoxShadow{pal.shadow, QPointF(0, 5), 12, 0});
    QPainterPath shape;
    shape.addRoundedRect(l.card, 22, 22);
    p.fillPath(shape, pal.card);
    const AkisTipGorunum look = AkisTipGorunum::of(post.tip());
    QLinearGradient g(l.card.topLeft(), l.card.topRight());
    g.setColorAt(0, look.gradyanBas);
    g.setColorAt(1, look.gradyanSon);
    p.save();
    p.setClipPath(shape);
    p.fillRect(QRectF(l.card.left(), l.card.top(), l.card.width(), 4), g);
    p.restore();
    // The outline doubles as the focus ring, 2 wide in the primary colour, which is why the list
    // is told that the rows draw their own.
    p.setPen(QPen(row.focused ? t.theme().colorScheme.primary : pal.divider, row.focused ? 2 : 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);

    paintBadge(p, l.badge, look, t);
    const TextStyle timeSt = feedStyle(t, 12, 600, pal.textTertiary);
    p.setFont(timeSt.font());
    p.setPen(timeSt.color);
    p.drawText(l.time, Qt::AlignVCenter | Qt::AlignRight, post.createdAt().toString(QStringLiteral("HH:mm")));

    paintAvatar(p, l.avatar, post.paylasanFoto(), t);
    const TextStyle nameSt = feedStyle(t, 13.5, 800, pal.textPrimary);
    const double nameH = lineHeight(nameSt);
    p.setFont(nameSt.font());
    p.setPen(nameSt.color);
    const QFontMetricsF nfm(nameSt.font());
    p.drawText(QRectF(l.names.left(), l.names.top(), l.names.width(), nameH), Qt::AlignVCenter | Qt::AlignLeft,
               AppText::elided(nfm, post.paylasanFullName(), l.names.width()));
    if (post.sinifAd()) {
        const TextStyle st = feedStyle(t, 11.5, 600, pal.textTertiary);
        p.setFont(st.font());
        p.setPen(st.color);
        p.drawText(QRectF(l.names.left(), l.names.top() + nameH + 1, l.names.width(), lineHeight(st)),
                   Qt::AlignVCenter | Qt::AlignLeft, AppText::elided(QFontMetricsF(st.font()), *post.sinifAd(), l.names.width()));
    }

    if (!l.text.isEmpty()) {
        const TextStyle st = feedStyle(t, 14, 400, pal.textPrimary, 1.45);
        QTextLayout text(*post.metin(), st.font());
        layoutText(text, l.text.width(), st.size * st.height);
        p.setPen(st.color);
        text.draw(&p, l.text.topLeft());
    }

    if (!l.gunSonu.isEmpty()) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(kGunSonu, isDown(l.gunSonu) ? 0.14 : isOver(l.gunSonu) ? 0.11 : 0.08));
        p.drawRoundedRect(l.gunSonu, 12, 12);
        const QRectF r = l.gunSonu;
        AppIcons::paint(p, QRectF(r.left() + 12, r.top(), 20, r.height()), Lucide::moon, kGunSonu, 20);
        const TextStyle st = feedStyle(t, 13, 700, pal.textPrimary);
        p.setFont(st.font());
        p.setPen(st.color);
        // The text starts at 42 (12, the 20 of the moon, 10) and is 80 narrower than the strip, so
        // it ends 38 from the right, 4 before the chevron's box.
        p.drawText(QRectF(r.left() + 42, r.top(), r.width() - 80, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("Detaylar için tıklayın"));
        AppIcons::paint(p, QRectF(r.right() - 34, r.top(), 20, r.height()), Lucide::chevronRight, kGunSonu, 18);
    }

    for (int i = 0; i < l.tiles.size(); ++i) {
        const bool last = i == l.tiles.size() - 1;
        // Tiles are made from the first items in order, so index i is the same in both lists, and
        // there are never more tiles than items. A lone picture is not tinted when pressed,
        // because pressing it opens nothing.
        paintTile(p, l.tiles[i], l.preview, post.medya()[i], last ? l.overlay : QString(),
                  l.preview != Preview::picture && isDown(l.tiles[i]), t);
    }

    paintCount(p, l.likes, true, post.begeniSayisi(), t, likeButton && !post.begendim());
    paintCount(p, l.comments, false, post.yorumSayisi(), t);
    const QColor a = AkisFeed::accent();
    const QRectF pill = l.yorumlar.adjusted(0, (l.yorumlar.height() - std::max(30.0, l.yorumlar.height())) / 2, 0, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(a, isDown(pill) ? 0.2 : isOver(pill) ? 0.15 : 0.10));
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    AppIcons::paint(p, QRectF(pill.left() + 12, pill.top(), 14, pill.height()), Lucide::messagesSquare, a, 14);
    const TextStyle pillSt = feedStyle(t, 12, 800, a);
    p.setFont(pillSt.font());
    p.setPen(a);
    p.drawText(QRectF(pill.left() + 31, pill.top(), pill.width() - 31, pill.height()), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Yorumlar"));
    p.restore();
}

QString AkisCard::accessibleName(const AkisModel &post)
{
    return AkisTipGorunum::of(post.tip()).etiket + QStringLiteral(", ") + post.paylasanFullName();
}

QString AkisCard::accessibleDescription(const AkisModel &post)
{
    // Says in words what the card paints, one part to a line, and leaves out the parts this post
    // lacks.
    QStringList parts{post.createdAt().toString(QStringLiteral("HH:mm"))};
    if (post.sinifAd()) parts << *post.sinifAd();
    if (post.metin() && !post.metin()->isEmpty()) parts << *post.metin();
    if (post.tip() == AkisTip::gunSonu) parts << QStringLiteral("Detaylar için tıklayın");
    const QList<AkisMedyaModel> &medya = post.medya();
    // Follows the same three cases as the preview in layout(), so a reader hears "Video", "Resim"
    // or a number such as "5 medya", counting the items that have no tile too.
    if (medya.size() == 1 && medya[0].tip() == QLatin1String("video")) parts << QStringLiteral("Video");
    else if (medya.size() == 1 && medya[0].isResim()) parts << QStringLiteral("Resim");
    else if (!medya.isEmpty()) parts << QStringLiteral("%1 medya").arg(medya.size());
    parts << QStringLiteral("%1 beğeni").arg(post.begeniSayisi()) << QStringLiteral("%1 yorum").arg(post.yorumSayisi());
    return parts.join(QLatin1Char('\n'));
}

// ---- feed ------------------------------------------------------------------------------------

QString AkisFeed::dayKey(const QDateTime &createdAt) { return createdAt.toLocalTime().date().toString(QStringLiteral("yyyyMMdd")); }

// `now` is passed in so that the result depends on the arguments alone. `day` and `now` should be
// in the same time zone, as the dates are compared directly. Older and future days are written out
// in full, like "5 Mart 2025, Çarşamba".
QString AkisFeed::dayLabel(const QDate &day, const QDateTime &now)
{
    if (day == now.date()) return QStringLiteral("Bugün");
    if (day == now.addSecs(-24 * 3600).date()) return QStringLiteral("Dün");
    // The locale is fixed to Turkish, so month and day names do not follow the system's language
    // while the rest of the page stays Turkish.
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return QString::number(day.day()) + QLatin1Char(' ') + tr.monthName(day.month()) + QLatin1Char(' ')
        + QString::number(day.year()) + QStringLiteral(", ") + tr.dayName(day.dayOfWeek());
}

// Builds the three pages of the stack, then the overlays, and last the effect that first fills
// them. The effect needs all the widgets in place, since sync() touches each page and the footer.
// Any of the callbacks may be empty; they are tested before each call.
AkisFeed::AkisFeed(const PagedState<AkisModel> &state, std::function<QCoro::Task<>()> onRefresh,
                   std::function<void()> onLoadMore, std::function<void(const AkisModel &)> onTap, QMargins padding,
                   QWidget *parent)
    : ThemedWidget(parent), m_state(state), m_onRefresh(std::move(onRefresh)), m_onLoadMore(std::move(onLoadMore)), m_onTap(std::move(onTap)),
      m_padding(padding)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus);
    // The keyboard's way to pull to refresh: the page's refresh key reloads the feed too.
    PageRefresh::katil(this, [this] { refresh(); });
    auto *stack = new QStackedLayout(this);

    // 1. The first load of an empty list.
    m_spinnerView = new QWidget;
    auto *sl = new QVBoxLayout(m_spinnerView);
    auto *spinner = new ProgressSpinner(36, 3, m_spinnerView);
    sl->addWidget(spinner, 0, Qt::AlignCenter);
    stack->addWidget(m_spinnerView);

    // 2. Nothing to show: a plain scrolling page, not pulled to refresh.
    m_emptyView = new QScrollArea;
    m_emptyView->setObjectName(QStringLiteral("akisEmpty"));
    m_emptyView->setWidgetResizable(true);
    makePlainScrollArea(m_emptyView);
    auto *empty = new QWidget;
    empty->setAutoFillBackground(false);
    auto *el = new QVBoxLayout(empty);
    el->addStretch(1);
    auto *badge = new GlyphIcon(Lucide::rss, 48, [](const AppThemeContext &) { return AkisFeed::accent(); });
    auto *badgeBox = new QWidget;
    badgeBox->setFixedSize(96, 96);
    badgeBox->setObjectName(QStringLiteral("akisEmptyBadge"));
    auto *bl = new QVBoxLayout(badgeBox);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->addWidget(badge, 0, Qt::AlignCenter);
    // The selector names the box, so the glyph inside does not inherit the background and the
    // rounded corners.
    badgeBox->setStyleSheet(QStringLiteral("#akisEmptyBadge { background: rgba(255,140,66,31); border-radius: 28px; }"));
    el->addWidget(badgeBox, 0, Qt::AlignHCenter);
    el->addSpacing(AppGap::smLg());
    auto *t1 = text(QStringLiteral("Henüz paylaşım yok"), [](const AppThemeContext &t) { return feedStyle(t, 16, 800, AppTheme::AppColors::of(t).textPrimary); });
    t1->setAlignment(Qt::AlignHCenter);
    t1->setWrap(true);
    t1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    el->addWidget(t1);
    el->addSpacing(AppGap::xxsXs());
    auto *t2 = text(QStringLiteral("Öğretmen paylaşımları burada görünecek"),
                    [](const AppThemeContext &t) { return feedStyle(t, 13, 400, AppTheme::AppColors::of(t).textSecondary); });
    t2->setAlignment(Qt::AlignHCenter);
    t2->setWrap(true);
    t2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    el->addWidget(t2);
    el->addStretch(1);
    m_emptyView->setWidget(empty);
    makePlainScrollArea(m_emptyView);
    stack->addWidget(m_emptyView);

    // 3. The list: days and posts as painted rows.
    ListRowKit<AkisSatir> kit;
    // Dividers and posts share one row type, and `divider` tells which other fields count: `day`
    // for a divider, `post` and `likeButton` for a post. Each of these functions has to test it
    // first.
    kit.height = [](const AkisSatir &r, int width, const AppThemeContext &t) {
        return r.divider ? dividerHeight(t) : AkisCard::layout(r.post, width, t).height;
    };
    kit.paint = [](QPainter &p, const ListRowPaint &state, const AkisSatir &r) {
        if (r.divider) paintDivider(p, QRectF(state.rect), r.day, state.theme);
        else AkisCard::paint(p, state, r.post, r.likeButton);
    };
    kit.name = [](const AkisSatir &r) { return r.divider ? dayLabelOf(r.day) : AkisCard::accessibleName(r.post); };
    kit.description = [](const AkisSatir &r) { return r.divider ? QString() : AkisCard::accessibleDescription(r.post); };
    kit.activatable = [](const AkisSatir &r) { return !r.divider; };
    // Only the card's own active places open a post by the mouse; the keys open the focused one.
    kit.hit = [](const AkisSatir &r, const QRect &rect, const QPoint &pos, const AppThemeContext &t) {
        // The position arrives in the list's coordinates, so the row's corner is taken off before
        // it is compared with the layout.
        return !r.divider && AkisCard::opensPost(r.post, AkisCard::layout(r.post, rect.width(), t), QPointF(pos - rect.topLeft()));
    };
    kit.ownFocusRing = true;
    m_list = new AppList<AkisSatir>(std::move(kit));
    m_list->setObjectName(QStringLiteral("akisList"));
    m_list->setAccessibleName(QStringLiteral("Akış"));
    m_list->setContentMargins(m_padding);
    m_list->setLoadMoreDistance(int(kLoadMoreDistance));
    // Focusing the feed focuses the list, where the keys for moving between rows and opening them
    // work.
    setFocusProxy(m_list);
    connect(m_list, &AppListView::rowActivated, this, &AkisFeed::openRow);
    connect(m_list, &AppListView::endReached, this, [this] {
        // A failed page waits for its "Tekrar dene" rather than being asked again on every scroll.
        if (m_state.canLoadMore() && m_state.moreError().isEmpty() && m_onLoadMore) m_onLoadMore();
    });
    m_footer = new QWidget;
    m_footer->setObjectName(QStringLiteral("akisFooter"));
    auto *fl = new QHBoxLayout(m_footer);
    fl->setContentsMargins(0, AppGap::xs(), 0, AppGap::md());
    m_moreButton = new AppActionButton(QStringLiteral("Daha fazla"), AppActionButton::Variant::outlined);
    // Asks without looking at the error, unlike the scroll handler above, which makes this button
    // the way out of a failed page.
    connect(m_moreButton, &QAbstractButton::clicked, this, [this] {
        if (m_onLoadMore) m_onLoadMore();
    });
    m_moreSpinner = new ProgressSpinner(24, 2.4);
    m_moreError = text(QString(), [](const AppThemeContext &t) { return feedStyle(t, 12.5, 600, AppTheme::AppColors::of(t).textSecondary); });
    m_moreError->setObjectName(QStringLiteral("akisDahaHata"));
    fl->addStretch(1);
    fl->addWidget(m_moreError);
    fl->addWidget(m_moreButton);
    fl->addWidget(m_moreSpinner);
    fl->addStretch(1);
    m_list->setFooter(m_footer);
    stack->addWidget(m_list);
    // Mouse and wheel events of a scrolling view arrive at its viewport, so eventFilter() has to
    // watch that and not the list.
    m_list->viewport()->installEventFilter(this);
    // Pictures arrive after the rows that show them were painted.
    auto &images = NetworkImageCache::instance();
    // A repaint is enough, with no new layout, because no size in a card depends on whether its
    // picture has loaded.
    connect(&images, &NetworkImageCache::imageReady, m_list->viewport(), qOverload<>(&QWidget::update));
    connect(&images, &NetworkImageCache::imageFailed, m_list->viewport(), qOverload<>(&QWidget::update));

    // Left out of the stack and floated over it, so it is placed by hand in
    // placeRefreshIndicator().
    m_refreshSpinner = new ProgressSpinner(28, 2.5, this);
    m_refreshSpinner->setColorFn([](const AppThemeContext &) { return AkisFeed::accent(); });
    m_refreshSpinner->hide();

    // The buttons of the current card, over the places the card paints.
    // Children of the feed (not of the list's viewport), so assistive tools find them beside the
    // list; placed over the current card, right after the list in the Tab order.
    m_commentsButton = new AkisSayacButonu(this);
    m_commentsButton->setObjectName(QStringLiteral("akisYorumlarButonu"));
    m_commentsButton->hide();
    // The current row is looked up at the click, so one button serves all the cards. openRow()
    // copes with there being no current row.
    connect(m_commentsButton, &QAbstractButton::clicked, this, [this] { openRow(m_list->currentRow()); });
    setTabOrder(m_list, m_commentsButton);
    // The buttons float over the list and do not move with its content, so each change of the
    // current row and each scroll step has to place them again.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { placeCardButtons(); });
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeCardButtons(); });

    // Follow the owner's state; a change of any of it re-syncs in place.
    effect(this, [this] {
        // The values are dropped: it is the reads that tie this effect to them. sync() looks at
        // the items and the phase through peek calls, so removing a line here could leave the feed
        // showing old content.
        m_state.items();
        m_state.phase();
        m_state.refreshing();
        m_state.loadingMore();
        m_state.moreError();
        m_state.hasMore();
        sync();
    });
}

void AkisFeed::setOnLike(std::function<void(const AkisModel &)> onLike)
{
    m_onLike = std::move(onLike);
    // Made once, at the first non-empty callback. Later calls just swap the callback, since the
    // click handler reads m_onLike when it runs.
    if (m_onLike && !m_likeButton) {
        m_likeButton = new AkisSayacButonu(this);
        m_likeButton->setObjectName(QStringLiteral("akisBegenButonu"));
        m_likeButton->hide();
        setTabOrder(m_list, m_likeButton);
        // Completes the Tab order as list, heart, comments, which is the order of the two on the
        // card from left to right.
        setTabOrder(m_likeButton, m_commentsButton);
        connect(m_likeButton, &QAbstractButton::clicked, this, [this] {
            const int row = m_list->currentRow();
            if (row < 0 || row >= m_list->count() || m_list->row(row).divider || !m_onLike) return;
            m_onLike(m_list->row(row).post);
        });
    }
    // Each row carries a flag for whether likes are possible, so the rows are rebuilt to change
    // hearts between filled and outlined.
    syncList(m_state.peekItems());
    placeCardButtons();
}

// Returns null while the button is put away. isHidden() reports an explicit hide, so the answer
// does not depend on whether the window itself is on screen yet.
QAbstractButton *AkisFeed::likeButton() const { return m_likeButton && !m_likeButton->isHidden() ? m_likeButton : nullptr; }

QAbstractButton *AkisFeed::commentsButton() const { return !m_commentsButton->isHidden() ? m_commentsButton : nullptr; }

// Puts the buttons over the current card's counts, or hides them when the current row is missing
// or a divider, or another page is up. It reads m_mode and the list's rows, so it must run after
// both have been updated.
void AkisFeed::placeCardButtons()
{
    const int row = m_list->currentRow();
    const bool post = m_mode == Mode::list && row >= 0 && row < m_list->count() && !m_list->row(row).divider;
    if (!post) {
        m_commentsButton->hide();
        if (m_likeButton) m_likeButton->hide();
        return;
    }
    const AkisModel p = m_list->row(row).post;
    const QRect r = m_list->rowRect(row);
    const AkisCard::Layout l = AkisCard::layout(p, r.width(), AppThemeContext(m_list));
    QWidget *viewport = m_list->viewport();
    // Shown only while the place is inside the visible part of the list.
    const auto place = [&](AkisSayacButonu *b, QRectF at) {
        // Three coordinate systems meet here: the layout's rectangle is in the card, adding the
        // row's corner gives the viewport, and mapTo() below gives the feed, whose child the
        // button is. The rectangle is rounded outwards so that it covers the painted place.
        const QRect inViewport = at.translated(r.topLeft()).toAlignedRect();
        if (!viewport->rect().contains(inViewport)) {
            // Hiding a focused widget makes Qt pass the focus on to another one, so it is handed
            // to the list first and a keyboard user keeps the place while scrolling.
            if (b->hasFocus()) m_list->setFocus();
            b->hide();
            return;
        }
        b->setGeometry(QRect(viewport->mapTo(this, inViewport.topLeft()), inViewport.size()));
        b->show();
        b->raise();
    };
    place(m_commentsButton, l.yorumlar);
    m_commentsButton->setAccessibleName(QStringLiteral("Yorumlar"));
    m_commentsButton->setAccessibleDescription(QStringLiteral("%1 yorum").arg(p.yorumSayisi()));
    if (m_likeButton) {
        place(m_likeButton, l.likes);
        // The name says what a press will do, not the present state: an already liked post offers
        // to take the like back.
        m_likeButton->setAccessibleName(p.begendim() ? QStringLiteral("Beğeniyi geri al") : QStringLiteral("Beğen"));
        m_likeButton->setAccessibleDescription(QStringLiteral("%1 beğeni").arg(p.begeniSayisi()));
    }
}

// Takes a viewport position. The row is written out even when the answer is none, and is -1 past
// the last row. Without a like callback the answer is none everywhere, so clicks on the counts are
// left to the list.
AkisFeed::Counter AkisFeed::counterAt(const QPoint &pos, int *row) const
{
    const int r = m_list->indexAt(pos).row();
    if (row) *row = r;
    if (!m_onLike || r < 0 || r >= m_list->count() || m_list->row(r).divider) return Counter::none;
    const QRect rect = m_list->rowRect(r);
    const AkisCard::Layout l = AkisCard::layout(m_list->row(r).post, rect.width(), AppThemeContext(m_list));
    const QPointF at = QPointF(pos - rect.topLeft());
    if (l.likes.contains(at)) return Counter::likes;
    if (l.comments.contains(at)) return Counter::comments;
    return Counter::none;
}

AkisFeed::~AkisFeed() { *m_alive = false; }

QList<AkisModel> AkisFeed::shownPosts() const
{
    QList<AkisModel> out;
    for (const AkisSatir &r : m_list->rows())
        if (!r.divider) out << r.post;
    return out;
}

// The index counts the dividers as well: the first post sits at row 1, below its day. Gives -1 for
// an id that is not in the list.
int AkisFeed::rowOfPost(qint64 id) const
{
    const QList<AkisSatir> &rows = m_list->rows();
    for (int i = 0; i < rows.size(); ++i)
        if (!rows[i].divider && rows[i].post.id() == id) return i;
    return -1;
}

QStringList AkisFeed::dividerLabels() const
{
    QStringList out;
    for (const AkisSatir &r : m_list->rows())
        if (r.divider) out << dayLabelOf(r.day);
    return out;
}

bool AkisFeed::isLoadingMoreShown() const { return !m_footer->isHidden() && !m_moreSpinner->isHidden(); }

// Empty when there is no error, when the footer is hidden, and also while a retry is loading,
// since the message is hidden then.
QString AkisFeed::moreErrorShown() const
{
    return !m_footer->isHidden() && !m_moreError->isHidden() ? m_moreError->text() : QString();
}

void AkisFeed::sync()
{
    const QList<AkisModel> &items = m_state.peekItems();
    auto *stack = static_cast<QStackedLayout *>(layout());
    const bool loading = m_state.first.peekPhase() == LoadPhase::loading;
    // The spinner is for a load with nothing to show yet. A reload over existing posts keeps the
    // list up, and any other phase without posts shows the empty page.
    if (loading && items.isEmpty()) {
        m_mode = Mode::spinner;
        stack->setCurrentWidget(m_spinnerView);
    } else if (items.isEmpty()) {
        m_mode = Mode::empty;
        stack->setCurrentWidget(m_emptyView);
    } else {
        m_mode = Mode::list;
        stack->setCurrentWidget(m_list);
    }
    // Runs in every mode, so the list is emptied too when the posts go away. The buttons come last
    // because they are placed from the finished rows.
    syncList(items);
    syncFooter();
    placeCardButtons();
}

void AkisFeed::syncList(const QList<AkisModel> &items)
{
    // A divider above the first post of each day (neighbours compared only).
    QList<AkisSatir> rows;
    // Room for the worst case, a divider for each post.
    rows.reserve(items.size() * 2);
    QString lastKey;
    for (const AkisModel &post : items) {
        const QString key = dayKey(post.createdAt());
        // Two posts of one day and one of the day before give divider, post, post, divider, post.
        // Since just neighbours are compared, posts out of date order would bring a day's divider
        // back a second time.
        if (key != lastKey) {
            // The date is taken in local time, as in dayKey(), so the grouping and the label
            // agree. For a user at UTC+3 a post of 22:30 UTC belongs to the next day.
            rows.append(AkisSatir{true, post.createdAt().toLocalTime().date(), {}, false});
            lastKey = key;
        }
        rows.append(AkisSatir{false, {}, post, bool(m_onLike)});
    }
    // Rows the old and new lists share at their start and end stay; a page added at the end is
    // one insertion, new posts at the top are one insertion.
    m_list->assign(
        std::move(rows),
        [](const AkisSatir &a, const AkisSatir &b) {
            // Whether two rows stand for the same thing: the same day, or the same post by id. A
            // post whose likes went from 4 to 5 still matches here and differs in the next test.
            return a.divider == b.divider && (a.divider ? a.day == b.day : a.post.id() == b.post.id());
        },
        [](const AkisSatir &a, const AkisSatir &b) {
            // Whether a matched row still looks the same. The like flag is part of it, since
            // setOnLike() changes how the heart is drawn without changing the post.
            return a.divider ? a.day == b.day : a.likeButton == b.likeButton && samePost(a.post, b.post);
        });
}

void AkisFeed::openRow(int row)
{
    if (row < 0 || row >= m_list->count() || !m_onTap) return;
    // The row is copied before the callback, so `r` stays intact if the callback leads to new rows
    // in the list.
    const AkisSatir r = m_list->row(row);
    if (!r.divider) m_onTap(r.post);
}

void AkisFeed::syncFooter()
{
    const bool hasMore = m_state.hasMore();
    const bool loadingMore = m_state.loadingMore();
    const QString error = m_state.moreError();
    // With no further page the whole footer goes. With one, the spinner and the button take turns
    // by loadingMore, and the message stands beside the button after a failure.
    m_footer->setVisible(hasMore);
    m_moreSpinner->setVisible(hasMore && loadingMore);
    m_moreButton->setVisible(hasMore && !loadingMore);
    // A failed page: its message and "Tekrar dene", which asks for the same page again.
    m_moreError->setText(error);
    m_moreError->setVisible(hasMore && !loadingMore && !error.isEmpty());
    // The label follows the error even while the button is hidden, so it is right when the button
    // comes back.
    m_moreButton->setLabel(error.isEmpty() ? QStringLiteral("Daha fazla") : QStringLiteral("Tekrar dene"));
}

void AkisFeed::refresh()
{
    // Ignored while a refresh is running, so pulling on starts no second one. It is also ignored
    // outside the list page, where the spinner or the empty page is up.
    if (m_refreshing || !m_onRefresh || m_mode != Mode::list) return;
    m_refreshing = true;
    placeRefreshIndicator();
    m_refreshSpinner->show();
    m_refreshSpinner->raise();
    // A weak pointer to a flag the feed holds lets the coroutine notice that the feed was
    // destroyed during the wait.
    const std::weak_ptr<bool> alive = m_alive;
    // The lambda captures nothing and takes everything as parameters. Parameters are copied into
    // the coroutine's frame, whereas captures live in the lambda object, which is gone once
    // refresh() returns at the first suspension.
    auto run = [](AkisFeed *self, std::weak_ptr<bool> alive, std::function<QCoro::Task<>()> action) -> QCoro::Task<> {
        try {
            co_await action();
        } catch (const std::exception &e) {
            DevLog::log(QStringLiteral("feed refresh failed: %1").arg(QString::fromUtf8(e.what())), QStringLiteral("akis"), 900);
        }
        // Has to come after the wait and before the first use of `self`, which dangles if the page
        // was closed in the meantime.
        if (alive.expired()) co_return;
        self->m_refreshing = false;
        self->m_refreshSpinner->hide();
    };
    run(this, alive, m_onRefresh);
}

void AkisFeed::placeRefreshIndicator()
{
    m_refreshSpinner->move((width() - m_refreshSpinner->width()) / 2, 12);
}

void AkisFeed::resizeEvent(QResizeEvent *e)
{
    ThemedWidget::resizeEvent(e);
    placeRefreshIndicator();
    // The rows are laid out again for the new width first.
    QTimer::singleShot(0, this, [this] { placeCardButtons(); });
}

// Takes over left clicks on the two counts and watches the wheel. Returning true keeps an event
// from the list, so a click on the heart does not count as a click on the card.
bool AkisFeed::eventFilter(QObject *watched, QEvent *e)
{
    // The heart and the comment count of a card, when the owner likes: their own actions.
    if (watched == m_list->viewport() && m_onLike
        && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease
            || e->type() == QEvent::MouseButtonDblClick)) {
        auto *me = static_cast<QMouseEvent *>(e);
        int row = -1;
        const Counter counter = me->button() == Qt::LeftButton ? counterAt(me->position().toPoint(), &row) : Counter::none;
        // Qt reports the second press of a fast pair as a double click. Treating it as a press
        // makes two quick clicks on the heart count as two.
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
            m_pressedCounterRow = counter == Counter::none ? -1 : row;
            if (counter != Counter::none) return true;
        } else if (counter != Counter::none || m_pressedCounterRow >= 0) {
            // Read and cleared in one step, so a release cannot be matched with an older press.
            // The action needs press and release on a count of the same row: a press on the heart
            // in row 3 that is let go elsewhere does nothing, yet the release is still kept from
            // the list.
            const int pressed = std::exchange(m_pressedCounterRow, -1);
            if (counter != Counter::none && pressed == row) {
                const AkisModel post = m_list->row(row).post;
                if (counter == Counter::likes) m_onLike(post);
                else if (m_onTap) m_onTap(post);
            }
            return true;
        }
    }
    if (watched == m_list->viewport() && e->type() == QEvent::Wheel && m_mode == Mode::list) {
        // Wheeling up at the very top pulls the list; far enough, it refreshes.
        auto *we = static_cast<QWheelEvent *>(e);
        // Touchpads give pixels, which are used as they are. A mouse wheel gives angles, 120 for a
        // usual notch, which count as 60 here.
        const int dy = we->pixelDelta().isNull() ? we->angleDelta().y() / 2 : we->pixelDelta().y();
        if (m_list->verticalScrollBar()->value() == 0 && dy > 0) {
            m_pull += dy;
            // Two usual notches at the top (60, then 120) reach the 80 and refresh. Scrolling
            // down, or wheeling anywhere below the top, starts the count again. The wheel event
            // itself is not consumed and goes on to the list.
            if (m_pull >= 80) {
                m_pull = 0;
                refresh();
            }
        } else {
            m_pull = 0;
        }
    }
    return ThemedWidget::eventFilter(watched, e);
}

// Returns a layout that has no parent yet, so the caller has to add it to one; the field and the
// button already belong to `sahip`. `gonder` takes no text, so the caller reads it from the
// returned field, and it must not be empty, since it is called without a check.
AkisYorumSatiri akisYorumSatiri(QWidget *sahip, const QString &ipucu, const QString &ad, int aralik,
                                std::function<void()> gonder)
{
    AkisYorumSatiri out;
    out.satir = new QHBoxLayout;
    out.satir->setSpacing(aralik);
    out.alan = new QLineEdit(sahip);
    out.alan->setPlaceholderText(ipucu);
    out.alan->setAccessibleName(ad);
    out.alan->setMaxLength(2000);
    out.alan->setMinimumHeight(40);
    // Enter in the field and the button run the same action. The first connection copies the
    // function and the second moves it, so the order matters. `sahip` is the context of both,
    // which ends them when it is destroyed.
    QObject::connect(out.alan, &QLineEdit::returnPressed, sahip, gonder);
    out.satir->addWidget(out.alan, 1);
    out.gonder = new AppActionButton(QString(), AppActionButton::Variant::filled, sahip);
    out.gonder->setGlyph(Lucide::arrowRight, 18);
    // The button has a glyph and no text, so assistive tools and the tooltip need the word from
    // here.
    out.gonder->setAccessibleName(QStringLiteral("Gönder"));
    out.gonder->setToolTip(QStringLiteral("Gönder"));
    QObject::connect(out.gonder, &QAbstractButton::clicked, sahip, std::move(gonder));
    out.satir->addWidget(out.gonder);
    return out;
}
