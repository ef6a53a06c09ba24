/*
 * Draws the introduction and moves between its slides. OnboardingView lays the BottomControls over
 * a SlidePager, and both share the controller. A button calls the controller, whose pager calls
 * back into SlidePager::animateTo; when the move ends, settle reports the page, `currentPage`
 * changes, and the controls refresh themselves from it. Swipes and arrow keys enter at animateTo
 * and follow the same path from there. In the other direction, the view passes the height of the
 * controls down to the slides, so that their content stays above them.
 */
#include "app/modules/ortak/onboarding/views/onboarding_view.h"

#include "app/core/a11y/text_scaler_scope.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/ortak/auth/widgets/auth_widgets.h"
#include "app/modules/ortak/onboarding/controllers/onboarding_controller.h"
#include "app/core/ui/kit/app_wrap_layout.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <cmath>

namespace {

double elasticOut(double t)
{
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    // Period 0.4, as the usual elastic-out curve.
    const double p = 0.4;
    return std::pow(2.0, -10 * t) * std::sin((t - p / 4) * (2 * M_PI) / p) + 1;
}

// One feature chip.
class FeatureChip : public QWidget {
public:
    FeatureChip(const OnboardingFeature &feature, QColor accent, QWidget *parent)
        : QWidget(parent), _feature(feature), _accent(std::move(accent))
    {
        setObjectName(QStringLiteral("onboardingChip"));
        setAccessibleName(feature.label);
        const QFontMetrics fm(AppFonts::ui(11, 600));
        // Across: 14 padding, 14 icon, 6 gap, the label, 14 padding, so a label of 60 makes a chip
        // 108 wide. paintEvent repeats these offsets and the same font; change them together or
        // the label no longer fits its chip.
        setFixedSize(14 + 14 + 6 + fm.horizontalAdvance(feature.label) + 14, 10 + std::max(14, fm.height()) + 10);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColors &tc = AppThemeContext(this).colors();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Moved in by half a pixel so that the one-pixel outline lies wholly inside the widget and
        // stays sharp.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(withAlpha8(tc.onPrimary, 71), 1));
        p.setBrush(withAlpha8(tc.onPrimary, 46));
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        AppIcons::paint(p, QRectF(14, (height() - 14) / 2.0, 14, 14), _feature.icon, _accent, 14);
        p.setPen(Qt::white);
        p.setFont(AppFonts::ui(11, 600));
        p.drawText(QRectF(14 + 14 + 6, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, _feature.label);
    }

private:
    OnboardingFeature _feature;
    QColor _accent;
};

// The slide's animated badge: a pulsing ring, a halo, the icon disc popping in and the dot.
class IconBadge : public QWidget {
public:
    IconBadge(char32_t icon, QColor accent, double size, QWidget *parent)
        : QWidget(parent), _icon(icon), _accent(std::move(accent)), _s(size)
    {
        // The square is half as large again as the icon disc, which leaves room for the halo, the
        // dot and the overshoot of the entry: size 144 gives 216 by 216.
        setFixedSize(int(1.5 * size), int(1.5 * size));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        const bool still = Entrance::motionReduced(this);
        _enter.setStartValue(0.0);
        _enter.setEndValue(1.0);
        _enter.setDuration(700);
        connect(&_enter, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            _e = v.toDouble();
            update();
        });
        _pulse.setStartValue(0.0);
        _pulse.setEndValue(1.0);
        _pulse.setDuration(1800);
        // Loops without end, until the badge is deleted along with its slide.
        _pulse.setLoopCount(-1);
        connect(&_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            _p = v.toDouble();
            update();
        });
        // With reduced motion neither animation starts. The disc stands at full size at once, and
        // the ring stays at its first frame because `_p` remains 0.
        if (still) {
            _e = 1;
        } else {
            _enter.start();
            _pulse.start();
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColors &tc = AppThemeContext(this).colors();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c = QRectF(rect()).center();
        const auto disc = [&p, c](double diameter) { p.drawEllipse(c, diameter / 2, diameter / 2); };
        // Pulse ring.
        const double ringScale = 0.85 + 0.25 * _p;
        p.setPen(Qt::NoPen);
        // The ring fades as it grows, from an alpha of 74 to 0, so it is already invisible when
        // the loop jumps back to the small ring.
        p.setBrush(withAlpha8(tc.onPrimary, int(255 * 0.65 * 0.45 * (1 - _p))));
        disc(1.45 * _s * ringScale);
        // Halo.
        p.setPen(QPen(withAlpha8(tc.onPrimary, 64), 1));
        p.setBrush(withAlpha8(tc.onPrimary, 46));
        disc(1.18 * _s);
        // Icon disc.
        const double e = elasticOut(std::clamp(_e, 0.0, 1.0));
        // Near zero there is nothing to see, and a scale of 0 would give the painter a transform
        // that cannot be inverted. The dot is skipped with the disc.
        if (e > 0.001) {
            p.save();
            // Moving to the centre, scaling and moving back makes the disc grow from its own
            // middle; scaling alone would grow it from the widget's top-left corner.
            p.translate(c);
            p.scale(e, e);
            p.translate(-c);
            const double r = _s / 2;
            // A soft shadow made of six faint discs, largest first. The outermost lies 14 lower
            // and is 14.4 larger in radius, the innermost about 2.3 lower and 2.4 larger; where
            // they overlap, the shadow gets darker towards the disc.
            for (int i = 6; i >= 1; --i) {
                p.setPen(Qt::NoPen);
                p.setBrush(withAlpha8(tc.shadow, 8));
                p.drawEllipse(c + QPointF(0, 14.0 * i / 6), r + i * 2.4, r + i * 2.4);
            }
            p.setBrush(Qt::white);
            p.drawEllipse(c, r, r);
            AppIcons::paint(p, QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), _icon, _accent.darker(115), 0.5 * _s);
            p.restore();
            // Accent dot, 0.12·S from the top and 0.18·S from the right of the square.
            const double d = 0.18 * _s * e;
            // The painter's scale is already undone here, so the dot grows through `d` and stays
            // pinned to its corner. At size 144 and full scale, `d` is 25.92 and the centre is at
            // about (177, 30) in the square of 216.
            const QPointF dc(width() - 0.18 * _s - d / 2, 0.12 * _s + d / 2);
            QRadialGradient glow(dc, d);
            glow.setColorAt(0, withAlpha(_accent, 0.5));
            glow.setColorAt(1, withAlpha(_accent, 0));
            p.setBrush(glow);
            p.drawEllipse(dc, d, d);
            p.setBrush(_accent);
            p.drawEllipse(dc, d / 2, d / 2);
        }
    }

private:
    char32_t _icon;
    QColor _accent;
    double _s;
    double _e = 0;
    double _p = 0;
    QVariantAnimation _enter;
    QVariantAnimation _pulse;
};

