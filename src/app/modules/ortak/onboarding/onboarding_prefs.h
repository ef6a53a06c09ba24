#pragma once
// The stored record that the first-run introduction has been completed or skipped.
#include <QCoroTask>

class OnboardingPrefs {
public:
    OnboardingPrefs() = delete;
    static constexpr const char *kKey = "onboarding_completed_v1";

    // The stored flag; false when absent or not a flag.
    static QCoro::Task<bool> isOnboardingCompleted();
    // Stores true; false when the store refused the write.
    static QCoro::Task<bool> setOnboardingCompleted();
};
