/*
 * Maps a development area's key to a shade of the given theme's palette by comparing it,
 * case-sensitively, with nine known keys; an empty or unmatched key falls through to the tertiary
 * text colour.
 */
#include "app/modules/ortak/widgets/gelisim_alani_renk.h"

#include "app/core/theme/app_theme_context.h"

QColor gelisimAlaniRengi(const AppThemeContext &t, QStringView alan)
{
    const AppColors &c = t.colors();
    if (alan == u"bilissel") return c.info.shade500;
    if (alan == u"dil") return c.secondary.shade500;
    if (alan == u"motor") return c.warning.shade500;
    if (alan == u"sosyal_duygusal") return c.danger.shade400;
    if (alan == u"ozbakim") return c.success.shade500;
    if (alan == u"sanat") return c.primary.shade500;
    if (alan == u"muzik") return c.info.shade400;
    if (alan == u"fen") return c.success.shade400;
    if (alan == u"degerler") return c.warning.shade400;
    return c.textTertiary;
}
