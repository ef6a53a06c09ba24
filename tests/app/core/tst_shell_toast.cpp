/*
 * Checks which toast AppToast produces for a given window width, message and action, and how the
 * toasts behave once shown. A test installs an OverlayHost on a window, hands that window over
 * through the context provider, raises toasts, calls flush(), and then reads ToastWidget::shown().
 * The width at the time of the call picks a card or a bar. SnackHost and the haptics record are
 * shared by the tests, so init() empties both, and tests that show toasts close them before their
 * window goes away.
 */
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/haptics.h"
#include "support/page_fixture.h"
#include "platform/overlay/overlay_host.h"
#include "platform/overlay/snack_host.h"
#include "platform/reactive/di.h"

#include <QAbstractButton>
#include <QTest>

namespace {
// Takes several passes because handling one event can queue another, as with a bar that is only
// displayed after the frame.
void flush()
{
    for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
}
} // namespace

class tst_ShellToast : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PageFixture::initCore(); }
    // Runs before each data row too, so a row that failed halfway leaves no toast behind to upset
    // the next row's counts.
    void init()
    {
        Di::reset();
        Haptics::record().clear();
        SnackHost::closeAll();
        flush();
    }
    // The providers capture locals of the test by reference, and those are gone by now, so the
    // provider must not outlive the test.
    void cleanup() { AppToast::setContextProvider({}); }

    // Three rules are spread over the rows. A width of 600 or more gives a card and 390 a bar. An
    // action alone raises the duration from 4000 to 5000 ms, with or without a label. A button
    // appears only on a bar that has both label and action.
    void styleAndDuration_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("withLabel");
        QTest::addColumn<bool>("withAction");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("duration");
        QTest::addColumn<bool>("button");
        // The enum values travel as int, which lets the columns use a type Qt Test already knows.
        const int card = int(ToastWidget::Style::card), bar = int(ToastWidget::Style::bar);
        QTest::newRow("success, wide") << 1280 << "success" << false << false << card << 4000 << false;
        QTest::newRow("success, narrow") << 390 << "success" << false << false << bar << 4000 << false;
        QTest::newRow("600 gets the card") << 600 << "info" << false << false << card << 4000 << false;
        QTest::newRow("error with action, narrow") << 390 << "error" << true << true << bar << 5000 << true;
        QTest::newRow("error with action, wide") << 1280 << "error" << true << true << card << 5000 << false;
        QTest::newRow("label without action") << 390 << "error" << true << false << bar << 4000 << false;
        QTest::newRow("action without label") << 390 << "error" << false << true << bar << 5000 << false;
    }
    void styleAndDuration()
    {
        QFETCH(int, width);
        QFETCH(QString, kind);
        QFETCH(bool, withLabel);
        QFETCH(bool, withAction);
        QWidget window;
        OverlayHost::install(&window);
        window.resize(width, 800);
        window.show();
        AppToast::setContextProvider([&window] { return &window; });
        int ran = 0;
        ErrorToastOptions eo;
        if (withLabel) eo.actionLabel = QStringLiteral("Tekrar dene");
        // Counts the runs of the action. The counter is a local, so the toast has to be closed
        // before this function returns.
        if (withAction) eo.onAction = [&ran] { ++ran; };
        // Only the error branch takes the options, so label and action have no effect on the
        // success and info rows.
        if (kind == QLatin1String("success")) AppToast::success(QStringLiteral("Kaydedildi"));
        else if (kind == QLatin1String("info")) AppToast::info(QStringLiteral("Bilgi"));
        else AppToast::error(QStringLiteral("Silinemedi"), eo);
        flush();
        const auto shown = ToastWidget::shown();
        QCOMPARE(shown.size(), 1);
        ToastWidget *t = shown.first();
        QTEST(int(t->style()), "style");
        QTEST(t->durationMs(), "duration");
        QTEST(t->actionButton() != nullptr, "button");
        QVERIFY(!t->findChild<AppText *>(QStringLiteral("toastTitle")));  // no title line
        if (t->style() == ToastWidget::Style::card) QVERIFY(t->closeButton());
        if (t->actionButton()) {
            QCOMPARE(t->actionButton()->text(), QStringLiteral("Tekrar dene"));
            QTest::mouseClick(t->actionButton(), Qt::LeftButton);
            QTest::mouseClick(t->actionButton(), Qt::LeftButton);
            QCOMPARE(ran, 2);  // once per press; the bar stays
            QCOMPARE(ToastWidget::shown().size(), 1);
        } else if (t->style() == ToastWidget::Style::card) {
            // A card offers no action button, so a press on its body takes that role: ran becomes
            // 1 in the wide error row and stays 0 in the success and info rows.
            QTest::mouseClick(t, Qt::LeftButton, {}, QPoint(60, 30));
            QCOMPARE(ran, withAction ? 1 : 0);  // a card without an action ignores taps
        }
        QCOMPARE(t->accent(), kind == QLatin1String("success") ? QColor("#22C55E")
                              : kind == QLatin1String("info") ? QColor("#3B82F6") : QColor("#EF4444"));
        SnackHost::closeAll();
    }

    // An error whose answer carried no message still says that something failed.
    void errorWithoutMessage_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        // Qt Test converts a plain literal to QString as UTF-8 for a QString column, so the
        // Turkish letters survive.
        QTest::newRow("empty") << QString() << "İşlem tamamlanamadı";
        // Whitespace alone counts as no message, so testing for an empty string would not be
        // enough.
        QTest::newRow("blank") << QStringLiteral(" \n") << "İşlem tamamlanamadı";
        QTest::newRow("a message") << QStringLiteral("Silinemedi") << "Silinemedi";
    }
    void errorWithoutMessage()
    {
        QFETCH(QString, message);
        QWidget window;
        OverlayHost::install(&window);
        window.resize(1280, 800);
        window.show();
        AppToast::setContextProvider([&window] { return &window; });
        AppToast::error(message, {.title = QStringLiteral("Hata")});
        flush();
        QFETCH(QString, text);
        const auto toasts = ToastWidget::shown();
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first()->message(), text);
        // The spoken name joins the title and the text actually shown, so the empty and blank rows
        // read "Hata: İşlem tamamlanamadı".
        QCOMPARE(toasts.first()->accessibleName(), QStringLiteral("Hata: ") + text);
        SnackHost::closeAll();
    }

    void haptics()
    {
        // The haptic comes with the call and not with the widget, so it is recorded even when
        // there is no window to show the toast in.
        AppToast::setContextProvider([] { return nullptr; });  // no navigator yet: nothing shown
        AppToast::success(QStringLiteral("a"));
        AppToast::error(QStringLiteral("b"));
        AppToast::info(QStringLiteral("c"));
        AppToast::warning(QStringLiteral("d"));
        flush();
        // Four calls leave three entries, in call order, so one kind of toast gives no haptic.
        QCOMPARE(Haptics::record(), (QList<Haptics::Kind>{Haptics::Kind::lightImpact, Haptics::Kind::heavyImpact,
                                                          Haptics::Kind::mediumImpact}));
        QVERIFY(ToastWidget::shown().isEmpty());
    }

    void narrowBarDroppedWhenContextGoneAfterTheFrame()
    {
        auto window = std::make_unique<QWidget>();
        OverlayHost::install(window.get());
        window->resize(390, 800);
        window->show();
        QWidget *w = window.get();
        bool alive = true;
        // The flag is captured by reference, so clearing it later changes the provider's answer
        // while the window itself still exists. The bar therefore has to ask for its context again
        // when it is displayed and not rely on the one it had at the call.
        AppToast::setContextProvider([&alive, w] { return alive ? w : nullptr; });
        AppToast::warning(QStringLiteral("Bağlantı yavaş"));
        alive = false;  // gone before the bar's post-frame display
        flush();
        QVERIFY(ToastWidget::shown().isEmpty());
    }

    void cardsStackAtTheTopRight()
    {
        QWidget window;
        OverlayHost::install(&window);
        window.resize(1280, 800);
        window.show();
        AppToast::setContextProvider([&window] { return &window; });
        // Only this toast gets a title, which is why the toastTitle lookup below is made on
        // shown[0] alone.
        AppToast::success(QStringLiteral("Birinci"), {.title = QStringLiteral("Kaydedildi")});
        AppToast::info(QStringLiteral("İkinci bildirim, iki satıra sarılacak kadar uzun bir açıklama metni içeriyor."));
        AppToast::warning(QStringLiteral("Üçüncü"));
        flush();
        const auto shown = ToastWidget::shown();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[0]->findChild<AppText *>(QStringLiteral("toastTitle"))->text(), QStringLiteral("Kaydedildi"));
        QList<QRect> rects;
        // Positions are mapped to the window, because a widget's own geometry is relative to its
        // parent and would not be comparable with the window width.
        for (ToastWidget *t : shown) rects << QRect(t->mapTo(&window, QPoint()), t->size());
        // Right-aligned, one under the other, none overlapping.
        for (int i = 0; i < rects.size(); ++i) {
            // The limit works out to 1259. QRect::right() is the last pixel inside, one less than
            // left plus width.
            QVERIFY(rects[i].right() >= 1280 - 12 - 1 - 8);
            // Allows 16 pixels of slack: if the previous card's bottom is 100, this one may start
            // at 84 or lower down. The first card has no predecessor to compare with.
            if (i) QVERIFY2(rects[i].top() >= rects[i - 1].bottom() - 16, "stacked below the previous card");
        }
        // The long message wraps and the card grows to hold it.
        auto *msg = shown[1]->findChild<AppText *>(QStringLiteral("toastMessage"));
        shown[1]->grab();  // paints, so the text is laid out as shown
        // One line needs about one line height and two lines about two, so a limit of 1.5 tells
        // wrapped text from unwrapped without depending on exact font metrics.
        QVERIFY(msg->heightForWidth(msg->width()) > msg->resolvedStyle().lineHeight() * 1.5);
        QVERIFY(msg->height() >= msg->heightForWidth(msg->width()));
        QVERIFY(!msg->isElided());
        // Closing the middle card leaves the other two.
        QTest::mouseClick(shown[1]->closeButton(), Qt::LeftButton);
        // Lets the close finish before counting. The list is then fetched anew, since the old one
        // still holds the pointer to the closed card.
        flush();
        QCOMPARE(ToastWidget::shown().size(), 2);
        SnackHost::closeAll();
    }

    void onlyCardsPauseOnHover()
    {
        QWidget window;
        OverlayHost::install(&window);
        window.resize(1280, 800);
        window.show();
        AppToast::setContextProvider([&window] { return &window; });
        AppToast::success(QStringLiteral("Kaydedildi"));
        flush();
        QCOMPARE(SnackHost::openCount(), 1);
        // Narrowing the window affects only toasts raised afterwards: the first stays a card, the
        // second becomes a bar, and both are open together. shown() lists them oldest first, which
        // the indices below rely on.
        window.resize(390, 800);
        AppToast::success(QStringLiteral("Dar"));
        flush();
        const auto shown = ToastWidget::shown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0]->style(), ToastWidget::Style::card);
        QVERIFY(shown[0]->pausesOnHover());
        QCOMPARE(shown[1]->style(), ToastWidget::Style::bar);
        QVERIFY(!shown[1]->pausesOnHover());
        SnackHost::closeAll();
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include has to follow
// because the Q_OBJECT class is declared in a .cpp and not in a header.
QTEST_MAIN(tst_ShellToast)
#include "tst_shell_toast.moc"
