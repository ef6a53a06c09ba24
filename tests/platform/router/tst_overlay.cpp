// Layers over the window: dialog results and their dismissal, focus and accessibility of a
// dialog, placement of dialogs and sheets, sheet dragging, and transient notices (stacking,
// auto-dismiss, hover pause, swipe, closing from code).
#include "platform/overlay/bottom_sheet_host.h"
#include "platform/overlay/dialog_host.h"
#include "platform/overlay/motion.h"
#include "platform/overlay/overlay_host.h"
#include "platform/overlay/snack_host.h"
#include "support/task_outcome.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QTest>

#include <memory>

namespace {

// A dialog body: a field and two buttons.
QWidget *form(const QString &name = QStringLiteral("form"))
{
    // Created without a parent because the dialog takes it over. The three controls are also the
    // three Tab stops that the focus test counts.
    auto *body = new QWidget;
    body->setObjectName(name);
    auto *box = new QVBoxLayout(body);
    auto *field = new QLineEdit;
    field->setObjectName(QStringLiteral("field"));
    box->addWidget(field);
    auto *ok = new QPushButton(QStringLiteral("Tamam"));
    ok->setObjectName(QStringLiteral("ok"));
    box->addWidget(ok);
    auto *cancel = new QPushButton(QStringLiteral("Vazgeç"));
    cancel->setObjectName(QStringLiteral("cancel"));
    box->addWidget(cancel);
    // close() is handed a widget and finds the dialog around it, so the body needs no pointer to
    // its dialog. The cancel button is left unconnected and serves only as a focus stop.
    QObject::connect(ok, &QPushButton::clicked, ok, [ok] { DialogHost::close(ok, QStringLiteral("tamam")); });
    return body;
}

QWidget *notice(const QString &text, int height = 40)
{
    // The text doubles as the object name, so a test can look a notice up by what it says. The
    // fixed height keeps the stacking distances exact.
    auto *label = new QLabel(text);
    label->setObjectName(text);
    label->setFixedHeight(height);
    return label;
}

// Needs an installed host, as the result of primary() is used without a check. Without a host
// primary() is null.
ModalLayer *topLayer() { return OverlayHost::primary()->topModal(); }

} // namespace

// Each test gets a new 800 by 600 window with its own host, and the expected sizes and positions
// below are worked out from those numbers.
class tst_Overlay : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> window;
    // Owned by the window through its layout, so it dangles once the window is reset and is set
    // again by the next init().
    QLineEdit *pageField = nullptr;

