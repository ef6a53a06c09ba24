/*
 * Checks the page list widget, the geometry of chip strips and the line editor laid over a list
 * row. The chip tests call plain functions on rectangles; the others build a Sayfa, fill its list
 * with Satir rows through replaceAll and let the layout settle before they measure or send keys.
 * That wait matters, because heights, row rectangles and focus are read straight afterwards. Every
 * Sayfa is local to its test, so no rows or focus carry over.
 */
#include "app/core/ui/list/app_page_list.h"
#include "app/core/ui/list/app_row_editor.h"
#include "app/core/ui/list/row_chips.h"
#include "support/page_fixture.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace PageFixture;

namespace {

struct Satir {
    int id = 0;
    // Satir{i + 1} sets only the id, so generated rows keep this height and the expected sizes
    // below are multiples of 50.
    int boy = 50;
};

QList<Satir> satirlar(int count)
{
    QList<Satir> out;
    // Ids start at 1 while model rows start at 0: row 0 carries id 1. A count of 0 gives an empty
    // list.
    for (int i = 0; i < count; ++i) out << Satir{i + 1};
    return out;
}

ListRowKit<Satir> kit()
{
    ListRowKit<Satir> k;
    k.height = [](const Satir &s, int, const AppThemeContext &) { return s.boy; };
    // Painting is left empty because the tests look at geometry, text and focus, not at pixels.
    k.paint = [](QPainter &, const ListRowPaint &, const Satir &) {};
    k.name = [](const Satir &s) { return QString::number(s.id); };
    return k;
}

// A page: a scroll area whose content holds a heading and the list.
struct Sayfa {
    QScrollArea area;
    AppPageList<Satir> *list = nullptr;

    Sayfa()
    {
        auto *content = new QWidget;
        auto *col = new QVBoxLayout(content);
        // Pushes the list down the page, so a position inside the list differs from one in the
        // scroll area and has to be mapped.
        col->addSpacing(200);
        list = new AppPageList<Satir>(kit(), content);
        col->addWidget(list);
        col->addStretch(1);
        area.setWidget(content);
        area.setWidgetResizable(true);
        area.resize(320, 300);
        area.show();
        area.activateWindow();
        // Focus and key tests need an active window; without one, setFocus would not give a widget
        // the keyboard.
        QVERIFY(QTest::qWaitForWindowActive(&area));
        settle();
    }
};

} // namespace

