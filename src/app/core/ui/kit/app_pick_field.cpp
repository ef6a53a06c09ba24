/*
 * Draws a rounded field with a glyph and a line of text, and opens a picker on a click or key
 * press. The base class handles painting and input and leaves text() and pick() to the derived
 * class. In the date field a chosen day travels from the calendar through setDate(), which
 * repaints, and then to the caller's callback.
 */
#include "app/core/ui/kit/app_pick_field.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/focus_ring.h"
#include "app/core/ui/kit/app_tarih_sec.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>

AppPickField::AppPickField(const QString &prefix, char32_t glyph, QWidget *parent)
    : ThemedWidget(parent), m_prefix(prefix), m_glyph(glyph)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(prefix);
    setMinimumHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void AppPickField::degisti()
{
    setAccessibleDescription(text());
    update();
}

void AppPickField::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset puts the one pixel outline on whole pixels, so it stays sharp under
    // antialiasing.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, 12, 12);
    p.fillPath(path, t.colors().surfaceMuted);
    p.setPen(QPen(hasFocus() ? FocusRing::color(t) : t.colors().border, hasFocus() ? 2 : 1));
    p.drawPath(path);
    AppIcons::paint(p, QRectF(10, 0, 24, height()), m_glyph, t.colors().primary.shade500, 18);
    p.setFont(ComponentPaint::font(t.text().bodyMedium));
    p.setPen(t.colors().textPrimary);
    // The text starts at 42, right of the glyph, and ends 8 before the edge: at a width of 220 it
    // has 170.
    p.drawText(QRectF(42, 0, width() - 50, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

void AppPickField::mouseReleaseEvent(QMouseEvent *e)
{
    // A press that is dragged off the field and released outside does not open the picker.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) return pick();
    ThemedWidget::mouseReleaseEvent(e);
}

void AppPickField::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) return pick();
    ThemedWidget::keyPressEvent(e);
}

AppDateField::AppDateField(const QString &prefix, QDate date, QDate min, QDate max, std::function<void(QDate)> onChange,
                           QWidget *parent)
    : AppPickField(prefix, Lucide::calendar, parent), m_date(date), m_min(min), m_max(max), m_onChange(std::move(onChange))
{
    // Set here because the base constructor cannot call text(), which is still pure virtual at
    // that point.
    setAccessibleDescription(text());
}

// Does not call m_onChange, so a caller can set the date from its own state without an echo. The
// range is not checked either.
void AppDateField::setDate(QDate date)
{
    m_date = date;
    degisti();
}

// Without a date the field says so rather than showing a day that nobody chose.
QString AppDateField::text() const
{
    const QString day = m_date.isValid()
                            ? QStringLiteral("%1/%2/%3").arg(m_date.day()).arg(m_date.month()).arg(m_date.year())
                            : QStringLiteral("—");
    return m_prefix + QStringLiteral(": ") + day;
}

void AppDateField::pick()
{
    QPointer<AppDateField> self(this);
    // An empty field starts from today, pulled into the range: if today is past m_max, the
    // calendar opens at m_max. std::clamp needs m_min to be no later than m_max.
    const QDate initial = m_date.isValid() ? m_date : std::clamp(QDate::currentDate(), m_min, m_max);
    appTarihSec(this, initial, m_min, m_max, [self](QDate chosen) {
        if (!self) return;
        // The field is updated before the callback, so a callback that reads date() gets the new
        // day. The guard covers a field destroyed while the calendar was open.
        self->setDate(chosen);
        if (self->m_onChange) self->m_onChange(chosen);
    }, m_prefix);
}
