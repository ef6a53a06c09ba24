/*
 * Checks the small shared widgets one by one: empty and error states, bounded texts, loading
 * skeletons, icons, rows, badges, chips and the search field. Each test builds its widget without
 * a page around it, gives it a size, and reads back texts, geometry, resolved styles or grabbed
 * pixels. Presses go through simulated mouse clicks and keys, with callbacks counting into local
 * variables declared before the widget, so those outlive it. The theme is set to light before each
 * row, and tests that depend on colour compare with the theme in force or with fixed values per
 * theme.
 */
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/app_info_row.h"
#include "app/core/ui/components/app_search_field.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/app_tint_icon.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/components/text_editing_controller.h"
#include "app/core/ui/haptics.h"
#include "app/core/ui/hover_button.h"
#include "support/page_fixture.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>

using namespace PageFixture;

class tst_ComponentsStates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PageFixture::initComponents(); }
    // Also undoes the dark theme that a row of shimmerColours() sets.
    void init() { useTheme(false); }

    // The action's label "Ekle" is missing from the expected texts even where there is a button,
    // because texts() does not report it; the test reads it from the button itself.
    void emptyStateParts_data()
    {
        QTest::addColumn<bool>("withMessage");
        QTest::addColumn<bool>("withAction");
        QTest::addColumn<bool>("actionIcon");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("title only") << false << false << false << QStringList{"Henüz kayıt yok"};
        QTest::newRow("message") << true << false << false
                                 << QStringList{"Henüz kayıt yok", "Yeni kayıt eklemek için butona basın."};
        QTest::newRow("action without icon") << false << true << false << QStringList{"Henüz kayıt yok"};
        QTest::newRow("everything") << true << true << true
                                    << QStringList{"Henüz kayıt yok", "Yeni kayıt eklemek için butona basın."};
    }
    void emptyStateParts()
    {
        QFETCH(bool, withMessage);
        QFETCH(bool, withAction);
        QFETCH(bool, actionIcon);
        // Captured by reference in the action, so it has to stay declared before the state that
        // holds the callback.
        int pressed = 0;
        std::optional<EmptyStateAction> action;
        if (withAction)
            action = EmptyStateAction{QStringLiteral("Ekle"), actionIcon ? std::optional<char32_t>(Lucide::plus) : std::nullopt,
                                      [&pressed] { ++pressed; }};
        EmptyState state(Lucide::inbox, QStringLiteral("Henüz kayıt yok"),
                         withMessage ? std::optional<QString>(QStringLiteral("Yeni kayıt eklemek için butona basın."))
                                     : std::nullopt,
                         action);
        state.resize(600, 500);
        state.show();
        QTEST(texts(&state), "texts");
        // Parts that were not asked for are null, not merely hidden, so callers have to check
        // these pointers.
        QCOMPARE(state.button() != nullptr, withAction);
        QCOMPARE(state.messageText() != nullptr, withMessage);
        if (withAction) {
            QCOMPARE(state.button()->label(), QStringLiteral("Ekle"));
            QCOMPARE(state.button()->glyph().has_value(), actionIcon);
            QTest::mouseClick(state.button(), Qt::LeftButton);
            QCOMPARE(pressed, 1);
        }
        // The block is centred in the space it is given.
        const QRect block = state.block()->geometry();
        // One pixel of slack is needed: the centre of a QRect is rounded down from its last pixel,
        // so a block spanning all 600 would report 299 against 300.
        QVERIFY(std::abs(block.center().x() - state.width() / 2) <= 1);
    }

    // The state is 1400 wide so that only the message's own limit of 360 can make it wrap.
    void longMessageWrapsWithin360()
    {
        const QString longText = QStringLiteral("Bu sınıfa henüz hiç çocuk atanmamış; yeni bir çocuk eklemek için "
                                                "sağ üstteki düğmeyi kullanın ya da başka bir sınıf seçin.");
        EmptyState state(Lucide::inbox, QStringLiteral("Boş"), longText);
        state.resize(1400, 700);
        state.show();
        settle();
        AppText *msg = state.messageText();
        QVERIFY(msg);
        QVERIFY2(msg->width() <= 360, qPrintable(QString::number(msg->width())));
        const double line = msg->resolvedStyle().lineHeight();
        // More than one and a half lines means at least two, with some room for rounding of the
        // line height.
        QVERIFY(msg->height() > 1.5 * line);
    }

    // A text in a bounded area is measured and laid out only as far as it is shown, whatever
    // its length; shown in full it is all laid out. The text itself is kept whole either way.
    void boundedTextOfAnyLength_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<bool>("elided");
        QTest::addColumn<bool>("bounded");   // less than the text is measured and laid out

        // Thirteen characters are appended until there are at least 100,000, which gives 100,009.
        // The spaces let the text break into lines when wrapping is on.
        QString note;
        while (note.size() < 100000) note += QStringLiteral("görüşme notu ");
        QStringList written;
        for (int i = 0; i < 20000; ++i) written << QStringLiteral("satır %1").arg(i);
        QTest::newRow("short line") << QStringLiteral("Ada Demir") << false << 0 << false << false;
        QTest::newRow("100,000 characters on one line") << note << false << 0 << true << true;
        QTest::newRow("100,000 characters in three lines") << note << true << 3 << true << true;
        // A maximum of 0 lines means no limit. The test gives the widget at most 400 pixels of
        // height, far less than this text needs, and it still does not count as elided: the line
        // limit decides, not the widget's height.
        QTest::newRow("100,000 characters in full") << note << true << 0 << false << false;
        QTest::newRow("20,000 written lines in two") << written.join(QLatin1Char('\n')) << true << 2 << true << true;
        // Filling the limit exactly must not add an ellipsis; only the fourth line in the next row
        // does.
        QTest::newRow("exactly the lines shown") << QStringLiteral("a\nb\nc") << true << 3 << false << false;
        // The dropped line is short enough to join the last one: an ellipsis still says it is there.
        QTest::newRow("one short line more") << QStringLiteral("a\nb\nc\nd") << true << 3 << true << false;
    }

    void boundedTextOfAnyLength()
    {
        QFETCH(QString, text);
        QFETCH(bool, wrap);
        QFETCH(int, maxLines);
        AppText t(text, [](const AppThemeContext &c) { return c.text().bodyMedium; });
        t.setWrap(wrap);
        t.setMaxLines(maxLines);
        // Capping the height at 400 keeps the grab below from making an image thousands of lines
        // tall. Without wrapping, the height hint for a single line is enough.
        t.resize(300, wrap ? std::min(400, t.heightForWidth(300)) : t.sizeHint().height());
        // The image is thrown away; grabbing makes the widget paint, so the checks after it see a
        // text that has been laid out and drawn.
        t.grab();
        QCOMPARE(t.text(), text);
        QTEST(t.isElided(), "elided");
        // Bounded means that under a quarter of the text was kept for showing. For the short rows
        // the integer division gives 1 or 2, which any shown text of that length reaches.
        QTEST(t.shownText().size() < text.size() / 4, "bounded");
        const TextStyle st = t.resolvedStyle();
        // A font can be taller than the line height of its style, so the larger of the two is
        // taken as the height of one line.
        const double lineH = std::max(st.lineHeight(), QFontMetricsF(st.font()).height());
        // With a limit the height must not exceed that many lines. Without one the whole note must
        // be counted: 100 lines would mean about 1,000 characters in each 300 pixels, so the real
        // number is well above that.
        if (maxLines > 0)
            QVERIFY(t.heightForWidth(300) <= std::ceil(maxLines * lineH));
        else if (wrap)
            QVERIFY(t.heightForWidth(300) > 100 * lineH);   // every line of the note
        // Far wider than a screen is never asked for.
        QVERIFY2(t.sizeHint().width() < 100000, qPrintable(QString::number(t.sizeHint().width())));
    }

    // A painted row cuts a text of any length at its width and says so with an ellipsis.
    void elidedLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cut");
        QTest::newRow("fits") << QStringLiteral("Papatyalar") << false;
        QTest::newRow("100,000 characters") << QString(100000, QLatin1Char('x')) << true;
        // These characters take no width, so measuring alone would let all of them through. The
        // text must be cut all the same, which means that its length counts too.
        QTest::newRow("100,000 zero-width characters") << QString(100000, QChar(0x200B)) << true;
    }

    void elidedLine()
    {
        QFETCH(QString, text);
        QFETCH(bool, cut);
        const QFontMetricsF fm(AppFonts::ui(13, 400));
        const QString shown = AppText::elided(fm, text, 200);
        // A text that fits comes back unchanged, without an ellipsis.
        QCOMPARE(shown == text, !cut);
        if (cut) QVERIFY(shown.endsWith(QChar(0x2026)));
        // The ellipsis has to fit into the 200 as well, not be added after the cut.
        QVERIFY(fm.horizontalAdvance(shown) <= 200);
    }

    // Both kinds of state are driven through their common base, so one sequence covers them:
    // nothing runs before the first show, the zoom runs once to its end, and a second show does
    // not start it again.
    void entranceZoomRunsOnce_data()
    {
        QTest::addColumn<bool>("error");
        QTest::addColumn<int>("duration");
        QTest::newRow("empty") << false << 240;
        QTest::newRow("error") << true << 200;
    }
    void entranceZoomRunsOnce()
    {
        QFETCH(bool, error);
        std::unique_ptr<PlaceholderState> state;
        // serverError() returns a bare pointer; the smart pointer takes it over and deletes it.
        if (error) state.reset(ErrorState::serverError([] {}));
        else state.reset(new EmptyState(Lucide::inbox, QStringLiteral("Boş")));
        state->resize(400, 400);
        QVERIFY(!state->zoom()->isRunning());
        state->show();
        QTEST(state->zoom()->duration(), "duration");
        // Has to be asked before the event loop gets time to finish the zoom, hence directly after
        // show().
        QVERIFY(state->zoom()->isRunning());
        QTRY_VERIFY(!state->zoom()->isRunning());
        // The zoom must end at full size, since it does not run again to correct it.
        QCOMPARE(state->zoom()->progress(), 1.0);
        state->hide();
        state->show();
        QVERIFY(!state->zoom()->isRunning());
    }

    // The button stays usable after a press, so a second press calls the callback again. The state
    // neither disables itself nor goes away after the first retry.
    void serverErrorRetriesOncePerPress()
    {
        int calls = 0;
        std::unique_ptr<ErrorState> state(ErrorState::serverError([&calls] { ++calls; }));
        state->resize(500, 500);
        state->show();
        QCOMPARE(texts(state.get()), (QStringList{QStringLiteral("Sunucu hatası (500)"),
                                                  QStringLiteral("Bir şeyler ters gitti. Birkaç saniye sonra tekrar deneyin.")}));
        QCOMPARE(state->button()->label(), QStringLiteral("Tekrar dene"));
        QCOMPARE(state->button()->glyph(), std::optional<char32_t>(Lucide::refreshCw));
        QCOMPARE(state->icon(), Lucide::circleAlert);
        QTest::mouseClick(state->button(), Qt::LeftButton);
        QCOMPARE(calls, 1);
        QTest::mouseClick(state->button(), Qt::LeftButton);
        QCOMPARE(calls, 2);
    }

    void shimmerColours_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("base");
        QTest::addColumn<QColor>("highlight");
        QTest::addColumn<int>("period");
        QTest::newRow("light") << false << QColor(0xE2E8F0) << QColor(0xF1F5F9) << 200;
        QTest::newRow("dark") << true << QColor(0x1E293B) << QColor(0x334155) << 300;
    }
    void shimmerColours()
    {
        QFETCH(bool, dark);
        useTheme(dark);
        CardSkeleton sk;
        // The skeleton sets its own height, so only the width is changed here.
        sk.resize(400, sk.height());
        sk.show();
        const ShimmerColors colors = ShimmerColors::of(AppThemeContext(&sk));
        QTEST(colors.base, "base");
        QTEST(colors.highlight, "highlight");
        QTEST(sk.sweepPeriod(), "period");
        // The sweep runs only while the skeleton is shown; the end of the test hides it and
        // expects it to stop, so that hidden skeletons do not keep animating.
        QVERIFY(sk.isSweeping());
        // A block away from the band is drawn in the base colour.
        const QImage img = sk.grab().toImage();
        const SkeletonBlock last = sk.blocks().last();
        bool sawBase = false;
        // The moving highlight may cover part of the block at the moment of the grab, so one
        // sample in the base colour is enough. The last block spans 12 to 212, which gives 49
        // samples from 14 to 206; staying 2 inside its ends avoids the rounded corners.
        for (int x = int(last.rect.left()) + 2; x < int(last.rect.right()) - 2; x += 4) {
            const QColor px = img.pixelColor(QPoint(x, int(last.rect.center().y())) * img.devicePixelRatio());
            QFETCH(QColor, base);
            if (px.rgb() == base.rgb()) sawBase = true;
        }
        QVERIFY(sawBase);
        sk.hide();
        QVERIFY(!sk.isSweeping());
    }

    // The avatar row adds up as 8 + 40 + 8 = 56 high. Its lines start at 64, which is 12 + 40 +
    // 12, and the pair of 14 + 4 + 12 = 30 is centred on the avatar, hence 13 = 8 + 5. A change to
    // one gap moves the later rectangles and the height together.
    void skeletonGeometry_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<QRectF>>("rects");
        QTest::addColumn<int>("height");
        // 400 wide, comfortable density.
        QTest::newRow("list with avatar") << "list"
                                          << QList<QRectF>{{12, 8, 40, 40}, {64, 13, 180, 14}, {64, 31, 120, 12}} << 56;
        // Without the avatar the two lines alone set the height: 8 + 14 + 4 + 12 + 8 = 46.
        QTest::newRow("list without avatar") << "list-plain"
                                             << QList<QRectF>{{12, 8, 180, 14}, {12, 26, 120, 12}} << 46;
        // The two full lines are 376 wide, the 400 less 12 on each side; the height is the end of
        // the last line, 88, plus 16.
        QTest::newRow("card") << "card"
                              << QList<QRectF>{{12, 16, 220, 16}, {12, 40, 376, 12}, {12, 58, 376, 12}, {12, 76, 200, 12}}
                              << 104;
        QTest::newRow("bubble start") << "bubble-start" << QList<QRectF>{{12, 4, 240, 40}} << 48;
        // Same bubble pushed to the other side: 148 + 240 = 388, again 12 short of the edge.
        QTest::newRow("bubble end") << "bubble-end" << QList<QRectF>{{148, 4, 240, 40}} << 48;
    }
    void skeletonGeometry()
    {
        QFETCH(QString, kind);
        QFETCH(QList<QRectF>, rects);
        std::unique_ptr<ShimmerSkeleton> sk;
        // A kind that matches none of the names ends up as the bubble at the end side, so a
        // misspelt row would fail on its rectangles and not on its name.
        if (kind == QLatin1String("list")) sk.reset(new ListItemSkeleton(true));
        else if (kind == QLatin1String("list-plain")) sk.reset(new ListItemSkeleton(false));
        else if (kind == QLatin1String("card")) sk.reset(new CardSkeleton);
        else sk.reset(new MessageBubbleSkeleton(kind == QLatin1String("bubble-start")));
        sk->resize(400, sk->height());
        QTEST(sk->height(), "height");
        QList<QRectF> got;
        for (const SkeletonBlock &b : sk->blocks()) got << b.rect;
        QCOMPARE(got, rects);
    }

    void detailSkeletonLines()
    {
        DetailSkeleton sk;
        sk.resize(360, sk.height());
        const auto blocks = sk.blocks();
        QCOMPARE(blocks.size(), 3 + 6 + 1);
        QCOMPARE(blocks[0].rect, QRectF(16, 16, 64, 64));
        // More than half of the 64 square, so the block is drawn as a full circle.
        QCOMPARE(blocks[0].radius, 99.0);
        QCOMPARE(blocks[3].rect, QRectF(16, 104, 328, 12));
        // The six full lines start at 104 and this short one follows at 224, which is 20 for each
        // line. 224 + 12 + 16 gives the height of 252 checked below.
        QCOMPARE(blocks.last().rect, QRectF(16, 224, 240, 12));
        QCOMPARE(sk.height(), 252);
    }

    // The default icon is 24 whatever the disc measures; it is not scaled with the diameter.
    void tintIconSize_data()
    {
        QTest::addColumn<double>("diameter");
        QTest::addColumn<std::optional<double>>("iconSize");
        QTest::addColumn<double>("expected");
        QTest::newRow("default small disc") << 32.0 << std::optional<double>() << 24.0;
        QTest::newRow("default big disc") << 72.0 << std::optional<double>() << 24.0;
        QTest::newRow("given") << 40.0 << std::optional<double>(18.0) << 18.0;
    }
    void tintIconSize()
    {
        QFETCH(double, diameter);
        QFETCH(std::optional<double>, iconSize);
        AppTintIcon icon(Lucide::bell, QColor(0x3B82F6), diameter, iconSize);
        QCOMPARE(icon.width(), int(diameter));
        QTEST(icon.effectiveIconSize(), "expected");
        // The disc is the colour at 14 %.
        const QImage img = icon.grab().toImage();
        // Two pixels below the top of the disc lies above the glyph: in the smallest disc, 32 wide
        // with an icon of 24, the icon starts at 4. The expected alpha is 0.14 * 255 = 35.7,
        // rounded to 36.
        const QColor edge = img.pixelColor(QPoint(int(diameter / 2), 2) * img.devicePixelRatio());
        QCOMPARE(edge.alpha(), qRound(0.14 * 255));
    }

    void infoRow()
    {
        const QString longValue = QStringLiteral("Çok uzun bir değer metni ki birkaç satıra yayılsın diye yazıldı, "
                                                 "satırlar kırılmalı ve etiket ilk satırla hizalı kalmalı.");
        AppInfoRow row(Lucide::phone, QStringLiteral("Telefon"), longValue);
        row.resize(360, 200);
        row.show();
        settle();
        // The row is first laid out at a trial height, then given the height its wrapped value
        // needs at this width. A result of 0 or less means that the height does not depend on the
        // width, so the hint is used.
        row.resize(360, row.heightForWidth(360) > 0 ? row.heightForWidth(360) : row.sizeHint().height());
        settle();
        QCOMPARE(row.valueText()->resolvedStyle().color, AppThemeContext(&row).colors().textPrimary);
        QCOMPARE(row.valueText()->resolvedStyle().weight, 700);
        // The label's column is 100 wide regardless of its text, so that values line up from row
        // to row.
        QCOMPARE(row.labelText()->width(), 100);
        QCOMPARE(row.labelText()->y(), row.valueText()->y());
        QCOMPARE(row.iconWidget()->y(), row.valueText()->y());
        // The value wraps past two lines while label and icon stay level with its first line.
        QVERIFY(row.valueText()->height() > 2 * row.labelText()->resolvedStyle().lineHeight());
        QCOMPARE(row.labelText()->y(), 8);

        AppInfoRow coloured(std::nullopt, QStringLiteral("Durum"), QStringLiteral("Ödendi"), QColor(0x16A34A));
        // Without a glyph there is no icon widget at all, and a given colour replaces the usual
        // text colour of the value.
        QCOMPARE(coloured.iconWidget(), nullptr);
        QCOMPARE(coloured.valueText()->resolvedStyle().color, QColor(0x16A34A));
    }

    void statusBadge()
    {
        AppStatusBadge badge(QStringLiteral("Aktif"), QColor(0x16A34A));
        const QSize s = badge.sizeHint();
        const QFontMetricsF fm(AppThemeContext(&badge).text().labelSmall.withWeight(800).font());
        // The badge is as wide as its text, measured at weight 800 and not at the style's own
        // weight, plus 16 for both ends together, rounded up so that the text is not clipped.
        QCOMPARE(s.width(), int(std::ceil(fm.horizontalAdvance(QStringLiteral("Aktif")) + 16)));
        QCOMPARE(badge.accessibleName(), QStringLiteral("Aktif"));
    }

    // The chip tells its owner about a tap and leaves its own state alone. The owner decides on
    // the selection, so both rows expect the same state after the click as before.
    void filterChipOnlyReports_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::newRow("selected") << true;
        QTest::newRow("not selected") << false;
    }
    void filterChipOnlyReports()
    {
        QFETCH(bool, selected);
        int taps = 0;
        AppFilterChip chip(QStringLiteral("Tümü"), selected, [&taps] { ++taps; });
        chip.resize(chip.sizeHint());
        chip.show();
        QVERIFY(chip.height() >= 48);
        // The record is shared by all widgets, so what earlier clicks left there is dropped first.
        Haptics::record().clear();
        QTest::mouseClick(&chip, Qt::LeftButton);
        QCOMPARE(taps, 1);
        QCOMPARE(Haptics::record(), QList<Haptics::Kind>{Haptics::Kind::selectionClick});
        QCOMPARE(chip.isSelected(), selected);
        // The checked state must not toggle by itself either, as that of a checkable button would.
        QCOMPARE(chip.isChecked(), selected);
        // Its fill tells the two states apart.
        const QImage img = chip.grab().toImage();
        // Six pixels in, at half height, the sample is on the fill, clear of the rounded corners
        // and of the label.
        const QColor mid = img.pixelColor(QPoint(6, chip.height() / 2) * img.devicePixelRatio());
        const auto &c = AppThemeContext(&chip).colors();
        QCOMPARE(mid.rgb(), (selected ? c.primary.shade500 : c.surface).rgb());
    }

    void searchFieldClearButton()
    {
        // The field works on the caller's controller through a pointer, so the controller is
        // declared first and outlives it.
        TextEditingController controller;
        QStringList changes;
        AppSearchField field(&controller, QStringLiteral("Ad, soyad, e-posta, telefon ara…"),
                             [&changes](const QString &t) { changes << t; });
        field.resize(360, field.sizeHint().height());
        // isVisible() is false for every child of a hidden widget, so without this the checks on
        // the clear button would prove nothing.
        field.show();
        QVERIFY(!field.clearButton()->isVisible());
        QCOMPARE(field.lineEdit()->placeholderText(), QStringLiteral("Ad, soyad, e-posta, telefon ara…"));
        QTest::keyClicks(field.lineEdit(), QStringLiteral("a"));
        QCOMPARE(controller.text(), QStringLiteral("a"));
        QCOMPARE(changes, QStringList{"a"});
        QVERIFY(field.clearButton()->isVisible());
        QCOMPARE(field.clearButton()->toolTip(), QStringLiteral("Aramayı temizle"));
        QTest::mouseClick(field.clearButton(), Qt::LeftButton);
        QCOMPARE(controller.text(), QString());
        QCOMPARE(field.lineEdit()->text(), QString());
        // Clearing reports once, with an empty text, just as typing the letter reported once. A
        // doubled signal between controller and line edit would show up here as an extra entry.
        QCOMPARE(changes, (QStringList{"a", ""}));
        QVERIFY(!field.clearButton()->isVisible());
        // The caller's own change shows in the field without a rebuild.
        controller.setText(QStringLiteral("Ada"));
        QCOMPARE(field.lineEdit()->text(), QStringLiteral("Ada"));
        QVERIFY(field.clearButton()->isVisible());
    }
};

QTEST_MAIN(tst_ComponentsStates)
#include "tst_components_states.moc"