// A text with a soft shadow, wrapped and aligned.
class SlideText : public QWidget {
public:
    SlideText(QString text, QFont f, QColor color, bool shadow, double lineHeight, QWidget *parent)
        : QWidget(parent), _text(std::move(text)), _font(std::move(f)), _color(std::move(color)), _shadow(shadow),
          _lineHeight(lineHeight)
    {
        // The line break is for the eye only; a screen reader gets one running sentence.
        setAccessibleName(QString(_text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    void setAlignment(Qt::Alignment a) { _align = a; update(); }
    // Lets the layout ask for the height at the width it really gives. Without this, a text that
    // has to wrap would get only the height of its unwrapped lines.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return int(std::ceil(layoutHeight(w))); }
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(_font);
        double w = 0;
        for (const QString &line : _text.split(QLatin1Char('\n')))
            w = std::max(w, fm.horizontalAdvance(line));
        // Wide enough for the longest line unwrapped. The extra 2 absorbs rounding: a line of
        // 100.4 is measured at 102 and therefore does not wrap.
        return {int(std::ceil(w)) + 2, heightForWidth(int(w) + 2)};
    }
    QSize minimumSizeHint() const override { return {60, heightForWidth(60)}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColors &tc = AppThemeContext(this).colors();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(_font);
        // Uses the same wrapping as heightForWidth, so the lines drawn are the lines that space
        // was reserved for.
        const auto lines = wrapped(width());
        const double lh = QFontMetricsF(_font).height() * _lineHeight;
        double y = 0;
        for (const QString &line : lines) {
            // Each line is centred in a box of the full line height, which spreads the additional
            // spacing evenly above and below it.
            const QRectF r(0, y, width(), lh);
            const int flags = int(_align) | Qt::AlignVCenter;
            if (_shadow) {
                // Two faint copies, 3 and 5 lower, stand in for a blurred shadow; they must be
                // drawn before the text, or they would cover it.
                p.setPen(withAlpha8(tc.shadow, 40));
                p.drawText(r.translated(0, 3), flags, line);
                p.setPen(withAlpha8(tc.shadow, 22));
                p.drawText(r.translated(0, 5), flags, line);
            }
            p.setPen(_color);
            p.drawText(r, flags, line);
            y += lh;
        }
    }

private:
    // Fills each line with as many words as fit, and starts afresh at every line break in the
    // text. A single word wider than the line is not split but gets a line of its own. An empty
    // paragraph yields an empty line, so the result always holds at least one.
    QStringList wrapped(int width) const
    {
        QStringList out;
        const QFontMetricsF fm(_font);
        for (const QString &para : _text.split(QLatin1Char('\n'))) {
            QString line;
            for (const QString &word : para.split(QLatin1Char(' '))) {
                const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
                // The check for an empty line keeps a too-wide first word from putting a blank
                // line before it.
                if (!line.isEmpty() && fm.horizontalAdvance(candidate) > width) {
                    out.append(line);
                    line = word;
                } else {
                    line = candidate;
                }
            }
            out.append(line);
        }
        return out;
    }
    double layoutHeight(int w) const
    {
        // A layout may probe with a width of 0 or less; at 1 every word simply takes its own line.
        return wrapped(std::max(1, w)).size() * QFontMetricsF(_font).height() * _lineHeight;
    }

    QString _text;
    QFont _font;
    QColor _color;
    bool _shadow;
    double _lineHeight;
    Qt::Alignment _align = Qt::AlignHCenter;
};

} // namespace

// One slide: gradient, soft circles, a scrim at the bottom and the body.
class OnboardingSlide : public QWidget {
public:
    OnboardingSlide(const OnboardingPageData &data, QWidget *parent) : QWidget(parent), _data(data)
    {
        setAccessibleName(data.title);
        // Tells Qt not to clear the background first. This holds only as long as paintEvent fills
        // the whole rectangle, as the gradient does.
        setAttribute(Qt::WA_OpaquePaintEvent);
        _layout = new QVBoxLayout(this);
        // The controls lie over the bottom band.
        _layout->setContentsMargins(AppGap::lgXl(), AppGap::md(), AppGap::lgXl(), kControlsBand);
        rebuild();
    }

