#pragma once
// The titled cards that the management's finance-styled pages share, and the width rule of
// their dialogs (the figure tiles are the kit's AppStatCard).
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/component_kit.h"

#include <QList>

#include <functional>
#include <optional>

class AppText;
class QGridLayout;

// The smaller of `wanted` and the window's width less 32.
int finansDialogWidth(const QWidget *context, int wanted);

// A surface card with an optional title (and an icon before it in the primary colour) over a
// child.
class FinansSectionCard : public ThemedWidget {
    Q_OBJECT
public:
    FinansSectionCard(std::optional<QString> title, std::optional<char32_t> icon, QWidget *child,
                      QWidget *parent = nullptr);
    QWidget *child() const { return m_child; }
    AppText *titleText() const { return m_title; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QWidget *m_child;
    AppText *m_title = nullptr;
};
