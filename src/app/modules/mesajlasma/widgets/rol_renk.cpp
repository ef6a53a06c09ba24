#include "app/modules/mesajlasma/widgets/rol_renk.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/role_color_scheme.h"

namespace MesajlasmaRol {

QColor renkOf(const QString &rol)
{
    // The platform's own voice in the warm palette's brown; the others in their role's colour.
    if (rol == QLatin1String("admin")) return AppTheme::AppColors::light().textSecondary;
    if (rol == QLatin1String("kres")) return RoleColorScheme::kres().primary;
    if (rol == QLatin1String("ogretmen")) return RoleColorScheme::ogretmen().primary;
    if (rol == QLatin1String("veli")) return RoleColorScheme::veli().primary;
    if (rol == QLatin1String("sofor")) return RoleColorScheme::sofor().primary;
    return ColorScales::slate().shade500;
}

} // namespace MesajlasmaRol
