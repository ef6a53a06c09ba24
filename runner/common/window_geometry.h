#pragma once
#include "host_config.h"

namespace host {

inline constexpr unsigned kBaseDpi = 96;

// The outer window rectangle in physical pixels for a monitor of the given DPI.
struct WindowRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// Each product is truncated toward zero, as the system would for the same request.
WindowRect ScaledWindowRect(WindowPoint origin, WindowSize size, unsigned dpi);

} // namespace host
