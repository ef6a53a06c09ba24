/*
 * Paints a pill-shaped button in three looks and sizes it to its text. Hover and activity come
 * from HoverButton, InkRipple draws the press, and a ProgressSpinner child, made on first need,
 * takes the label's place while busy. sizeHint() and paintEvent() measure the text with the same
 * labelStyle(), so a change of font must reach both. A new label or glyph also calls
 * updateGeometry(), because it alters the width; a change of variant just repaints.
 */
#include "app/core/ui/components/app_action_button.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/focus_ring.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
TextStyle labelStyle(const AppThemeContext &t) { return t.text().labelLarge.withWeight(600); }
} // namespace

AppActionButton::AppActionButton(const QString &label, Variant variant, QWidget *parent)
    : HoverButton(parent), m_variant(variant), m_ripple(new InkRipple(this))
{
    setFocusRing(false);   // draws its own focus mark
    setText(label);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // paintEvent() calls the accent without testing it, so a function passed to setAccentFn() must
    // be callable; calling an empty std::function throws.
    m_accent = [](const AppThemeContext &t) { return t.colors().primary.shade500; };
}

void AppActionButton::setGlyph(std::optional<char32_t> glyph, double size)
{
    m_glyph = glyph;
    m_glyphSize = size;
    updateGeometry();
    update();
}

void AppActionButton::setLabel(const QString &label)
{
    setText(label);
    setAccessibleName(label);
    updateGeometry();
    update();
}

void AppActionButton::setVariant(Variant variant)
{
    if (variant == m_variant) return;
    m_variant = variant;
    update();
}

void AppActionButton::setBusy(bool busy)
{
    if (busy == m_busy) return;
    m_busy = busy;
    // The spinner is kept for later busy spells. Its colour function reads m_variant and m_accent
    // when it runs, so it can follow a later setVariant().
    if (busy && !m_spinner) {
        m_spinner = new ProgressSpinner(18, 2, this);
        m_spinner->setColorFn([this](const AppThemeContext &t) {
            return m_variant == Variant::filled ? QColor(Qt::white) : m_accent(t);
        });
    }
    if (m_spinner) {
        m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
        m_spinner->setVisible(busy);
    }
    setActive(!busy);
    update();
}

void AppActionButton::setExpanding(bool on)
{
    setSizePolicy(on ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize AppActionButton::sizeHint() const
{
    const AppThemeContext t(this);
    const QFontMetricsF fm(labelStyle(t).font());
    double w = fm.horizontalAdvance(text()) + 48;
    // For a label 60 wide: 108 without a glyph, with 24 free on each side; 126 with a glyph of 18,
    // where glyph, gap of 8 and text take 86 and leave 20 on each side.
    if (m_glyph) w += m_glyphSize;   // with its gap, less 8 of the start padding
    return QSize(int(std::ceil(w)), m_height);
}

// Matters after setExpanding(true), where a layout may shrink the button down to 64; the fixed
// policy holds it at sizeHint().
QSize AppActionButton::minimumSizeHint() const { return QSize(std::min(sizeHint().width(), 64), m_height); }

void AppActionButton::mousePressEvent(QMouseEvent *e)
{
    // An inactive button starts no ripple, so a press while busy shows no response.
    if (isActive() && isEnabled()) m_ripple->start(e->position());
    HoverButton::mousePressEvent(e);
}

void AppActionButton::resizeEvent(QResizeEvent *e)
{
    // setBusy() centred the spinner for the size the button had then.
    if (m_spinner) m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
    HoverButton::resizeEvent(e);
}

void AppActionButton::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::EnabledChange) update();
    HoverButton::changeEvent(e);
}

void AppActionButton::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    const auto &c = t.colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = r.height() / 2;
    QPainterPath shape;
    shape.addRoundedRect(r, radius, radius);

    const bool enabled = isEnabled();
    QColor accent = m_accent(t);
    QColor fg;
    if (m_variant == Variant::filled) {
        QColor fill = enabled ? accent : withAlpha(c.textPrimary, 0.12);
        p.fillPath(shape, fill);
        if (hoverAmount() > 0 && enabled) p.fillPath(shape, withAlpha(Qt::white, 0.08 * hoverAmount()));
        fg = enabled ? QColor(Qt::white) : withAlpha(c.textPrimary, 0.38);
        m_ripple->paint(p, shape, withAlpha(Qt::white, 0.24));
    } else {
        fg = enabled ? accent : withAlpha(c.textPrimary, 0.38);
        if (hoverAmount() > 0 && enabled) p.fillPath(shape, withAlpha(accent, 0.08 * hoverAmount()));
        if (m_variant == Variant::outlined) {
            p.setPen(QPen(enabled ? c.border : withAlpha(c.textPrimary, 0.12), 1));
            p.drawPath(shape);
        }
        m_ripple->paint(p, shape, withAlpha(accent, 0.2));
    }
    if (hasFocus()) {
        const bool filled = m_variant == Variant::filled && enabled;
        FocusRing::paint(p, QRectF(rect()), radius, t, filled ? std::optional<QColor>(accent) : std::nullopt);
    }
    // Fill, outline, ripple and focus mark are already drawn, so a busy button keeps its shape and
    // just leaves out the glyph and label.
    if (m_busy) return;

    const QFont font = labelStyle(t).font();
    const QFontMetricsF fm(font);
    const double textW = fm.horizontalAdvance(text());
    const double glyphW = m_glyph ? m_glyphSize + 8 : 0;
    double x = (width() - textW - glyphW) / 2;
    if (m_glyph) {
        AppIcons::paint(p, QRectF(x, 0, m_glyphSize, height()), *m_glyph, fg, m_glyphSize);
        x += glyphW;
    }
    p.setFont(font);
    p.setPen(fg);
    p.drawText(QRectF(x, 0, textW + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}
