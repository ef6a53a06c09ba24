/*
 * Draws the kit's shared surfaces and rows: cards, list tiles, empty states, grouped rows,
 * outlined boxes, bars and dialog backgrounds, and builds the pair of image source buttons. The
 * painters look the theme up on each paint, while the layouts take their spacing from it once, in
 * the constructor. On cards and tiles, mouse release and activation keys both end in activate(),
 * which runs the stored callback if there is one.
 */
#include "app/core/ui/kit/app_components.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/button_accessibility.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/focus_ring.h"
#include "app/core/ui/keyboard_activation.h"
#include "platform/pickers/image_picker.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

// ---- AppCard ----------------------------------------------------------------------------------

AppCard::AppCard(QWidget *child, QMargins padding, std::function<void()> onTap,
                   std::optional<GradientSpec> gradient, QWidget *parent)
    : AppCard(child, Options{.insets = padding, .onTap = std::move(onTap), .gradient = std::move(gradient)}, parent)
{
}

AppCard::AppCard(QWidget *child, Options options, QWidget *parent)
    : ThemedWidget(parent), m_child(child), m_options(std::move(options))
{
    setObjectName(QStringLiteral("kresCard"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *l = new QVBoxLayout(this);
    // The margin lies outside the painted surface and the insets inside it: a margin of 4 with
    // insets of 16 puts the child 20 from the widget's edge.
    l->setContentsMargins(m_options.margin + m_options.insets);
    if (m_child) l->addWidget(m_child);
    m_anim.setDuration(200);
    // The animation only moves m_highlight; paintEvent turns it into the strength of the overlay.
    connect(&m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_highlight = v.toDouble();
        update();
    });
    // Without a callback the card stays passive: no hand cursor, no focus and no button role. The
    // handlers below test the same callback.
    if (m_options.onTap) {
        if (m_options.ripple) m_ripple = new InkRipple(this);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        ButtonAccessibility::mark(this, {});
    }
}

void AppCard::activate()
{
    if (m_options.onTap) m_options.onTap();
}

void AppCard::setPressed(bool on)
{
    // The highlight and the ripple are alternatives, so a card with a ripple never starts this
    // fade.
    if (!m_options.onTap || m_ripple) return;
    m_anim.stop();
    // Starting from the present value avoids a jump: a press let go at 0.4 fades from 0.4 back to
    // 0.
    m_anim.setStartValue(m_highlight);
    m_anim.setEndValue(on ? 1.0 : 0.0);
    m_anim.start();
}

void AppCard::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The surface and its shadow are drawn inside the margin, which leaves the shadow room before
    // the widget's edge cuts it off.
    const QRectF r = QRectF(rect()).marginsRemoved(QMarginsF(m_options.margin));
    const double radius = t.radius().md;
    ComponentPaint::boxShadows(p, r, radius, t.elevation().level1.shadows);
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    // A gradient wins over a set colour, and the theme's surface is used when neither is given.
    p.fillPath(path, m_options.gradient ? m_options.gradient->brush(r) : QBrush(m_options.color.value_or(t.colors().surface)));
    // The overlay grows with the press up to 0.08, so halfway through the fade it is 0.04.
    if (m_highlight > 0) p.fillPath(path, withAlpha(t.colors().textPrimary, 0.08 * m_highlight));
    if (m_ripple) m_ripple->paint(p, path, withAlpha(t.colors().textPrimary, 0.10));
    if (hasFocus() && m_options.onTap)
        FocusRing::paint(p, path, t, m_options.color.value_or(t.colors().surface));
}

void AppCard::mousePressEvent(QMouseEvent *e)
{
    if (m_options.onTap && e->button() == Qt::LeftButton) setPressed(true);
    ThemedWidget::mousePressEvent(e);
}

void AppCard::mouseReleaseEvent(QMouseEvent *e)
{
    if (m_options.onTap && e->button() == Qt::LeftButton) {
        // The highlight is released wherever the pointer is; only the activation needs it to be
        // still over the card, so dragging off cancels the tap.
        setPressed(false);
        if (rect().contains(e->position().toPoint())) {
            if (m_ripple) m_ripple->start(e->position());
            // This comes after the last use of the card's members, since the callback may take
            // down the page the card sits on.
            activate();
        }
        return;
    }
    ThemedWidget::mouseReleaseEvent(e);
}

void AppCard::keyPressEvent(QKeyEvent *e)
{
    // Returning without the base handler leaves the event accepted, so the key does not go on to a
    // parent.
    if (m_options.onTap && KeyboardActivation::activates(e)) {
        activate();
        return;
    }
    ThemedWidget::keyPressEvent(e);
}

// ---- AppListTile ------------------------------------------------------------------------------

