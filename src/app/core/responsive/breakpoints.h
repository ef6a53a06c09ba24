#pragma once
// Width classes of the window and the lookups every page asks them through. The window
// width is the width of the widget's top-level window; ResponsiveBuilder and
// ResponsiveLayout decide by the width their parent gives them instead.
#include <limits>

class QWidget;

enum class DeviceType { mobile = 0, tablet = 1, desktop = 2, largeDesktop = 3 };

class AppBreakpoints {
public:
    static constexpr double kTablet = 600;
    static constexpr double kCompact = 900;
    static constexpr double kDesktop = 1200;
    static constexpr double kLargeDesktop = 1600;
    static constexpr double kContentMaxWidth = 1200;

    // Classification of a width: each bound belongs to the wider class.
    static DeviceType classify(double width);

    static DeviceType of(const QWidget *context);
    static bool isMobile(const QWidget *context);
    static bool isTablet(const QWidget *context);
    static bool isDesktop(const QWidget *context);
    static int statColumns(const QWidget *context);
    static double contentMaxWidth(const QWidget *context);
};

// Getters on the window width.
namespace ResponsiveContext {
double screenWidth(const QWidget *context);
bool isMobile(const QWidget *context);
bool isTabletWidth(const QWidget *context);
bool isDesktop(const QWidget *context);
bool isCompact(const QWidget *context);
} // namespace ResponsiveContext
