/*
 * Builds the role choice shown before login in two designs picked by width: a wide one with an
 * animated photo panel beside a grid of role cards, and a narrow one with a swipeable carousel.
 * Both take their names, colours, icons and routes from the same four role records, and choosing a
 * role ends in open() with that record's route. Positions, font sizes and wrapped lines are worked
 * out in cardLayout() and slideLayout(), apart from painting, and the paint code draws the result
 * as it stands. Repeating motion restarts a LoopTimer, while single transitions run on
 * QVariantAnimation.
 */
#include "app/modules/kesfet/views/role_selection_view.h"

#include "app/core/a11y/text_scaler_scope.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/theme/app_assets.h"
#include "app/core/theme/app_elevation.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/role_color_scheme.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/static_paint_cache.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/decorative_surfaces.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/loop_timer.h"
#include "app/core/ui/row_bands.h"
#include "app/modules/kesfet/contact_links.h"
#include "app/modules/kesfet/views/about_app_view.h"
#include "app/modules/ortak/auth/widgets/auth_widgets.h"
#include "platform/reactive/async.h"
#include "platform/router/router.h"

#include <QEasingCurve>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QTextLayout>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <cmath>
#include "app/routes/core/app_routes.h"

namespace {

namespace G {
constexpr char32_t school = 0xE3E6, cake = 0xE347, family = 0xE472, bus = 0xE1D3, arrowRight = 0xE04D,
                   shieldCheck = 0xE1FE, zap = 0xE1B3, heart = 0xE0F5, messageCircle = 0xE119, globe = 0xE0EB,
                   info = 0xE0FE, heartHandshake = 0xE2D6;
}

// Both lists are namespace-scope objects filled during static initialisation, so the
// RoleColorScheme functions must work without anything that main() sets up.
const QList<QColor> kSplashColors{RoleColorScheme::kres().primary, RoleColorScheme::ogretmen().secondary, RoleColorScheme::kres().secondary};
const QList<QColor> kBrandShaderColors{RoleColorScheme::kres().primary, RoleColorScheme::ogretmen().secondary};

// The result of the navigation is held in a local and then dropped, so callers learn nothing about
// how it ended.
void open(const QString &route)
{
    auto navigation = Router::toNamed(route);
    Q_UNUSED(navigation)
}

// The page is passed as a factory: AboutAppView is constructed when the router calls the lambda,
// and without a parent.
void openAbout()
{
    auto navigation = Router::to([] { return new AboutAppView; }, QString());
    Q_UNUSED(navigation)
}

// Spreads the colours evenly from the top left to the bottom right corner: three colours get the
// stops 0, 0.5 and 1. A single colour is put at 0, which also avoids dividing by a size minus one
// of zero.
QLinearGradient diagonal(const QRectF &r, const QList<QColor> &colors)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    for (int i = 0; i < colors.size(); ++i)
        g.setColorAt(colors.size() == 1 ? 0 : double(i) / (colors.size() - 1), colors[i]);
    return g;
}

// Breaks `text` at word boundaries into at most `maxLines` lines of `width`; the last line
// takes an ellipsis when the text goes on. `complete` tells whether all of it was kept.
QStringList wrapped(const QString &text, const QFont &font, double width, int maxLines, bool *complete)
{
    const QFontMetricsF fm(font);
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList lines;
    // Stays true until a line loses characters to an ellipsis.
    bool whole = true;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        const QString part = text.mid(line.textStart(), line.textLength()).trimmed();
        // maxLines must be at least 1: with 0 this comparison would never hold and the number of
        // lines would have no limit.
        const bool last = lines.size() == maxLines - 1;
        // The last allowed line is measured with the whole remaining text, not just with the part
        // that Qt laid out there. That is how text beyond maxLines is noticed: it makes the line
        // too long and elidedText() shortens it.
        const QString rest = last ? text.mid(line.textStart()).trimmed() : part;
        // Breaks fall between words, so a single word can be wider than the line; it is elided
        // here even when it is not on the last line. The half pixel keeps rounding from being
        // taken for an overflow.
        if (last || line.naturalTextWidth() > width + 0.5) {
            const QString cut = fm.elidedText(rest, Qt::ElideRight, width);
            whole = whole && cut == rest;
            lines << cut;
            if (last || cut != rest)
                break;
            // Too wide by the layout's measure but left intact by elidedText(): the line is
            // already stored, so the loop goes on with the next one.
            continue;
        }
        lines << part;
    }
    // The breaks above leave the loop only, so the layout is closed on each path.
    layout.endLayout();
    if (complete)
        *complete = whole;
    return lines;
}

// The largest size from `max` down to `min` at which `text` wraps into `maxLines` lines of
// `width`; at `min` whatever does not fit is cut.
PaintedText fittedLines(const QString &text, double max, double min, int weight, double width, int maxLines)
{
    // Only the font and the lines are filled in here; the caller must set the rectangle, whose
    // height depends on both.
    PaintedText out;
    // Has no loop condition because the break below ends it: with 20 and 11 it tries 20, 19.5, 19
    // and so on, and stops at 11 at the latest. If max is below min, one pass at min is made.
    for (double px = max;; px -= 0.5) {
        bool complete = false;
        // A range that is not a multiple of 0.5 would step past the minimum: from 14 down to 10.3
        // the last step is 10, which is raised to 10.3.
        out.font = AppFonts::ui(std::max(px, min), weight);
        out.lines = wrapped(text, out.font, width, maxLines, &complete);
        if (complete || px <= min)
            break;
    }
    return out;
}

// Draws lines that are already broken, so no wrapping is asked for. Each line takes one font
// height from the top of the rectangle downwards; the height of the rectangle is not read, and the
// layout functions compute it from the same font height.
void drawLines(QPainter &p, const PaintedText &text, Qt::Alignment horizontal)
{
    p.setFont(text.font);
    const QFontMetricsF fm(text.font);
    double y = text.rect.top();
    for (const QString &line : text.lines) {
        p.drawText(QRectF(text.rect.left(), y, text.rect.width(), fm.height()), horizontal | Qt::AlignVCenter, line);
        y += fm.height();
    }
}

// ---------------------------------------------------------------------------------------------
// Wide design

// The shade rising from the bottom of the left panel; its colour steps through the four role
// colours every second.
class RotatingColorOverlay : public QWidget {
public:
    explicit RotatingColorOverlay(QWidget *parent) : QWidget(parent)
    {
        // The overlay covers the whole panel, so mouse events have to pass through to what lies
        // below it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        _blend.setDuration(700);
        _blend.setEasingCurve(QEasingCurve::InOutCubic);
        connect(&_blend, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            _color = v.value<QColor>();
            // Only the shaded lower part changes; above it the shade is transparent.
            const int top = int(height() * 0.4);
            FrameClock::update(this, QRect(0, top, width(), height() - top));
        });
        // Needed for the frames painted before the first step, because _color otherwise changes
        // only through the blend.
        _color = colors().first();
        // Cancelled with the overlay; waits while the panel cannot be seen.
        _timer = new LoopTimer(this, [this] {
            advance();
            // The callback starts the timer again itself, which makes a step due 1000 ms after the
            // previous one; by then the 700 ms blend has normally ended.
            _timer->start(1000);
        });
        _timer->start(1000);
    }
    static const QList<QColor> &colors()
    {
        static const QList<QColor> list{RoleColorScheme::kres().primary, RoleColorScheme::ogretmen().primary,
                                        RoleColorScheme::veli().primary, RoleColorScheme::sofor().primary};
        return list;
    }
    int index() const { return _index; }
    void advance()
    {
        // Wraps after the fourth colour: index 3 is followed by 0.
        _index = (_index + 1) % int(colors().size());
        _blend.stop();
        // Starts from the colour now on screen, not from the previous list entry, so a blend that
        // was cut short continues without a jump.
        _blend.setStartValue(_color);
        _blend.setEndValue(colors()[_index]);
        // With reduced motion the blend still runs, but for 1 ms: the colour arrives through the
        // same valueChanged handler without a visible fade.
        _blend.setDuration(Entrance::motionReduced(this) ? 1 : 700);
        _blend.start();
    }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        QPainter p(this);
        // Runs from the bottom edge up to 40 % of the height and must match the area updated in
        // the constructor. At a height of 1000 the shade is 0.92 opaque at y 1000 and has vanished
        // at y 400.
        QLinearGradient g(0, height(), 0, height() * 0.4);
        g.setColorAt(0, withAlpha(_color, 0.92));
        g.setColorAt(1, withAlpha(_color, 0));
        // The gradient is tied to the widget's coordinates, not to the band, so the strips join
        // into one continuous shade.
        forRowBands(p, e->rect(), [&](const QRect &band) { p.fillRect(band, g); });
    }

