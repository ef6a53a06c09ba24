/*
 * Keeps a single boolean in the app's preferences; neither call suspends, although both return a
 * task.
 */
#include "app/modules/ortak/onboarding/onboarding_prefs.h"

#include "platform/storage/preferences.h"

QCoro::Task<bool> OnboardingPrefs::isOnboardingCompleted()
{
    co_return Preferences::getBool(QString::fromLatin1(kKey)).value_or(false);
}

QCoro::Task<bool> OnboardingPrefs::setOnboardingCompleted()
{
    co_return Preferences::setBool(QString::fromLatin1(kKey), true);
}
