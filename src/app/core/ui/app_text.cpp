#include "app/core/ui/app_text.h"

#include "app/core/ui/accessibility.h"
#include "platform/system/safe_file_name.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {
// No screen shows more of one line than this many characters: a longer line is measured and
// laid out only this far.
constexpr qsizetype kLineChars = 4096;

// The first `n` characters of `s`, never ending inside a surrogate pair.
QString cutAt(const QString &s, qsizetype n)
{
    if (s.size() <= n) return s;
    if (n > 0 && s.at(n - 1).isHighSurrogate()) --n;
    return s.left(n);
}

// What `lines` lines can show of `text` (0: all of it): the written lines up to one past the
// last shown, so the layout itself sees that more follows, and no more characters than that
// many screen-wide lines hold.
QString piece(const QString &text, bool wrap, int lines)
{
    if (!wrap) return cutAt(text, kLineChars);
    if (lines <= 0) return text;
    const qsizetype cap = qsizetype(lines + 1) * kLineChars;
    qsizetype end = -1;
    for (int i = 0; i <= lines; ++i) {
        end = text.indexOf(QLatin1Char('\n'), end + 1);
        if (end < 0 || end >= cap) return cutAt(text, cap);
    }
    return text.left(end);
}

// The last shown line, ending with an ellipsis when it does not fit, and also when it fits
// but the text goes on.
QString withEllipsis(const QFontMetricsF &fm, const QString &line, double width, bool more)
{
    const QString shown = fm.elidedText(line, Qt::ElideRight, width);
    if (shown != line || !more) return shown;
    return fm.elidedText(line + QChar(0x2026), Qt::ElideRight, width);
}
} // namespace

QString AppText::elided(const QFontMetricsF &fm, const QString &text, double width)
{
    // A glyph is half a pixel wide at least, so this many characters reach past the width.
    const qsizetype room = std::min(kLineChars, qsizetype(std::max(1.0, width)) * 2 + 64);
    const QString line = cutAt(text, room);
    return withEllipsis(fm, withoutDirectionMarks(line), width, line.size() < text.size());
}

const AppText::Laid &AppText::laidOut(const QFont &font, int width) const
{
    if (m_layout.width == width && m_layout.font == font) return m_layout.laid;
    Laid out;
    const int maxLines = m_maxLines;
    // QTextLayout takes one paragraph and would run a written line break into the line; a line
    // separator breaks it.
    QString laidText = m_shown;
    laidText.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidText, font);
    QTextOption opt;
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opt);
    layout.beginLayout();
    // A bounded text is laid out only one line past what it shows: that line tells whether an
    // ellipsis is due.
    int cutStart = 0;   // where the last shown line of a bounded text starts
    const double w = std::max(1.0, double(width));
    while (maxLines <= 0 || out.lines.size() <= maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(w);
        if (out.lines.size() < maxLines) cutStart = line.textStart();
        QString shown = laidText.mid(line.textStart(), line.textLength());
        if (shown.endsWith(QChar::LineSeparator)) shown.chop(1);
        out.lines.append(shown);
    }
    layout.endLayout();
    if (maxLines > 0 && (out.lines.size() > maxLines || m_cut) && !out.lines.isEmpty()) {
        // The rest from the last shown line on, cut where it surely reaches past the width,
        // so eliding it never measures the whole text.
        const qsizetype room = qsizetype(w) * 2 + 64;
        const QString rest = cutAt(laidText.mid(cutStart), room);
        const bool more = out.lines.size() > maxLines || m_cut || rest.size() < laidText.size() - cutStart;
        out.lines.resize(std::min<qsizetype>(out.lines.size(), maxLines));
        out.lines.last() = withEllipsis(QFontMetricsF(font), rest.simplified(), w, more);
        out.elided = true;
    }
    m_layout.font = font;
    m_layout.width = width;
    m_layout.laid = std::move(out);
    return m_layout.laid;
}

void AppText::textChanged()
{
    m_shown = piece(m_text, m_wrap, m_maxLines);
    m_cut = m_shown.size() < m_text.size();
    m_layout.width = -1;
    m_hint.lineHeight = -1;
    updateGeometry();
    update();
}

AppText::AppText(const QString &text, StyleFn style, QWidget *parent)
    : QWidget(parent), m_text(withoutDirectionMarks(text)), m_style(std::move(style))
{
    DesignAccessibility::ensureInstalled();
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(m_text);
    textChanged();
}

void AppText::setText(const QString &text)
{
    QString shown = withoutDirectionMarks(text);
    if (shown == m_text) return;
    m_text = std::move(shown);
    setAccessibleName(m_text);
    textChanged();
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
    textChanged();
}

void AppText::setAlignment(Qt::Alignment a) { m_align = a; update(); }

void AppText::setMaxLines(int lines)
{
    m_maxLines = lines;
    textChanged();
}

TextStyle AppText::resolvedStyle() const { return m_style(AppThemeContext(this)); }

QSize AppText::sizeHint() const
{
    const TextStyle st = resolvedStyle();
    const QFont font = st.font();
    const QFontMetricsF fm(font);
    const double lineH = std::max(st.lineHeight(), fm.height());
    if (m_hint.lineHeight == lineH && m_hint.font == font) return m_hint.size;
    QSize size;
    if (!m_wrap) {
        size = QSize(int(std::ceil(fm.horizontalAdvance(m_shown) + 1)), int(std::ceil(lineH)));
    } else {
        // Wrapped text asks for each written line, so a layout that does not ask for the height
        // at a width still leaves room for its line breaks.
        const QStringList written = m_shown.split(QLatin1Char('\n'));
        const qsizetype n = m_maxLines > 0 ? std::min<qsizetype>(written.size(), m_maxLines) : written.size();
        double w = 0;
        for (qsizetype i = 0; i < n; ++i)
            w = std::max(w, fm.horizontalAdvance(written[i].left(kLineChars)) + 1);
        size = QSize(int(std::ceil(w)), int(std::ceil(lineH * double(n))));
    }
    m_hint.font = font;
    m_hint.lineHeight = lineH;
    m_hint.size = size;
    return size;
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
    const int n = std::max<qsizetype>(1, laidOut(f, w).lines.size());
    return int(std::ceil(lineH * n));
}

void AppText::paintEvent(QPaintEvent *e)
{
    const TextStyle st = resolvedStyle();
    const QFont f = st.font();
    const QFontMetricsF fm(f);
    const double lineH = std::max(st.lineHeight(), fm.height());
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(f);
    p.setPen(st.color);
    QList<QString> oneLine;
    const QList<QString> *lines = &oneLine;
    if (m_wrap) {
        const Laid &laid = laidOut(f, width());
        lines = &laid.lines;
        m_elided = laid.elided;
    } else {
        oneLine = {elided(fm, m_text, width())};
        m_elided = oneLine.first() != m_text;
    }
    // Vertically centre the block in the widget; each line centred in its line box. Only the
    // lines in the area being painted are drawn: a text shown in full may be far taller.
    const double blockH = lineH * double(lines->size());
    const double top = std::max(0.0, (height() - blockH) / 2.0);
    const qsizetype first = std::max<qsizetype>(0, qsizetype(std::floor((e->rect().top() - top) / lineH)));
    double y = top + lineH * double(first);
    for (qsizetype i = first; i < lines->size() && y <= e->rect().bottom(); ++i) {
        const QRectF r(0, y, width(), lineH);
        p.drawText(r, int(m_align | Qt::AlignVCenter) | Qt::TextSingleLine, lines->at(i));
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
