#pragma once
// The e-mail field of every form: no white space gets in, an empty value is accepted, anything
// else must look like an address. Callers normalise before comparing or sending.
#include "app/core/ui/components/app_form_text_field.h"

class EmailFormField : public AppFormTextField {
    Q_OBJECT
public:
    explicit EmailFormField(TextEditingController *controller, const QString &label = QStringLiteral("E-posta"),
                            QWidget *parent = nullptr);

    // Trimmed and in lower case.
    static QString normalize(const QString &text);
    // The message for a value, none when it is valid.
    static std::optional<QString> validateValue(const QString &value);
    // What typing or pasting leaves of a text: every white-space character removed.
    static QString filter(const QString &text);
};