    bool isWide() const { return _wide; }

    // The height the controls take at the bottom of the window, with their margin.
    void setControlsHeight(int h)
    {
        if (_controlsHeight == h)
            return;
        _controlsHeight = h;
        fitBody();
    }

    // Builds the body on the first call and later only when the window crosses the desktop
    // breakpoint, so ordinary resizing keeps the widgets and does not replay their entry.
    void rebuild()
    {
        const bool wide = AppBreakpoints::isDesktop(this);
        if (_body && wide == _wide)
            return;
        _wide = wide;
        // The old body's layout owns these spacers and takes them with it, so the pointers are
        // cleared first. Only mobileBody sets them again; `_badgeBox` is a QPointer and clears
        // itself.
        _titleGap = _chipsGap = nullptr;
        delete _body;
        _body = wide ? desktopBody() : mobileBody();
        _layout->addWidget(_body);
    }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QWidget::resizeEvent(e);
        // The order matters: fitBody measures the body, so the right one for the new width has to
        // exist first.
        rebuild();
        fitBody();
    }

    // On a low window the body gives way step by step until the texts and every chip fit above
    // the controls: first the decorative badge goes, then the band kept free for the controls
    // narrows to what they take, then the gaps between the texts and the chips close up.
    void fitBody()
    {
        const QMargins m = _layout->contentsMargins();
        // The wide layout has no badge box and no adjustable gaps, so it just keeps the full band
        // free.
        if (!_badgeBox || _wide) {
            _layout->setContentsMargins(m.left(), m.top(), m.right(), kControlsBand);
            return;
        }
        const int bodyWidth = width() - m.left() - m.right();
        const auto need = [this, bodyWidth] {
            // Showing the badge or resizing a spacer leaves old numbers in the layout's cache;
            // without this the measurement would be that of the previous step.
            _body->layout()->invalidate();
            return _body->layout()->totalHeightForWidth(bodyWidth);
        };
        const auto room = [this, m](int bottom) { return height() - m.top() - bottom; };
        // Each pass starts from the roomiest form, so that a window made taller again gets its
        // gaps and badge back.
        setGaps(false);
        _badgeBox->setVisible(true);
        int bottom = kControlsBand;
        if (need() > room(bottom))
            _badgeBox->setVisible(false);
        // Never closer to the controls than a small gap.
        const int least = std::min(kControlsBand, _controlsHeight > 0 ? _controlsHeight + 12 : kControlsBand);
        // Example with 500 below the top margin: the band of 200 leaves 300. A body that needs 340
        // without its badge brings the band down to 160, provided the controls and their gap of 12
        // take no more than that.
        if (need() > room(bottom))
            bottom = std::max(least, height() - m.top() - need());
        if (need() > room(bottom)) {
            // Tight gaps save 22 in all. In the same example, with controls of 130, the band
            // cannot go below 142, which leaves 358. A body that needs 370 then shrinks to 348,
            // and the band is worked out anew as 152.
            setGaps(true);
            bottom = std::max(least, std::min(kControlsBand, height() - m.top() - need()));
        }
        _layout->setContentsMargins(m.left(), m.top(), m.right(), bottom);
    }

