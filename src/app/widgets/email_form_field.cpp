/*
 * Builds a form field for e-mail addresses out of the general text field, with a mail glyph in
 * front. The constructor hands two static functions to the base: filter, which strips white space
 * from input, and validateValue, which gives the message or none. Neither touches the field's
 * state.
 */
#include "app/widgets/email_form_field.h"

#include "app/core/theme/lucide_glyphs.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace {
// A leading mail glyph in the base theme's secondary text colour.
class MailGlyph : public GlyphIcon {
public:
    MailGlyph()
        : GlyphIcon(Lucide::mail, 18, [](const AppThemeContext &t) { return t.colors().textTertiary; })
    {
        setFixedSize(48, 24);
    }
    QSize sizeHint() const override { return QSize(48, 24); }
};
} // namespace

EmailFormField::EmailFormField(TextEditingController *controller, const QString &label, QWidget *parent)
    : AppFormTextField(controller, label, QStringLiteral("ornek@eposta.com"), parent)
{
    setLeading(new MailGlyph);
    lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    setInputFilter(&EmailFormField::filter);
    setValidator(&EmailFormField::validateValue);
}

QString EmailFormField::normalize(const QString &text) { return text.trimmed().toLower(); }

QString EmailFormField::filter(const QString &text)
{
    // With Unicode properties on, \s also matches spaces outside ASCII, such as the no-break space
    // U+00A0 that pasted text can carry.
    static const QRegularExpression space(QStringLiteral("\\s"), QRegularExpression::UseUnicodePropertiesOption);
    QString out = text;
    out.remove(space);
    return out;
}

std::optional<QString> EmailFormField::validateValue(const QString &value)
{
    const QString v = value.trimmed();
    if (v.isEmpty()) return std::nullopt;
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    if (!pattern.match(v).hasMatch()) return QStringLiteral("Geçerli bir e-posta girin");
    return std::nullopt;
}
