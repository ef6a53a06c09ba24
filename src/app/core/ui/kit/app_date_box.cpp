/*
 * Draws a small bordered badge with three stacked texts, and turns an optional date into such a
 * badge or into one line of text. A missing date and an invalid one take the same path and end as
 * a dash. The texts are fixed at construction, while colours and fonts are read from the theme on
 * each paint.
 */
#include "app/core/ui/kit/app_date_box.h"

#include "app/core/format/app_format.h"
#include "app/core/format/tarih.h"
#include "app/core/theme/app_theme_context.h"

#include <QPainter>
#include <QStringList>

// ---- AppDateBox ---------------------------------------------------------------------------------

AppDateBox::AppDateBox(const QString &month, const QString &day, const QString &year, QWidget *parent)
    : ThemedWidget(parent), m_month(AppFormat::upper(month)), m_day(day), m_year(year)
{
    setFixedWidth(60);
    // Without a date the join gives " — ", since month and year are empty; trimming leaves just
    // the dash as the name.
    setAccessibleName(QStringList{m_day, m_month, m_year}.join(QLatin1Char(' ')).trimmed());
}

AppDateBox *AppDateBox::of(const std::optional<QDate> &date, QWidget *parent)
{
    if (!date || !date->isValid()) return new AppDateBox(QString(), QStringLiteral("—"), QString(), parent);
    return new AppDateBox(tarih::ayKisa(*date), tarih::gunIki(*date), QString::number(date->year()), parent);
}

QString AppDateBox::metni(const std::optional<QDate> &date)
{
    if (!date || !date->isValid()) return QStringLiteral("—");
    return tarih::gunIki(*date) + QLatin1Char(' ') + tarih::ayKisa(*date) + QLatin1Char(' ') + QString::number(date->year());
}

QSize AppDateBox::sizeHint() const { return {60, 62}; }

void AppDateBox::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(t.colors().border, 1));
    p.setBrush(t.colors().surface);
    // The half-pixel inset centres the one-pixel outline on whole pixels and keeps its outer half
    // from being clipped.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    const QRectF inner = QRectF(rect()).adjusted(4, 4, -4, -4);
    // The three lines share this height as 0.28, 0.44 and 0.28, which add up to 1. At the hinted
    // height of 62 it is 54, so the day gets about 23.8 pixels and the others about 15.1 each.
    const double h = inner.height();
    p.setPen(t.colors().textTertiary);
    p.setFont(t.text().labelSmall.withWeight(700).withSize(11).font());
    p.drawText(QRectF(inner.left(), inner.top(), inner.width(), h * 0.28), Qt::AlignCenter, m_month);
    p.setPen(t.colors().textPrimary);
    p.setFont(t.text().titleLarge.withWeight(800).withSize(18).font());
    p.drawText(QRectF(inner.left(), inner.top() + h * 0.28, inner.width(), h * 0.44), Qt::AlignCenter, m_day);
    p.setPen(t.colors().textTertiary);
    p.setFont(t.text().labelSmall.withWeight(400).withSize(11).font());
    p.drawText(QRectF(inner.left(), inner.top() + h * 0.72, inner.width(), h * 0.28), Qt::AlignCenter, m_year);
}
