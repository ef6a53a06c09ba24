#pragma once
// A form's text box of several lines: outlined and filled, its label above, bound both ways to
// a controller's text, with an optional character limit and its counter.
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/text_editing_controller.h"

#include <QPointer>

#include <optional>

class AppText;
class QPlainTextEdit;

class AppMultiLineField : public ThemedWidget {
    Q_OBJECT
public:
    AppMultiLineField(TextEditingController *controller, const QString &label, const QString &hint, int lines,
                      std::optional<int> maxLength = std::nullopt, QWidget *parent = nullptr);
    QPlainTextEdit *editor() const { return m_edit; }
    // "12/500" under the box while a limit is set.
    QString counterText() const;

protected:
    void themeChanged() override { restyle(); }

private:
    void restyle();
    void enforceLimit();
    QPointer<TextEditingController> m_controller;
    QPlainTextEdit *m_edit;
    AppText *m_counter = nullptr;
    std::optional<int> m_max;
    bool m_syncing = false;
};
