#pragma once
// The base theme's form text field: a filled, outlined box (radius 16) with a label that sits
// inside while the field is empty and unfocused and floats onto the outline otherwise, an
// optional leading widget, an input filter applied to typing and pasting, and a validator
// whose message shows under the box when the form validates.
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/text_editing_controller.h"

#include <QPointer>

#include <functional>
#include <optional>

class QLineEdit;

class AppFormTextField : public ThemedWidget {
    Q_OBJECT
public:
    using Filter = std::function<QString(const QString &)>;
    using Validator = std::function<std::optional<QString>(const QString &)>;

    AppFormTextField(TextEditingController *controller, const QString &label, const QString &hint,
                     QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }
    TextEditingController *controller() const { return m_controller; }
    QString label() const { return m_label; }
    QString hint() const { return m_hint; }

    // A widget in front of the text (an icon, a country prefix); owned by the field.
    void setLeading(QWidget *leading);
    QWidget *leading() const { return m_leading; }
    // A widget after the text (a show-password button); owned by the field.
    void setTrailing(QWidget *trailing);
    QWidget *trailing() const { return m_trailing; }
    // Turns what was typed or pasted into what the field keeps.
    void setInputFilter(Filter filter) { m_filter = std::move(filter); }
    void setValidator(Validator validator) { m_validator = std::move(validator); }
    // The colour of the focused outline and label (default: the theme's primary).
    void setAccent(const QColor &accent)
    {
        m_accent = accent;
        update();
    }

    // Runs the validator on the current text and shows or clears its message.
    bool validate();
    std::optional<QString> errorText() const { return m_error; }
    // Validates every field under root (all of them, so every message shows); true when all pass.
    static bool validateAll(QWidget *root);

    // Whether the label is drawn on the outline (focused or not empty).
    bool labelFloats() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void themeChanged() override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void onEdited(const QString &text);
    void relayout();
    QRectF boxRect() const;

    QPointer<TextEditingController> m_controller;
    QString m_label, m_hint;
    QLineEdit *m_edit;
    QWidget *m_leading = nullptr;
    QWidget *m_trailing = nullptr;
    Filter m_filter;
    Validator m_validator;
    std::optional<QString> m_error;
    std::optional<QColor> m_accent;
    bool m_filtering = false;
};