    // Changing a spacer does not tell its layout, so the caller has to invalidate that before
    // measuring. Both pointers are null in the wide body.
    void setGaps(bool tight)
    {
        if (_titleGap)
            _titleGap->changeSize(0, tight ? 8 : 14, QSizePolicy::Minimum, QSizePolicy::Fixed);
        if (_chipsGap)
            _chipsGap->changeSize(0, tight ? 12 : 28, QSizePolicy::Minimum, QSizePolicy::Fixed);
    }

    void paintEvent(QPaintEvent *) override
    {
        const AppColors &tc = AppThemeContext(this).colors();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, width(), height());
        // value() gives an invalid colour for a missing entry, where plain indexing would read out
        // of bounds.
        g.setColorAt(0, _data.gradient.value(0));
        g.setColorAt(1, _data.gradient.value(1));
        p.fillRect(rect(), g);
        const auto blob = [&p, &tc](QPointF centre, double diameter, double alpha) {
            QRadialGradient rg(centre, diameter / 2);
            rg.setColorAt(0, withAlpha8(tc.onPrimary, int(255 * alpha)));
            rg.setColorAt(1, withAlpha8(tc.onPrimary, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(rg);
            p.drawEllipse(centre, diameter / 2, diameter / 2);
        };
        // Each centre is written as the offset of the circle's box plus its radius. This one hangs
        // 80 over the right edge and 100 over the top, which puts its centre 50 in from the right
        // and 30 down.
        blob(QPointF(width() + 80 - 130, -100 + 130), 260, 0.10);
        blob(QPointF(-90 + 100, 200 + 100), 200, 0.07);
        blob(QPointF(width() + 100 - 150, height() + 120 - 150), 300, 0.08);
        // Runs upwards from the bottom edge and is fully clear at 45 percent of the height: on a
        // slide 800 tall it fades out between 800 and 360.
        QLinearGradient scrim(0, height(), 0, height() * 0.45);
        scrim.setColorAt(0, withAlpha8(tc.shadow, int(255 * 0.35)));
        scrim.setColorAt(1, withAlpha8(tc.shadow, 0));
        p.fillRect(rect(), scrim);
    }

private:
    QWidget *chips(QWidget *parent, bool centred)
    {
        auto *w = new QWidget(parent);
        auto *flow = new AppWrapLayout(w, AppGap::xs(), AppGap::xs());
        flow->setCentred(centred);
        for (const auto &f : _data.features)
            flow->addWidget(new FeatureChip(f, _data.accent, w));
        w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        return w;
    }

    QWidget *mobileBody()
    {
        const AppColors &tc = AppThemeContext(this).colors();
        auto *w = new QWidget(this);
        auto *col = new QVBoxLayout(w);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        // Spare height is split 2 to 3 with the stretch at the end, so the content sits a little
        // above the middle: of 100 left over, 40 go above and 60 below.
        col->addStretch(2);
        // The badge and its gap in one box, left out together on a low window.
        _badgeBox = new QWidget(w);
        _badgeBox->setObjectName(QStringLiteral("onboardingBadge"));
        auto *badgeCol = new QVBoxLayout(_badgeBox);
        badgeCol->setContentsMargins(0, 0, 0, AppGap::xl() + AppGap::xxs());
        badgeCol->addWidget(new IconBadge(_data.icon, _data.accent, 144, _badgeBox), 0, Qt::AlignHCenter);
        col->addWidget(_badgeBox);
        auto *title = new SlideText(_data.title, AppFonts::ui(32, 800, -0.5), Qt::white, true, 1.15, w);
        col->addWidget(title);
        // The layout owns the spacer; the pointer is kept only so that setGaps can narrow it.
        _titleGap = new QSpacerItem(0, 14, QSizePolicy::Minimum, QSizePolicy::Fixed);
        col->addSpacerItem(_titleGap);
        auto *desc = new SlideText(_data.description, AppFonts::ui(15, 500), withAlpha8(tc.onPrimary, 235), false, 1.5, w);
        col->addWidget(desc);
        _chipsGap = new QSpacerItem(0, 28, QSizePolicy::Minimum, QSizePolicy::Fixed);
        col->addSpacerItem(_chipsGap);
        auto *c = chips(w, true);
        col->addWidget(c);
        col->addStretch(3);
        // The badge is not in the list because it plays an entry animation of its own.
        Entrance::stagger({title, desc, c}, 90, 420);
        return w;
    }

    // Badge on the left, texts and chips on the right, each taking half of the row. It leaves
    // `_badgeBox` and the two gap pointers unset, and that is how fitBody and setGaps know to
    // leave this body alone.
    QWidget *desktopBody()
    {
        const AppColors &tc = AppThemeContext(this).colors();
        auto *outer = new QWidget(this);
        auto *centre = new QHBoxLayout(outer);
        centre->setContentsMargins(0, 0, 0, 0);
        auto *row = new QWidget(outer);
        row->setMaximumWidth(980);
        auto *r = new QHBoxLayout(row);
        r->setContentsMargins(0, 0, 0, 0);
        r->setSpacing(AppGap::xxl());
        auto *left = new QWidget(row);
        auto *l = new QVBoxLayout(left);
        l->addStretch(1);
        l->addWidget(new IconBadge(_data.icon, _data.accent, 180, left), 0, Qt::AlignHCenter);
        l->addStretch(1);
        r->addWidget(left, 1);
        auto *right = new QWidget(row);
        auto *c = new QVBoxLayout(right);
        c->setContentsMargins(0, 0, 0, 0);
        c->setSpacing(0);
        c->addStretch(1);
        auto *title = new SlideText(_data.title, AppFonts::ui(44, 800, -0.5), Qt::white, true, 1.15, right);
        title->setAlignment(Qt::AlignLeft);
        c->addWidget(title);
        c->addSpacing(AppGap::smLg());
        auto *desc = new SlideText(_data.description, AppFonts::ui(17, 500), withAlpha8(tc.onPrimary, 235), false, 1.5, right);
        desc->setAlignment(Qt::AlignLeft);
        c->addWidget(desc);
        c->addSpacing(AppGap::lgXl());
        auto *ch = chips(right, false);
        c->addWidget(ch);
        c->addStretch(1);
        r->addWidget(right, 1);
        centre->addStretch(1);
        // With stretch 100 against 1 on each side, the row takes nearly the whole width until it
        // reaches its maximum of 980; whatever is left then goes to both sides equally and centres
        // it.
        centre->addWidget(row, 100);
        centre->addStretch(1);
        Entrance::stagger({title, desc, ch}, 90, 420);
        return outer;
    }

    // The band at the bottom of a slide that the controls lie over.
    static constexpr int kControlsBand = 200;

    OnboardingPageData _data;
    QVBoxLayout *_layout;
    QWidget *_body = nullptr;
    QPointer<QWidget> _badgeBox;
    QSpacerItem *_titleGap = nullptr;
    QSpacerItem *_chipsGap = nullptr;
    int _controlsHeight = 0;
    bool _wide = false;
};

// Shows one slide; moves to another with a horizontal slide, and reads mouse swipes.
class SlidePager : public QWidget {
public:
    SlidePager(std::shared_ptr<OnboardingController> controller, QWidget *parent)
        : QWidget(parent), _keep(std::move(controller)), _c(*_keep)
    {
        _anim.setEasingCurve(QEasingCurve::InOutCubic);
        connect(&_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { place(v.toDouble()); });
        connect(&_anim, &QVariantAnimation::finished, this, [this] { settle(); });
        // Starts on the page the controller remembers, so a view that is built anew opens where
        // the last one stood.
        _index = _c.pageController.page();
        _current = new OnboardingSlide(_c.pages.value(_index), this);
        _current->setControlsHeight(_controlsHeight);
        // The callback captures this widget, so the destructor has to detach it; otherwise the
        // controller would call into a deleted pager.
        _c.pageController.attach([this](int page, int ms) { animateTo(page, ms); });
    }
    ~SlidePager() override { _c.pageController.detach(); }

