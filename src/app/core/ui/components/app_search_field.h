#pragma once
// A raised search box: the search glyph, the text and, while there is text, a clear button.
// The text lives in the caller's controller; the field reads and writes it but never owns it.
#include "app/core/ui/components/component_kit.h"

#include <QPointer>
#include <functional>

class AppIconButton;
class QLineEdit;
class TextEditingController;

class AppSearchField : public ThemedWidget {
    Q_OBJECT
public:
    AppSearchField(TextEditingController *controller, const QString &hint,
                   std::function<void(const QString &)> onChanged, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }
    AppIconButton *clearButton() const { return m_clear; }

protected:
    void paintEvent(QPaintEvent *) override;
    void themeChanged() override;

private:
    void syncClear();

    QPointer<TextEditingController> m_controller;
    std::function<void(const QString &)> m_onChanged;
    class QHBoxLayout *m_row;
    QLineEdit *m_edit;
    AppIconButton *m_clear;
    int m_shadowReach = 6;
};