AppListTile::AppListTile(char32_t icon, const QString &title, std::optional<QString> subtitle,
                           std::function<void()> onTap, QWidget *parent)
    : AppListTile(icon, title, std::move(subtitle), std::move(onTap), Options{}, parent)
{
}

AppListTile::AppListTile(char32_t icon, const QString &title, std::optional<QString> subtitle,
                         std::function<void()> onTap, Options options, QWidget *parent)
    : ThemedWidget(parent), m_icon(icon), m_onTap(std::move(onTap)), m_options(std::move(options)),
      m_ripple(new InkRipple(this))
{
    setObjectName(QStringLiteral("kresListTile"));
    setAccessibleName(title);
    if (subtitle) setAccessibleDescription(*subtitle);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    const AppThemeContext t(this);
    auto *row = new QHBoxLayout(this);
    const int md = int(t.spacing().md), sm = int(t.spacing().sm);
    // A negative option means the default and 0 is a real value. With md 16 and a gap of 8 the
    // text starts at 16 + 36 + 8 = 60, just past the painted badge.
    const int gap = m_options.badgeGap >= 0 ? m_options.badgeGap : sm;
    const int pad = m_options.rowPadding >= 0 ? m_options.rowPadding : sm;
    // The badge is painted; the layout keeps its place.
    row->setContentsMargins(md + 36 + gap, pad, md + chevronBox() + 4, pad);
    auto *col = new QVBoxLayout;
    col->setSpacing(m_options.lineGap >= 0 ? m_options.lineGap : int(t.spacing().xxs));
    m_title = new AppText(title, [](const AppThemeContext &c) {
        return c.text().bodyMedium.withWeight(700).withColor(c.colors().textPrimary);
    }, this);
    m_title->setObjectName(QStringLiteral("tileTitle"));
    col->addWidget(m_title);
    // An empty subtitle gets no label, so the title stands alone in the column.
    if (subtitle && !subtitle->isEmpty()) {
        const bool muted = m_options.mutedSubtitle;
        m_subtitle = new AppText(*subtitle, [muted](const AppThemeContext &c) {
            return c.text().bodySmall.withColor(muted ? c.colors().textTertiary : c.colors().textSecondary);
        }, this);
        m_subtitle->setObjectName(QStringLiteral("tileSubtitle"));
        col->addWidget(m_subtitle);
    }
    row->addLayout(col, 1);
    // The default fits the 36 high badge with the padding above and below: a padding of 8 gives
    // 52.
    setMinimumHeight(m_options.minHeight >= 0 ? m_options.minHeight : 36 + 2 * pad);
}

QString AppListTile::title() const { return m_title->text(); }

// Looked up on each call, so a tile without its own accent follows the theme's primary colour.
QColor AppListTile::accent() const { return m_options.accent.value_or(AppThemeContext(this).colors().primary.shade500); }

int AppListTile::chevronBox() const
{
    // The constructor reserves this width at the right and paintEvent draws the chevron in it;
    // both must use the same value or the text could run under the chevron. It reads m_options,
    // which must be set before the first call.
    return m_options.hoverWash ? int(AppThemeContext(this).iconSize().sm) : 20;
}

void AppListTile::activate()
{
    if (m_onTap) m_onTap();
}

void AppListTile::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = this->accent();
    const double md = t.spacing().md;
    // A tile has one of two looks. With hoverWash it is a flat, square-edged row whose tint shows
    // hover and focus; otherwise the ripple is rounded and focus gets an outline further down.
    if (m_options.hoverWash) {
        // Focus wins when both apply, with 0.08 in place of 0.04.
        if (m_hover || hasFocus()) p.fillRect(rect(), withAlpha(accent, hasFocus() ? 0.08 : 0.04));
        QPainterPath whole;
        whole.addRect(QRectF(rect()));
        m_ripple->paint(p, whole, withAlpha(accent, 0.16));
    } else {
        QPainterPath whole;
        whole.addRoundedRect(QRectF(rect()), t.radius().sm, t.radius().sm);
        m_ripple->paint(p, whole, withAlpha(t.colors().textPrimary, 0.08));
    }
    // Centred in the height, so a 52 high tile has its badge at y 8. The left edge and size must
    // match the constructor's left margin.
    const QRectF badge(md, (height() - 36) / 2.0, 36, 36);
    QPainterPath bp;
    bp.addRoundedRect(badge, t.radius().sm, t.radius().sm);
    p.fillPath(bp, withAlpha(accent, 0.12));
    AppIcons::paint(p, badge, m_icon, accent, t.iconSize().md);
    if (m_options.hoverWash) {
        const double s = t.iconSize().sm;
        AppIcons::paint(p, QRectF(width() - md - s, (height() - s) / 2.0, s, s), Lucide::chevronRight,
                        t.colors().textTertiary, s);
    } else {
        const double box = chevronBox();
        AppIcons::paint(p, QRectF(width() - md - box, (height() - box) / 2.0, box, box), Lucide::chevronRight,
                        t.colors().textSecondary, 18);
        if (hasFocus()) {
            p.setPen(QPen(FocusRing::color(t), 2));
            p.setBrush(Qt::NoBrush);
            // The pen is 2 wide and centred on its path, so moving the path in by 1 keeps the
            // stroke inside the widget.
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), t.radius().sm, t.radius().sm);
        }
    }
}