    QWidget *current() const { return _current; }

    void setControlsHeight(int h)
    {
        _controlsHeight = h;
        // Two slides exist during a move, and the incoming one must fit above the controls as
        // well.
        for (OnboardingSlide *slide : {_current, _next})
            if (slide)
                slide->setControlsHeight(h);
    }

    void animateTo(int page, int ms)
    {
        // A request beyond either end, for the slide already shown, or during a running move is
        // dropped and not queued. Callers can therefore pass the current page plus or minus one
        // without checking.
        if (page < 0 || page >= _c.totalPages() || page == _index || _anim.state() == QAbstractAnimation::Running)
            return;
        _direction = page > _index ? 1 : -1;
        _target = page;
        // Only the slide in view and the one coming in exist at any time; settle deletes the old
        // one.
        _next = new OnboardingSlide(_c.pages.value(page), this);
        _next->setControlsHeight(_controlsHeight);
        // Waits just outside the edge it comes from: on the right when going forward, on the left
        // when going back.
        _next->setGeometry(rect().translated(_direction * width(), 0));
        // A child created after its parent is on screen stays hidden until it is shown explicitly.
        _next->show();
        _anim.setStartValue(0.0);
        _anim.setEndValue(1.0);
        // Reduced motion shortens the move to 1 ms but does not skip it, so that settle still runs
        // and the controller still hears of the new page.
        _anim.setDuration(Entrance::motionReduced(this) ? 1 : ms);
        _anim.start();
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // A slide on its way in is left out; it gets its final geometry in settle.
        if (_current)
            _current->setGeometry(rect());
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        // The event stays accepted, which makes this widget the one that receives the matching
        // release.
        _pressX = e->position().x();
        _pressing = true;
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (!_pressing)
            return;
        _pressing = false;
        // Dragging to the left gives a negative distance and brings the next slide. At a width of
        // 390 the limit is 65: -80 goes forward, while 50 does nothing.
        const double dx = e->position().x() - _pressX;
        // A drag past a sixth of the width turns the page.
        if (std::abs(dx) > width() / 6.0)
            animateTo(_index + (dx < 0 ? 1 : -1), 300);
    }

private:
    void place(double t)
    {
        // Both slides use the same rounded offset, so no gap opens between them. Going forward at
        // a width of 400, progress 0.25 puts the old slide at -100 and the new one at 300.
        const int offset = int(std::lround(t * width()));
        _current->move(-_direction * offset, 0);
        if (_next)
            _next->move(_direction * (width() - offset), 0);
    }
    // Makes the incoming slide the current one. The controller is told last, because its watchers
    // run at once and must find the pager already on the new page.
    void settle()
    {
        if (!_next)
            return;
        delete _current;
        _current = _next;
        _next = nullptr;
        _current->setGeometry(rect());
        _index = _target;
        _c.onPageChanged(_index);
    }

