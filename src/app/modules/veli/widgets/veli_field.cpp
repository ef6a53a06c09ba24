/*
 * Stacks a label, a line edit, a helper line and an error line, and keeps the error text as the
 * only record of validity. validate() passes the check's message to setError(), and typing clears
 * it again. The eye button exists only after the first setSecret() call and is placed by hand on
 * each resize, since it lies inside the edit.
 */
#include "app/modules/veli/widgets/veli_field.h"

#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/veli/widgets/veli_icons.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

VeliField::VeliField(const QString &label, const QString &hint, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("veliField"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::xxs());
    col->addWidget(new AppText(label, [](const AppThemeContext &t) {
        return t.text().labelMedium.withWeight(700).withColor(t.colors().textSecondary);
    }, this));
    m_edit = new QLineEdit(this);
    m_edit->setAccessibleName(label);
    m_edit->setPlaceholderText(hint);
    m_edit->setMinimumHeight(40);
    col->addWidget(m_edit);
    m_helper = new AppText(QString(), [](const AppThemeContext &t) {
        return t.text().labelSmall.withColor(t.colors().textTertiary);
    }, this);
    m_helper->hide();
    col->addWidget(m_helper);
    m_error = new AppText(QString(), [](const AppThemeContext &t) {
        return t.text().labelSmall.withColor(t.colors().danger.shade600);
    }, this);
    m_error->setObjectName(QStringLiteral("fieldError"));
    m_error->setWrap(true);
    m_error->hide();
    col->addWidget(m_error);
    // textEdited comes only from the user's typing, so a setText() from code leaves a standing
    // error in place.
    connect(m_edit, &QLineEdit::textEdited, this, [this] { if (!m_error->text().isEmpty()) setError(QString()); });
}

QString VeliField::text() const { return m_edit->text(); }
void VeliField::setText(const QString &text) { m_edit->setText(text); }

void VeliField::setHelper(const QString &helper)
{
    m_helper->setText(helper);
    m_helper->setVisible(!helper.isEmpty());
}

bool VeliField::setError(const QString &message)
{
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
    m_edit->setAccessibleDescription(message);
    return message.isEmpty();
}

QString VeliField::error() const { return m_error->text(); }

// Without a check any text passes, and a passing run also clears an earlier error.
bool VeliField::validate() { return setError(m_check ? m_check(text()) : QString()); }

void VeliField::setSecret(bool secret)
{
    m_edit->setEchoMode(secret ? QLineEdit::Password : QLineEdit::Normal);
    // A second call only changes the echo mode; a second eye would stack on the first.
    if (m_eye) return;
    m_eye = new AppIconButton(VeliIcons::goz, QStringLiteral("Şifreyi göster"), 18, 32, m_edit);
    m_eye->setAccessibleName(QStringLiteral("Göster: ") + m_edit->accessibleName());
    m_edit->setTextMargins(0, 0, 34, 0);
    connect(m_eye, &QAbstractButton::clicked, this, [this] {
        const bool hidden = m_edit->echoMode() == QLineEdit::Password;
        m_edit->setEchoMode(hidden ? QLineEdit::Normal : QLineEdit::Password);
        m_eye->setIcon(hidden ? VeliIcons::gozKapali : VeliIcons::goz);
    });
    // A child added to an already visible parent stays hidden until it is shown.
    m_eye->show();
}

void VeliField::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // For an edit 300 wide and 40 high the 32-pixel eye goes to x 264, y 4, which leaves 4 pixels
    // on the right, above and below.
    if (m_eye) m_eye->move(m_edit->width() - 36, (m_edit->height() - 32) / 2);
}
