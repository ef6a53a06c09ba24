/*
 * Draws a text field with a floating label, an outline and an error line around a frameless
 * QLineEdit child. Typing reaches onEdited(), which filters it and writes the result to the
 * controller; a change made on the controller comes into the edit unfiltered. validate() stores
 * its result in m_error, which sizeHint() and paintEvent() read, so the field grows by a line when
 * there is an error. relayout() places the children and paintEvent() draws around them from the
 * same constants, so the two must agree.
 */
#include "app/core/ui/components/app_form_text_field.h"

#include "app/core/theme/app_theme.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "platform/a11y/a11y.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kTop = 8;   // room for the floating label above the outline
constexpr int kBoxHeight = 56;
constexpr double kRadius = 16;
constexpr int kPadH = 20;
constexpr int kErrorGap = 6;

TextStyle inputStyle(const AppThemeContext &t)
{
    TextStyle s = t.theme().textTheme.bodyLarge;
    s.color = AppTheme::AppColors::of(t).textPrimary;
    return s;
}

TextStyle floatingStyle(const AppThemeContext &t)
{
    TextStyle s = t.theme().textTheme.bodySmall;
    s.size = t.textSize(12);
    s.weight = 600;
    return s;
}

TextStyle restingStyle(const AppThemeContext &t)
{
    TextStyle s = t.theme().textTheme.bodyLarge;
    s.size = t.textSize(15);
    return s;
}

TextStyle errorStyle(const AppThemeContext &t)
{
    TextStyle s = t.theme().textTheme.bodySmall;
    s.size = t.textSize(12);
    s.weight = 600;
    s.color = t.theme().colorScheme.error;
    return s;
}

} // namespace

AppFormTextField::AppFormTextField(TextEditingController *controller, const QString &label, const QString &hint,
                                   QWidget *parent)
    : ThemedWidget(parent), m_controller(controller), m_label(label), m_hint(hint)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    m_edit = new QLineEdit(this);
    m_edit->setFrame(false);
    m_edit->setAccessibleName(label);
    m_edit->setAccessibleDescription(hint);
    // Focus lands on the inner edit through the focus proxy, so this filter is how the field
    // learns that its label and outline have to change.
    m_edit->installEventFilter(this);
    setFocusProxy(m_edit);
    if (controller) m_edit->setText(controller->text());
    // textEdited fires for typing but not for setText(), so the initial text and the controller's
    // changes bypass the filter.
    connect(m_edit, &QLineEdit::textEdited, this, &AppFormTextField::onEdited);
    connect(m_edit, &QLineEdit::textChanged, this, [this] { update(); });
    if (controller) {
        // The caller's own changes show as they are (the filter only acts on typing).
        connect(controller, &TextEditingController::textChanged, this, [this](const QString &text) {
            // When typing has gone to the controller and comes back here, the texts are equal;
            // setting the text again would move the cursor to the end.
            if (m_edit->text() != text) m_edit->setText(text);
        });
    }
    themeChanged();
}

void AppFormTextField::setLeading(QWidget *leading)
{
    delete m_leading;
    m_leading = leading;
    if (m_leading) {
        m_leading->setParent(this);
        m_leading->show();
    }
    relayout();
    update();
}

void AppFormTextField::setTrailing(QWidget *trailing)
{
    delete m_trailing;
    m_trailing = trailing;
    if (m_trailing) {
        m_trailing->setParent(this);
        m_trailing->show();
    }
    relayout();
    update();
}

void AppFormTextField::onEdited(const QString &text)
{
    if (m_filtering) return;
    QString kept = text;
    if (m_filter) {
        kept = m_filter(text);
        if (kept != text) {
            // Keep the cursor where the typing left it, less what the filter took away
            // before it.
            const int cursor = m_edit->cursorPosition();
            // Filtering just the part before the cursor tells how much of it survives. Typing a
            // after 12 in 123 gives 12a3 with the cursor at 3; a digits filter keeps 123, and 12
            // of the part before, so the cursor goes to 2.
            const QString before = m_filter(text.left(cursor));
            m_filtering = true;
            m_edit->setText(kept);
            // setText() leaves the cursor at the end, so it is placed afterwards; the minimum
            // covers a filter that keeps more of the part than of the whole.
            m_edit->setCursorPosition(std::min<int>(int(before.size()), int(kept.size())));
            m_filtering = false;
        }
    }
    if (m_controller) m_controller->setText(kept);
}

bool AppFormTextField::validate()
{
    const QString value = m_controller ? m_controller->text() : m_edit->text();
    // Without a validator the field passes. Valid means nullopt: an empty string from the
    // validator still counts as an error.
    m_error = m_validator ? m_validator(value) : std::nullopt;
    A11y::setFieldMessage(m_edit, m_error.value_or(QString()), m_hint);
    updateGeometry();
    relayout();
    update();
    return !m_error;
}

bool AppFormTextField::validateAll(QWidget *root)
{
    bool ok = true;
    if (!root) return ok;
    // No early exit, so each invalid field shows its own error. findChildren() does not include
    // the root itself, which is why it is tested below.
    for (AppFormTextField *f : root->findChildren<AppFormTextField *>())
        if (!f->validate()) ok = false;
    if (auto *self = qobject_cast<AppFormTextField *>(root))
        if (!self->validate()) ok = false;
    return ok;
}

bool AppFormTextField::labelFloats() const { return m_edit->hasFocus() || !m_edit->text().isEmpty(); }

