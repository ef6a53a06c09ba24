#pragma once
// The token families besides the colour palette: spacing, radii, icon sizes, durations,
// curves, elevation, typography and gradients. Each is an immutable value stored in the theme
// under its own kind and interpolated when the theme animates.
// One header per family: include the one a file uses; this one includes them all.
#include "app/core/theme/app_density.h"
#include "app/core/theme/app_elevation.h"
#include "app/core/theme/app_gradients.h"
#include "app/core/theme/app_metrics.h"
#include "app/core/theme/app_typography.h"
