#pragma once
// The fixed colour set of a role, given to login pages, role homes and the gradient kit.
// There is none for the guest.
#include <QColor>
#include <QList>

struct RoleColorScheme {
    QColor primary, primaryLight, secondary, secondaryLight;
    QList<QColor> primaryGradient;    // two colours, start first
    QList<QColor> secondaryGradient;  // two colours, start first
    QColor accent;

    static const RoleColorScheme &kres();      // nursery management
    static const RoleColorScheme &ogretmen();  // teacher
    static const RoleColorScheme &veli();      // parent
    static const RoleColorScheme &sofor();     // driver
    static const RoleColorScheme &admin();     // administrator
};
