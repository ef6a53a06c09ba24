/*
 * Sorts window widths into device classes and derives layout choices from them. The lookups take a
 * widget and read the width of its top-level window; a null widget counts as width 0 and so as
 * mobile.
 */
#include "app/core/responsive/breakpoints.h"

#include <QWidget>

DeviceType AppBreakpoints::classify(double w)
{
    // Tested from the widest bound down, so the first match decides: 1300 fails 1600, passes 1200
    // and is desktop.
    if (w >= kLargeDesktop) return DeviceType::largeDesktop;
    if (w >= kDesktop) return DeviceType::desktop;
    if (w >= kTablet) return DeviceType::tablet;
    return DeviceType::mobile;
}

DeviceType AppBreakpoints::of(const QWidget *c) { return classify(ResponsiveContext::screenWidth(c)); }
bool AppBreakpoints::isMobile(const QWidget *c) { return of(c) == DeviceType::mobile; }
bool AppBreakpoints::isTablet(const QWidget *c) { return of(c) == DeviceType::tablet; }
// Above 1 lie both desktop and largeDesktop, so a 1600 wide window also gets four stat columns.
bool AppBreakpoints::isDesktop(const QWidget *c) { return int(of(c)) > 1; }
int AppBreakpoints::statColumns(const QWidget *c) { return isDesktop(c) ? 4 : 2; }

double AppBreakpoints::contentMaxWidth(const QWidget *c)
{
    return isMobile(c) ? std::numeric_limits<double>::infinity() : kContentMaxWidth;
}

double ResponsiveContext::screenWidth(const QWidget *c)
{
    if (!c) return 0;
    return c->window()->width();
}

bool ResponsiveContext::isMobile(const QWidget *c) { return screenWidth(c) < 600; }
bool ResponsiveContext::isTabletWidth(const QWidget *c)
{
    const double w = screenWidth(c);
    return w >= 600 && w < 1200;
}
bool ResponsiveContext::isDesktop(const QWidget *c) { return screenWidth(c) >= 1200; }
bool ResponsiveContext::isCompact(const QWidget *c) { return screenWidth(c) < 900; }