    std::shared_ptr<OnboardingController> _keep;   // the page may outlive its scope briefly
    OnboardingController &_c;
    OnboardingSlide *_current = nullptr;
    OnboardingSlide *_next = nullptr;
    int _controlsHeight = 0;
    int _index = 0;
    int _target = 0;
    int _direction = 1;
    double _pressX = 0;
    bool _pressing = false;
    QVariantAnimation _anim;
};

// The page dots.
class PageDots : public QWidget {
public:
    PageDots(int count, QWidget *parent) : QWidget(parent), _widths(count, 8.0)
    {
        setFixedHeight(8);
        // Each dot takes 8 plus a gap of 6, and the current one is 20 wider: three dots need 62.
        setFixedWidth(count * 14 + 20);
        _anim.setDuration(300);
        connect(&_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            const double t = v.toDouble();
            for (int i = 0; i < _widths.size(); ++i) {
                const double target = i == _current ? 28.0 : 8.0;
                // Starts from the width the dot had when the page changed, so a change in
                // mid-animation carries on without a jump.
                _widths[i] = _from[i] + (target - _from[i]) * t;
            }
            update();
        });
    }
    void setCurrent(int index)
    {
        _current = index;
        setAccessibleName(QStringLiteral("Sayfa %1 / %2").arg(index + 1).arg(_widths.size()));
        // Has to be filled before the animation is touched: it is empty until the first call, and
        // the value handler reads it by index.
        _from = _widths;
        _anim.stop();
        _anim.setStartValue(0.0);
        _anim.setEndValue(1.0);
        _anim.start();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppColors &tc = AppThemeContext(this).colors();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        double total = 0;
        for (double w : _widths)
            total += w + 6;
        // The total counts a gap after every dot, the last one included; the added 3 is half a gap
        // and puts the row back in the middle.
        double x = (width() - total) / 2 + 3;
        for (int i = 0; i < _widths.size(); ++i) {
            // Turns the width into 0 for a small dot and 1 for the full 28, so opacity follows the
            // growth: a dot 18 wide is at 0.5 and is drawn at 70 percent.
            const double k = (_widths[i] - 8) / 20.0;
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha8(tc.onPrimary, int(255 * (0.4 + 0.6 * k))));
            p.drawRoundedRect(QRectF(x, 0, _widths[i], 8), 4, 4);
            x += _widths[i] + 6;
        }
    }

