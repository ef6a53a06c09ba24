/*
 * Stacks a caption, a plain text editor of fixed height and, when a limit is given, a counter.
 * Edits go through enforceLimit() first and then to the controller, while changes to the
 * controller's text are copied into the editor and limited there. m_syncing is raised around each
 * of these writes so that the signal it causes is not handled as a new change.
 */
#include "app/core/ui/components/app_multi_line_field.h"

#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/kit/app_gap.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

AppMultiLineField::AppMultiLineField(TextEditingController *controller, const QString &label, const QString &hint,
                                     int lines, std::optional<int> maxLength, QWidget *parent)
    : ThemedWidget(parent), m_controller(controller), m_max(maxLength)
{
    setAccessibleName(label);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xxs());
    auto *caption = new AppText(label, [](const AppThemeContext &c) {
        return c.text().labelMedium.withColor(c.colors().textSecondary);
    }, this);
    v->addWidget(caption);
    m_edit = new QPlainTextEdit(this);
    m_edit->setAccessibleName(label);
    m_edit->setPlaceholderText(hint);
    m_edit->setTabChangesFocus(true);
    const QFontMetrics fm(m_edit->font());
    // Room for the given number of lines plus 20 px for padding and border: 4 lines at a spacing
    // of 16 give 84.
    m_edit->setFixedHeight(fm.lineSpacing() * lines + 20);
    restyle();
    v->addWidget(m_edit);
    // The text is loaded before the signals are connected, so filling the box does not write to
    // the controller.
    if (controller)
        m_edit->setPlainText(controller->text());
    if (m_max) {
        m_counter = new AppText(QString(), [](const AppThemeContext &c) {
            return c.text().labelSmall.withColor(c.colors().textTertiary);
        }, this);
        m_counter->setAlignment(Qt::AlignRight);
        v->addWidget(m_counter);
        enforceLimit();
    }
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] {
        if (m_syncing)
            return;
        // The limit comes first, so the controller receives the text already cut.
        enforceLimit();
        if (m_controller) {
            m_syncing = true;
            m_controller->setText(m_edit->toPlainText());
            m_syncing = false;
        }
    });
    if (controller) {
        connect(controller, &TextEditingController::textChanged, this, [this](const QString &text) {
            // Text that already matches is left alone, because setPlainText() would throw away the
            // cursor position and the undo history.
            if (m_syncing || text == m_edit->toPlainText())
                return;
            m_syncing = true;
            m_edit->setPlainText(text);
            m_syncing = false;
            enforceLimit();
        });
    }
}

QString AppMultiLineField::counterText() const
{
    return m_counter ? m_counter->text() : QString();
}

void AppMultiLineField::restyle()
{
    const AppThemeContext t(this);
    m_edit->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid %1; border-radius: 12px; padding: 6px;"
                                         " background: %2; color: %3; }")
                              .arg(t.colors().border.name(), t.colors().surfaceMuted.name(), t.colors().textPrimary.name()));
}

// Cuts the editor's text to m_max and refreshes the counter; without a limit it does nothing. With
// a limit of 5, "abcdef" becomes "abcde" and the counter reads "5/5". Lengths are QString sizes,
// so a character outside the basic plane, such as many emoji, counts as two.
void AppMultiLineField::enforceLimit()
{
    if (!m_max)
        return;
    QString text = m_edit->toPlainText();
    if (text.size() > *m_max) {
        // setPlainText() emits textChanged at once; the raised flag makes that nested call return
        // early. The earlier value is put back afterwards.
        const bool was = m_syncing;
        m_syncing = true;
        text.truncate(*m_max);
        m_edit->setPlainText(text);
        QTextCursor cursor = m_edit->textCursor();
        // Replacing the text sends the cursor to the start, so it is moved to the end, where
        // typing can go on.
        cursor.movePosition(QTextCursor::End);
        m_edit->setTextCursor(cursor);
        m_syncing = was;
    }
    if (m_counter)
        m_counter->setText(QString::number(text.size()) + QLatin1Char('/') + QString::number(*m_max));
}
