#include "app/modules/admin/widgets/admin_kit.h"

#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/kit/app_page_scaffold.h"
#include "app/modules/admin/navigation/admin_nav.h"

#include <QBoxLayout>
#include <QPainter>

// ---- adminRowGroup -------------------------------------------------------------------------------

namespace {
class Divider : public ThemedWidget {
public:
    Divider(int indent, QWidget *parent) : ThemedWidget(parent), m_indent(indent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(QRect(m_indent, 0, width() - m_indent, 1), AppThemeContext(this).colors().border);
    }

private:
    int m_indent;
};
} // namespace

QWidget *adminRowGroup(const QList<QWidget *> &rows, int indent)
{
    auto *inner = new QWidget;
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    for (int i = 0; i < rows.size(); ++i) {
        if (i > 0) col->addWidget(new Divider(indent, inner));
        col->addWidget(rows[i]);
    }
    return new AppCard(inner, QMargins());
}

// ---- the page frame and text helpers -------------------------------------------------------------

void adminSayfa(AppPageScaffold *page, const QString &title, const QString &subtitle, std::optional<AdminPage> place,
                const QList<HeaderAction> &actions, QWidget *body)
{
    page->setTitle(title);
    page->setSubtitle(subtitle);
    page->setInlineHeader(true);
    page->setActions(actions);
    page->setBody(body);
    if (place && !actions.isEmpty()) AdminHeaderActions::attach(page, *place, actions);
}

namespace AdminStil {

HeaderAction yenile(std::function<void()> onTap)
{
    return HeaderAction::icon(Lucide::refreshCw, QStringLiteral("Yenile"), std::move(onTap));
}

} // namespace AdminStil