private:
    QList<double> _widths;
    QList<double> _from;
    int _current = 0;
    QVariantAnimation _anim;
};

// The white and outlined buttons and the skip link of the controls.
class ControlButton : public HoverButton {
public:
    enum Kind { Primary, Outlined, Link };
    ControlButton(const QString &text, Kind kind, QWidget *parent) : HoverButton(parent), _kind(kind)
    {
        setFocusRing(false);   // draws its own focus mark
        setLabel(text);
        setFocusPolicy(Qt::StrongFocus);
        if (kind != Link) {
            // Equals the 50 that sizeHint returns for these two kinds; keep both in step.
            setFixedHeight(14 + 22 + 14);
            setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        }
    }
    void setLabel(const QString &text)
    {
        setText(text);
        setAccessibleName(text);
        // A new text has a new width, so the layout is told to ask for the size hint again.
        updateGeometry();
        update();
    }
    QSize sizeHint() const override
    {
        // Measured in the font that paintEvent uses; the 32 leaves 16 free on each side of the
        // text.
        const QFontMetrics fm(labelFont());
        return {fm.horizontalAdvance(text()) + 32, _kind == Link ? fm.height() + 12 : 50};
    }

protected:
    QFont labelFont() const
    {
        switch (_kind) {
        case Primary:
            return AppFonts::ui(16, 700);
        case Outlined:
            return AppFonts::ui(15, 600);
        case Link:
            return AppFonts::ui(13, 500);
        }
        // None of the three kinds gets here; it gives the function a result on every path.
        return AppFonts::ui(14, 500);
    }
    void paintEvent(QPaintEvent *) override
    {
        const AppColors &tc = AppThemeContext(this).colors();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        QColor fg = Qt::white;
        const AppTheme::AppColors &warm = AppTheme::AppColors::light();   // a white button on the slide in both modes
        if (_kind == Primary) {
            p.setPen(Qt::NoPen);
            p.setBrush(isDown() ? warm.surfaceVariant : lerpColor(Qt::white, warm.background, hoverAmount()));
            p.drawRoundedRect(r, 12, 12);
            fg = warm.textPrimary;
        } else if (_kind == Outlined) {
            p.setPen(QPen(withAlpha8(tc.onPrimary, 140), 1.2));
            p.setBrush(withAlpha8(tc.onPrimary, int(20 * hoverAmount())));
            p.drawRoundedRect(r, 12, 12);
        } else {
            fg = withAlpha(tc.onPrimary, 0.7 + 0.3 * hoverAmount());
        }
        if (hasFocus()) {
            // Lies 3 inside the button, with the corner radius reduced from 12 to 9 to match. The
            // primary button needs a dark line, since white would vanish on its white fill.
            p.setPen(QPen(_kind == Primary ? warm.textPrimary : Qt::white, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 9, 9);
        }
        p.setPen(fg);
        p.setFont(labelFont());
        p.drawText(r, Qt::AlignCenter, text());
    }

private:
    Kind _kind;
};

// Dots, the button row and the skip link; rebuilt with every change of the current page.
class BottomControls : public QWidget {
public:
    BottomControls(std::shared_ptr<OnboardingController> controller, QWidget *parent)
        : QWidget(parent), _keep(std::move(controller)), _c(*_keep)
    {
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        _dots = new PageDots(_c.totalPages(), this);
        col->addWidget(_dots, 0, Qt::AlignHCenter);
        col->addSpacing(AppGap::lg());
        auto *row = new QHBoxLayout;
        row->setSpacing(AppGap::sm());
        _back = new ControlButton(QStringLiteral("Geri"), ControlButton::Outlined, this);
        _back->setObjectName(QStringLiteral("onboardingBack"));
        _primary = new ControlButton(QStringLiteral("Devam Et"), ControlButton::Primary, this);
        _primary->setObjectName(QStringLiteral("onboardingPrimary"));
        row->addWidget(_back, 1);
        // Takes two thirds of the row beside the back button, and all of it on the first page,
        // where the back button is hidden and the layout leaves it out.
        row->addWidget(_primary, 2);
        col->addLayout(row);
        col->addSpacing(AppGap::xs());
        _skip = new ControlButton(QStringLiteral("Atla"), ControlButton::Link, this);
        _skip->setObjectName(QStringLiteral("onboardingSkip"));
        col->addWidget(_skip, 0, Qt::AlignHCenter);
        _skipSpace = new QWidget(this);
        // As tall as the skip link and shown in its place on the last page. Without it the
        // controls would become shorter there and the buttons would shift.
        _skipSpace->setFixedHeight(_skip->sizeHint().height());
        col->addWidget(_skipSpace);

        connect(_back, &QAbstractButton::clicked, this, [this] { _c.previousPage(); });
        connect(_primary, &QAbstractButton::clicked, this, [this] { _c.nextPage(); });
        connect(_skip, &QAbstractButton::clicked, this, [this] { _c.skipOnboarding(); });
        // Reading the page by calling it, and not with peek(), is what ties the effect to it; with
        // peek() the controls would not follow later changes.
        effect(this, [this] { refresh(_c.currentPage()); });
    }

