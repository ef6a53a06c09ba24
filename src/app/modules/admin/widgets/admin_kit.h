#pragma once
// What the administrators' pages draw beside the design kit: the row group, the page frame and
// the header's refresh button. None holds state or loads anything.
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
