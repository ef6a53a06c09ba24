/*
 * Builds the light and dark theme data for a role and keeps the current system bar style. build()
 * joins two sources, AppTheme::AppColors, which depends on brightness alone, and roleColors(),
 * which depends on the role alone, into the colour scheme, backgrounds, text styles and the
 * palette extension that AppColors::of() reads back. The bar styles derive from navBarStyle();
 * setSystemUI() picks one by brightness and stores it in a single static that currentSystemUI()
 * returns. The style sheet stands apart and takes role colours from the Qt palette.
 */
#include "app/core/theme/app_theme.h"

#include "app/core/theme/app_colors.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/app_tokens.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/theme_controller.h"

#include <cmath>

namespace {
QColor c(QRgb v) { return QColor::fromRgb(0xFF000000u | v); }
QColor ca(QRgb v, int alpha) { return withAlpha8(c(v), alpha); }

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. Green weighs most
// because the eye is most sensitive to it.
double luminance(const QColor &col)
{
    const auto lin = [](double v) {
        // Undoes the sRGB gamma before weighting: a channel at 0.5 contributes only about 0.21.
        // Very dark values use the linear branch.
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(col.redF()) + 0.7152 * lin(col.greenF()) + 0.0722 * lin(col.blueF());
}

SystemUiStyle &current()
{
    // Created on first use, so it does not depend on the start-up order of other statics, and it
    // holds the light style until applySystemUI() replaces it.
    static SystemUiStyle s = AppTheme::lightBarStyle();
    return s;
}

AppThemeData build(AppRole role, bool dark)
{
    // This is the nested palette, not the global ::AppColors with its role scales; it is the same
    // for all roles.
    const AppTheme::AppColors &pal = dark ? AppTheme::AppColors::dark() : AppTheme::AppColors::light();
    const AppTheme::RoleColors rc = AppTheme::roleColors(role);
    // These are the two roles that roleColors() gives its fallback orange set, which matches the
    // warm cream of the light palette.
    const bool warmRole = role == AppRole::kres || role == AppRole::misafir;

    AppThemeData t;
    t.brightness = dark ? Brightness::dark : Brightness::light;
    AppColorScheme &s = t.colorScheme;
    s.brightness = t.brightness;
    s.primary = rc.primary;
    // Picks dark or white content by the luminance of the colour beneath. The orange 0xFF8C42
    // comes to about 0.40 and gets white; the yellow 0xFFD166 comes to about 0.68 and gets the
    // dark brown.
    s.onPrimary = luminance(rc.primary) > 0.5 ? c(0x1A1410) : c(0xFFFFFF);
    // Moves the primary most of the way to the surface, keeping 18 percent of it in light and 30
    // percent in dark. In light, 0xFF8C42 over white becomes about 0xFFEADD.
    s.primaryContainer = lerpColor(rc.primary, pal.surface, dark ? 0.7 : 0.82);
    s.secondary = rc.secondary;
    s.onSecondary = luminance(rc.secondary) > 0.5 ? c(0x1A1410) : c(0xFFFFFF);
    s.tertiary = rc.tertiary;
    s.surface = pal.surface;
    s.onSurface = pal.textPrimary;
    s.error = pal.error;
    s.onError = c(0xFFFFFF);
    s.outline = pal.border;

    // Dark themes share one background, and the warm roles keep the cream in light. The other
    // roles get the palest step of their own primary scale, moved 85 percent towards white, so
    // only a hint of the role colour remains.
    if (dark) t.scaffoldBackground = pal.background;
    else if (warmRole) t.scaffoldBackground = pal.background;
    else t.scaffoldBackground = lerpColor(::AppColors::primaryScale(role).shade50, c(0xFFFFFF), 0.85);

    // For the warm roles the light fill equals the page background, 0xFFF8F0, so the outline is
    // what sets a field apart; the other roles get plain white on their tinted page.
    t.inputFill = dark ? pal.inputFill : (warmRole ? pal.inputFill : c(0xFFFFFF));
    t.hoverColor = pal.hover;
    t.splashColor = pal.splash;
    t.highlightColor = pal.highlight;
    t.fontFamily = QStringLiteral("Quicksand");
    t.appBarSystemStyle = dark ? AppTheme::darkBarStyle() : AppTheme::lightBarStyle();

    const QString q = QStringLiteral("Quicksand");
    // Titles and labels rely on the defaults, no letter spacing and a line height of 1.2. The body
    // styles pass a looser height for running text: bodyLarge at 16 px and 1.6 has lines of 25.6
    // px.
    const auto st = [&](const QColor &col, double size, int w, std::optional<double> ls = {},
                        double h = 1.2) { return TextStyle{q, size, w, ls, h, false, col}; };
    BaseTextTheme &tt = t.textTheme;
    tt.displayLarge = st(pal.textPrimary, 57, 800, -0.5);
    tt.displayMedium = st(pal.textPrimary, 45, 800);
    tt.displaySmall = st(pal.textPrimary, 36, 700);
    tt.headlineLarge = st(pal.textPrimary, 32, 800);
    tt.headlineMedium = st(pal.textPrimary, 28, 700);
    tt.headlineSmall = st(pal.textPrimary, 24, 700);
    tt.titleLarge = st(pal.textPrimary, 22, 700);
    tt.titleMedium = st(pal.textPrimary, 16, 700);
    tt.titleSmall = st(pal.textPrimary, 14, 700);
    tt.bodyLarge = st(pal.textSecondary, 16, 500, {}, 1.6);
    tt.bodyMedium = st(pal.textSecondary, 14, 500, {}, 1.55);
    tt.bodySmall = st(pal.textTertiary, 12, 500, {}, 1.5);
    tt.labelLarge = st(pal.textPrimary, 14, 700);
    tt.labelMedium = st(pal.textTertiary, 12, 600);
    tt.labelSmall = st(pal.textTertiary, 11, 600);

    // Stores a copy of the palette in the theme, where AppColors::of() finds it by type. Without
    // this entry of() would fall back to the static palettes and blended colours would never reach
    // the widgets that use it.
    t.extensions = {std::make_shared<AppTheme::AppColors>(pal)};
    return t;
}
} // namespace

const AppTheme::AppColors &AppTheme::AppColors::light()
{
    // Built once on the first call and shared from then on, so callers get a reference to a
    // constant that lives until the program ends.
    static const AppColors p = [] {
        AppColors v;
        v.primary = c(0xFF8C42); v.secondary = c(0xFFD166); v.accentTeal = c(0x4ECDC4);
        v.accentPink = c(0xFF6B9D); v.accentPurple = c(0x9B7EDE); v.accentBlue = c(0x5DADE2);
        v.background = c(0xFFF8F0); v.backgroundAlt = c(0xFFF8F0); v.surface = c(0xFFFFFF);
        v.surfaceVariant = c(0xFFF1E0); v.card = c(0xFFFFFF); v.surfaceSoft = c(0xFFFBF5);
        v.textPrimary = c(0x3D2E1F); v.textSecondary = c(0x5C4A3A); v.textTertiary = c(0x8C7A68);
        v.textHint = c(0xB8A89A); v.textOnPrimary = c(0xFFFFFF); v.divider = c(0xF1E4D0);
        v.border = c(0xE5D4BC); v.borderSoft = c(0xF0E2CC); v.inputFill = c(0xFFF8F0);
        // Hover, splash and highlight are the primary at rising strength, 20, 31 and 41 of 255, so
        // stronger feedback is the same hue with more cover. The dark palette goes one step up, to
        // 31, 41 and 51.
        v.inputBorder = c(0xE5D4BC); v.focus = c(0xFF8C42); v.hover = ca(0xFF8C42, 0x14);
        v.splash = ca(0xFF8C42, 0x1F); v.highlight = ca(0xFF8C42, 0x29); v.shadow = ca(0x000000, 0x14);
        v.success = c(0x4CAF50); v.successSoft = c(0xD4F1D6); v.error = c(0xE53935);
        v.errorSoft = c(0xFCE4E4); v.warning = c(0xFFC107); v.warningSoft = c(0xFFF4D6);
        v.info = c(0x4ECDC4); v.infoSoft = c(0xD6F2EF);
        return v;
    }();
    return p;
}

const AppTheme::AppColors &AppTheme::AppColors::dark()
{
    static const AppColors p = [] {
        AppColors v;
        v.primary = c(0xFFAA6E); v.secondary = c(0xFFDA85); v.accentTeal = c(0x6FDDD5);
        v.accentPink = c(0xFF8AB3); v.accentPurple = c(0xB69CE6); v.accentBlue = c(0x7AC0E8);
        v.background = c(0x1A1410); v.backgroundAlt = c(0x1A1410); v.surface = c(0x241C16);
        v.surfaceVariant = c(0x2E241C); v.card = c(0x241C16); v.surfaceSoft = c(0x1F1812);
        v.textPrimary = c(0xF5EBDD); v.textSecondary = c(0xD8C8B4); v.textTertiary = c(0xA89886);
        v.textHint = c(0x6B5E50); v.textOnPrimary = c(0xFFFFFF); v.divider = c(0x3A2E24);
        v.border = c(0x4A3B2E); v.borderSoft = c(0x3A2E24); v.inputFill = c(0x2E241C);
        // Lighter than the dark background, so fields stand out by their fill here, whereas the
        // light palette gives both the same colour.
        v.inputBorder = c(0x4A3B2E); v.focus = c(0xFFAA6E); v.hover = ca(0xFFAA6E, 0x1F);
        v.splash = ca(0xFFAA6E, 0x29); v.highlight = ca(0xFFAA6E, 0x33); v.shadow = ca(0x000000, 0x40);
        v.success = c(0x66BB6A); v.successSoft = c(0x2E4A30); v.error = c(0xEF5350);
        v.errorSoft = c(0x4A2A2A); v.warning = c(0xFFCA28); v.warningSoft = c(0x4A3D1F);
        v.info = c(0x6FDDD5); v.infoSoft = c(0x1F3F3D);
        return v;
    }();
    return p;
}

const AppTheme::AppColors &AppTheme::AppColors::of(const AppThemeContext &t)
{
    // The theme's own extension comes first because during a theme change it may hold blended
    // colours; the static palettes serve only a theme without one. The reference points to the
    // theme's extension object, so copy the colours if they must outlast that theme.
    if (const auto *c = t.theme().extension<AppColors>())
        return *c;
    return t.isDark() ? dark() : light();
}

const AppTheme::AppColors &AppTheme::AppColors::of(const QWidget *w)
{
    return of(AppThemeContext(w));
}

AppTheme::AppColors AppTheme::AppColors::lerp(const ThemeExtension *other, double t) const
{
    const AppColors *o = sameKind(other);
    // A missing extension or one of another type leaves this palette as it is, whatever t is.
    if (!o) return *this;
    AppColors r;
    // Pointers to members let one loop blend the whole palette. A new colour has to be added to
    // this list too, or r keeps it as an invalid QColor and it is lost while themes blend.
    QColor AppColors::*members[] = {
        &AppColors::primary, &AppColors::secondary, &AppColors::accentTeal, &AppColors::accentPink,
        &AppColors::accentPurple, &AppColors::accentBlue, &AppColors::background,
        &AppColors::backgroundAlt, &AppColors::surface, &AppColors::surfaceVariant,
        &AppColors::card, &AppColors::surfaceSoft, &AppColors::textPrimary,
        &AppColors::textSecondary, &AppColors::textTertiary, &AppColors::textHint,
        &AppColors::textOnPrimary, &AppColors::divider, &AppColors::border,
        &AppColors::borderSoft, &AppColors::inputFill, &AppColors::inputBorder, &AppColors::focus,
        &AppColors::hover, &AppColors::splash, &AppColors::highlight, &AppColors::shadow,
        &AppColors::success, &AppColors::successSoft, &AppColors::error, &AppColors::errorSoft,
        &AppColors::warning, &AppColors::warningSoft, &AppColors::info, &AppColors::infoSoft};
    for (auto m : members) r.*m = lerpColor(this->*m, o->*m, t);
    return r;
}

AppTheme::RoleColors AppTheme::roleColors(AppRole role)
{
    switch (role) {
    case AppRole::yonetim: return {c(0x1A6FDB), c(0xF37021), c(0xF6A461)};
    case AppRole::ogretmen: return {c(0x9B7EDE), c(0xFF6B9D), c(0xFF9BB9)};
    case AppRole::veli: return {c(0xEC4899), c(0xF43F5E), c(0xFDA4AF)};
    case AppRole::sofor: return {c(0x22C55E), c(0x84CC16), c(0xBEF264)};
    // Both roles leave the switch for the orange set below. For misafir this differs from the
    // global ::AppColors, whose primary and secondary scales are slate for that role.
    case AppRole::kres:
    case AppRole::misafir: break;
    }
    return {c(0xFF8C42), c(0xFFD166), c(0xFFDF7B)};
}

AppThemeData AppTheme::lightTheme(AppRole role) { return build(role, false); }
AppThemeData AppTheme::darkTheme(AppRole role) { return build(role, true); }

// The base for the other two bar styles: they copy it and replace only the navigation bar's colour
// and icon brightness, so a change to the status bar fields here reaches all three.
SystemUiStyle AppTheme::navBarStyle()
{
    SystemUiStyle s;
    s.navigationBarColor = c(0xFF8C42);
    s.navigationBarDividerColor = Qt::transparent;
    // Derived from the bar colour so the icons stay readable: the orange has a luminance of about
    // 0.40, which gives light icons. The two styles below set this flag by hand, so change it
    // together with their colour.
    s.navigationBarIconsLight = luminance(s.navigationBarColor) <= 0.5;
    s.statusBarColor = Qt::transparent;
    s.statusBarBrightness = Brightness::dark;
    s.statusBarIconsLight = true;
    s.enforceContrast = false;
    return s;
}

SystemUiStyle AppTheme::darkBarStyle()
{
    SystemUiStyle s = navBarStyle();
    s.navigationBarColor = c(0x1A1410);
    s.navigationBarIconsLight = true;
    return s;
}

SystemUiStyle AppTheme::lightBarStyle()
{
    SystemUiStyle s = navBarStyle();
    s.navigationBarColor = c(0xFFF8F0);
    s.navigationBarIconsLight = false;
    return s;
}

// The registered controller decides, since its setting may differ from the platform's; the
// platform is asked only when no controller exists. The choice is made once per call, so call this
// again after the brightness changes.
SystemUiStyle AppTheme::setSystemUI()
{
    bool dark = false;
    if (ThemeController *tc = ThemeController::registered()) dark = tc->isDark();
    else dark = ThemeController::platformIsDark();
    applySystemUI(dark ? darkBarStyle() : lightBarStyle());
    return current();
}

SystemUiStyle AppTheme::currentSystemUI() { return current(); }
// Replaces the whole stored style, so a caller that wants to change one field should start from
// currentSystemUI().
void AppTheme::applySystemUI(const SystemUiStyle &style) { current() = style; }

// The variant and plain selectors match dynamic properties on the widgets. Qt evaluates them when
// a widget is polished, so a property changed later needs the style to be unpolished and polished
// again. The tooltip keeps fixed colours in every theme.
QString AppTheme::styleSheet(const AppThemeData &)
{
    // Colours come from the application palette (AppThemeHost fills it from the theme), so the
    // sheet stays the same across roles and brightnesses and is applied once:
    // highlight = the role's primary, text = textPrimary, base = surface, alternate-base = the
    // input fill, mid = the outline colour, dark = the input outline, placeholder = textTertiary.
    return QStringLiteral(
        "QToolTip { background: #3D2E1F; color: white; border: none; border-radius: 8px; padding: 4px 8px; font-size: 12px; }\n"
        "QPushButton[variant=\"filled\"] { background: palette(highlight); color: white; border: none; border-radius: 20px;"
        " padding: 18px 32px; font-weight: 700; font-size: 16px; }\n"
        "QPushButton[variant=\"outlined\"] { background: transparent; color: palette(text); border: 1px solid palette(mid);"
        " border-radius: 20px; padding: 16px 24px; }\n"
        "QPushButton[variant=\"text\"] { background: transparent; color: palette(highlight); border: none; padding: 8px 12px;"
        " font-weight: 600; }\n"
        "QLineEdit, QTextEdit, QPlainTextEdit, QSpinBox, QComboBox { background: palette(alternate-base); color: palette(text);"
        " border: 1px solid palette(dark); border-radius: 16px; padding: 12px 20px; }\n"
        "QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus { border: 2px solid palette(highlight); }\n"
        "QLineEdit[plain=\"true\"] { border: none; background: transparent; padding: 0; border-radius: 0; }\n"
        "QScrollArea[plain=\"true\"] { background: transparent; border: none; }\n"
        "QMenu { background: palette(base); color: palette(text); border-radius: 16px; padding: 6px; }\n"
        "QMenu::item:selected { background: palette(alternate-base); border-radius: 8px; }\n"
        "QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }\n"
        "QScrollBar::handle:vertical { background: palette(mid); border-radius: 3px; min-height: 24px; }\n"
        "QScrollBar::add-line, QScrollBar::sub-line { height: 0; width: 0; }\n"
        "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }\n");
}

const BoxShadow &AiDesign::shadowSm()
{
    // Three percent black, one pixel down, with a blur of 4 and no spread. withAlpha() takes a
    // fraction here, while withAlpha8() is given a byte value elsewhere.
    static const BoxShadow s{withAlpha(QColor(0, 0, 0), 0.03), QPointF(0, 1), 4, 0};
    return s;
}