    ControlButton *back() const { return _back; }
    ControlButton *primary() const { return _primary; }
    ControlButton *skip() const { return _skip; }

private:
    // Changes the existing widgets in place. With three slides, page 0 has no back button, page 1
    // shows back and skip, and page 2 has back, the start label and the placeholder.
    void refresh(int page)
    {
        const bool last = page == _c.totalPages() - 1;
        _dots->setCurrent(page);
        _back->setVisible(page > 0);
        _primary->setLabel(last ? QStringLiteral("Başlayalım! 🚀") : QStringLiteral("Devam Et"));
        _skip->setVisible(!last);
        _skipSpace->setVisible(last);
    }

    std::shared_ptr<OnboardingController> _keep;
    OnboardingController &_c;
    PageDots *_dots;
    ControlButton *_back;
    ControlButton *_primary;
    ControlButton *_skip;
    QWidget *_skipSpace;
};

OnboardingView::OnboardingView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("onboardingView"));
    setAccessibleName(QStringLiteral("Tanıtım"));
    setFocusPolicy(Qt::StrongFocus);
    auto controller = Di::findShared<OnboardingController>();
    // A plain pointer is enough here, because the pager and the controls each hold a shared one
    // for as long as they live.
    _controller = controller.get();
    _pager = new SlidePager(controller, this);
    _controls = new BottomControls(controller, this);
}

OnboardingView::~OnboardingView() = default;

QAbstractButton *OnboardingView::backButton() const { return _controls->back(); }
QAbstractButton *OnboardingView::primaryButton() const { return _controls->primary(); }
QAbstractButton *OnboardingView::skipButton() const { return _controls->skip(); }
QWidget *OnboardingView::currentSlide() const { return _pager->current(); }

bool OnboardingView::isWideLayout() const
{
    // The cast holds because the pager creates nothing but OnboardingSlide objects; current()
    // merely returns them under the base type.
    return static_cast<OnboardingSlide *>(_pager->current())->isWide();
}

void OnboardingView::swipe(bool forward)
{
    // Goes to the pager directly and not through nextPage, so moving forward on the last slide
    // does nothing and does not finish the introduction.
    _pager->animateTo(_controller->currentPage.peek() + (forward ? 1 : -1), 300);
}

void OnboardingView::resizeEvent(QResizeEvent *)
{
    // Set before the pager's geometry, so that the slide already knows the new height when its own
    // resize makes it fit the body. The 16 is the margin below the controls.
    _pager->setControlsHeight(16 + _controls->sizeHint().height());
    _pager->setGeometry(rect());
    // Centred, 24 from the sides and 16 from the bottom; at most 600 wide on a wide window.
    const bool wide = AppBreakpoints::isDesktop(this);
    // A desktop window 1000 wide leaves 952, which is cut to 600 and placed 200 from the left.
    int w = width() - 48;
    if (wide)
        w = std::min(w, 600);
    const int h = _controls->sizeHint().height();
    _controls->setGeometry((width() - w) / 2, height() - 16 - h, w, h);
    // The controls cover part of the pager and must stay on top of it to be seen and clicked.
    _controls->raise();
}

void OnboardingView::keyPressEvent(QKeyEvent *e)
{
    // Keys other than the two arrows go to the base class, so that a parent still gets the chance
    // to handle them.
    if (e->key() == Qt::Key_Right)
        swipe(true);
    else if (e->key() == Qt::Key_Left)
        swipe(false);
    else
        QWidget::keyPressEvent(e);
}
