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

    bool isRequired() const { return m_required; }

    // The national ten-digit form of a number written in any accepted way.
    static QString normalize(const QString &text);
    static std::optional<QString> validateValue(const QString &value, bool required);
    // What typing or pasting leaves: the digits, at most ten.
    static QString filter(const QString &text);

private:
    bool m_required;
};
