#pragma once
// Interface preferences of this installation (not of a signed-in user), kept in the box
// "user_prefs". Every change is written back at once; logout never touches them.
#include "app/core/theme/app_density.h"
#include "app/core/theme/theme_controller.h"
#include "platform/reactive/controller.h"
#include "platform/reactive/rx.h"

#include <QString>

#include <memory>

class Box;

class UserPreferencesController : public Controller {
public:
    static constexpr const char *kBoxName = "user_prefs";
    static constexpr double kFontScaleMin = 0.85;
    static constexpr double kFontScaleMax = 1.4;

    // In the order they are read from the box; each key is the observable's name.
    Rx<ThemeMode> themeMode{ThemeMode::system};
    Rx<bool> sidebarCollapsed{false};
    Rx<double> detailPaneWidth{720.0};
    Rx<AppDensity> density{AppDensity::comfortable};
    Rx<QString> language{QStringLiteral("tr")};
    Rx<bool> soundEnabled{false};
    Rx<bool> reduceMotion{false};
    Rx<double> fontScale{1.0};

    // The registered controller, or a new one registered permanently.
    static UserPreferencesController &instance();
    static UserPreferencesController *registered();

    // Clamps to 0.85..1.4, sets fontScale and returns the value set.
    double setFontScale(double value);
    static double clampFontScale(double value);

    // The stored index of a theme mode: 0 system, 1 light, 2 dark.
    static int themeModeIndex(ThemeMode mode);
    static ThemeMode themeModeFromIndex(qint64 index);

    bool hasBox() const { return _box != nullptr; }

protected:
    void onInit() override;
    void onClose() override;

private:
    void _load();
    void _wireListeners();

    std::shared_ptr<Box> _box;
};
