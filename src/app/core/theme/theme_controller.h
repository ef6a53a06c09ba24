#pragma once
// The theme mode (light, dark or follow the platform), loaded from and stored in the
// preference "app_theme_mode".
#include <QObject>

enum class ThemeMode { light, dark, system };

class ThemeController : public QObject {
    Q_OBJECT
public:
    static constexpr const char *kPrefKey = "app_theme_mode";

    explicit ThemeController(QObject *parent = nullptr);
    ~ThemeController() override;

    static ThemeController *registered();
    // Registers the controller (mode light) and starts loading the stored mode.
    static ThemeController &registerPermanent();
    static void unregister();

    ThemeMode mode() const { return m_mode; }
    // Applies the mode at once, then stores it; a failed write keeps the mode for this run.
    void setMode(ThemeMode mode);
    void toggle();
    bool isDark() const;

    // Reads the stored mode: "dark", "system", anything else light. Only sets the observable.
    void load();

    // The platform's brightness; tests and platform probes set it.
    static bool platformIsDark();
    static void setPlatformDark(std::optional<bool> dark);
    static ThemeMode parseMode(const QString &stored);
    static QString modeText(ThemeMode mode);

Q_SIGNALS:
    void modeChanged(ThemeMode mode);
    // The effective brightness may have changed (mode or platform).
    void brightnessChanged(bool dark);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void platformMaybeChanged();
    ThemeMode m_mode = ThemeMode::light;
    bool m_lastDark = false;
};
