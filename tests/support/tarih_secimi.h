#pragma once
// Picking a day in the kit's calendar as a keyboard user does: the day selected, then
// Enter.
#include "support/page_fixture.h"

#include <QCalendarWidget>
#include <QTableView>
#include <QTest>

namespace TarihSecimi {

inline void sec(QWidget *pencere, QDate gun)
{
    QCalendarWidget *takvim = nullptr;
    QTRY_VERIFY((takvim = PageFixture::findChild<QCalendarWidget>(pencere, QStringLiteral("appTakvim"))) && takvim->isVisible());
    takvim->setSelectedDate(gun);
    QCOMPARE(takvim->selectedDate(), gun);
    auto *gorunum = takvim->findChild<QTableView *>();
    QVERIFY(gorunum);
    QTest::keyClick(gorunum, Qt::Key_Return);
    QTRY_VERIFY(!PageFixture::findChild<QCalendarWidget>(pencere, QStringLiteral("appTakvim")));
}

} // namespace TarihSecimi
