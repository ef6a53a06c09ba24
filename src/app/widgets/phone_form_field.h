#pragma once
// The Turkish mobile number field: the country prefix in front, digits only, at most ten,
// stored as the ten national digits that start with 5.
#include "app/core/ui/components/app_form_text_field.h"

class PhoneFormField : public AppFormTextField {
    Q_OBJECT
public:
    // Brings the controller's current text to the ten-digit form once, when created.
    explicit PhoneFormField(TextEditingController *controller, bool required = false,
                            const QString &label = QStringLiteral("Telefon"), QWidget *parent = nullptr);
    // A field that keeps its text itself (read it with text()); `initialText` is normalised
    // once, like a controller's text.
    explicit PhoneFormField(const QString &label, bool required = false, const QString &initialText = {},
                            QWidget *parent = nullptr);

    bool isRequired() const { return m_required; }
    QLineEdit *edit() const { return lineEdit(); }
    QString text() const;
    void setText(const QString &text);
    // Validates and shows the message under the field, as an enclosing form does.
    bool validateField() { return validate(); }
    QString error() const { return errorText().value_or(QString()); }
    using AppFormTextField::validate;

    // The national ten-digit form of a number written in any accepted way.
    static QString normalize(const QString &text);
    // The message of the value's first failing check; none when it is valid.
    static std::optional<QString> validate(const QString &value, bool required);
    static std::optional<QString> validateValue(const QString &value, bool required) { return validate(value, required); }
    // What typing or pasting leaves: the digits, at most ten.
    static QString filter(const QString &text);

private:
    void setUp();
    bool m_required;
};
