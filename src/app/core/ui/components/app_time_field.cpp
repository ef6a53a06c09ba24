/*
 * Lets a time be typed freely and reads it through one parser, AppTimeField::parse(), which the
 * box's validation, clean-up and stepping share with the field's getters. While the user types,
 * the text stays as entered; Enter or loss of focus rewrites a readable time as HH:mm. The box's
 * text is the only state: time(), text() and incomplete() work it out anew on each call, and each
 * change to it emits timeChanged().
 */
#include "app/core/ui/components/app_time_field.h"

#include "app/core/theme/app_theme.h"
#include "app/core/ui/app_text.h"

#include <QAbstractSpinBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Pads both parts to two digits; stepBy() relies on this when it selects by position.
QString hhmm(QTime t) { return t.toString(QStringLiteral("HH:mm")); }

// Accepts ASCII digits only. It is also true for an empty view, so callers check the length
// themselves.
bool digits(QStringView s)
{
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// The hour may have one or two digits, the minute must have two: "9" and "30" give 09:30, while
// "9" and "5" give nothing, as does hour 24.
std::optional<QTime> of(QStringView hour, QStringView minute)
{
    if (hour.isEmpty() || hour.size() > 2 || !digits(hour) || minute.size() != 2 || !digits(minute)) return std::nullopt;
    const int h = hour.toInt(), m = minute.toInt();
    if (h > 23 || m > 59) return std::nullopt;
    return QTime(h, m);
}

class TimeBox : public QAbstractSpinBox {
public:
    TimeBox(bool optional, QWidget *parent) : QAbstractSpinBox(parent), m_optional(optional)
    {
        // Stepped with the arrow keys and the wheel; the styled box has no room for buttons.
        setButtonSymbols(QAbstractSpinBox::NoButtons);
        // A wheel turned over the form scrolls it: an unfocused field never changes under it.
        setFocusPolicy(Qt::StrongFocus);
        lineEdit()->setPlaceholderText(QStringLiteral("SS:DD"));
        lineEdit()->setClearButtonEnabled(optional);
        lineEdit()->setInputMethodHints(Qt::ImhPreferNumbers);
    }

    // lineEdit() is protected in QAbstractSpinBox; this opens it to the field.
    QLineEdit *edit() const { return lineEdit(); }

    // The typed entry written in its full form ("930" → "09:30") once the user leaves it.
    void normalize()
    {
        QString s = text();
        fixup(s);
        // Writing only on a difference avoids a needless textChanged.
        if (s != text()) lineEdit()->setText(s);
    }

    QSize sizeHint() const override { return {120, 44}; }
    QSize minimumSizeHint() const override { return {96, 44}; }

protected:
    // Invalid blocks the keystroke, Intermediate lets it stand as unfinished. "12:345" is too long
    // and "1:2:" has two separators, so both are blocked; "9:3" stays as Intermediate. An empty
    // box is Acceptable only when the time is optional.
    QValidator::State validate(QString &input, int &) const override
    {
        const QString t = input.trimmed();
        if (t.isEmpty()) return m_optional ? QValidator::Acceptable : QValidator::Intermediate;
        // Digits and one separator, no more than a time has: what cannot be one yet ("25:00")
        // stays as typed, so the form can say why it is refused.
        if (t.size() > 5 || t.count(QLatin1Char(':')) + t.count(QLatin1Char('.')) > 1) return QValidator::Invalid;
        for (const QChar c : t)
            if (!c.isDigit() && c != QLatin1Char(':') && c != QLatin1Char('.')) return QValidator::Invalid;
        return AppTimeField::parse(t) ? QValidator::Acceptable : QValidator::Intermediate;
    }

    void fixup(QString &input) const override
    {
        // Text that does not parse is left untouched.
        if (const auto t = AppTimeField::parse(input)) input = hhmm(*t);
    }

    StepEnabled stepEnabled() const override
    {
        // Both directions stay open at any time, since stepping wraps round midnight.
        return isReadOnly() ? StepNone : (StepUpEnabled | StepDownEnabled);
    }

    void stepBy(int steps) override
    {
        const std::optional<QTime> now = AppTimeField::parse(text());
        if (!now) {
            // An empty or unfinished box starts at the usual first hour of the day.
            lineEdit()->setText(QStringLiteral("09:00"));
            lineEdit()->setSelection(0, 2);
            return;
        }
        const QString t = text().trimmed();
        qsizetype colon = t.indexOf(QLatin1Char(':'));
        if (colon < 0) colon = t.indexOf(QLatin1Char('.'));
        // Finds where the hour ends in whichever form was typed: 1 in "9:30", and also 1 in "930",
        // where the last two digits are the minutes.
        const int hourEnd = int(colon >= 0 ? colon : (t.size() <= 2 ? t.size() : t.size() - 2));
        // A cursor at or before that point steps the hour. So does a fully selected text, even
        // though its cursor may be at the end.
        const bool hour = lineEdit()->cursorPosition() <= hourEnd || lineEdit()->selectedText() == t;
        // One hour or five minutes a step. addSecs() wraps within the day: 23:58 plus five minutes
        // is 00:03.
        const QTime next = hour ? now->addSecs(steps * 3600) : now->addSecs(steps * 5 * 60);
        lineEdit()->setText(hhmm(next));
        // The selection also leaves the cursor at 2 or at 5, so the next step acts on the same
        // part again.
        if (hour) lineEdit()->setSelection(0, 2);
        else lineEdit()->setSelection(3, 2);
    }

    void keyPressEvent(QKeyEvent *e) override
    {
        // Done before the base class handles the key, so whoever listens to editingFinished reads
        // the full form.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) normalize();
        QAbstractSpinBox::keyPressEvent(e);
    }

    void focusOutEvent(QFocusEvent *e) override
    {
        normalize();
        QAbstractSpinBox::focusOutEvent(e);
    }

    void wheelEvent(QWheelEvent *e) override
    {
        if (!hasFocus()) {
            // Left unaccepted, the wheel goes on to the scroll area around the form.
            e->ignore();
            return;
        }
        QAbstractSpinBox::wheelEvent(e);
    }

private:
    bool m_optional;
};

// The cast holds because the constructor fills m_box with a TimeBox.
TimeBox *box(QAbstractSpinBox *b) { return static_cast<TimeBox *>(b); }

} // namespace

