#include "app/core/a11y/text_scaler_scope.h"
#include "app/core/ui/list/app_list.h"
#include "support/page_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace PageFixture;

namespace {

// A row of the test list: a person, or a header above a group.
struct Kisi {
    int id = 0;
    QString ad;
    bool baslik = false;
    int boy = 40;
    bool operator==(const Kisi &) const = default;
};

Kisi kisi(int id, int boy = 40) { return Kisi{id, QStringLiteral("Kişi %1").arg(id), false, boy}; }
Kisi baslik(const QString &ad) { return Kisi{0, ad, true, 24}; }

QList<Kisi> kisiler(int from, int count)
{
    QList<Kisi> out;
    for (int i = 0; i < count; ++i) out << kisi(from + i);
    return out;
}

struct Liste {
    std::unique_ptr<AppList<Kisi>> view;
    QList<int> activated;
    int painted = 0;

    explicit Liste(bool rightHalfOnly = false)
    {
        ListRowKit<Kisi> kit;
        kit.height = [](const Kisi &k, int, const AppThemeContext &) { return k.boy; };
        kit.paint = [this](QPainter &p, const ListRowPaint &r, const Kisi &k) {
            ++painted;
            p.drawText(r.rect, Qt::AlignVCenter, k.ad);
        };
        kit.name = [](const Kisi &k) { return k.ad; };
        kit.description = [](const Kisi &k) { return k.baslik ? QString() : QStringLiteral("No %1").arg(k.id); };
        kit.activatable = [](const Kisi &k) { return !k.baslik; };
        if (rightHalfOnly)
            kit.hit = [](const Kisi &, const QRect &rect, const QPoint &pos, const AppThemeContext &) {
                return pos.x() > rect.center().x() && rect.contains(pos);
            };
        view = std::make_unique<AppList<Kisi>>(std::move(kit));
        view->onActivated([this](int, const Kisi &k) { activated << k.id; });
        view->resize(300, 400);
        view->show();
        settle();
    }
    QPoint centreOf(int row) const { return view->rowRect(row).center(); }
};

} // namespace

