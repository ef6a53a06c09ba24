/*
 * Checks the theme's building blocks: role lookup, palettes, spacing, typography, colour mixing,
 * and the way they are merged into one theme and reach widgets. A role and a base theme go into
 * ThemeMerger::mergeV2(), which attaches the token families as extensions; widgets then read them
 * through AppThemeContext, from a theme scoped to the widget or from the application theme.
 * Density comes from a replaceable reader function, which has to be set before the theme is built.
 * Reader, controller, platform flag and log are shared by the whole process and reset in
 * cleanup(); tests that change the application theme or reduced motion put those back themselves.
 */
#include "app/core/theme/app_colors.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/app_role.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_tokens.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/app_theme_host.h"
#include "app/core/theme/role_meta.h"
#include "app/core/theme/role_theme_provider.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/theme/theme_merger.h"
#include "app/core/ui/kit/app_gap.h"
#include "support/page_fixture.h"
#include "platform/reactive/di.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <cstdlib>

class tst_ThemeTokens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PageFixture::initCore(); }
    void cleanup()
    {
        // An empty reader stands for having no preferences controller, the state in which
        // density() starts out as comfortable.
        ThemeMerger::setDensityReader({});
        Di::reset();
        ThemeController::platformDark() = false;
        PageFixture::devLog().clear();
    }

    void fromBackendRole_data()
    {
        QTest::addColumn<QVariant>("role");
        QTest::addColumn<int>("expected");
        // Only the administrator's backend word differs from the name of its role; the other known
        // words match theirs.
        QTest::newRow("admin") << QVariant(QStringLiteral("admin")) << int(AppRole::yonetim);
        QTest::newRow("kres") << QVariant(QStringLiteral("kres")) << int(AppRole::kres);
        QTest::newRow("ogretmen") << QVariant(QStringLiteral("ogretmen")) << int(AppRole::ogretmen);
        QTest::newRow("veli") << QVariant(QStringLiteral("veli")) << int(AppRole::veli);
        QTest::newRow("sofor") << QVariant(QStringLiteral("sofor")) << int(AppRole::sofor);
        // Words that are not an exact match, and empty or absent ones, end up as the guest role,
        // so an unknown role gets no other role's theme.
        QTest::newRow("case differs") << QVariant(QStringLiteral("Admin")) << int(AppRole::misafir);
        QTest::newRow("empty") << QVariant(QString()) << int(AppRole::misafir);
        QTest::newRow("absent") << QVariant() << int(AppRole::misafir);
    }
    void fromBackendRole()
    {
        QFETCH(QVariant, role);
        QFETCH(int, expected);
        // An invalid QVariant becomes nullopt, which keeps the "absent" row apart from "empty",
        // where a present but empty string is passed.
        const std::optional<QString> r = role.isValid() ? std::optional<QString>(role.toString()) : std::nullopt;
        QCOMPARE(int(AppRoles::fromBackendRole(r)), expected);
    }

    void palettesByRole_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QColor>("primary500");
        QTest::addColumn<QColor>("secondary500");
        QTest::newRow("yonetim") << int(AppRole::yonetim) << QColor("#1A6FDB") << QColor("#F37021");
        QTest::newRow("kres") << int(AppRole::kres) << QColor("#FF8C42") << QColor("#FFD166");
        QTest::newRow("ogretmen") << int(AppRole::ogretmen) << QColor("#9B7EDE") << QColor("#FF6B9D");
        QTest::newRow("veli") << int(AppRole::veli) << QColor("#EC4899") << QColor("#F43F5E");
        QTest::newRow("sofor") << int(AppRole::sofor) << QColor("#22C55E") << QColor("#84CC16");
        QTest::newRow("guest uses slate twice") << int(AppRole::misafir) << QColor("#64748B") << QColor("#64748B");
    }
    void palettesByRole()
    {
        QFETCH(int, role);
        QFETCH(QColor, primary500);
        QFETCH(QColor, secondary500);
        // The 500 shades are the same in the light and dark palettes, and the danger colour is the
        // same for every role in the table, so one expectation serves both passes.
        for (const AppColors &c : {AppColors::light(AppRole(role)), AppColors::dark(AppRole(role))}) {
            QCOMPARE(c.primary.shade500, primary500);
            QCOMPARE(c.secondary.shade500, secondary500);
            QCOMPARE(c.danger.shade500, QColor("#EF4444"));
        }
        // The last argument is alpha: 0xB3 is 179 of 255, about 70% black for the dark scrim, and
        // 0x0A is 10 of 255, about 4% for the light hover.
        QCOMPARE(AppColors::dark(AppRole(role)).scrim, QColor(0, 0, 0, 0xB3));
        QCOMPARE(AppColors::light(AppRole(role)).hover, QColor(0, 0, 0, 0x0A));
    }

    void providerNotifiesEvenWithoutChange()
    {
        RoleThemeProvider &p = RoleThemeProvider::registerPermanent();
        p.setRole(AppRole::kres);
        int notified = 0;
        Subscription sub = p.role.listen([&notified](AppRole) { ++notified; });
        // Drops the line logged by the first setRole(), so that the exact comparison below sees
        // one entry only.
        PageFixture::devLog().clear();
        p.setRole(AppRole::kres);
        // Setting the same role again still notifies, unlike ThemeController::mode, where equal
        // values are silent. The two clearRole() calls add one each, the second from misafir to
        // misafir, which makes 3.
        QCOMPARE(notified, 1);
        QCOMPARE(PageFixture::logLines(), QStringList{QStringLiteral("theme.role|setRole: kres → kres")});
        p.clearRole();
        p.clearRole();
        QCOMPARE(notified, 3);
        QCOMPARE(PageFixture::logLines().last(), QStringLiteral("theme.role|clearRole: misafir → misafir"));
        QCOMPARE(p.role.peek(), AppRole::misafir);
    }

    void paletteLerp()
    {
        const AppColors a = AppColors::light(AppRole::kres);
        const AppColors b = AppColors::dark(AppRole::veli);
        // The ends must be exactly equal, not merely close, so that a finished transition leaves
        // precisely the target palette.
        QVERIFY(a.lerp(&b, 0) == a);
        QVERIFY(a.lerp(&b, 1) == b);
        // lerp() accepts any token family. When the other side is a different family or null there
        // is nothing to blend with, and the palette comes back unchanged whatever the position.
        const AppSpacing other = AppSpacing::compact();
        QVERIFY(a.lerp(&other, 0.7) == a);
        QVERIFY(a.lerp(nullptr, 0.7) == a);
        const AppColors mid = a.lerp(&b, 0.5);
        QCOMPARE(mid.background, lerpColor(QColor("#FAFAFA"), QColor("#0F172A"), 0.5));
    }

    // A tint mixed with an opaque card colour gives the pixels the raster engine paints when the
    // tint is drawn over that card; over a colour that is not opaque the tint stays as it is.
    void opaqueOverMatchesPainting_data()
    {
        QTest::addColumn<QColor>("top");
        QTest::addColumn<QColor>("below");
        // Red, for example: 34 × 0.10 + 255 × 0.90 is about 233; green comes to about 249 and blue
        // to about 239.
        QTest::newRow("chip on white") << withAlpha(QColor("#22C55E"), 0.10) << QColor("#FFFFFF");
        QTest::newRow("border on dark") << withAlpha(QColor("#EF4444"), 0.35) << QColor("#1E293B");
        QTest::newRow("hover on tint") << withAlpha(QColor(Qt::white), 0.12) << QColor("#3B82F6");
        QTest::newRow("opaque top") << QColor("#F59E0B") << QColor("#FFFFFF");
    }
    void opaqueOverMatchesPainting()
    {
        QFETCH(QColor, top);
        QFETCH(QColor, below);
        QImage img(1, 1, QImage::Format_ARGB32_Premultiplied);
        img.fill(below);
        {
            // The inner block ends the painter before the pixel is read back from the image.
            QPainter p(&img);
            p.fillRect(QRect(0, 0, 1, 1), top);
        }
        const QColor painted = img.pixelColor(0, 0);
        const QColor mixed = opaqueOver(top, below);
        QCOMPARE(mixed.alpha(), 255);
        // Painting and mixing may round differently, so each channel may be off by one level.
        QVERIFY2(std::abs(mixed.red() - painted.red()) <= 1 && std::abs(mixed.green() - painted.green()) <= 1
                     && std::abs(mixed.blue() - painted.blue()) <= 1,
                 qPrintable(mixed.name() + QStringLiteral(" vs painted ") + painted.name()));
        // A half-transparent colour below cannot give an opaque result, so the tint is returned
        // with its own alpha.
        QCOMPARE(opaqueOver(top, withAlpha(below, 0.5)), top);
    }

    void roleMeta()
    {
        // Lookup goes by the backend word, hence "admin" and not "yonetim". For "sofor" the label
        // and audience are the word itself, whereas "veli" has a separate audience text.
        const RoleMeta s = RoleMeta::of(QStringLiteral("sofor"));
        QCOMPARE(s.label, QStringLiteral("sofor"));
        QCOMPARE(s.audience, QStringLiteral("sofor"));
        QCOMPARE(uint(s.icon), 0xF564u);
        QCOMPARE(RoleMeta::of(QStringLiteral("veli")).audience, QStringLiteral("Veliler"));
        QCOMPARE(uint(RoleMeta::of(QStringLiteral("admin")).icon), 0xF4C1u);

        // The accent comes from the viewer's palette: the administrators see these.
        QWidget w;
        AppThemeContext::setScopeTheme(&w, PageFixture::theme(AppRole::yonetim, false));
        // Under this theme the administrators' own accent is the palette's secondary 500, while
        // kres gets its primary 500. The accents are therefore not the primaries of the roles they
        // mark.
        QCOMPARE(RoleMeta::of(QStringLiteral("admin")).color(&w), QColor("#F37021"));
        QCOMPARE(RoleMeta::of(QStringLiteral("kres")).color(&w), QColor("#1A6FDB"));
        QCOMPARE(RoleMeta::of(QStringLiteral("ogretmen")).color(&w), QColor("#3B82F6"));
        QCOMPARE(RoleMeta::of(QStringLiteral("veli")).color(&w), QColor("#22C55E"));
        QCOMPARE(RoleMeta::of(QStringLiteral("sofor")).color(&w), QColor("#64748B"));
    }

    void density()
    {
        QWidget w;
        AppThemeContext::setScopeTheme(&w, PageFixture::theme(AppRole::kres, false));
        QCOMPARE(AppThemeContext(&w).spacing().md, 16.0);  // no preferences controller
        // The reader is set first and the theme built again after it, so the new spacing arrives
        // with the new theme. Compact is three quarters of comfortable here: 16 becomes 12 and 64
        // becomes 48.
        ThemeMerger::setDensityReader([] { return std::optional<AppDensity>(AppDensity::compact); });
        AppThemeContext::setScopeTheme(&w, PageFixture::theme(AppRole::kres, false));
        QCOMPARE(AppThemeContext(&w).spacing().md, 12.0);
        QCOMPARE(AppThemeContext(&w).spacing().xxxl, 48.0);
        // A reader that is present but returns no value counts as comfortable, the same as having
        // no reader.
        ThemeMerger::setDensityReader([] { return std::optional<AppDensity>(); });
        QCOMPARE(ThemeMerger::density(), AppDensity::comfortable);
    }

    // The gaps of layouts follow the density preference, the half steps too.
    void gapsFollowDensity_data()
    {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QList<int>>("gaps");  // hair, xxs, xxsXs, xs, xsSm, sm, smMd, md, smLg, mdLg, lg, lgXl, xl, xlXxl, xxl, xxlXxxl, xxxl
        // A half step is the mean of its two neighbours: xxsXs is (4 + 8) / 2 = 6.
        QTest::newRow("comfortable") << false
                                     << QList<int>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 24, 28, 32, 40, 48, 56, 64};
        // Means that end in a half round up: xxsXs is (3 + 6) / 2 = 4.5, giving 5, and smLg is (9
        // + 18) / 2 = 13.5, giving 14. The hair gap stays at 2 in both densities.
        QTest::newRow("compact") << true
                                 << QList<int>{2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 18, 21, 24, 30, 36, 42, 48};
    }
    void gapsFollowDensity()
    {
        QFETCH(bool, compact);
        // AppGap takes no widget, so the gaps are read from the application theme, which later
        // tests share.
        const auto before = AppThemeContext::applicationTheme();
        const AppDensity density = compact ? AppDensity::compact : AppDensity::comfortable;
        ThemeMerger::setDensityReader([density] { return std::optional<AppDensity>(density); });
        AppThemeContext::setApplicationTheme(PageFixture::theme(AppRole::kres, false));
        const QList<int> got{AppGap::hair(), AppGap::xxs(),  AppGap::xxsXs(), AppGap::xs(),   AppGap::xsSm(), AppGap::sm(),
                             AppGap::smMd(), AppGap::md(),   AppGap::smLg(),  AppGap::mdLg(), AppGap::lg(),   AppGap::lgXl(),
                             AppGap::xl(),   AppGap::xlXxl(), AppGap::xxl(),  AppGap::xxlXxxl(), AppGap::xxxl()};
        // Restored before the comparison, because a failing QTEST returns from the function at
        // once.
        AppThemeContext::setApplicationTheme(before);
        QTEST(got, "gaps");
    }

    void mergeDarkDriver()
    {
        const AppThemeData t = ThemeMerger::mergeV2(AppRole::sofor, AppTheme::darkTheme(AppRole::sofor));
        QVERIFY(t.isDark());
        QVERIFY(*t.extension<AppColors>() == AppColors::dark(AppRole::sofor));
        QCOMPARE(t.extension<AppColors>()->secondary.shade500, QColor("#84CC16"));
        QCOMPARE(t.extension<AppTypography>()->bodyMedium.color, QColor("#F8FAFC"));
        QVERIFY(*t.extension<AppElevation>() == AppElevation::dark());
        QVERIFY(*t.extension<AppGradients>() == AppGradients::dark(AppRole::sofor));
        QCOMPARE(t.extension<AppGradients>()->aurora.colors.first(), withAlpha(QColor("#22C55E"), 0.18));
        // All nine families and the base palette.
        QCOMPARE(t.extensions.size(), 10);
    }

    void mergeReplacesPaletteKeepsBase()
    {
        const AppThemeData first = ThemeMerger::mergeV2(AppRole::veli, AppTheme::lightTheme(AppRole::veli));
        // Merging over a theme that is already merged must replace the families, not add a second
        // set: the count stays at 10 and the primary changes from the veli colour to the kres one.
        const AppThemeData again = ThemeMerger::mergeV2(AppRole::kres, first);
        QCOMPARE(again.extensions.size(), 10);
        QCOMPARE(again.extension<AppColors>()->primary.shade500, QColor("#FF8C42"));
        // AppTheme::AppColors is the base palette, a different type from the AppColors family
        // above, so the two live side by side as separate extensions.
        QVERIFY(again.extension<AppTheme::AppColors>());
        QCOMPARE(again.extension<AppTheme::AppColors>()->background, QColor("#FFF8F0"));
    }

    void familyLerp()
    {
        const AppDurations a;
        AppDurations b;
        b.fast = 1; b.normal = 2; b.slow = 3;
        // Durations are not blended: below the halfway point the old values hold, and from 0.5 on
        // the other set applies whole.
        QCOMPARE(a.lerp(&b, 0.49).fast, 120);
        QCOMPARE(a.lerp(&b, 0.5).fast, 1);
        // Spacing is blended and keeps its fractions: xxs goes from 4 to 3 and is 3.5 halfway,
        // where the AppGap half steps are whole numbers.
        const AppSpacing s = AppSpacing::comfortable().lerp(&AppSpacing::compact(), 0.5);
        const QList<double> got{s.xxs, s.xs, s.sm, s.md, s.lg, s.xl, s.xxl, s.xxxl};
        QCOMPARE(got, (QList<double>{3.5, 7, 10.5, 14, 21, 28, 42, 56}));
        const AppRadius r = AppRadius::standard().lerp(&a, 0.5);  // another family: unchanged
        QCOMPARE(r.lg, 16.0);
        const AppTypography ty = AppTypography::scale(Qt::black);
        const AppTypography tw = AppTypography::scale(Qt::white);
        QCOMPARE(ty.lerp(&tw, 1).bodySmall.color, QColor(Qt::white));
    }

    void typographyTable()
    {
        const AppTypography t = AppTypography::scale(QColor("#0F172A"));
        QCOMPARE(t.displayLarge.size, 57.0);
        // Letter spacing is optional, hence the dereference; numericLarge below has none set,
        // which is not the same as zero.
        QCOMPARE(*t.displayLarge.letterSpacing, -0.5);
        QCOMPARE(t.labelSmall.weight, 500);
        QCOMPARE(t.labelSmall.height, 1.45);
        QCOMPARE(t.numericLarge.family, QStringLiteral("JetBrainsMono"));
        QVERIFY(t.numericLarge.tabularFigures);
        QVERIFY(!t.numericLarge.letterSpacing);
        QVERIFY(!t.mono.tabularFigures);
        // The size in the table is applied as pixels, not points.
        QCOMPARE(t.titleMedium.font().pixelSize(), 18);
    }

    void isDarkFollowsAppliedTheme()
    {
        ThemeController &tc = ThemeController::registerPermanent();
        AppThemeHost host;
        // Once bound, the host carries the controller's mode into the application theme. The
        // widget has no scoped theme, so its isDark() tells which theme was applied, not what the
        // controller says.
        host.bind();
        QWidget w;
        tc.setMode(ThemeMode::system);
        ThemeController::platformDark() = true;
        // Lets the event loop run before the check, so a theme change that is queued has been
        // applied by then.
        QCoreApplication::processEvents();
        QVERIFY(AppThemeContext(&w).isDark());
        ThemeController::platformDark() = false;
        QCoreApplication::processEvents();
        QVERIFY(!AppThemeContext(&w).isDark());
        // Following the platform changes the applied theme only; the chosen mode must remain
        // system.
        QCOMPARE(tc.mode.peek(), ThemeMode::system);
    }

    void reducedMotionIsThePlatformsOnly()
    {
        QWidget w;
        QVERIFY(!AppThemeContext(&w).prefersReducedMotion());
        AppThemeContext::setPlatformReducedMotion(true);
        QVERIFY(AppThemeContext(&w).prefersReducedMotion());
        // cleanup() does not touch this process-wide setting, so it is put back here for the tests
        // that follow.
        AppThemeContext::setPlatformReducedMotion(false);
    }

    void desktopTransition()
    {
        const auto f0 = DesktopFadeSlideBuilder::at(0, 500);
        QCOMPARE(f0.opacity, 0.0);
        QCOMPARE(f0.offsetY, 10.0);
        const auto f1 = DesktopFadeSlideBuilder::at(1, 500);
        QCOMPARE(f1.opacity, 1.0);
        QCOMPARE(f1.offsetY, 0.0);
        // Linear motion would still have 5 of the 10 pixels left at half time; staying under 2
        // means more than 80% of the way is already done.
        QVERIFY(DesktopFadeSlideBuilder::at(0.5, 500).offsetY < 2.0);  // ease-out: mostly there
    }
};

QTEST_MAIN(tst_ThemeTokens)
#include "tst_theme_tokens.moc"
