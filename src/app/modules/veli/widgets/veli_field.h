#pragma once
// A labelled one-line text field of the parent's forms, with an optional helper line and an
// error line under it. The line edit carries the label as its accessible name.
#include <QWidget>

#include <functional>

class AppIconButton;
class AppText;
class QLineEdit;

class VeliField : public QWidget {
    Q_OBJECT
public:
    VeliField(const QString &label, const QString &hint = {}, QWidget *parent = nullptr);
    QLineEdit *edit() const { return m_edit; }
    QString text() const;
    void setText(const QString &text);
    void setHelper(const QString &helper);
    // Shows the message under the field (empty hides it); returns whether the field is valid.
    bool setError(const QString &message);
    QString error() const;
    // A check run by validate(): the message for the text, or empty when it passes.
    void setCheck(std::function<QString(const QString &)> check) { m_check = std::move(check); }
    bool validate();
    // Hidden text with an eye button that shows it.
    void setSecret(bool secret);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    AppIconButton *m_eye = nullptr;
    QLineEdit *m_edit;
    AppText *m_helper;
    AppText *m_error;
    std::function<QString(const QString &)> m_check;
};
