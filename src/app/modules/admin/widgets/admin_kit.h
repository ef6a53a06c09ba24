#pragma once
// What the administrators' pages draw beside the design kit: the round action button, the
// section strip, the row group and the page frame. None holds state or loads anything.
#include "app/core/shell/page_header.h"
#include "app/core/theme/app_gradients.h"
#include "app/core/theme/app_text_style.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <functional>
#include <optional>

class AppText;

// A circle in the given colour carrying the icon in white, and the label beside it.
class AdminActionButton : public HoverButton {
    Q_OBJECT
public:
    AdminActionButton(char32_t icon, const QString &label, const QColor &color, std::function<void()> onTap,
                      QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    char32_t m_icon;
    QColor m_color;
};

// A strip in the secondary gradient: the title in upper case, and an action label with a
// chevron at the right that runs the callback.
class AdminSectionHeader : public ThemedWidget {
    Q_OBJECT
public:
    AdminSectionHeader(const QString &title, const QString &actionLabel, std::function<void()> onAction,
                       QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
};

// A divided group of rows in one padless card (settings and menu pages).
QWidget *adminRowGroup(const QList<QWidget *> &rows, int indent = 56);

class AppPageScaffold;
enum class AdminPage;

// The shared frame of the admin pages: the inline title and subtitle, the page's header
// buttons (also published to the shell's header while under its host, when `place` is given)
// and the body.
void adminSayfa(AppPageScaffold *page, const QString &title, const QString &subtitle, std::optional<AdminPage> place,
                const QList<HeaderAction> &actions, QWidget *body);

namespace AdminStil {
// A refresh button for a page's header.
HeaderAction yenile(std::function<void()> onTap);
} // namespace AdminStil