class tst_AppPageList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PageFixture::initComponents(); }
    void init() { useTheme(false); }

    void chipsWrapWhenTheStripIsFull_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<QRect>>("places");
        QTest::addColumn<int>("height");
        // With a gap of 6 the second chip starts at 10 + 40 + 6 = 56.
        QTest::newRow("one line") << QList<int>{40, 50} << 200 << QList<QRect>{{10, 5, 40, 20}, {56, 5, 50, 20}} << 20;
        // The strip ends at 10 + 130 = 140. The second chip ends at 136 and fits; a third would
        // run from 142 to 202, so it drops to y = 5 + 20 + 6 = 31. Height is 31 + 20 - 5 = 46.
        QTest::newRow("the third wraps") << QList<int>{60, 60, 60} << 130
                                         << QList<QRect>{{10, 5, 60, 20}, {76, 5, 60, 20}, {10, 31, 60, 20}} << 46;
        // A chip wider than the strip keeps a line of its own instead of an empty line above it.
        QTest::newRow("too wide") << QList<int>{300, 40} << 100 << QList<QRect>{{10, 5, 300, 20}, {10, 31, 40, 20}} << 46;
        // An empty strip takes no height at all, not that of one line.
        QTest::newRow("no chips") << QList<int>{} << 100 << QList<QRect>{} << 0;
    }
    void chipsWrapWhenTheStripIsFull()
    {
        QFETCH(QList<int>, widths);
        QFETCH(int, width);
        QFETCH(QList<QRect>, places);
        QFETCH(int, height);
        const QList<QRect> got = RowChips::place(widths, 10, 5, width, 20, 6);
        QCOMPARE(got, places);
        QCOMPARE(RowChips::stripHeight(got, 5), height);
    }

    void aPointFindsItsChip()
    {
        const QList<QRect> places = RowChips::place({40, 50}, 0, 0, 200, 20, 6);
        QCOMPARE(RowChips::at(places, QPoint(10, 10)), 0);
        // The second chip covers x 46 to 95 and y 0 to 19, so this point lies on its last pixel
        // row.
        QCOMPARE(RowChips::at(places, QPoint(60, 19)), 1);
        QCOMPARE(RowChips::at(places, QPoint(43, 10)), -1);   // the gap between them
        QCOMPARE(RowChips::at(places, QPoint(10, 25)), -1);
    }

    void theListIsAsTallAsItsRowsAndThePageScrollsIt()
    {
        Sayfa s;
        // Taken before any rows arrive; clearing the list at the end must bring back exactly this
        // height.
        const int empty = s.list->height();
        QCOMPARE(s.list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // Twenty rows need 1000 px in a 300 px area, so something must scroll, and it has to be
        // the page.
        s.list->replaceAll(satirlar(20));
        settle();
        QVERIFY(s.list->height() >= 20 * 50);
        // Shown whole: the last row inside the list, nothing left for the list itself to scroll.
        QVERIFY(s.list->rowRect(19).bottom() < s.list->viewport()->height());
        QCOMPARE(s.list->verticalScrollBar()->maximum(), 0);
        QVERIFY(s.area.verticalScrollBar()->maximum() > 0);
        s.list->replaceAll({});
        settle();
        QCOMPARE(s.list->height(), empty);
    }

    void theKeyboardsRowIsScrolledIntoView()
    {
        Sayfa s;
        s.list->replaceAll(satirlar(30));
        settle();
        s.list->setFocus();
        // Row 25 starts 1250 px or more into the list, far below the visible part, so only
        // scrolling the outer area can show it.
        s.list->setCurrentIndex(s.list->model()->index(25, 0));
        settle();
        const QRect row = s.list->rowRect(25);
        const QPoint top = s.list->viewport()->mapTo(s.area.viewport(), row.topLeft());
        QVERIFY2(top.y() >= 0 && top.y() + row.height() <= s.area.viewport()->height(),
                 qPrintable(QStringLiteral("row 25 at %1").arg(top.y())));
    }

    void takenKeysNeverReachTheList()
    {
        Sayfa s;
        s.list->replaceAll(satirlar(3));
        settle();
        s.list->setFocus();
        s.list->setCurrentIndex(s.list->model()->index(0, 0));
        QList<int> taken;
        // Returning true keeps the key from the list; returning false lets it through.
        s.list->takeKeys([&](QKeyEvent *e) {
            if (e->key() != Qt::Key_Down) return false;
            taken << e->key();
            return true;
        });
        QTest::keyClick(s.list, Qt::Key_Down);
        QCOMPARE(taken, QList<int>{Qt::Key_Down});
        // Had the list also handled the key, the current row would now be 1.
        QCOMPARE(s.list->currentIndex().row(), 0);
    }

    void theEditorFollowsItsFieldAndClosesWhenItGoes()
    {
        Sayfa s;
        s.list->replaceAll(satirlar(3));
        settle();
        auto *editor = new AppRowEditor(s.list);
        s.list->afterLayout([editor] { editor->follow(); });
        // Captured by reference below, so changing this variable changes what the editor gets the
        // next time it asks for its place.
        QRect field(10, 60, 120, 28);
        QStringList edits;
        editor->open({.text = QStringLiteral("5"), .hint = QStringLiteral("dk"), .name = QStringLiteral("Geç kalınan dakika"),
                      .maxLength = 4, .place = [&field] { return field; },
                      .edited = [&edits](const QString &t) { edits << t; }});
        settle();
        QVERIFY(editor->isOpen());
        QLineEdit *e = editor->editor();
        QCOMPARE(e->geometry(), field);
        QCOMPARE(e->text(), QStringLiteral("5"));
        QCOMPARE(e->accessibleName(), QStringLiteral("Geç kalınan dakika"));
        // One character is already there, so 1, 2 and 3 fill the limit of four and the last two
        // are dropped.
        QTest::keyClicks(e, QStringLiteral("12345"));
        QCOMPARE(e->text(), QStringLiteral("5123"));   // four at most
        QCOMPARE(edits.last(), QStringLiteral("5123"));

        field.moveTop(110);
        editor->follow();
        QCOMPARE(e->geometry(), field);
        // An empty rectangle means the field is gone, and follow() then closes the editor instead
        // of moving it.
        field = QRect();
        editor->follow();
        QVERIFY(!editor->isOpen());
    }

    void enterEscapeAndAResetCloseTheEditor_data()
    {
        QTest::addColumn<int>("how");   // a key, or 0 for a reset list
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("another class") << 0;
    }
    void enterEscapeAndAResetCloseTheEditor()
    {
        QFETCH(int, how);
        Sayfa s;
        s.list->replaceAll(satirlar(3));
        settle();
        auto *editor = new AppRowEditor(s.list);
        editor->open({.text = QString(), .place = [] { return QRect(10, 10, 100, 28); }});
        settle();
        QVERIFY(editor->editor()->hasFocus());
        // The key goes to the line edit, not to the list. The 0 case replaces the rows under the
        // open editor instead.
        if (how) QTest::keyClick(editor->editor(), Qt::Key(how));
        else s.list->replaceAll(satirlar(2));
        settle();
        QVERIFY(!editor->isOpen());
        if (how) QVERIFY(s.list->hasFocus());   // the keyboard stays on the rows
    }
};

QTEST_MAIN(tst_AppPageList)
#include "tst_app_page_list.moc"
