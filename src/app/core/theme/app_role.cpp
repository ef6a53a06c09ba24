/*
 * Converts backend role strings to AppRole and roles to text, falling back to misafir for a value
 * it does not know.
 */
#include "app/core/theme/app_role.h"

AppRole AppRoles::fromBackendRole(const std::optional<QString> &role)
{
    if (!role) return AppRole::misafir;
    // The one backend name that differs from its member name, so memberName() is no inverse here:
    // "yonetim" read back through this function gives misafir.
    if (*role == QLatin1String("admin")) return AppRole::yonetim;
    if (*role == QLatin1String("kres")) return AppRole::kres;
    if (*role == QLatin1String("ogretmen")) return AppRole::ogretmen;
    if (*role == QLatin1String("veli")) return AppRole::veli;
    if (*role == QLatin1String("sofor")) return AppRole::sofor;
    return AppRole::misafir;
}

QString AppRoles::memberName(AppRole role)
{
    switch (role) {
    case AppRole::yonetim: return QStringLiteral("yonetim");
    case AppRole::kres: return QStringLiteral("kres");
    case AppRole::ogretmen: return QStringLiteral("ogretmen");
    case AppRole::veli: return QStringLiteral("veli");
    case AppRole::sofor: return QStringLiteral("sofor");
    case AppRole::misafir: break;
    }
    return QStringLiteral("misafir");
}

QString AppRoles::toString(AppRole role)
{
    return QStringLiteral("AppRole.") + memberName(role);
}
