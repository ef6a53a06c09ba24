#pragma once
// Layout density (the preference "density" of the box "user_prefs"), in index order.
enum class AppDensity { comfortable = 0, compact = 1 };
