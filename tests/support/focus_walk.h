#pragma once
// A keyboard user's walk round a window's Tab chain, looking at how each stop shows the focus.
//
//   FocusMarks marks;
//   walkTabChain(window, marks);
//   if (QTest::currentTestFailed()) return;
//   QVERIFY2(marks.doubled.isEmpty(), qPrintable(marks.doubled.join(", ")));
#include <QSize>
#include <QString>
#include <QStringList>

class QImage;
class QWidget;

namespace PageFixture {

struct FocusMarks {
    int stops = 0;
    QStringList unmarked;   // look the same with and without the focus
    QStringList doubled;    // buttons that draw a mark of their own under the kit's ring
    QStringList faint;      // a mark too thin or too pale to see (see focusMarkShows)
};

// Tabs once round the chain of `window` from its focus (or from the window when nothing has
// it), grabbing each stop and a margin round it with and without the focus. With `within`,
// only the stops inside it are looked at (and counted).
void walkTabChain(QWidget *window, FocusMarks &marks, const QWidget *within = nullptr);

// Whether what the focus changed between two grabs of a control of `size` is seen: pixels
// changed by at least 3:1 contrast along at least half a one-pixel outline of the control.
bool focusMarkShows(const QImage &withFocus, const QImage &without, QSize size);

// A readable name of a widget for a failure message: its class and accessible name.
QString describeWidget(const QWidget *w);

} // namespace PageFixture
