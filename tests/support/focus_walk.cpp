#include "support/focus_walk.h"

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
    }
}

} // namespace PageFixture
