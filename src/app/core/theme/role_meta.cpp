/*
 * Maps a role string to its labels and icon in of(), and to an accent in color(), which reads the
 * palette for the given widget when called. Both compare the exact, case-sensitive string, so a
 * new role needs a branch in each.
 */
#include "app/core/theme/role_meta.h"

#include "app/core/theme/app_theme_context.h"

RoleMeta RoleMeta::of(const QString &role)
{
    static const RoleMeta admin{QStringLiteral("admin"), QStringLiteral("Admin"),
                                QStringLiteral("Platform Yöneticileri"), 0xF4C1};
    static const RoleMeta kres{QStringLiteral("kres"), QStringLiteral("Kreş"),
                               QStringLiteral("Kreş Yöneticileri"), 0xF1CD};
    static const RoleMeta ogretmen{QStringLiteral("ogretmen"), QStringLiteral("Öğretmen"),
                                   QStringLiteral("Öğretmenler"), 0xF33E};
    static const RoleMeta veli{QStringLiteral("veli"), QStringLiteral("Veli"),
                               QStringLiteral("Veliler"), 0xF574};
    if (role == admin.role) return admin;
    if (role == kres.role) return kres;
    if (role == ogretmen.role) return ogretmen;
    if (role == veli.role) return veli;
    // An unknown role shows its raw string as label and audience, so callers need no null check.
    return RoleMeta{role, role, role, 0xF564};
}

QColor RoleMeta::color(const QWidget *context) const
{
    const AppColors &c = AppThemeContext(context).colors();
    if (role == QLatin1String("admin")) return c.secondary.shade500;
    if (role == QLatin1String("kres")) return c.primary.shade500;
    if (role == QLatin1String("ogretmen")) return c.info.shade500;
    if (role == QLatin1String("veli")) return c.success.shade500;
    // Roles that of() does not know get a text colour instead of an accent.
    return c.textTertiary;
}