// Reads "9:30", "9.30", "930" and "0930" as 09:30. Without a separator three or four digits are
// needed, so "9" and "12" give nothing. With one, the text is split at the first colon, or at the
// first dot if there is no colon, and anything extra fails the digit check.
std::optional<QTime> AppTimeField::parse(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    qsizetype colon = t.indexOf(QLatin1Char(':'));
    if (colon < 0) colon = t.indexOf(QLatin1Char('.'));
    if (colon >= 0) {
        const QStringView hour = QStringView(t).left(colon), minute = QStringView(t).mid(colon + 1);
        return of(hour, minute);
    }
    if (!digits(t) || t.size() < 3 || t.size() > 4) return std::nullopt;
    return of(QStringView(t).left(t.size() - 2), QStringView(t).right(2));
}

AppTimeField::AppTimeField(const QString &label, std::optional<QTime> time, Options options, QWidget *parent)
    : ThemedWidget(parent), m_label(label), m_optional(options.optional)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    m_title = new AppText(label, [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().textSecondary); },
                          this);
    v->addWidget(m_title);
    m_box = new TimeBox(options.optional, this);
    m_box->setObjectName(QStringLiteral("saatAlani"));
    m_box->setAccessibleName(label);
    v->addWidget(m_box);
    setFocusProxy(m_box);
    // Set before the connection below, so the initial time does not emit timeChanged().
    if (time && time->isValid()) box(m_box)->edit()->setText(hhmm(*time));
    // textChanged also fires for text set by code, so setTime(), stepping and normalising are
    // reported as well as typing, even while the entry is unfinished.
    connect(box(m_box)->edit(), &QLineEdit::textChanged, this, [this] { emit timeChanged(); });
    restyle();
}

std::optional<QTime> AppTimeField::time() const
{
    return parse(m_box->text());
}

// Gives the full form whatever was typed: "930" returns "09:30", an unreadable entry an empty
// string. Use isEmpty() to tell that from an empty box.
QString AppTimeField::text() const
{
    const auto t = time();
    return t ? hhmm(*t) : QString();
}

bool AppTimeField::isEmpty() const { return m_box->text().trimmed().isEmpty(); }

// An empty box counts as incomplete only when the time is required; "25:00" is incomplete either
// way.
bool AppTimeField::incomplete() const
{
    if (isEmpty()) return !m_optional;
    return !time();
}

void AppTimeField::setTime(std::optional<QTime> time)
{
    // No time, or an invalid one, empties the box, even when the time is required.
    box(m_box)->edit()->setText(time && time->isValid() ? hhmm(*time) : QString());
}

void AppTimeField::themeChanged() { restyle(); }

// Needs m_box, so the constructor calls it last.
void AppTimeField::restyle()
{
    const AppThemeContext t(this);
    const auto &c = t.colors();
    m_box->setStyleSheet(QStringLiteral("QAbstractSpinBox { background: %1; border: 1px solid %2; border-radius: 12px;"
                                        " padding: 6px 12px; color: %3; }"
                                        " QAbstractSpinBox:focus { border: 2px solid %4; }"
                                        " QAbstractSpinBox:disabled { color: %5; }")
                             .arg(c.surfaceMuted.name(), c.border.name(), c.textPrimary.name(), c.primary.shade500.name(),
                                  c.textDisabled.name()));
}
