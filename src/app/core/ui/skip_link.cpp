/*
 * Shows a pill-shaped button while it has the keyboard focus and sends that focus on to a target
 * when clicked. Gaining the focus sizes and raises the button and opens it to the mouse; losing it
 * makes the mouse pass through again. makeFirstStopOf() rearranges the window's focus chain so
 * that Tab reaches the link before the region's other stops.
 */
#include "app/core/ui/skip_link.h"

#include "app/core/navigation/page_focus.h"
#include "app/core/theme/app_theme_context.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

SkipLink::SkipLink(const QString &label, QWidget *target, QWidget *parent) : HoverButton(parent), m_target(target)
{
    setObjectName(QStringLiteral("skipLink"));
    setText(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::TabFocus);
    setFocusRing(false);   // the whole pill is the focus mark
    // Nothing to see or hit until the keyboard reaches it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(this, &QAbstractButton::clicked, this, &SkipLink::skip);
}

QSize SkipLink::sizeHint() const
{
    const AppThemeContext t(this);
    const QFontMetricsF fm(t.text().labelLarge.withWeight(700).font());
    // Leaves 16 pixels at each side and 8 above and below the text, measured in the font
    // paintEvent() draws with.
    return {int(std::ceil(fm.horizontalAdvance(text()))) + 32, int(std::ceil(fm.height())) + 16};
}

QWidget *SkipLink::firstStop() const
{
    QWidget *stop = PageFocus::firstStop(m_target);
    // The result is null when the target has been destroyed, which skip() checks for.
    return stop ? stop : m_target.data();
}

void SkipLink::makeFirstStopOf(QWidget *region)
{
    if (!region)
        return;
    // The window's focus chain is its Tab order. Every stop of the region that comes before the
    // link moves to just after it, in the order they had.
    QWidget *start = region->window();
    QWidget *last = this;
    bool moved = true;
    // Each move changes the chain being walked, so the search starts over from the window until no
    // stop of the region is left ahead of the link. From A, B, link it goes to B, link, A and then
    // link, A, B. Stops outside the region are not moved.
    while (moved) {
        moved = false;
        for (QWidget *w = start->nextInFocusChain(); w && w != start && w != this; w = w->nextInFocusChain()) {
            if (!region->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus))
                continue;
            QWidget::setTabOrder(last, w);
            // The next stop goes behind this one, which keeps their order.
            last = w;
            moved = true;
            break;
        }
    }
}

void SkipLink::skip()
{
    if (QWidget *stop = firstStop())
        stop->setFocus(Qt::TabFocusReason);
}

void SkipLink::focusInEvent(QFocusEvent *e)
{
    HoverButton::focusInEvent(e);
    resize(sizeHint());
    raise();
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void SkipLink::focusOutEvent(QFocusEvent *e)
{
    HoverButton::focusOutEvent(e);
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

void SkipLink::paintEvent(QPaintEvent *)
{
    if (!hasFocus())
        return;
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel because the outline is 2 wide and centred on the path; its outer half
    // would otherwise be cut off.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath pill;
    pill.addRoundedRect(r, r.height() / 2, r.height() / 2);
    p.fillPath(pill, t.theme().colorScheme.primary);
    p.setPen(QPen(t.colors().textPrimary, 2));
    p.drawPath(pill);
    p.setFont(t.text().labelLarge.withWeight(700).font());
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, text());
}