private:
    int _index = 0;
    QColor _color;
    QVariantAnimation _blend;
    LoopTimer *_timer;
};

// The headline typed letter by letter behind a blinking underscore, again and again.
class TypewriterText : public QWidget {
public:
    TypewriterText(QString text, QWidget *parent) : QWidget(parent), _text(std::move(text))
    {
        // Screen readers get the whole headline from the start instead of the letters typed so
        // far.
        setAccessibleName(QString(_text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        // Two lines at 44, the largest size that paintEvent() uses, end at 2.08 line heights
        // because the lines are 1.08 apart; 2.2 leaves a little room for the shadow.
        setMinimumHeight(int(QFontMetricsF(AppFonts::ui(44, 800)).height() * 2.2));
        _timer = new LoopTimer(this, [this] { tick(); });
        // With reduced motion the timer is never started: the whole text is there at once and the
        // underscore stays on.
        if (Entrance::motionReduced(this)) {
            _shown = int(_text.size());
        } else {
            _timer->start(90);
        }
    }
    QSize sizeHint() const override { return {360, minimumHeight()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColors &tc = AppThemeContext(this).colors();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Shrinks with the panel: a width of 380 gives a size of 40, and from 418 on the size
        // stays at 44.
        const QFont f = AppFonts::ui(std::min(44.0, width() / 9.5), 800, -0.6);
        p.setFont(f);
        const QFontMetricsF fm(f);
        // A line break counts as one typed character. Once it is reached, the last piece is empty
        // and the cursor moves to the start of the next line.
        const QStringList lines = _text.left(_shown).split(QLatin1Char('\n'));
        double y = fm.ascent();
        for (int i = 0; i < lines.size(); ++i) {
            QString line = lines[i];
            if (i == lines.size() - 1 && _cursorOn)
                line += QLatin1Char('_');
            // The shadow goes first, 3 pixels lower, so that the white text covers most of it.
            p.setPen(withAlpha8(tc.shadow, 40));
            p.drawText(QPointF(0, y + 3), line);
            p.setPen(Qt::white);
            p.drawText(QPointF(0, y), line);
            y += fm.height() * 1.08;
        }
    }

private:
    // One step of the cycle, told apart by the two counters: a letter every 90 ms while text is
    // left, then the blinking, then a reset to nothing shown. Each branch starts the timer again,
    // and one that did not would end the animation.
    void tick()
    {
        if (_shown < _text.size()) {
            ++_shown;
            _cursorOn = true;
            _timer->start(90);
        } else if (_blinks < 4) {
            // Blinks a little at the end, then waits before typing again.
            _cursorOn = !_cursorOn;
            // Four toggles take the cursor off, on, off and on, so it is visible during the 2200
            // ms wait that follows the fourth.
            ++_blinks;
            _timer->start(_blinks < 4 ? 400 : 2200);
        } else {
            _shown = 0;
            _blinks = 0;
            _cursorOn = true;
            _timer->start(90);
        }
        FrameClock::update(this);
    }

    QString _text;
    int _shown = 0;
    int _blinks = 0;
    bool _cursorOn = true;
    LoopTimer *_timer;
};

// Three taglines shown one at a time, fading in and out.
class TaglineFader : public QWidget {
public:
    // Both the timing and the opacity are read from one running clock rather than from a frame
    // count, so a late frame skips ahead instead of slowing the cycle.
    explicit TaglineFader(QWidget *parent) : QWidget(parent)
    {
        setMinimumHeight(int(QFontMetricsF(AppFonts::ui(17, 500)).height() * 2.6));
        _lines = {QStringLiteral("Kreş yönetimi, öğretmen ve veli arasında\ngüvenli ve sıcak bir köprü."),
                  QStringLiteral("Çocuğunuzun gününü anlık\nolarak takip edin."),
                  QStringLiteral("Yoklama, yemek, gelişim, servis —\nhepsi tek panelde.")};
        setAccessibleName(QString(_lines[0]).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        _clock.start();
        _timer = new LoopTimer(this, [this] {
            // The wait scheduled during the hold or the gap ends where the next fade begins, so
            // this update paints the first frame of that fade.
            FrameClock::update(this);
            schedule();
        });
        if (!Entrance::motionReduced(this))
            schedule();
    }
    QSize sizeHint() const override { return {360, minimumHeight()}; }

protected:
    // 2600 ms of fade in (0.5), hold (0.3) and fade out (0.2), then 1800 ms before the next line.
    static constexpr qint64 kShown = 2600, kCycle = 2600 + 1800;

    // Frames only while a line fades; the hold and the gap wait for their end.
    void schedule()
    {
        // With a cycle of 4400 ms the fade in ends at 1300 and the fade out starts at 2080. At
        // 1500 the timer waits 580 ms, at 3000 it waits 1400 ms, and during a fade it waits for
        // one frame interval.
        const qint64 t = _clock.elapsed() % kCycle;
        const qint64 fadeInEnd = kShown / 2, fadeOutStart = kShown * 8 / 10;
        qint64 wait = FrameClock::kIntervalMs;
        if (t >= fadeInEnd && t < fadeOutStart)
            wait = fadeOutStart - t;
        else if (t >= kShown)
            wait = kCycle - t;
        _timer->start(int(std::max<qint64>(1, wait)));
    }

    void paintEvent(QPaintEvent *) override
    {
        const AppColors &tc = AppThemeContext(this).colors();
        const qint64 cycle = kCycle;
        // With reduced motion the time is fixed at 1500 ms, which lies in the hold of the first
        // line: 1500 / 2600 is about 0.58, so the line is shown fully opaque and never changes.
        const qint64 t = Entrance::motionReduced(this) ? 1500 : _clock.elapsed();
        // The line changes at the start of a cycle, when the opacity is 0, so the switch cannot be
        // seen. After three cycles, 13200 ms, the first line returns.
        const int index = int((t / cycle) % _lines.size());
        // Measured against the shown time, not the cycle, so it climbs to about 1.69 during the
        // gap; values from 1 on match no branch below and the opacity stays 0.
        const double u = double(t % cycle) / double(kShown);
        double opacity = 0;
        if (u < 0.5)
            opacity = u / 0.5;
        else if (u < 0.8)
            opacity = 1;
        else if (u < 1.0)
            opacity = (1.0 - u) / 0.2;
        // The accessible name follows the visible line and is set only when the line changes, not
        // with each frame.
        if (index != _index) {
            _index = index;
            setAccessibleName(QString(_lines[index]).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        }
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(opacity);
        p.setFont(AppFonts::ui(17, 500));
        p.setPen(withAlpha8(tc.onPrimary, 235));
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, _lines[index]);
    }
    void resizeEvent(QResizeEvent *) override
    {
        // A narrow panel wraps a line further: the box grows to hold the tallest.
        const QFontMetrics fm(AppFonts::ui(17, 500));
        // Starts from the height set in the constructor, so the box never gets lower than that.
        // The measuring rectangle is 10000 high merely to leave the text unbounded.
        int h = int(fm.height() * 2.6);
        for (const QString &line : _lines)
            h = std::max(h, fm.boundingRect(QRect(0, 0, width(), 10000), Qt::TextWordWrap, line).height() + 4);
        // Changing the minimum height can cause another resize; the comparison stops that from
        // repeating.
        if (minimumHeight() != h)
            setMinimumHeight(h);
    }

private:
    QStringList _lines;
    QElapsedTimer _clock;
    int _index = 0;
    LoopTimer *_timer;
};

// A translucent pill with an icon and a bold label.
class FeatureBadge : public QWidget {
public:
    FeatureBadge(char32_t icon, QString label, QWidget *parent) : QWidget(parent), _icon(icon), _label(std::move(label))
    {
        setAccessibleName(_label);
        const QFontMetrics fm(AppFonts::ui(13, 700));
        // Left margin 14, icon 16 and gap 8 put the label at x 38, where paintEvent() draws it;
        // the last 16 is the right margin. The two places must change together.
        setFixedSize(14 + 16 + 8 + fm.horizontalAdvance(_label) + 16, 36);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColors &tc = AppThemeContext(this).colors();
        // The badge lies over the moving photo, which repaints it with every frame.
        QPainter p(this);
        const QFont font = AppFonts::ui(13, 700);
        // The font key is handed over with the drawing, so a badge drawn with another font can be
        // told from the cached one.
        _cache.paint(this, p, font.key(), [this, &font, &tc](QPainter &q) {
            q.setRenderHint(QPainter::Antialiasing);
            const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
            q.setPen(QPen(withAlpha8(tc.onPrimary, 90), 1));
            q.setBrush(withAlpha8(tc.onPrimary, 36));
            q.drawRoundedRect(r, r.height() / 2, r.height() / 2);
            AppIcons::paint(q, QRectF(14, 10, 16, 16), _icon, Qt::white, 16);
            q.setFont(font);
            q.setPen(Qt::white);
            q.drawText(QRectF(38, 0, width() - 38, height()), Qt::AlignLeft | Qt::AlignVCenter, _label);
        });
    }

private:
    char32_t _icon;
    QString _label;
    StaticPaintCache _cache;
};

// The brand row of the left panel; it opens the administrators' login.
class BrandButton : public HoverButton {
public:
    explicit BrandButton(QWidget *parent) : HoverButton(parent)
    {
        setFocusRing(false);   // draws its own focus mark
        setText(QStringLiteral("Zivezov Idar"));
        // The visible text is the brand, which does not say what a click does; the accessible name
        // and the tooltip do.
        setAccessibleName(QStringLiteral("Platform Yöneticisi Girişi"));
        setToolTip(QStringLiteral("Platform Yöneticisi Girişi"));
        setFocusPolicy(Qt::StrongFocus);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(AppGap::sm());
        row->addWidget(new LogoTile(44, 13, this));
        row->addStretch(1);
        setFixedHeight(48);
        const QFontMetrics fm(AppFonts::ui(20, 800));
        // The logo's 44 and a gap of 12 give the 56 at which paintEvent() draws the text. The text
        // is painted and not part of the layout, so its width has to be added by hand, with 8 to
        // spare.
        setFixedWidth(44 + 12 + fm.horizontalAdvance(text()) + 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColors &tc = AppThemeContext(this).colors();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(AppFonts::ui(20, 800));
        p.setPen(withAlpha(AppThemeContext(this).colors().onPrimary, 0.92 + 0.08 * hoverAmount()));
        p.drawText(QRectF(56, 0, width() - 56, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
        if (hasFocus()) {
            p.setPen(QPen(withAlpha8(tc.onPrimary, 160), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        }
    }
};

// The left half of the wide design. Photo, colour overlay and content are siblings stacked in the
// order of their creation, and resizeEvent() gives each of them the full panel, because no layout
// manages the panel itself.
class LeftPanel : public QWidget {
public:
    explicit LeftPanel(QWidget *parent) : QWidget(parent)
    {
        // The photo, or the drawn scene when the bundle has none.
        const QImage photo = PublicArtwork::photoOr(QStringLiteral("assets/images/login/login_dashboard.jpg"),
                                                    kSplashColors, G::heartHandshake, 0x5A11);
        _photo = new KenBurnsImage(photo, 8000, 1.08, 1.28, Qt::KeepAspectRatioByExpanding, Qt::transparent, this);
        _overlay = new RotatingColorOverlay(this);
        _content = new QWidget(this);
        auto *col = new QVBoxLayout(_content);
        col->setContentsMargins(AppGap::xxl(), AppGap::xlXxl(), AppGap::xxl(), AppGap::xxl());
        col->setSpacing(0);
        auto *brand = new BrandButton(_content);
        brand->setObjectName(QStringLiteral("brandButton"));
        connect(brand, &QAbstractButton::clicked, this, [] { open(AppRoutes::adminLogin); });
        col->addWidget(brand, 0, Qt::AlignLeft);
        col->addStretch(1);
        col->addWidget(new TypewriterText(QStringLiteral("Çocuklarımızın\nikinci yuvası"), _content));
        col->addSpacing(AppGap::smLg());
        col->addWidget(new TaglineFader(_content));
        col->addSpacing(AppGap::lg());
        _badges = new QGridLayout;
        _badges->setHorizontalSpacing(AppGap::xsSm());
        _badges->setVerticalSpacing(AppGap::xsSm());
        _badgeList = {new FeatureBadge(G::shieldCheck, QStringLiteral("Güvenli"), _content),
                      new FeatureBadge(G::zap, QStringLiteral("Hızlı"), _content),
                      new FeatureBadge(G::heart, QStringLiteral("Sıcak"), _content)};
        // Places the badges in one row for now; resizeEvent() places them again once the real
        // width is known.
        placeBadges(int(_badgeList.size()));
        col->addLayout(_badges);
    }
    RotatingColorOverlay *overlay() const { return _overlay; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        if (_photo)
            _photo->setGeometry(rect());
        _overlay->setGeometry(rect());
        _content->setGeometry(rect());
        // Less margin around the texts when the panel is narrow.
        const int side = width() < 460 ? 28 : 48;
        // Replaces the margins set in the constructor. It has to use the same side value as the
        // room computed for the badges below.
        _content->layout()->setContentsMargins(side, AppGap::xlXxl(), side, side);
        // The badges in one row while they fit, else as many per row as fit.
        const int room = width() - 2 * side;
        // For example, a width of 356 has side margins of 28 and leaves 300. Badges of 100, 90 and
        // 95 need 305 with two gaps, so two per row are tried, which need 200 and fit. One per row
        // is accepted without a check.
        int perRow = int(_badgeList.size());
        while (perRow > 1) {
            int needed = 10 * (perRow - 1);
            for (int i = 0; i < perRow; ++i)
                needed += _badgeList[i]->width();
            if (needed <= room)
                break;
            --perRow;
        }
        placeBadges(perRow);
        // Rounded outer corners on the right side.
        QPainterPath path;
        // The shape starts 40 pixels left of the panel, as far as its corner radius, so the
        // rounded left corners fall outside and the left edge stays straight.
        path.addRoundedRect(QRectF(rect()).adjusted(-40, 0, 0, 0), 40, 40);
        // A mask also clips child widgets, which is needed because the photo and the overlay fill
        // the whole rectangle.
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
    void paintEvent(QPaintEvent *e) override
    {
        // Qt paints the panel under its photo with every frame of the photo; an opaque photo
        // hides all of it.
        if (_photo && _photo->testAttribute(Qt::WA_OpaquePaintEvent))
            return;
        QPainter p(this);
        const QBrush shade = diagonal(QRectF(rect()), kSplashColors);
        forRowBands(p, e->rect(), [&](const QRect &band) { p.fillRect(band, shade); });
    }

private:
    void placeBadges(int perRow)
    {
        // Resizing calls this again and again, mostly with the same number, and the grid is then
        // left alone.
        if (perRow == _perRow)
            return;
        _perRow = perRow;
        // This takes the badges out of the grid only; they remain children of the content widget.
        for (QWidget *badge : _badgeList)
            _badges->removeWidget(badge);
        // With two per row the third badge goes to row 1, column 0; perRow must not be 0 here. The
        // loop after it runs one column past the badges because with three in a row the stretch
        // belongs to column 3, and it clears the stretch of an earlier arrangement.
        for (int i = 0; i < _badgeList.size(); ++i)
            _badges->addWidget(_badgeList[i], i / perRow, i % perRow, Qt::AlignLeft);
        // The free width stays at the end of the first row.
        for (int c = 0; c <= _badgeList.size(); ++c)
            _badges->setColumnStretch(c, c == perRow ? 1 : 0);
    }

    KenBurnsImage *_photo = nullptr;
    RotatingColorOverlay *_overlay;
    QWidget *_content;
    QGridLayout *_badges;
    QList<QWidget *> _badgeList;
    // 0 matches no real arrangement, so the first call of placeBadges() always fills the grid.
    int _perRow = 0;
};

// "HOŞ GELDİNİZ", the brand gradient painted into its letters.
class GradientTitle : public QWidget {
public:
    explicit GradientTitle(QWidget *parent) : QWidget(parent)
    {
        setAccessibleName(QStringLiteral("HOŞ GELDİNİZ"));
        setFixedHeight(26);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QFont f = AppFonts::ui(15, 800, 6);
        const QString text = QStringLiteral("HOŞ GELDİNİZ");
        // The gradient spans the width of the text, not of the widget, so the second colour is
        // reached at the last letter.
        const double w = QFontMetricsF(f).horizontalAdvance(text);
        QPainterPath path;
        // The letters are turned into an outline so that the gradient can fill them. The point
        // given is the baseline, hence the ascent.
        path.addText(QPointF(0, QFontMetricsF(f).ascent() + 2), f, text);
        QLinearGradient g(0, 0, w, 0);
        g.setColorAt(0, kBrandShaderColors[0]);
        g.setColorAt(1, kBrandShaderColors[1]);
        p.fillPath(path, g);
    }
};

// One role card of the grid.
class RoleCard : public HoverButton {
public:
    RoleCard(const RoleCardData &data, QWidget *parent) : HoverButton(parent), _data(data)
    {
        setFocusRing(false);   // draws its own focus mark
        setText(data.name);
        setAccessibleName(data.name);
        setAccessibleDescription(data.description);
        setFadeDuration(200);
        setFocusPolicy(Qt::StrongFocus);
        // The widget is larger than the visible card by kShadow on each side, 224 for a card of
        // 200. The margin holds the shadow, the lift and the focus ring, and cardLayout() takes it
        // off again.
        setFixedHeight(200 + 2 * kShadow);
        // Two columns fit beside the photo panel down to the narrowest wide window.
        setMinimumWidth(112 + 2 * kShadow);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    static constexpr int kShadow = 12;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColors &tc = AppThemeContext(this).colors();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppThemeContext t(this);
        const double h = hoverAmount();
        // Lifted a little while hovered.
        const auto l = RoleSelectionView::cardLayout(_data, size());
        // Moves the painting by up to 2 pixels, not the widget, so the clickable area stays put.
        // It must follow the layout and precede the drawing for all parts to move together.
        p.translate(0, -2 * h);
        const QRectF card = l.card;
        const QColor primary = _data.colors.primary;
        // With the hover amount going from 0 to 1 the shadow's opacity grows from 0.10 to 0.32 and
        // its offset from 6 to 14, so the card seems to rise.
        ComponentPaint::boxShadows(p, card, 24,
                             {BoxShadow{withAlpha(primary, 0.10 + 0.22 * h), QPointF(0, 6 + 8 * h), 18 + 14 * h, 0}});
        QPainterPath path;
        path.addRoundedRect(card, 24, 24);
        p.fillPath(path, t.colors().surface);
        // The role's gradient is laid over the plain surface with the hover amount as opacity,
        // which gives a fade instead of a switch. Saving and restoring keeps that opacity from the
        // parts drawn afterwards.
        if (h > 0) {
            p.save();
            p.setOpacity(h);
            p.fillPath(path, diagonal(card, _data.colors.primaryGradient));
            p.restore();
        }
        p.setPen(QPen(withAlpha(t.colors().border, 0.6 * (1 - h)), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        if (hasFocus()) {
            p.setPen(QPen(withAlpha(primary, 0.7), 2));
            // Lies 3 pixels outside the card, still within the 12 pixels of margin.
            p.drawRoundedRect(card.adjusted(-3, -3, 3, 3), 26, 26);
        }

        const QRectF tile = l.tile;
        QPainterPath tilePath;
        tilePath.addRoundedRect(tile, 14, 14);
        p.fillPath(tilePath, diagonal(tile, _data.colors.primaryGradient));
        // The tile changes the opposite way: as the card takes on the gradient, the tile turns
        // white and its icon goes from white to the role colour, so both stay visible against
        // their background.
        if (h > 0) {
            p.save();
            p.setOpacity(h);
            p.fillPath(tilePath, Qt::white);
            p.restore();
        }
        AppIcons::paint(p, tile, _data.icon, lerpColor(Qt::white, primary, h), 24);

        p.setPen(lerpColor(t.colors().textPrimary, Qt::white, h));
        drawLines(p, l.name, Qt::AlignLeft);
        p.setPen(lerpColor(t.colors().textSecondary, withAlpha8(tc.onPrimary, 235), h));
        drawLines(p, l.description, Qt::AlignLeft);
        AppIcons::paint(p, l.arrow, G::arrowRight, lerpColor(primary, Qt::white, h), 20);
    }

private:
    RoleCardData _data;
};

// The right half of the wide design: title, question and role cards in one column inside a scroll
// area, so a low window can still reach the lower cards. The question is a bare widget whose size
// and painting are handled in eventFilter().
class RightPanel : public QWidget {
public:
    explicit RightPanel(QWidget *parent) : QWidget(parent)
    {
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        auto *scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        makePlainScrollArea(scroll);
        auto *holder = new QWidget;
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(AppGap::xl(), AppGap::lg(), AppGap::xl(), AppGap::lg());
        _row = row;
        _column = new QWidget(holder);
        auto *col = new QVBoxLayout(_column);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        auto *title = new GradientTitle(_column);
        col->addWidget(title);
        col->addSpacing(AppGap::xsSm());
        auto *question = new QWidget(_column);
        question->setAccessibleName(QStringLiteral("Hangi rolle giriş yapmak istersiniz?"));
        question->installEventFilter(this);
        _question = question;
        // The width is not final yet; eventFilter() corrects the height as soon as the layout
        // resizes the question.
        _question->setFixedHeight(questionHeight(_question->width()));
        col->addWidget(question);
        col->addSpacing(AppGap::lg());
        auto *grid = new QGridLayout;
        grid->setContentsMargins(-RoleCard::kShadow, 0, -RoleCard::kShadow, 0);
        grid->setHorizontalSpacing(AppGap::mdLg() - RoleCard::kShadow * 2);
        grid->setVerticalSpacing(AppGap::mdLg() - RoleCard::kShadow * 2);
        const auto roles = RoleSelectionView::gridRoles();
        QList<QWidget *> cards;
        for (int i = 0; i < roles.size(); ++i) {
            auto *card = new RoleCard(roles[i], _column);
            // Takes the first path segment, as the part before the leading slash is section 0:
            // "/a/b" would give "roleCard_a".
            card->setObjectName(QStringLiteral("roleCard_") + roles[i].route.section(QLatin1Char('/'), 1, 1));
            // Copied for the lambda, because the list of roles is gone when the constructor
            // returns.
            const QString route = roles[i].route;
            connect(card, &QAbstractButton::clicked, card, [route] { open(route); });
            grid->addWidget(card, i / 2, i % 2);
            cards.append(card);
        }
        col->addLayout(grid);
        row->addStretch(1);
        auto *vbox = new QVBoxLayout;
        vbox->addStretch(1);
        vbox->addWidget(_column);
        vbox->addStretch(1);
        // With 1, 100 and 1 as stretches the column gets nearly the whole width until it reaches
        // the maximum from setContentWidth(); beyond that the side stretches centre it. The
        // stretches above and below centre it vertically.
        row->addLayout(vbox, 100);
        row->addStretch(1);
        scroll->setWidget(holder);
        holder->setAutoFillBackground(false);   // setWidget turned it on
        outer->addWidget(scroll);
        Entrance::stagger(QList<QWidget *>{title, question} + cards, 90, 460);
    }
    void setContentWidth(int w) { _column->setMaximumWidth(w); }

protected:
    // A width of 350 gives a size of 25, and from 448 on it stays at 32. Height and painting both
    // take their font from here, so the box always matches the text.
    static QFont questionFont(int width) { return AppFonts::ui(std::min(32.0, width / 14.0), 800, -0.6); }
    // Two lines, since the question is painted with a fixed line break, and a tenth of a line to
    // spare.
    static int questionHeight(int width) { return int(std::ceil(QFontMetricsF(questionFont(width)).height() * 2.1)); }

    void resizeEvent(QResizeEvent *e) override
    {
        // Less margin beside the cards when the panel is narrow, so the role names keep their
        // whole width down to the narrowest wide window.
        const int side = width() < 320 ? 12 : width() < 440 ? 20 : 32;
        _row->setContentsMargins(side, AppGap::lg(), side, AppGap::lg());
        QWidget::resizeEvent(e);
    }
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        // The event is not consumed. The new height causes one more resize of the question, and
        // the comparison ends it there because the width is unchanged.
        if (watched == _question && e->type() == QEvent::Resize) {
            // The question shrinks with the column: so does its box.
            const int h = questionHeight(_question->width());
            if (_question->height() != h)
                _question->setFixedHeight(h);
        }
        if (watched == _question && e->type() == QEvent::Paint) {
            QPainter p(_question);
            p.setRenderHint(QPainter::Antialiasing);
            const QFont f = questionFont(_question->width());
            p.setFont(f);
            p.setPen(AppTheme::AppColors::of(this).textPrimary);
            p.drawText(_question->rect(), Qt::AlignLeft | Qt::AlignTop,
                       QStringLiteral("Hangi rolle giriş\nyapmak istersiniz?"));
            // Consumes the paint event, so the widget's own empty paintEvent() is not run for it.
            return true;
        }
        return QWidget::eventFilter(watched, e);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), AppTheme::AppColors::of(this).background);
    }

private:
    QHBoxLayout *_row;
    QWidget *_column;
    QWidget *_question;
};

// Places the two panels side by side and passes the content width, which depends on the whole
// width and not on that of the right panel, on to the card column.
class DesktopRoleSelection : public QWidget {
public:
    explicit DesktopRoleSelection(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("desktopRoleSelection"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        _left = new LeftPanel(this);
        _right = new RightPanel(this);
        // The widths follow the 10 : 9 split, never the panels' contents.
        _left->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        _right->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // A width of 1900 is split into 1000 and 900.
        row->addWidget(_left, 10);
        row->addWidget(_right, 9);
    }
    int contentWidth() const { return _contentWidth; }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QWidget::resizeEvent(e);
        // This is an upper limit, not the width reached: at 1600 the limit is 1280 while the right
        // panel is only about 758 wide, so it takes effect on far wider windows.
        _contentWidth = RoleSelectionView::contentWidthFor(width());
        _right->setContentWidth(_contentWidth);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), AppTheme::AppColors::of(this).background);
    }

private:
    LeftPanel *_left;
    RightPanel *_right;
    int _contentWidth = 880;
};

// ---------------------------------------------------------------------------------------------
// Narrow design

// One slide of the carousel: the role's photo (its gradient and icon when there is none), a
// darkening towards the bottom and the role's circle, name and description.
class RolePhotoSlide : public QWidget {
public:
    // The overlay height is kept from the moment of creation, because the position of the texts
    // depends on how much room the overlay needs below them.
    RolePhotoSlide(const RoleCardData &data, int overlayHeight, QWidget *parent)
        : QWidget(parent), _data(data), _overlayHeight(overlayHeight)
    {
        setAccessibleName(data.name);
        setAccessibleDescription(data.description);
        // Tells Qt that paintEvent() covers the whole widget, so whatever is changed there, a fill
        // of the full rectangle has to remain.
        setAttribute(Qt::WA_OpaquePaintEvent);
        if (!data.photoAsset.isEmpty())
            _photo = AppAssets::pixmap(data.photoAsset);
    }
    bool showsPhoto() const { return !_photo.isNull(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColors &tc = AppThemeContext(this).colors();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF r(rect());
        // The last argument asks for the large backdrop icon, which is wanted only without a
        // photo.
        const auto l = MobileRoleSelection::slideLayout(_data, size(), _overlayHeight, _photo.isNull());
        if (!_photo.isNull()) {
            // Scaled to cover the slide and centred, with the excess cut off: a 400 by 400 photo
            // on a 400 by 800 slide becomes 800 by 800 and loses 200 on the left and right.
            const QSizeF s = QSizeF(_photo.size()).scaled(r.size(), Qt::KeepAspectRatioByExpanding);
            p.drawPixmap(QRectF(r.center() - QPointF(s.width() / 2, s.height() / 2), s), _photo, QRectF(_photo.rect()));
        } else {
            p.fillRect(r, diagonal(r, _data.colors.primaryGradient));
            if (!l.icon.isEmpty())
                AppIcons::paint(p, l.icon, _data.icon, withAlpha8(tc.onPrimary, 217), l.icon.width());
        }
        // Leaves the upper half clear and is solid from 72 % down, giving the white texts a dark
        // ground on any photo. At a height of 800 it starts at 400 and is complete at 576.
        QLinearGradient shade(0, 0, 0, height());
        shade.setColorAt(0, withAlpha8(tc.shadow, 0));
        shade.setColorAt(0.5, withAlpha8(tc.shadow, 0));
        shade.setColorAt(0.62, withAlpha8(tc.shadow, 230));
        shade.setColorAt(0.72, withAlpha8(tc.shadow, 255));
        shade.setColorAt(1, withAlpha8(tc.shadow, 255));
        p.fillRect(r, shade);

        p.setPen(QPen(withAlpha(_data.colors.primary, 0.6), 1.2));
        p.setBrush(withAlpha(_data.colors.primary, 0.22));
        p.drawEllipse(l.circle);
        AppIcons::paint(p, l.circle, _data.icon, Qt::white, 32);
        p.setPen(_data.colors.primary.lighter(115));
        drawLines(p, l.name, Qt::AlignHCenter);
        p.setPen(Qt::white);
        drawLines(p, l.description, Qt::AlignHCenter);
    }

private:
    RoleCardData _data;
    int _overlayHeight;
    QPixmap _photo;
};

// The counter, the page indicator and the "Giriş Yap" button over the carousel.
class LandingBottomOverlay : public QWidget {
public:
    explicit LandingBottomOverlay(QWidget *parent) : QWidget(parent)
    {
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(AppGap::lg(), 0, AppGap::lg(), 0);
        col->setSpacing(AppGap::sm());
        _counter = new QWidget(this);
        _counter->setFixedHeight(22);
        // Counter and indicator are bare widgets without a class of their own; eventFilter()
        // paints them.
        _counter->installEventFilter(this);
        col->addWidget(_counter);
        _indicator = new QWidget(this);
        _indicator->setFixedHeight(3);
        _indicator->installEventFilter(this);
        col->addWidget(_indicator);
        col->addSpacing(AppGap::xxsXs());
        _button = new AuthPrimaryButton(QStringLiteral("Giriş Yap"), this);
        _button->setObjectName(QStringLiteral("carouselLogin"));
        _button->setHeight(48);
        _button->setTrailingIcon(G::arrowRight);
        col->addWidget(_button);
        _blend.setDuration(200);
        connect(&_blend, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            _t = v.toDouble();
            // Only the indicator depends on the blend, so the counter is left out and updated once
            // in setRole().
            _indicator->update();
        });
    }
    AuthPrimaryButton *button() const { return _button; }
    QWidget *counterBox() const { return _counter; }
    // Shows another role: the old index is saved before it is overwritten, so that the indicator
    // can fade one mark out while the other fades in. On the first call both can be the same, and
    // painting then treats the mark as the current one.
    void setRole(int index, int count, const QColor &color)
    {
        _previous = _index;
        _index = index;
        _count = count;
        _color = color;
        _counter->setAccessibleName(RoleSelectionView::counterText(index, count));
        _button->setColors({color});
        _blend.stop();
        _blend.setStartValue(0.0);
        _blend.setEndValue(1.0);
        _blend.start();
        _counter->update();
    }
    QString counter() const { return RoleSelectionView::counterText(_index, _count); }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        const AppColors &tc = AppThemeContext(this).colors();
        if (e->type() != QEvent::Paint)
            return QWidget::eventFilter(watched, e);
        if (watched == _counter) {
            QPainter p(_counter);
            p.setRenderHint(QPainter::Antialiasing);
            p.setFont(AppFonts::ui(14, 700, 1));
            p.setPen(withAlpha8(tc.onPrimary, 220));
            p.drawText(_counter->rect(), Qt::AlignCenter, counter());
            return true;
        }
        if (watched == _indicator) {
            QPainter p(_indicator);
            p.setRenderHint(QPainter::Antialiasing);
            // Four marks of 32 with three gaps of 8 take 152, so on a width of 352 the row starts
            // at 100. The step of 40 in the loop is one mark and one gap.
            const double total = _count * 32 + (_count - 1) * 8;
            double x = (_indicator->width() - total) / 2;
            for (int i = 0; i < _count; ++i) {
                QColor c = withAlpha8(tc.onPrimary, 71);
                // The current mark gains the role colour as _t goes from 0 to 1 and the previous
                // one loses it. Both use the new role's colour, because the old one is not kept.
                if (i == _index)
                    c = lerpColor(c, _color, _t);
                else if (i == _previous)
                    c = lerpColor(_color, c, _t);
                p.setPen(Qt::NoPen);
                p.setBrush(c);
                p.drawRoundedRect(QRectF(x, 0, 32, 3), 1.5, 1.5);
                x += 40;
            }
            return true;
        }
        return QWidget::eventFilter(watched, e);
    }

private:
    QWidget *_counter;
    QWidget *_indicator;
    AuthPrimaryButton *_button;
    int _index = 0;
    int _previous = -1;
    int _count = 4;
    QColor _color;
    double _t = 1;
    QVariantAnimation _blend;
};

// One entry of the bottom bar: an icon over a label, in white.
class NavItem : public HoverButton {
public:
    NavItem(char32_t icon, const QString &label, QWidget *parent) : HoverButton(parent), _icon(icon)
    {
        setFocusRing(false);   // draws its own focus mark
        setText(label);
        setAccessibleName(label);
        setFocusPolicy(Qt::StrongFocus);
        // Expanding in both directions makes the entries share the width of the bar and fill its
        // height.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColors &tc = AppThemeContext(this).colors();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The opacity rises from 0.85 to 1 with the hover, for the icon and the label alike.
        const QColor c(255, 255, 255, int(255 * (0.85 + 0.15 * hoverAmount())));
        AppIcons::paint(p, QRectF(width() / 2.0 - 11, 12, 22, 22), _icon, c, 22);
        p.setFont(AppFonts::ui(12, 600));
        p.setPen(c);
        p.drawText(QRectF(0, 38, width(), 18), Qt::AlignCenter,
                   QFontMetricsF(p.font()).elidedText(text(), Qt::ElideRight, width() - 4));
        if (hasFocus()) {
            p.setPen(QPen(withAlpha8(tc.onPrimary, 140), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(rect()).adjusted(4, 4, -4, -4), 10, 10);
        }
    }

private:
    char32_t _icon;
};

RoleCardData role(const QString &name, const QString &description, char32_t icon, const RoleColorScheme &colors,
                  const QString &route, const QString &photo)
{
    // The braces fill the record by position, so this order must follow that of RoleCardData.
    return RoleCardData{name, description, icon, colors, route, photo};
}

RoleCardData kres()
{
    return role(QStringLiteral("Kreş Yönetimi"), QStringLiteral("Kreşinizi tek panelden yönetin"), G::school,
                RoleColorScheme::kres(), AppRoutes::kresLogin, QStringLiteral("assets/images/kres.png"));
}
RoleCardData ogretmen()
{
    return role(QStringLiteral("Öğretmen"), QStringLiteral("Sınıfınızı ve çocukları takip edin"), G::cake,
                RoleColorScheme::ogretmen(), AppRoutes::ogretmenLogin, QStringLiteral("assets/images/ogretmen.png"));
}
RoleCardData veli()
{
    return role(QStringLiteral("Veli"), QStringLiteral("Çocuğunuzun gününü görün"), G::family, RoleColorScheme::veli(),
                AppRoutes::veliLogin, QStringLiteral("assets/images/veli.png"));
}
// Has no photo, so its slide shows the gradient with the large icon instead.
RoleCardData sofor()
{
    return role(QStringLiteral("Şoför"), QStringLiteral("Servis sürüşü ve canlı konum"), G::bus, RoleColorScheme::sofor(),
                AppRoutes::soforLogin, QString());
}

// In C++ the remainder takes the sign of the first operand: -1 % 4 is -1, and adding 4 turns it
// into 3. n must be positive.
int positiveMod(int a, int n)
{
    return ((a % n) + n) % n;
}

} // namespace

// ---------------------------------------------------------------------------------------------

QList<RoleCardData> RoleSelectionView::gridRoles()
{
    // The grid puts two cards in a row, so the first two entries form the upper row.
    return {kres(), ogretmen(), veli(), sofor()};
}

QList<RoleCardData> RoleSelectionView::carouselRoles()
{
    // Another order than in the grid. The number of entries must stay equal to the 4 used in
    // roleIndex(), counter() and showPage(); for an index beyond the list, value() would return an
    // empty record.
    return {veli(), ogretmen(), kres(), sofor()};
}

QString RoleSelectionView::counterText(int index, int count)
{
    // The index counts from 0 and is shown from 1, both numbers padded to two digits: 0 and 4 give
    // "01   /   04".
    return QStringLiteral("%1   /   %2").arg(index + 1, 2, 10, QLatin1Char('0')).arg(count, 2, 10, QLatin1Char('0'));
}

int RoleSelectionView::contentWidthFor(double width)
{
    if (width >= 1600)
        return 1280;
    if (width >= 1200)
        return 1100;
    return 880;
}

// Takes the size of the whole widget and first removes the shadow margin. For 224 by 224 the card
// is 200 wide, the padding 22, the tile runs from y 34 to 82, the name starts at 100 and the arrow
// at 168.
RoleSelectionView::CardLayout RoleSelectionView::cardLayout(const RoleCardData &data, QSizeF size)
{
    CardLayout l;
    l.card = QRectF(QPointF(0, 0), size).adjusted(RoleCard::kShadow, RoleCard::kShadow, -RoleCard::kShadow,
                                                  -RoleCard::kShadow);
    // Narrow cards (two columns beside the photo panel on a small window) keep less padding.
    const double pad = l.card.width() < 140 ? 12 : l.card.width() < 180 ? 16 : 22;
    const QRectF inner = l.card.adjusted(pad, pad, -pad, -(pad - 2));
    l.tile = QRectF(inner.topLeft(), QSizeF(48, 48));
    l.arrow = QRectF(inner.right() - 24, inner.bottom() - 24, 24, 24);
    // The name on one line, the description on at most two; both shrink before they are cut.
    l.name = fittedLines(data.name, 20, 11, 800, inner.width(), 1);
    l.name.rect = QRectF(inner.left(), l.tile.bottom() + 18, inner.width(), QFontMetricsF(l.name.font).height());
    // Fits the description into the given width and places it under the name. It can run twice,
    // each time starting again from the largest size, and the second result replaces the first.
    const auto place = [&](double width) {
        l.description = fittedLines(data.description, 14, 10, 500, width, 2);
        l.description.rect = QRectF(inner.left(), l.name.rect.bottom() + 6, width,
                                    QFontMetricsF(l.description.font).height() * l.description.lines.size());
    };
    place(inner.width());
    // The description first gets the full width. If it comes closer than 2 pixels to the top of
    // the arrow, it is fitted again 30 narrower, the arrow's 24 and a gap of 6, so that it can run
    // beside the arrow.
    if (l.description.rect.bottom() > l.arrow.top() - 2)
        place(inner.width() - 30);   // beside the arrow
    return l;
}

RoleSelectionView::RoleSelectionView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("roleSelectionView"));
    setAccessibleName(QStringLiteral("Rol seçimi"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Takes the designs as factories, the narrow one first. isWideDesign() and currentDesign() ask
    // the switch instead of keeping a state of their own.
    _switch = new WidthSwitch(600, [](QWidget *parent) -> QWidget * { return new MobileRoleSelection(parent); },
                              [](QWidget *parent) -> QWidget * { return new DesktopRoleSelection(parent); }, this);
    layout->addWidget(_switch);
}

bool RoleSelectionView::isWideDesign() const
{
    return _switch->isWide();
}

QWidget *RoleSelectionView::currentDesign() const
{
    return _switch->currentChild();
}

MobileRoleSelection::MobileRoleSelection(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mobileRoleSelection"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    auto *overlay = new LandingBottomOverlay(this);
    // The member has a more general type because LandingBottomOverlay is local to this file. The
    // casts further down rely on this assignment.
    _overlay = overlay;
    _login = overlay->button();
    connect(overlay->button(), &QAbstractButton::clicked, this, [this] {
        // The role is looked up at the time of the click, so one connection serves whichever slide
        // is shown.
        open(RoleSelectionView::carouselRoles().value(roleIndex()).route);
    });

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("landingBottomNav"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(AppGap::xs(), 0, AppGap::xs(), 0);
    row->setSpacing(0);
    auto *contact = new NavItem(G::messageCircle, QStringLiteral("İletişim"), bar);
    auto *about = new NavItem(G::info, QStringLiteral("Zivezov Idar"), bar);
    auto *web = new NavItem(G::globe, QStringLiteral("Web Sitemiz"), bar);
    contact->setObjectName(QStringLiteral("navContact"));
    about->setObjectName(QStringLiteral("navAbout"));
    web->setObjectName(QStringLiteral("navWebsite"));
    row->addWidget(contact);
    row->addWidget(about);
    row->addWidget(web);
    connect(contact, &QAbstractButton::clicked, this, [] { spawnDetached(ContactLinks::openWhatsApp(), QStringLiteral("kesfet")); });
    connect(about, &QAbstractButton::clicked, this, [] { openAbout(); });
    connect(web, &QAbstractButton::clicked, this, [] { spawnDetached(ContactLinks::openWebsite(), QStringLiteral("kesfet")); });
    _bar = bar;
    // Must come last: it raises and places the overlay and the bar, which therefore have to exist.
    // Direction 0 shows the first slide without a transition.
    showPage(_page, 0);
}

int MobileRoleSelection::roleIndex() const
{
    // _page simply counts up or down with each swipe and is mapped to a role here, so the carousel
    // has no end: page 4 is role 0 again and page -1 is role 3.
    return positiveMod(_page, 4);
}

QString MobileRoleSelection::counter() const
{
    return RoleSelectionView::counterText(roleIndex(), 4);
}

void MobileRoleSelection::swipe(bool forward)
{
    // A forward swipe brings the new slide in from the right, a backward one from the left.
    showPage(_page + (forward ? 1 : -1), forward ? 1 : -1);
}

// Builds a new slide for the page and replaces the old one, either at once or by pushing it out
// sideways. During the transition both exist, and _slide already points to the new one, so layout
// and input refer to the new role from the start.
void MobileRoleSelection::showPage(int page, int direction)
{
    _page = page;
    const auto roles = RoleSelectionView::carouselRoles();
    const RoleCardData data = roles.value(roleIndex());
    auto *next = new RolePhotoSlide(data, _overlay->sizeHint().height(), this);
    next->setObjectName(QStringLiteral("roleSlide"));
    next->setGeometry(rect());
    next->show();
    QWidget *old = _slide;
    _slide = next;
    if (old && direction != 0 && !Entrance::motionReduced(this)) {
        // Belongs to the new slide, so it ends with it if that slide is deleted early.
        auto *anim = new QVariantAnimation(next);
        anim->setStartValue(0.0);
        anim->setEndValue(1.0);
        anim->setDuration(320);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        // Either slide can be deleted while a transition runs, for instance after another quick
        // swipe; the guards then become null and the frame skips that slide.
        QPointer<QWidget> oldGuard(old);
        QPointer<QWidget> nextGuard(next);
        connect(anim, &QVariantAnimation::valueChanged, next, [this, oldGuard, nextGuard, direction](const QVariant &v) {
            // At a quarter of the way on a width of 400, going forward, the old slide is at -100
            // and the new one at 300, so their edges always touch.
            const int offset = int(std::lround(v.toDouble() * width()));
            if (oldGuard)
                oldGuard->move(-direction * offset, 0);
            if (nextGuard)
                nextGuard->move(direction * (width() - offset), 0);
        });
        // The old slide is needed until it has left the view and is deleted only then.
        connect(anim, &QVariantAnimation::finished, next, [oldGuard] { delete oldGuard.data(); });
        // Moves the slide outside before its first frame. This also has to precede
        // layoutChildren(), which recognises a moving slide by an x other than 0.
        next->move(direction * width(), 0);
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        delete old;
    }
    // The carousel takes the focus for its arrow keys and Enter: it is read as the role shown.
    setAccessibleName(data.name);
    setAccessibleDescription(data.description);
    static_cast<LandingBottomOverlay *>(_overlay)->setRole(roleIndex(), 4, data.colors.primary);
    // The slide just created lies on top of its siblings and would cover the button and the bar.
    _overlay->raise();
    _bar->raise();
    // The overlay's position depends on the texts of the role, so it is computed anew for each
    // page.
    layoutChildren();
}

void MobileRoleSelection::layoutChildren()
{
    // A slide at any other x is in the middle of a transition, and its position is left to the
    // animation.
    if (_slide && _slide->pos().x() == 0)
        _slide->setGeometry(rect());
    // The height of 64 is also used in slideLayout() and in the tap check of mouseReleaseEvent();
    // the three must agree.
    _bar->setGeometry(0, height() - 64, width(), 64);
    const auto roles = RoleSelectionView::carouselRoles();
    // Only the overlay rectangle is used here, and the backdrop flag has no influence on it.
    const auto l = slideLayout(roles.value(roleIndex()), size(), _overlay->sizeHint().height(), true);
    _overlay->setGeometry(l.overlay.toRect());
}

MobileRoleSelection::SlideLayout MobileRoleSelection::currentLayout() const
{
    // The cast holds because showPage() is where _slide gets its value, and it creates
    // RolePhotoSlide objects.
    const bool backdrop = !static_cast<RolePhotoSlide *>(_slide)->showsPhoto();
    return slideLayout(RoleSelectionView::carouselRoles().value(roleIndex()), size(), _overlay->sizeHint().height(),
                       backdrop);
}

QRect MobileRoleSelection::counterRect() const
{
    const QWidget *counter = static_cast<LandingBottomOverlay *>(_overlay)->counterBox();
    return QRect(counter->mapTo(this, QPoint(0, 0)), counter->size());
}

// Works from the bottom up: bar, overlay, then the block of circle, name and description. The
// height of the block depends on the fitted fonts, so the texts are fitted before anything is
// placed.
MobileRoleSelection::SlideLayout MobileRoleSelection::slideLayout(const RoleCardData &data, QSizeF size,
                                                                  int overlayHeight, bool backdrop)
{
    constexpr double bar = 64, circle = 72, top = 16;
    SlideLayout l;
    // Leaves 24 on each side, which is the x of the text rectangles below.
    const double textW = size.width() - 48;
    l.name = fittedLines(data.name, 34, 18, 900, textW, 1);
    l.description = fittedLines(data.description, 16, 12, 500, textW, 2);
    const double nameH = QFontMetricsF(l.name.font).height();
    const double descH = QFontMetricsF(l.description.font).height() * l.description.lines.size();
    const double block = circle + 14 + nameH + 8 + descH;
    // Tall enough, the texts end 200 and the overlay starts 80 above the bar; a low window
    // takes the room from the overlay's distance, down to 16.
    const double textGap = std::max(12.0, 200.0 - 80.0 - overlayHeight);
    // What is left of the height for the overlay's distance. With an overlay of 100 and a block of
    // 200, a height of 800 leaves 400, limited to 80; 460 leaves 60, used as it is; 400 leaves 0,
    // raised to 16, and the circle then moves up to y 0.
    const double spare = size.height() - bar - overlayHeight - textGap - block - top;
    const double overlayGap = std::clamp(spare, 16.0, 80.0);
    l.overlay = QRectF(0, size.height() - bar - overlayGap - overlayHeight, size.width(), overlayHeight);
    double y = l.overlay.top() - textGap - block;
    l.circle = QRectF(size.width() / 2 - circle / 2, y, circle, circle);
    y += circle + 14;
    l.name.rect = QRectF(24, y, textW, nameH);
    y += nameH + 8;
    l.description.rect = QRectF(24, y, textW, descH);
    if (backdrop) {
        // 140 at 30 % of the height; smaller when the circle comes close, and none when less
        // than 56 would fit above it.
        const double room = l.circle.top() - 2 * top;
        const double side = std::min(140.0, room);
        if (side >= 56) {
            // The side never exceeds the room, so the lower limit cannot pass the upper one, as
            // std::clamp requires. With the circle at 336 and a height of 800 the centre is 240,
            // within 86 and 250; with the circle at 100 both limits are 50.
            const double cy = std::clamp(size.height() * 0.30, top + side / 2, l.circle.top() - top - side / 2);
            l.icon = QRectF(size.width() / 2 - side / 2, cy - side / 2, side, side);
        }
    }
    return l;
}

void MobileRoleSelection::resizeEvent(QResizeEvent *)
{
    layoutChildren();
}

void MobileRoleSelection::mousePressEvent(QMouseEvent *e)
{
    // Slides do not handle the mouse themselves, so a press on them arrives here as their parent.
    _pressX = e->position().x();
    _pressing = true;
}

void MobileRoleSelection::mouseReleaseEvent(QMouseEvent *e)
{
    if (!_pressing)
        return;
    _pressing = false;
    const double dx = e->position().x() - _pressX;
    // The smaller of the two distances decides: 80 on any width above 160, half the width below
    // that. A movement to the left, with dx negative, goes forward. Between 8 and the limit
    // nothing happens, so an unfinished swipe does not open a login.
    if (std::abs(dx) > width() / 2.0 || std::abs(dx) > 80) {
        swipe(dx < 0);
        return;
    }
    // A tap anywhere on the slide opens the role's login.
    if (std::abs(dx) < 8 && e->position().y() < height() - 64)
        open(RoleSelectionView::carouselRoles().value(roleIndex()).route);
}

void MobileRoleSelection::keyPressEvent(QKeyEvent *e)
{
    // Keys not handled here go to the base class, which ignores them and so lets them travel on to
    // the parent.
    if (e->key() == Qt::Key_Right)
        swipe(true);
    else if (e->key() == Qt::Key_Left)
        swipe(false);
    else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)
        open(RoleSelectionView::carouselRoles().value(roleIndex()).route);   // as a tap on the slide
    else
        QWidget::keyPressEvent(e);
}
