/*
 * Maps an attendance status to its two gradient colours by a switch that returns directly for four
 * statuses, while the rest falls through to one shared return.
 */
#include "app/modules/ortak/widgets/yoklama_renkleri.h"

#include "app/core/theme/color_scale.h"
#include "app/core/theme/role_color_scheme.h"

std::array<QColor, 2> gradient(YoklamaDurum durum)
{
    switch (durum) {
    case YoklamaDurum::var_: return {ColorScales::green().shade500, ColorScales::green().shade700};
    case YoklamaDurum::yok: return {ColorScales::red().shade500, ColorScales::red().shade700};
    case YoklamaDurum::gec: return {ColorScales::amber().shade500, ColorScales::amber().shade700};
    case YoklamaDurum::izinli: return {ColorScales::rose().shade500, ColorScales::rose().shade600};
    // Leaves the switch, so the return below also serves a value outside the listed cases.
    case YoklamaDurum::hasta: break;
    }
    return {RoleColorScheme::kres().primary, ColorScales::orange().shade400};
}
