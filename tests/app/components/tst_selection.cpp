/*
 * Checks list rows that follow a selection controller, and a scope that keeps the text scale
 * within limits. The rows are given the controller and an id, so a test changes the controller and
 * then reads the state and colours back from the rows. The scale tests put a label inside a scope
 * and compare its theme with that of the widget around it. Registry, theme and platform scale are
 * global, so init() resets them before each test.
 */
#include "app/core/a11y/text_scaler_scope.h"
#include "app/core/selection/selectable_list_tile.h"
#include "app/core/selection/selection_controller.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "platform/reactive/di.h"
#include "support/page_fixture.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace PageFixture;

namespace {
// A small record to fill the controller's item type; the rows themselves work with the id alone.
struct Kullanici {
    int id = 0;
    QString ad;
};

// Sends the enter event straight to the widget, so hovering does not depend on where the real
// pointer is. sendEvent() returns after the widget has handled it.
void enter(QWidget *w)
{
    QEnterEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), w->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(w, &e);
}
} // namespace

class tst_Selection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PageFixture::initComponents(); }
    void init()
    {
        Di::reset();
        useTheme(false);
        TextScale::setPlatformFactor(1.0);
    }

    void rowsFollowSelection()
    {
        // Registered under type and tag together; the removal at the end of the test has to name
        // the same pair.
        auto &c = Di::put(std::make_shared<SelectionController<Kullanici>>(), {.tag = QStringLiteral("admin.users")});
        QWidget list;
        auto *col = new QVBoxLayout(&list);
        QList<SelectableListTile *> rows;
        QStringList taps;
        for (const QString &id : {QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("9")}) {
            // The callback copies id, since the loop variable is gone by the time of the click,
            // and refers to taps, which outlives the rows' use.
            auto *row = new SelectableListTile(c, id, [&taps, id] { taps << id; }, new QLabel(QStringLiteral("Kişi ") + id));
            col->addWidget(row);
            rows << row;
        }
        list.resize(300, 200);
        list.show();
        for (auto *r : rows) {
            QVERIFY(!r->isSelected());
            QCOMPARE(r->currentFill().alpha(), 0);
            QCOMPARE(r->accentWidth(), 0.0);
        }

        c.select(QStringLiteral("7"), Kullanici{7, QStringLiteral("Ada")});
        QVERIFY(c.isSelected(QStringLiteral("7")));
        QVERIFY(rows[1]->isSelected());
        QVERIFY(!rows[0]->isSelected());
        // The accent bar grows in an animation, so its final width is waited for. The fill is read
        // only afterwards.
        QTRY_COMPARE_WITH_TIMEOUT(rows[1]->accentWidth(), 3.0, 2000);
        const auto &col0 = AppThemeContext(rows[1]).colors();
        QCOMPARE(rows[1]->currentFill(), withAlpha(col0.primary.shade500, 0.10));

        // Hovering the selected row keeps the selected fill; hovering another tints it lightly.
        enter(rows[1]);
        // targetFill() is the colour the row is heading for, so hovering can be checked without
        // waiting for an animation.
        QCOMPARE(rows[1]->targetFill(), withAlpha(col0.primary.shade500, 0.10));
        enter(rows[0]);
        QCOMPARE(rows[0]->targetFill(), withAlpha(col0.primary.shade500, 0.05));

        // A tap reports; the selection stays the list page's business.
        QTest::mouseClick(rows[2], Qt::LeftButton);
        QCOMPARE(taps, QStringList{"9"});
        QVERIFY(rows[1]->isSelected());
        QVERIFY(!rows[2]->isSelected());

        // Closing the controller ends the selection for the rows still shown.
        Di::remove<SelectionController<Kullanici>>(QStringLiteral("admin.users"));
        // From here on only the rows are asked; c belongs to the controller that was just removed.
        QVERIFY(!rows[1]->isSelected());
    }

    void darkFills()
    {
        useTheme(true);
        SelectionController<Kullanici> c;
        SelectableListTile row(c, QStringLiteral("1"), [] {}, new QLabel(QStringLiteral("x")));
        // Sets the id directly, without an item, and the row still counts as selected. This
        // controller is not in the registry either, so a row needs only the reference.
        c.selectedId = std::optional<QString>(QStringLiteral("1"));
        const QColor p = AppThemeContext(&row).colors().primary.shade500;
        // The dark theme uses stronger tints than the light one: 0.18 instead of 0.10 for a
        // selected row, 0.08 instead of 0.05 for a hovered one.
        QCOMPARE(row.targetFill(), withAlpha(p, 0.18));
        c.selectedId = std::optional<QString>();
        enter(&row);
        QCOMPARE(row.targetFill(), withAlpha(p, 0.08));
    }

    void textScaleClamped_data()
    {
        QTest::addColumn<double>("enclosing");
        QTest::addColumn<double>("inside");
        // The scope keeps the scale between 0.85 and 1.3: 1.4 comes down to 1.3, 0.8 goes up to
        // 0.85, and 1.2 passes unchanged.
        QTest::newRow("1.4") << 1.4 << 1.3;
        QTest::newRow("0.8") << 0.8 << 0.85;
        QTest::newRow("1.0") << 1.0 << 1.0;
        QTest::newRow("1.2") << 1.2 << 1.2;
        // Zero means that no scale was set. It gives the platform's 1.0 from init(), not the lower
        // limit of 0.85.
        QTest::newRow("unspecified") << 0.0 << 1.0;
    }
    void textScaleClamped()
    {
        QFETCH(double, enclosing);
        QFETCH(double, inside);
        // From an enclosing context that sets its own scale.
        QWidget outer;
        TextScale::setFactor(&outer, enclosing);
        auto *label = new QLabel(QStringLiteral("metin"));
        auto *scope = new TextScalerScope(label, &outer);
        QCOMPARE(scope->factor(), inside);
        QCOMPARE(TextScale::of(label), inside);
        const double base = AppThemeContext(&outer).text().bodyMedium.size;
        QCOMPARE(AppThemeContext(label).text().bodyMedium.size, base * inside);
        // Everything else of the theme stays.
        QCOMPARE(AppThemeContext(label).colors().surface, AppThemeContext(&outer).colors().surface);
    }

    void platformScaleAndThemeChange()
    {
        // The outer widget sets no scale of its own, so the platform's 1.5 reaches the scope and
        // is limited to 1.3.
        TextScale::setPlatformFactor(1.5);
        QWidget outer;
        auto *label = new QLabel(QStringLiteral("metin"));
        auto *scope = new TextScalerScope(label, &outer);
        QCOMPARE(scope->factor(), 1.3);
        // A new application theme reaches the scope, still scaled.
        useTheme(true);
        QVERIFY(AppThemeContext(label).isDark());
        QCOMPARE(AppThemeContext(label).text().bodyMedium.size, AppThemeContext(&outer).text().bodyMedium.size * 1.3);
    }
};

QTEST_MAIN(tst_Selection)
#include "tst_selection.moc"