QSize AppFormTextField::sizeHint() const
{
    int h = kTop + kBoxHeight;
    if (m_error) h += kErrorGap + int(std::ceil(errorStyle(AppThemeContext(this)).lineHeight()));
    return QSize(280, h);
}

QSize AppFormTextField::minimumSizeHint() const { return QSize(120, sizeHint().height()); }

QRectF AppFormTextField::boxRect() const { return QRectF(0.5, kTop + 0.5, width() - 1, kBoxHeight - 1); }

void AppFormTextField::themeChanged()
{
    const AppThemeContext t(this);
    const TextStyle st = inputStyle(t);
    m_edit->setFont(st.font());
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; color: %1;"
                                         " selection-background-color: %2; }")
                              .arg(st.color.name(), withAlpha(t.theme().colorScheme.primary, 0.25).name(QColor::HexArgb)));
    QPalette pal = m_edit->palette();
    pal.setColor(QPalette::PlaceholderText, AppTheme::AppColors::of(t).textHint);
    m_edit->setPalette(pal);
    relayout();
}

void AppFormTextField::relayout()
{
    // The text starts at 20, or right after the leading widget. A trailing widget sits 8 from the
    // edge with 4 before it: in a field 300 wide, one of 24 covers 268 to 292 and the text ends at
    // 264.
    int x = kPadH;
    if (m_leading) {
        const QSize s = m_leading->sizeHint();
        m_leading->setGeometry(0, kTop + (kBoxHeight - s.height()) / 2, s.width(), s.height());
        x = s.width();
    }
    int right = kPadH;
    if (m_trailing) {
        const QSize s = m_trailing->sizeHint();
        m_trailing->setGeometry(width() - s.width() - 8, kTop + (kBoxHeight - s.height()) / 2, s.width(), s.height());
        right = s.width() + 12;
    }
    // As tall as a line of the input's text, which grows with the text scale.
    const int editH = std::max(24, int(std::ceil(QFontMetricsF(m_edit->font()).height())));
    // The text sits a little below the middle, under the floating label.
    m_edit->setGeometry(x, kTop + (kBoxHeight - editH) / 2 + 4, std::max(10, width() - x - right), editH);
    // The resting label is drawn where the hint would stand, so the placeholder is left empty when
    // this runs with the label down; a focus change runs it again through eventFilter().
    m_edit->setPlaceholderText(labelFloats() ? m_hint : QString());
}

void AppFormTextField::resizeEvent(QResizeEvent *e)
{
    ThemedWidget::resizeEvent(e);
    relayout();
}

bool AppFormTextField::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_edit && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        relayout();
        update();
    }
    return ThemedWidget::eventFilter(watched, e);
}

void AppFormTextField::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    const auto &pal = AppTheme::AppColors::of(t);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = boxRect();
    const bool focused = m_edit->hasFocus();
    const QColor primary = m_accent.value_or(t.theme().colorScheme.primary);
    // An error outranks focus; either one makes the outline 2 wide.
    const QColor outline = m_error ? t.theme().colorScheme.error : focused ? primary : pal.inputBorder;
    const double outlineW = focused || m_error ? 2 : 1;

    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    p.fillPath(shape, t.theme().inputFill);

    const double labelX = m_leading ? m_leading->geometry().right() + 1 : kPadH;
    const bool floats = labelFloats();
    const TextStyle labelStyle = floats ? floatingStyle(t) : restingStyle(t);
    const QFontMetricsF fm(labelStyle.font());
    const double labelW = fm.horizontalAdvance(m_label);

    p.save();
    if (floats) {
        // A gap in the outline behind the floating label.
        QPainterPath gap;
        // With a label 60 wide the gap is 68 wide and runs from 5 to 11, across the outline's top
        // edge at 8.
        gap.addRect(QRectF(labelX - 4, kTop - 3, labelW + 8, 6));
        QPainterPath clip;
        clip.addRect(QRectF(rect()).adjusted(-2, -2, 2, 2));
        p.setClipPath(clip.subtracted(gap));
    }
    p.setPen(QPen(outline, outlineW));
    p.setBrush(Qt::NoBrush);
    // A width of 1 leaves the box as it is and a width of 2 insets it by 0.5, so the thicker line
    // grows inwards and is not cut at the widget's edge.
    p.drawRoundedRect(box.adjusted(outlineW / 2 - 0.5, outlineW / 2 - 0.5, -(outlineW / 2 - 0.5), -(outlineW / 2 - 0.5)),
                      kRadius, kRadius);
    p.restore();

    QColor labelColor = m_error ? t.theme().colorScheme.error : focused ? primary : pal.textSecondary;
    // A resting label keeps the hint colour even with an error; the outline and the error line
    // show that.
    if (!floats) labelColor = pal.textHint;
    p.setFont(labelStyle.font());
    p.setPen(labelColor);
    if (floats) p.drawText(QRectF(labelX, kTop - fm.height() / 2, labelW + 2, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, m_label);
    else p.drawText(QRectF(labelX, kTop, width() - labelX - kPadH, kBoxHeight), Qt::AlignLeft | Qt::AlignVCenter, m_label);

    if (m_error) {
        const TextStyle es = errorStyle(t);
        p.setFont(es.font());
        p.setPen(es.color);
        p.drawText(QRectF(12, kTop + kBoxHeight + kErrorGap, width() - 24, es.lineHeight()), Qt::AlignLeft | Qt::AlignVCenter,
                   *m_error);
    }
}
