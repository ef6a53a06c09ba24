#include "app/core/ui/app_text.h"

#include "app/core/ui/accessibility.h"

#include <QAccessible>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {
struct Laid {
    QList<QString> lines;
    bool elided = false;
};

Laid layoutLines(const QString &text, const QFont &font, double width, int maxLines)
{
    Laid out;
    // QTextLayout takes one paragraph and would run a written line break into the line; a line
    // separator breaks it.
    QString laidText = text;
    laidText.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidText, font);
    QTextOption opt;
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opt);
    layout.beginLayout();
    // A bounded text is laid out only one line past what it shows: that line tells whether an
    // ellipsis is due, and a long note costs what is on screen, not its whole length.
    int cutStart = 0;   // where the last shown line of a bounded text starts
    while (maxLines <= 0 || out.lines.size() <= maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(std::max(1.0, width));
        if (out.lines.size() == maxLines - 1) cutStart = line.textStart();
        QString shown = laidText.mid(line.textStart(), line.textLength());
        if (shown.endsWith(QChar::LineSeparator)) shown.chop(1);
        out.lines.append(shown);
    }
    layout.endLayout();
    if (maxLines > 0 && out.lines.size() > maxLines) {
        // The rest from the last shown line on, cut where it surely reaches past the width
        // (a glyph is a pixel wide at least), so eliding it never measures the whole text.
        const QString rest = laidText.mid(cutStart, qsizetype(std::max(1.0, width)) * 2 + 64);
        out.lines.resize(maxLines);
        out.lines.last() = QFontMetricsF(font).elidedText(rest.simplified(), Qt::ElideRight, width);
        out.elided = true;
    }
    return out;
}
} // namespace

AppText::AppText(const QString &text, StyleFn style, QWidget *parent)
    : QWidget(parent), m_text(text), m_style(std::move(style))
{
    DesignAccessibility::ensureInstalled();
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(m_text);
}

void AppText::setText(const QString &text)
{
    if (text == m_text) return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void AppText::setStyleFn(StyleFn style)
{
    m_style = std::move(style);
    updateGeometry();
    update();
}

void AppText::setWrap(bool wrap)
{
    m_wrap = wrap;
    // Wrapped text takes the height its width needs; one line is fixed.
    QSizePolicy sp(QSizePolicy::Preferred, wrap ? QSizePolicy::Minimum : QSizePolicy::Fixed);
    sp.setHeightForWidth(wrap);
    setSizePolicy(sp);
    updateGeometry();
}

void AppText::setAlignment(Qt::Alignment a) { m_align = a; update(); }
void AppText::setMaxLines(int lines) { m_maxLines = lines; updateGeometry(); update(); }

TextStyle AppText::resolvedStyle() const { return m_style(AppThemeContext(this)); }

QSize AppText::sizeHint() const
{
    const TextStyle st = resolvedStyle();
    const QFontMetricsF fm(st.font());
    const double lineH = std::max(st.lineHeight(), fm.height());
    if (!m_wrap)
        return QSize(int(std::ceil(fm.horizontalAdvance(m_text) + 1)), int(std::ceil(lineH)));
    // Wrapped text asks for each written line, so a layout that does not ask for the height at
    // a width still leaves room for its line breaks.
    const QStringList written = m_text.split(QLatin1Char('\n'));
    // A line longer than any screen is measured only as far as a screen could show.
    constexpr qsizetype kMeasured = 4096;
    double w = 0;
    for (const QString &line : written)
        w = std::max(w, fm.horizontalAdvance(line.left(kMeasured)) + 1);
    const qsizetype n = m_maxLines > 0 ? std::min<qsizetype>(written.size(), m_maxLines) : written.size();
    return QSize(int(std::ceil(w)), int(std::ceil(lineH * double(n))));
}

QSize AppText::minimumSizeHint() const
{
    const QSize s = sizeHint();
    return QSize(m_wrap ? 40 : std::min(s.width(), 24), s.height());
}

int AppText::heightForWidth(int w) const
{
    const TextStyle st = resolvedStyle();
    const QFont f = st.font();
    const double lineH = std::max(st.lineHeight(), QFontMetricsF(f).height());
    const int n = std::max<qsizetype>(1, layoutLines(m_text, f, w, m_maxLines).lines.size());
    return int(std::ceil(lineH * n));
}

void AppText::paintEvent(QPaintEvent *)
{
    const TextStyle st = resolvedStyle();
    const QFont f = st.font();
    const QFontMetricsF fm(f);
    const double lineH = std::max(st.lineHeight(), fm.height());
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(f);
    p.setPen(st.color);
    QList<QString> lines;
    m_elided = false;
    if (m_wrap) {
        const Laid laid = layoutLines(m_text, f, width(), m_maxLines);
        lines = laid.lines;
        m_elided = laid.elided;
    } else {
        const QString shown = fm.elidedText(m_text, Qt::ElideRight, width());
        m_elided = shown != m_text;
        lines = {shown};
    }
    // Vertically centre the block in the widget; each line centred in its line box.
    const double blockH = lineH * lines.size();
    double y = std::max(0.0, (height() - blockH) / 2.0);
    for (const QString &line : lines) {
        const QRectF r(0, y, width(), lineH);
        p.drawText(r, int(m_align | Qt::AlignVCenter) | Qt::TextSingleLine, line);
        y += lineH;
    }
}

bool AppText::event(QEvent *e)
{
    if (e->type() == AppThemeContext::themeChangeEvent()) {
        if (AppThemeContext::lastChangeAffectsGeometry()) updateGeometry();
        update();
    }
    return QWidget::event(e);
}
