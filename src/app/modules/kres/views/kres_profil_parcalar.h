#pragma once
// Small pieces the institution profile page and its gallery tab share: the on/off switch of a
// feature, the multi-line text field of the form, a card with a heading, a two-button choice
// dialog and the tappable button base that Enter and Space activate.
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/hover_button.h"

#include <QPointer>

#include <functional>
#include <optional>

class AppText;
class QPlainTextEdit;

namespace KresProfilParca {

// A button whose pointer, Enter and Space all run `clicked`.
class Tappable : public HoverButton {
    Q_OBJECT
public:
    explicit Tappable(const QString &name, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *) override {}
};

// A platform-style on/off switch; its accessible name is the feature's label.
class OnOffSwitch : public Tappable {
    Q_OBJECT
public:
    explicit OnOffSwitch(const QString &name, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {44, 26}; }

protected:
    void paintEvent(QPaintEvent *) override;
};

// An outlined, filled text box of several lines with a label above, bound both ways to a
// controller's text; an optional character limit with its counter.
class MultiLineField : public ThemedWidget {
    Q_OBJECT
public:
    MultiLineField(TextEditingController *controller, const QString &label, const QString &hint, int lines,
                   std::optional<int> maxLength = std::nullopt, QWidget *parent = nullptr);
    QPlainTextEdit *editor() const { return m_edit; }

private:
    void enforceLimit();
    QPointer<TextEditingController> m_controller;
    QPlainTextEdit *m_edit;
    AppText *m_counter = nullptr;
    std::optional<int> m_max;
    bool m_syncing = false;
};

// A rounded surface card.
class Card : public ThemedWidget {
    Q_OBJECT
public:
    explicit Card(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
};

// A tinted icon square followed by a bold title.
QWidget *sectionHeading(char32_t icon, const QString &title, QWidget *parent = nullptr);

// A dialog with a message and two equal buttons: "İptal" closes it, `confirm` closes it and
// then runs `onConfirm`.
void confirm(QWidget *context, char32_t icon, const QString &title, const QString &message, const QString &confirmText,
             std::function<void()> onConfirm);

} // namespace KresProfilParca
