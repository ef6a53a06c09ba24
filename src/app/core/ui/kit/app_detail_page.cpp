/*
 * Translates a detail page's description into the one its base scaffold takes, before the base is
 * constructed. The page adds no behaviour afterwards beyond its object name.
 */
#include "app/core/ui/kit/app_detail_page.h"

#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"

namespace {
AppPageScaffold::Parts scaffoldParts(AppDetailPage::Parts p)
{
    AppPageScaffold::Parts k;
    k.title = p.title;
    if (!p.subtitle.isEmpty()) k.subtitle = p.subtitle;
    // Captures copies, because the makeBody route keeps this function inside the scaffold's parts,
    // after `p` is gone. A null body passes through unwrapped.
    const auto wrap = [responsive = p.responsive, maxWidth = p.maxWidth](QWidget *body) -> QWidget * {
        return responsive && body ? new AppResponsiveBody(body, maxWidth) : body;
    };
    // A makeBody wins: a `body` given along with it is not used. With neither, an empty widget
    // stands in, so wrap gets a real body.
    if (p.makeBody) k.makeBody = [wrap, make = std::move(p.makeBody)](QWidget *page) { return wrap(make(page)); };
    else k.body = wrap(p.body ? p.body : new QWidget);
    k.fab = p.fab;
    k.bottom = p.bottom;
    k.actions = p.actions;
    k.frame.barWithoutShellHeader = true;
    k.frame.bottomAlways = true;
    if (p.bar == AppDetailPage::Bar::bold) {
        k.frame.titleStyle = [](const AppThemeContext &c) {
            return c.text().titleMedium.withWeight(800).withColor(c.colors().textPrimary);
        };
        k.frame.subtitleStyle = [](const AppThemeContext &c) { return c.text().labelSmall.withColor(c.colors().textSecondary); };
        k.frame.backBox = 36;
        k.frame.barSpacing = AppGap::xxsXs();
        k.frame.titlesSpread = true;
    }
    return k;
}
} // namespace

AppDetailPage::AppDetailPage(Parts parts, QWidget *parent) : AppPageScaffold(scaffoldParts(std::move(parts)), parent)
{
    setObjectName(QStringLiteral("appDetailPage"));
}