void AppListTile::mouseReleaseEvent(QMouseEvent *e)
{
    // A release outside the tile does not activate it and goes to the base handler.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        m_ripple->start(e->position());
        activate();
        return;
    }
    ThemedWidget::mouseReleaseEvent(e);
}

void AppListTile::keyPressEvent(QKeyEvent *e)
{
    if (KeyboardActivation::activates(e)) {
        activate();
        return;
    }
    ThemedWidget::keyPressEvent(e);
}

void AppListTile::enterEvent(QEnterEvent *e)
{
    // Hover is recorded just for the look that paints it; the other look keeps false here.
    m_hover = m_options.hoverWash;
    update();
    ThemedWidget::enterEvent(e);
}

void AppListTile::leaveEvent(QEvent *e)
{
    m_hover = false;
    update();
    ThemedWidget::leaveEvent(e);
}

// ---- AppEmptyState ----------------------------------------------------------------------------

namespace {
// The round badge above an empty state's title. It is a widget of its own so that the layout can
// centre it over the texts. The gradient runs from corner to corner and ends in shade 700 when
// `deep` is set, in shade 300 otherwise.
class GradientCircle : public QWidget {
public:
    GradientCircle(char32_t icon, bool deep, QWidget *parent) : QWidget(parent), m_icon(icon), m_deep(deep)
    {
        // Equal sides keep the ellipse a circle.
        setFixedSize(96, 96);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, t.colors().primary.shade500);
        g.setColorAt(1, m_deep ? t.colors().primary.shade700 : t.colors().primary.shade300);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(rect());
        AppIcons::paint(p, QRectF(rect()), m_icon, Qt::white, t.iconSize().xl + 16);
    }

private:
    char32_t m_icon;
    bool m_deep;
};
} // namespace

AppEmptyState::AppEmptyState(char32_t icon, const QString &title, const QString &message, QWidget *parent)
    : AppEmptyState(icon, title, message, Options{}, parent)
{
}

AppEmptyState::AppEmptyState(char32_t icon, const QString &title, const QString &message, Options options,
                             QWidget *parent)
    : ThemedWidget(parent)
{
    setObjectName(QStringLiteral("kresEmptyState"));
    // Read by its title, as the only thing on an empty page.
    setAccessibleName(title);
    const AppThemeContext t(this);
    const bool large = options.large;
    auto *outer = new QVBoxLayout(this);
    const int xl = int(t.spacing().xl);
    if (large) {
        const int lg = int(t.spacing().lg);
        outer->setContentsMargins(lg, xl, lg, xl);
        // The large form sets one gap for the whole layout; the small form adds its own gaps below
        // the circle and below the title instead.
        outer->setSpacing(int(t.spacing().sm));
    } else {
        outer->setContentsMargins(xl, xl, xl, xl);
    }
    // This stretch and the equal one at the end keep the block in the middle of a tall page.
    outer->addStretch(1);
    auto *circle = new GradientCircle(icon, large, this);
    outer->addWidget(circle, 0, Qt::AlignHCenter);
    if (!large) outer->addSpacing(int(t.spacing().lg));
    m_title = new AppText(title, [large](const AppThemeContext &c) {
        if (large) return c.text().titleMedium.withWeight(600).withColor(c.colors().textPrimary);
        // The style is a local copy, so the line height set on it does not reach the theme.
        TextStyle s = c.text().titleSmall.withWeight(600).withColor(c.colors().textPrimary);
        s.height = 1.4;
        return s;
    }, this);
    m_title->setObjectName(QStringLiteral("emptyTitle"));
    m_title->setAlignment(Qt::AlignHCenter);
    m_title->setWrap(true);
    outer->addWidget(m_title);
    if (!large) outer->addSpacing(int(t.spacing().xs));
    m_message = new AppText(message, [large](const AppThemeContext &c) {
        if (large) return c.text().bodyMedium.withColor(c.colors().textSecondary);
        return c.text().bodySmall.withColor(c.colors().textTertiary);
    }, this);
    m_message->setObjectName(QStringLiteral("emptyMessage"));
    m_message->setAlignment(Qt::AlignHCenter);
    m_message->setWrap(true);
    outer->addWidget(m_message);
    outer->addStretch(1);
}