private Q_SLOTS:
    // With reduced motion, layers take their final geometry without an animation, so most tests
    // can measure right after show(). The two animation tests switch it off for themselves.
    void initTestCase() { Motion::setReduced(true); }

    // Runs before every test function and again for every data row, so no dialog or notice carries
    // over from one row to the next.
    void init()
    {
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        auto *box = new QVBoxLayout(window.get());
        pageField = new QLineEdit;
        pageField->setObjectName(QStringLiteral("pageField"));
        box->addWidget(pageField);
        box->addStretch();
        OverlayHost::install(window.get());
        window->show();
        window->activateWindow();
        // Key events and focus checks depend on the window being active, so the tests start only
        // after that is certain.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Gives the page a known focus owner. Tests that close a dialog expect the focus to come
        // back to this field.
        pageField->setFocus();
        QTRY_VERIFY(pageField->hasFocus());
    }

    // Runs after failed tests too, which is why the motion setting is restored here and not at the
    // end of the tests that change it.
    void cleanup()
    {
        window.reset();
        Motion::setReduced(true);
    }

    void dialogResults_data()
    {
        QTest::addColumn<bool>("dismissible");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("closes");
        // An invalid QVariant means closed without a result. Rows that do not close never reach
        // the comparison, so their value here has no effect.
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("button closes with a value") << true << "ok" << true << QVariant(QStringLiteral("tamam"));
        QTest::newRow("Escape") << true << "escape" << true << QVariant();
        QTest::newRow("barrier click") << true << "barrier" << true << QVariant();
        QTest::newRow("closeTop with a value") << true << "closeTop" << true << QVariant(7);
        QTest::newRow("closeAll") << true << "closeAll" << true << QVariant();
        QTest::newRow("Escape, not dismissible") << false << "escape" << false << QVariant();
        QTest::newRow("barrier, not dismissible") << false << "barrier" << false << QVariant();
        // The dismissible flag governs only Escape and the barrier. Closing from code, as the
        // button does, works regardless.
        QTest::newRow("button, not dismissible") << false << "ok" << true << QVariant(QStringLiteral("tamam"));
        // Only the plain key dismisses; Shift+Escape leaves the dialog open although it is
        // dismissible.
        QTest::newRow("Escape with a modifier") << true << "shiftEscape" << false << QVariant();
    }

    void dialogResults()
    {
        QFETCH(bool, dismissible);
        QFETCH(QString, action);
        QFETCH(bool, closes);
        QFETCH(QVariant, expected);
        // The guarded pointer lets the end of the test observe that the body was deleted.
        QPointer<QWidget> body = form();
        // The outcome object outlives the dialog and records whether its task finished and with
        // which value. One column drives both dismissal options, so they are never tested apart
        // here.
        auto out = watch(DialogHost::show(body, DialogOptions{.barrierDismissible = dismissible,
                                                              .escapeDismissible = dismissible}));
        QVERIFY(DialogHost::isDialogOpen());
        QVERIFY(body->isVisible());
        // Fetched while the dialog is open. The barrier row clicks near the layer's corner, at (5,
        // 5), well away from the centred frame.
        ModalLayer *layer = topLayer();

        if (action == "ok")
            QTest::mouseClick(body->findChild<QPushButton *>(QStringLiteral("ok")), Qt::LeftButton);
        else if (action == "escape")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else if (action == "shiftEscape")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape, Qt::ShiftModifier);
        else if (action == "barrier")
            QTest::mouseClick(layer->barrier(), Qt::LeftButton, {}, QPoint(5, 5));
        else if (action == "closeTop")
            DialogHost::closeTop(7);
        else if (action == "closeAll")
            QCOMPARE(DialogHost::closeAll(), 1);

        // The dialog has to survive the action itself and a round of event processing. It is then
        // closed from code so that its task completes before the test returns.
        if (!closes) {
            QVERIFY(DialogHost::isDialogOpen());
            QCoreApplication::processEvents();
            QVERIFY(!out->done);
            DialogHost::closeAll();
            QTRY_VERIFY(out->done);
            return;
        }
        // The open state ends within the closing call, whereas the task result and the deletion of
        // the body may arrive later and are waited for.
        QVERIFY(!DialogHost::isOpen());
        QTRY_VERIFY(out->done);
        QCOMPARE(out->value, expected);
        QTRY_VERIFY(body.isNull());   // the content goes with the dialog
    }

    void dialogFocus()
    {
        QWidget *body = form();
        DialogHost::show(body, DialogOptions{.accessibleName = QStringLiteral("Ayarlar")});
        ModalLayer *layer = topLayer();
        // No initial focus was requested, yet the focus has already left the page for somewhere
        // inside the layer.
        QVERIFY(layer->isAncestorOf(QApplication::focusWidget()));

        // Tab cycles inside the dialog and never reaches the page below.
        QSet<QWidget *> visited;
        // Six presses over three controls make two full rounds, so the wrap from the last control
        // to the first is covered wherever the focus started.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *fw = QApplication::focusWidget();
            QVERIFY(fw);
            QVERIFY(body->isAncestorOf(fw));
            visited.insert(fw);
        }
        // The line edit and the two buttons, each reached. A smaller number would mean that one of
        // them was skipped.
        QCOMPARE(visited.size(), 3);
        // Backwards as well, the focus must stay inside the body.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(body->isAncestorOf(QApplication::focusWidget()));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Closing gives the focus back to the widget that had it before the dialog opened.
        QTRY_VERIFY(pageField->hasFocus());
    }

    void initialFocusAndStackedDialogs()
    {
        QWidget *lower = form(QStringLiteral("lower"));
        auto lowerOut = watch(DialogHost::show(lower));
        QWidget *upper = form(QStringLiteral("upper"));
        auto *upperField = upper->findChild<QLineEdit *>(QStringLiteral("field"));
        // The field is taken from the body before the dialog exists. Without the option the choice
        // of the first focused widget would be left to the dialog.
        auto upperOut = watch(DialogHost::show(upper, DialogOptions{.initialFocus = upperField}));
        QVERIFY(upperField->hasFocus());
        QCOMPARE(DialogHost::openCount(), 2);

        QTest::keyClick(upperField, Qt::Key_Escape);   // only the upper one
        QTRY_VERIFY(upperOut->done);
        QCOMPARE(DialogHost::openCount(), 1);
        QVERIFY(!lowerOut->done);
        // The focus may come back to a control of the lower body or to another widget of its
        // layer; both count as staying in the lower dialog.
        QVERIFY(lower->isAncestorOf(QApplication::focusWidget()) || topLayer()->isAncestorOf(QApplication::focusWidget()));
        // Any widget inside the dialog identifies it, here the text field. The return value tells
        // whether something was closed.
        QVERIFY(DialogHost::close(lower->findChild<QLineEdit *>(), 3));
        QTRY_VERIFY(lowerOut->done);
        QCOMPARE(lowerOut->value, QVariant(3));
        // Only when the last dialog has gone does the focus return to the page.
        QTRY_VERIFY(pageField->hasFocus());
    }

    void dialogAccessibility()
    {
        DialogHost::show(form(), DialogOptions{.accessibleName = QStringLiteral("Ayarlar")});
        ModalLayer *layer = topLayer();
        // The interfaces belong to the frame and barrier widgets and are valid only as long as
        // those are.
        QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(layer->frame());
        QCOMPARE(frame->role(), QAccessible::Dialog);
        QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("Ayarlar"));
        QAccessibleInterface *barrier = QAccessible::queryAccessibleInterface(layer->barrier());
        QCOMPARE(barrier->role(), QAccessible::Button);
        QCOMPARE(barrier->text(QAccessible::Name), QStringLiteral("Kapat"));
        QVERIFY(barrier->actionInterface());
        QVERIFY(barrier->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // Pressing through the accessibility interface must do the same as a mouse click, so a
        // user without a pointer can dismiss the dialog too.
        barrier->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!DialogHost::isOpen());

        // A barrier that cannot dismiss offers no action.
        DialogHost::show(form(), DialogOptions{.barrierDismissible = false});
        // Queried again because the earlier interface belonged to the barrier of the dialog that
        // was just closed.
        barrier = QAccessible::queryAccessibleInterface(topLayer()->barrier());
        QVERIFY(barrier->actionInterface()->actionNames().isEmpty());
        DialogHost::closeAll();
    }

    void dialogPlacement()
    {
        auto *body = new QWidget;
        // Only a minimum height is set, so the width comes entirely from the options.
        body->setMinimumHeight(120);
        DialogHost::show(body, DialogOptions{.preferredWidth = 560, .maxWidth = 560});
        QWidget *frame = topLayer()->frame();
        QCOMPARE(frame->width(), 560);
        QCOMPARE(frame->geometry().center().x(), window->rect().center().x());
        // The layer covers the whole window, not just the dialog's frame, so the barrier can take
        // clicks anywhere around it.
        QCOMPARE(topLayer()->geometry(), window->rect());

        // On a narrow window the dialog keeps its margins; the layer follows the window.
        window->resize(400, 700);
        // The layer follows through the window's resize event, so the new size is waited for
        // before the frame is measured.
        QTRY_COMPARE(topLayer()->geometry(), window->rect());
        // 560 no longer fits into 400, and the margins take 32 in total, which leaves 368.
        QCOMPARE(frame->width(), 400 - 32);

        // A body taller than the window is held inside it.
        body->setMinimumHeight(2000);
        // 2000 is cut to the window height less the same margins: 700 - 32 = 668.
        QTRY_COMPARE(frame->height(), 700 - 32);
        DialogHost::closeAll();
    }

    void nothingOpensWithoutAHost()
    {
        window.reset();   // no host is installed anywhere now
        QVERIFY(!OverlayHost::primary());
        QPointer<QWidget> body = form();
        auto out = watch(DialogHost::show(body));
        // The task still completes, with an empty value, so code waiting for the dialog's result
        // does not hang.
        QTRY_VERIFY(out->done);
        QCOMPARE(out->value, QVariant());
        // show() owns the body from the call on, even when it cannot display it. The caller must
        // not delete it as well.
        QVERIFY(body.isNull());
        // Id 0 stands for no notice, which is why other tests can check an id simply as true or
        // false.
        QCOMPARE(SnackHost::show(SnackNotice{QString(), QStringLiteral("Kaydedildi")}), SnackId(0));
        QVERIFY(!SnackHost::isOpen());
    }

    void contentIsAddedAboveLayers()
    {
        DialogHost::show(form());
        // A page added to the window after the dialog opened still lies below it.
        auto *late = new QLabel(QStringLiteral("geç"), window.get());
        late->setGeometry(window->rect());
        late->show();
        // childAt() returns the topmost visible child at the point, so finding the label there
        // would mean that it lies over the dialog.
        QTRY_VERIFY(window->childAt(window->rect().center()) != late);
        DialogHost::closeAll();
    }

    void sheetPlacement_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("contentHeight");
        QTest::addColumn<double>("maxFactor");
        QTest::addColumn<int>("expectedHeight");
        // 0.6 of the 600 high window is 360, whatever the content asks for. In the rows below a
        // factor of 0 means sizing by content, limited by maxFactor.
        QTest::newRow("fixed share") << 0.6 << 100 << 0.92 << 360;
        QTest::newRow("content height") << 0.0 << 150 << 9.0 / 16.0 << 150;
        // 9/16 of 600 is 337.5, rounded to 338, so content of 500 is cut. The 150 in the row above
        // is under that limit and stays as it is.
        QTest::newRow("content height capped") << 0.0 << 500 << 9.0 / 16.0 << 338;
        // A maximum factor of 1 allows the full 600, so content of 500 keeps its height.
        QTest::newRow("scroll controlled") << 0.0 << 500 << 1.0 << 500;
    }

    void sheetPlacement()
    {
        QFETCH(double, factor);
        QFETCH(int, contentHeight);
        QFETCH(double, maxFactor);
        QFETCH(int, expectedHeight);
        auto *body = new QWidget;
        body->setFixedHeight(contentHeight);
        SheetOptions options;
        // Left unset for a factor of 0, because an unset height factor is what makes the sheet
        // follow its content.
        if (factor > 0)
            options.heightFactor = factor;
        options.maxHeightFactor = maxFactor;
        BottomSheetHost::show(body, options);
        // Sheets and dialogs share the layers and closeAll(), but the two queries tell them apart.
        QVERIFY(DialogHost::isBottomSheetOpen());
        QVERIFY(!DialogHost::isDialogOpen());
        QWidget *frame = topLayer()->frame();
        QCOMPARE(frame->height(), expectedHeight);
        // Whatever the height, the sheet sits on the bottom edge and spans the full window width.
        QCOMPARE(frame->geometry().bottom(), window->rect().bottom());
        QCOMPARE(frame->width(), window->width());
        DialogHost::closeAll();
    }

    void sheetSlidesUp()
    {
        Motion::setReduced(false);
        auto *body = new QWidget;
        body->setFixedHeight(200);
        BottomSheetHost::show(body, SheetOptions{.animationMs = 80});
        QWidget *frame = topLayer()->frame();
        // Right after show() the sheet is still on its way: its top lies below the resting
        // position of 600 - 200 = 400.
        QVERIFY(frame->geometry().top() > window->height() - 200);
        QTRY_COMPARE(frame->geometry().top(), window->height() - 200);
    }

    void sheetDrag_data()
    {
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<int>("dy");
        QTest::addColumn<bool>("closes");
        // A positive dy drags downwards. The fixed sheet starts at 360 and may shrink to 0.4 of
        // 600, which is 240. A drag of 60 leaves 300, and one of 250 would leave 110, so that row
        // closes.
        QTest::newRow("fixed: small drag resizes") << true << 60 << false;
        QTest::newRow("fixed: below the smallest size") << true << 250 << true;
        QTest::newRow("fixed: up to the largest size") << true << -400 << false;
        // A sheet sized by its content, 200 here, does not resize: a short drag returns it to its
        // place and a long one dismisses it.
        QTest::newRow("content: small drag snaps back") << false << 30 << false;
        QTest::newRow("content: drag away") << false << 120 << true;
    }

    void sheetDrag()
    {
        QFETCH(bool, fixed);
        QFETCH(int, dy);
        QFETCH(bool, closes);
        // The label is the entire body, so the press lands on content and the sheet has to pick up
        // the drag from there.
        auto *handle = new QLabel(QStringLiteral("tutamak"));
        handle->setFixedHeight(200);
        SheetOptions options;
        if (fixed) {
            options.heightFactor = 0.6;
            options.minHeightFactor = 0.4;
            options.maxHeightFactor = 0.92;
        }
        auto out = watch(BottomSheetHost::show(handle, options));
        QWidget *frame = topLayer()->frame();
        // Measured before the drag, because the expected height is worked out from it.
        const int before = frame->height();
        const QPoint start(frame->width() / 2, 20);
        QTest::mousePress(handle, Qt::LeftButton, {}, start);
        // Built by hand so that the move carries the left button as held down, which is what makes
        // it a drag. The position may lie outside the label, as with dy = -400.
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(0, dy)), handle->mapToGlobal(QPointF(start + QPoint(0, dy))),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(0, dy));

        if (closes) {
            QTRY_VERIFY(out->done);
            // Dragging the sheet away counts as a dismissal and gives an empty result, like Escape
            // on a dialog.
            QCOMPARE(out->value, QVariant());
            return;
        }
        QVERIFY(DialogHost::isBottomSheetOpen());
        // The largest height is 0.92 of 600, which is 552. For dy = 60 the result is 300; for dy =
        // -400 the sum is 760 and the limit of 552 applies.
        if (fixed)
            QCOMPARE(frame->height(), std::min(qRound(0.92 * 600), before - dy));
        else
            QCOMPARE(frame->height(), before);
        QCOMPARE(frame->geometry().bottom(), window->rect().bottom());
        DialogHost::closeAll();
    }

    void snacksStack_data()
    {
        QTest::addColumn<SnackPosition>("position");
        QTest::newRow("top right") << SnackPosition::TopRight;
        QTest::newRow("top") << SnackPosition::Top;
        QTest::newRow("bottom") << SnackPosition::Bottom;
        QTest::newRow("bottom right") << SnackPosition::BottomRight;
    }

    void snacksStack()
    {
        QFETCH(SnackPosition, position);
        SnackOptions options;
        options.position = position;
        // A duration of 0 keeps a notice until it is closed, so none can vanish while the stack is
        // being measured.
        options.durationMs = 0;
        QList<SnackId> ids;
        for (int i = 0; i < 3; ++i)
            ids << SnackHost::show([i] { return notice(QStringLiteral("n%1").arg(i)); }, options);
        QCOMPARE(SnackHost::openCount(), 3);

        const bool top = position == SnackPosition::Top || position == SnackPosition::TopRight;
        const bool right = position == SnackPosition::TopRight || position == SnackPosition::BottomRight;
        QRect previous;
        for (SnackId id : ids) {
            QWidget *content = SnackHost::content(id);
            QVERIFY(content);
            // The content lies inside a frame of its own, so its corner is mapped to window
            // coordinates before any distance is compared.
            const QRect r(content->mapTo(window.get(), QPoint(0, 0)), content->size());
            QVERIFY(window->rect().contains(r));
            // QRect::right() is the last column inside the rectangle, hence the extra 1: with a
            // width of 800 and a margin of 12 it is 787.
            if (right)
                QCOMPARE(r.right(), window->width() - 12 - 1);
            else
                QCOMPARE(r.center().x(), window->rect().center().x());
            // The first notice sits 12 from its edge, and each later one follows with a gap of 8.
            // At the top a notice covering rows 12 to 51 puts the next at 60; at the bottom one
            // covering 548 to 587 makes the next end at 539.
            if (previous.isNull())
                QCOMPARE(top ? r.top() : window->height() - 1 - r.bottom(), 12);
            else if (top)
                QCOMPARE(r.top(), previous.bottom() + 1 + 8);
            else
                QCOMPARE(r.bottom(), previous.top() - 1 - 8);
            previous = r;
        }

        // Closing the first moves the others up to the edge.
        QVERIFY(SnackHost::close(ids.first()));
        QCOMPARE(SnackHost::openCount(), 2);
        QTRY_VERIFY(!SnackHost::content(ids.first()));
        QWidget *second = SnackHost::content(ids.at(1));
        const QRect r(second->mapTo(window.get(), QPoint(0, 0)), second->size());
        // The second notice has taken over the first one's distance of 12 from the edge.
        QCOMPARE(top ? r.top() : window->height() - 1 - r.bottom(), 12);
        SnackHost::closeAll();
        QCOMPARE(SnackHost::openCount(), 0);
        QVERIFY(!SnackHost::isOpen());
    }

    void snacksCloseByThemselves()
    {
        // Earlier tests left the pointer somewhere: the timers here must not wait for it.
        const SnackId quick = SnackHost::show(SnackNotice{QStringLiteral("Dil"), QStringLiteral("Uygulama dili güncellendi"),
                                                        SnackKind::Success},
                                              SnackOptions{.durationMs = 60, .pauseOnHover = false});
        // Serves as the control: a duration of 0 must keep it open while the timer of the other
        // one runs out.
        const SnackId kept = SnackHost::show([] { return notice(QStringLiteral("kalıcı")); }, SnackOptions{.durationMs = 0});
        QVERIFY(quick && kept);
        QWidget *content = SnackHost::content(quick);
        QCOMPARE(content->findChild<QLabel *>(QStringLiteral("snackTitle"))->text(), QStringLiteral("Dil"));
        // Plain text means that a message containing markup is shown literally instead of being
        // rendered.
        QCOMPARE(content->findChild<QLabel *>(QStringLiteral("snackMessage"))->textFormat(), Qt::PlainText);
        QTRY_VERIFY(!SnackHost::content(quick));
        QVERIFY(SnackHost::content(kept));
        QCOMPARE(SnackHost::openCount(), 1);
        SnackHost::closeAll();
    }

    void snackPausesUnderThePointer()
    {
        const SnackId id = SnackHost::show([] { return notice(QStringLiteral("üzerinde")); }, SnackOptions{.durationMs = 80});
        // The hover handling sits on the frame around the content. Enter and leave events are sent
        // to it directly, so the result does not depend on where the real pointer is.
        QWidget *frame = SnackHost::content(id)->parentWidget();
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(frame, &enter);
        QTest::qWait(250);   // well past its display time: the timer is stopped
        QVERIFY(SnackHost::content(id));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(frame, &leave);
        // Leaving lets the display time run again, so the notice still closes by itself.
        QTRY_VERIFY(!SnackHost::content(id));
    }

    void snacksGoWithTheirHost()
    {
        // It has no timer, so only the loss of the host can remove it.
        const SnackId id = SnackHost::show([] { return notice(QStringLiteral("giden")); }, SnackOptions{.durationMs = 0});
        QPointer<QWidget> frame = SnackHost::content(id)->parentWidget();
        QVERIFY(frame);
        // A notice whose host is gone must not outlive it: its handlers ask the host.
        delete OverlayHost::of(window.get());
        // Checked without processing events: the frame has to be destroyed together with the host,
        // not by a later deletion.
        QVERIFY(!frame);
        // Looking up an id that no longer exists gives null instead of a stale pointer.
        QVERIFY(!SnackHost::content(id));
        QCOMPARE(SnackHost::openCount(), 0);
    }

    void snackCloseButtonAndSwipe()
    {
        const SnackId a = SnackHost::show(SnackNotice{QString(), QStringLiteral("Silinemedi"), SnackKind::Error}, 0);
        QWidget *content = SnackHost::content(a);
        auto *closeButton = content->findChild<QToolButton *>(QStringLiteral("snackClose"));
        QCOMPARE(closeButton->accessibleName(), QStringLiteral("Kapat"));
        // The notice has no caller-side handler here: its built-in button closes it.
        QTest::mouseClick(closeButton, Qt::LeftButton);
        QTRY_VERIFY(!SnackHost::content(a));

        const SnackId b = SnackHost::show([] { return notice(QStringLiteral("kaydır")); }, SnackOptions{.durationMs = 0});
        QWidget *label = SnackHost::content(b);
        const QPoint start(10, 10);
        QTest::mousePress(label, Qt::LeftButton, {}, start);
        // A sideways movement of half the label's width is enough to count as a swipe.
        const QPoint end = start + QPoint(label->width() / 2, 0);
        QMouseEvent move(QEvent::MouseMove, QPointF(end), label->mapToGlobal(QPointF(end)), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(label, &move);
        QTest::mouseRelease(label, Qt::LeftButton, {}, end);
        QTRY_VERIFY(!SnackHost::content(b));
    }

    void snacksAboveDialogs()
    {
        DialogHost::show(form());
        const SnackId id = SnackHost::show([] { return notice(QStringLiteral("üstte")); }, SnackOptions{.durationMs = 0});
        QWidget *content = SnackHost::content(id);
        // Computed once and used again after the second dialog opens, which works because the
        // notice does not move in between.
        const QPoint inside = content->mapTo(window.get(), content->rect().center());
        QCOMPARE(window->childAt(inside), content);
        DialogHost::show(form());   // a later dialog still stays below the notice
        // Waited for, since the stacking order may be put right only after the new dialog has been
        // shown.
        QTRY_COMPARE(window->childAt(inside), content);
        SnackHost::closeAll();
        DialogHost::closeAll();
    }

    void snacksAnimate()
    {
        Motion::setReduced(false);
        // Hover pausing is off because a pointer resting over the window would otherwise stop the
        // 60 ms timer.
        const SnackId id = SnackHost::show([] { return notice(QStringLiteral("kayan")); },
                                           SnackOptions{.durationMs = 60, .pauseOnHover = false, .animationMs = 60});
        QVERIFY(SnackHost::content(id));
        QTRY_VERIFY(!SnackHost::content(id));
        // The id can stop resolving before the closing animation ends. Searching the window by
        // object name shows that the label itself is deleted in the end.
        QTRY_COMPARE(window->findChildren<QLabel *>(QStringLiteral("kayan")).size(), 0);
    }
};

QTEST_MAIN(tst_Overlay)
#include "tst_overlay.moc"
