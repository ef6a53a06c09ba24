#pragma once
// The form field of a Turkish mobile number: a fixed "+90" prefix with the flag in front of
// the text, digits only and at most ten of them. Numbers are kept as the ten national digits
// (starting with "5"); `normalize` turns any accepted written form into them.
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <optional>

class AppText;
class QFrame;

class PhoneFormField : public QWidget {
    Q_OBJECT
public:
    // `initialText` is normalized once, when the field is created.
    explicit PhoneFormField(const QString &label = QStringLiteral("Telefon"), bool required = false,
                            const QString &initialText = {}, QWidget *parent = nullptr);

    QLineEdit *edit() const { return _edit; }
    QString text() const { return _edit->text(); }
    void setText(const QString &text) { _edit->setText(text); }
    QString label() const { return _label; }
    bool isRequired() const { return _required; }
    void setAccent(const QColor &accent);

    // The national ten-digit form: digits only; a leading "0090", a leading "90" or a leading
    // "0" of a longer number goes; more than ten digits keep the last ten.
    static QString normalize(const QString &text);
    // The message of the value's first failing check; none when it is valid.
    static std::optional<QString> validate(const QString &value, bool required);
    // Runs the checks and shows the message under the field (what an enclosing form does).
    bool validateField();
    QString error() const { return _error; }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    bool event(QEvent *e) override;

private:
    void restyle();

    QString _label;
    bool _required;
    QString _error;
    QColor _accent;
    bool _focused = false;
    QFrame *_box;
    QLineEdit *_edit;
    AppText *_errorText;
};
