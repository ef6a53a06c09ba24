#pragma once
// The theme mode (light, dark or follow the platform), loaded from and stored in the
// preference "app_theme_mode".
#include "platform/reactive/controller.h"
#include "platform/reactive/rx.h"

#include <QString>

#include <optional>

enum class ThemeMode { light, dark, system };

class ThemeController : public Controller {
public:
    static constexpr const char *kPrefKey = "app_theme_mode";

    Rx<ThemeMode> mode{ThemeMode::light};

    static ThemeController *registered();
    // Registers the controller permanently (mode light); initialising it loads the stored mode.
    static ThemeController &registerPermanent();

    // Applies the mode at once, then stores it; a failed write keeps the mode for this run.
    void setMode(ThemeMode mode);
    void toggle();
    // Follows the platform's brightness in system mode (a tracked read of both).
    bool isDark() const;

    // The platform's brightness, observable. Platform probes and tests set it; on Windows it
    // starts from the registry value "AppsUseLightTheme".
    static Rx<bool> &platformDark();
    static bool platformIsDark() { return platformDark()(); }
    // Reads the platform's brightness again (after the system reported a theme change).
    static void reprobePlatform();
    static ThemeMode parseMode(const QString &stored);
    static QString modeText(ThemeMode mode);

protected:
    // Reads the stored mode: "dark", "system", anything else light. Only sets the observable.
    void onInit() override;
};
