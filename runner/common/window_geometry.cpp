/*
 * Scales a window's origin and size by dpi over 96: at 120 DPI, 10 becomes 12.5, then 12.
 */
#include "window_geometry.h"

namespace host {

WindowRect ScaledWindowRect(WindowPoint origin, WindowSize size, unsigned dpi)
{
    const double scale = static_cast<double>(dpi) / static_cast<double>(kBaseDpi);
    const auto scaled = [scale](int32_t value) { return static_cast<int32_t>(value * scale); };
    return {scaled(origin.x), scaled(origin.y), scaled(size.width), scaled(size.height)};
}

} // namespace host
