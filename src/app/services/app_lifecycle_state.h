#pragma once
// The application's lifecycle states as the pages and services react to them, mapped from
// Qt's application state (and the end of the event loop for `detached`).
#include <Qt>

enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

inline AppLifecycleState appLifecycleStateOf(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        return AppLifecycleState::resumed;
    case Qt::ApplicationInactive:
        return AppLifecycleState::inactive;
    case Qt::ApplicationHidden:
        return AppLifecycleState::hidden;
    case Qt::ApplicationSuspended:
        return AppLifecycleState::paused;
    }
    return AppLifecycleState::inactive;
}