// ---- AppGroupCard / AppGroupSection ----------------------------------------------------------

AppGroupCard::AppGroupCard(QWidget *parent) : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void AppGroupCard::addRow(QWidget *row)
{
    // A divider goes in front of a row only when something is there already, so three rows get two
    // dividers and none lies at the top or bottom.
    if (m_layout->count()) {
        auto *line = new QWidget(this);
        // The line widget paints nothing itself; it holds one pixel free between the rows, and
        // paintEvent draws the rule there from its y position.
        line->setFixedHeight(1);
        line->setObjectName(QStringLiteral("groupDivider"));
        m_layout->addWidget(line);
        m_lines.append(line);
    }
    m_layout->addWidget(row);
}

void AppGroupCard::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    ComponentPaint::boxShadows(p, r, t.radius().md, t.elevation().level1.shadows);
    QPainterPath path;
    path.addRoundedRect(r, t.radius().md, t.radius().md);
    p.fillPath(path, t.colors().surface);
    // Read from the laid out widgets, so the rules follow rows that change height. They start md
    // from the left and run to the right edge.
    for (QWidget *line : m_lines)
        p.fillRect(QRectF(t.spacing().md, line->y(), width() - t.spacing().md, 1), t.colors().divider);
}

// Puts a caption above a card that starts empty; rows go in through AppGroupCard::addRow.
AppGroupSection::AppGroupSection(const QString &caption, QWidget *parent) : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    const AppThemeContext t(parent);
    auto *cap = new AppText(caption, [](const AppThemeContext &c) {
        return c.text().labelSmall.withWeight(800).withLetterSpacing(0.6).withColor(c.colors().primary.shade500);
    }, this);
    cap->setObjectName(QStringLiteral("groupCaption"));
    cap->setContentsMargins(int(t.spacing().xxs), 0, int(t.spacing().xxs), int(t.spacing().xs));
    v->addWidget(cap);
    m_card = new AppGroupCard(this);
    v->addWidget(m_card);
}

// ---- AppOutlinedBox ---------------------------------------------------------------------------

AppOutlinedBox::AppOutlinedBox(QWidget *parent, bool filled) : ThemedWidget(parent), m_filled(filled) {}

void AppOutlinedBox::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(t.colors().border, 1));
    // Without the fill only the border is drawn, and what lies behind the box shows through.
    p.setBrush(m_filled ? QBrush(t.colors().surface) : QBrush(Qt::NoBrush));
    // Half a pixel in, the 1 wide pen covers whole pixels: centred on 0.5 it fills 0 to 1 and
    // stays inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), t.radius().md, t.radius().md);
}

// ---- AppRuledBar ------------------------------------------------------------------------------

void AppRuledBar::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.fillRect(rect(), t.colors().surface);
    // Painted after the surface, which would cover it otherwise. A 48 high bar has its rule at y
    // 47.
    p.fillRect(QRect(0, height() - 1, width(), 1), t.colors().border);
}

// ---- appImageSourceButtons --------------------------------------------------------------------

QHBoxLayout *appImageSourceButtons(QWidget *body, std::function<void(ImageSource)> onPick, const ImageSourceLabels &labels)
{
    const AppThemeContext t(body);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(int(t.spacing().sm));
    // Runs only during this call, so it may capture by reference; the click handler outlives the
    // call and takes copies. `onPick` is called without a test and must be set.
    const auto button = [&](const QString &label, char32_t glyph, ImageSource kaynak) {
        auto *b = new AppActionButton(label, AppActionButton::Variant::outlined, body);
        b->setGlyph(glyph);
        b->setExpanding(true);
        QObject::connect(b, &QAbstractButton::clicked, body, [body, onPick, kaynak] {
            // Held here: closing the sheet may take this connection with it.
            const auto pick = onPick;
            AdaptiveModal::close(body);
            pick(kaynak);
        });
        // Equal stretch gives both buttons the same share of the row.
        buttons->addWidget(b, 1);
    };
    // Just one of the two gallery lines runs, so there are two buttons either way: gallery then
    // camera when galleryFirst is set, camera then gallery when not.
    if (labels.galleryFirst) button(labels.gallery, Lucide::image, ImageSource::Gallery);
    button(labels.camera, Lucide::camera, ImageSource::Camera);
    if (!labels.galleryFirst) button(labels.gallery, Lucide::image, ImageSource::Gallery);
    // The buttons already belong to `body`, but the layout has no parent yet; the caller has to
    // add it to a layout.
    return buttons;
}

// ---- AppDialogSurface -------------------------------------------------------------------------

void AppDialogSurface::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Only the rounded shape is filled; the corners outside it are left unpainted.
    path.addRoundedRect(QRectF(rect()), t.radius().lg, t.radius().lg);
    p.fillPath(path, t.colors().surface);
}