class tst_AppList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PageFixture::initComponents(); }
    void init() { useTheme(false); }

    void replaceAppendAndUpdateInPlace()
    {
        Liste l;
        l.view->replaceAll(kisiler(1, 5));
        settle();
        QCOMPARE(l.view->count(), 5);
        QCOMPARE(l.view->rowRect(3).top(), 3 * 40);
        l.view->setCurrentRow(2);

        // A page at the end: the rows before keep their places and the keyboard's row.
        l.view->append(kisiler(6, 3));
        settle();
        QCOMPARE(l.view->count(), 8);
        QCOMPARE(l.view->currentRow(), 2);
        QCOMPARE(l.view->row(7).id, 8);
        QCOMPARE(l.view->rowRect(7).top(), 7 * 40);

        // One row grows: it is measured again and every row below it moves down.
        l.view->updateRow(1, Kisi{2, QStringLiteral("İkinci"), false, 90});
        settle();
        QCOMPARE(l.view->row(1).ad, QStringLiteral("İkinci"));
        QCOMPARE(l.view->rowRect(1).height(), 90);
        QCOMPARE(l.view->rowRect(2).top(), 40 + 90);
        QCOMPARE(l.view->currentRow(), 2);

        // Everything replaced: no row kept, none current.
        l.view->replaceAll(kisiler(100, 2));
        settle();
        QCOMPARE(l.view->count(), 2);
        QCOMPARE(l.view->row(0).id, 100);
        QCOMPARE(l.view->currentRow(), -1);
        // Nothing from the old rows is measured with the new ones.
        QCOMPARE(l.view->rowRect(1).top(), 40);
    }

    void assignKeepsSharedRows_data()
    {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<int>("current");        // id of the keyboard's row before
        QTest::addColumn<int>("currentAfter");   // id of the keyboard's row after, 0 when none
        QTest::newRow("new at the top") << QList<int>{1, 2, 3} << QList<int>{9, 8, 1, 2, 3} << 2 << 2;
        QTest::newRow("page at the end") << QList<int>{1, 2, 3} << QList<int>{1, 2, 3, 4, 5} << 3 << 3;
        QTest::newRow("one removed") << QList<int>{1, 2, 3, 4} << QList<int>{1, 3, 4} << 4 << 4;
        // The cursor of a removed row moves to a neighbour, as the toolkit's views do.
        QTest::newRow("current removed") << QList<int>{1, 2, 3} << QList<int>{1, 3} << 2 << 1;
        QTest::newRow("all new") << QList<int>{1, 2} << QList<int>{5, 6, 7} << 1 << 0;
    }
    void assignKeepsSharedRows()
    {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        QFETCH(int, current);
        Liste l;
        const auto rows = [](const QList<int> &ids) {
            QList<Kisi> out;
            for (int id : ids) out << kisi(id);
            return out;
        };
        const auto sameId = [](const Kisi &a, const Kisi &b) { return a.id == b.id; };
        l.view->assign(rows(before), sameId);
        l.view->setCurrentRow(int(before.indexOf(current)));
        QSignalSpy resets(l.view->model(), &QAbstractItemModel::modelReset);
        l.view->assign(rows(after), sameId);
        settle();
        QList<int> ids;
        for (const Kisi &k : l.view->rows()) ids << k.id;
        QCOMPARE(ids, after);
        const int row = l.view->currentRow();
        QTEST(row < 0 ? 0 : l.view->row(row).id, "currentAfter");
        // Shared rows are never reset, only the changed middle is.
        QCOMPARE(resets.size(), 0);
        QCOMPARE(l.view->rowRect(int(after.size()) - 1).top(), 40 * int(after.size() - 1));
    }

    void assignUpdatesChangedRowsInPlace()
    {
        Liste l;
        const auto sameId = [](const Kisi &a, const Kisi &b) { return a.id == b.id; };
        l.view->assign(kisiler(1, 3), sameId);
        QSignalSpy changed(l.view->model(), &QAbstractItemModel::dataChanged);
        QList<Kisi> next = kisiler(1, 3);
        next[1].ad = QStringLiteral("Yeni ad");
        l.view->assign(next, sameId);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(l.view->model()->index(1, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Yeni ad"));
    }

    void activation_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("rightHalfOnly");
        QTest::addColumn<QList<int>>("activated");
        QTest::newRow("click on a row") << "click 2" << false << QList<int>{2};
        QTest::newRow("click on a header") << "click 0" << false << QList<int>{};
        QTest::newRow("click outside the active place") << "clickLeft 1" << true << QList<int>{};
        QTest::newRow("click on the active place") << "clickRight 1" << true << QList<int>{1};
        QTest::newRow("press off, release on a row") << "drag 1 2" << false << QList<int>{};
        QTest::newRow("enter") << "key Enter" << false << QList<int>{1};
        QTest::newRow("return") << "key Return" << false << QList<int>{1};
        QTest::newRow("space") << "key Space" << false << QList<int>{1};
        QTest::newRow("down skips the header") << "key Down Down Return" << false << QList<int>{3};
        QTest::newRow("up skips the header") << "key Down Down Up Up Space" << false << QList<int>{1};
        QTest::newRow("end and home") << "key End Return Home Return" << false << QList<int>{4, 1};
    }
    void activation()
    {
        QFETCH(QString, how);
        QFETCH(bool, rightHalfOnly);
        Liste l(rightHalfOnly);
        // header, 1, 2, header, 3, 4
        l.view->replaceAll({baslik(QStringLiteral("A")), kisi(1), kisi(2), baslik(QStringLiteral("B")), kisi(3), kisi(4)});
        settle();
        const QStringList words = how.split(QLatin1Char(' '));
        if (words[0] == QLatin1String("click")) {
            QTest::mouseClick(l.view->viewport(), Qt::LeftButton, {}, l.centreOf(words[1].toInt()));
        } else if (words[0] == QLatin1String("clickLeft")) {
            const QRect r = l.view->rowRect(words[1].toInt());
            QTest::mouseClick(l.view->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 5, r.center().y()));
        } else if (words[0] == QLatin1String("clickRight")) {
            const QRect r = l.view->rowRect(words[1].toInt());
            QTest::mouseClick(l.view->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 5, r.center().y()));
        } else if (words[0] == QLatin1String("drag")) {
            QTest::mousePress(l.view->viewport(), Qt::LeftButton, {}, l.centreOf(words[1].toInt()));
            QTest::mouseRelease(l.view->viewport(), Qt::LeftButton, {}, l.centreOf(words[2].toInt()));
        } else {
            l.view->setFocus();
            l.view->setCurrentRow(1);
            const QHash<QString, Qt::Key> keys{{"Enter", Qt::Key_Enter}, {"Return", Qt::Key_Return}, {"Space", Qt::Key_Space},
                                               {"Down", Qt::Key_Down},   {"Up", Qt::Key_Up},         {"End", Qt::Key_End},
                                               {"Home", Qt::Key_Home}};
            for (int i = 1; i < words.size(); ++i) QTest::keyClick(l.view.get(), keys.value(words[i]));
        }
        QTEST(l.activated, "activated");
    }

    void accessibleRows()
    {
        Liste l;
        l.view->setAccessibleName(QStringLiteral("Kişiler"));
        l.view->replaceAll({baslik(QStringLiteral("Papatyalar")), kisi(1), kisi(2)});
        settle();
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(l.view.get());
        QVERIFY(list);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Kişiler"));
        QCOMPARE(list->childCount(), 3);
        QStringList names, descriptions;
        for (int i = 0; i < list->childCount(); ++i) {
            names << list->child(i)->text(QAccessible::Name);
            descriptions << list->child(i)->text(QAccessible::Description);
        }
        QCOMPARE(names, (QStringList{"Papatyalar", "Kişi 1", "Kişi 2"}));
        QCOMPARE(descriptions, (QStringList{"", "No 1", "No 2"}));
        // A row changed in place is read out with its new name.
        l.view->updateRow(2, Kisi{2, QStringLiteral("Ada Yılmaz"), false, 40});
        QCOMPARE(list->child(2)->text(QAccessible::Name), QStringLiteral("Ada Yılmaz"));
        // Headers are not offered as something to activate.
        QVERIFY(!list->child(0)->state().focusable);
        QVERIFY(list->child(1)->state().focusable);
    }

    // What a screen reader does with the rows: press activates one as Enter does (a header
    // offers nothing), the keyboard's row is the focused item, a field's editor laid over the
    // rows sits under the list in the tree, and after the rows change each item reads its new row.
    void accessibleRowsAct()
    {
        Liste l;
        l.view->replaceAll({baslik(QStringLiteral("Papatyalar")), kisi(1), kisi(2)});
        settle();
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(l.view.get());
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        QVERIFY(list->child(0)->actionInterface()->actionNames().isEmpty());
        QAccessibleActionInterface *press = list->child(2)->actionInterface();
        QVERIFY(press && press->actionNames().contains(QAccessibleActionInterface::pressAction()));
        press->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(l.activated, (QList<int>{2}));
        QCOMPARE(l.view->currentRow(), 2);

        l.view->setFocus();
        l.view->setCurrentRow(1);
        QTRY_VERIFY(l.view->hasFocus());
        QVERIFY(list->child(1)->state().focused);
        QVERIFY(!list->child(2)->state().focused);
        QCOMPARE(list->focusChild(), list->child(1));
        QCOMPARE(list->indexOfChild(list->child(1)), 1);

        QCOMPARE(list->childCount(), 3);
        auto *edit = new QLineEdit(l.view->viewport());
        edit->setAccessibleName(QStringLiteral("Not"));
        edit->show();
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QCOMPARE(list->childCount(), 4);
        QAccessibleInterface *over = list->child(3);
        QVERIFY(over);
        QCOMPARE(over->parent(), list);
        QCOMPARE(list->indexOfChild(over), 3);
        QAccessibleInterface *field = QAccessible::queryAccessibleInterface(edit);
        QCOMPARE(field->parent(), over);
        QVERIFY(over->indexOfChild(field) >= 0);
        QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Not"));
        QCOMPARE(list->focusChild(), field);
        delete edit;
        QCOMPARE(list->childCount(), 3);

        l.view->replaceAll({kisi(7)});
        QCOMPARE(list->childCount(), 1);
        QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("Kişi 7"));
        QVERIFY(!list->child(0)->state().invalid);
    }

    void loadMoreNearTheEnd()
    {
        Liste l;
        l.view->setLoadMoreDistance(240);
        l.view->replaceAll(kisiler(1, 100));   // 4,000 high in a 400 high view
        settle();
        QSignalSpy near(l.view.get(), &AppListView::endReached);
        QScrollBar *bar = l.view->verticalScrollBar();
        QCOMPARE(bar->maximum(), 100 * 40 - l.view->viewport()->height());
        bar->setValue(bar->maximum() - 300);
        QCOMPARE(near.size(), 0);
        bar->setValue(bar->maximum() - 200);
        QCOMPARE(near.size(), 1);
        bar->setValue(bar->maximum());
        QCOMPARE(near.size(), 2);
        // The next page lands: the end moves away again.
        l.view->append(kisiler(101, 50));
        settle();
        QVERIFY(bar->maximum() - bar->value() > 240);
        const int before = int(near.size());
        bar->setValue(bar->value() - 10);
        QCOMPARE(near.size(), before);
    }

    void footerAndMarginsScrollWithTheRows()
    {
        Liste l;
        l.view->setContentMargins(QMargins(12, 10, 12, 20));
        auto *more = new QPushButton(QStringLiteral("Daha fazla"));
        more->setFixedHeight(50);
        l.view->setFooter(more);
        l.view->replaceAll(kisiler(1, 30));
        settle();
        // The first row starts below the top margin; rows are inset at the sides.
        QCOMPARE(l.view->rowRect(0).top(), 10);
        QCOMPARE(l.view->rowRect(0).left(), 12);
        QCOMPARE(l.view->rowRect(0).right(), l.view->viewport()->width() - 12 - 1);
        // The range takes in the footer and the bottom margin; at the end the footer shows under
        // the last row.
        QScrollBar *bar = l.view->verticalScrollBar();
        QCOMPARE(bar->maximum(), 10 + 30 * 40 + 50 + 20 - l.view->viewport()->height());
        bar->setValue(bar->maximum());
        settle();
        QCOMPARE(more->geometry().top(), l.view->rowRect(29).bottom() + 1);
        QVERIFY(more->isVisible());
        QVERIFY(l.view->viewport()->rect().contains(more->geometry()));
        // A hidden footer takes no room.
        more->hide();
        settle();
        QCOMPARE(bar->maximum(), 10 + 30 * 40 + 20 - l.view->viewport()->height());
    }

    void paintsOnlyTheRowsInView()
    {
        Liste l;
        l.view->replaceAll(kisiler(1, 2000));
        settle();
        l.painted = 0;
        l.view->viewport()->repaint();
        // 400 high, rows 40 high: about ten rows, never the two thousand.
        QVERIFY2(l.painted > 0 && l.painted <= 12, qPrintable(QString::number(l.painted)));
    }

    // A kit whose rows are all one height has one row measured per width, not each of them;
    // the top margin still goes above the first row alone.
    void uniformRowsAreMeasuredOnce()
    {
        int measured = 0;
        ListRowKit<Kisi> kit;
        kit.height = [&measured](const Kisi &, int width, const AppThemeContext &) {
            ++measured;
            return width > 250 ? 40 : 56;
        };
        kit.name = [](const Kisi &k) { return k.ad; };
        kit.uniformHeight = true;
        AppList<Kisi> list(std::move(kit));
        list.setContentMargins(QMargins(0, 10, 0, 0));
        list.resize(300, 400);
        list.show();
        list.replaceAll(kisiler(1, 2000));
        settle();
        QVERIFY2(measured <= 3, qPrintable(QString::number(measured)));
        QCOMPARE(list.rowRect(0).top(), 10);
        QCOMPARE(list.rowRect(0).height(), 40);
        QCOMPARE(list.rowRect(1).top(), 10 + 40);
        QCOMPARE(list.rowRect(1999).top(), 10 + 1999 * 40);
        QCOMPARE(list.verticalScrollBar()->maximum(), 10 + 2000 * 40 - list.viewport()->height());

        // Narrower: the rows take the height measured at the new width.
        measured = 0;
        list.resize(200, 400);
        settle();
        QVERIFY2(measured >= 1 && measured <= 3, qPrintable(QString::number(measured)));
        QCOMPARE(list.rowRect(1999).top(), 10 + 1999 * 56);
    }

    // Built on its own and placed on a shown page under a style sheet (the application has one),
    // a list measures its rows at the width it is shown at only: the restyle that comes with
    // every change of parent no longer lays them all out at the width it had before.
    void joiningAPageMeasuresAtTheShownWidth()
    {
        const QString sheetBefore = qApp->styleSheet();
        qApp->setStyleSheet(QStringLiteral("QLabel { color: black; }"));
        const struct SheetBack {
            QString sheet;
            ~SheetBack() { qApp->setStyleSheet(sheet); }
        } sheetBack{sheetBefore};
        QSet<int> widths;
        ListRowKit<Kisi> kit;
        kit.height = [&widths](const Kisi &, int width, const AppThemeContext &) {
            widths << width;
            return 40;
        };
        kit.name = [](const Kisi &k) { return k.ad; };
        QWidget page;
        page.resize(360, 500);
        auto *layout = new QVBoxLayout(&page);
        layout->setContentsMargins(0, 0, 0, 0);
        page.show();
        settle();
        auto *list = new AppList<Kisi>(std::move(kit));
        list->replaceAll(kisiler(1, 200));
        const int before = list->viewport()->width();
        layout->addWidget(list);
        list->show();
        settle();
        QVERIFY(list->viewport()->width() != before);
        QVERIFY(widths.contains(list->viewport()->width()));
        QVERIFY2(!widths.contains(before), qPrintable(QString::number(before)));
        QCOMPARE(list->rowRect(199).top(), 199 * 40);
        QCOMPARE(list->verticalScrollBar()->maximum(), 200 * 40 - list->viewport()->height());
    }

    void followsTheFontScale()
    {
        // A page whose rows size their text from the theme grows with the user's font scale.
        auto base = theme(AppRole::kres, false);
        QWidget scope;
        auto *list = new AppListView(&scope);
        Q_UNUSED(list);
        for (double factor : {0.85, 1.0, 1.4}) {
            AppThemeContext::setScopeTheme(&scope, std::make_shared<AppThemeData>(TextScale::themeAt(*base, factor)));
            QVERIFY(qAbs(AppListView::textScale(AppThemeContext(list)) - factor) < 1e-9);
        }
    }
};

QTEST_MAIN(tst_AppList)
#include "tst_app_list.moc"
