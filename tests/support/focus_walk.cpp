#include "support/focus_walk.h"

#include "app/core/theme/color_scale.h"
#include "app/core/ui/focus_ring.h"
#include "app/core/ui/hover_button.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

namespace PageFixture {

QString describeWidget(const QWidget *w)
{
    if (!w)
        return QStringLiteral("<none>");
    QString name = w->accessibleName();
    if (name.isEmpty())
        name = w->objectName();
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + name;
}

bool focusMarkShows(const QImage &withFocus, const QImage &without, QSize size)
{
    if (withFocus.size() != without.size()) return true;
    const QImage a = withFocus.convertToFormat(QImage::Format_RGB32);
    const QImage b = without.convertToFormat(QImage::Format_RGB32);
    int seen = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *ra = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            seen += ra[x] != rb[x] && contrastRatio(QColor(ra[x]), QColor(rb[x])) >= FocusRing::kMinContrast;
    }
    return seen >= size.width() + size.height();
}

void walkTabChain(QWidget *window, FocusMarks &marks, const QWidget *within)
{
    QList<QWidget *> seen;
    for (int i = 0; i < 300; ++i) {
        QWidget *from = QApplication::focusWidget();
        QTest::keyClick(from ? from : window, Qt::Key_Tab);
        QWidget *w = QApplication::focusWidget();
        QVERIFY(w);
        if (seen.contains(w))
            break;   // round the whole chain
        seen << w;
        if (within && !within->isAncestorOf(w))
            continue;
        ++marks.stops;
        // The stop itself, and a margin round it in the window, where a field's box draws
        // its outline.
        QWidget *top = w->window();
        const QRect around = QRect(w->mapTo(top, QPoint(0, 0)), w->size()).adjusted(-8, -8, 8, 8);
        const QImage withFocus = w->grab().toImage();
        const QImage aroundWithFocus = top->grab(around).toImage();
        // The button's own painting while focused, the ring held back. Nothing between these
        // grabs runs the event loop, so only the focus tells them apart.
        auto *button = qobject_cast<HoverButton *>(w);
        const bool ring = button && button->hasFocusRing();
        QImage ownMark;
        if (ring) {
            button->setFocusRing(false);
            ownMark = w->grab().toImage();
        }
        w->clearFocus();
        const QImage without = w->grab().toImage();
        const QImage aroundWithout = top->grab(around).toImage();
        if (ring) {
            button->setFocusRing(true);
            if (ownMark != without)
                marks.doubled << describeWidget(w);
        }
        w->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), w);
        if (withFocus == without && aroundWithFocus == aroundWithout)
            marks.unmarked << describeWidget(w);
        // The stop's own grab too: one scrolled out of the window's view shows nothing round it.
        else if (!focusMarkShows(aroundWithFocus, aroundWithout, w->size()) && !focusMarkShows(withFocus, without, w->size()))
            marks.faint << describeWidget(w);
    }
}

} // namespace PageFixture
